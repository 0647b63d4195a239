// The shuffle and the deal: the seed from the clock, the draw rule, the deck, the hands and the screen.
#include <algorithm>
#include <array>
#include <vector>

#include "deck/deck.h"
#include "deck/shuffle_rules.h"
#include "record/state.h"
#include "tests/support/table_screen.h"

namespace {

using screenreading::cellAt;
using screenreading::colouredAs;
using screenreading::textAt;

constexpr long long hundredths(int h, int m, int s) { return ((h * 60LL + m) * 60 + s) * 100; }

TEST(SeedFromClock, MinutesAndSecondsOnly) {
    const struct {
        const char* clock;
        int seed;
    } cases[] = {{"12:35:07", 3507}, {"09:05:12", 512}, {"10:00:00", 0}, {"11:00:00", 0}, {"23:59:59", 5959}};
    for (const auto& c : cases) EXPECT_EQ(seedFromClock(c.clock), c.seed) << c.clock;
}

TEST(CardNumberFromDraw, RefusesAboveFiftyTwoAndZero) {
    const struct {
        float r;
        int card;
    } cases[] = {{0.0f, 0},   {0.5f, 0},    {0.6f, 1},     {1.5f, 2},     {2.5f, 2},   {10.49f, 10},
                 {51.5f, 52}, {52.0f, 52},  {51.49f, 51},  {52.3f, 0},    {52.49f, 0}, {99.99f, 0}};
    for (const auto& c : cases) EXPECT_EQ(cardNumberFromDraw(c.r), c.card) << "r = " << c.r;
}

class Shuffle : public tabletest::TableScreen {
protected:
    static bool isArrangement() {
        std::vector<int> order(Game.DrawOrder.begin() + 1, Game.DrawOrder.end());
        std::sort(order.begin(), order.end());
        for (int i = 0; i < 52; ++i)
            if (order[static_cast<size_t>(i)] != i + 1) return false;
        return true;
    }
    static std::vector<int> drawOrder() { return {Game.DrawOrder.begin() + 1, Game.DrawOrder.end()}; }
    static std::vector<CardCode> deck() { return {Game.Deck.begin() + 1, Game.Deck.end()}; }
};

// Reviewed deals: the decks that a shuffle at these times of day lays out, worked out once apart
// from the game's code (the seed from the minutes and seconds, the generator, the draw rule, the
// card table) and found equal to what it gives. Any change to one of them shows here.
using Deal = std::vector<CardCode>;
const Deal Seed3507 = {
    " 2k", " 4h", " 6r", " 9k", "10h", " 5h", " 5k", " 7r", " 5r", " 7h", " 9s", " 1h", " 2r",
    " Vk", " 3k", " 4r", " 4k", " 6s", " Ds", " 1s", " 1r", " Rk", " 3h", " Dh", " 6h", " Rh",
    " 7s", " 2h", " Dk", " Rr", " Vs", " 2s", "10r", " 5s", " 9h", "10k", " Vr", " 4s", " 3s",
    " 8h", "10s", " 6k", " 8k", " 1k", " Vh", " 3r", " Rs", " 7k", " 8r", " Dr", " 8s", " 9r"};
const Deal Seed512 = {
    " Dk", "10r", " Rr", " 2s", " 7h", " 7k", " 6r", " 9s", " Vs", " 6s", " 9r", "10h", " 1s",
    " 5s", " 4h", " 2h", " 6k", " 7r", " 8h", " 5h", " 6h", " Vh", " 2r", "10k", " Vk", " 3r",
    " 8s", " 3s", " 5k", " 4k", " Vr", " Ds", " Dh", " 4r", " 9k", " 3k", " 8r", " 3h", " Rs",
    " 9h", " 1r", " Rk", " 7s", " 8k", " 1k", " 2k", " 1h", " 4s", "10s", " Dr", " Rh", " 5r"};
const Deal Seed0 = {
    " 3k", " Rk", " Vh", " 7s", " 5k", "10s", " 9k", " 5s", " 1s", " 7r", " Vs", " 6r", " 2k",
    " Vr", " 4h", " Vk", " 8k", " 5r", "10k", " 1k", " 5h", " 7k", " 3s", " 8h", "10r", " 8r",
    " 2r", " 6k", " Rr", " Dr", " 6s", " 3h", " 4s", " 2h", " 6h", " Dk", " Rh", " 4r", " 9h",
    "10h", " 3r", " 9r", " 7h", " Ds", " 9s", " 8s", " Dh", " 2s", " 1h", " 4k", " 1r", " Rs"};

TEST_F(Shuffle, LaysOutEveryCardOnceFromTheCardTable) {
    shuffleDeck();
    EXPECT_TRUE(CardTable.Built);
    EXPECT_TRUE(isArrangement());
    for (size_t i = 1; i <= 52; ++i) {
        EXPECT_TRUE(Game.UsedFlags[i]) << i;
        EXPECT_EQ(Game.Deck[i], CardTable.Codes[static_cast<size_t>(Game.DrawOrder[i])]) << i;
    }
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

TEST_F(Shuffle, LaysOutTheReviewedDealForTheTimeOfDay) {
    const struct {
        const char* clock;
        long long time;
        const Deal& deal;
    } cases[] = {{"12:35:07", hundredths(12, 35, 7), Seed3507},
                 {"09:05:12", hundredths(9, 5, 12), Seed512},
                 // The hours do not count: 10:00:00 and 11:00:00 both seed 0.
                 {"10:00:00", hundredths(10, 0, 0), Seed0},
                 {"11:00:00", hundredths(11, 0, 0), Seed0}};
    for (const auto& c : cases) {
        pc::HeadlessOptions options;
        options.startHundredths = c.time;
        start(options);
        shuffleDeck();
        EXPECT_EQ(deck(), c.deal) << "shuffled at " << c.clock;
    }
}

TEST_F(Shuffle, SecondRoundUsesTheTableBuiltAtTheFirst) {
    shuffleDeck();
    const std::vector<int> first = drawOrder();
    // A mark in the table shows whether it is built again.
    CardTable.Codes[1] = "*1k";
    Game.UsedFlags = {};   // as the end of a round leaves them
    shuffleDeck();
    EXPECT_TRUE(isArrangement());
    EXPECT_NE(drawOrder(), first);   // the clicks of the first shuffle moved the clock on
    const auto at = std::find(Game.DrawOrder.begin() + 1, Game.DrawOrder.end(), 1);
    EXPECT_EQ(Game.Deck[static_cast<size_t>(at - Game.DrawOrder.begin())], "*1k");
}

TEST_F(Shuffle, ClicksOncePerCard) {
    shuffleDeck();
    const auto& sounds = host->soundEntries();
    ASSERT_EQ(sounds.size(), 52u * 3);
    const struct {
        int frequency;
        double ms;
    } click[] = {{110, 10}, {104, 10}, {0, 12.5}};
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].frequency, click[i % 3].frequency) << "entry " << i;
        EXPECT_DOUBLE_EQ(sounds[i].durationMs, click[i % 3].ms) << "entry " << i;
    }
}

