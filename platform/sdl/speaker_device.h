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
    // Called by the host each time it is about to block: writes the traced tone starts, and pauses
    // the device once the speaker has been quiet for a while, so that a game waiting for a key
    // costs the audio thread nothing. True while the device still runs: the host should wake
    // within QuietMs to look again.
    bool waiting();
    static constexpr Uint64 QuietMs = 250;
    bool open() const { return device_ != 0; }
    // With --trace: writes the tones the audio thread has begun since the last call.
    void traceToneStarts() {
        if (synth_) synth_->toneStarts.traceAll();
    }

private:
    std::unique_ptr<SpeakerSynth> synth_;
    SDL_AudioDeviceID device_ = 0;
    bool paused_ = false;
    Uint64 quietSince_ = 0;  // when the speaker was first seen drained; 0: not drained
};

}  // namespace pc
