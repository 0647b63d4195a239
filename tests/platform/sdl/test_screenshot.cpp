// Tests of the window's screenshot files: each screenshot gets a file of its own, however many are
// taken in one second, and a folder that cannot take it is told. (A PNG file on a full disk:
// tests/platform/png.)
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/frame.h"
#include "platform/png/png_file.h"
#include "platform/sdl/screenshot.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::fileContents;
using testing_support::TempFolder;

pc::Frame smallFrame(uint32_t colour) {
    pc::Frame frame;
    frame.width = 8;
    frame.height = 6;
    frame.rgb.assign(48, colour);
    return frame;
}

std::tm aMoment() {
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 25;
    local.tm_hour = 3;
    local.tm_min = 42;
    local.tm_sec = 18;
    return local;
}

TEST(Screenshot, EachOfOneSecondGetsAFileOfItsOwn) {
    TempFolder folder;
    // Another file with the second's first name is the player's: it stays as it is.
    folder.write("vorlandimestrak-20261225-034218.png", "not a screenshot of this run");
    const std::tm local = aMoment();
    std::vector<std::string> written;
    for (const uint32_t colour : {0xff0000u, 0x00ff00u, 0x0000ffu}) {
        std::string error;
        written.push_back(pc::writeScreenshot(smallFrame(colour), folder.path().string(), local, error));
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(written, (std::vector<std::string>{folder / "vorlandimestrak-20261225-034218-2.png",
                                                 folder / "vorlandimestrak-20261225-034218-3.png",
                                                 folder / "vorlandimestrak-20261225-034218-4.png"}));
    EXPECT_EQ(fileContents(folder / "vorlandimestrak-20261225-034218.png"), "not a screenshot of this run");
    // Each file is the picture it was named for.
    for (size_t i = 0; i < written.size(); ++i) {
        int width = 0, height = 0;
        std::vector<uint32_t> rgb;
        std::string error;
        ASSERT_TRUE(pc::readPngFile(written[i], width, height, rgb, error)) << error;
        EXPECT_EQ(rgb, smallFrame(std::vector<uint32_t>{0xff0000u, 0x00ff00u, 0x0000ffu}[i]).rgb) << written[i];
    }
    // A folder that cannot take it is told, not tried under a thousand names.
    std::string error;
    EXPECT_EQ(pc::writeScreenshot(smallFrame(0), folder / "gone", local, error), "");
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
