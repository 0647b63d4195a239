// The end of a round and of the game: the winner's message, the loser's points, the 100 mark.
#include <initializer_list>
#include <ostream>
#include <string>

#include "tests/support/game_test_support.h"
#include "tests/support/row_names.h"

namespace {

using gametest::setComputerHand;
using gametest::setPlayerHand;
using screenreading::colouredAs;
using screenreading::textAt;

class Scoring : public tabletest::TableScreen {};

struct RoundCase {
    const char* name;
    bool playerWon;
    std::initializer_list<const char*> loserHand;
    int playerBefore, computerBefore;
    int playerAfter, computerAfter;
    bool gameGoesOn;
};
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

// A table of its own rather than one inside the instantiation: the loser's hands are initializer
// lists, which live only as long as the table that holds them.
const RoundCase RoundsWon[] = {
    {"ace, king and three", true, {" 1h", " Rk", " 3s"}, 0, 0, 28, 0, true},
    {"the computer wins a jack and a ten", false, {" Vh", "10k"}, 5, 40, 5, 60, true},
    {"two to nine count their number", false, {" 2h", " 9k", " 5s"}, 0, 0, 0, 16, true},
    {"a queen to exactly 100", true, {" Dr"}, 90, 12, 100, 12, false},
    {"98 carried to 123", true, {" 1h", "10k"}, 98, 0, 123, 0, false},
    {"the computer past 100", false, {" 8s"}, 99, 95, 99, 103, false},
    {"one short of 100", false, {" 4s"}, 0, 95, 0, 99, true},
};

class RoundWon : public Scoring, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundWon, WinnerScoresTheLosersCards) {
    const RoundCase& c = GetParam();
    if (c.playerWon) {
        setPlayerHand({});
        setComputerHand(c.loserHand);
    } else {
        setComputerHand({});
        setPlayerHand(c.loserHand);
    }
    Game.PlayerScore = c.playerBefore;
    Game.ComputerScore = c.computerBefore;
    tabletest::mark(7, 29, 12);
    scoreRound();
    EXPECT_EQ(Game.PlayerScore, c.playerAfter);
    EXPECT_EQ(Game.ComputerScore, c.computerAfter);
    if (c.playerWon) {
        EXPECT_EQ(textAt(7, 29, 12), "GOED ZO!   X");
        EXPECT_TRUE(colouredAs(7, 29, 11, 12));
    } else {
        // In the ground colour: the cells are written, the win does not show.
        EXPECT_EQ(textAt(7, 29, 12), "DE PC WINT!X");
        EXPECT_TRUE(colouredAs(7, 29, 11, 7));
        EXPECT_EQ(pc::machine().video.foreground, 7);
    }
    Game.UsedFlags.fill(true);
    EXPECT_EQ(closeRound(), c.gameGoesOn);
    for (size_t i = 1; i <= DeckSize; ++i) EXPECT_FALSE(Game.UsedFlags[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Rounds, RoundWon, ::testing::ValuesIn(RoundsWon), testrows::RowName{});

TEST_F(Scoring, CloseRoundEndsTheGameAtOneHundred) {
    const struct {
        int player, computer;
        bool goesOn;
    } cases[] = {{0, 0, true}, {99, 99, true}, {100, 0, false}, {0, 100, false}, {123, 40, false}, {40, 150, false}};
    for (const auto& c : cases) {
        Game.PlayerScore = c.player;
        Game.ComputerScore = c.computer;
        EXPECT_EQ(closeRound(), c.goesOn) << c.player << " : " << c.computer;
    }
}

TEST_F(Scoring, EndGameShowsTheFinalTotals) {
    // The totals of an earlier score panel are covered by the final ones.
    Game.PlayerName = "Anna";
    Game.ComputerScore = 45;
    Game.PlayerScore = 9;
    endGame();
    Game.ComputerScore = 67;
    Game.PlayerScore = 123;
    endGame();
    EXPECT_EQ(textAt(6, 4, 13), "Computer 67  ");
    EXPECT_EQ(textAt(7, 4, 10), "Anna 123  ");
    EXPECT_TRUE(colouredAs(6, 4, 11, 12));
    EXPECT_TRUE(colouredAs(7, 4, 8, 12));
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

}  // namespace
