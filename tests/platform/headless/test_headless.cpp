// Tests of the headless host: virtual time and key delivery, the sound log, JSON screen dumps and
// PNG screenshots.
#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/screen.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/output_files.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/machine.h"
#include "platform/services/atomic_file.h"
#include "tests/support/row_names.h"

namespace {

// A fresh emulated PC with a headless host installed.
class Headless : public ::testing::Test {
protected:
    void install(pc::HeadlessOptions options = {}) {
        host_ = std::make_unique<pc::HeadlessHost>(std::move(options));
        pc::installHost(*host_);
    }
    void SetUp() override {
        pc::removeHost();
        pc::resetMachine();
        install();
    }
    void TearDown() override { pc::removeHost(); }

    // The keys the program reads through its key-wait loop, each with the time it arrived, until
    // the script runs out; the status the run ended with.
    int readAll(std::vector<std::pair<std::string, double>>& keys) {
        try {
            for (;;) {
                const std::string key = readKey();
                if (!key.empty()) keys.emplace_back(key, host_->nowMs());
                if (pc::machine().keyboard.f10Pending) {
                    keys.emplace_back("F10", host_->nowMs());
                    pc::machine().keyboard.f10Pending = false;
                }
            }
        } catch (const pc::ProgramEnd& end) {
            return end.status;
        }
    }

    std::unique_ptr<pc::HeadlessHost> host_;
};

TEST_F(Headless, ClockMovesOnlyInWaitsAndWrapsAtMidnight) {
    pc::HeadlessOptions options;
    options.startHundredths = 8639995;   // 23:59:59.95
    install(options);
    EXPECT_EQ(host_->nowMs(), 0);
    EXPECT_EQ(host_->timeOfDayHundredths(), 8639995);
    host_->wait(pc::WaitKind::Sound, 49.9);
    EXPECT_EQ(host_->nowMs(), 49.9);
    EXPECT_EQ(host_->timeOfDayHundredths(), 8639999);
    host_->wait(pc::WaitKind::Sound, 20);   // a deadline already past: the clock stays
    EXPECT_EQ(host_->nowMs(), 49.9);
    host_->wait(pc::WaitKind::Sound, 75);
    EXPECT_EQ(host_->timeOfDayHundredths(), 2);   // past midnight
}

TEST_F(Headless, DeliversKeysAtInputWaitsOnVirtualTime) {
    host_->setScript(pc::parseKeyScript("a{wait 250}b{wait 1.5}{F10}{ahead xy{F10}}c"));
    std::vector<std::pair<std::string, double>> keys;
    EXPECT_EQ(readAll(keys), 3);
    const std::vector<std::pair<std::string, double>> expected = {
        {"a", 0}, {"b", 250}, {"F10", 251.5}, {"F10", 251.5}, {"x", 251.5}, {"y", 251.5}, {"c", 251.5}};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(host_->scriptDone());
}

struct AheadCase {
    std::string ahead;     // the keys of the {ahead}
    std::string typed;     // the keys the program reads, F10 shown as '!'
};
void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.ahead.size() << " keys ahead"; }

class TypedAhead : public Headless, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(TypedAhead, AtAnyWaitAndWhatDoesNotFitIsDropped) {
    host_->setScript(pc::parseKeyScript("{ahead " + GetParam().ahead + "}z"));
    // The first wait is the speaker's: the keys typed ahead are in the buffer when it ends.
    host_->wait(pc::WaitKind::Sound, 40);
    EXPECT_EQ(host_->nowMs(), 40);
    EXPECT_LE(pc::machine().keyboard.buffer.size(), 15u);
    std::vector<std::pair<std::string, double>> keys;
    EXPECT_EQ(readAll(keys), 3);
    std::string typed;
    for (const auto& [key, ms] : keys) typed += key == "F10" ? "!" : key;
    EXPECT_EQ(typed, GetParam().typed);
}

// A thousand keys with F10s among them.
std::string flood() {
    std::string keys;
    for (int i = 0; i < 1000; ++i) keys += i % 250 == 20 ? "{F10}" : std::string(1, static_cast<char>('a' + i % 26));
    return keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAhead, ::testing::ValuesIn(std::vector<AheadCase>{
    {"abcdefghijklmnopqrst", "abcdefghijklmnoz"},
    {"abc", "abcz"},
    // The F10s all set the one latch, which readAll notices after the first key it reads.
    {flood(), "a!bcdefghijklmnoz"},
}));

