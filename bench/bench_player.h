// The player of the benchmarks' whole games: mostly a card of the hand (often one that does not
// fit), sometimes a take or a pass, a random suit after a jack.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "cards/card_code.h"
#include "record/state.h"

namespace bench_support {

class Player {
public:
    explicit Player(uint32_t seed) : random_(seed) {}
    std::string key() {
        if (suitNext_) {
            suitNext_ = false;
            return std::string(1, Suits[random_() % Suits.size()].Letter);
        }
        const int count = std::min(Game.PlayerCount, 14);
        if (count == 0 || random_() % 4 == 0) return " ";
        const int slot = static_cast<int>(random_() % static_cast<uint32_t>(count)) + 1;
        suitNext_ = isJack(Game.PlayerHand[static_cast<size_t>(slot)]);
        return slot <= 9 ? std::string(1, static_cast<char>('0' + slot)) : std::string(1, static_cast<char>('a' + slot - 10));
    }

private:
    std::mt19937 random_;
    bool suitNext_ = false;
};

}  // namespace bench_support
