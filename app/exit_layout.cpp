// The thank-you panel of the exit screen, row by row.
#include "app/exit_layout.h"

#include <string_view>

#include "texts/texts.h"

namespace {

// A text of `width` characters: `indent` spaces, the text, then spaces. Characters are counted as
// the screen shows them, so a UTF-8 sequence counts once.
std::string padded(std::string_view text, size_t indent, size_t width) {
    // The indent counts towards the width: with indent 1 and width 31, 30 characters are left for
    // the text.
    size_t shown = indent;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) adds one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++shown;
    std::string out(indent, ' ');
    out += text;
    // A text that is too long is returned uncut and would push the frame to its right out of line;
    // without the test the unsigned subtraction would wrap round.
    if (shown < width) out.append(width - shown, ' ');
    return out;
}

// The frame characters take several bytes in UTF-8, so the fill constructor of std::string cannot
// repeat them.
std::string repeat(std::string_view piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// Nothing is padded here: left must already be 31 characters wide and right 20.
std::string row(std::string_view leftFrame, const std::string& left, std::string_view middle,
                const std::string& right, std::string_view rightFrame) {
    return std::string(leftFrame) + left + std::string(middle) + right + std::string(rightFrame);
}

std::string plain(std::string_view left, std::string_view right) {
    return row("║", padded(left, 0, 31), "║", padded(right, 0, 20), "║");
}

// Title entry k (1 to 5): k spaces, the list mark, a space and the title.
std::string titleEntry(int k) {
    // The mark and its space count too: entry 5 has 20 - 5 - 2 = 13 characters left for its title.
    return padded(std::string("■ ") + texts().otherTitles[static_cast<size_t>(k - 1)], static_cast<size_t>(k), 20);
}

// showExitScreen prints these lines again from ExitLeftColumn + 1, so the indent of 1 must match
// it.
std::string offer(int k) { return padded(texts().offerLines[static_cast<size_t>(k - 1)], 1, 31); }
std::string address(int k) { return padded(texts().addressLines[static_cast<size_t>(k - 1)], 1, 20); }

}  // namespace

std::string exitPanelRow(int r) {
    const std::string left31 = repeat("─", 31);
    const std::string blank31(31, ' ');
    const std::string blank20(20, ' ');
    // 8 + 15 + 8 = 31 characters; the name thus starts at screen column 15 + 8 = 23, where
    // showExitScreen overprints it.
    const std::string vorlan = "        Vorlandimestrak        ";
    const Texts& t = texts();
    switch (r) {
    case 1: return row("╔", repeat("═", 31), "╦", repeat("═", 20), "╗");
    case 2: return plain(t.exitThanks, t.exitTryAlso[0]);
    case 3: return plain(vorlan, t.exitTryAlso[1]);
    case 4: return plain(blank31, t.exitTryAlso[2]);
    case 5: return plain(t.exitFreeLine, blank20);
    case 6: return row("║", padded(t.exitSpreadLine, 0, 31), "║", titleEntry(1), "║");
    case 7: return plain(blank31, blank20);
    case 8: return row("║", padded(t.exitCopyLines[0], 0, 31), "║", titleEntry(2), "║");
    case 9: return plain(t.exitCopyLines[1], blank20);
    case 10: return row("║", padded(t.exitCopyLines[2], 0, 31), "║", titleEntry(3), "║");
    case 11: return row("╟", left31, "╢", blank20, "║");
    case 12: return row("║", offer(1), "║", titleEntry(4), "║");
    case 13: return row("║", offer(2), "║", blank20, "║");
    case 14: return row("║", offer(3), "║", titleEntry(5), "║");
    case 15: return row("║", offer(4), "║", blank20, "║");
    // The right half's rule falls beside the last offer; panelText splits at ╟ and ╢ as at ║, so
    // the halves stay apart.
    case 16: return row("║", offer(5), "╟", repeat("─", 20), "╢");
    case 17: return row("╟", left31, "╢", address(1), "║");
    case 18: return row("║", vorlan, "║", address(2), "║");
    // The indent of 5 is repeated in showExitScreen's overprint of this line.
    case 19: return row("║", padded(t.exitMakerLine, 5, 31), "║", address(3), "║");
    case 20: return row("╚", repeat("═", 31), "╩", repeat("═", 20), "╝");
    default: return {};
    }
}
