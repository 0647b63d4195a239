// Tests of the clock text (rounding of the hundredths, rollovers) and of the random sequence.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dos/screen.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace {

class ClockHost : public pc::Host {
public:
    long long hundredths = 0;
    double nowMs() override { return 0; }
    long long timeOfDayHundredths() override { return hundredths; }
    void wait(pc::WaitKind, std::optional<double>) override {}
    void sound(const pc::SoundEntry&) override {}
};

long long at(int h, int m, int s, int hh) { return ((h * 60LL + m) * 60 + s) * 100 + hh; }

TEST(Clock, RoundsTheHundredthsHalfUpIntoTheSeconds) {
    ClockHost host;
    pc::resetMachine();
    pc::installHost(host);
    struct Case {
        long long hundredths;
        std::string text;
    };
    const std::vector<Case> cases = {
        {at(0, 0, 0, 0), "00:00:00"},     {at(10, 29, 59, 50), "10:30:00"}, {at(10, 59, 59, 49), "10:59:59"},
        {at(10, 59, 59, 50), "11:00:00"}, {at(23, 59, 59, 50), "00:00:00"}, {at(23, 59, 59, 49), "23:59:59"},
        {at(9, 5, 7, 99), "09:05:08"},    {at(12, 0, 0, 0), "12:00:00"},    {at(1, 2, 3, 4), "01:02:03"},
    };
    for (const Case& c : cases) {
        host.hundredths = c.hundredths;
        EXPECT_EQ(clockTime(), c.text) << c.hundredths;
    }
    pc::removeHost();
}

TEST(Random, NumbersLieInTheUnitIntervalAndSeedsStartTheirOwnSequences) {
    pc::resetMachine();
    std::set<std::vector<float>> sequences;
    for (const float seed : {0.0f, 1.0f, 2.0f, 5959.0f, 1234.0f, -1.0f, 0.5f}) {
        seedRandom(seed);
        std::vector<float> numbers;
        for (int i = 0; i < 1000; ++i) {
            const float r = randomNumber();
            ASSERT_GE(r, 0.0f) << seed;
            ASSERT_LT(r, 1.0f) << seed;
            if (i < 8) numbers.push_back(r);
        }
        EXPECT_TRUE(sequences.insert(numbers).second) << "seed " << seed << " repeats another seed's sequence";
        // The same seed starts the same sequence again.
        seedRandom(seed);
        for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(randomNumber(), numbers[i]) << seed;
    }
    // Seed 0 is usable: its numbers spread over the interval (a shuffle needs all 52 card numbers).
    seedRandom(0);
    std::set<int> cards;
    for (int i = 0; i < 2000 && cards.size() < 52; ++i) cards.insert(static_cast<int>(randomNumber() * 52) + 1);
    EXPECT_EQ(cards.size(), 52u);
    // Every whole seed the shuffle can make gives its own first numbers.
    std::set<std::pair<float, float>> firsts;
    for (int seed = 0; seed <= 5959; ++seed) {
        seedRandom(static_cast<float>(seed));
        const float a = randomNumber();
        firsts.insert({a, randomNumber()});
    }
    EXPECT_EQ(firsts.size(), 5960u);
}

}  // namespace
