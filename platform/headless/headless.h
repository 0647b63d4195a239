// The headless host: the emulated PC with no window and no sound device, on virtual time. It plays
// a key script, logs the speaker queue, and writes screen dumps (JSON) and screenshots (PNG).
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace pc {

// One item of a key script.
struct ScriptItem {
    enum class Kind { Key, F10, Wait, Ahead };
    Kind kind = Kind::Key;
    std::string key;                  // Key: the key string (one CP437 byte, or 0 and a scan code)
    double ms = 0;                    // Wait: virtual milliseconds to let pass
    std::vector<ScriptItem> ahead;    // Ahead: keys (and F10s) typed ahead together
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the key-script language of --keys; throws ScriptError with a message naming the fault and
// the character position where it lies. A character is that key (UTF-8 mapped to code page 437),
// line breaks are ignored; {Name}, {chr N}, {scan N}, {wait MS}, {ahead KEYS}, {{ and }}.
std::vector<ScriptItem> parseKeyScript(std::string_view script);

// Parses "HH:MM:SS.hh" (hundredths optional) into hundredths since midnight; nothing if malformed.
std::optional<long long> parseTimeOfDay(std::string_view text);

struct HeadlessOptions {
    long long startHundredths = 12LL * 60 * 60 * 100;   // 12:00:00.00
    std::string dumpDir;              // empty: no dump per wait
    bool pixels = false;              // dumps include pixels
    std::string pngDir;               // empty: no screenshot per wait
};

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(HeadlessOptions options = {});
    void setScript(std::vector<ScriptItem> script);
    bool scriptDone() const;

    double nowMs() override;
    long long timeOfDayHundredths() override;
    // Key and Line waits take script items until one delivers input: Wait items move the clock,
    // a key, an F10 or an {ahead} ends the wait; an empty script ends the run (ProgramEnd{3}).
    // An {ahead} next in the script is typed at any wait first, sound waits included. Sound waits
    // move the clock to the deadline. Deadlines of Key and Line waits are not used.
    void wait(WaitKind kind, std::optional<double> deadlineMs) override;
    void sound(const SoundEntry& entry) override;

    const std::vector<SoundEntry>& soundEntries() const { return sounds_; }
    // Writes the sound log: one line "START_MS FREQUENCY_HZ DURATION_MS" per entry.
    std::string soundLogText() const;
    // The game section of dumps (set by main; empty: none); see screenDump.
    std::function<void(std::string& json)> gameSection;
    // Called each time the program begins to wait for input, before the next key is delivered
    // (tests use it to look at the screen at every key wait). May push keys into the machine.
    std::function<void(WaitKind)> onWaitBegins;

private:
    HeadlessOptions options_;
    std::vector<ScriptItem> script_;
    size_t next_ = 0;
    double now_ = 0;
    long long lastSerial_ = 0;
    int dumpCount_ = 0;
    std::vector<SoundEntry> sounds_;

    void writeWaitDump(const Machine& m);   // DIR/0001.json (and .png), ...; a failure ends the run (status 1)
};

// The dump of the screen (and game section, if given) as JSON, as the README documents it: one
// top-level member per line, in the order mode, videoMode, columns, background, foreground, cursor,
// cells, colours, (text mode) backgrounds, blink, (graphics mode, with pixels) pixels, game,
// waitingFor, step. gameSection, when set, is called after screenDump has written the separating
// ",\n"; it appends exactly one member, `"game": {...}`, with no comma before or after it.
std::string screenDump(const Machine& m, bool pixels, const std::function<void(std::string&)>& gameSection);
// A PNG of the screen as displayed (320x200, or 720x400 in text mode, blinking text visible); false
// with a message naming the path in error when it cannot be written. Written to path + ".tmp" and
// renamed, so that path never holds half a file.
bool writeScreenPng(const Machine& m, const std::string& path, std::string& error);
// Writes text to a file, the same way; false with a message naming the path when it cannot.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace pc
