// Each comfort change on its own: the whole program run with one enhancement alone changes that
// change's behaviour, and with any other alone that behaviour stays the original's. Each case reads
// one cheap observable of its change from the screen, the keyboard, the game record or the file of
// the game kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "comfort/enhancements.h"
#include "program/kept_game.h"
#include "record/state.h"
#include "tests/support/program_test_support.h"
#include "tests/support/row_names.h"
#include "tests/support/screen_reading.h"

namespace {

using screenreading::textAt;

// What a run shows of one change: whether some wait showed it (seenAtAWait), or what the end shows
// (atEnd); a case gives one of the two.
struct Observe {
    std::function<bool(pc::WaitKind kind)> seenAtAWait;
    std::function<std::string()> atEnd;
};

struct ChangeCase {
    const char* name;
    Enhancement enhancement;
    std::string keys;   // from the title at 12:00, when the deal is 8 of clubs open, the jack of hearts in slot 1
    Observe observe;
    bool keptAround = false;   // run as the window and the terminal run it, with a folder to keep the game in
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

bool screenHolds(const char* text) {
    for (int row = 1; row <= 25; ++row)
        if (textAt(row, 1, 40).find(text) != std::string::npos) return true;
    return false;
}

// Keys that play on through rounds to the game's end: each slot in turn, a suit, a card taken and
// passed.
std::string playingOn(int times) {
    std::string keys = "xbJan{Enter}";
    for (int i = 0; i < times; ++i) keys += "123456789abcdek  ";
    return keys;
}

// Where the runs keep their game, as the window and the terminal keep it in the state folder (in
// the build folder, so that the suites of two build folders run at once never meet).
std::string keptGameFile() { return VORLAN_TEST_WORK "/game.record"; }

// The whole program on host from a fresh state, kept around as the window and the terminal keep it.
int runKeepingTheGame(pc::HeadlessHost& host, Enhancements enhancements) {
    std::error_code ec;
    std::filesystem::remove(keptGameFile(), ec);
    programtest::resetProgramState();
    if (chdir(VORLAN_SOURCE_DIR "/assets") != 0) return -2;
    return playKeepingTheGame(host, CommandLine{}, {enhancements, false, Language::Dutch}, keptGameFile());
}

// The run's observation with the enhancements given.
std::string observed(const ChangeCase& c, Enhancements enhancements) {
    pc::HeadlessOptions options;
    options.startHundredths = 12LL * 360000;
    pc::HeadlessHost host(options);
    host.setScript(pc::parseKeyScript(c.keys));
    bool seen = false;
    if (c.observe.seenAtAWait) host.onWaitBegins = [&](pc::WaitKind kind) { seen = seen || c.observe.seenAtAWait(kind); };
    if (c.keptAround) runKeepingTheGame(host, enhancements);
    else programtest::runWholeProgram(host, 0, {enhancements, false, Language::Dutch});
    const std::string shown = c.observe.atEnd ? c.observe.atEnd() : seen ? "seen" : "never seen";
    pc::removeHost();
    return shown;
}

Observe anyWait(std::function<bool(pc::WaitKind)> seen) { return {std::move(seen), nullptr}; }
Observe atEnd(std::function<std::string()> read) { return {nullptr, std::move(read)}; }

const std::vector<ChangeCase>& cases() {
    static const std::vector<ChangeCase> list = {
        {"the round's result held", Enhancement::RoundResultHeld, playingOn(60),
         anyWait([](pc::WaitKind) { return screenHolds("VERDER"); })},
        {"the player's card shown", Enhancement::PlayersCardShown, "xbJan{Enter}3",
         anyWait([](pc::WaitKind kind) { return kind == pc::WaitKind::Pause; })},
        {"the computer's move named", Enhancement::ComputerMoveNamed, "xbJan{Enter}3",
         atEnd([] { return textAt(8, 29, 12); })},
        {"the computer's count shown", Enhancement::ComputerCountShown, "xbJan{Enter}",
         atEnd([] { return textAt(6, 29, 12) + " in " + std::to_string(screenreading::cellAt(6, 29).colour); })},
        {"a refusal shown", Enhancement::RefusalShown, "xbJan{Enter}x", atEnd([] { return textAt(23, 1, 40); })},
        {"capitals as small letters", Enhancement::CapitalsAsSmall, "xbJan{Enter}1K",
         atEnd([] { return std::to_string(Game.ComputerCount) + " " + Game.OpenCard; })},
        {"the suit keys shown", Enhancement::SuitKeysShown, "xbJan{Enter}1", atEnd([] { return textAt(23, 1, 40); })},
        {"no key repeat", Enhancement::NoKeyRepeat, "xbJan{Enter}",
         atEnd([] { return std::string(pc::machine().keyboard.repeat ? "repeats" : "no repeat"); })},
        {"the name fits", Enhancement::NameFits, "xbAbcdefghijklmnop{Enter}", atEnd([] { return Game.PlayerName; })},
        {"another game", Enhancement::AnotherGame, playingOn(60),
         anyWait([](pc::WaitKind) { return screenHolds("NOG EEN SPEL"); })},
        // A game left by F10 in its first round is kept for the next start to go on with.
        {"an interrupted game kept", Enhancement::KeptGame, "xbJan{Enter}3{F10}",
         atEnd([] { return std::string(std::filesystem::exists(keptGameFile()) ? "kept" : "not kept"); }), true},
    };
    return list;
}

class EachComfortChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(EachComfortChange, AloneChangesItsOwnBehaviourAndNoOtherChangesIt) {
    const ChangeCase& c = GetParam();
    const std::string original = observed(c, {});
    EXPECT_NE(observed(c, Enhancements{}.with(c.enhancement)), original) << "on alone, it changes nothing";
    for (const ComfortChange& other : ComfortChanges) {
        if (other.enhancement == c.enhancement) continue;
        EXPECT_EQ(observed(c, Enhancements{}.with(other.enhancement)), original) << other.words << " alone changes it";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, EachComfortChange, ::testing::ValuesIn(cases()), testrows::RowName{});

// Every change has its case above.
TEST(EachComfortChangeCases, CoverEveryChange) {
    for (const ComfortChange& change : ComfortChanges) {
        int found = 0;
        for (const ChangeCase& c : cases()) found += c.enhancement == change.enhancement;
        EXPECT_EQ(found, 1) << change.words;
    }
}

}  // namespace
