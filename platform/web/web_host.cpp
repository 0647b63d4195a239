// The web host: the emulated PC on a web page. Time is the page's clock; the program blocks only
// in wait(), which hands control to the browser until a key, a deadline or a blink flip.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <limits>

#include "platform/pc/blink.h"
#include "platform/web/web_page.h"

namespace pc {

namespace {

// A sleep with nothing due on the screen lasts until input wakes it (the page's input always
// does): the page then takes no time while the game waits.
constexpr double Endless = std::numeric_limits<double>::infinity();

}  // namespace

WebHost::WebHost() : start_(emscripten_get_now()) {
    web::setClockStart(start_);
}

double WebHost::nowMs() { return emscripten_get_now() - start_; }

long long WebHost::timeOfDayHundredths() { return web::localTimeOfDayHundredths(); }

void WebHost::sound(const SoundEntry& entry) { web::sound(entry.startMs, entry.frequency, entry.durationMs); }

void WebHost::announce(const std::string& utf8) { web::announce(utf8, false); }
void WebHost::announceRefusal(const std::string& utf8) { web::announce(utf8, true); }
void WebHost::cue(Cue which) { web::cue(which); }

void WebHost::present(double now) {
    const Video& video = machine().video;
    const bool visible = blinkVisibleAt(now);
    if (video.generation != shownGeneration_) blinks_ = textBlinks(video);
    renderFrame(video, visible, frame_, contrast_);
    rgba_.resize(frame_.rgb.size() * 4);
    for (size_t i = 0; i < frame_.rgb.size(); ++i) {
        const uint32_t c = frame_.rgb[i];
        rgba_[i * 4] = static_cast<uint8_t>(c >> 16);
        rgba_[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
        rgba_[i * 4 + 2] = static_cast<uint8_t>(c);
        rgba_[i * 4 + 3] = 255;
    }
    web::showFrame(rgba_.data(), frame_.width, frame_.height);
    shownGeneration_ = video.generation;
    shownBlink_ = visible;
}

void WebHost::setContrast(Contrast contrast) {
    if (contrast == contrast_) return;
    contrast_ = contrast;
    // Before the program has drawn anything there is nothing to draw again.
    if (shownGeneration_ != ~uint64_t{0}) present(nowMs());
}

void WebHost::presentIfChanged(double now) {
    const Video& video = machine().video;
    if (video.generation != shownGeneration_ || (blinks_ && blinkVisibleAt(now) != shownBlink_)) present(now);
}

double WebHost::sleepLimit(double now) const {
    return blinks_ ? std::max(0.0, nextBlinkFlip(now) - now) : Endless;
}

void WebHost::wait(WaitKind kind, std::optional<double> deadlineMs) {
    Machine& m = machine();
    for (;;) {
        // Whatever the program drew is on the page before it waits.
        const double now = nowMs();
        presentIfChanged(now);
        if (kind != WaitKind::Sound && m.waitSerial != reportedSerial_) {
            reportedSerial_ = m.waitSerial;
            web::showNarration(m.narration);
            web::inputWaitBegins(reportedSerial_, kind == WaitKind::Line);
        }
        double sleep = sleepLimit(now);
        if (deadlineMs) {
            if (now >= *deadlineMs) return;
            sleep = std::min(sleep, *deadlineMs - now);
        }
        if (web::sleepFor(sleep)) return;
        if (deadlineMs && nowMs() >= *deadlineMs) return;
    }
}

void WebHost::keepExitScreen() {
    present(nowMs());
    web::showNarration(machine().narration);
    web::programEnded(0);
    for (;;) {
        // Keys no longer reach the program; only the blinking text changes.
        const double now = nowMs();
        presentIfChanged(now);
        web::sleepFor(blinks_ ? nextBlinkFlip(now) - now + 1 : Endless);
    }
}

}  // namespace pc
