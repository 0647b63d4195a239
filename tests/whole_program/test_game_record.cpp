// The record of a game: every reviewed scenario played with --record replays with --replay to the
// same final dump and sound log, and so does the key script --record-to-script makes of it; a
// thousand random key scripts (with comfort and without, in each language, with clicks, keys typed
// ahead and input by touch) record and replay to the same dump, pixels included, and so does the
// key script each record turns into; and a record that is no record, of another version, damaged
// or cut short, or that no longer fits the game, is refused in one line naming what and where,
// with no dump and no key script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "program/game_dump.h"
#include "program/game_record_file.h"
#include "program/record_script.h"
#include "platform/headless/screen_dump.h"
#include "tests/support/languages.h"
#include "tests/support/program_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/screen_reading.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

fs::path freshFolder(const std::string& name) {
    // In the build folder, so that the suites of two build folders run at once never meet.
    const fs::path dir = fs::path(VORLAN_TEST_WORK) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

int run(const std::vector<std::string>& args, const fs::path& output) {
    return testing_support::runProgram(VORLAN_BINARY, args, output.string(),
                                       (fs::path(VORLAN_SOURCE_DIR) / "assets").string());
}

// A scenario's options from its NAME.args, without the test's own words.
std::vector<std::string> scenarioArgs(const fs::path& scenarios, const std::string& name) {
    std::vector<std::string> args = {"--headless", "--keys-file", (scenarios / (name + ".keys")).string()};
    std::istringstream extra(readAll(scenarios / (name + ".args")));
    for (std::string word; extra >> word;) {
        if (word == "exit")
            extra >> word;
        else if (word != "final-only")
            args.push_back(word);
    }
    return args;
}

TEST(GameRecord, EveryScenarioReplaysToTheSameEnd) {
    const fs::path scenarios = VORLAN_SCENARIOS;
    const fs::path work = freshFolder("record-scenarios");
    int played = 0;
    for (const auto& entry : fs::directory_iterator(scenarios)) {
        if (entry.path().extension() != ".keys") continue;
        const std::string name = entry.path().stem().string();
        const fs::path dir = work / name;
        fs::create_directories(dir);
        std::vector<std::string> record = scenarioArgs(scenarios, name);
        record.insert(record.end(), {"--record", (dir / "game.record").string(), "--dump", (dir / "a.json").string(),
                                     "--sound-log", (dir / "a.sound").string(), "--pixels"});
        const int recorded = run(record, dir / "a.txt");
        const int replayed = run({"--headless", "--replay", (dir / "game.record").string(), "--dump",
                                  (dir / "b.json").string(), "--sound-log", (dir / "b.sound").string(), "--pixels"},
                                 dir / "b.txt");
        EXPECT_EQ(recorded, replayed) << name << ": " << readAll(dir / "b.txt");
        EXPECT_TRUE(readAll(dir / "a.json") == readAll(dir / "b.json")) << name << ": the dumps differ; see " << dir;
        EXPECT_TRUE(readAll(dir / "a.sound") == readAll(dir / "b.sound")) << name << ": the sound logs differ";
        EXPECT_FALSE(readAll(dir / "a.json").empty()) << name;
        // The record as a key script (standard output, then the options on standard error, both
        // in one file here): played with those options, the same end again.
        EXPECT_EQ(run({"--record-to-script", (dir / "game.record").string()}, dir / "script.txt"), 0)
            << name << ": " << readAll(dir / "script.txt");
        const std::string text = readAll(dir / "script.txt");
        const std::string told = "\nvorlandimestrak: the key script plays with: ";
        const size_t at = text.rfind(told);
        ASSERT_NE(at, std::string::npos) << name << ": " << text;
        writeAll(dir / "script.keys", text.substr(0, at));
        std::vector<std::string> scripted;
        std::istringstream options(text.substr(at + told.size()));
        for (std::string word; options >> word;) scripted.push_back(word);
        scripted.insert(scripted.end(), {"--keys-file", (dir / "script.keys").string(), "--dump", (dir / "c.json").string(),
                                         "--sound-log", (dir / "c.sound").string(), "--pixels"});
        EXPECT_EQ(run(scripted, dir / "c.txt"), recorded) << name << ": " << readAll(dir / "c.txt");
        EXPECT_TRUE(readAll(dir / "a.json") == readAll(dir / "c.json")) << name << ": the key script's dump differs";
        EXPECT_TRUE(readAll(dir / "a.sound") == readAll(dir / "c.sound")) << name << ": the key script's sound differs";
        ++played;
    }
    EXPECT_GT(played, 10);
}

// The dump of the program as it stands, pixels and game record included, with the run's status.
std::string dumpNow(int status) {
    return "status " + std::to_string(status) + "\n" + pc::screenDump(pc::machine(), true, appendGameSection);
}

struct Options {
    bool comfort = false;
    Language language = Language::Dutch;
    bool touch = false;
};

// Runs the whole program on host from a fresh state; the status.
int runOn(pc::Host& host, const Options& o) {
    pc::installHost(host);
    programtest::resetProgramState();
    setRunChoices({o.comfort ? Enhancements::all() : Enhancements{}, o.touch, o.language});
    int status = -1;
    try {
        runProgram();
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    }
    pc::removeHost();
    return status;
}

// A random key script that plays on: mostly the game's own keys (cards, draws, passes, suits, the
// menu's, answers), now and then a name, a pause of virtual time, keys typed ahead, a click
// anywhere, F10 rarely.
std::string randomScript(std::mt19937& random) {
    static const std::vector<std::string> keys = {
        " ", " ", " ", "1", "2", "3", "4", "5", "6", "k", "h", "r", "s", "c", "d", "j", "y", "n", "b", "x",
        "a", "e", "{Enter}", "{Esc}", "{Backspace}", "{Left}", "{Right}", "{Up}", "{Down}"};
    std::string script = " b";
    const int nameLength = std::uniform_int_distribution<int>(0, 14)(random);
    for (int i = 0; i < nameLength; ++i) script += static_cast<char>('a' + random() % 26);
    script += "{Enter}";
    const int length = std::uniform_int_distribution<int>(20, 400)(random);
    for (int i = 0; i < length; ++i) {
        const auto roll = random() % 100;
        if (roll < 80) {
            script += keys[random() % keys.size()];
        } else if (roll < 86) {
            script += "{wait " + std::to_string(random() % 5000) + "}";
        } else if (roll < 92) {
            script += "{ahead ";
            for (auto n = 1 + random() % 4; n > 0; --n) script += keys[random() % keys.size()];
            script += "}";
        } else if (roll < 99) {
            script += "{click " + std::to_string(1 + random() % 25) + " " + std::to_string(1 + random() % 40) + "}";
        } else {
            script += random() % 2 ? "{F10}" : "{ahead {F10}}";
        }
    }
    return script;
}

TEST(GameRecord, ThousandRandomScriptsReplayExactly) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int Games = 100;
#else
    constexpr int Games = 1000;
#endif
    const fs::path work = freshFolder("record-soak");
    ASSERT_EQ(chdir(VORLAN_SOURCE_DIR "/assets"), 0);
    std::mt19937 random(32);
    int comforted = 0, translated = 0, touched = 0, events = 0;
    const std::vector<Language> languages = allLanguages();
    for (int game = 0; game < Games; ++game) {
        Options o;
        o.comfort = random() % 2;
        o.language = languages[random() % languages.size()];
        o.touch = o.comfort && random() % 3 == 0;
        comforted += o.comfort;
        translated += o.language != Language::Dutch;
        touched += o.touch;
        const std::string script = randomScript(random);
        const fs::path file = work / "game.record";

        pc::HeadlessOptions headless;
        headless.startHundredths = static_cast<long long>(random() % 8640000);
        pc::HeadlessHost host(headless);
        host.setScript(pc::parseKeyScript(script));
        RecordStart start;
        start.version = "test";
        start.startHundredths = headless.startHundredths;
        start.comfort = o.comfort;
        start.language = languageCode(o.language);
        start.touch = o.touch;
        std::string error;
        std::string recordedDump;
        {
            auto writer = RecordWriter::create(file.string(), start, false, error);
            ASSERT_TRUE(writer) << error;
            RecordingHost recorder(&host, writer.get(), true);
            recordedDump = dumpNow(runOn(recorder, o));
            writer->finish();
            ASSERT_EQ(writer->failure(), "");
        }
        const auto record = parseGameRecord(readAll(file), "test", error);
        ASSERT_TRUE(record) << error << "\nscript: " << script;
        EXPECT_TRUE(record->start.comfort == o.comfort && record->start.touch == o.touch);
        events += static_cast<int>(record->events.size());
        RecordingHost replay(nullptr, nullptr, true, record->events);
        std::string replayedDump;
        try {
            replayedDump = dumpNow(runOn(replay, o));
        } catch (const RecordMismatch& m) {
            pc::removeHost();
            FAIL() << "game " << game << ": " << m.message << "\nscript: " << script;
        }
        ASSERT_TRUE(recordedDump == replayedDump) << "game " << game << " replays otherwise\nscript: " << script;
        ASSERT_EQ(pc::soundLogText(replay.replayedSounds()), host.soundLogText()) << "game " << game;
        // The record as a key script plays the same game again, on the headless host from the
        // start it names.
        const std::optional<RecordScript> asScript = recordAsKeyScript(*record, error);
        ASSERT_TRUE(asScript) << "game " << game << ": " << error << "\nscript: " << script;
        ASSERT_EQ(asScript->options.rfind("--time " + timeText(headless.startHundredths), 0), 0u) << asScript->options;
        pc::HeadlessHost scripted(headless);
        scripted.setScript(pc::parseKeyScript(asScript->keys));
        ASSERT_TRUE(dumpNow(runOn(scripted, o)) == recordedDump)
            << "game " << game << ": its key script plays otherwise\nscript: " << script << "\nits record's: " << asScript->keys;
    }
    EXPECT_GT(comforted, Games / 3);
    EXPECT_GT(translated, Games / 3);
    EXPECT_GT(touched, Games / 10);
    EXPECT_GT(events, Games * 20);
}

