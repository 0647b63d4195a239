// Shared by the turn, scoring and game tests: the table screen on the headless host, hands, cells.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "cards/cards.h"
#include "display/screen.h"
#include "game/round.h"
#include "game/state.h"
#include "platform/frame.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/machine.h"
#include "table/card_face.h"
#include "tests/program_test_support.h"
#include "tests/screen_reading.h"

namespace gametest {

using screenreading::cellAt;
using screenreading::colouredAs;
using screenreading::textAt;

// A fresh PC showing an empty table screen (light grey ground, colour 7), a fresh game record.
class TableFixture : public ::testing::Test {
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

    std::unique_ptr<pc::HeadlessHost> host;
};

// Fills slots 1.. of a hand with the codes given; returns their number.
inline int fill(Hand& hand, std::initializer_list<const char*> codes) {
    int slot = 0;
    for (const char* code : codes) hand[static_cast<size_t>(++slot)] = code;
    return slot;
}

inline void setPlayerHand(std::initializer_list<const char*> codes) {
    Game.PlayerCount = fill(Game.PlayerHand, codes);
    Game.PlayerHand[static_cast<size_t>(Game.PlayerCount + 1)] = BlankCard;
}

inline void setComputerHand(std::initializer_list<const char*> codes) {
    Game.ComputerCount = fill(Game.ComputerHand, codes);
}

// The draw pile from deck position `from` on (as far as position 52), the rest of the deck left empty.
inline void setPile(int from, std::initializer_list<const char*> codes) {
    Game.DrawPointer = from;
    int position = from;
    for (const char* code : codes)
        if (position <= DeckSize) Game.Deck[static_cast<size_t>(position++)] = code;
}

// Writes a marker over a stretch of a row, so that a test sees whether the cells were written.
inline void mark(int row, int column, int length, char marker = 'X') {
    setColour(1);
    placeCursor(row, column);
    printText(std::string(static_cast<size_t>(length), marker), false);
    setColour(7);
}

}  // namespace gametest
