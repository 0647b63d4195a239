// The exit screen: the thank-you panel in 80-column text mode, then the end of the program.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/exit_layout.h"
#include "app/main_flow.h"
#include "dos/screen.h"
#include <string_view>

#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

// Prints, in another colour, a text the panel already holds at (row, column).
void overprint(int row, int column, int colour, std::string_view text) {
    placeCursor(row, column);
    setColour(colour);
    printText(dos(text), false);
}

// The same for a piece of a row's left text, where that text holds it.
void overprintIn(int row, std::string_view leftText, std::string_view piece, int colour) {
    const size_t at = leftText.find(piece);
    overprint(row, ExitLeftColumn + static_cast<int>(at == std::string_view::npos ? 0 : at), colour, piece);
}

// A left text without the blanks around it: the words that are printed again in colour.
std::string_view words(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void printRows(int first, int last) {
    for (int r = first; r <= last; ++r) printCentered80(r, dos(exitPanelRow(r)));
}

// Whether a text ends in a letter or a digit: without a stop.
bool endsOpen(const std::string& text) {
    return !text.empty() && std::isalnum(static_cast<unsigned char>(text.back()));
}

// Joins a row's piece to the text of its half: a piece that begins anew (a capitalised word or a
// digit) after one that ended without a stop gets one, so that a voice pauses between the lines.
void join(std::string& text, const std::string& piece) {
    if (!text.empty()) {
        const auto at = [&piece](size_t i) { return i < piece.size() ? static_cast<unsigned char>(piece[i]) : 0; };
        const bool begins = (std::isupper(at(0)) && std::islower(at(1))) || std::isdigit(at(0));
        if (begins && endsOpen(text)) text += '.';
        text += ' ';
    }
    text += piece;
}

// The panel's text as running text: the left half's rows, then the right half's, each row's piece
// without its frame and blanks, and the list marks of the other titles dropped.
std::string panelText() {
    std::string halves[2];
    for (int r = 1; r <= ExitPanelRows; ++r) {
        const std::string line = exitPanelRow(r);
        // The pieces between the panel's vertical frames: the first holds the left half, the
        // second the right one.
        std::vector<std::string> pieces(1);
        for (size_t i = 0; i < line.size();) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            const std::string_view ch(line.data() + i, std::min(length, line.size() - i));
            i += ch.size();
            if (ch == "║" || ch == "╟" || ch == "╢" || ch == "╠" || ch == "╣") {
                pieces.emplace_back();
                continue;
            }
            // The rest of the frame and the list marks (box lines and blocks, U+2500 to U+25FF); a
            // language's own letters (ü, é) stay.
            const auto second = ch.size() == 3 && c == 0xE2 ? static_cast<unsigned char>(ch[1]) : 0;
            if (second >= 0x94 && second <= 0x97) continue;
            pieces.back() += ch;
        }
        for (size_t half = 0; half < 2 && half + 1 < pieces.size(); ++half) {
            const std::string& piece = pieces[half + 1];
            const size_t first = piece.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            join(halves[half], piece.substr(first, piece.find_last_not_of(' ') - first + 1));
        }
    }
    join(halves[0], halves[1]);
    if (endsOpen(halves[0])) halves[0] += '.';
    return halves[0];
}

void tellExitScreen() {
    if (!narrating()) return;
    const std::string text = fillIn(narrationTexts().exitScreen, {panelText()});
    setNarrationWhole(text);
    setNarrationPlaces({});
    setNarrationLeaving(narrationTexts().windowExit);
    // The game is over: no cards are on the table any more.
    setNarrationTable({}, {}, {});
    announce(text);
}

}  // namespace

void showExitScreen() {
    // The program is ending: an F10 pressed from here on no longer starts the reaction, which
    // would only lead to this same screen.
    beginProgramEnd();
    selectTextMode();
    setTextWidth(80);
    clearScreen();
    const Texts& t = texts();
    setColour(15);
    printRows(1, 3);
    overprintIn(2, t.exitThanks, words(t.exitThanks), 9);
    overprint(3, 23, 9, "Vorlandimestrak");
    setColour(15);
    printRows(4, 5);
    overprintIn(5, t.exitFreeLine, t.exitFreeLead, 7);
    overprintIn(5, t.exitFreeLine, t.exitFreeWord, 28);  // 16 + 12: blinking light red
    setColour(15);
    printRows(6, 6);
    overprintIn(6, t.exitSpreadLine, words(t.exitSpreadLine), 7);
    overprintIn(6, t.exitSpreadLine, "MORVENTAGLIUS", 11);
    setColour(15);
    printRows(7, 20);
    overprint(18, 23, 3, "Vorlandimestrak");
    overprint(19, ExitLeftColumn + 5, 3, t.exitMakerLine);
    for (int k = 0; k < 3; ++k) overprint(17 + k, ExitRightColumn + 1, 13, t.addressLines[static_cast<size_t>(k)]);
    for (int k = 0; k < 5; ++k) overprint(12 + k, ExitLeftColumn + 1, 14, t.offerLines[static_cast<size_t>(k)]);
    setColour(15);
    for (int k = 0; k < 3; ++k) {
        const std::string_view line = t.exitCopyLines[static_cast<size_t>(k)];
        overprintIn(8 + k, line, words(line), 10);
    }
    setColour(15);
    setColour(7, 0);
    placeCursor(24, 1);
    tellExitScreen();
    // Back to DOS: the panel stays on the screen, and the prompt follows at row 24, column 1.
    endProgram();
}
