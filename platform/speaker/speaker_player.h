// The PC speaker of the window and the terminal: the host hands over the speaker queue's entries,
// and the sound device's audio thread pulls them through the tone queue and the wave. The only
// part that knows SDL is the device; the game's timing never depends on it.
#pragma once

#include "platform/machine.h"
#include "platform/speaker/speaker_device.h"
#include "platform/speaker/speaker_synth.h"
#include "platform/speaker/tone_queue.h"
#include "platform/trace.h"

namespace pc {

struct SpeakerOptions {
    bool filtered = true;  // off: the raw square wave
    bool muted = false;    // no sound device, same timing
};

class SpeakerPlayer {
public:
    // Opens the sound device (unless muted). Without one the entries are dropped; a message on
    // standard error says so when a device was wanted and could not be opened.
    explicit SpeakerPlayer(const SpeakerOptions& options);
    // Lets what is queued finish sounding (five seconds at most), then closes the device.
    ~SpeakerPlayer();
    SpeakerPlayer(const SpeakerPlayer&) = delete;
    SpeakerPlayer& operator=(const SpeakerPlayer&) = delete;

    // Game thread, from Host::sound: queues one entry; never blocks.
    void sound(const SoundEntry& entry);
    // Main thread, before the host sleeps: with --trace, writes the entries the audio thread has
    // begun since the last call.
    void traceToneStarts() { toneStarts_.traceAll(); }

private:
    ToneQueue queue_;
    SpeakerSynth synth_;
    ToneStarts toneStarts_;
    SpeakerDevice device_;  // last: closed before the queue and the wave it pulls from go
};

}  // namespace pc
