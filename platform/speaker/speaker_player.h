// The PC speaker of the window and the terminal: the host hands over the speaker queue's entries,
// and the sound device's thread pulls them through the tone queue and the wave. The device is
// open only while the speaker has something to say: once it has been quiet for a second it is
// closed (an open device costs its thread's wake-ups, silence or not), and the next entry opens
// it again. The game's timing never depends on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/pc/machine.h"
#include "platform/speaker/speaker_device.h"
#include "platform/speaker/speaker_synth.h"
#include "platform/speaker/tone_queue.h"
#include "platform/pc/trace.h"

namespace pc {

struct SpeakerOptions {
    bool filtered = true;  // off: the raw square wave
};

// How long the speaker stays quiet before its device is closed, in samples: a second.
inline constexpr int64_t QuietBeforeClosing = SpeakerRate;

class SpeakerPlayer {
public:
    // Opens the device (unless there is none: a muted game is given none, and plays with the same timing) to know at once whether there is sound;
    // when it cannot be opened, a line on standard error says the game plays on silently, and
    // every entry is dropped.
    SpeakerPlayer(const SpeakerOptions& options, std::unique_ptr<SpeakerDevice> device);
    // Lets what is queued finish sounding (five seconds at most), then closes the device.
    ~SpeakerPlayer();
    SpeakerPlayer(const SpeakerPlayer&) = delete;
    SpeakerPlayer& operator=(const SpeakerPlayer&) = delete;

    // Game thread, from Host::sound: queues one entry; never blocks (a closed device is opened
    // on the keeper's thread, and the entry sounds whole from the device's first sample on).
    void sound(const SoundEntry& entry);
    // Main thread, before the host sleeps: with --trace, writes the entries the device has begun
    // since the last call.
    void traceToneStarts() { toneStarts_.traceAll(); }
    // Whether the device is open now.
    bool deviceOpen() const { return open_; }

private:
    ToneQueue queue_;
    SpeakerSynth synth_;
    ToneStarts toneStarts_;
    std::unique_ptr<SpeakerDevice> device_;
    SpeakerDevice::Pull pull_;

    // The keeper's state: it alone opens and closes the device once the player is built.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> usable_{false};  // the device opened: entries are queued
    std::atomic<bool> open_{false};
    bool wanted_ = false;    // an entry came while the device was closed
    bool stopping_ = false;
    std::thread keeper_;

    // The keeper thread: closes the device after a quiet second, opens it again when wanted.
    void keep();
};

}  // namespace pc
