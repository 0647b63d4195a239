// The long soak: a million whole programs (or --games N) against the random player, with the same
// checks as the soak test, reporting games per second as it goes. Not part of ctest: run it by
// hand, e.g. `soak_million --games 200000 --first 0`; --first lets several processes share a range,
// --comfort plays with the comfort switch on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/soak_driver.h"

namespace {

long long Games = 1000000;
long long First = 0;
bool Comfort = false;
constexpr long long Report = 20000;

TEST(LongSoak, WholeGamesKeepEveryCardAndShowTheHand) {
    soaktest::Soak soak(static_cast<uint32_t>(7000 + First), Comfort);
    const auto start = std::chrono::steady_clock::now();
    for (long long done = 0; done < Games;) {
        const long long batch = std::min(Report, Games - done);
        ASSERT_TRUE(soak.play(First + done, batch));
        done += batch;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double rate = static_cast<double>(done) / seconds;
        std::cout << done << " games in " << seconds << " s, " << rate << " games/s; a million would take "
                  << 1e6 / rate / 60 << " min" << std::endl;
    }
    const soaktest::Tally t = soak.tally();
    std::cout << t.games << " games, " << t.turnWaits << " turn waits; rounds won by the player " << t.roundsByPlayer
              << ", by the computer " << t.roundsByComputer << ", unscored " << t.roundsUnscored << ", jacks "
              << t.jacks << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--comfort") {
            Comfort = true;
        } else if ((a == "--games" || a == "--first") && i + 1 < argc) {
            char* end = nullptr;
            const long long value = std::strtoll(argv[++i], &end, 10);
            if (!end || *end != '\0' || value < 0) {
                std::cerr << "soak_million: " << a << " wants a whole number\n";
                return 2;
            }
            (a == "--games" ? Games : First) = value;
        } else {
            std::cerr << "usage: soak_million [--games N] [--first N] [--comfort]\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
