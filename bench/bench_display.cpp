// Benchmarks: a full 40x25 screen of text, big glyphs, and the frame a host presents.
#include <benchmark/benchmark.h>

#include <string>

#include "dos/screen.h"
#include "platform/pc/frame.h"
#include "platform/pc/machine.h"

namespace {

// Starts each graphics benchmark from a reset machine, so nothing drawn or set by an earlier
// benchmark carries over. The key line is hidden because the callers print on row 25 too.
void graphicsScreen() {
    pc::resetMachine();
    selectGraphicsMode();
    hideKeyLine();
}

void BM_PrintFullScreen(benchmark::State& state) {
    graphicsScreen();
    const std::string line(40, 'W');
    for (auto _ : state) {
        // Each row gets its own cursor placement, so the fill doesn't depend on where the cursor
        // stands after a full 40-character row.
        for (int row = 1; row <= 25; ++row) {
            placeCursor(row, 1);
            printText(line, false);
        }
        // Keeps the drawing observable, so the compiler can't drop it as unused work.
        benchmark::DoNotOptimize(pc::machine().video.planes);
    }
    // Items are characters: 40 columns by 25 rows make 1000 per iteration.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrintFullScreen);

void BM_PrintFullTextModeScreen(benchmark::State& state) {
    pc::resetMachine();
    selectTextMode();
    setTextWidth(80);
    hideKeyLine();
    const std::string line(80, 'W');
    for (auto _ : state) {
        for (int row = 1; row <= 25; ++row) {
            placeCursor(row, 1);
            printText(line, false);
        }
        benchmark::DoNotOptimize(pc::machine().video.cells);
    }
    // 80 columns by 25 rows make 2000 characters per iteration.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_PrintFullTextModeScreen);

void BM_BigTitle(benchmark::State& state) {
    graphicsScreen();
    for (auto _ : state) {
        // The same call prepareTable makes for the table's title; each iteration draws over the
        // last without clearing.
        drawBigText(4, 20, " Vorlandimestrak", 2, 9);
        benchmark::DoNotOptimize(pc::machine().video.planes);
    }
}
BENCHMARK(BM_BigTitle);

// state.range(0): 0 in the original's colours, 1 in high contrast.
pc::Contrast contrastOf(const benchmark::State& state) {
    return state.range(0) ? pc::Contrast::High : pc::Contrast::Original;
}

void BM_RenderGraphicsFrame(benchmark::State& state) {
    graphicsScreen();
    setColour(9, 12);
    for (int row = 1; row <= 25; ++row) {
        placeCursor(row, 1);
        // Row 1 is filled with 'B' and row 25 with 'Z', so neighbouring rows differ. This happens
        // before the timed loop, which measures rendering alone.
        printText(std::string(40, static_cast<char>('A' + row)), false);
    }
    pc::Frame frame;
    for (auto _ : state) {
        pc::renderFrame(pc::machine().video, true, frame, contrastOf(state));
        benchmark::DoNotOptimize(frame.rgb.data());
    }
}
BENCHMARK(BM_RenderGraphicsFrame)->Arg(0)->Arg(1);

void BM_RenderTextFrame(benchmark::State& state) {
    pc::resetMachine();
    selectTextMode();
    setTextWidth(80);
    setColour(28, 1);
    // Stops at row 24, since the key line isn't hidden here; the last row filled holds 'Y'.
    for (int row = 1; row <= 24; ++row) {
        placeCursor(row, 1);
        printText(std::string(80, static_cast<char>('A' + row)), false);
    }
    pc::Frame frame;
    for (auto _ : state) {
        pc::renderFrame(pc::machine().video, true, frame, contrastOf(state));
        benchmark::DoNotOptimize(frame.rgb.data());
    }
}
BENCHMARK(BM_RenderTextFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
