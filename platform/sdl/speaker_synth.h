// The PC speaker as the window host sounds it: queued tones played back to back as a square wave,
// to the sample, for the audio callback to pull.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/machine.h"
#include "platform/trace.h"

namespace pc {

inline constexpr int SpeakerRate = 48000;  // samples per second, mono

class SpeakerSynth {
public:
    // filtered: band-limited and shaped like a real speaker; otherwise the raw square (+A/-A).
    explicit SpeakerSynth(bool filtered);

    // Queues an entry (game thread). Entries that follow each other on the host's clock follow
    // each other to the sample; one that arrives when everything has sounded starts at once.
    void add(const SoundEntry& entry);
    // Writes the next count samples (audio thread).
    void render(float* out, int count);
    // Everything queued has been rendered.
    bool drained();
    // Samples still to be rendered for what is queued.
    int64_t samplesLeft();
    // With --trace: the tones render() began, for the main thread to write.
    ToneStarts toneStarts;

private:
    struct Tone {
        int64_t start;
        int64_t end;
        int frequency;
    };
    std::mutex mutex_;
    std::deque<Tone> tones_;
    int64_t position_ = 0;      // samples rendered so far
    int64_t lastEnd_ = 0;       // end sample of the last tone added
    double baseMs_ = 0;         // host time of sample baseSample_: entries are placed relative to it
    int64_t baseSample_ = 0;
    bool filtered_;
    // Wave and filter state (audio thread only).
    int64_t phase_ = 0;         // 0..SpeakerRate over one period (exact), kept across tones
    double highIn_ = 0, highOut_ = 0;
    double low1_ = 0, low2_ = 0;
    double lowIn1_ = 0, lowIn2_ = 0;

    float sample(int frequency);
};

}  // namespace pc
