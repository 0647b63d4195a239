// The 5x5 card picture: frame, rank corners, the ten, suit symbol and colour, and the blank card.
#include <string>
#include <vector>

#include "table/card_face.h"
#include "tests/support/table_screen.h"

namespace {

using screenreading::cardColouredAs;
using screenreading::cardPictureAt;
using screenreading::cellAt;

const std::string V = std::string(1, static_cast<char>(179));
std::string frameRow(char left, char right) {
    return std::string(1, left) + std::string(3, static_cast<char>(196)) + std::string(1, right);
}
const std::string Top = frameRow(static_cast<char>(218), static_cast<char>(191));
const std::string Bottom = frameRow(static_cast<char>(192), static_cast<char>(217));

std::vector<std::string> picture(const std::string& row2, const std::string& row3, const std::string& row4) {
    return {Top, V + row2 + V, V + row3 + V, V + row4 + V, Bottom};
}

std::vector<std::string> faceGrid() {
    std::vector<std::string> rows;
    for (size_t i = 1; i <= 5; ++i) rows.push_back(std::string(CardFace[i].begin() + 1, CardFace[i].end()));
    return rows;
}

using CardFaceTest = tabletest::TableScreen;

// Cards drawn one after another at the same place, so that each inherits the grid of the one before.
TEST_F(CardFaceTest, SuccessiveCardsShowTheirOwnFaces) {
    const struct {
        const char* code;
        std::vector<std::string> rows;
        int colour;
    } cases[] = {
        {" 7h", picture("7  ", " \x03 ", "  7"), 4},
        {"10s", picture("10 ", " \x06 ", " 10"), 8},
        {" Dr", picture("D  ", " \x04 ", "  D"), 4},   // after a ten: the inner "0" and "1" are gone
        {" 1k", picture("1  ", " \x05 ", "  1"), 8},
        {"10r", picture("10 ", " \x04 ", " 10"), 4},
        {" Vs", picture("V  ", " \x06 ", "  V"), 8},
    };
    for (const auto& c : cases) {
        setColour(2);
        drawCard(c.code, 10, 7);
        EXPECT_EQ(faceGrid(), c.rows) << c.code;
        EXPECT_EQ(cardPictureAt(10, 7), c.rows) << c.code;
        EXPECT_TRUE(cardColouredAs(10, 7, c.colour)) << c.code;
        EXPECT_EQ(pc::machine().video.foreground, 14) << c.code;
        EXPECT_TRUE(Game.FrameReady);
    }
}

TEST_F(CardFaceTest, BlankCardEmptiesThePlaceAndTheNextCardRebuildsTheFrame) {
    drawCard("10h", 10, 13);
    setColour(9);
    buildCardFace(BlankCard);
    EXPECT_EQ(pc::machine().video.foreground, 9);   // the blank card keeps the colour
    EXPECT_FALSE(Game.FrameReady);
    printCardFace(10, 13);
    EXPECT_EQ(cardPictureAt(10, 13), std::vector<std::string>(5, "     "));
    EXPECT_EQ(pc::machine().video.foreground, 14);
    EXPECT_EQ(cellAt(10, 12).code, ' ');

    drawCard(" 2k", 10, 13);
    EXPECT_EQ(cardPictureAt(10, 13), picture("2  ", " \x05 ", "  2"));
    EXPECT_TRUE(cardColouredAs(10, 13, 8));
}

TEST_F(CardFaceTest, PrintsOnlyTheTwentyFiveCellsOfItsPlace) {
    tabletest::markBox(3, 17, 9, 25);
    drawCard(" 9h", 4, 19);
    for (int row = 3; row <= 9; ++row)
        for (int column = 17; column <= 25; ++column) {
            const bool inside = row >= 4 && row <= 8 && column >= 19 && column <= 23;
            if (!inside) {
                EXPECT_EQ(cellAt(row, column).code, 'X') << row << "," << column;
            }
        }
}

TEST_F(CardFaceTest, OneStepPerServiceCall) {
    countSteps();
    drawCard(" 4r", 10, 1);
    const long long card = steps();
    countSteps();
    drawCard(BlankCard, 10, 1);
    const long long blank = steps();
    // Colour, 25 placements and 25 prints, colour 14; the blank card sets no colour of its own.
    EXPECT_EQ(card, 52);
    EXPECT_EQ(blank, 51);
}

}  // namespace
