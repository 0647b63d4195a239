// The table screen: the score panel, the open card, the player's hand in two rows with its key
// labels, the cache that spares unchanged places, and row 24 for the cards beyond slot 12.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "deck/deck.h"
#include "record/state.h"
#include "table/card_face.h"
#include "table/narration.h"
#include "table/table.h"
#include "texts/texts.h"
#include "tests/support/languages.h"
#include "tests/support/row_names.h"
#include "tests/support/table_screen.h"

namespace {

using screenreading::cardShownAt;
using screenreading::cellAt;
using screenreading::colouredAs;
using screenreading::textAt;
using tabletest::placeOf;
using tabletest::shownInSlot;

// The hand as the display must show it: stably sorted by suit letter.
std::vector<CardCode> sortedBySuit(std::vector<CardCode> codes) {
    std::stable_sort(codes.begin(), codes.end(), [](const CardCode& a, const CardCode& b) { return suitLetterOf(a) < suitLetterOf(b); });
    return codes;
}

// Sixteen cards, not in suit order. Sorted, the first 13 end with the queen of diamonds; the
// 14th and 15th are spades that sort after it; the 16th is a heart that moves everything on.
const std::vector<CardCode> Sixteen = {" 3k", " 3h", " 2r", " Vk", "10k", "10h", " 9r", " 1k",
                                       " 1r", " 1h", " Rr", " Dh", " Dr", "10s", " Vs", " 2h"};
const std::string Diamond = "\x04";
const std::string Spade = "\x06";
const std::string Over13 = "d:D" + Diamond;
const std::string Over14 = "d:D" + Diamond + "  e:10" + Spade;
const std::string Over15 = "d:D" + Diamond + "  e:10" + Spade + "  +1";
const std::string Over16 = "d:R" + Diamond + "  e:D" + Diamond + "  +2";

class TableTest : public tabletest::TableScreen {
protected:
    void SetUp() override {
        tabletest::TableScreen::SetUp();
        buildCardTable();
    }
    // A hand as the round flow leaves it: the cards, then the blank card in the slot after them.
    static void giveHand(const std::vector<CardCode>& codes) {
        for (size_t i = 0; i < codes.size(); ++i) Game.PlayerHand[i + 1] = codes[i];
        Game.PlayerCount = static_cast<int>(codes.size());
        Game.PlayerHand[codes.size() + 1] = BlankCard;
    }
    static void play(int slot) {
        Game.PlayerHand[static_cast<size_t>(slot)] = Game.PlayerHand[static_cast<size_t>(Game.PlayerCount)];
        Game.PlayerHand[static_cast<size_t>(Game.PlayerCount)] = BlankCard;
        --Game.PlayerCount;
    }
    // The label of a slot with `count` cards in the hand: its key, or blank beyond the last card.
    static std::string expectedLabel(int slot, int count) { return slot > count ? "  " : placeOf(slot).label; }
    static std::string labelShown(int slot, int count) {
        const tabletest::SlotPlace& place = placeOf(slot);
        return textAt(place.labelRow, place.labelColumn, static_cast<int>(expectedLabel(slot, count).size()));
    }
};

TEST_F(TableTest, ScorePanel) {
    Game.PlayerName = "JANTJE";
    Game.ComputerScore = 45;
    drawScorePanel();
    EXPECT_EQ(textAt(5, 2, 16), "**** SCORES ****");
    EXPECT_TRUE(colouredAs(5, 2, 16, 14));
    EXPECT_EQ(textAt(5, 27, 13), "* OPMERKING *");
    EXPECT_TRUE(colouredAs(5, 27, 13, 14));
    EXPECT_EQ(textAt(6, 4, 12), "Computer 45 ");
    EXPECT_TRUE(colouredAs(6, 4, 12, 12));
    EXPECT_EQ(textAt(7, 4, 9), "JANTJE 0 ");
    EXPECT_TRUE(colouredAs(7, 4, 9, 12));
    for (int column = 1; column <= 40; ++column) {
        EXPECT_EQ(cellAt(9, column).code, 223) << column;
        EXPECT_EQ(cellAt(9, column).colour, 9) << column;
    }
    EXPECT_EQ(cellAt(1, 1).code, ' ');   // nothing scrolled
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

// A hand of the first `count` cards of Sixteen.
struct HandCase {
    int count;
    std::string row24;   // as shown from column 1; the rest of the row is blank
};
void PrintTo(const HandCase& c, std::ostream* os) { *os << "hand of " << c.count; }

class HandOfEverySize : public TableTest, public ::testing::WithParamInterface<HandCase> {};

// A fresh screen: every place and label the hand uses, the places it leaves alone, and row 24.
TEST_P(HandOfEverySize, DrawsItsPlacesLabelsAndRow24) {
    const HandCase& c = GetParam();
    tabletest::markBox(10, 1, 24, 40);
    const std::vector<CardCode> hand(Sixteen.begin(), Sixteen.begin() + c.count);
    giveHand(hand);
    Game.OpenCard = " 8h";
    drawTable();
    const std::vector<CardCode> sorted = sortedBySuit(hand);
    EXPECT_EQ(cardShownAt(4, 19), " 8h");
    for (int slot = 1; slot <= 12; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        if (slot <= c.count) {
            EXPECT_EQ(Game.PlayerHand[static_cast<size_t>(slot)], sorted[static_cast<size_t>(slot - 1)]);
            EXPECT_EQ(shownInSlot(slot), sorted[static_cast<size_t>(slot - 1)]);
            EXPECT_EQ(labelShown(slot, c.count), expectedLabel(slot, c.count));
            EXPECT_TRUE(colouredAs(placeOf(slot).labelRow, placeOf(slot).labelColumn, static_cast<int>(expectedLabel(slot, c.count).size()), 14));
        } else if (slot == c.count + 1) {
            EXPECT_EQ(shownInSlot(slot), "   ");
            EXPECT_EQ(labelShown(slot, c.count), "  ");
        } else if (slot <= 6) {
            // First row beyond the empty place: the label place is blanked, the card place not touched.
            EXPECT_EQ(labelShown(slot, c.count), "  ");
            EXPECT_EQ(textAt(placeOf(slot).top, placeOf(slot).left, 5), "XXXXX");
        } else {
            EXPECT_EQ(textAt(placeOf(slot).top, placeOf(slot).left, 5), "XXXXX");
            EXPECT_EQ(textAt(placeOf(slot).labelRow, placeOf(slot).labelColumn, 2), "XX");
        }
    }
    // The place a thirteenth card would take (columns 37 on) is never drawn on.
    for (int row = 17; row <= 22; ++row) EXPECT_EQ(textAt(row, 37, 4), "XXXX") << "row " << row;
    if (c.count <= 12) {
        EXPECT_EQ(textAt(24, 1, 40), std::string(40, 'X'));
    } else {
        EXPECT_EQ(textAt(24, 1, 40), c.row24 + std::string(40 - c.row24.size(), ' '));
        EXPECT_TRUE(colouredAs(24, 1, 2, 14));
        EXPECT_TRUE(colouredAs(24, 3, 2, 4));   // a diamond in red
        if (c.count == 14 || c.count == 15) {
            EXPECT_TRUE(colouredAs(24, 7, 2, 14));
            EXPECT_TRUE(colouredAs(24, 9, 3, 8));   // the ten of spades in dark grey
        }
        if (c.count == 15) {
            EXPECT_TRUE(colouredAs(24, 12, 4, 14));
        }
    }
    EXPECT_EQ(textAt(25, 1, 40), std::string(40, ' '));   // nothing ran into row 25
    EXPECT_EQ(textAt(9, 1, 40), std::string(40, ' '));    // nor scrolled up
    EXPECT_EQ(pc::machine().video.foreground, 14);
}

INSTANTIATE_TEST_SUITE_P(Hands, HandOfEverySize, ::testing::ValuesIn(std::vector<HandCase>{
    {8, ""}, {7, ""}, {5, ""}, {3, ""}, {1, ""}, {10, ""}, {12, ""},
    {13, Over13}, {14, Over14}, {15, Over15}, {16, Over16},
}), testrows::RowName{});

TEST_F(TableTest, AfterAPlayOnlyChangedPlacesAreDrawn) {
    giveHand({" 2h", " 9h", " 3k", " 7k", " Vk", " 5r", " 1s", " Rs"});
    Game.OpenCard = " 5h";
    drawTable();
    // A mark inside each place and on each label shows which ones are drawn again.
    for (int slot = 1; slot <= 9; ++slot) {
        tabletest::mark(placeOf(slot).top + 2, placeOf(slot).left + 1, 1, 'Z');
        tabletest::mark(placeOf(slot).labelRow, placeOf(slot).labelColumn, 1, 'Z');
    }
    tabletest::mark(6, 20, 1, 'Z');
    Game.OpenCard = " 3k";
    play(3);   // " Rs" moves into slot 3; sorted: 2h 9h 7k Vk 5r Rs 1s
    drawTable();
    const std::vector<CardCode> expected = {" 2h", " 9h", " 7k", " Vk", " 5r", " Rs", " 1s", "   "};
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(shownInSlot(slot), expected[static_cast<size_t>(slot - 1)]) << slot;
    for (int slot : {1, 2, 7}) {
        EXPECT_EQ(cellAt(placeOf(slot).top + 2, placeOf(slot).left + 1).code, 'Z') << "slot " << slot << " was drawn again";
        EXPECT_EQ(cellAt(placeOf(slot).labelRow, placeOf(slot).labelColumn).code, 'Z') << "slot " << slot << " label printed again";
    }
    for (int slot : {3, 4, 5, 6, 8}) EXPECT_EQ(cellAt(placeOf(slot).labelRow, placeOf(slot).labelColumn).code, ' ') << slot;
    EXPECT_EQ(labelShown(8, 7), "  ");
    // Slot 9 is above the empty place: not visited.
    EXPECT_EQ(cellAt(placeOf(9).labelRow, placeOf(9).labelColumn).code, 'Z');
    EXPECT_EQ(cardShownAt(4, 19), " 3k");
}

struct UnchangedCase {
    int count;
    long long blankedLabels;   // label places of the first row beyond the empty place
};
void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << "hand of " << c.count; }

class UnchangedTable : public TableTest, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(UnchangedTable, RedrawsOnlyTheOpenCard) {
    const UnchangedCase& c = GetParam();
    giveHand(std::vector<CardCode>(Sixteen.begin(), Sixteen.begin() + c.count));
    Game.OpenCard = " 2s";
    drawTable();
    countSteps();
    drawCard(Game.OpenCard, 4, 19);
    const long long openCard = steps();
    countSteps();
    drawTable();
    // Each blanked label place is one placement and one print.
    EXPECT_EQ(steps(), openCard + 2 * c.blankedLabels) << "hand of " << c.count;
}

INSTANTIATE_TEST_SUITE_P(Hands, UnchangedTable,
                         ::testing::ValuesIn(std::vector<UnchangedCase>{{8, 0}, {3, 2}, {1, 4}, {12, 0}}), testrows::RowName{});

TEST_F(TableTest, RoundStartDrawsACardArrivingInAPlaceTheShuffleBlanked) {
    giveHand(std::vector<CardCode>(Sixteen.begin(), Sixteen.begin() + 14));
    Game.OpenCard = " 2s";
    drawTable();
    const CardCode oldNine = Game.PlayerHand[9];
    ASSERT_EQ(shownInSlot(9), oldNine);
    ASSERT_NE(textAt(24, 1, 2), "  ");

    shuffleDeck();
    ASSERT_EQ(shownInSlot(9), "   ");
    // The new deal fills slots 1 to 8; slot 9 still holds the last round's card.
    for (size_t i = 1; i <= 8; ++i) Game.PlayerHand[i] = Sixteen[i - 1];
    Game.PlayerCount = 8;
    drawTable();
    EXPECT_EQ(shownInSlot(9), "   ");
    EXPECT_EQ(labelShown(9, 8), "  ");
    EXPECT_EQ(textAt(24, 1, 40), std::string(40, ' '));

    // The player draws the very card that slot 9 showed last round: it must appear.
    Game.PlayerHand[9] = oldNine;
    Game.PlayerCount = 9;
    Game.PlayerHand[10] = BlankCard;
    drawTable();
    const std::vector<CardCode> sorted = sortedBySuit({Game.PlayerHand.begin() + 1, Game.PlayerHand.begin() + 10});
    for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(shownInSlot(slot), sorted[static_cast<size_t>(slot - 1)]) << slot;
    EXPECT_EQ(labelShown(9, 9), " 9 ");
    EXPECT_EQ(shownInSlot(10), "   ");
}

// The place after the last card is shown empty whatever the record holds there: a hand that
// shrinks leaves its last card in the record's next slot (the game record keeps stale slots), and
// that card must not stay drawn, nor its key label.
TEST_F(TableTest, TheSlotAfterTheLastCardIsShownEmptyWhateverItHolds) {
    Game.OpenCard = " 2s";
    for (const int count : {5, 6, 8}) {
        SCOPED_TRACE("hand of " + std::to_string(count));
        giveHand(std::vector<CardCode>(Sixteen.begin(), Sixteen.begin() + count + 1));
        drawTable();
        ASSERT_NE(shownInSlot(count + 1), "   ");
        // One card fewer, the record's slot after it still holding a card.
        Game.PlayerCount = count;
        drawTable();
        EXPECT_NE(Game.PlayerHand[static_cast<size_t>(count + 1)], BlankCard);
        EXPECT_EQ(shownInSlot(count + 1), "   ");
        EXPECT_EQ(labelShown(count + 1, count), "  ");
        EXPECT_EQ(shownInSlot(count), Game.PlayerHand[static_cast<size_t>(count)]);
    }
}

// The whole table in words names the hand as the screen shows it: its cards slot by slot, the
// last one as such, and a hand emptied by the round's last card as empty, in either language.
TEST_F(TableTest, TheWholeTableInWordsNamesTheHand) {
    const struct {
        Language language;
        int count;
        const char* hand;
    } cases[] = {
        {Language::Dutch, 0, "U heeft geen kaarten meer."},
        {Language::Dutch, 1, "Uw laatste kaart: 1: klaveren drie."},
        {Language::Dutch, 2, "Uw 2 kaarten: 1: klaveren drie en 2: harten drie."},
        {testlang::English, 0, "You have no cards left."},
        {testlang::English, 1, "Your last card: 1: three of clubs."},
        {testlang::English, 2, "Your 2 cards: 1: three of clubs and 2: three of hearts."},
    };
    Game.OpenCard = " 2s";
    Game.ComputerCount = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        setLanguage(c.language);
        giveHand(std::vector<CardCode>(Sixteen.begin(), Sixteen.begin() + c.count));
        const std::string whole = wholeTableText();
        EXPECT_NE(whole.find(c.hand), std::string::npos) << whole;
        EXPECT_EQ(whole.find(": ."), std::string::npos) << whole;
    }
    setLanguage(Language::Dutch);
}

TEST_F(TableTest, Row24FollowsTheHandAsItGrowsAndShrinks) {
    Game.OpenCard = " 2s";
    tabletest::mark(1, 1, 40, 'T');
    const struct {
        int count;
        std::string row24;
    } steps[] = {{12, ""}, {13, Over13}, {14, Over14}, {16, Over16}, {15, Over15}, {13, Over13}, {12, ""}, {11, ""}};
    for (const auto& s : steps) {
        giveHand(std::vector<CardCode>(Sixteen.begin(), Sixteen.begin() + s.count));
        drawTable();
        EXPECT_EQ(textAt(24, 1, 40), s.row24 + std::string(40 - s.row24.size(), ' ')) << "hand of " << s.count;
        EXPECT_EQ(textAt(1, 1, 40), std::string(40, 'T')) << "the screen scrolled";
    }
}

}  // namespace