// A pause of 600 ms, then a key wait that reads what the script holds.
struct PauseCase {
    const char* script;
    double pauseEndsAt;     // virtual time when the pause is over
    size_t inBuffer;        // keys it left in the buffer
    std::vector<std::pair<std::string, double>> keys;   // the keys read after it, with their times
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << "script \"" << c.script << "\""; }

class Pause : public Headless, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, TakesOnlyKeysTypedAheadAndLetsTheRestWait) {
    const PauseCase& c = GetParam();
    host_->setScript(pc::parseKeyScript(c.script));
    std::vector<pc::WaitKind> begun;
    host_->onWaitBegins = [&](pc::WaitKind kind) { begun.push_back(kind); };
    pauseForKey(600);
    EXPECT_EQ(host_->nowMs(), c.pauseEndsAt);
    EXPECT_EQ(pc::machine().keyboard.buffer.size(), c.inBuffer);
    // The pause was reported (and dumped) as a wait of its own.
    EXPECT_EQ(begun, std::vector<pc::WaitKind>{pc::WaitKind::Pause});
    std::vector<std::pair<std::string, double>> keys;
    EXPECT_EQ(readAll(keys), 3);
    EXPECT_EQ(keys, c.keys);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Pause, ::testing::ValuesIn(std::vector<PauseCase>{
    // The script's end lets the pause run its time; the key wait after it ends the run.
    {"", 600, 0, {}},
    // A key is pressed at the next key wait, {wait} there too: the pause runs its time.
    {"x", 600, 0, {{"x", 600}}},
    {"{wait 100}x", 600, 0, {{"x", 700}}},
    // Keys typed ahead are in the buffer during the pause: it ends at once, and they stay.
    {"{ahead xy}z", 0, 2, {{"x", 0}, {"y", 0}, {"z", 0}}},
}), testrows::RowName{});

TEST_F(Headless, TypedLineTakesKeysAndEndsWhenTheScriptRunsOut) {
    host_->setScript(pc::parseKeyScript("Jé{wait 10}{Enter}"));
    std::string line;
    int status = 0;
    try {
        for (;;) line += readLineKey();
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    }
    EXPECT_EQ(status, 3);
    EXPECT_EQ(line, "J\x82\r");
    EXPECT_EQ(host_->nowMs(), 10);
}

// The file writer's calls, counted while the dumps of every wait are written.
int syncs = 0, renames = 0;
int countSync(int) { return ++syncs, 0; }
int countRename(const char* from, const char* to) { return ++renames, std::rename(from, to); }

// Each wait is dumped (and pictured) once, each file renamed whole into place and not synced: the
// dumps of a test run are thousands, which a run cut short writes anew.
TEST_F(Headless, ReportsEachNewInputWaitOnceAndDumpsIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("vorlan-dumps-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    pc::HeadlessOptions options;
    options.dumpDir = dir.string();
    options.pngDir = dir.string();
    install(options);
    pc::DurabilityCalls& system = pc::durabilityCalls();
    const pc::DurabilityCalls saved = system;
    system = {countSync, countRename, countSync};
    host_->setScript(pc::parseKeyScript("{wait 5}{wait 5}ab"));
    int begun = 0;
    host_->onWaitBegins = [&](pc::WaitKind kind) {
        EXPECT_EQ(kind, pc::WaitKind::Key);
        ++begun;
        if (begun == 2) pc::machine().pushKey("q");   // a key pushed here ends the wait at once
    };
    std::vector<std::pair<std::string, double>> keys;
    EXPECT_EQ(readAll(keys), 3);
    // Four waits began: one for "a" (after 10 ms), one ended at once by the key the observer
    // pushed, one for "b", and the last found the script empty.
    const std::vector<std::pair<std::string, double>> expected = {{"a", 10}, {"q", 10}, {"b", 10}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(begun, 4);
    system = saved;
    EXPECT_EQ(renames, 8);
    EXPECT_EQ(syncs, 0);
    for (const char* name : {"0001.png", "0002.png", "0003.png", "0004.png"}) EXPECT_TRUE(std::filesystem::exists(dir / name));
    for (const char* name : {"0001.json", "0002.json", "0003.json", "0004.json"}) {
        std::ifstream in(dir / name);
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("\"waitingFor\": \"key\""), std::string::npos) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "0005.json"));
    std::filesystem::remove_all(dir);
}

