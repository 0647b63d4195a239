// The web host: the emulated PC on a web page. Time is the page's clock; the program blocks only
// in wait(), which hands control to the browser until a key, a deadline or a blink flip.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/pc/blink.h"
#include "platform/web/web_page.h"

namespace pc {

namespace {

// The longest one sleep lasts when nothing is due: the page stays responsive either way, since
// keys wake the host at once; this only bounds how stale a missed wake-up could be.
constexpr double LongestSleepMs = 250;

}  // namespace

WebHost::WebHost() : start_(emscripten_get_now()) {
    web::setClockStart(start_);
}

double WebHost::nowMs() { return emscripten_get_now() - start_; }

long long WebHost::timeOfDayHundredths() { return web::localTimeOfDayHundredths(); }

void WebHost::sound(const SoundEntry& entry) { web::sound(entry.startMs, entry.frequency, entry.durationMs); }

void WebHost::announce(const std::string& utf8) { web::announce(utf8, false); }
void WebHost::announceRefusal(const std::string& utf8) { web::announce(utf8, true); }

void WebHost::present(double now) {
    const Video& video = machine().video;
    const bool visible = blinkVisibleAt(now);
    if (video.generation != shownGeneration_) blinks_ = textBlinks(video);
    renderFrame(video, visible, frame_);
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

void WebHost::presentIfChanged(double now) {
    const Video& video = machine().video;
    if (video.generation != shownGeneration_ || (blinks_ && blinkVisibleAt(now) != shownBlink_)) present(now);
}

double WebHost::sleepLimit(double now) const {
    double limit = LongestSleepMs;
    if (blinks_) limit = std::min(limit, nextBlinkFlip(now) - now);
    return std::max(0.0, limit);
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
        web::sleepFor(blinks_ ? nextBlinkFlip(now) - now + 1 : 1000);
    }
}

}  // namespace pc
