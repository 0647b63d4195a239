// The PC speaker's wave: the stretches pulled from the tone queue played as a square wave at 48 kHz,
// its phase running on from tone to tone, band-limited and shaped like a small speaker or raw.
#pragma once

#include "platform/speaker/tone_queue.h"
#include "platform/pc/trace.h"

namespace pc {

class SpeakerSynth {
public:
    // filtered: band-limited and shaped like a real speaker; otherwise the raw square (+A/-A).
    explicit SpeakerSynth(bool filtered);

    // Audio thread: writes the next count samples, pulled from the queue. With --trace, each queued
    // entry that begins in them is handed to starts, at its sample's moment.
    void render(ToneQueue& queue, float* out, int count, ToneStarts* starts = nullptr);

private:
    bool filtered_;
    int64_t phase_ = 0;  // 0..SpeakerRate over one period (exact), kept across tones
    double highIn_ = 0, highOut_ = 0;
    double low1_ = 0, low2_ = 0;
    double lowIn1_ = 0, lowIn2_ = 0;

    float sample(int frequency);
};

}  // namespace pc
