// The card and rank tables, card points and the suit sort of a hand.
#include "cards/cards.h"

#include <string_view>
#include <utility>

void loadRankTable() {
    for (int rank = 1; rank <= 13; ++rank) {
        RankRow& row = RankTable[static_cast<size_t>(rank)];
        // The rank character is the second character of the rank label: "0" for the ten.
        row.RankChar = RankLabels[static_cast<size_t>(rank)][1];
        if (rank == 1)
            row.Points = 15;
        else if (rank <= 10)
            row.Points = static_cast<float>(rank);
        else
            row.Points = 10;
    }
}

void buildCardTable() {
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            CardTable.Codes[static_cast<size_t>(13 * (suit - 1) + rank)] =
                std::string(RankLabels[static_cast<size_t>(rank)]) + Suits[static_cast<size_t>(suit - 1)].Letter;
    CardTable.Built = true;
}

float cardPoints(const CardCode& code) {
    const char rankChar = codeChar(code, 2);
    if (rankChar == '\0') return 0;   // the empty string and other codes without a rank
    for (int rank = 1; rank <= 13; ++rank) {
        const RankRow& row = RankTable[static_cast<size_t>(rank)];
        if (row.RankChar == rankChar) return row.Points;
    }
    return 0;
}

int handPoints(const Hand& hand, int count) {
    int points = 0;
    for (int slot = 1; slot <= count; ++slot) points += static_cast<int>(cardPoints(hand.at(static_cast<size_t>(slot))));
    return points;
}

namespace {
// The code from its third character to its end; a code shorter than that gives the empty key.
std::string_view suitKey(const CardCode& code) {
    return code.size() > 2 ? std::string_view(code).substr(2) : std::string_view();
}

// Whether a's key sorts after b's. Two codes of three characters (every card, and the blank card)
// have keys of one character each, compared as the keys are: as unsigned characters.
bool sortsAfter(const CardCode& a, const CardCode& b) {
    if (a.size() == 3 && b.size() == 3) return static_cast<unsigned char>(a[2]) > static_cast<unsigned char>(b[2]);
    return suitKey(a) > suitKey(b);
}
}  // namespace

void sortHandBySuit(Hand& hand, int count) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 1; i <= count - 1; ++i) {
            auto& a = hand[static_cast<size_t>(i)];
            auto& b = hand[static_cast<size_t>(i + 1)];
            // Only a strictly greater key moves, so cards of one suit keep their order.
            if (sortsAfter(a, b)) {
                std::swap(a, b);
                exchanged = true;
            }
        }
    }
}