// The sessions of the quit sweep, with comfort: the first plays the title, the help and rules
// pages, a round with draws and a jack; the second a whole game to its held result, the question
// of another game and a card of the second game.
constexpr const char* Sessions[] = {
    " hxs123bJan{Enter}1k2 5 6k       86321      661122      54     63{F10}",
    " bJan{Enter}1k              xj5 {F10}",
};

// Records a whole session in the window's way (input in the speaker's waits kept for the next
// wait for a key); its final dump and record text.
struct Recorded {
    std::string dump;
    std::string text;
};
Recorded recordSession(const std::string& keys, const fs::path& file) {
    pc::HeadlessOptions options;
    pc::HeadlessHost host(options);
    host.setScript(pc::parseKeyScript(keys));
    RecordStart start;
    start.version = "test";
    start.virtualTiming = false;
    start.comfort = true;
    std::string error;
    auto writer = RecordWriter::create(file.string(), start, true, error);
    EXPECT_TRUE(writer) << error;
    RecordingHost recorder(&host, writer.get(), false);
    Options o;
    o.comfort = true;
    Recorded r;
    r.dump = dumpNow(runOn(recorder, o));
    r.text = readAll(file);
    return r;
}

// The player at the window after a game was resumed, giving the rest of the session's input at the
// places the record names (the recording host says where the game is).
class RestOfInput : public pc::Host {
public:
    explicit RestOfInput(std::vector<RecordEvent> events) {
        for (RecordEvent& e : events) (e.what == RecordEvent::What::Clock ? clocks_ : inputs_).push_back(std::move(e));
    }
    double nowMs() override { return now_; }
    long long timeOfDayHundredths() override { return clock_ < clocks_.size() ? clocks_[clock_++].hundredths : 0; }
    void sound(const pc::SoundEntry&) override {}
    void wait(pc::WaitKind kind, std::optional<double> deadlineMs) override {
        const auto [step, wait] = at->waitPlace();
        bool delivered = false;
        while (next_ < inputs_.size() && inputs_[next_].step == step && inputs_[next_].wait == wait) {
            const RecordEvent& e = inputs_[next_++];
            if (e.what == RecordEvent::What::Key) pc::machine().pushKey(e.key);
            else if (e.what == RecordEvent::What::F10) pc::machine().pressF10();
            else pc::machine().requestClose();
            delivered = true;
        }
        if (delivered) return;
        if (kind == pc::WaitKind::Key || kind == pc::WaitKind::Line) throw pc::ProgramEnd{3};
        if (deadlineMs) now_ = std::max(now_, *deadlineMs);
    }

