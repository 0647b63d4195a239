// The web host: the emulated PC on a web page. Time is the page's clock; the program blocks only
// in wait(), which hands control to the browser until a key, a deadline or a blink flip.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/blink.h"
#include "platform/web/web_page.h"

namespace pc {

namespace {

// The longest one sleep lasts when nothing is due: the page stays responsive either way, since
// keys wake the host at once; this only bounds how stale a missed wake-up could be.
constexpr double LongestSleepMs = 250;

}  // namespace

std::optional<long long> parseWebTime(const char* text) {
    int h = 0, m = 0, s = 0, hh = 0, used = 0;
    if (std::sscanf(text, "%2d:%2d:%2d%n", &h, &m, &s, &used) != 3) return std::nullopt;
    const char* rest = text + used;
    if (*rest == '.') {
        int digits = 0;
        ++rest;
        while (rest[digits] >= '0' && rest[digits] <= '9' && digits < 3) ++digits;
        if (digits == 0 || digits > 2) return std::nullopt;
        hh = (rest[0] - '0') * 10 + (digits == 2 ? rest[1] - '0' : 0);
        rest += digits;
    }
    if (*rest != '\0' || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    return ((h * 60LL + m) * 60 + s) * 100 + hh;
}

WebHost::WebHost(const WebOptions& options) : options_(options), start_(emscripten_get_now()) {
    web::setClockStart(start_);
}

double WebHost::nowMs() { return emscripten_get_now() - start_; }

long long WebHost::timeOfDayHundredths() {
    if (options_.fixedTimeHundredths) return *options_.fixedTimeHundredths;
    return web::localTimeOfDayHundredths();
}

void WebHost::sound(const SoundEntry& entry) { web::sound(entry.startMs, entry.frequency, entry.durationMs); }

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
            web::inputWaitBegins(reportedSerial_);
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

void WebHost::programEnding() { present(nowMs()); }

void WebHost::holdExitScreen(int status) {
    present(nowMs());
    web::programEnded(status);
    for (;;) {
        // Keys no longer reach the program; only the blinking text changes.
        const double now = nowMs();
        presentIfChanged(now);
        web::sleepFor(blinks_ ? nextBlinkFlip(now) - now + 1 : 1000);
    }
}

}  // namespace pc
