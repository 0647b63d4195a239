// The status line and the remark area of the table screen: their places and colours.
#include "table/status_and_remarks.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "dos/screen.h"
#include "texts/texts.h"
#include "comfort/enhancements.h"

namespace {
constexpr int StatusRow = 23;
constexpr int WrongCardColumn = 20;
// Columns count from 1, so a remark of RemarkWidth 12 fills 29 to 40 (29 + 12 - 1), the last
// column of the 40-column screen.
constexpr int RemarkColumn = 29;
constexpr int GroundColour = 7;

constexpr int rowOf(RemarkLine line) {
    switch (line) {
    case RemarkLine::Upper: return 6;
    case RemarkLine::Lower: return 7;
    case RemarkLine::Bottom: return 8;
    }
    // Reached only by a value that is none of the three enumerators, which then lands on the row
    // of Lower.
    return 7;
}
}  // namespace

void showStatus(std::string_view text) {
    setColour(11);
    printCentered40(StatusRow, text);
    setColour(GroundColour);
}

std::vector<PointerRegion> statusSuitRegions(std::string_view text) {
    std::vector<PointerRegion> regions;
    // The regions are right only while this start is the column where printCentered40 puts the
    // same text, so the caller must pass the text exactly as shown.
    const int start = centredColumn(40, text);
    // The signs of the suits as the screen's characters: hearts, diamonds, clubs, spades.
    const auto sign = [](char c) { return c >= 3 && c <= 6; };
    // The loop has no step of its own: a blank moves at on by one, a word moves it to the blank
    // after it or to the end of the text.
    for (size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // For the last word find gives npos, which min turns into the text's length.
        const size_t end = std::min(text.find(' ', at), text.size());
        std::string letters;
        // Dropping the signs lets "H♥" and "H" both come out as the single letter H, while a
        // longer word of the question keeps several letters and is passed over.
        for (size_t i = at; i < end; ++i)
            if (!sign(text[i])) letters += text[i];
        if (letters.size() == 1 && std::isalpha(static_cast<unsigned char>(letters[0]))) {
            // The key as typed: the small letter, which every language's suit keys are.
            const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(letters[0])));
            // A lone letter counts only if it is a suit key in the language in effect. In "K R H
            // S" the R has at 2 and end 3, so its region is the one column start + 2; with a sign
            // beside it, a region is two columns wide.
            if (suitLetterOfKey(key))
                regions.push_back({StatusRow, start + static_cast<int>(at), StatusRow,
                                   start + static_cast<int>(end) - 1, std::string(1, key)});
        }
        at = end;
    }
    return regions;
}

void hideStatus(std::string_view text) {
    printCentered40(StatusRow, text);
    setColour(GroundColour);
}

void showRefusal(std::string_view text) {
    // As wide as the prompts, so that it covers the one it stands in for.
    constexpr size_t StatusWidth = 17;
    // A text of 11 characters gets (17 - 11) / 2 = 3 blanks before it, and the resize below adds 3
    // after it. The min keeps the unsigned subtraction from wrapping for a text over 17, which the
    // resize then cuts to 17.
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
    // On this path no colour is set, before or after, so the count appears in whatever colour the
    // caller left.
    placeRemark(RemarkLine::Upper);
    printText(label, false);
    printNumber(static_cast<float>(count), true);
}

void showCardCount(std::string_view label, int count, int colour) {
    placeRemark(RemarkLine::Upper);
    setColour(colour);
    // No line end here, so that the number follows the label on the same row.
    printText(label, false);
    printNumber(static_cast<float>(count), true);
    setColour(GroundColour);
}
