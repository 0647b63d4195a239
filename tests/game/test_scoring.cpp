// The end of a round and of the game: the winner's message, the loser's points, the 100 mark, and
// the comfort play's result held until a key.
#include <initializer_list>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dos/screen.h"
#include "comfort/enhancements.h"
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
    const RoundScore score = scoreRound();
    EXPECT_EQ(Game.PlayerScore, c.playerAfter);
    EXPECT_EQ(Game.ComputerScore, c.computerAfter);
    // What the held result shows is what the scoring added.
    EXPECT_EQ(score.playerWon, c.playerWon);
    EXPECT_EQ(score.points, c.playerWon ? c.playerAfter - c.playerBefore : c.computerAfter - c.computerBefore);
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

struct Quit {};
void quit() { throw Quit{}; }

// With comfort the round's result stands on the table until a key: who won or that the pile ran
// out, the points, the totals brought up to date, the open card the round ended on, and, when the
// player won, the computer's cards with their points in the hand's empty places. Only a key
// pressed at the result ends it: keys already waiting (typed during the round's last moves) are
// dropped; keys typed with the one that ends it stay; Escape acts as F10.
const std::string Blank(12, ' '), Marks(12, 'X');

struct HeldCase {
    const char* name;
    std::vector<const char*> player, computer;
    const char* keys;
    std::string row6, row7, row8;   // row 8: the computer's last move, kept beside its winning card
    const char* totals;             // rows 6 and 7 of the score panel at the wait
    size_t keysLeft;
    bool quits;
    std::vector<std::string> waiting{};   // keys in the buffer before the result is shown
    // The first places of the hand at the wait: card and label ("" for none shown).
    std::vector<std::pair<std::string, std::string>> places{};
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class ComfortResult : public Scoring, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ComfortResult, IsHeldUntilAKey) {
    const HeldCase& c = GetParam();
    setRunChoices({Enhancements::all()});
    armF10Trap(quit);
    Game.PlayerName = "Anna";
    Game.PlayerScore = 5;
    Game.ComputerScore = 40;
    Game.PlayerCount = Game.ComputerCount = 0;
    for (const char* code : c.player) Game.PlayerHand[static_cast<size_t>(++Game.PlayerCount)] = code;
    for (const char* code : c.computer) Game.ComputerHand[static_cast<size_t>(++Game.ComputerCount)] = code;
    Game.PlayerHand[static_cast<size_t>(Game.PlayerCount + 1)] = BlankCard;
    Game.OpenCard = " 6h";
    tabletest::markBox(6, 29, 8, 40);
    std::optional<RoundScore> score;
    if (Game.PlayerCount == 0 || Game.ComputerCount == 0) score = scoreRound();
    std::vector<std::string> atWait;
    std::vector<std::pair<std::string, std::string>> placesAtWait;
    host->onWaitBegins = [&](pc::WaitKind) {
        atWait = {textAt(6, 29, 12), textAt(7, 29, 12), textAt(8, 29, 12), textAt(6, 4, 12) + "|" + textAt(7, 4, 8),
                  textAt(23, 5, 31), screenreading::cardShownAt(4, 19)};
        EXPECT_TRUE(colouredAs(6, 29, 12, 12) && colouredAs(7, 29, 12, 12));
        EXPECT_TRUE(colouredAs(23, 5, 31, 11));
        for (size_t i = 0; i < c.places.size(); ++i) {
            const int left = 6 * static_cast<int>(i) + 1;
            placesAtWait.emplace_back(screenreading::cardShownAt(10, left), textAt(15, left + 1, 3));
            if (c.places[i].second.find_first_not_of(' ') != std::string::npos) {
                EXPECT_TRUE(colouredAs(15, left + 2, 1, 12)) << i;
            }
        }
    };
    for (const std::string& key : c.waiting) pc::machine().keyboard.buffer.push_back(key);
    keys(c.keys);
    bool quitted = false;
    try {
        holdRoundResult(score);
    } catch (const Quit&) {
        quitted = true;
    }
    EXPECT_EQ(quitted, c.quits);
    const std::vector<std::string> expected = {c.row6, c.row7, c.row8, c.totals, "VERDER: EEN TOETS  STOPPEN: ESC",
                                               " 6h"};
    EXPECT_EQ(atWait, expected);
    EXPECT_EQ(placesAtWait, c.places);
    EXPECT_EQ(pc::machine().keyboard.buffer.size(), c.keysLeft);
    if (c.quits) return;
    // Gone again for the next deal: the remark area, the prompt and the computer's cards blank.
    for (int row = 6; row <= 8; ++row) EXPECT_EQ(textAt(row, 29, 12), Blank) << row;
    EXPECT_EQ(textAt(23, 5, 31), std::string(31, ' '));
    if (!c.places.empty()) {
        for (int row = 10; row <= 15; ++row) EXPECT_EQ(textAt(row, 1, 40), std::string(40, ' ')) << row;
    }
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

INSTANTIATE_TEST_SUITE_P(Rounds, ComfortResult, ::testing::ValuesIn(std::vector<HeldCase>{
    {"the player won", {}, {" 1h", " Rk", " 3s"}, "x", "GOED ZO!    ", "+28 PUNTEN  ", "DE PC HAD:  ",
     "Computer 40 |Anna 33 ", 0, false, {}, {{" 1h", " 15"}, {" Rk", " 10"}, {" 3s", " 3 "}, {BlankCard, "   "}}},
    {"the computer won", {" 2h", " 9k", " 5s"}, {}, "x", "DE PC WINT! ", "+16 PUNTEN  ", Marks,
     "Computer 56 |Anna 5  ", 0, false},
    {"the pile ran out", {" 2h"}, {" 9k"}, "x", "STAPEL LEEG ", "GEEN PUNTEN ", Blank, "Computer 40 |Anna 5  ", 0,
     false},
    {"keys typed with the one that ends the wait", {}, {" 4s"}, "{ahead x1 }", "GOED ZO!    ", "+4 PUNTEN   ",
     "DE PC HAD:  ", "Computer 40 |Anna 9  ", 2, false},
    {"keys typed before the result showed", {}, {" 4s"}, "x", "GOED ZO!    ", "+4 PUNTEN   ", "DE PC HAD:  ",
     "Computer 40 |Anna 9  ", 0, false, {"1", " ", "x"}},
    {"Escape", {}, {" 4s"}, "{Esc}", "GOED ZO!    ", "+4 PUNTEN   ", "DE PC HAD:  ", "Computer 40 |Anna 9  ", 0,
     true},
}), testrows::RowName{});

}  // namespace
