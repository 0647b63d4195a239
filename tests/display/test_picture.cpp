// Tests of the screen picture loader: whole, short, long and missing files, and the modes it skips.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/screen.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

pc::Video& video() { return pc::machine().video; }

// Gives each test a private folder and a machine in graphics mode, the mode in which the loader
// draws. The write method makes picture files whose bytes are known by position, and fillOld marks
// the planes so that untouched bytes can be told from loaded ones.
class Picture : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("vorlan_picture_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        pc::resetMachine();
        selectGraphicsMode();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file whose byte i is (i * 7 + 1) & 255, or all one value.
    std::string write(const std::string& name, size_t bytes, int fill = -1) {
        // The default fill of -1 selects the pattern; 0 to 255 repeats one value. The stream
        // closes on return, so the caller gets the name of a complete file.
        const fs::path path = dir / name;
        std::ofstream out(path, std::ios::binary);
        for (size_t i = 0; i < bytes; ++i) out.put(static_cast<char>(fill >= 0 ? fill : static_cast<int>((i * 7 + 1) & 255)));
        return path.string();
    }
    // The pattern repeats every 256 bytes, but a plane is 8000 bytes, so the same offset in the
    // next plane differs by 8000 * 7 mod 256 = 192. Data loaded into the wrong plane therefore
    // shows up.
    static uint8_t fileByte(size_t i) { return static_cast<uint8_t>((i * 7 + 1) & 255); }
    // The old content each plane byte keeps: a pattern the file never writes at that offset.
    static uint8_t oldByte(size_t plane, size_t i) { return static_cast<uint8_t>(~fileByte(plane * 8000 + i)); }
    void fillOld() {
        for (size_t p = 0; p < 4; ++p)
            for (size_t i = 0; i < 8000; ++i) video().planes[p][i] = oldByte(p, i);
    }
};

TEST_F(Picture, ReadsPlaneByPlaneAndKeepsWhatAShortFileDoesNotReach) {
    // The sizes sit on and beside the plane borders: 7999 leaves one byte of plane 0 old, 10000
    // ends 2000 bytes into plane 1, and 40000 has 8000 bytes too many, which must change nothing.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{7999}, size_t{8000}, size_t{10000}, size_t{31999},
                              size_t{32000}, size_t{40000}}) {
        const std::string name = write("pic" + std::to_string(size), size);
        // Refilled for each size, or bytes from the previous picture would stand where old content
        // is expected.
        fillOld();
        loadScreenPicture(name);
        for (size_t p = 0; p < 4; ++p)
            for (size_t i = 0; i < 8000; ++i) {
                const size_t at = p * 8000 + i;
                // With 10000 bytes, plane 1 byte 1999 is file byte 9999 and is loaded; byte 2000
                // would be file byte 10000 and stays old.
                const uint8_t want = at < size ? fileByte(at) : oldByte(p, i);
                ASSERT_EQ(video().planes[p][i], want) << "file of " << size << ", plane " << p << ", byte " << i;
            }
    }
}

// Plane p supplies bit p of a pixel's colour, so 16000 bytes of ones fill planes 0 and 1 and give
// 1 + 2 = 3.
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
    loadScreenPicture(write("ones", 10000, 255));
    // A row takes 320 / 8 = 40 bytes per plane, so the 2000 bytes left for plane 1 cover rows 0 to
    // 49. The last pixel of row 49 has both bits, the first of row 50 only bit 0.
    EXPECT_EQ(video().pixel(319, 49), 3);
    EXPECT_EQ(video().pixel(0, 50), 1);
}

TEST_F(Picture, NothingHappensWhenThereIsNoPictureToRead) {
    const std::string real = write("real", 32000, 255);
    const fs::path dangling = dir / "dangling";
    fs::create_symlink(dir / "nowhere", dangling);
    fs::create_directories(dir / "adir");
    // A patterned screen also reveals a load that merely blanks the planes.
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
        // Copied after the mode and width are set, so that only the load can account for a
        // difference.
        const auto planes = video().planes;
        const auto cells = video().cells;
        loadScreenPicture(real);
        EXPECT_EQ(video().planes, planes);
        EXPECT_EQ(video().cells, cells);
    }
}

}  // namespace
