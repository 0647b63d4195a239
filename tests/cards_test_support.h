// Shared by the card and table tests: a fresh emulated PC on the headless host, and reading cells back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/cards.h"
#include "display/screen.h"
#include "game/state.h"
#include "platform/frame.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "table/card_face.h"
#include "tests/program_test_support.h"
#include "tests/screen_reading.h"

namespace cardtest {

using screenreading::cellAt;
using screenreading::colouredAs;
using screenreading::textAt;

inline void noReaction() {}

// A fresh PC in the graphics mode with the table screen's light grey ground, and a fresh game.
class TableScreen : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override { pc::removeHost(); }

    void start(pc::HeadlessOptions options) {
        host = std::make_unique<pc::HeadlessHost>(options);
        pc::installHost(*host);
        programtest::resetProgramState();
        selectGraphicsMode();
        hideKeyLine();
        setColour(std::nullopt, 7);
    }

    // Counts service calls from here on.
    static void countSteps() {
        armF10Trap(noReaction);
        pc::machine().trap.steps = 0;
    }
    static long long steps() { return pc::machine().trap.steps; }

    std::unique_ptr<pc::HeadlessHost> host;
};

// Fills a box of cells with a marker character, so that a test can see which cells were written.
inline void mark(int top, int left, int bottom, int right, char marker = 'X') {
    setColour(1);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) {
            placeCursor(row, column);
            printText(std::string(1, marker), false);
        }
}

}  // namespace cardtest
