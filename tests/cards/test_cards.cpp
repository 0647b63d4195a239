// Card codes: the card table, card points and the suit sort of a hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "cards/cards.h"

namespace {

// Pins down the card codes, their points and the suit order of a hand by calling the card
// functions directly, with no screen or host. Hands count from slot 1: handOf puts list element 0
// in slot 1 and leaves the slots it does not fill value-initialised, and slots reads a range back
// as a plain list to compare. Tests that need the global card or rank table reset and fill it
// first, so they do not lean on what another test left there.
Hand handOf(const std::vector<CardCode>& codes) {
    Hand hand{};
    for (size_t i = 0; i < codes.size(); ++i) hand[i + 1] = codes[i];
    return hand;
}

// Both ends are included, so from 1 to 0 gives an empty list.
std::vector<CardCode> slots(const Hand& hand, int from, int to) {
    std::vector<CardCode> out;
    for (int i = from; i <= to; ++i) out.push_back(hand[static_cast<size_t>(i)]);
    return out;
}

TEST(CardTable, SlotsHoldRankLabelAndSuitLetter) {
    CardTable = CardTableType{};
    buildCardTable();
    EXPECT_TRUE(CardTable.Built);
    // A slot is 13 times the suit's place plus the rank, with suits in the order k, r, h, s: slot
    // 27 is 2 * 13 + 1, the first h card.
    const struct {
        int slot;
        const char* code;
    } cases[] = {{27, " 1h"}, {26, " Rr"}, {1, " 1k"}, {11, " Vk"}, {40, " 1s"}, {52, " Rs"}, {10, "10k"}, {14, " 1r"}};
    for (const auto& c : cases) EXPECT_EQ(CardTable.Codes[static_cast<size_t>(c.slot)], c.code) << "slot " << c.slot;

    // Skips slot 0, which holds no card; a set drops duplicates, so 52 entries left means no code
    // occurs twice.
    std::set<CardCode> distinct(CardTable.Codes.begin() + 1, CardTable.Codes.end());
    EXPECT_EQ(distinct.size(), 52u);
    for (int slot = 1; slot <= 52; ++slot) {
        const CardCode& code = CardTable.Codes[static_cast<size_t>(slot)];
        // Stops the test on a wrong length, as the next check reads the first character.
        ASSERT_EQ(code.size(), 3u) << "slot " << slot;
        // Only the ten begins with a character other than a space.
        EXPECT_EQ(code[0] != ' ', (slot - 1) % 13 == 9) << code;
    }
}

TEST(CardPoints, ByRankCharacter) {
    RankTable = {};
    loadRankTable();
    const struct {
        const char* code;
        float points;
    } cases[] = {{" 1h", 15}, {"10k", 10}, {" Vs", 10}, {" Dr", 10}, {" Rk", 10}, {" 2r", 2},
                 {" 9h", 9},  {" 5s", 5},  {"   ", 0},  {"", 0},     {" X", 0}};
    for (const auto& c : cases) EXPECT_EQ(cardPoints(c.code), c.points) << '"' << c.code << '"';
    // A jack whose suit was renamed still scores by its rank character.
    EXPECT_EQ(cardPoints(" Vh"), 10);
}

// Suits sort by their letter, h, k, r, s, which is not the order of the card table.
TEST(SortHandBySuit, OrdersHeartsClubsDiamondsSpadesKeepingOrderWithinSuit) {
    const struct {
        const char* name;
        std::vector<CardCode> hand;
        int count;
        std::vector<CardCode> expected;
    } cases[] = {
        {"example", {" 7k", " 2h", " Vk", "10h"}, 4, {" 2h", "10h", " 7k", " Vk"}},
        {"already sorted", {" 3h", " 1k", " 9r", " 2s"}, 4, {" 3h", " 1k", " 9r", " 2s"}},
        {"reversed suits", {" 2s", " 9r", " 1k", " 3h"}, 4, {" 3h", " 1k", " 9r", " 2s"}},
        {"one card", {" 5s"}, 1, {" 5s"}},
        {"stable within a suit", {" Rk", " 4s", " 1k", " 9h", " 2k", " 3h"}, 6,
         {" 9h", " 3h", " Rk", " 1k", " 2k", " 4s"}},
        {"slots beyond count untouched", {" 4s", " 2k", " 1h", "   "}, 2, {" 2k", " 4s", " 1h", "   "}},
        {"none", {" 4s", " 1h"}, 0, {" 4s", " 1h"}},
        // Codes of other lengths compare from their third character on; without one they come first.
        {"codes without a suit letter", {" 2h", "", " 5k", "1", " 3h", "  sx"}, 6, {"", "1", " 2h", " 3h", " 5k", "  sx"}},
    };
    for (const auto& c : cases) {
        Hand hand = handOf(c.hand);
        sortHandBySuit(hand, c.count);
        // Reads as many slots as are expected, not count, so cards beyond count are checked to
        // have stayed put.
        EXPECT_EQ(slots(hand, 1, static_cast<int>(c.expected.size())), c.expected) << c.name;
    }
}

TEST(SortHandBySuit, FullHandsMatchAStableSortBySuitLetter) {
    CardTable = CardTableType{};
    buildCardTable();
    std::mt19937 rng(7);
    // The expected order is worked out from the same shuffled cards, so the test does not depend
    // on how a library's std::shuffle uses the generator.
    std::vector<CardCode> deck(CardTable.Codes.begin() + 1, CardTable.Codes.end());
    for (int round = 0; round < 20; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        // Multiplying before the integer division spreads the sizes: round 10 gives 1 + 500 / 19 =
        // 27.
        const int count = 1 + round * 50 / 19;   // 1 to 51 cards, with the blank card after them
        std::vector<CardCode> codes(deck.begin(), deck.begin() + count);
        Hand hand = handOf(codes);
        hand[static_cast<size_t>(count + 1)] = BlankCard;
        sortHandBySuit(hand, count);
        // Must be the stable sort, since cards of one suit compare equal and have to keep their
        // dealt order.
        std::stable_sort(codes.begin(), codes.end(), [](const CardCode& a, const CardCode& b) { return suitLetterOf(a) < suitLetterOf(b); });
        EXPECT_EQ(slots(hand, 1, count), codes) << "count " << count;
        // Fails if the sort reached past count and moved the blank card.
        EXPECT_EQ(hand[static_cast<size_t>(count + 1)], BlankCard);
    }
}

}  // namespace
