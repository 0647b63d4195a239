// The headless host: the emulated PC with no window and no sound device, on virtual time. It plays
// a key script, logs the speaker queue, and can dump the screen at every wait for input.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/pc/host.h"
#include "platform/pc/palette.h"

namespace pc {

struct HeadlessOptions {
    long long startHundredths = 12LL * 60 * 60 * 100;   // 12:00:00.00
    std::string dumpDir;              // empty: no dump per wait
    bool pixels = false;              // dumps include pixels
    std::string pngDir;               // empty: no screenshot per wait
    Contrast contrast = Contrast::Original;   // the colours of the screenshots
    bool narration = false;           // announcements are kept for the narration log
};

// The sound log of entries: one line "START_MS FREQUENCY_HZ DURATION_MS" per entry.
std::string soundLogText(const std::vector<SoundEntry>& entries);

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(HeadlessOptions options = {});
    void setScript(KeyScript script);
    bool scriptDone() const;

    double nowMs() override;
    long long timeOfDayHundredths() override;
    // Key and Line waits take script items until one delivers input: Wait items move the clock,
    // a key, an F10, an {ahead} or a click on a place of the pointer map ends the wait (a click on
    // no place is passed over); an empty script ends the run (ProgramEnd{3}).
    // An {ahead} next in the script is typed at any wait first, sound waits and pauses included.
    // Sound waits move the clock to the deadline; so do pauses, unless a key typed ahead ends them
    // (they take no other script item). Deadlines of Key and Line waits are not used.
    void wait(WaitKind kind, std::optional<double> deadlineMs) override;
    void sound(const SoundEntry& entry) override;
    // With HeadlessOptions::narration: each announcement is kept with the virtual moment it was made,
    // and the keys the narration keeps are answered in its log instead of reaching the game.
    bool narrates() const override { return options_.narration; }
    // The screenshots from now on are in these colours.
    void setContrast(Contrast contrast) override { options_.contrast = contrast; }
    void announce(const std::string& utf8) override;
    // Kept as an announcement marked as a refusal (the narration log is the same for both).
    void announceRefusal(const std::string& utf8) override;
    // Kept with the virtual moment, for the tests (the narration log holds words alone).
    void cue(Cue which) override { cues_.push_back({now_, which}); }
    const std::vector<std::pair<double, Cue>>& cues() const { return cues_; }

    const std::vector<SoundEntry>& soundEntries() const { return sounds_; }
    // Writes the sound log: one line "START_MS FREQUENCY_HZ DURATION_MS" per entry.
    std::string soundLogText() const;
    // One moment and its announcement, in the order they were made.
    struct Announcement {
        double ms;
        std::string text;
        bool refusal = false;  // the game refused the player's key
    };
    const std::vector<Announcement>& announcements() const { return announcements_; }
    // Writes the narration log: one line "MS ANNOUNCEMENT" per announcement (a line end in one
    // becomes a space, so that each stays one line).
    std::string narrationLogText() const;
    // The game section of dumps (set by the headless run; empty: none); see screenDump.
    std::function<void(std::string& json)> gameSection;
    // Called each time the program begins to wait for input or pauses, before the next key is
    // delivered (tests use it to look at the screen at every key wait). May push keys into the machine.
    std::function<void(WaitKind)> onWaitBegins;

private:
    HeadlessOptions options_;
    KeyScript script_;
    size_t next_ = 0;    // where the next item of the script begins
    size_t keyAt_ = 0;   // in a Key item: where its next key begins
    double now_ = 0;
    long long lastSerial_ = 0;
    int dumpCount_ = 0;
    std::vector<SoundEntry> sounds_;
    std::vector<Announcement> announcements_;
    std::vector<std::pair<double, Cue>> cues_;

    void writeWaitDump(const Machine& m);
    void typeAhead(Machine& m, const ScriptItem& ahead);
    // With the narration on, the keys it keeps (F8, F9, Home, End, Page Up, Page Down:
    // narration_keys.h) never reach the game: their words go into the narration log. True for those.
    bool narrationKey(const std::string& key);   // DIR/0001.json (and .png), ...; a failure ends the run (status 1)
};

}  // namespace pc
