// One libFuzzer target: FUZZ_TARGET names the entry function it drives. A fault the entry reports
// ends the run like a crash, so that libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::Entry entry = fuzzing::entryNamed(FUZZ_TARGET);
    if (!entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", FUZZ_TARGET);
        std::abort();
    }
    if (const fuzzing::Fault fault = entry(data, size)) {
        std::fprintf(stderr, "fuzz_%s: %s\n", FUZZ_TARGET, fault->c_str());
        std::abort();
    }
    return 0;
}
