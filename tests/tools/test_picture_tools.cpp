// Tests of the picture tools: the planar layout, the nearest-colour mapping, and the title picture
// as committed (made by our generator, readable on black and on light red).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/palette.h"
#include "tools/planar.h"

namespace {

TEST(Planar, PutsEachPixelInItsPlanesBytesAndBits) {
    struct Case {
        int x, y, colour;
        size_t byte;   // within a plane
        int bit;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 0, 7}, {7, 0, 2, 0, 0}, {9, 1, 8, 41, 6}, {319, 199, 15, 7999, 0}, {160, 100, 5, 4020, 7},
    };
    for (const Case& c : cases) {
        tools::ColourPicture picture{};
        picture[static_cast<size_t>(c.y * 320 + c.x)] = static_cast<uint8_t>(c.colour);
        const std::vector<uint8_t> bytes = tools::toPlanar(picture);
        ASSERT_EQ(bytes.size(), 32000u);
        for (int p = 0; p < 4; ++p) {
            const bool set = c.colour >> p & 1;
            EXPECT_EQ(bytes[static_cast<size_t>(p) * 8000 + c.byte], set ? 1 << c.bit : 0) << c.x << "," << c.y << " plane " << p;
        }
        EXPECT_EQ(tools::fromPlanar(bytes), picture);
    }
}

TEST(Planar, ShortFileReadsTheRestAsColourZero) {
    tools::ColourPicture picture{};
    picture.fill(15);
    std::vector<uint8_t> bytes = tools::toPlanar(picture);
    bytes.resize(24000);   // plane 3 missing
    const tools::ColourPicture back = tools::fromPlanar(bytes);
    EXPECT_EQ(back[0], 7);
    EXPECT_EQ(back[63999], 7);
}

TEST(NearestColour, MapsShadesToTheNearestOfTheSixteen) {
    for (int c = 0; c < 16; ++c) EXPECT_EQ(tools::nearestColour(pc::Palette[static_cast<size_t>(c)]), c);
    struct Case {
        uint32_t rgb;
        int colour;
    };
    const std::vector<Case> cases = {
        {0x101010, 0}, {0xFE5656, 12}, {0xB06010, 6}, {0x0000C0, 1}, {0x4040FF, 9}, {0xF0F0F0, 15}, {0x606060, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::nearestColour(c.rgb), c.colour) << std::hex << c.rgb;
}

TEST(TitlePicture, LeavesTheGroundAndTheEmblemsPlacesInColourZero) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(tools::readFile(VORLAN_SOURCE_DIR "/assets/tibrox.qz", bytes, error)) << error;
    ASSERT_EQ(bytes.size(), 32000u);
    const tools::ColourPicture picture = tools::fromPlanar(bytes);
    int ground = 0;
    for (uint8_t c : picture) {
        // Light red would vanish into the menu's light red ground.
        EXPECT_NE(c, 12);
        if (c == 0) ++ground;
    }
    EXPECT_GT(ground, 320 * 200 / 2);
    // The four emblems are drawn on plain ground.
    for (const int x0 : {22, 261})
        for (const int y0 : {18, 147})
            for (int y = y0; y <= y0 + 39; ++y)
                for (int x = x0; x <= x0 + 32; ++x)
                    ASSERT_EQ(picture[static_cast<size_t>(y * 320 + x)], 0) << x << "," << y;
}

}  // namespace
