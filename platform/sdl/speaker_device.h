// The sound device of the window host: opens SDL audio and feeds it from the speaker synth.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/speaker_synth.h"

namespace pc {

class SpeakerDevice {
public:
    // Opens the default device at 48 kHz mono (32-bit float). Without a device (or muted) the
    // entries are dropped; the game's timing never depends on the device.
    SpeakerDevice(bool filtered, bool muted);
    // Lets what is queued finish sounding (a few seconds at most), then closes the device.
    ~SpeakerDevice();
    SpeakerDevice(const SpeakerDevice&) = delete;
    SpeakerDevice& operator=(const SpeakerDevice&) = delete;

    void sound(const SoundEntry& entry);
    bool open() const { return device_ != 0; }
    // With --trace: writes the tones the audio thread has begun since the last call.
    void traceToneStarts() {
        if (synth_) synth_->toneStarts.traceAll();
    }

private:
    std::unique_ptr<SpeakerSynth> synth_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace pc
