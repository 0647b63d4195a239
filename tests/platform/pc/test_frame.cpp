// Tests of the displayed picture (both modes, ground shade, blinking, 40-column doubling), of the
// blink phase the drawing hosts follow, and of reading graphics-mode cells back from their pixels.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/pc/blink.h"
#include "platform/pc/font.h"
#include "platform/pc/frame.h"
#include "platform/pc/palette.h"

namespace {

// Draws code in colour over colour 0 into one 8x8 cell, as the text services do.
void paintGlyph(pc::Video& v, int row, int column, int code, int colour) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool on = pc::Font8x8[code][y] & (0x80 >> x);
            v.setPixel((column - 1) * 8 + x, (row - 1) * 8 + y, on ? colour : 0);
        }
}

class GraphicsFrame : public ::testing::Test {
protected:
    void SetUp() override { video.mode = pc::ModeGraphics; video.columns = 40; }
    pc::Video video;
};

TEST_F(GraphicsFrame, GlyphsReadBackAsCodeAndColour) {
    struct Case {
        int code, colour;
    };
    const std::vector<Case> cases = {
        {'A', 15}, {'q', 1}, {3, 4}, {6, 8}, {196, 7}, {205, 14}, {201, 9}, {223, 12}, {254, 13}, {1, 2}, {219, 3},
    };
    for (const Case& c : cases) {
        paintGlyph(video, 12, 20, c.code, c.colour);
        const pc::CellReading r = pc::readCell(video, 12, 20);
        EXPECT_FALSE(r.unreadable) << c.code;
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.colour, c.colour) << c.code;
    }
}

TEST_F(GraphicsFrame, WholeScreenReadsBackCellByCell) {
    // A different code and colour in every cell, so that a wrong row or column offset shows.
    for (int row = 1; row <= pc::Rows; ++row)
        for (int column = 1; column <= 40; ++column) {
            const int n = (row - 1) * 40 + column;
            paintGlyph(video, row, column, n % 256, 1 + n % 15);
        }
    for (int row = 1; row <= pc::Rows; ++row)
        for (int column = 1; column <= 40; ++column) {
            const int n = (row - 1) * 40 + column;
            const int code = n % 256;
            const pc::CellReading r = pc::readCell(video, row, column);
            ASSERT_FALSE(r.unreadable) << row << "," << column;
            if (code == 0 || code == 32 || code == 255) {  // blank glyphs read as an empty cell
                EXPECT_EQ(r.code, ' ');
                EXPECT_EQ(r.colour, -1);
            } else {
                EXPECT_EQ(r.code, code) << row << "," << column;
                EXPECT_EQ(r.colour, 1 + n % 15) << row << "," << column;
            }
        }
}

TEST_F(GraphicsFrame, BlankAndFullCells) {
    pc::CellReading r = pc::readCell(video, 1, 1);
    EXPECT_EQ(r.code, ' ');
    EXPECT_EQ(r.colour, -1);
    EXPECT_FALSE(r.unreadable);
    // A cell filled in one colour reads as █ (as a filled box leaves it).
    for (int y = 192; y < 200; ++y)
        for (int x = 312; x < 320; ++x) video.setPixel(x, y, 10);
    r = pc::readCell(video, 25, 40);
    EXPECT_EQ(r.code, 219);
    EXPECT_EQ(r.colour, 10);
    EXPECT_FALSE(r.unreadable);
}

TEST_F(GraphicsFrame, WhatNoGlyphShowsIsUnreadable) {
    paintGlyph(video, 5, 5, 'A', 14);
    video.setPixel(33, 39, 2);  // one pixel of a second colour
    EXPECT_TRUE(pc::readCell(video, 5, 5).unreadable);

    paintGlyph(video, 6, 6, 'H', 14);
    video.setPixel(40, 40, 0);  // a glyph with a pixel missing is no glyph
    EXPECT_TRUE(pc::readCell(video, 6, 6).unreadable);

    // A glyph over a coloured ground: two colours and no colour 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) video.setPixel(x, 56 + y, (pc::Font8x8['x'][y] & (0x80 >> x)) ? 15 : 4);
    EXPECT_TRUE(pc::readCell(video, 8, 1).unreadable);

    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 1}, {26, 1}, {1, 0}, {1, 41}, {-3, 90}})
        EXPECT_TRUE(pc::readCell(video, row, column).unreadable) << row << "," << column;
}