TEST_F(Shuffle, BlanksTheOuterHandPlacesAndTellsTheTable) {
    tabletest::markBox(16, 1, 23, 40);
    for (size_t slot = 1; slot <= 14; ++slot) Game.ShownCache[slot] = " 7h";
    shuffleDeck();
    for (int row = 16; row <= 23; ++row) {
        const bool blanked = row >= 17 && row <= 22;
        EXPECT_EQ(textAt(row, 1, 12), std::string(12, 'X')) << "row " << row;
        EXPECT_EQ(textAt(row, 13, 27), blanked ? std::string(27, ' ') : std::string(27, 'X')) << "row " << row;
        EXPECT_EQ(textAt(row, 40, 1), "X") << "row " << row;
    }
    for (size_t slot = 1; slot <= 14; ++slot)
        EXPECT_EQ(Game.ShownCache[slot], slot >= 9 && slot <= 12 ? BlankCard : " 7h") << "slot " << slot;
    EXPECT_EQ(textAt(6, 29, 10), "NIEUW SPEL");
    EXPECT_TRUE(colouredAs(6, 29, 10, 12));
}

TEST_F(Shuffle, DealGivesAlternateCardsOpenCardAndDrawPointer) {
    Game.PlayerHand[9] = " 4s";
    Game.PlayerHand[10] = " 5s";
    Game.ComputerHand[9] = " 6s";
    dealRound();
    for (size_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(Game.PlayerHand[i], Game.Deck[2 * i - 1]) << i;
        EXPECT_EQ(Game.ComputerHand[i], Game.Deck[2 * i]) << i;
    }
    EXPECT_EQ(Game.OpenCard, Game.Deck[17]);
    EXPECT_EQ(Game.DrawPointer, 18);
    EXPECT_EQ(Game.PlayerCount, 8);
    EXPECT_EQ(Game.ComputerCount, 8);
    // Slots above the dealt eight keep what the last round left there.
    EXPECT_EQ(Game.PlayerHand[9], " 4s");
    EXPECT_EQ(Game.PlayerHand[10], " 5s");
    EXPECT_EQ(Game.ComputerHand[9], " 6s");
}

TEST_F(Shuffle, DealLeavesItsTextsOutOfView) {
    dealRound();
    // The cells hold the texts, all in the ground colour 7, so nothing shows.
    EXPECT_EQ(textAt(6, 29, 11), "KAARTEN  8 ");
    EXPECT_TRUE(colouredAs(6, 29, 11, 7));
    EXPECT_EQ(textAt(7, 29, 10), std::string(10, ' '));
    EXPECT_EQ(textAt(23, 12, 18), " AAN HET SCHUDDEN ");
    EXPECT_TRUE(colouredAs(23, 12, 18, 7));
    EXPECT_EQ(cellAt(23, 11).code, ' ');
    EXPECT_EQ(cellAt(23, 30).code, ' ');
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

// A host that looks at the screen when the first click of the shuffle is queued.
class WatchingHost : public pc::HeadlessHost {
public:
    void sound(const pc::SoundEntry& entry) override {
        if (status.empty()) {
            status = textAt(23, 12, 18);
            statusColoured = colouredAs(23, 12, 18, 11);
            remark = textAt(6, 29, 10);
            remarkColoured = colouredAs(6, 29, 10, 12);
        }
        HeadlessHost::sound(entry);
    }
    std::string status, remark;
    bool statusColoured = false, remarkColoured = false;
};

TEST_F(Shuffle, StatusAndRemarkShowDuringTheShuffle) {
    WatchingHost watching;
    pc::installHost(watching);
    dealRound();
    EXPECT_EQ(watching.status, " AAN HET SCHUDDEN ");
    EXPECT_TRUE(watching.statusColoured);
    EXPECT_EQ(watching.remark, "NIEUW SPEL");
    EXPECT_TRUE(watching.remarkColoured);
}

}  // namespace