TEST_F(Headless, DumpThatCannotBeWrittenEndsTheRun) {
    pc::HeadlessOptions options;
    options.dumpDir = "/nonexistent-vorlan-dir/dumps";
    install(options);
    host_->setScript(pc::parseKeyScript("a"));
    std::vector<std::pair<std::string, double>> keys;
    testing::internal::CaptureStderr();
    EXPECT_EQ(readAll(keys), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent-vorlan-dir/dumps/0001.json"), std::string::npos);
    EXPECT_TRUE(keys.empty());
}

TEST_F(Headless, SoundLogShowsEachEntryWithTheDecimalsItNeeds) {
    host_->sound({0, 110, 10});
    host_->sound({20, 0, 12.5});
    host_->sound({1000, 400, 5 * 1000 / 18.2});
    host_->sound({1274.7252747, 800, 100.0 / 3});
    EXPECT_EQ(host_->soundLogText(), "0 110 10\n20 0 12.5\n1000 400 274.725\n1274.725 800 33.333\n");
    EXPECT_EQ(host_->soundEntries().size(), 4u);
}

// The value of one member of a dump: the text after `"name": ` up to the end of its line, or for
// arrays the strings in it.
std::string member(const std::string& json, const std::string& name) {
    const std::string key = "\n\"" + name + "\": ";
    const size_t at = json.find(key);
    if (at == std::string::npos) return "<none>";
    const size_t start = at + key.size();
    return json.substr(start, json.find('\n', start) - start);
}

std::vector<std::string> rows(const std::string& json, const std::string& name) {
    std::vector<std::string> out;
    const size_t at = json.find("\n\"" + name + "\": [\n");
    if (at == std::string::npos) return out;
    std::istringstream lines(json.substr(at + name.size() + 7));
    std::string line;
    while (std::getline(lines, line) && line[0] != ']') {
        if (line.back() == ',') line.pop_back();
        out.push_back(line.substr(3, line.size() - 4));   // inside `  "` and `"`
    }
    return out;
}

TEST_F(Headless, GraphicsDumpReadsCellsBackFromThePixels) {
    selectGraphicsMode();
    placeCursor(3, 5);
    setColour(14);
    printText(dos("Hé \"x\\"), false);
    fillBox(0, 8, 7, 15, 4);             // row 2, column 1: one colour throughout
    fillBox(8, 8, 11, 15, 2);            // row 2, column 2: two colours
    fillBox(12, 8, 15, 15, 3);
    const std::string json = pc::screenDump(pc::machine(), false, nullptr);

    EXPECT_EQ(json.substr(0, 20), "{\n\"mode\": \"graphics\"");
    EXPECT_EQ(member(json, "videoMode"), "13,");
    EXPECT_EQ(member(json, "columns"), "40,");
    EXPECT_EQ(member(json, "foreground"), "14,");
    EXPECT_EQ(member(json, "background"), "0,");
    EXPECT_EQ(member(json, "cursor"), "{\"row\": 3, \"column\": 11},");
    EXPECT_EQ(member(json, "waitingFor"), "null,");
    EXPECT_EQ(member(json, "step"), "0");
    EXPECT_EQ(member(json, "pixels"), "<none>");
    EXPECT_EQ(member(json, "backgrounds"), "<none>");

    const auto cells = rows(json, "cells");
    const auto colours = rows(json, "colours");
    ASSERT_EQ(cells.size(), 25u);
    ASSERT_EQ(colours.size(), 25u);
    EXPECT_EQ(cells[0], std::string(40, ' '));
    EXPECT_EQ(cells[1], "█¤" + std::string(38, ' '));
    EXPECT_EQ(colours[1], "4?" + std::string(38, '.'));
    EXPECT_EQ(cells[2], "    Hé \\\"x\\\\" + std::string(30, ' '));
    EXPECT_EQ(colours[2], "....ee.eee" + std::string(30, '.'));
}

TEST_F(Headless, TextDumpShowsAttributesOfEveryCell) {
    selectTextMode();
    setColour(20, 1);     // red, blinking, on blue
    placeCursor(2, 79);
    printText("Hi", false);
    pc::machine().waiting = true;
    pc::machine().waitingFor = pc::WaitKind::Line;
    const std::string json = pc::screenDump(pc::machine(), true, [](std::string& j) { j += "\"game\": {\"x\": 1}"; });

    EXPECT_EQ(member(json, "mode"), "\"text\",");
    EXPECT_EQ(member(json, "videoMode"), "3,");
    EXPECT_EQ(member(json, "columns"), "80,");
    EXPECT_EQ(member(json, "pixels"), "<none>");
    const auto cells = rows(json, "cells");
    const auto colours = rows(json, "colours");
    const auto backgrounds = rows(json, "backgrounds");
    const auto blink = rows(json, "blink");
    ASSERT_EQ(cells.size(), 25u);
    EXPECT_EQ(cells[1], std::string(78, ' ') + "Hi");
    EXPECT_EQ(colours[1], std::string(78, '7') + "44");
    EXPECT_EQ(backgrounds[1], std::string(78, '0') + "11");
    EXPECT_EQ(blink[1], std::string(78, '.') + "**");
    EXPECT_EQ(blink[0], std::string(80, '.'));
    // The members come in their fixed order, the game section between blink and waitingFor.
    std::vector<size_t> at;
    for (const char* name : {"mode", "videoMode", "columns", "background", "foreground", "cursor", "cells",
                             "colours", "backgrounds", "blink", "game", "waitingFor", "step"})
        at.push_back(json.find("\n\"" + std::string(name) + "\": "));
    for (size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]) << i;
    EXPECT_NE(json.find("\n],\n\"game\": {\"x\": 1},\n\"waitingFor\": \"line\",\n"), std::string::npos);
    EXPECT_EQ(json.substr(json.size() - 3), "\n}\n");
}

