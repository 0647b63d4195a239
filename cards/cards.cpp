// The card and rank tables, card points and the suit sort of a hand.
#include "cards/cards.h"

#include <string_view>
#include <utility>

void loadRankTable() {
    // Rank characters in rank order: ace, two to nine, ten ("0" of "10"), jack, queen, king.
    static constexpr std::string_view rankChars = "1234567890VDR";
    for (int rank = 1; rank <= 13; ++rank) {
        RankRow& row = RankTable[static_cast<size_t>(rank)];
        row.RankChar = rankChars[static_cast<size_t>(rank - 1)];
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
                std::string(RankLabels[static_cast<size_t>(rank)]) + SuitLetters[static_cast<size_t>(suit)];
    CardTable.Built = true;
}

float cardPoints(const CardCode& code) {
    if (code.size() < 2) return 0;
    for (int rank = 1; rank <= 13; ++rank) {
        const RankRow& row = RankTable[static_cast<size_t>(rank)];
        if (row.RankChar == code[1]) return row.Points;
    }
    return 0;
}

namespace {
// The code from its third character to its end; a code shorter than that gives the empty key.
std::string_view suitKey(const CardCode& code) {
    return code.size() > 2 ? std::string_view(code).substr(2) : std::string_view();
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
            if (suitKey(a) > suitKey(b)) {
                std::swap(a, b);
                exchanged = true;
            }
        }
    }
}
