// Replaying recorded games against playing the same keys headless, side by side in one run: a
// resumed game is replayed at the headless host's speed. Forty whole games of the random player
// are recorded once; BM_PlayKeys plays each game's keys as a key script (parsed each time),
// BM_ReplayRecord reads each game's record and replays it. The "replay_per_play" counter of the
// second is the ratio of the two CPU times per game.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/main_flow.h"
#include "bench/bench_player.h"
#include "cards/card_code.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/pc/machine.h"
#include "program/game_record_file.h"
#include "record/state.h"
#include "tests/support/program_test_support.h"

namespace {

constexpr int Games = 40;

using bench_support::Player;


struct RecordedGame {
    long long start = 0;
    std::string script;   // the keys as a key script
    std::string record;   // the record's text
};

int runOn(pc::Host& host) {
    pc::installHost(host);
    programtest::resetProgramState();
    int status = -1;
    try {
        runProgram();
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    }
    pc::removeHost();
    return status;
}

const std::vector<RecordedGame>& recordedGames() {
    static const std::vector<RecordedGame> games = [] {
        std::vector<RecordedGame> out;
        if (chdir(VORLAN_SOURCE_DIR "/assets") != 0) return out;
        Player player(7);
        for (int i = 0; i < Games; ++i) {
            RecordedGame g;
            g.start = (8LL * 360000 + i * 6151LL) % (24LL * 360000);
            g.script = " bJan{Enter}";
            pc::HeadlessOptions options;
            options.startHundredths = g.start;
            pc::HeadlessHost host(options);
            host.setScript(pc::parseKeyScript(g.script));
            host.onWaitBegins = [&](pc::WaitKind kind) {
                const pc::Video& v = pc::machine().video;
                if (kind != pc::WaitKind::Key || !v.graphics() || v.groundShade != 7) return;
                const std::string key = player.key();
                g.script += key;
                pc::machine().pushKey(key);
            };
            // The record kept in memory: written to a file of the scratch folder and read back.
            const std::string path =
                (std::filesystem::temp_directory_path() / ("vorlan-bench-" + std::to_string(getpid()) + ".record")).string();
            RecordStart start;
            start.version = "bench";
            start.startHundredths = g.start;
            std::string error;
            {
                auto writer = RecordWriter::create(path, start, false, error);
                RecordingHost recorder(&host, writer.get(), true);
                runOn(recorder);
            }
            FILE* f = std::fopen(path.c_str(), "rb");
            for (int c; f && (c = std::fgetc(f)) != EOF;) g.record += static_cast<char>(c);
            if (f) std::fclose(f);
            unlink(path.c_str());
            out.push_back(std::move(g));
        }
        return out;
    }();
    return games;
}

// The thread's CPU time in seconds: what a game costs, whatever else the machine runs.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double playSeconds = 0;
long long playGames = 0;

void BM_PlayKeys(benchmark::State& state) {
    const auto& games = recordedGames();
    size_t i = 0;
    for (auto _ : state) {
        const RecordedGame& g = games[i++ % games.size()];
        const double begun = cpuSeconds();
        pc::HeadlessOptions options;
        options.startHundredths = g.start;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(g.script));
        const int status = runOn(host);
        playSeconds += cpuSeconds() - begun;
        ++playGames;
        if (status != 0) state.SkipWithError(("a game ended with status " + std::to_string(status)).c_str());
    }
}

void BM_ReplayRecord(benchmark::State& state) {
    const auto& games = recordedGames();
    size_t i = 0;
    double seconds = 0;
    long long played = 0;
    for (auto _ : state) {
        const RecordedGame& g = games[i++ % games.size()];
        const double begun = cpuSeconds();
        std::string error;
        auto record = parseGameRecord(g.record, "bench", error);
        if (!record) {
            state.SkipWithError(error.c_str());
            break;
        }
        RecordingHost replay(nullptr, nullptr, true, std::move(record->events));
        const int status = runOn(replay);
        seconds += cpuSeconds() - begun;
        ++played;
        if (status != 0) state.SkipWithError(("a replay ended with status " + std::to_string(status)).c_str());
    }
    if (playGames > 0 && played > 0)
        state.counters["replay_per_play"] = (seconds / static_cast<double>(played)) / (playSeconds / static_cast<double>(playGames));
}

BENCHMARK(BM_PlayKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