TEST_F(GraphicsFrame, ColourZeroShowsInTheGroundShade) {
    video.setPixel(0, 0, 9);
    video.setPixel(319, 199, 15);
    video.setPixel(161, 100, 6);
    pc::Frame frame;
    for (const int shade : {0, 7, 12}) {
        video.groundShade = shade;
        pc::renderFrame(video, true, frame);
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 200);
        ASSERT_EQ(frame.rgb.size(), 320u * 200u);
        EXPECT_EQ(frame.rgb[0], pc::Palette[9]);
        EXPECT_EQ(frame.rgb[199 * 320 + 319], pc::Palette[15]);
        EXPECT_EQ(frame.rgb[100 * 320 + 161], pc::Palette[6]);
        EXPECT_EQ(frame.rgb[1], pc::Palette[shade]);
        EXPECT_EQ(frame.rgb[100 * 320 + 160], pc::Palette[shade]);
    }
}

TEST_F(GraphicsFrame, EveryColourRendersAtItsPixel) {
    for (int x = 0; x < 16; ++x) video.setPixel(x + 3, 7, x);  // straddles a byte boundary
    video.groundShade = 1;
    pc::Frame frame;
    pc::renderFrame(video, false, frame);
    for (int x = 1; x < 16; ++x) EXPECT_EQ(frame.rgb[7 * 320 + x + 3], pc::Palette[x]) << x;
    EXPECT_EQ(frame.rgb[7 * 320 + 3], pc::Palette[1]);
}

class TextFrame : public ::testing::Test {
protected:
    // The colour expected at glyph pixel (gx, gy) of a text cell whose left edge is at x0.
    void expectCell(const pc::Frame& f, int x0, int y0, int scale, uint8_t ch, uint32_t fg, uint32_t bg, bool drawn) {
        for (int gy = 0; gy < 16; ++gy)
            for (int gx = 0; gx < 9 * scale; ++gx) {
                const bool on = drawn && (pc::Font9x16[ch][gy] & (0x100 >> (gx / scale)));
                ASSERT_EQ(f.rgb[static_cast<size_t>((y0 + gy) * 720 + x0 + gx)], on ? fg : bg)
                    << "pixel " << gx << "," << gy;
            }
    }
    pc::Video video;
    pc::Frame frame;
};

TEST_F(TextFrame, EightyColumnsOneToOneWithCellColours) {
    video.cell(1, 1) = {'A', 0x1E};     // yellow on blue
    video.cell(25, 80) = {196, 0x74};   // red on light grey: ─ reaches the ninth column
    video.cell(3, 41) = {'g', 0xC2};    // background 12 shows as 4, and blinks
    pc::renderFrame(video, true, frame);
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 400);
    ASSERT_EQ(frame.rgb.size(), 720u * 400u);
    expectCell(frame, 0, 0, 1, 'A', pc::Palette[14], pc::Palette[1], true);
    expectCell(frame, 79 * 9, 24 * 16, 1, 196, pc::Palette[4], pc::Palette[7], true);
    expectCell(frame, 40 * 9, 2 * 16, 1, 'g', pc::Palette[2], pc::Palette[4], true);
    expectCell(frame, 9, 0, 1, ' ', pc::Palette[7], pc::Palette[0], true);
}

TEST_F(TextFrame, BlinkingTextHidesInTheDarkPhaseOnly) {
    video.cell(5, 36) = {'G', 0x9C};  // blinking light red on blue
    video.cell(5, 37) = {'R', 0x1C};  // the same, steady
    for (const bool visible : {true, false}) {
        pc::renderFrame(video, visible, frame);
        expectCell(frame, 35 * 9, 4 * 16, 1, 'G', pc::Palette[12], pc::Palette[1], visible);
        expectCell(frame, 36 * 9, 4 * 16, 1, 'R', pc::Palette[12], pc::Palette[1], true);
    }
}

TEST(BlinkPhase, OnAndOffForSixteenFramesEachAtSeventyHertz) {
    constexpr double Half = 16 * 1000.0 / 70;  // 228.57 ms
    struct Case {
        double ms;
        bool visible;
        double nextFlip;
    };
    const std::vector<Case> cases = {
        {0, true, Half},
        {Half - 0.01, true, Half},
        {Half, false, 2 * Half},  // a flip moment belongs to the new phase; the next flip is the one after
        {2 * Half, true, 3 * Half},
        {100 * Half + 1, true, 101 * Half},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::blinkVisibleAt(c.ms), c.visible) << c.ms;
        EXPECT_DOUBLE_EQ(pc::nextBlinkFlip(c.ms), c.nextFlip) << c.ms;
    }
}

