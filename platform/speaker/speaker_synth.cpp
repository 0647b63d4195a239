// The PC speaker's wave: a phase-continuous square, PolyBLEP-rounded and filtered at 120 Hz and
// 4.5 kHz like a small speaker, or the raw square.
#include "platform/speaker/speaker_synth.h"

#include "platform/pc/speaker_sound.h"

#include <cmath>
#include <numbers>

namespace pc {

namespace {

constexpr double RawLevel = SpeakerRawLevel;
constexpr double FilteredLevel = SpeakerFilteredLevel;
constexpr double HighPassHz = SpeakerHighPassHz;
constexpr double LowPassHz = SpeakerLowPassHz;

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

void SpeakerSynth::render(ToneQueue& queue, float* out, int count, ToneStarts* starts) {
    const int64_t calledNs = starts && tracing() ? traceClockNs() : -1;
    int at = 0;
    queue.pull(count, [&](const Stretch& stretch) {
        if (calledNs >= 0 && stretch.toneSamples > 0)
            starts->push({calledNs + at * 1'000'000'000LL / SpeakerRate, stretch.frequency,
                          static_cast<double>(stretch.toneSamples) * 1000.0 / SpeakerRate});
        for (int i = 0; i < stretch.samples; ++i) out[at + i] = sample(stretch.frequency);
        at += stretch.samples;
    });
}

}  // namespace pc
