// A game's record as a key script: the record replayed, each input written where a key script
// delivers it, and the script played to check that it makes the same game.
#include "program/record_script.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/machine.h"
#include "program/game_dump.h"
#include "program/kept_game.h"
#include "program/play.h"

namespace {

// The inputs that came in one wait, and the program's clock when it began.
struct WaitInputs {
    std::vector<RecordEvent> events;
    double clockBeforeMs = 0;
};

// A wait of D milliseconds that moves the headless clock from `from` exactly to `to`: the shortest
// decimal that the key script reads back as a number that does so, or nothing.
std::optional<std::string> waitItem(double from, double to) {
    double d = to - from;
    for (int tries = 0; tries < 3 && from + d != to; ++tries) d = std::nextafter(d, from + d < to ? INFINITY : -INFINITY);
    if (from + d != to || d < 0 || d >= 1e9) return std::nullopt;
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, d, std::chars_format::fixed);
    if (ec != std::errc{}) return std::nullopt;
    return "{wait " + std::string(text, end) + "}";
}

std::string scriptKey(const std::string& key) {
    // A space is the space bar itself in a key script.
    return key == " " ? " " : keyNotation(key);
}

// The items of one wait's inputs. A key or F10 that comes alone at a wait for a key or a line is
// the script's next item there, after the wait that brings the clock to its moment; inputs that
// come together, or in a pause or the speaker's wait, are typed ahead, which the headless host does
// at the first wait after the item before them.
// Without waits (timed false) the headless clock moves only as the game's own waits move it.
std::string itemsOf(const WaitInputs& w, bool timed) {
    const RecordEvent& first = w.events.front();
    const bool atInput = first.kind == pc::WaitKind::Key || first.kind == pc::WaitKind::Line;
    std::string items;
    if (timed && atInput && first.ms > w.clockBeforeMs) {
        // A wait the script cannot write leaves the clock behind; the check finds it.
        if (const auto item = waitItem(w.clockBeforeMs, first.ms)) items += *item;
    }
    std::string inputs;
    for (const RecordEvent& e : w.events)
        // A close is the quit key's reaction too; a key script has only F10 for it.
        inputs += e.what == RecordEvent::What::Key ? scriptKey(e.key) : std::string("{F10}");
    if (atInput && w.events.size() == 1) {
        items += inputs;
    } else {
        // Typed ahead at this wait, not at one before it: at a wait for input a wait item stands
        // before.
        if (atInput && items.empty()) items += "{wait 0}";
        items += "{ahead " + inputs + "}";
    }
    return items;
}

struct Ending {
    int status = 0;
    std::string dump;
};

std::string finalDump() { return pc::screenDump(pc::machine(), true, appendGameSection); }

CommandLine runOf(const RecordStart& start) {
    CommandLine run;
    run.given.comfort = start.comfort;
    run.given.language = start.language;
    run.touch = start.touch;
    return run;
}

}  // namespace

std::optional<RecordScript> recordAsKeyScript(const GameRecord& record, std::string& error) {
    const RecordStart& start = record.start;
    if (!languageNamed(start.language)) {
        error = "it is in the language \"" + start.language + "\", which this version does not have";
        return std::nullopt;
    }
    // A key script has no word for a language chosen during the game (the options panel).
    for (const RecordEvent& e : record.events)
        if (e.what == RecordEvent::What::Language) {
            error = "line " + std::to_string(e.line) + ": the language was changed to " + e.key +
                    " during the game, which a key script cannot say";
            return std::nullopt;
        }
    const CommandLine run = runOf(start);

    // The record replayed, its inputs gathered by the wait they came in.
    std::vector<WaitInputs> waits;
    std::pair<long long, int> place{-1, -1};
    Ending replayed;
    {
        resetProgramState();
        pc::machine().trap.quitAtStep = start.quitAtStep;
        pc::machine().fixedTimeOfDay = start.fixedTime;
        RecordingHost host(nullptr, nullptr, start.virtualTiming, record.events);
        host.onReplayed = [&](const RecordEvent& e, double clockBefore) {
            if (waits.empty() || place != std::pair{e.step, e.wait}) {
                waits.push_back({{}, clockBefore});
                place = {e.step, e.wait};
            }
            waits.back().events.push_back(e);
        };
        try {
            replayed.status = playOn(host, run);
        } catch (const RecordMismatch& m) {
            error = m.message;
            return std::nullopt;
        }
        replayed.dump = finalDump();
    }

    RecordScript script;
    // The headless clock starts where the record's did; in the window or the terminal with --time
    // the clock stood at that time.
    const long long startAt = start.fixedTime ? *start.fixedTime : start.startHundredths;
    script.options = "--time " + timeText(startAt);
    if (start.comfort) script.options += " --comfort";
    if (start.language != "nl") script.options += " --language " + start.language;
    if (start.touch) script.options += " --touch";
    if (start.quitAtStep) script.options += " --quit-at-step " + std::to_string(start.quitAtStep);

    // The script played headless must make the same game. First each input at the moment it came;
    // where the clock stood still (--time in the window or the terminal) the time of day must not
    // move with the player's pauses, and the inputs alone are tried next.
    for (const bool timed : {true, false}) {
        if (!timed && !start.fixedTime) break;
        script.keys.clear();
        for (const WaitInputs& w : waits) script.keys += itemsOf(w, timed);
        Ending played;
        resetProgramState();
        pc::machine().trap.quitAtStep = start.quitAtStep;
        pc::HeadlessOptions options;
        options.startHundredths = startAt;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(script.keys));
        played.status = playOn(host, run);
        played.dump = finalDump();
        resetProgramState();
        if (played.status == replayed.status && played.dump == replayed.dump) return script;
    }
    error = "its inputs came at moments a key script cannot give them (keys inside a pause or while the "
            "speaker played, or readings of a clock that a key script's clock cannot give): the script would "
            "play another game";
    return std::nullopt;
}
