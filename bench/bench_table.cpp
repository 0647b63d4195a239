// Benchmarks of the table screen: one card drawn, and the whole table with a hand of 8.
#include <benchmark/benchmark.h>

#include <optional>

#include "dos/screen.h"
#include "record/state.h"
#include "platform/headless/headless_host.h"
#include "platform/pc/machine.h"
#include "table/card_face.h"
#include "table/table.h"

namespace {

pc::HeadlessHost host;

// The table screen's ground with a dealt hand of 8 and an open card, as a round begins.
void tableScreen() {
    pc::installHost(host);
    pc::resetMachine();
    Game = GameState{};
    CardFace = {};
    selectGraphicsMode();
    hideKeyLine();
    setColour(std::nullopt, 7);
    const CardCode hand[] = {" 3k", "10h", " Vr", " 1s", " Dh", " 7k", " 2r", " Rs"};
    Game.PlayerCount = 8;
    for (int i = 0; i < 8; ++i) Game.PlayerHand[static_cast<size_t>(i + 1)] = hand[i];
    Game.OpenCard = " 9h";
}

void BM_DrawCard(benchmark::State& state) {
    tableScreen();
    for (auto _ : state) {
        drawCard("10h", 10, 1);
        benchmark::DoNotOptimize(pc::machine().video.planes);
    }
}
BENCHMARK(BM_DrawCard);

// Every place drawn: what the first turn of a round costs.
void BM_DrawTableAllChanged(benchmark::State& state) {
    tableScreen();
    for (auto _ : state) {
        Game.ShownCache = {};
        drawTable();
        benchmark::DoNotOptimize(pc::machine().video.planes);
    }
}
BENCHMARK(BM_DrawTableAllChanged);

// Nothing changed since the last turn: the cache spares every card place.
void BM_DrawTableUnchanged(benchmark::State& state) {
    tableScreen();
    drawTable();
    for (auto _ : state) {
        drawTable();
        benchmark::DoNotOptimize(pc::machine().video.planes);
    }
}
BENCHMARK(BM_DrawTableUnchanged);

}  // namespace

BENCHMARK_MAIN();
