// The shuffle and the deal: the seed from the clock, the draw rule, the deck, the hands and the screen.
#include <algorithm>
#include <vector>

#include "cards/deck.h"
#include "cards/shuffle_rules.h"
#include "cards_test_support.h"

namespace {

using cardtest::cellAt;
using cardtest::colouredAs;
using cardtest::textAt;

// Clock time as hundredths of a second since midnight: 12:35:07 gives ((12 * 60 + 35) * 60 + 7) *
// 100 = 4530700. The 60LL makes the whole sum long long.
constexpr long long hundredths(int h, int m, int s) { return ((h * 60LL + m) * 60 + s) * 100; }

TEST(SeedFromClock, MinutesAndSecondsOnly) {
    const struct {
        const char* clock;
        int seed;
    } cases[] = {{"12:35:07", 3507}, {"09:05:12", 512}, {"10:00:00", 0}, {"11:00:00", 0}, {"23:59:59", 5959}};
    // The seed is minutes * 100 + seconds, so 12:35:07 gives 35 * 100 + 7 = 3507. The hour drops
    // out, which is why 10:00:00 and 11:00:00 both give 0.
    for (const auto& c : cases) EXPECT_EQ(seedFromClock(c.clock), c.seed) << c.clock;
}

TEST(CardNumberFromDraw, RefusesAboveFiftyTwoAndZero) {
    const struct {
        float r;
        int card;
    } cases[] = {{0.0f, 0},   {0.5f, 0},    {0.6f, 1},     {1.5f, 2},     {2.5f, 2},   {10.49f, 10},
                 {51.5f, 52}, {52.0f, 52},  {51.49f, 51},  {52.3f, 0},    {52.49f, 0}, {99.99f, 0}};
    // A draw is rounded to the nearest whole number, halves going to the even one: 0.5 gives 0,
    // while 1.5 and 2.5 both give 2. The upper limit applies before rounding: 52.3 would round to
    // 52 but is refused, and a refusal is reported as 0.
    for (const auto& c : cases) EXPECT_EQ(cardNumberFromDraw(c.r), c.card) << "r = " << c.r;
}

// The card arrays of Game are used from index 1, so the helpers skip element 0 of DrawOrder.
class Shuffle : public cardtest::TableScreen {
protected:
    static bool isArrangement() {
        // Sorts a copy, leaving the draw order itself intact; a full deck without duplicates must
        // then read 1 to 52.
        std::vector<int> order(Game.DrawOrder.begin() + 1, Game.DrawOrder.end());
        std::sort(order.begin(), order.end());
        for (int i = 0; i < 52; ++i)
            if (order[static_cast<size_t>(i)] != i + 1) return false;
        return true;
    }
    // The order that a shuffle seeded with seed gives, drawn again from the random service.
    static std::vector<int> orderFromSeed(int seed) {
        // This reseeds the shared random service, so a shuffle under test has to be finished
        // before this is called.
        seedRandom(static_cast<float>(seed));
        std::vector<bool> used(53, false);
        std::vector<int> order;
        while (order.size() < 52) {
            const int k = cardNumberFromDraw(randomNumber() * 100.0f);
            // Refused and repeated draws are thrown away but have still used up a random number,
            // so the expected order depends on drawing again in just this way.
            if (k == 0 || used[static_cast<size_t>(k)]) continue;
            used[static_cast<size_t>(k)] = true;
            order.push_back(k);
        }
        return order;
    }
    static std::vector<int> drawOrder() { return {Game.DrawOrder.begin() + 1, Game.DrawOrder.end()}; }
};

TEST_F(Shuffle, LaysOutEveryCardOnceFromTheCardTable) {
    shuffleDeck();
    EXPECT_TRUE(CardTable.Built);
    EXPECT_TRUE(isArrangement());
    for (size_t i = 1; i <= 52; ++i) {
        EXPECT_TRUE(Game.UsedFlags[i]) << i;
        // The draw order holds card numbers; the deck holds the codes the card table gives for
        // those numbers, at the same positions.
        EXPECT_EQ(Game.Deck[i], CardTable.Codes[static_cast<size_t>(Game.DrawOrder[i])]) << i;
    }
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

TEST_F(Shuffle, IsSeededFromTheClocksMinutesAndSeconds) {
    const struct {
        long long time;
        int seed;
    } cases[] = {{hundredths(12, 35, 7), 3507}, {hundredths(9, 5, 12), 512}, {hundredths(10, 0, 0), 0},
                 {hundredths(11, 0, 0), 0}};
    std::vector<std::vector<int>> orders;
    for (const auto& c : cases) {
        pc::HeadlessOptions options;
        options.startHundredths = c.time;
        // The clock has to be set before the shuffle, which takes its seed from it.
        start(options);
        shuffleDeck();
        orders.push_back(drawOrder());
        EXPECT_EQ(orders.back(), orderFromSeed(c.seed)) << "seed " << c.seed;
    }
    EXPECT_NE(orders[0], orders[1]);
    EXPECT_EQ(orders[2], orders[3]);   // 10:00:00 and 11:00:00 both seed 0
}

TEST_F(Shuffle, SecondRoundUsesTheTableBuiltAtTheFirst) {
    shuffleDeck();
    // A copy, because the second shuffle overwrites the draw order.
    const std::vector<int> first = drawOrder();
    // A mark in the table shows whether it is built again.
    CardTable.Codes[1] = "*1k";
    Game.UsedFlags = {};   // as the end of a round leaves them
    shuffleDeck();
    EXPECT_TRUE(isArrangement());
    EXPECT_NE(drawOrder(), first);   // the clicks of the first shuffle moved the clock on
    // Finds where card 1 landed. DrawOrder and Deck share their indexes, so if DrawOrder[7] is 1,
    // Deck[7] must carry the mark.
    const auto at = std::find(Game.DrawOrder.begin() + 1, Game.DrawOrder.end(), 1);
    EXPECT_EQ(Game.Deck[static_cast<size_t>(at - Game.DrawOrder.begin())], "*1k");
}

TEST_F(Shuffle, ClicksOncePerCard) {
    shuffleDeck();
    const auto& sounds = host->soundEntries();
    // Three sound entries a card make 156; the loop below picks the expected one by i % 3.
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
    // The filled area is one row or more larger than the part to be blanked, so the test also
    // catches blanking that goes too far: only rows 17 to 22, columns 13 to 39, may change.
    cardtest::mark(16, 1, 23, 40);
    for (size_t slot = 1; slot <= 14; ++slot) Game.ShownCache[slot] = " 7h";
    shuffleDeck();
    for (int row = 16; row <= 23; ++row) {
        const bool blanked = row >= 17 && row <= 22;
        EXPECT_EQ(textAt(row, 1, 12), std::string(12, 'X')) << "row " << row;
        EXPECT_EQ(textAt(row, 13, 27), blanked ? std::string(27, ' ') : std::string(27, 'X')) << "row " << row;
        EXPECT_EQ(textAt(row, 40, 1), "X") << "row " << row;
    }
    // Only slots 9 to 12 are recorded as blank; the others must keep the value put in above.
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
        // Pair i takes deck cards 2i - 1 and 2i: 1 and 2 first, 15 and 16 last. That leaves card
        // 17 to lie open and 18 as the next to draw.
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
    // The 18 characters fill columns 12 to 29, so columns 11 and 30 are the cells just outside the
    // text.
    EXPECT_EQ(cellAt(23, 11).code, ' ');
    EXPECT_EQ(cellAt(23, 30).code, ' ');
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

// A host that looks at the screen when the first click of the shuffle is queued.
class WatchingHost : public pc::HeadlessHost {
public:
    void sound(const pc::SoundEntry& entry) override {
        // An empty status marks that no click has been seen yet; the first one fills it with 18
        // characters, so later clicks leave the snapshot alone.
        if (status.empty()) {
            status = textAt(23, 12, 18);
            statusColoured = colouredAs(23, 12, 18, 11);
            remark = textAt(6, 29, 10);
            remarkColoured = colouredAs(6, 29, 10, 12);
        }
        // Passing the entry on keeps the headless host's own handling of sounds.
        HeadlessHost::sound(entry);
    }
    std::string status, remark;
    bool statusColoured = false, remarkColoured = false;
};

TEST_F(Shuffle, StatusAndRemarkShowDuringTheShuffle) {
    WatchingHost watching;
    pc::installHost(watching);
    dealRound();
    // These values date from the first click; by the end of the deal the same status text has
    // turned from colour 11 to the ground colour 7.
    EXPECT_EQ(watching.status, " AAN HET SCHUDDEN ");
    EXPECT_TRUE(watching.statusColoured);
    EXPECT_EQ(watching.remark, "NIEUW SPEL");
    EXPECT_TRUE(watching.remarkColoured);
}

}  // namespace
