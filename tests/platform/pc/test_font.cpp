// Tests of the generated code page 437 fonts: every glyph present, the VGA ninth column, known shapes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/pc/font.h"

namespace {

bool blank8(int code) {
    for (const uint8_t row : pc::Font8x8[code])
        if (row) return false;
    return true;
}

bool blank16(int code) {
    for (const uint16_t row : pc::Font9x16[code])
        if (row) return false;
    return true;
}

TEST(Font, OnlyNulSpaceAndCode255AreBlank) {
    for (int code = 0; code < 256; ++code) {
        // The check runs both ways: these three codes must be empty, and every other code must
        // have at least one pixel set in both fonts.
        const bool expectBlank = code == 0 || code == 32 || code == 255;
        EXPECT_EQ(blank8(code), expectBlank) << "8x8 code " << code;
        EXPECT_EQ(blank16(code), expectBlank) << "9x16 code " << code;
    }
}

TEST(Font, NinthColumnRepeatsEighthOnlyForLineDrawingCodes) {
    // Counts the ninth-column pixels that are set. Without it, a font with both columns empty
    // throughout would pass the comparison below.
    int joined = 0;
    for (int code = 0; code < 256; ++code)
        for (int y = 0; y < 16; ++y) {
            const unsigned row = pc::Font9x16[code][y];
            ASSERT_EQ(row & ~0x1FFu, 0u) << "code " << code << " row " << y << " wider than 9";
            // Bit 8 is the leftmost pixel and bit 0 the ninth, so the eighth is bit 1: 0x1FF gives
            // 1 and 1, 0x1FE gives 1 and 0.
            const unsigned eighth = (row >> 1) & 1, ninth = row & 1;
            // The range is 192 to 223. The vertical line, 179, lies outside it, so its ninth
            // column must stay empty.
            if (code >= 0xC0 && code <= 0xDF) {
                EXPECT_EQ(ninth, eighth) << "code " << code << " row " << y;
                joined += static_cast<int>(ninth);
            } else {
                EXPECT_EQ(ninth, 0u) << "code " << code << " row " << y;
            }
        }
    EXPECT_GT(joined, 0);  // ─ and the like reach the right edge so they join their neighbour
}

struct Shape {
    int code;
    std::array<uint8_t, 8> rows;
};

TEST(Font, KnownShapes8x8) {
    // Rows run from top to bottom with bit 7 at the left, so 0x18 sets the two middle columns.
    const std::vector<Shape> shapes = {
        {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // █
        {223, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // ▀
        {220, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // ▄
        {179, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},  // │
    };
    for (const Shape& s : shapes)
        for (int y = 0; y < 8; ++y) EXPECT_EQ(pc::Font8x8[s.code][y], s.rows[static_cast<size_t>(y)]) << s.code << " row " << y;

    // ─ is one full row and nothing else.
    int fullRows = 0;
    // The line may sit on whichever row the font puts it; the test asks only that one row is full
    // and the others empty.
    for (const uint8_t row : pc::Font8x8[196]) {
        EXPECT_TRUE(row == 0 || row == 0xFF);
        fullRows += row == 0xFF;
    }
    EXPECT_EQ(fullRows, 1);
}

TEST(Font, BoxCornersOpenTowardsTheirLines) {
    // ┌ 218 reaches right and down but not up; ┘ 217 reaches left and up but not down.
    const auto& down = pc::Font8x8[218];
    // Rows 0 and 7 are the top and bottom edges of the cell. Row 4 must carry the horizontal
    // stroke, where 0x01 is the right edge and 0x80 the left.
    EXPECT_EQ(down[0], 0);
    EXPECT_NE(down[7], 0);
    EXPECT_NE(down[4] & 0x01, 0);
    EXPECT_EQ(down[4] & 0x80, 0);
    const auto& up = pc::Font8x8[217];
    EXPECT_NE(up[0], 0);
    EXPECT_EQ(up[7], 0);
    EXPECT_NE(up[4] & 0x80, 0);
    EXPECT_EQ(up[4] & 0x01, 0);
}

TEST(Font, TextFontFillsItsCellForFullBlock) {
    // All nine bits are set: 219 is 0xDB, inside the range whose ninth column repeats the eighth.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(pc::Font9x16[219][y], 0x1FF) << "row " << y;
}

}  // namespace
