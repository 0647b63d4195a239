// Shared by the tests that run the whole program in-process: a fresh program state between runs,
// one run of runProgram on a headless host, and the exit screen as a normal exit leaves it.
#pragma once

#include <unistd.h>

#include <string_view>

#include "app/main_flow.h"
#include "cards/cards.h"
#include "texts/texts.h"
#include "comfort/enhancements.h"
#include "record/state.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/pc/machine.h"
#include "table/card_face.h"

namespace programtest {

// Everything that lives for a program run, as it is when the program starts: the emulated PC
// (its host stays installed), the run's choices (the original game, keys, Dutch), the game record
// and the card, rank and card face tables.
inline void resetProgramState() {
    pc::resetMachine();
    setRunChoices({});
    Game = GameState{};
    CardTable = CardTableType{};
    RankTable = {};
    CardFace = {};
}

// Runs the whole program from a fresh state on host, in the folder that holds the title picture,
// with the run's choices given; the status it ended with. quitAtStep > 0 presses F10 just before
// that step boundary.
inline int runWholeProgram(pc::HeadlessHost& host, long long quitAtStep, const RunChoices& choices) {
    pc::installHost(host);
    resetProgramState();
    setRunChoices(choices);
    pc::machine().trap.quitAtStep = quitAtStep;
    if (chdir(VORLAN_SOURCE_DIR "/assets") != 0) return -2;
    try {
        runProgram();
    } catch (const pc::ProgramEnd& end) {   // the program's one way out, as main takes it
        return end.status;
    }
    return -1;
}

// The same with comfort on or off (all of its enhancements or none), in the language given.
inline int runWholeProgram(pc::HeadlessHost& host, long long quitAtStep = 0, bool comfort = false,
                           Language language = Language::Dutch) {
    return runWholeProgram(host, quitAtStep, {comfort ? Enhancements::all() : Enhancements{}, false, language});
}

// Runs a key script from the given time of day (with the comfort switch and language as given);
// the status.
inline int runScript(std::string_view keys, long long startHundredths = 12LL * 360000, long long quitAtStep = 0,
                     bool comfort = false, Language language = Language::Dutch) {
    pc::HeadlessOptions options;
    options.startHundredths = startHundredths;
    pc::HeadlessHost host(options);
    host.setScript(pc::parseKeyScript(keys));
    const int status = runWholeProgram(host, quitAtStep, comfort, language);
    pc::removeHost();
    return status;
}

}  // namespace programtest
