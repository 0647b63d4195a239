// Benchmarks of what the headless host writes at a key wait: the JSON screen dump and the PNG.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "dos/screen.h"
#include "platform/headless/output_files.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/machine.h"

namespace {

// A graphics screen full of coloured text, so that no row is trivially blank.
void filledScreen() {
    pc::resetMachine();
    selectGraphicsMode();
    hideKeyLine();
    for (int row = 1; row <= 25; ++row) {
        setColour(row % 15 + 1, 7);
        placeCursor(row, 1);
        printText(std::string(40, static_cast<char>('A' + row)), false);
    }
}

void BM_ScreenDump(benchmark::State& state) {
    filledScreen();
    const bool pixels = state.range(0) != 0;
    for (auto _ : state) {
        std::string json = pc::screenDump(pc::machine(), pixels, nullptr);
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_ScreenDump)->ArgName("pixels")->Arg(0)->Arg(1);

void BM_WriteScreenPng(benchmark::State& state) {
    filledScreen();
    const std::string path = "/tmp/vorlan_bench_" + std::to_string(::getpid()) + ".png";
    std::string error;
    for (auto _ : state) {
        if (!pc::writeScreenPng(pc::machine(), path, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteScreenPng);

}  // namespace

BENCHMARK_MAIN();