    const RecordingHost* at = nullptr;

private:
    std::vector<RecordEvent> inputs_, clocks_;
    size_t next_ = 0, clock_ = 0;
    double now_ = 0;
};

// For every step boundary of each session: the program stopped there by F10, by a signal (a close)
// or killed (its record's last line cut in half, so that the last input is lost: the player gives it
// again), resumed from its record and given the rest of the session's input, ends in the same
// final dump as the session that was never stopped.
TEST(GameRecord, AGameStoppedAtAnyBoundaryGoesOnToTheSameEnd) {
    const fs::path work = freshFolder("record-resume");
    ASSERT_EQ(chdir(VORLAN_SOURCE_DIR "/assets"), 0);
    for (const char* keys : Sessions) {
        const Recorded whole = recordSession(keys, work / "whole.record");
        std::string error;
        const auto full = parseGameRecord(whole.text, "test", error);
        ASSERT_TRUE(full) << error;
        const long long lastStep = full->events.back().step;
        int resumed = 0, lost = 0;
#if defined(__SANITIZE_ADDRESS__)
        constexpr long long Stride = 17;   // an even sample under the sanitizers, many times slower
#else
        constexpr long long Stride = 1;
#endif
        for (long long k = 1; k <= lastStep + 1; k += Stride) {
            // What a run stopped at boundary k had written: the inputs before it, and the quit.
            size_t before = 0;
            while (before < full->events.size() && full->events[before].step < k) ++before;
            const size_t end = before < full->events.size() ? full->events[before].offset : whole.text.size();
            for (const char* how : {"f10", "close", "kill"}) {
                std::string text = whole.text.substr(0, end);
                if (std::string(how) == "kill") {
                    // Killed while the last line was being written.
                    if (before > 0) text.resize(text.size() - 2);
                } else {
                    text += std::to_string(k) + " 0 key 0 " + how + "\n";
                }
                auto kept = parseGameRecord(text, "test", error);
                ASSERT_TRUE(kept) << error;
                const size_t goOnAt = withoutTheQuit(*kept);
                ASSERT_LE(goOnAt, text.size());
                const size_t have = kept->events.size();
                ASSERT_LE(have, before);
                lost += static_cast<int>(before - have);
                ASSERT_LE(before - have, 1u) << "more than the last input lost at boundary " << k;
                // The player's input from where the record stops, clock readings included.
                std::vector<RecordEvent> rest(full->events.begin() + static_cast<long>(have), full->events.end());
                RestOfInput player(std::move(rest));
                RecordingHost resumedHost(&player, nullptr, false, std::move(kept->events));
                player.at = &resumedHost;
                Options o;
                o.comfort = true;
                std::string dump;
                try {
                    dump = dumpNow(runOn(resumedHost, o));
                } catch (const RecordMismatch& m) {
                    pc::removeHost();
                    FAIL() << keys << ": stopped by " << how << " at boundary " << k << ": " << m.message;
                }
                ASSERT_TRUE(dump == whole.dump) << keys << ": stopped by " << how << " at boundary " << k
                                                << ", the game goes on otherwise";
                ++resumed;
            }
        }
        EXPECT_GT(resumed, 1000 / Stride) << keys;
        EXPECT_GT(lost, 0) << "no kill lost an input";
    }
}

