// Benchmark of whole games headless: title, menu, name and every round to the exit screen, with a
// random player that only presses keys (none of the soak's checks), so it measures the game alone;
// and the same games with the narration on, which words every screen and move (BM_WholeGameNarrated).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "bench/bench_player.h"
#include "cards/card_code.h"
#include "record/state.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/pc/machine.h"
#include "tests/support/program_test_support.h"

namespace {

// A game that goes on this long is stuck: the run stops it (and the benchmark reports an error).
constexpr int MostKeysPerGame = 20000;

using bench_support::Player;


void playGames(benchmark::State& state, bool narrated) {
    Player player(7);
    long long waits = 0;
    long long game = 0;
    for (auto _ : state) {
        pc::HeadlessOptions options;
        options.startHundredths = (8LL * 360000 + game++ * 6151LL) % (24LL * 360000);
        options.narration = narrated;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(" bJan{Enter}"));
        int keys = 0;
        host.onWaitBegins = [&](pc::WaitKind kind) {
            const pc::Video& v = pc::machine().video;
            if (kind != pc::WaitKind::Key || !v.graphics() || v.groundShade != 7 || ++keys > MostKeysPerGame) return;
            pc::machine().pushKey(player.key());
        };
        const int status = programtest::runWholeProgram(host);
        waits += keys;
        pc::removeHost();
        if (status != 0) {
            state.SkipWithError(("a game ended with status " + std::to_string(status)).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["turn_keys_per_game"] = static_cast<double>(waits) / static_cast<double>(state.iterations());
}
void BM_WholeGame(benchmark::State& state) { playGames(state, false); }
void BM_WholeGameNarrated(benchmark::State& state) { playGames(state, true); }
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeGameNarrated)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