TEST_F(TextFrame, OnlyABlinkingCellOnTheScreenWakesTheHostForFlips) {
    EXPECT_FALSE(pc::textBlinks(video));
    video.cell(25, 80) = {'x', 0x87};  // the screen's last cell
    EXPECT_TRUE(pc::textBlinks(video));
    // In 40 columns the screen ends at half the cells: what lies beyond is not shown.
    video.mode = pc::ModeText40;
    video.columns = 40;
    EXPECT_FALSE(pc::textBlinks(video));
    video.cell(25, 40) = {'x', 0x87};
    EXPECT_TRUE(pc::textBlinks(video));
    // The graphics mode has no blinking text, whatever the cells hold.
    video.mode = pc::ModeGraphics;
    EXPECT_FALSE(pc::textBlinks(video));
}

TEST_F(TextFrame, FortyColumnsAreDoubledInWidth) {
    video.mode = pc::ModeText40;
    video.columns = 40;
    video.cell(1, 2) = {'W', 0x0F};
    video.cell(2, 40) = {201, 0x30};
    pc::renderFrame(video, true, frame);
    ASSERT_EQ(frame.width, 720);
    expectCell(frame, 18, 0, 2, 'W', pc::Palette[15], pc::Palette[0], true);
    expectCell(frame, 39 * 18, 16, 2, 201, pc::Palette[0], pc::Palette[3], true);
}

TEST_F(TextFrame, FrameFollowsAModeSwitch) {
    video.mode = pc::ModeGraphics;
    pc::renderFrame(video, true, frame);
    EXPECT_EQ(frame.rgb.size(), 320u * 200u);
    video.mode = pc::ModeText80;
    video.cell(1, 1) = {219, 0x0A};
    pc::renderFrame(video, true, frame);
    EXPECT_EQ(frame.rgb.size(), 720u * 400u);
    expectCell(frame, 0, 0, 1, 219, pc::Palette[10], pc::Palette[0], true);
}

}  // namespace

// High contrast: every colour stands out from every ground by 4.5:1 or more, and a colour on its
// own ground is the ground (a text written in the ground colour stays out of view); the original's
// colours are the palette's on every ground.
TEST(Contrast, HighContrastStandsOutOnEveryGroundAndTheOriginalIsThePalette) {
    const pc::ShownColours& high = pc::shownColours(pc::Contrast::High);
    const pc::ShownColours& original = pc::shownColours(pc::Contrast::Original);
    for (int ground = 0; ground < 16; ++ground)
        for (int colour = 0; colour < 16; ++colour) {
            EXPECT_EQ(original.on(colour, ground), pc::Palette[static_cast<size_t>(colour)]);
            if (colour == ground)
                EXPECT_EQ(high.on(colour, ground), high.ground(ground));
            else
                EXPECT_GE(pc::contrastRatio(high.on(colour, ground), high.ground(ground)), pc::LeastTextContrast)
                    << colour << " on " << ground;
        }
    // The table stays recognisable: its red and dark grey cards keep their colours on the white table.
    EXPECT_EQ(high.ground(7), 0xFFFFFFu);
    EXPECT_EQ(high.on(4, 7), pc::Palette[4]);
    EXPECT_EQ(high.on(8, 7), pc::Palette[8]);
}

TEST(Contrast, TheFrameIsShownInTheContrastChosen) {
    pc::Video video;
    video.mode = pc::ModeGraphics;
    video.groundShade = 7;
    video.setPixel(0, 0, 12);   // a score's light red pixel on the grey table
    video.setPixel(1, 0, 7);    // a text in the ground's colour
    pc::Frame frame;
    pc::renderFrame(video, true, frame);
    EXPECT_EQ(frame.rgb[0], pc::Palette[12]);
    EXPECT_EQ(frame.rgb[2], pc::Palette[7]);
    pc::renderFrame(video, true, frame, pc::Contrast::High);
    const pc::ShownColours& high = pc::shownColours(pc::Contrast::High);
    EXPECT_EQ(frame.rgb[0], high.on(12, 7));
    EXPECT_EQ(frame.rgb[1], frame.rgb[2]);
    EXPECT_GE(pc::contrastRatio(frame.rgb[0], frame.rgb[2]), pc::LeastTextContrast);
    // Text mode: the foreground as it shows on the cell's background.
    pc::Video text;
    text.cells[0] = {'A', 0x7E};   // yellow on light grey
    pc::renderFrame(text, true, frame, pc::Contrast::High);
    std::set<uint32_t> seen;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 9; ++x) seen.insert(frame.rgb[static_cast<size_t>(y * 720 + x)]);
    EXPECT_EQ(seen, (std::set<uint32_t>{high.on(14, 7), high.ground(7)}));
}
