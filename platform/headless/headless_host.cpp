// The headless host: virtual time, the key script delivered at each input wait, and the sound log.
#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/headless/headless_host.h"
#include "platform/headless/output_files.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/narration_keys.h"
#include "platform/pc/trace.h"
#include "platform/pc/messages.h"

namespace pc {

namespace {

constexpr long long HundredthsPerDay = 24LL * 60 * 60 * 100;

// A number with as many decimals as it needs, at most three: 10, 12.5, 274.725.
std::string shortNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out = text;
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

// A click on a text cell: the key its place stands for now, as the window would deliver it; false
// when the place stands for nothing (the click is lost, and no key comes of it).
bool click(Machine& m, Cell cell) {
    const PointerRegion* region = m.pointer.regionAt(cell);
    if (!region) return false;
    pushClickKey(m, region->key);
    return true;
}

}  // namespace

// Keys typed ahead go into the buffer together; what does not fit in its 15 places is lost.
void HeadlessHost::typeAhead(Machine& m, const ScriptItem& ahead) {
    for (const ScriptItem& item : ahead.ahead) {
        if (item.kind == ScriptItem::Kind::F10)
            m.pressF10();
        else if (item.kind == ScriptItem::Kind::Key)
            for (size_t at = 0; at < item.key.size(); at += keyAt(item.key, at).size()) {
                const std::string key(keyAt(item.key, at));
                if (!narrationKey(key)) m.pushKey(key);
            }
        else if (item.kind == ScriptItem::Kind::Click)
            click(m, item.cell);
    }
}

bool HeadlessHost::narrationKey(const std::string& key) {
    std::string text;
    if (!narrates() || !narrationKeyText(key, text)) return false;
    traceKey("key-kept", key);
    // In the narration log as the host says it; the game never hears of it.
    if (!text.empty()) announcements_.push_back({now_, text, false});
    return true;
}

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) { traceVirtualTime(true); }

void HeadlessHost::setScript(KeyScript script) {
    script_ = std::move(script);
    next_ = 0;
    keyAt_ = 0;
}

bool HeadlessHost::scriptDone() const { return next_ >= script_.code().size(); }

double HeadlessHost::nowMs() { return now_; }

long long HeadlessHost::timeOfDayHundredths() {
    const long long passed = static_cast<long long>(std::floor(now_ / 10));
    return ((options_.startHundredths + passed) % HundredthsPerDay + HundredthsPerDay) % HundredthsPerDay;
}

void HeadlessHost::wait(WaitKind kind, std::optional<double> deadlineMs) {
    Machine& m = machine();
    const std::string_view code = script_.code();
    if (next_ < code.size()) {
        size_t after = next_;
        const ScriptItem item = readScriptItem(code, after);
        if (item.kind == ScriptItem::Kind::Ahead) {
            typeAhead(m, item);
            next_ = after;
        }
    }
    if (kind == WaitKind::Sound) {
        // Nothing else happens while the speaker plays: time jumps to the deadline.
        if (deadlineMs && *deadlineMs > now_) now_ = *deadlineMs;
        return;
    }

    if (m.waitSerial != lastSerial_) {
        lastSerial_ = m.waitSerial;
        if (onWaitBegins) onWaitBegins(kind);
        if (!options_.dumpDir.empty() || !options_.pngDir.empty()) writeWaitDump(m);
    }
    if (kind == WaitKind::Pause) {
        // Only keys typed ahead (an {ahead} next in the script, typed above) end a pause early; the
        // script's other keys are pressed at the next key wait, and a script that has run out lets
        // the pause run its time.
        if (m.keyboard.buffer.empty() && deadlineMs && *deadlineMs > now_) now_ = *deadlineMs;
        return;
    }
    if (!m.keyboard.buffer.empty()) return;

    for (;;) {
        if (next_ >= code.size()) throw ProgramEnd{3};
        size_t after = next_;
        const ScriptItem item = readScriptItem(code, after);
        if (item.kind == ScriptItem::Kind::Key) {
            // The item's next key; the item is done with its last.
            const std::string key(keyAt(item.key, keyAt_));
            keyAt_ += key.size();
            if (keyAt_ >= item.key.size()) {
                next_ = after;
                keyAt_ = 0;
            }
            // A key the narration keeps is answered here, and the wait goes on.
            if (narrationKey(key)) continue;
            traceKey("key-received", key);
            m.pushKey(key);
            return;
        }
        next_ = after;
        switch (item.kind) {
        case ScriptItem::Kind::Wait:
            now_ += item.ms;
            break;
        case ScriptItem::Kind::Key:
            break;
        case ScriptItem::Kind::F10:
            traceEvent("key-received F10");
            m.pressF10();
            return;
        case ScriptItem::Kind::Ahead:
            typeAhead(m, item);
            return;
        case ScriptItem::Kind::Click:
            // A click on no place is no input: the wait goes on with the next item.
            if (click(m, item.cell)) return;
            break;
        }
    }
}

void HeadlessHost::writeWaitDump(const Machine& m) {
    char name[32];
    std::snprintf(name, sizeof name, "/%04d", ++dumpCount_);
    std::string error;
    const bool written =
        (options_.dumpDir.empty() ||
         writeTextFile(options_.dumpDir + name + ".json", screenDump(m, options_.pixels, gameSection), error,
                       Durability::RunOutput)) &&
        (options_.pngDir.empty() || writeScreenPng(m, options_.pngDir + name + ".png", error, Durability::RunOutput,
                                                   options_.contrast));
    if (!written) {
        tellPlayer(error);
        throw ProgramEnd{1};
    }
}

void HeadlessHost::sound(const SoundEntry& entry) {
    // Logged when queued, with the virtual moment at which it starts to sound.
    traceSound(entry.frequency, entry.durationMs, -1, entry.startMs);
    sounds_.push_back(entry);
}

void HeadlessHost::announce(const std::string& utf8) { announcements_.push_back({now_, utf8, false}); }
void HeadlessHost::announceRefusal(const std::string& utf8) { announcements_.push_back({now_, utf8, true}); }

std::string HeadlessHost::narrationLogText() const {
    std::string text;
    for (const Announcement& a : announcements_) {
        text += shortNumber(a.ms);
        text += ' ';
        for (const char c : a.text) text += c == '\n' || c == '\r' ? ' ' : c;
        text += '\n';
    }
    return text;
}

std::string HeadlessHost::soundLogText() const { return pc::soundLogText(sounds_); }

std::string soundLogText(const std::vector<SoundEntry>& entries) {
    std::string text;
    for (const SoundEntry& e : entries) {
        text += shortNumber(e.startMs);
        text += ' ';
        text += std::to_string(e.frequency);
        text += ' ';
        text += shortNumber(e.durationMs);
        text += '\n';
    }
    return text;
}

}  // namespace pc
