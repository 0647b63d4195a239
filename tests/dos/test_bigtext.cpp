// Tests of the big glyph renderer: square positions and sizes, the game's emblems and title, and
// the F10 trap between squares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/screen.h"
#include "platform/pc/font.h"
#include "platform/pc/machine.h"

namespace {

pc::Video& video() { return pc::machine().video; }

struct Box {
    int left = 999, top = 999, right = -1, bottom = -1;
    int count = 0;
};

// The pixels that differ from colour 0.
Box paintedBox() {
    Box b;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (video().pixel(x, y) != 0) {
                ++b.count;
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

class BigText : public ::testing::Test {
protected:
    void SetUp() override {
        pc::resetMachine();
        selectGraphicsMode();
    }
};

TEST_F(BigText, TheGameEmblemsAndTitleStayInTheirBoxes) {
    struct Case {
        float y, x;
        std::string text;
        int size, colour;
        int left, top, right, bottom;  // the most the call may cover
    };
    const std::vector<Case> cases = {
        {20, 20, "\x03", 4, 4, 22, 18, 54, 57},
        {20, 259, "\x06", 4, 8, 261, 18, 293, 57},
        {149, 20, "\x05", 4, 8, 22, 147, 54, 186},
        {149, 259, "\x04", 4, 4, 261, 147, 293, 186},
        {4, 20, " Vorlandimestrak", 2, 9, 21, 3, 277, 26},
    };
    for (const Case& c : cases) {
        clearScreen();
        drawBigText(c.y, c.x, c.text, c.size, c.colour);
        const Box b = paintedBox();
        ASSERT_GT(b.count, 0) << c.text;
        EXPECT_GE(b.left, c.left) << c.text;
        EXPECT_GE(b.top, c.top) << c.text;
        EXPECT_LE(b.right, c.right) << c.text;
        EXPECT_LE(b.bottom, c.bottom) << c.text;
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                if (video().pixel(x, y) != 0) {
                    ASSERT_EQ(video().pixel(x, y), c.colour) << c.text;
                }
    }
    // The club of the standard font uses all eight rows and columns 0 to 6 (bits 7 to 1).
    clearScreen();
    drawBigText(149, 20, "\x05", 4, 8);
    const Box club = paintedBox();
    EXPECT_EQ(club.left, 22);
    EXPECT_EQ(club.right, 50);
    EXPECT_EQ(club.top, 147);
    EXPECT_EQ(club.bottom, 186);
}

TEST_F(BigText, TheHeartIsItsGlyphInSquaresOfFiveSpacedFourAndFive) {
    drawBigText(20, 20, "\x03", 4, 4);
    // Square centres: columns 24, 28 ... 52 for bits 7 to 0; rows 20, 25 ... 55 for glyph rows 0 to 7.
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) {
            const bool set = (pc::Font8x8[3][r] >> b) & 1;
            EXPECT_EQ(video().pixel(20 + (8 - b) * 4, 20 + r * 5), set ? 4 : 0) << r << "/" << b;
        }
    // The heart's point (row 6, one bit) is a single square of 5x5 pixels centred at (36, 50).
    ASSERT_EQ(pc::Font8x8[3][6], 0x10);
    ASSERT_EQ(pc::Font8x8[3][7], 0x00);
    for (int y = 48; y <= 53; ++y)
        for (int x = 32; x <= 40; ++x) {
            const bool inside = x >= 34 && x <= 38 && y <= 52;
            EXPECT_EQ(video().pixel(x, y), inside ? 4 : 0) << x << "," << y;
        }
}

TEST_F(BigText, SpacesAdvanceAndClearBitsKeepThePicture) {
    drawBigText(50, 40, "A", 2, 3);
    const auto single = video().planes;
    clearScreen();
    drawBigText(50, 24, " A", 2, 3);  // the space takes 8 x 2 = 16 pixels
    EXPECT_EQ(video().planes, single);

    clearScreen();
    drawBigText(50, 24, "", 2, 3);
    EXPECT_EQ(paintedBox().count, 0);

    // Over a picture of colour 6, only the squares change.
    fillBox(0, 0, 319, 199, 6);
    drawBigText(20, 20, "\x03", 4, 4);
    EXPECT_EQ(video().pixel(22, 18), 6);  // a clear bit of the heart's top row (bit 7)
    EXPECT_EQ(video().pixel(28, 20), 4);
    EXPECT_EQ(video().pixel(100, 100), 6);
    EXPECT_EQ(video().foreground, 15);
    EXPECT_EQ(video().cursorColumn, 1);
}

struct Quit {};
int reactions = 0;
void quitReaction() {
    ++reactions;
    throw Quit{};
}

TEST_F(BigText, EachSquareIsAStep) {
    int bits = 0;
    for (const uint8_t row : pc::Font8x8[3])
        for (int b = 0; b < 8; ++b) bits += (row >> b) & 1;
    armF10Trap(quitReaction);
    const long long before = pc::machine().trap.steps;
    drawBigText(20, 20, "\x03", 4, 4);
    EXPECT_EQ(pc::machine().trap.steps - before, bits);

    // F10 during the drawing: the reaction comes before the fourth square, leaving three drawn.
    clearScreen();
    reactions = 0;
    pc::machine().trap.quitAtStep = pc::machine().trap.steps + 4;
    EXPECT_THROW(drawBigText(20, 20, "\x03", 4, 4), Quit);
    EXPECT_EQ(reactions, 1);
    // Row 0 (0x6C) has bits 2, 3, 5, 6; the first three squares drawn are bits 2, 3 and 5.
    EXPECT_EQ(video().pixel(20 + 6 * 4, 20), 4);
    EXPECT_EQ(video().pixel(20 + 5 * 4, 20), 4);
    EXPECT_EQ(video().pixel(20 + 3 * 4, 20), 4);
    EXPECT_EQ(video().pixel(20 + 2 * 4, 20), 0);
}

}  // namespace
