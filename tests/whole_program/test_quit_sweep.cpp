// The quit sweep: one recorded session (title, menu, help and rules pages, name, a whole round with
// draws and a jack, exit) is played again with F10 pressed just before each of its step boundaries
// in turn. Every one must end in the same exit screen, with status 0, and no step of the game may
// run after the quit: the run ends exactly the exit screen's own steps after the boundary. A
// comfort session (a pause, a whole game to its held result, the question, a second game) is
// swept the same way, and so is the first session in English; and each session of the original
// and of comfort again with the narration on, which must change nothing of it.
// Every boundary is swept (a few seconds); under the sanitizers, which are many times slower, an
// even sample of them. VORLAN_SWEEP=full or VORLAN_SWEEP=sample in the environment chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dos/screen.h"
#include "platform/pc/frame.h"
#include "tests/support/program_test_support.h"
#include "tests/support/screen_reading.h"
#include "tests/support/soak_driver.h"
#include "tests/support/languages.h"

namespace {

using programtest::runWholeProgram;
using screenreading::textAt;

// At 12:00:00.00 the first hand holds the jack of hearts in slot 1, the open card is the eight of
// clubs. The keys: the title, the help page and back, the three rules pages and back, a new game
// for "Jan", the jack with clubs named, then cards, draws and passes until the computer empties
// its hand; the next round is dealt and waits for the first key, where F10 ends the program.
constexpr std::string_view Session =
    " hxs123bJan{Enter}1k2 5 6k       86321      661122      54     63{F10}";
// With comfort at 12:00:00.00: the jack, then taking and passing until the computer has won the
// game in one round (the pause after the jack, the held result); a key for the result, J for
// another game, and in the second game a card played (a pause) before F10.
constexpr std::string_view ComfortSession = " bJan{Enter}1k              xj5 {F10}";
constexpr long long Noon = 12LL * 360000;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool FullByDefault = false;
#else
constexpr bool FullByDefault = true;
#endif

constexpr size_t Cells = pc::MaxColumns * pc::Rows;
using Screen = std::array<pc::TextCell, Cells>;

// How one run of the session ended.
struct Ending {
    int status = -1;
    long long steps = 0;   // the step boundaries passed in all
    Screen cells{};
    int mode = 0, cursorRow = 0, cursorColumn = 0;
    std::string playerName;
};

Ending play(std::string_view keys, long long quitAtStep, pc::HeadlessHost& host, bool comfort = false,
           Language language = Language::Dutch) {
    host.setScript(pc::parseKeyScript(keys));
    Ending e;
    e.status = runWholeProgram(host, quitAtStep, comfort, language);
    const pc::Machine& m = pc::machine();
    e.steps = m.trap.steps;
    e.cells = m.video.cells;
    e.mode = m.video.mode;
    e.cursorRow = m.video.cursorRow;
    e.cursorColumn = m.video.cursorColumn;
    e.playerName = Game.PlayerName;
    pc::removeHost();
    return e;
}

Ending play(std::string_view keys, long long quitAtStep = 0, bool comfort = false,
           Language language = Language::Dutch, bool narrated = false) {
    pc::HeadlessOptions options;
    options.startHundredths = Noon;
    options.narration = narrated;
    pc::HeadlessHost host(options);
    return play(keys, quitAtStep, host, comfort, language);
}

// What the sweep needs to know about a session, measured once.
struct SessionFacts {
    std::string_view keys;
    bool comfort = false;
    Language language = Language::Dutch;
    Ending normalExit;          // the menu's leave entry
    Ending session;
    long long exitSteps = 0;    // E: the exit screen's own boundaries
    long long quitBoundary = 0; // N: the boundary at which the session's exit screen begins
    long long lineBoundary = 0; // the typed line's one boundary
    std::vector<long long> comfortWaits;   // the boundaries where a pause, a held result or the question began
    std::set<std::string> headers;
    bool suitAsked = false, drew = false, roundScored = false, lineRead = false;
    bool paused = false, resultHeld = false, asked = false, secondGame = false;
};

SessionFacts measure(std::string_view keys, bool comfort, Language language = Language::Dutch) {
    SessionFacts s;
    s.keys = keys;
    s.comfort = comfort;
    s.language = language;
    s.normalExit = play(" e", 0, false, language);
    // F10 on the title: it is pressed at the title's wait and acted on at the next boundary.
    {
        pc::HeadlessOptions options;
        options.startHundredths = Noon;
        pc::HeadlessHost host(options);
        long long atWait = 0;
        host.onWaitBegins = [&atWait](pc::WaitKind) { atWait = pc::machine().trap.steps; };
        const Ending quit = play("{F10}", 0, host, false, language);
        s.exitSteps = quit.steps - (atWait + 1);
    }
    pc::HeadlessOptions options;
    options.startHundredths = Noon;
    pc::HeadlessHost host(options);
    long long lastWait = 0;
    host.onWaitBegins = [&](pc::WaitKind kind) {
        const pc::Machine& m = pc::machine();
        lastWait = m.trap.steps;
        if (kind == pc::WaitKind::Line) {
            s.lineRead = true;
            s.lineBoundary = m.trap.steps;
            return;
        }
        if (!m.video.graphics()) return;
        // The screens are read in the language of the run.
        const Texts& t = texts();
        if (m.video.groundShade == 12) s.headers.insert(textAt(6, 10, 22));
        const std::string status = textAt(23, 12, 17);
        if (status == dos(t.suitQuestion) || status == dos(t.suitKeysShown)) s.suitAsked = true;
        if (Game.DrewThisTurn) s.drew = true;
        if (Game.PlayerScore + Game.ComputerScore > 0) s.roundScored = true;
        const bool held = soaktest::trimmed(textAt(23, 1, 40)) == t.resultPrompt;
        const bool question = soaktest::trimmed(textAt(18, 1, 40)) == t.anotherGame;
        if (kind == pc::WaitKind::Pause || held || question) s.comfortWaits.push_back(m.trap.steps);
        if (kind == pc::WaitKind::Pause) s.paused = true;
        if (held) s.resultHeld = true;
        if (question) s.asked = true;
        if (s.asked && status == t.yourTurn && Game.PlayerScore + Game.ComputerScore == 0) s.secondGame = true;
    };
    s.session = play(keys, 0, host, comfort, language);
    s.quitBoundary = lastWait + 1;
    return s;
}

// The sessions swept: the original, with comfort, and the original in English.
enum class Swept { Original, Comfort, InEnglish };

const SessionFacts& facts(Swept which = Swept::Original) {
    static const SessionFacts original = measure(Session, false);
    static const SessionFacts withComfort = measure(ComfortSession, true);
    static const SessionFacts inEnglish = measure(Session, false, testlang::English);
    return which == Swept::Comfort ? withComfort : which == Swept::InEnglish ? inEnglish : original;
}

// The sessions are what the sweep claims they are.
TEST(QuitSweep, SessionPassesThroughEveryPartOfTheProgram) {
    const SessionFacts& f = facts();
    EXPECT_EQ(f.session.status, 0);
    EXPECT_EQ(f.session.mode, pc::ModeText80);
    EXPECT_TRUE(f.session.cells == f.normalExit.cells);
    const std::set<std::string> headers = {dos("──────── MENU ────────"), dos("──────── HELP ────────"),
                                           dos("───── SPELREGELS ─────")};
    EXPECT_EQ(f.headers, headers);
    EXPECT_TRUE(f.lineRead);
    EXPECT_EQ(f.session.playerName, "Jan");
    EXPECT_TRUE(f.suitAsked) << "no jack was played";
    EXPECT_TRUE(f.drew) << "no card was drawn";
    EXPECT_TRUE(f.roundScored) << "no round was completed";
    EXPECT_TRUE(f.comfortWaits.empty());
    EXPECT_GT(f.exitSteps, 10);
    EXPECT_EQ(f.session.steps, f.quitBoundary + f.exitSteps);
    std::cout << "session: N = " << f.quitBoundary << " boundaries before the exit screen, E = " << f.exitSteps
              << " of the exit screen, the typed line at " << f.lineBoundary << "\n";
}

TEST(QuitSweep, EnglishSessionPassesThroughEveryPartOfTheProgram) {
    const SessionFacts& f = facts(Swept::InEnglish);
    EXPECT_EQ(f.session.status, 0);
    EXPECT_TRUE(f.session.cells == f.normalExit.cells);
    EXPECT_FALSE(f.normalExit.cells == facts().normalExit.cells) << "the exit screen is not in English";
    const std::set<std::string> headers = {dos("──────── MENU ────────"), dos("──────── HELP ────────"),
                                           dos("─────── RULES ────────")};
    EXPECT_EQ(f.headers, headers);
    EXPECT_TRUE(f.suitAsked) << "no jack was played";
    EXPECT_TRUE(f.drew) << "no card was drawn";
    EXPECT_TRUE(f.roundScored) << "no round was completed";
    EXPECT_EQ(f.session.steps, f.quitBoundary + f.exitSteps);
}

TEST(QuitSweep, ComfortSessionPassesEveryWaitOfItsOwn) {
    const SessionFacts& f = facts(Swept::Comfort);
    EXPECT_EQ(f.session.status, 0);
    EXPECT_TRUE(f.session.cells == f.normalExit.cells);
    EXPECT_TRUE(f.lineRead);
    EXPECT_TRUE(f.suitAsked) << "no jack was played";
    EXPECT_TRUE(f.drew) << "no card was drawn";
    EXPECT_TRUE(f.paused) << "the player's card was never shown before the computer answered";
    EXPECT_TRUE(f.resultHeld) << "no round's result was held";
    EXPECT_TRUE(f.asked) << "another game was never offered";
    EXPECT_TRUE(f.secondGame) << "no second game began";
    EXPECT_EQ(f.session.steps, f.quitBoundary + f.exitSteps);
    std::cout << "comfort session: N = " << f.quitBoundary << " boundaries before the exit screen, "
              << f.comfortWaits.size() << " waits of its own\n";
}

// One quit: the exit screen exactly as a normal exit leaves it, E steps after boundary k.
void expectQuitAt(const SessionFacts& f, long long k, bool narrated = false) {
    const Ending e = play(f.keys, k, f.comfort, f.language, narrated);
    ASSERT_EQ(e.status, 0) << "quit at " << k;
    ASSERT_EQ(e.mode, pc::ModeText80) << "quit at " << k;
    ASSERT_TRUE(e.cells == f.normalExit.cells) << "quit at " << k << ": another exit screen";
    ASSERT_EQ(e.cursorRow, 24) << "quit at " << k;
    ASSERT_EQ(e.cursorColumn, 1) << "quit at " << k;
    ASSERT_EQ(e.steps, k + f.exitSteps) << "quit at " << k << ": steps ran after the quit";
}

// Which session is swept, and whether the narration is on (the boundaries are those measured
// without it: narrating adds none).
struct SweepRun {
    Swept which;
    bool narrated;
};
void PrintTo(const SweepRun& r, std::ostream* os) {
    *os << (r.which == Swept::Comfort ? "comfort" : r.which == Swept::InEnglish ? "in English" : "original")
        << (r.narrated ? ", narrated" : "");
}

class Sweep : public ::testing::TestWithParam<SweepRun> {};

TEST_P(Sweep, F10BeforeAnyBoundaryEndsInTheExitScreenAtOnce) {
    const SessionFacts& f = facts(GetParam().which);
    const long long n = f.quitBoundary;
    ASSERT_GT(n, 1000);
    const char* mode = std::getenv("VORLAN_SWEEP");
    const bool full = mode ? std::string(mode) == "full" : FullByDefault;
    std::vector<long long> ks;
    if (full) {
        for (long long k = 1; k <= n; ++k) ks.push_back(k);
    } else {
        // An even spread over the session, every boundary of the first turns and around the
        // comfort play's own waits, and the edges.
        const long long stride = std::max(1LL, n / 400);
        for (long long k = 1; k <= n; k += stride) ks.push_back(k);
        for (long long k = f.lineBoundary - 3; k <= f.lineBoundary + 200; ++k) ks.push_back(k);
        for (const long long wait : f.comfortWaits)
            for (long long k = wait - 3; k <= wait + 3; ++k) ks.push_back(k);
        for (long long k = std::max(1LL, n - 20); k <= n; ++k) ks.push_back(k);
        std::sort(ks.begin(), ks.end());
        ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
    }
    const auto start = std::chrono::steady_clock::now();
    for (const long long k : ks) {
        expectQuitAt(f, k, GetParam().narrated);
        if (HasFatalFailure()) return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << (full ? "full sweep: " : "sampled sweep: ") << ks.size() << " of " << n << " boundaries in "
              << seconds << " s\n";
}

INSTANTIATE_TEST_SUITE_P(QuitSweep, Sweep,
                         ::testing::Values(SweepRun{Swept::Original, false}, SweepRun{Swept::Comfort, false},
                                           SweepRun{Swept::InEnglish, false}, SweepRun{Swept::Original, true},
                                           SweepRun{Swept::Comfort, true}),
                         [](const ::testing::TestParamInfo<SweepRun>& p) {
                             return std::string(p.param.which == Swept::Comfort     ? "Comfort"
                                                : p.param.which == Swept::InEnglish ? "InEnglish"
                                                                                    : "Original") +
                                    (p.param.narrated ? "Narrated" : "");
                         });

// The typed line is one step: boundary k of the line quits before it is read; an F10 that comes
// while it is typed quits as soon as the accepted line has ended, the name dropped and no table
// drawn; one that comes just before the next boundary, after the name was kept, quits there.
TEST(QuitSweep, TheTypedLineIsOneStep) {
    const SessionFacts& f = facts();
    const long long line = f.lineBoundary;
    ASSERT_GT(line, 0);
    const Ending before = play(Session, line);
    EXPECT_EQ(before.playerName, "");
    EXPECT_EQ(before.steps, line + f.exitSteps);
    const Ending after = play(Session, line + 1);
    EXPECT_EQ(after.playerName, "Jan");
    EXPECT_EQ(after.steps, line + 1 + f.exitSteps);

    for (const std::string_view keys : {
             " hxs123bJa{F10}n{Enter}1k",
             " hxs123b{F10}Jan{Enter}1k",
             " hxs123bJan{F10}{Enter}1k",
             // A refused line is read again first, with the F10 still pending.
             " hxs123bJa{F10}n,x{Enter}Piet{Enter}1k",
             " hxs123bJan{Alt+F10}{Backspace}{Ctrl+F10}s{Enter}1k",
         }) {
        const Ending e = play(keys);
        EXPECT_EQ(e.status, 0) << keys;
        EXPECT_TRUE(e.cells == f.normalExit.cells) << keys;
        EXPECT_EQ(e.playerName, "") << keys;
        EXPECT_EQ(e.steps, line + f.exitSteps) << keys;
    }
}

}  // namespace
