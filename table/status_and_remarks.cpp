// The status line and the remark area of the table screen: their places and colours.
#include "table/status_and_remarks.h"

#include <algorithm>
#include <string>

#include "dos/screen.h"
#include "texts/texts.h"
#include "comfort/enhancements.h"

namespace {
constexpr int StatusRow = 23;
constexpr int WrongCardColumn = 20;
constexpr int RemarkColumn = 29;
constexpr int GroundColour = 7;

constexpr int rowOf(RemarkLine line) {
    switch (line) {
    case RemarkLine::Upper: return 6;
    case RemarkLine::Lower: return 7;
    case RemarkLine::Bottom: return 8;
    }
    return 7;
}
}  // namespace

void showStatus(std::string_view text) {
    setColour(11);
    printCentered40(StatusRow, text);
    setColour(GroundColour);
}

void hideStatus(std::string_view text) {
    printCentered40(StatusRow, text);
    setColour(GroundColour);
}

void showRefusal(std::string_view text) {
    // As wide as the prompts, so that it covers the one it stands in for.
    constexpr size_t StatusWidth = 17;
    std::string line((StatusWidth - std::min(text.size(), StatusWidth)) / 2, ' ');
    line += text;
    line.resize(StatusWidth, ' ');
    setColour(1);
    printCentered40(StatusRow, line);
    setColour(GroundColour);
}

void showWrongCard(std::string_view tune) {
    placeCursor(StatusRow, WrongCardColumn);
    if (!tune.empty()) playMusic(tune);
    printText(dos(texts().wrongCard), true);
}

void placeRemark(RemarkLine line) { placeCursor(rowOf(line), RemarkColumn); }

void printRemark(RemarkLine line, std::string_view text) {
    placeRemark(line);
    printText(text, true);
}

void clearRemark(RemarkLine line) { printRemark(line, std::string(RemarkWidth, ' ')); }

void showRemark(RemarkLine line, std::string_view text, int colour) {
    placeRemark(line);
    setColour(colour);
    if (!text.empty()) printText(text, true);
    setColour(GroundColour);
}

void printCardCount(std::string_view label, int count) {
    if (enhancementEnabled(Enhancement::ComputerCountShown)) {
        showCardCount(label, count, 12);
        return;
    }
    placeRemark(RemarkLine::Upper);
    printText(label, false);
    printNumber(static_cast<float>(count), true);
}

void showCardCount(std::string_view label, int count, int colour) {
    placeRemark(RemarkLine::Upper);
    setColour(colour);
    printText(label, false);
    printNumber(static_cast<float>(count), true);
    setColour(GroundColour);
}
