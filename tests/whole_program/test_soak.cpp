// The soak: ten thousand whole programs against the random player, in four shards that can run
// side by side, and as many with comfort in four more; one shard more plays with comfort in
// English, its screens read in English. Each plays from the title to the exit
// screen; at every key wait of the player's turn all 52 cards are accounted for and the table on
// screen shows exactly the player's cards; at the end the final totals stand in the score panel
// and the shuffle's bookkeeping is clear. With comfort the player also answers the results and
// the question of another game. Under the sanitizers, which are many times slower, each shard
// plays fifty programs. One shard of each kind is played once more with the narration on.
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <ostream>

#include "tests/support/soak_driver.h"
#include "table/table.h"
#include "tests/support/game_test_support.h"
#include "tests/support/row_names.h"
#include "tests/support/languages.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long long GamesPerShard = 50;
#else
constexpr long long GamesPerShard = 2500;
#endif

constexpr int Shards = 4;   // of each kind: the original game, and with comfort

// Shards 0 to 3 play the original game, 4 to 7 with comfort, 8 with comfort in English; 9 and 10
// play shard 0 of the original and of comfort narrated, from the same seeds.
constexpr int EnglishShard = 2 * Shards;
constexpr int FirstNarrated = 2 * Shards + 1;
class SoakShard : public ::testing::TestWithParam<int> {};

TEST_P(SoakShard, WholeGamesKeepEveryCardAndShowTheHand) {
    const bool narrated = GetParam() >= FirstNarrated;
    const int kind = narrated ? (GetParam() - FirstNarrated) * Shards : GetParam();
    const int shard = kind % Shards;
    const bool comfort = kind >= Shards;
    const Language language = kind == EnglishShard ? testlang::English : Language::Dutch;
    soaktest::Soak soak(static_cast<uint32_t>(1000 + kind), comfort, language, narrated);
    const auto start = std::chrono::steady_clock::now();
    const bool clean = soak.play(shard * GamesPerShard, GamesPerShard);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(clean);
    const soaktest::Tally t = soak.tally();
    EXPECT_EQ(t.games, GamesPerShard);
    // The games went through every way a round ends, and jacks were played.
    EXPECT_GT(t.roundsByPlayer, 0);
    EXPECT_GT(t.roundsByComputer, 0);
    EXPECT_GT(t.roundsUnscored, 0);
    EXPECT_GT(t.jacks, 0);
    if (narrated) {
        EXPECT_GT(t.announcements, t.turnWaits);
    } else {
        EXPECT_EQ(t.announcements, 0);
    }
    if (comfort) {
        EXPECT_GT(t.pauses, 0);
        EXPECT_GT(t.resultsHeld, 0);
        EXPECT_GT(t.anotherGames, 0);
        std::cout << "comfort: " << t.pauses << " pauses, " << t.resultsHeld << " results held, " << t.anotherGames
                  << " games more after the first\n";
    }
    std::cout << (comfort ? "comfort shard " : "shard ") << shard << ": " << t.games << " games, " << t.turnWaits << " turn waits in " << seconds
              << " s (" << static_cast<double>(t.games) / seconds << " games/s); rounds won by the player "
              << t.roundsByPlayer << ", by the computer " << t.roundsByComputer << ", unscored " << t.roundsUnscored
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakShard, ::testing::Range(0, FirstNarrated + 2), [](const ::testing::TestParamInfo<int>& p) {
    if (p.param == EnglishShard) return std::string("ComfortInEnglish");
    if (p.param >= FirstNarrated) return std::string(p.param == FirstNarrated ? "Original" : "Comfort") + "Narrated0";
    return (p.param >= Shards ? "Comfort" : "Original") + std::to_string(p.param % Shards);
});

// The soak's reading of the table finds a table that shows other cards than the hand holds.
class TableReading : public tabletest::TableScreen {
protected:
    // The failures the table check reports, caught instead of failing this test.
    static std::vector<std::string> complaints() {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            soaktest::expectTableShowsTheHand();
        }
        std::vector<std::string> out;
        for (int i = 0; i < results.size(); ++i) out.push_back(results.GetTestPartResult(i).message());
        return out;
    }
};

struct WrongTable {
    const char* change;        // made to the game record after the table was drawn
    void (*apply)();
    const char* complaint;     // part of the failure it must cause; nullptr: none
};
void PrintTo(const WrongTable& c, std::ostream* os) { *os << c.change; }

class WrongTableFound : public TableReading, public ::testing::WithParamInterface<WrongTable> {};

TEST_P(WrongTableFound, ForEveryKindOfChange) {
    const WrongTable& c = GetParam();
    Game.OpenCard = " 8k";
    gametest::setPlayerHand({" 1k", " 5k", " 9k", "10k", " 2r", " 7r", " Dr", " 4h", " 6h", " Rh", " 3s", " Vs",
                             " 8s", " 1s"});
    drawTable();
    ASSERT_EQ(complaints(), std::vector<std::string>{}) << "the table as drawn reads back wrong";
    c.apply();
    const std::vector<std::string> found = complaints();
    if (!c.complaint) {
        EXPECT_EQ(found, std::vector<std::string>{});
        return;
    }
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [&c](const std::string& f) { return f.find(c.complaint) != std::string::npos; }))
        << "no complaint \"" << c.complaint << "\" among " << found.size();
}

INSTANTIATE_TEST_SUITE_P(Changes, WrongTableFound, ::testing::ValuesIn(std::vector<WrongTable>{
    {"nothing", [] {}, nullptr},
    {"two cards swapped", [] { std::swap(Game.PlayerHand[2], Game.PlayerHand[3]); }, "slot 2 shows another"},
    {"a ten for a nine", [] { Game.PlayerHand[5] = "10h"; }, "slot 5 shows another rank"},
    {"another suit", [] { Game.PlayerHand[8] = " 2s"; }, "slot 8 shows another suit"},
    {"another open card", [] { Game.OpenCard = " Dr"; }, "the open card shows another"},
    {"a card fewer", [] { --Game.PlayerCount; }, "row 24 with 13 cards"},
    {"slot 14 changed", [] { Game.PlayerHand[14] = " 2h"; }, "row 24 with 14 cards"},
    {"a card more", [] { Game.PlayerHand[15] = " 3h"; ++Game.PlayerCount; }, "row 24 with 15 cards"},
}), testrows::RowName{});

}  // namespace
