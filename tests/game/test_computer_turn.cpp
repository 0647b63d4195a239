// The computer's turn: its order of preference, the jack's suit, the one draw, the pass, its remarks.
#include <ostream>
#include <string>
#include <vector>

#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "tests/support/game_test_support.h"
#include "tests/support/row_names.h"

namespace {

using gametest::setComputerHand;
using gametest::setPile;
using screenreading::colouredAs;
using screenreading::textAt;

// Shared ground for the tests of computerTurn(): two remark rows filled with markers and a pile at
// a known position, so that both a write and the lack of one can be seen.
class ComputerTurn : public tabletest::TableScreen {
protected:
    void SetUp() override {
        TableScreen::SetUp();
        // Rows 6 and 7 get twelve X cells from column 29. Remarks of 10 or 11 cells leave the rest
        // standing, which shows exactly how far a text reached.
        tabletest::mark(6, 29, 12);
        tabletest::mark(7, 29, 12);
        // The draw pointer starts at 18, so a turn that takes no card must leave it at 18.
        setPile(18, {" 2r"});
    }
    // Slots count from 1, so the copy skips element 0 and stops after ComputerCount cards. Old
    // cards beyond the count are left out.
    static std::vector<std::string> hand() {
        return {Game.ComputerHand.begin() + 1, Game.ComputerHand.begin() + 1 + Game.ComputerCount};
    }
};

// What a remark row reads when nothing was written to it.
const std::string Marks(12, 'X');

// How many cells of a remark row were written over the markers.
int shownLength(const std::string& row) {
    // Works because no expected remark contains a capital X. "KAARTEN 3 XX" gives 10, an untouched
    // row gives 0, and a row without markers gives its full size.
    const size_t marker = row.find('X');
    return static_cast<int>(marker == std::string::npos ? row.size() : marker);
}

struct PreferenceCase {
    const char* name;
    std::vector<const char*> hand;
    const char* open;
    const char* openAfter;
    std::vector<std::string> handAfter;
    std::string row7;   // the remark line afterwards, 12 cells from column 29
};
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// struct. Failures then show the row's name instead of raw bytes.
void PrintTo(const PreferenceCase& c, std::ostream* os) { *os << c.name; }

class ComputerPlays : public ComputerTurn, public ::testing::WithParamInterface<PreferenceCase> {};

// Each row holds three cards of which one can be played at once, so two remain, nothing is drawn
// and the one-card warning stays out.
TEST_P(ComputerPlays, ByItsOrderOfPreference) {
    const PreferenceCase& c = GetParam();
    Game.ComputerCount = 0;
    // The count is raised before it is used as index, so the first card lands in slot 1 and the
    // cards lie in the order given. The turn has to sort them itself.
    for (const char* code : c.hand) Game.ComputerHand[static_cast<size_t>(++Game.ComputerCount)] = code;
    Game.OpenCard = c.open;
    EXPECT_EQ(computerTurn(), TurnResult::Played);
    EXPECT_EQ(Game.OpenCard, c.openAfter);
    EXPECT_EQ(hand(), c.handAfter);
    EXPECT_EQ(Game.DrawPointer, 18);
    // The new count is printed in the ground colour over the old remark.
    EXPECT_EQ(textAt(6, 29, 12), "KAARTEN  2 X");
    EXPECT_TRUE(colouredAs(6, 29, 11, 7));
    EXPECT_EQ(textAt(7, 29, 12), c.row7);
    // For a row still equal to Marks the length is 0, so the colour is tested just where a suit
    // name was printed.
    EXPECT_TRUE(colouredAs(7, 29, shownLength(c.row7), 11));
    // Remarks are printed in colours such as 11 and 12. The turn must put the foreground back to
    // 7, or later text would take on the remark's colour.
    EXPECT_EQ(pc::machine().video.foreground, 7);
    EXPECT_TRUE(host->soundEntries().empty());
}

// Sorting goes by suit, in the order h, k, r, s, and not by rank: 9s, 4s, 3h becomes 3h, 9s, 4s,
// so 9s is the first spade found on 2s. The last card then fills the gap. With Vh, 9s, 8s the jack
// leaves slot 1, 8s moves into it, and the hand reads 8s, 9s.
INSTANTIATE_TEST_SUITE_P(Hands, ComputerPlays, ::testing::ValuesIn(std::vector<PreferenceCase>{
    {"the suit before the rank", {" 7h", " 2k", " 9k"}, " 7k", " 2k", {" 7h", " 9k"}, Marks},
    {"the rank before the jack", {" Vh", " 7r", " 9s"}, " 7k", " 7r", {" Vh", " 9s"}, Marks},
    {"the suit search passes over jacks", {" Vh", " 2h", " 9s"}, " 5h", " 2h", {" Vh", " 9s"}, Marks},
    {"the first of the sorted hand", {" 9s", " 4s", " 3h"}, " 2s", " 9s", {" 3h", " 4s"}, Marks},
    {"a jack on a jack by rank, unchanged", {" Vs", " 3k", " 9r"}, " Vh", " Vs", {" 3k", " 9r"}, Marks},
    {"the jack names the suit of slot 1", {" 5h", " Vr", " 9s"}, " 7k", " Vh", {" 5h", " 9s"},
     "Harten     X"},
    {"a jack in slot 1 names slot 2", {" Vh", " 9s", " 8s"}, " 7k", " Vs", {" 8s", " 9s"},
     "Schoppen   X"},
    {"slot 2 may hold a second jack", {" Vh", " Vk", " 3s"}, " 7r", " Vk", {" 3s", " Vk"},
     "Klaveren   X"},
    {"clubs named", {" 2k", " 3k", " Vr"}, " 7h", " Vk", {" 2k", " 3k"}, "Klaveren   X"},
    {"diamonds named", {" 2r", " Vs", " 3s"}, " 7h", " Vr", {" 2r", " 3s"}, "Ruiten     X"},
}), testrows::RowName{});

struct LoneJackCase {
    const char* name;
    const char* slot2;
    const char* open;
    const char* openAfter;
    std::string row7;
};
void PrintTo(const LoneJackCase& c, std::ostream* os) { *os << c.name; }

class LoneJack : public ComputerTurn, public ::testing::WithParamInterface<LoneJackCase> {};

// A jack in slot 1 takes its suit from slot 2 without looking at the count, so with a single card
// the suit comes from whatever that slot still holds.
TEST_P(LoneJack, ReadsSlotTwoBeyondTheHand) {
    const LoneJackCase& c = GetParam();
    setComputerHand({" Vk"});
    // The count stays 1, so this card is not part of the hand, yet its suit decides what the jack
    // becomes.
    Game.ComputerHand[2] = c.slot2;
    Game.OpenCard = c.open;
    EXPECT_EQ(computerTurn(), TurnResult::Played);
    EXPECT_EQ(Game.OpenCard, c.openAfter);
    EXPECT_EQ(Game.ComputerCount, 0);
    // The slot is read for its suit but must not be changed by the turn.
    EXPECT_EQ(Game.ComputerHand[2], c.slot2);
    EXPECT_EQ(textAt(6, 29, 12), "KAARTEN  0 X");
    EXPECT_EQ(textAt(7, 29, 12), c.row7);
    EXPECT_TRUE(host->soundEntries().empty());   // no warning for an empty hand
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

// With 3r in slot 2, Vk on 5h turns into Vr. The second and third rows both end with Vk open, and
// row 7 tells them apart: a suit that was named prints "Klaveren", a jack laid by rank prints
// nothing.
INSTANTIATE_TEST_SUITE_P(Slots, LoneJack, ::testing::ValuesIn(std::vector<LoneJackCase>{
    {"slot 2 holds a card played earlier", " 3r", " 5h", " Vr", "Ruiten     X"},
    {"slot 2 holds the jack's own copy", " Vk", " 5h", " Vk", "Klaveren   X"},
    {"on an open jack by rank", " 3r", " Vh", " Vk", Marks},
    // A slot never filled has no suit letter: the jack keeps its own, and no name is printed.
    {"slot 2 never filled", "", " 5h", " Vk", Marks},
}), testrows::RowName{});

struct DrawCase {
    const char* name;
    int drawPointer;
    const char* drawn;
    TurnResult result;
    const char* openAfter;
    // Cards held after the turn, from a start of two: 3 if a card was drawn and kept, 2 if it was
    // played again or the pile was empty.
    int countAfter;
    bool drewAfter;
    std::string row6;
    int row6Colour;
    std::string row7;
    int row7Colour;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class ComputerDraws : public ComputerTurn, public ::testing::WithParamInterface<DrawCase> {};

// The hand of two spades never fits the open 7h, so the drawn card alone decides the result.
TEST_P(ComputerDraws, OnceThenPlaysOrPasses) {
    const DrawCase& c = GetParam();
    setComputerHand({" 3s", " 2s"});
    Game.OpenCard = " 7h";
    Game.DrewThisTurn = true;   // left over from the player: the turn clears it first
    setPile(c.drawPointer, {c.drawn});
    EXPECT_EQ(computerTurn(), c.result);
    EXPECT_EQ(Game.OpenCard, c.openAfter);
    EXPECT_EQ(Game.ComputerCount, c.countAfter);
    // 53 means an empty pile, where the pointer stays put. Drawing at 52 takes the last card and
    // moves it to 53.
    EXPECT_EQ(Game.DrawPointer, c.drawPointer == 53 ? 53 : c.drawPointer + 1);
    // A pass clears the flag, while playing the drawn card leaves it set. That is why a turn
    // cannot rely on finding it clear.
    EXPECT_EQ(Game.DrewThisTurn, c.drewAfter);
    EXPECT_EQ(textAt(6, 29, 12), c.row6);
    // Drawing writes the count in colour 12, ten cells wide. Playing afterwards prints eleven
    // cells in colour 7 over it, so this colour tells which of the two came last.
    EXPECT_TRUE(colouredAs(6, 29, shownLength(c.row6), c.row6Colour));
    EXPECT_EQ(textAt(7, 29, 12), c.row7);
    EXPECT_TRUE(colouredAs(7, 29, shownLength(c.row7), c.row7Colour));
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

// At 52 the drawn 9h would fit on 7h, but the round ends before it can be played: the open card
// stays and three cards are held. In the empty-pile row both lengths are 0, so the colour 1 given
// there covers no cells.
INSTANTIATE_TEST_SUITE_P(Piles, ComputerDraws, ::testing::ValuesIn(std::vector<DrawCase>{
    {"the drawn card fits and is played", 18, " 9h", TurnResult::Played, " 9h", 2, true, "KAARTEN  2 X", 7,
     "NEEMT KAARTX", 12},
    {"the drawn card does not fit: pass", 18, " 9k", TurnResult::Passed, " 7h", 3, false, "KAARTEN 3 XX", 12,
     "NEEMT KAARTX", 12},
    {"a drawn jack is played with a suit", 18, " Vk", TurnResult::Played, " Vs", 2, true, "KAARTEN  2 X", 7,
     "Schoppen   X", 11},
    {"the last card of the pile ends the round", 52, " 9h", TurnResult::DeckExhausted, " 7h", 3, true,
     "KAARTEN 3 XX", 12, "NEEMT KAARTX", 12},
    {"an empty pile ends the round silently", 53, " 9h", TurnResult::DeckExhausted, " 7h", 2, false, Marks, 1,
     Marks, 1},
}), testrows::RowName{});

// Two turns in a row on one hand. The first draws 9r, which does not fit 7h, and the pass leaves
// the hand sorted as 2k, 9r, 3s.
TEST_F(ComputerTurn, PassingKeepsTheSortedHandWithTheDrawnCard) {
    setComputerHand({" 3s", " 2k"});
    Game.OpenCard = " 7h";
    setPile(18, {" 9r"});
    EXPECT_EQ(computerTurn(), TurnResult::Passed);
    EXPECT_EQ(hand(), (std::vector<std::string>{" 2k", " 9r", " 3s"}));
    // Sorted again at the next turn, before the search.
    Game.OpenCard = " 4r";
    // 19 is where the first draw left the pointer. The 5k is not needed, because 9r now fits the
    // open 4r by suit and 3s fills its slot.
    setPile(19, {" 5k"});
    EXPECT_EQ(computerTurn(), TurnResult::Played);
    EXPECT_EQ(hand(), (std::vector<std::string>{" 2k", " 3s"}));
}

struct WarningCase {
    std::vector<const char*> hand;
    bool warning;
};
// The size is enough to tell the rows apart, as they hold 2, 3 and 1 cards.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << "hand of " << c.hand.size(); }

class ComputerWarns : public ComputerTurn, public ::testing::WithParamInterface<WarningCase> {};

// The warning depends on the count after the play: two cards leave one and warn, three leave two,
// and a single card leaves none, both without text or sound.
TEST_P(ComputerWarns, WhenOneCardIsLeft) {
    const WarningCase& c = GetParam();
    Game.ComputerCount = 0;
    for (const char* code : c.hand) Game.ComputerHand[static_cast<size_t>(++Game.ComputerCount)] = code;
    Game.OpenCard = " 7h";
    EXPECT_EQ(computerTurn(), TurnResult::Played);
    if (c.warning) {
        EXPECT_EQ(textAt(7, 29, 12), "NOG MAAR 1!X");
        EXPECT_TRUE(colouredAs(7, 29, 11, 12));
        ASSERT_EQ(host->soundEntries().size(), 1u);
        EXPECT_EQ(host->soundLogText(), "0 400 274.725\n");
    } else {
        EXPECT_EQ(textAt(7, 29, 12), Marks);
        EXPECT_TRUE(host->soundEntries().empty());
    }
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

INSTANTIATE_TEST_SUITE_P(Hands, ComputerWarns, ::testing::ValuesIn(std::vector<WarningCase>{
    {{" 2h", " 3s"}, true},
    {{" 2h", " 3s", " 4s"}, false},
    {{" 2h"}, false},
}), testrows::RowName{});

// With comfort the count stays in view in colour 12 and row 8 names the move just made.
struct ComfortMoveCase {
    const char* name;
    std::vector<const char*> hand;
    int drawPointer;
    const char* drawn;
    TurnResult result;
    std::string row6;
    std::string row7;   // as without comfort, now all of it in view, but for a jack's suit: row 8 names it
    std::string row8;
};
void PrintTo(const ComfortMoveCase& c, std::ostream* os) { *os << c.name; }

class ComfortMove : public ComputerTurn, public ::testing::WithParamInterface<ComfortMoveCase> {};

TEST_P(ComfortMove, IsNamedAndTheCountShows) {
    const ComfortMoveCase& c = GetParam();
    // Has to come before the turn, which prints its remarks according to these choices.
    setRunChoices({Enhancements::all()});
    // The fixture marks rows 6 and 7 only. Row 8 needs its own markers to show that the move is
    // written over the full width.
    tabletest::mark(8, 29, 12);
    Game.ComputerCount = 0;
    for (const char* code : c.hand) Game.ComputerHand[static_cast<size_t>(++Game.ComputerCount)] = code;
    Game.OpenCard = " 7h";
    setPile(c.drawPointer, {c.drawn});
    EXPECT_EQ(computerTurn(), c.result);
    EXPECT_EQ(textAt(6, 29, 12), c.row6);
    // Colour 12 is expected even after a card was played, where the turn without comfort prints
    // the count in 7.
    EXPECT_TRUE(colouredAs(6, 29, shownLength(c.row6), 12));
    EXPECT_EQ(textAt(7, 29, 12), c.row7);
    EXPECT_EQ(textAt(8, 29, 12), c.row8);
    // All twelve cells are tested, because the texts are padded: "SPEELT 10", the suit sign and
    // two blanks make 12.
    EXPECT_TRUE(colouredAs(8, 29, 12, 12));
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

// chr(3) and chr(6) are the heart and spade signs of code page 437. In the jack's row Vr sorts
// into slot 1 and names the spades of slot 2, so row 8 shows the spade and not the jack's own
// suit, and row 7 keeps its markers.
INSTANTIATE_TEST_SUITE_P(Moves, ComfortMove, ::testing::ValuesIn(std::vector<ComfortMoveCase>{
    {"a card played", {" 5h", " 3s", " 9s"}, 18, " 2r", TurnResult::Played, "KAARTEN  2 X", Marks,
     "SPEELT 5" + chr(3) + "   "},
    {"a ten played", {"10h", " 3s", " 9s"}, 18, " 2r", TurnResult::Played, "KAARTEN  2 X", Marks,
     "SPEELT 10" + chr(3) + "  "},
    {"a jack, with the suit it names", {" 3s", " Vr", " 9s"}, 18, " 2r", TurnResult::Played, "KAARTEN  2 X",
     Marks, "SPEELT V" + chr(6) + "   "},
    {"drawn and played", {" 3s", " 9s"}, 18, " 4h", TurnResult::Played, "KAARTEN  2 X", "NEEMT KAARTX",
     "SPEELT 4" + chr(3) + "   "},
    {"drawn and passed", {" 3s", " 9s"}, 18, " 4k", TurnResult::Passed, "KAARTEN 3 XX", "NEEMT KAARTX",
     "SLAAT OVER  "},
    // The round's result tells why the round is over.
    {"the last card of the pile drawn", {" 3s", " 9s"}, 52, " 4h", TurnResult::DeckExhausted, "KAARTEN 3 XX",
     "NEEMT KAARTX", std::string(12, ' ')},
}), testrows::RowName{});

}  // namespace
