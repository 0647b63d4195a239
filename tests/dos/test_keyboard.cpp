// Tests of the keyboard services and the F10 trap: key order, the buffer limit, one reaction per
// F10 at the next step boundary, step counting, one-step scopes and the keys of the typed line.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos/screen.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "tests/support/row_names.h"

namespace {

// A host on virtual time whose waits run a test's hand (typing a key, pressing F10).
class KeyHost : public pc::Host {
public:
    std::vector<pc::WaitKind> waits;
    std::function<void(size_t)> onWait;  // called with the number of the wait, from 1
    double nowMs() override { return static_cast<double>(waits.size()) * 10; }
    long long timeOfDayHundredths() override { return 0; }
    void wait(pc::WaitKind kind, std::optional<double>) override {
        waits.push_back(kind);
        if (waits.size() > 100) throw std::runtime_error("the program waits for ever");
        if (onWait) onWait(waits.size());
    }
    void sound(const pc::SoundEntry&) override {}
};

struct Quit {};
int reactions = 0;
void quit() {
    ++reactions;
    throw Quit{};
}

class Keys : public ::testing::Test {
protected:
    KeyHost host;
    pc::Machine& m = pc::machine();
    void SetUp() override {
        pc::resetMachine();
        pc::installHost(host);
        reactions = 0;
    }
    void TearDown() override { pc::removeHost(); }
};

TEST_F(Keys, KeysComeOldestFirstAndAnEmptyBufferWaitsOnce) {
    EXPECT_EQ(readKey(), "");
    EXPECT_EQ(host.waits, std::vector<pc::WaitKind>{pc::WaitKind::Key});
    EXPECT_TRUE(m.waiting);
    EXPECT_EQ(m.waitingFor, pc::WaitKind::Key);
    EXPECT_EQ(readKey(), "");
    EXPECT_EQ(m.waitSerial, 1);  // the same wait goes on

    const std::vector<std::string> keys = {"a", "A", std::string("\0H", 2), "\r"};
    for (const auto& k : keys) EXPECT_TRUE(m.pushKey(k));
    for (const auto& k : keys) EXPECT_EQ(readKey(), k);
    EXPECT_FALSE(m.waiting);
    EXPECT_EQ(host.waits.size(), 2u);  // a waiting key is taken without a wait

    EXPECT_EQ(readKey(), "");
    EXPECT_EQ(m.waitSerial, 2);  // a new wait
}

class KeyFlood : public Keys, public ::testing::WithParamInterface<int> {};

TEST_P(KeyFlood, TheBufferKeepsTheFirstFifteen) {
    // A flood of keys between two service calls, ordinary and extended: the first 15 are kept in
    // order, every later one is dropped and the buffer never grows past 15.
    const int flood = GetParam();
    for (int i = 0; i < flood; ++i) {
        const std::string key = i % 3 == 2 ? std::string("\0H", 2) : std::string(1, static_cast<char>('a' + i % 26));
        EXPECT_EQ(m.pushKey(key), i < 15) << "key " << i;
        if (i % 100 == 0) m.pressF10();  // F10 never takes a place in the buffer
    }
    EXPECT_EQ(m.keyboard.buffer.size(), 15u);
    m.keyboard.f10Pending = false;
    printText("X", false);
    EXPECT_EQ(readKey(), "a");
    EXPECT_EQ(readKey(), "b");
    EXPECT_EQ(readKey(), std::string("\0H", 2));
    EXPECT_TRUE(m.pushKey("z"));
    EXPECT_EQ(m.keyboard.buffer.size(), 13u);
    EXPECT_EQ(m.keyboard.buffer.back(), "z");
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyFlood, ::testing::Values(16, 1000, 100000));

TEST_F(Keys, WaitAnyKeyPassesUntilAKeyArrivesAndTakesIt) {
    armF10Trap(quit);
    const long long before = m.trap.steps;
    m.pushKey("y");
    host.onWait = [&](size_t n) {
        if (n == 3) m.pushKey("x");
    };
    waitAnyKey();  // takes the waiting "y" at once
    EXPECT_EQ(m.trap.steps - before, 1);
    waitAnyKey();  // three passes wait, the fourth takes "x"
    EXPECT_EQ(m.trap.steps - before, 5);
    EXPECT_EQ(host.waits.size(), 3u);
    EXPECT_TRUE(m.keyboard.buffer.empty());
}

struct PauseCase {
    const char* name;
    bool keyWaiting;        // a key is in the buffer when the pause begins
    size_t keyAtWait;       // the host delivers a key at this wait (0: none)
    size_t f10AtWait;       // F10 is pressed at this wait (0: never)
    size_t waits;           // the pause's waits, each a Pause wait with the pause's deadline
    bool reaction;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class Pause : public Keys, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, EndsAtItsTimeOrAtAKeyWhichItLeavesInTheBuffer) {
    // The host's clock moves 10 ms at each wait; the pause is 35 ms.
    const PauseCase& c = GetParam();
    armF10Trap(quit);
    if (c.keyWaiting) m.pushKey("x");
    host.onWait = [&](size_t n) {
        if (n == c.keyAtWait) m.pushKey("x");
        if (n == c.f10AtWait) m.pressF10();
    };
    const long long serial = m.waitSerial;
    bool quitted = false;
    try {
        pauseForKey(35);
    } catch (const Quit&) {
        quitted = true;
    }
    EXPECT_EQ(quitted, c.reaction);
    EXPECT_EQ(host.waits, std::vector<pc::WaitKind>(c.waits, pc::WaitKind::Pause));
    // A pause that waited at all counts as a wait begun; the next key wait is a new one.
    EXPECT_EQ(m.waitSerial, serial + (c.waits > 0 ? 1 : 0));
    if (c.reaction) return;
    EXPECT_FALSE(m.waiting);
    const bool keyCame = c.keyWaiting || c.keyAtWait > 0;
    ASSERT_EQ(m.keyboard.buffer.size(), keyCame ? 1u : 0u);
    if (keyCame) {
        EXPECT_EQ(readKey(), "x");
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, Pause, ::testing::ValuesIn(std::vector<PauseCase>{
    {"nothing comes: the time runs out", false, 0, 0, 4, false},
    {"a key ends it", false, 2, 0, 2, false},
    {"a key typed ahead ends it at once", true, 0, 0, 0, false},
    {"F10 acts at once", false, 0, 3, 3, true},
}), testrows::RowName{});

TEST_F(Keys, F10PressedManyTimesGivesOneReactionAtTheNextBoundary) {
    armF10Trap(quit);
    for (int i = 0; i < 4; ++i) m.pressF10();  // alone, with Shift, Ctrl, Alt: the same latch
    EXPECT_EQ(reactions, 0);                    // nothing happens between boundaries
    EXPECT_THROW(printText("X", false), Quit);
    EXPECT_EQ(reactions, 1);
    EXPECT_FALSE(m.keyboard.f10Pending);
    EXPECT_EQ(m.video.cursorColumn, 1);  // the step itself never ran
}

TEST_F(Keys, F10DuringAKeyWaitActsAtTheNextPass) {
    armF10Trap(quit);
    host.onWait = [&](size_t n) {
        if (n == 2) m.pressF10();
    };
    EXPECT_THROW(waitAnyKey(), Quit);
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(host.waits.size(), 2u);
}

int nestedReactions = 0;
void reactionThatPressesF10Again() {
    ++nestedReactions;
    pc::machine().pressF10();
    printText("BEDANKT", false);  // a boundary inside the reaction does not start it again
    clockTime();
    throw Quit{};
}

TEST_F(Keys, NoSecondReactionWhileTheReactionRuns) {
    nestedReactions = 0;
    armF10Trap(reactionThatPressesF10Again);
    m.pressF10();
    EXPECT_THROW(readKey(), Quit);
    EXPECT_EQ(nestedReactions, 1);
}

TEST_F(Keys, QuitAtStepPressesF10JustBeforeThatBoundary) {
    printText("A", false);  // before arming: not counted
    printText("A", false);
    armF10Trap(quit);        // boundary 0: the trap is armed by it
    EXPECT_EQ(m.trap.steps, 0);
    m.trap.quitAtStep = 3;
    printText("B", false);
    printText("C", false);
    EXPECT_EQ(m.trap.steps, 2);
    EXPECT_EQ(reactions, 0);
    EXPECT_THROW(printText("D", false), Quit);
    EXPECT_EQ(m.trap.steps, 3);
    EXPECT_EQ(m.video.cursorColumn, 5);  // "AABC" printed, "D" not
}

TEST_F(Keys, OneStepScopesPassNoBoundaries) {
    armF10Trap(quit);
    {
        OneStep step;  // the scope's one boundary
        EXPECT_EQ(m.trap.steps, 1);
        m.pressF10();
        printText("NAAM", false);
        printText("X", false);
        EXPECT_EQ(m.trap.steps, 1);
        EXPECT_EQ(reactions, 0);
    }
    EXPECT_THROW(printText("Y", false), Quit);
    EXPECT_EQ(m.trap.groupDepth, 0);
    EXPECT_EQ(m.trap.steps, 2);
}

TEST_F(Keys, TheTypedLineWaitsForKeysWithoutBoundaries) {
    armF10Trap(quit);
    const long long steps = m.trap.steps;
    host.onWait = [&](size_t n) {
        if (n == 3) m.pushKey("J");
    };
    m.pressF10();  // waits inside the line until its step is done
    EXPECT_EQ(readLineKey(), "J");
    EXPECT_EQ(host.waits, (std::vector<pc::WaitKind>(3, pc::WaitKind::Line)));
    EXPECT_EQ(m.waitSerial, 1);
    EXPECT_TRUE(m.waiting);
    EXPECT_EQ(m.waitingFor, pc::WaitKind::Line);
    m.pushKey("A");
    EXPECT_EQ(readLineKey(), "A");
    host.onWait = [&](size_t) { m.pushKey("N"); };
    EXPECT_EQ(readLineKey(), "N");
    EXPECT_EQ(m.waitSerial, 1);  // still the same line
    endLineInput();
    EXPECT_FALSE(m.waiting);
    EXPECT_EQ(m.trap.steps, steps);
    EXPECT_EQ(reactions, 0);
}

TEST_F(Keys, AClosedWindowDropsTheTypedLine) {
    host.onWait = [&](size_t n) {
        if (n == 2) m.requestClose();
    };
    EXPECT_EQ(readLineKey(), "");
    EXPECT_EQ(host.waits.size(), 2u);
    m.pushKey("a");
    EXPECT_EQ(readLineKey(), "");  // once closed, no key reaches the line
    EXPECT_EQ(host.waits.size(), 2u);
}

}  // namespace
