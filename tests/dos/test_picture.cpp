// Tests of the screen picture loader: whole, short, long and missing files, and the modes it skips.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "dos/screen.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "tests/support/privileges.h"

namespace {

namespace fs = std::filesystem;

// Each test writes a small file into a scratch folder, hands its name to loadScreenPicture and
// compares the video memory of the one global machine with the bytes the file should have put
// there. The Picture fixture resets that machine and selects the graphics mode before each test,
// and fillOld gives the planes known contents, so bytes left alone can be told from bytes written.
// The last test checks messages instead: it installs a Listener as the host and loads by relative
// name from inside the folder.
pc::Video& video() { return pc::machine().video; }

class Picture : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("vorlan_picture_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        pc::resetMachine();
        selectGraphicsMode();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file whose byte i is (i * 7 + 1) & 255, or all one value.
    std::string write(const std::string& name, size_t bytes, int fill = -1) {
        const fs::path path = dir / name;
        std::ofstream out(path, std::ios::binary);
        // The factor 7 is odd, so the pattern repeats only after 256 bytes, and 8000 is no
        // multiple of 256: the planes start with 1, 193, 129 and 65, so bytes landing in the wrong
        // plane show up.
        for (size_t i = 0; i < bytes; ++i) out.put(static_cast<char>(fill >= 0 ? fill : static_cast<int>((i * 7 + 1) & 255)));
        // The stream closes as the function returns, so the bytes are on file before the caller
        // loads them.
        return path.string();
    }
    // Must stay the same formula as in write, or the expected bytes no longer match the file.
    static uint8_t fileByte(size_t i) { return static_cast<uint8_t>((i * 7 + 1) & 255); }
    // The old content each plane byte keeps: a pattern the file never writes at that offset.
    static uint8_t oldByte(size_t plane, size_t i) { return static_cast<uint8_t>(~fileByte(plane * 8000 + i)); }
    // Every old byte is the complement of the file's byte there: plane 1, byte 0 holds 62 where
    // the file has 193. A byte wrongly written and one wrongly skipped both fail.
    void fillOld() {
        for (size_t p = 0; p < 4; ++p)
            for (size_t i = 0; i < 8000; ++i) video().planes[p][i] = oldByte(p, i);
    }
};

TEST_F(Picture, ReadsPlaneByPlaneAndKeepsWhatAShortFileDoesNotReach) {
    for (const size_t size : {size_t{0}, size_t{1}, size_t{7999}, size_t{8000}, size_t{10000}, size_t{31999},
                              size_t{32000}, size_t{40000}}) {
        const std::string name = write("pic" + std::to_string(size), size);
        // Refilled for each size, since the load before it left file bytes in the planes.
        fillOld();
        loadScreenPicture(name);
        for (size_t p = 0; p < 4; ++p)
            for (size_t i = 0; i < 8000; ++i) {
                const size_t at = p * 8000 + i;
                // With 10000 bytes, plane 1 takes file bytes up to its byte 1999 (at = 9999) and
                // keeps the old ones from 2000 on. With 40000, the last 8000 bytes have no plane
                // to go to.
                const uint8_t want = at < size ? fileByte(at) : oldByte(p, i);
                ASSERT_EQ(video().planes[p][i], want) << "file of " << size << ", plane " << p << ", byte " << i;
            }
    }
}

TEST_F(Picture, PlaneBitsMakeTheColours) {
    struct Case {
        size_t size;
        int colourOfFullPixels;
    };
    // All bytes 255: 8,000 bytes set only bit 0; 32,000 give colour 15 everywhere.
    for (const Case c : {Case{8000, 1}, Case{16000, 3}, Case{24000, 7}, Case{32000, 15}}) {
        clearScreen();
        loadScreenPicture(write("ones", c.size, 255));
        for (const int y : {0, 99, 199})
            for (const int x : {0, 160, 319}) EXPECT_EQ(video().pixel(x, y), c.colourOfFullPixels) << c.size;
    }
    // 10,000 bytes: plane 0 whole, plane 1 for the top 50 pixel rows.
    clearScreen();
    // After plane 0, 2000 bytes remain; at 40 bytes a pixel row they fill rows 0 to 49 of plane 1.
    // The clearing before it matters, as the last case left colour 15 everywhere.
    loadScreenPicture(write("ones", 10000, 255));
    EXPECT_EQ(video().pixel(319, 49), 3);
    EXPECT_EQ(video().pixel(0, 50), 1);
}

TEST_F(Picture, NothingHappensWhenThereIsNoPictureToRead) {
    // A complete picture, so in the text modes below only the mode can be what keeps it from
    // loading.
    const std::string real = write("real", 32000, 255);
    const fs::path dangling = dir / "dangling";
    fs::create_symlink(dir / "nowhere", dangling);
    fs::create_directories(dir / "adir");
    fillOld();
    const auto before = video().planes;
    // No name, no file, a link to nothing, a directory, a device that holds no bytes.
    for (const std::string& name : {std::string(), (dir / "missing").string(), dangling.string(),
                                    (dir / "adir").string(), std::string("/dev/null")}) {
        loadScreenPicture(name);
        EXPECT_EQ(video().planes, before) << name;
    }
    // Not the graphics mode: nothing, in either text width.
    for (const int width : {40, 80}) {
        selectTextMode();
        setTextWidth(width);
        // Copied after the mode and width are set, because those calls change the cells
        // themselves.
        const auto planes = video().planes;
        const auto cells = video().cells;
        loadScreenPicture(real);
        EXPECT_EQ(video().planes, planes);
        EXPECT_EQ(video().cells, cells);
    }
}

// A host that keeps what it is told, and does nothing else.
struct Listener : pc::Host {
    std::vector<std::string> told;
    void tell(const std::string& line) override { told.push_back(line); }
    double nowMs() override { return 0; }
    long long timeOfDayHundredths() override { return 0; }
    void wait(pc::WaitKind, std::optional<double>) override {}
    void sound(const pc::SoundEntry&) override {}
};

TEST_F(Picture, APictureThatCannotBeShownIsNamedWithItsFolder) {
    struct Case {
        const char* what;
        // Runs on a fresh, empty folder before the load.
        std::function<void(const fs::path& dir)> make;
        std::string name;
        const char* told;   // DIR: the test's folder; empty: nothing is told
    };
    const auto file = [](const char* name, size_t bytes, fs::perms perms = fs::perms::owner_read) {
        // Captures by value, because the returned function runs long after this call has ended.
        return [=](const fs::path& d) {
            fs::create_directories((d / name).parent_path());
            // The temporary stream closes at the end of this statement, so the contents are
            // written before the permissions are narrowed.
            std::ofstream(d / name, std::ios::binary) << std::string(bytes, '\x11');
            fs::permissions(d / name, perms);
        };
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "tibrox.qz",
         "the title picture tibrox.qz is not in DIR; the title screen stays black"},
        {"missing, in a folder of its own", [](const fs::path& d) { fs::create_directories(d / "pics"); }, "pics/tibrox.qz",
         "the title picture tibrox.qz is not in DIR/pics; the title screen stays black"},
        {"a folder in its place", [](const fs::path& d) { fs::create_directories(d / "tibrox.qz"); }, "tibrox.qz",
         "cannot read the title picture tibrox.qz in DIR: Is a directory; the title screen stays black"},
        {"unreadable", file("tibrox.qz", 32000, fs::perms::none), "tibrox.qz",
         "cannot read the title picture tibrox.qz in DIR: Permission denied; the title screen stays black"},
        {"empty", file("tibrox.qz", 0), "tibrox.qz",
         "cannot read the title picture tibrox.qz in DIR: it is empty; the title screen stays black"},
        {"short: shown as far as it goes", file("tibrox.qz", 100), "tibrox.qz", ""},
        {"whole", file("tibrox.qz", 32000), "tibrox.qz", ""},
    };
    for (const Case& c : cases) {
        const fs::path here = dir / "case";
        // Clears what the previous case made under the same name, such as a folder or an
        // unreadable file.
        fs::remove_all(here);
        fs::create_directories(here);
        c.make(here);
        // In the folder, as the game is started, and without root's power to read anything.
        const std::string told = testing_support::unprivileged([&] {
            // The names are relative, so the folder in the message depends on this change; a
            // failure returns a text that matches no case.
            if (chdir(here.c_str()) != 0) return std::string("no chdir");
            Listener listener;
            pc::installHost(listener);
            loadScreenPicture(c.name);
            // Removed while listener still exists, as it is local to this function.
            pc::removeHost();
            std::string out;
            for (const std::string& line : listener.told) out += line + "\n";
            return out;
        });
        std::string expected = c.told;
        if (const size_t at = expected.find("DIR"); at != std::string::npos) expected.replace(at, 3, here.string());
        // An empty expectation demands no message at all; otherwise exactly one line must have
        // been told.
        EXPECT_EQ(told, expected.empty() ? "" : expected + "\n") << c.what;
    }
}

}  // namespace
