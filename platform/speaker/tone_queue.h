// The speaker's entries as the audio thread plays them: placed on the 48 kHz sample grid when the
// host hands them over, and pulled back as stretches of one frequency.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/pc/machine.h"

namespace pc {

inline constexpr int SpeakerRate = 48000;  // samples per second, mono

// A run of samples at one frequency.
struct Stretch {
    int frequency = 0;        // Hz; 0 is silence
    int samples = 0;          // its length, at least 1
    int64_t toneSamples = 0;  // when the run begins a queued entry (a rest too): its whole length; else 0
};

class ToneQueue {
public:
    // Game thread; never waits longer than one pull. Entries that follow each other on the host's
    // clock follow each other to the sample; one that arrives when everything has sounded starts
    // with the next sample pulled.
    void add(const SoundEntry& entry);

    // Audio thread: hands the next count samples to play(const Stretch&) as stretches, in order.
    // The queue is held meanwhile, so an entry added during a pull counts from the end of it.
    template <typename Play>
    void pull(int count, Play&& play) {
        std::lock_guard lock(mutex_);
        if (suspended_) {
            // The device is being closed: silence, and nothing moves on.
            play(Stretch{0, count, 0});
            return;
        }
        for (int done = 0; done < count;) {
            const Stretch stretch = next(count - done);
            play(stretch);
            done += stretch.samples;
        }
    }

    // Everything added has been pulled.
    bool drained();

    // The samples still to be pulled until everything added has sounded and then quiet samples
    // of silence have followed (0: that many have).
    int64_t samplesUntilQuiet(int64_t quiet);
    // Before the device is closed: when quiet samples of silence have followed everything added,
    // the queue stops moving (pulls give silence, an entry added waits for resume) and true is
    // returned; otherwise nothing changes.
    bool suspendIfQuiet(int64_t quiet);
    // After the device has been opened again: an entry added meanwhile starts with the next sample pulled.
    void resume();
    // The device is gone for good: what is queued is dropped.
    void discard();

private:
    struct Tone {
        int64_t start;
        int64_t end;
        int frequency;
    };
    std::mutex mutex_;
    std::deque<Tone> tones_;
    int64_t position_ = 0;   // samples pulled so far
    int64_t lastEnd_ = 0;    // end sample of the last entry added
    double baseMs_ = 0;      // host time of sample baseSample_: entries are placed relative to it
    int64_t baseSample_ = 0;
    bool suspended_ = false;

    // The stretch that begins at position_, at most `most` samples long (under the lock).
    Stretch next(int most);
};

}  // namespace pc