// Where the host keeps the player's statistics, comfort's final panel shows the games won and
// played on row 17 and the narration says them before the question; where it keeps none (the
// headless host) the panel is the one the reviewed dumps hold.
TEST(GameRecord, TheFinalPanelShowsThePlayersGamesAndWins) {
    ASSERT_EQ(chdir(VORLAN_SOURCE_DIR "/assets"), 0);
    struct Case {
        bool kept;
        Language language;
        const char* row17;
        const char* said;
    };
    for (const Case& c : {Case{true, Language::Dutch, "GEWONNEN 7 VAN 12", "U heeft 7 van uw 12 spellen gewonnen."},
                          Case{true, testlang::English, "WON 7 OF 12 GAMES", "You have won 7 of your 12 games."},
                          Case{true, testlang::named("de"), "GEWONNEN 7 VON 12", "Sie haben 7 von Ihren 12 Spielen gewonnen."},
                          Case{false, Language::Dutch, "", nullptr}}) {
        playersTally = c.kept ? +[]() -> std::optional<PlayersTally> { return PlayersTally{12, 7}; } : nullptr;
        pc::HeadlessOptions options;
        options.narration = true;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(Sessions[1]));
        std::string row17;
        bool asked = false;
        host.onWaitBegins = [&](pc::WaitKind) {
            if (asked || (Game.PlayerScore < WinningTotal && Game.ComputerScore < WinningTotal)) return;
            const std::string question = screenreading::textAt(18, 1, 40);
            if (question.find(texts().anotherGame) == std::string::npos) return;
            asked = true;
            row17 = screenreading::textAt(17, 1, 40);
        };
        Options o;
        o.comfort = true;
        o.language = c.language;
        runOn(host, o);
        playersTally = nullptr;
        ASSERT_TRUE(asked) << "the session never asked for another game";
        const size_t first = row17.find_first_not_of(' ');
        EXPECT_EQ(first == std::string::npos ? "" : row17.substr(first, row17.find_last_not_of(' ') - first + 1),
                  c.row17);
        const std::string narration = host.narrationLogText();
        if (c.said)
            EXPECT_NE(narration.find(c.said), std::string::npos) << narration;
        else
            EXPECT_EQ(narration.find("spellen gewonnen"), std::string::npos);
    }
}

