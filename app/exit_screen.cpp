// The exit screen: the thank-you panel in 80-column text mode, then the end of the program.
#include "app/exit_texts.h"
#include "app/program.h"
#include "display/screen.h"

namespace {

// Prints, in another colour, a text the panel already holds at (row, column).
void overprint(int row, int column, int colour, const char* text) {
    placeCursor(row, column);
    setColour(colour);
    printText(dos(text), false);
}

void printRows(int first, int last) {
    for (int r = first; r <= last; ++r) printCentered80(r, dos(exitPanelRow(r)));
}

}  // namespace

void showExitScreen() {
    // The program is ending: an F10 pressed from here on no longer starts the reaction, which
    // would only lead to this same screen.
    beginProgramEnd();
    selectTextMode();
    setTextWidth(80);
    clearScreen();
    setColour(15);
    printRows(1, 3);
    overprint(2, 16, 9, "Bedankt voor het spelen van:");
    overprint(3, 23, 9, "Vorlandimestrak");
    setColour(15);
    printRows(4, 5);
    overprint(5, 16, 7, "Dit spelletje wordt");
    overprint(5, 36, 28, "GRATIS");  // 16 + 12: blinking light red
    setColour(15);
    printRows(6, 6);
    overprint(6, 16, 7, "door MORVENTAGLIUS verspreid.");
    overprint(6, 21, 11, "MORVENTAGLIUS");
    setColour(15);
    printRows(7, 20);
    overprint(18, 23, 3, "Vorlandimestrak");
    overprint(19, 20, 3, ExitMakerLine);
    for (int k = 0; k < 3; ++k) overprint(17 + k, 48, 13, AddressLines[static_cast<size_t>(k)]);
    for (int k = 0; k < 5; ++k) overprint(12 + k, 16, 14, OfferLines[static_cast<size_t>(k)]);
    setColour(15);
    overprint(8, 18, 10, "Kopieer dit spel zoveel");
    overprint(9, 18, 10, "mogelijk voor vrienden &");
    overprint(10, 18, 10, "kenissen.");
    setColour(15);
    setColour(7, 0);
    placeCursor(24, 1);
    // Back to DOS: the panel stays on the screen, and the prompt follows at row 24, column 1.
    endProgram();
}
