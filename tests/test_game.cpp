// Whole games against a random player: every card accounted for, every move as its key says.
// At every key wait of the player's turn the 52 cards are each in exactly one place, and the totals
// grow only by the loser's points.
#include <iostream>
#include <string>

#include "random_player.h"

namespace {

using gametest::textAt;

class RandomGames : public gametest::TableFixture {
protected:
    gametest::RandomPlayer player{12345};
};

TEST_F(RandomGames, CardsAreAccountedForAndTotalsGrowByTheLosersPoints) {
    constexpr int Games = 300;
    for (int game = 0; game < Games; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        pc::HeadlessOptions options;
        options.startHundredths = 8LL * 360000 + game * 6151LL;   // each game from another time of day
        start(options);
        host->onWaitBegins = [this](pc::WaitKind) { player.onWait(); };
        Game.PlayerName = "Tester";
        player.newGame();
        playGame();
        ASSERT_TRUE(player.hasPlayed());
        player.finishGame();
        EXPECT_TRUE(Game.PlayerScore >= 100 || Game.ComputerScore >= 100);
        EXPECT_TRUE(Game.PlayerScore < 100 || Game.ComputerScore < 100);
        for (size_t i = 1; i <= DeckSize; ++i) ASSERT_FALSE(Game.UsedFlags[i]);
        // The final totals stand in the score panel.
        EXPECT_EQ(textAt(6, 4, 8), "Computer");
        EXPECT_EQ(textAt(6, 12, static_cast<int>(std::to_string(Game.ComputerScore).size()) + 2),
                  " " + std::to_string(Game.ComputerScore) + " ");
        EXPECT_EQ(textAt(7, 4, 6), "Tester");
        EXPECT_EQ(textAt(7, 10, static_cast<int>(std::to_string(Game.PlayerScore).size()) + 2),
                  " " + std::to_string(Game.PlayerScore) + " ");
        if (HasFatalFailure()) return;
    }
    // The games went through every way a round ends.
    EXPECT_GT(player.scoredByPlayer, 0);
    EXPECT_GT(player.scoredByComputer, 0);
    EXPECT_GT(player.unscored, 0);
    EXPECT_GT(player.jacksPlayed, 0);
    std::cout << Games << " games, " << player.waitsChecked << " turn waits, rounds won by the player "
              << player.scoredByPlayer << ", by the computer " << player.scoredByComputer << ", unscored "
              << player.unscored << "\n";
}

}  // namespace
