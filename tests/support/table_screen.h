// Shared by the card, table, deal, turn, scoring and game tests: a fresh emulated PC showing the
// empty table screen on the headless host, markers that show which cells were written, and the
// places of the player's hand as the table screen has them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "cards/cards.h"
#include "dos/screen.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/pc/machine.h"
#include "tests/support/program_test_support.h"
#include "tests/support/screen_reading.h"

namespace tabletest {

inline void noReaction() {}

// A fresh PC in the graphics mode showing an empty table screen (light grey ground, colour 7),
// a fresh game record and the rank table loaded, as the program has them when a game begins.
class TableScreen : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override { pc::removeHost(); }

    void start(pc::HeadlessOptions options) {
        host = std::make_unique<pc::HeadlessHost>(options);
        pc::installHost(*host);
        programtest::resetProgramState();
        selectGraphicsMode();
        setTextWidth(40);
        clearScreen();
        hideKeyLine();
        setColour(std::nullopt, 7);
        loadRankTable();
        setColour(7);
    }

    void keys(std::string_view script) { host->setScript(pc::parseKeyScript(script)); }

    // Counts service calls from here on.
    static void countSteps() {
        armF10Trap(noReaction);
        pc::machine().trap.steps = 0;
    }
    static long long steps() { return pc::machine().trap.steps; }

    std::unique_ptr<pc::HeadlessHost> host;
};

// Writes a marker over a stretch of a row in colour 1, so that a test sees whether the cells were
// written; the colour is then 7 again.
inline void mark(int row, int column, int length, char marker = 'X') {
    setColour(1);
    placeCursor(row, column);
    printText(std::string(static_cast<size_t>(length), marker), false);
    setColour(7);
}

// The same over a box of cells.
inline void markBox(int top, int left, int bottom, int right, char marker = 'X') {
    for (int row = top; row <= bottom; ++row) mark(row, left, right - left + 1, marker);
}

// Where a hand slot stands on the table screen: its card (the upper left cell of the 5x5 picture)
// and its key label, with the label's text while the slot holds a card.
struct SlotPlace {
    int top, left;
    int labelRow, labelColumn;
    const char* label;
};

// Slots 1 to 12 (entry 0 is not used): two rows of six places.
inline constexpr std::array<SlotPlace, 13> SlotPlaces = {{
    {},
    {10, 1, 15, 2, " 1 "},
    {10, 7, 15, 8, " 2 "},
    {10, 13, 15, 14, " 3 "},
    {10, 19, 15, 20, " 4 "},
    {10, 25, 15, 26, " 5 "},
    {10, 31, 15, 32, " 6 "},
    {17, 1, 22, 2, " 7 "},
    {17, 7, 22, 8, " 8 "},
    {17, 13, 22, 14, " 9 "},
    {17, 19, 22, 20, " A"},
    {17, 25, 22, 26, " B"},
    {17, 31, 22, 32, " C"},
}};

inline const SlotPlace& placeOf(int slot) { return SlotPlaces.at(static_cast<size_t>(slot)); }

// What the place of a hand slot shows, read back as a card code.
inline std::string shownInSlot(int slot) { return screenreading::cardShownAt(placeOf(slot).top, placeOf(slot).left); }

}  // namespace tabletest
