// The seedable random number generator: a 32-bit linear congruential sequence.
#include <bit>
#include <cstdint>

#include "dos/screen.h"
#include "dos/step_internal.h"
#include "platform/pc/machine.h"

// The whole value of the seed counts: its bit pattern, mixed by an odd multiplier (one to one on
// 32 bits) and a constant, so that different seeds start different sequences. 0 is a seed like any.
void seedRandom(float seed) {
    dos_detail::passStep();
    if (seed == 0.0f) seed = 0.0f;  // -0 and 0 are the same seed
    pc::machine().randomState = std::bit_cast<uint32_t>(seed) * 2654435761u ^ 0x5DEECE66u;
}

// state = state x 214013 + 2531011; the top 24 bits over 2^24 lie in [0, 1) exactly in float.
float randomNumber() {
    dos_detail::passStep();
    uint32_t& state = pc::machine().randomState;
    state = state * 214013u + 2531011u;
    return static_cast<float>(state >> 8) / 16777216.0f;
}
