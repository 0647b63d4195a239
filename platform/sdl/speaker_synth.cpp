// The PC speaker as the window host sounds it: queued tones played back to back as a square wave,
// to the sample, for the audio callback to pull.
#include "platform/sdl/speaker_synth.h"

#include <cmath>
#include <numbers>

namespace pc {

namespace {

constexpr double RawLevel = 0.25;       // peak of the raw square, of full scale
constexpr double FilteredLevel = 0.12;  // the high-pass makes low notes overshoot: they peak near 0.25
constexpr double HighPassHz = 120;      // a small speaker gives little below this
constexpr double LowPassHz = 4500;      // nor much above this

int64_t samplesAt(double ms) { return std::llround(ms * (SpeakerRate / 1000.0)); }

// The PolyBLEP correction that rounds off a step of the square at phase t (dt: phase per sample).
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Coefficients of the second-order Butterworth low-pass at LowPassHz (bilinear transform).
struct LowPass {
    double b0, b1, b2, a1, a2;
};
LowPass lowPass() {
    const double k = std::tan(std::numbers::pi * LowPassHz / SpeakerRate);
    const double q = std::numbers::sqrt2 / 2;
    const double norm = 1 / (1 + k / q + k * k);
    const double b0 = k * k * norm;
    return {b0, 2 * b0, b0, 2 * (k * k - 1) * norm, (1 - k / q + k * k) * norm};
}
const LowPass LowPassCoefficients = lowPass();
const double HighPassAlpha = 1.0 / (1.0 + 2 * std::numbers::pi * HighPassHz / SpeakerRate);

}  // namespace

SpeakerSynth::SpeakerSynth(bool filtered) : filtered_(filtered) {}

void SpeakerSynth::add(const SoundEntry& entry) {
    std::lock_guard lock(mutex_);
    int64_t start = 0;
    int64_t end = 0;
    const bool idle = tones_.empty() && lastEnd_ <= position_;
    if (!idle) {
        // Placed on the exact sample grid of the run of tones it belongs to: no drift.
        start = baseSample_ + samplesAt(entry.startMs - baseMs_);
        end = baseSample_ + samplesAt(entry.startMs + entry.durationMs - baseMs_);
    }
    if (idle || start < lastEnd_) {
        // A new run: it starts with the next sample rendered.
        baseMs_ = entry.startMs;
        baseSample_ = std::max(position_, lastEnd_);
        start = baseSample_;
        end = baseSample_ + samplesAt(entry.durationMs);
    }
    lastEnd_ = end;
    if (end > start) tones_.push_back({start, end, entry.frequency});
}

bool SpeakerSynth::drained() {
    std::lock_guard lock(mutex_);
    return tones_.empty() && lastEnd_ <= position_;
}

int64_t SpeakerSynth::samplesLeft() {
    std::lock_guard lock(mutex_);
    return std::max<int64_t>(0, lastEnd_ - position_);
}

float SpeakerSynth::sample(int frequency) {
    double wave = 0;
    double level = RawLevel;
    if (frequency > 0) {
        // The phase counts in steps of the frequency per sample, so the half-periods come out
        // exact over any length of time.
        wave = phase_ < SpeakerRate / 2 ? 1.0 : -1.0;
        if (filtered_) {
            level = FilteredLevel;
            const double t = static_cast<double>(phase_) / SpeakerRate;
            const double dt = static_cast<double>(frequency) / SpeakerRate;
            wave += polyBlep(t, dt);
            wave -= polyBlep(std::fmod(t + 0.5, 1.0), dt);
        }
        phase_ = (phase_ + frequency) % SpeakerRate;
    }
    if (!filtered_) return static_cast<float>(wave * level);

    // One-pole high-pass, then the two-pole low-pass; in silence both ring down to zero.
    const double high = HighPassAlpha * (highOut_ + wave - highIn_);
    highIn_ = wave;
    highOut_ = high;
    const LowPass& c = LowPassCoefficients;
    const double low = c.b0 * high + c.b1 * lowIn1_ + c.b2 * lowIn2_ - c.a1 * low1_ - c.a2 * low2_;
    lowIn2_ = lowIn1_;
    lowIn1_ = high;
    low2_ = low1_;
    low1_ = std::abs(low) < 1e-20 ? 0.0 : low;  // no denormals in long silences
    return static_cast<float>(low1_ * level);
}

void SpeakerSynth::render(float* out, int count) {
    std::lock_guard lock(mutex_);
    const int64_t calledNs = tracing() ? traceClockNs() : -1;
    for (int i = 0; i < count; ++i, ++position_) {
        while (!tones_.empty() && tones_.front().end <= position_) tones_.pop_front();
        if (calledNs >= 0 && !tones_.empty() && tones_.front().start == position_) {
            const Tone& t = tones_.front();
            toneStarts.push({calledNs + i * 1'000'000'000LL / SpeakerRate, t.frequency,
                             static_cast<double>(t.end - t.start) * 1000.0 / SpeakerRate});
        }
        const int frequency =
            !tones_.empty() && tones_.front().start <= position_ ? tones_.front().frequency : 0;
        out[i] = sample(frequency);
    }
}

}  // namespace pc
