// The speaker's entries on the sample grid: placed as the host hands them over, pulled as stretches.
#include "platform/speaker/tone_queue.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {

int64_t samplesAt(double ms) { return std::llround(ms * (SpeakerRate / 1000.0)); }

}  // namespace

void ToneQueue::add(const SoundEntry& entry) {
    std::lock_guard lock(mutex_);
    int64_t start = 0;
    int64_t end = 0;
    const bool idle = tones_.empty() && lastEnd_ <= position_;
    if (!idle) {
        // Placed on the exact sample grid of the run of entries it belongs to: no drift.
        start = baseSample_ + samplesAt(entry.startMs - baseMs_);
        end = baseSample_ + samplesAt(entry.startMs + entry.durationMs - baseMs_);
    }
    if (idle || start < lastEnd_) {
        // A new run: it starts with the next sample pulled.
        baseMs_ = entry.startMs;
        baseSample_ = std::max(position_, lastEnd_);
        start = baseSample_;
        end = baseSample_ + samplesAt(entry.durationMs);
    }
    lastEnd_ = end;
    if (end > start) tones_.push_back({start, end, entry.frequency});
}

Stretch ToneQueue::next(int most) {
    while (!tones_.empty() && tones_.front().end <= position_) tones_.pop_front();
    Stretch stretch;
    stretch.samples = most;
    if (!tones_.empty()) {
        const Tone& tone = tones_.front();
        if (tone.start > position_) {
            stretch.samples = static_cast<int>(std::min<int64_t>(most, tone.start - position_));
        } else {
            // Sounding: from its first sample, or on from the last stretch.
            stretch.frequency = tone.frequency;
            stretch.samples = static_cast<int>(std::min<int64_t>(most, tone.end - position_));
            if (tone.start == position_) stretch.toneSamples = tone.end - tone.start;
        }
    }
    position_ += stretch.samples;
    return stretch;
}

bool ToneQueue::drained() {
    std::lock_guard lock(mutex_);
    return tones_.empty() && lastEnd_ <= position_;
}

int64_t ToneQueue::samplesUntilQuiet(int64_t quiet) {
    std::lock_guard lock(mutex_);
    return std::max<int64_t>(0, lastEnd_ + quiet - position_);
}

bool ToneQueue::suspendIfQuiet(int64_t quiet) {
    std::lock_guard lock(mutex_);
    if (tones_.empty() && position_ >= lastEnd_ + quiet) suspended_ = true;
    return suspended_;
}

void ToneQueue::resume() {
    std::lock_guard lock(mutex_);
    suspended_ = false;
}

void ToneQueue::discard() {
    std::lock_guard lock(mutex_);
    tones_.clear();
    lastEnd_ = position_;
}

}  // namespace pc
