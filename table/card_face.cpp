// The 5x5 picture of one card: building the CardFace grid and printing it.
#include "table/card_face.h"

#include "dos/screen.h"
#include "texts/texts.h"
#include "record/state.h"

namespace {
char& cell(int row, int column) { return CardFace[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

void setUpFrame() {
    cell(2, 4) = ' ';
    cell(3, 4) = ' ';
    cell(3, 2) = ' ';
    cell(4, 2) = ' ';
    cell(1, 1) = static_cast<char>(218);
    cell(1, 5) = static_cast<char>(191);
    cell(5, 1) = static_cast<char>(192);
    cell(5, 5) = static_cast<char>(217);
    for (int n = 2; n <= 4; ++n) {
        cell(1, n) = static_cast<char>(196);
        cell(5, n) = static_cast<char>(196);
        cell(n, 1) = static_cast<char>(179);
        cell(n, 5) = static_cast<char>(179);
    }
}
}  // namespace

void buildCardFace(const CardCode& code) {
    if (!Game.FrameReady) {
        Game.FrameReady = true;
        setUpFrame();
    }
    if (code == BlankCard) {
        // An empty place: all 25 cells blank, in whatever colour is current. The frame must be
        // set up again for the next card.
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j) cell(i, j) = ' ';
        Game.FrameReady = false;
        return;
    }
    cell(2, 3) = ' ';
    cell(4, 3) = ' ';
    if (cellChar(code, 1) == ' ') {
        // The rank character as the language writes it: the original's "V", "D", "R" and "1", or
        // another language's own letters for the jack, queen, king and ace.
        cell(2, 2) = faceLetter(cellChar(code, 2));
        cell(4, 4) = faceLetter(cellChar(code, 2));
    } else {
        // The ten: "10" in both corners.
        cell(2, 2) = '1';
        cell(2, 3) = '0';
        cell(4, 3) = '1';
        cell(4, 4) = '0';
    }
    // A code without a suit letter leaves the centre cell and the colour as they were.
    if (const Suit* suit = suitOf(cellChar(code, 3))) {
        cell(3, 3) = suit->Symbol;
        setColour(suit->Colour);
    }
}

void printCardFace(int top, int left) {
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) {
            placeCursor(top + i - 1, left + j - 1);
            // The cell's one character, printed from the grid where it stands.
            printText(std::string_view(&cell(i, j), 1), true);
        }
    setColour(14);
}

void drawCard(const CardCode& code, int top, int left) {
    buildCardFace(code);
    printCardFace(top, left);
}
