// Enlarged characters: every set pixel of a character's 8x8 glyph becomes a filled square.
#include "dos/screen.h"
#include "platform/pc/font.h"

void drawBigText(float y, float x, std::string_view text, int size, int colour) {
    const float s = static_cast<float>(size);
    const float half = s / 2.0f;
    for (size_t k = 0; k < text.size(); ++k) {
        const auto code = static_cast<unsigned char>(text[k]);
        const float xk = x + static_cast<float>(k) * 8.0f * s;
        for (int r = 0; r < 8; ++r) {
            const uint8_t bits = pc::Font8x8[code][r];
            // Bit 0, the rightmost pixel, is drawn first, as the game's loop does.
            for (int b = 0; b < 8; ++b) {
                if (!((bits >> b) & 1)) continue;
                const float cx = xk + static_cast<float>(8 - b) * s;
                // The glyph rows lie size + 1 apart: the row index is added once more.
                const float cy = y + static_cast<float>(r) * (s + 1.0f);
                // Each square is a fillBox call of its own, and so a step of its own.
                fillBox(cx - half, cy - half, cx + half, cy + half, colour);
            }
        }
    }
}