TEST_F(Headless, GraphicsDumpWithPixelsHoldsTheColourNumbers) {
    selectGraphicsMode();
    fillBox(0, 0, 3, 0, 9);
    fillBox(319, 199, 319, 199, 15);
    const auto pixels = rows(pc::screenDump(pc::machine(), true, nullptr), "pixels");
    ASSERT_EQ(pixels.size(), 200u);
    for (const auto& line : pixels) ASSERT_EQ(line.size(), 320u);
    EXPECT_EQ(pixels[0].substr(0, 5), "99990");
    EXPECT_EQ(pixels[199].substr(318), "0f");
}

// Reads a PNG back as 0xRRGGBB pixels.
bool readPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.clear();
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        rgb.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    return true;
}

class HeadlessFiles : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("vorlan-files-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Headless::TearDown();
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // The names in the folder, sorted: a temporary file left behind shows here.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::filesystem::path dir_;
};

TEST_F(HeadlessFiles, PngShowsTheScreenPixelForPixel) {
    selectGraphicsMode();
    fillBox(0, 0, 319, 199, 1);
    fillBox(10, 20, 10, 20, 14);
    std::string error;
    ASSERT_TRUE(pc::writeScreenPng(pc::machine(), path("shot.png"), error)) << error;
    EXPECT_EQ(names(), std::vector<std::string>{"shot.png"});
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    ASSERT_TRUE(readPng(path("shot.png"), width, height, rgb));
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);
    EXPECT_EQ(rgb[0], 0x0000AAu);
    EXPECT_EQ(rgb[20 * 320 + 10], 0xFFFF55u);
    EXPECT_EQ(rgb[20 * 320 + 11], 0x0000AAu);

    selectTextMode();
    ASSERT_TRUE(pc::writeScreenPng(pc::machine(), path("text.png"), error)) << error;
    ASSERT_TRUE(readPng(path("text.png"), width, height, rgb));
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 400);
}

TEST_F(HeadlessFiles, WritesFilesWholeOrReportsWhyNot) {
    std::string error;
    ASSERT_TRUE(pc::writeTextFile(path("log.txt"), "0 110 10\n", error)) << error;
    ASSERT_TRUE(pc::writeTextFile(path("log.txt"), "replaced\n", error)) << error;
    std::ifstream in(path("log.txt"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "replaced\n");
    EXPECT_EQ(names(), std::vector<std::string>{"log.txt"});

    const std::string missing = path("no-such-dir/out.png");
    EXPECT_FALSE(pc::writeScreenPng(pc::machine(), missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(pc::writeTextFile(missing, "x", error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;

    // A directory in the way of the final name: the rename fails and nothing is left behind.
    std::filesystem::create_directories(dir_ / "taken");
    EXPECT_FALSE(pc::writeTextFile(path("taken"), "x", error));
    EXPECT_NE(error.find(path("taken")), std::string::npos) << error;
    EXPECT_EQ(names(), (std::vector<std::string>{"log.txt", "taken"}));
}

}  // namespace