// A record the run can take apart: its header, and a game of a few keys.
std::string recordOf(const fs::path& dir, const std::string& keys) {
    const fs::path file = dir / "made.record";
    run({"--headless", "--time", "12:00:00.00", "--keys", keys, "--record", file.string()}, dir / "made.txt");
    return readAll(file);
}

std::string replacedLine(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(GameRecord, ABadRecordIsRefusedInOneLineAndNothingIsShown) {
    const fs::path dir = freshFolder("record-refused");
    const std::string good = recordOf(dir, " bJan{Enter}1k2 {F10}");
    ASSERT_NE(good.find("inputs\n"), std::string::npos) << good;
    const size_t firstInput = good.find("inputs\n") + 7;
    const size_t header = static_cast<size_t>(std::count(good.begin(), good.begin() + static_cast<long>(firstInput), '\n'));
    // The line numbers of the record: the first input is the line after the header's.
    const std::string firstInputLine = std::to_string(header + 1);
    struct Case {
        const char* what;
        std::string text;
        int status;
        std::string message;   // part of the one line; "" for a record that replays
    };
    const std::string cutShort = good.substr(0, good.size() - 3);
    const std::vector<Case> cases = {
        {"a record that replays", good, 0, ""},
        {"a last line cut short (a crash): the record ends before it", cutShort, 3, ""},
        {"no record", "Jan\n", 2, "line 1: not a game record"},
        {"an empty file", "", 2, "line 1: not a game record (the file is empty)"},
        {"another format", replacedLine(good, "record 1", "record 7"), 2, "line 1: a record of another format"},
        {"another version", replacedLine(good, "version " VORLAN_VERSION, "version 0.0.1"), 2,
         "line 2: a record of version 0.0.1, this is version " VORLAN_VERSION},
        {"a header line unknown", replacedLine(good, "touch off", "touch maybe"), 2,
         "the header line \"touch maybe\" is not understood"},
        {"no end of the header", good.substr(0, firstInput - 7), 2, "the header has no end"},
        {"a damaged input", replacedLine(good, " key J\n", " kye J\n"), 2, "not an input"},
        {"a key no key", replacedLine(good, " key J\n", " key {chr 300}\n"), 2, "no key is written \"{chr 300}\""},
        {"inputs out of order", good.substr(0, firstInput) + "99 0 key 0 key a\n1 0 key 0 key b\n", 2,
         "an input before the one above it"},
        {"another key where the game waits for a line", replacedLine(good, " line 0 key J\n", " key 0 key J\n"), 1,
         "the record does not fit this game at line"},
        {"an input at a step the game does not wait at", good.substr(0, firstInput) + "5 0 key 0 key a\n", 1,
         "line " + firstInputLine + ": the game went past step 5 without waiting there"},
    };
    for (const Case& c : cases) {
        writeAll(dir / "bad.record", c.text);
        fs::remove(dir / "bad.json");
        const int status = run({"--headless", "--replay", (dir / "bad.record").string(), "--dump",
                                (dir / "bad.json").string()},
                               dir / "bad.txt");
        const std::string said = readAll(dir / "bad.txt");
        EXPECT_EQ(status, c.status) << c.what << ": " << said;
        if (c.message.empty()) {
            EXPECT_EQ(said, "") << c.what;
            EXPECT_TRUE(fs::exists(dir / "bad.json")) << c.what;
            continue;
        }
        EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
        EXPECT_NE(said.find("bad.record"), std::string::npos) << c.what << ": " << said;
        EXPECT_FALSE(fs::exists(dir / "bad.json")) << c.what << ": a half-replayed game was dumped";
        // Nor is it written as a key script: the same line, and no script.
        const int asScript = run({"--record-to-script", (dir / "bad.record").string()}, dir / "script.txt");
        const std::string told = readAll(dir / "script.txt");
        EXPECT_EQ(asScript, c.status) << c.what << ": " << told;
        EXPECT_EQ(told.rfind("vorlandimestrak: cannot write " + (dir / "bad.record").string() + " as a key script: ", 0), 0u)
            << c.what << ": " << told;
        EXPECT_NE(told.find(c.message), std::string::npos) << c.what << ": " << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << c.what << ": " << told;
    }
}

// Records damaged at random (bytes changed, lines lost or doubled, cut anywhere) are refused or
// replayed, never a crash or a hang: a replay either fits to its end or stops with a mismatch.
TEST(GameRecord, ARecordDamagedAtRandomIsRefusedOrReplayed) {
    const fs::path work = freshFolder("record-damaged");
    ASSERT_EQ(chdir(VORLAN_SOURCE_DIR "/assets"), 0);
    const Recorded whole = recordSession(Sessions[1], work / "whole.record");
#if defined(__SANITIZE_ADDRESS__)
    constexpr int Damages = 200;
#else
    constexpr int Damages = 2000;
#endif
    std::mt19937 random(29);
    int refused = 0, mismatched = 0, replayed = 0;
    for (int i = 0; i < Damages; ++i) {
        std::string text = whole.text;
        for (auto n = 1 + random() % 3; n > 0; --n) {
            const size_t at = random() % text.size();
            switch (random() % 4) {
            case 0: text[at] = static_cast<char>(random() % 256); break;
            case 1: text.resize(at); break;
            case 2: {
                const size_t end = text.find('\n', at);
                if (end != std::string::npos) text.insert(at, text.substr(at, end - at + 1));
                break;
            }
            default: {
                const size_t end = text.find('\n', at);
                text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
            }
            }
            if (text.empty()) text = "x";
        }
        std::string error;
        auto record = parseGameRecord(text, "test", error);
        if (!record) {
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
            ++refused;
            continue;
        }
        RecordingHost replay(nullptr, nullptr, record->start.virtualTiming, std::move(record->events));
        Options o;
        o.comfort = record->start.comfort;
        try {
            runOn(replay, o);
            ++replayed;
        } catch (const RecordMismatch&) {
            pc::removeHost();
            ++mismatched;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(mismatched, 0);
    EXPECT_GT(replayed, 0);
}

TEST(GameRecord, ARecordThatCannotBeWrittenFailsTheRun) {
    const fs::path dir = freshFolder("record-unwritable");
    const int status = run({"--headless", "--keys", " e", "--record", (dir / "no" / "such" / "game.record").string()},
                           dir / "out.txt");
    EXPECT_EQ(status, 1);
    EXPECT_NE(readAll(dir / "out.txt").find("cannot write the record"), std::string::npos) << readAll(dir / "out.txt");
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(run({"--headless", "--keys", " bJan{Enter}1 {F10}", "--record", "/dev/full"}, dir / "full.txt"), 1);
        EXPECT_NE(readAll(dir / "full.txt").find("cannot write the record /dev/full"), std::string::npos)
            << readAll(dir / "full.txt");
    }
}

}  // namespace

// The player who chooses a language in the options panel, as the window and the terminal let them:
// from inside a wait of the host, at the given wait for a key (counted from 1).
class ChoosesLanguage : public pc::Host {
public:
    ChoosesLanguage(pc::Host& inner, int atKeyWait, std::string code) : inner_(inner), at_(atKeyWait), code_(std::move(code)) {}
    double nowMs() override { return inner_.nowMs(); }
    long long timeOfDayHundredths() override { return inner_.timeOfDayHundredths(); }
    void sound(const pc::SoundEntry& entry) override { inner_.sound(entry); }
    void wait(pc::WaitKind kind, std::optional<double> deadlineMs) override {
        if (kind == pc::WaitKind::Key && ++keyWaits_ == at_) chosenNow = recorder->chooseLanguage(code_);
        inner_.wait(kind, deadlineMs);
    }
    RecordingHost* recorder = nullptr;
    bool chosenNow = false;

private:
    pc::Host& inner_;
    int at_;
    std::string code_;
    int keyWaits_ = 0;
};

TEST(GameRecord, ALanguageChosenDuringTheGameIsRecordedAndReplayed) {
    const fs::path work = freshFolder("record-language");
    ASSERT_EQ(chdir(VORLAN_SOURCE_DIR "/assets"), 0);
    // Chosen at the menu (the second wait for a key) and at the table, with comfort and without.
    struct Case {
        int atKeyWait;
        bool comfort;
    };
    for (const Case c : {Case{2, false}, Case{6, true}}) {
        const std::string script = " bJan{Enter}1k2 5 6k{F10}";
        const fs::path file = work / "game.record";
        Options o;
        o.comfort = c.comfort;
        pc::HeadlessHost host(pc::HeadlessOptions{});
        host.setScript(pc::parseKeyScript(script));
        ChoosesLanguage player(host, c.atKeyWait, "en");
        RecordStart start;
        start.version = "test";
        start.comfort = c.comfort;
        std::string error;
        std::string recordedDump;
        {
            auto writer = RecordWriter::create(file.string(), start, false, error);
            ASSERT_TRUE(writer) << error;
            RecordingHost recorder(&player, writer.get(), true);
            player.recorder = &recorder;
            recordedDump = dumpNow(runOn(recorder, o));
            writer->finish();
        }
        EXPECT_TRUE(player.chosenNow);
        EXPECT_EQ(language(), languageNamed("en")) << "the game goes on in the language chosen";
        const std::string text = readAll(file);
        ASSERT_NE(text.find(" language en\n"), std::string::npos) << text;
        auto record = parseGameRecord(text, "test", error);
        ASSERT_TRUE(record) << error;

        // Replayed, it is in the language chosen from the same wait on, and ends the same.
        RecordingHost replay(nullptr, nullptr, true, record->events);
        EXPECT_FALSE(replay.chooseLanguage("de")) << "a replay keeps the language it was recorded in";
        const std::string replayedDump = dumpNow(runOn(replay, o));
        EXPECT_TRUE(recordedDump == replayedDump) << "at key wait " << c.atKeyWait;

        // Without the change it ends otherwise (the exit screen is in Dutch), so the change counts.
        const size_t lineStart = text.rfind('\n', text.find(" language en\n")) + 1;
        const std::string withoutLanguage = text.substr(0, lineStart) + text.substr(text.find('\n', lineStart) + 1);
        auto plain = parseGameRecord(withoutLanguage, "test", error);
        ASSERT_TRUE(plain) << error;
        RecordingHost plainReplay(nullptr, nullptr, true, plain->events);
        EXPECT_FALSE(dumpNow(runOn(plainReplay, o)) == recordedDump);

        // A key script cannot say the change: the record is not turned into one.
        EXPECT_FALSE(recordAsKeyScript(*record, error));
        EXPECT_NE(error.find("the language was changed to en during the game"), std::string::npos) << error;

        // A language the game does not have is no record.
        std::string unknown = text;
        unknown.replace(unknown.find(" language en\n"), 13, " language zz\n");
        EXPECT_FALSE(parseGameRecord(unknown, "test", error));
        EXPECT_NE(error.find("not an input"), std::string::npos) << error;
    }
}
