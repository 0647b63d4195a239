// The web host: the emulated PC on a web page, drawn on a canvas, with the speaker on Web Audio.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pc/frame.h"
#include "platform/pc/host.h"

namespace pc {

class WebHost final : public Host {
public:
    WebHost();

    double nowMs() override;
    long long timeOfDayHundredths() override;
    // Presents what changed, tells the page when a new input wait begins, and sleeps in the
    // browser until a key, the deadline or the next blink flip.
    void wait(WaitKind kind, std::optional<double> deadlineMs) override;
    void sound(const SoundEntry& entry) override;
    // Keeps the exit screen on the page, blinking, for good: tells the page that the program has
    // ended and never returns; keys no longer reach the program.
    void keepExitScreen() override;
    // The page always narrates: each announcement goes to its live region, and at each new input
    // wait the screen's places become its buttons.
    bool narrates() const override { return true; }
    void announce(const std::string& utf8) override;
    void announceRefusal(const std::string& utf8) override;
    // Through the page's own audio (access.js), never its emulated speaker.
    void cue(Cue which) override;
    // The page's contrast button (and ?contrast=high at the start): the screen is drawn again at
    // once in the colours chosen, also while the program sleeps in its wait.
    void setContrast(Contrast contrast) override;

private:
    double start_ = 0;
    long long reportedSerial_ = 0;
    uint64_t shownGeneration_ = ~uint64_t{0};
    bool shownBlink_ = true;
    bool blinks_ = false;
    Contrast contrast_ = Contrast::Original;
    Frame frame_;
    std::vector<uint8_t> rgba_;

    // Draws the screen on the page when the video changed or the blink phase turned.
    void presentIfChanged(double now);
    void present(double now);
    // The longest the host may sleep from now before the screen needs drawing again (infinity
    // when nothing on it changes by itself).
    double sleepLimit(double now) const;
};

}  // namespace pc
