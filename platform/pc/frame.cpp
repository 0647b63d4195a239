// Turns video memory into the RGB picture a player sees, and reads graphics-mode cells back as characters.
#include "platform/pc/frame.h"

#include <algorithm>
#include <array>
#include <bit>

#include "platform/pc/font.h"
#include "platform/pc/palette.h"

namespace pc {

namespace {

constexpr int TextWidth = 720;
constexpr int TextHeight = 400;
constexpr int GlyphWidth = 9;
constexpr int GlyphHeight = 16;

// spread[b] puts bit 7-x of b into byte x (as 0 or 1), so four planes combine into eight colour
// numbers with three shifts and ors.
constexpr std::array<uint64_t, 256> makeSpread() {
    std::array<uint64_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned x = 0; x < 8; ++x)
            if (b & (0x80u >> x)) t[b] |= uint64_t{1} << (8 * x);
    return t;
}
constexpr std::array<uint64_t, 256> Spread = makeSpread();

void renderGraphics(const Video& video, const ShownColours& shown, Frame& out) {
    // Colour 0 is the ground, in its shade; the others as they show on that ground.
    std::array<uint32_t, 16> colours{};
    const int ground = video.groundShade & 15;
    for (int c = 1; c < 16; ++c) colours[static_cast<size_t>(c)] = shown.on(c, ground);
    colours[0] = shown.ground(ground);
    uint32_t* dst = out.rgb.data();
    for (size_t offset = 0; offset < static_cast<size_t>(PlaneBytes); ++offset) {
        const uint64_t lanes = Spread[video.planes[0][offset]] | (Spread[video.planes[1][offset]] << 1) |
                               (Spread[video.planes[2][offset]] << 2) | (Spread[video.planes[3][offset]] << 3);
        for (int x = 0; x < 8; ++x) *dst++ = colours[(lanes >> (8 * x)) & 15];
    }
}

// One text cell of 9x16 glyph pixels, each repeated Scale times across.
template <int Scale>
void renderTextCell(const TextCell& cell, bool blinkVisible, const ShownColours& shown, uint32_t* topLeft) {
    const int ground = (cell.attr >> 4) & 7;
    const uint32_t fg = shown.on(cell.attr & 15, ground);
    const uint32_t bg = shown.ground(ground);
    // A blinking character in its dark phase shows only its background.
    const bool hidden = (cell.attr & 0x80u) && !blinkVisible;
    const uint16_t* glyph = Font9x16[cell.ch];
    for (int y = 0; y < GlyphHeight; ++y) {
        uint32_t* dst = topLeft + static_cast<size_t>(y) * TextWidth;
        const unsigned bits = hidden ? 0u : glyph[y];
        for (int x = 0; x < GlyphWidth; ++x) {
            const uint32_t colour = (bits & (0x100u >> x)) ? fg : bg;
            for (int s = 0; s < Scale; ++s) *dst++ = colour;
        }
    }
}

void renderText(const Video& video, bool blinkVisible, const ShownColours& shown, Frame& out) {
    const bool doubled = video.columns <= 40;
    const int columns = doubled ? 40 : 80;
    const int scale = doubled ? 2 : 1;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const TextCell& cell = video.cells[static_cast<size_t>(row * columns + column)];
            uint32_t* topLeft = out.rgb.data() + static_cast<size_t>(row * GlyphHeight) * TextWidth +
                                static_cast<size_t>(column * GlyphWidth * scale);
            if (doubled)
                renderTextCell<2>(cell, blinkVisible, shown, topLeft);
            else
                renderTextCell<1>(cell, blinkVisible, shown, topLeft);
        }
}

uint64_t glyphKey(const uint8_t (&rows)[8]) {
    uint64_t key = 0;
    for (const uint8_t r : rows) key = (key << 8) | r;
    return key;
}

// Where codes share one glyph, the plainest wins: printable ASCII, then the upper half, then the
// graphic glyphs of the control codes.
int plainness(int code) {
    if (code >= 33 && code <= 126) return 0;
    if (code >= 128 && code <= 254) return 1;
    return 2;
}

struct GlyphEntry {
    uint64_t key;
    uint8_t code;
};

// Font8x8's glyphs sorted by bitmap, one entry per distinct non-blank bitmap.
const std::vector<GlyphEntry>& glyphIndex() {
    static const std::vector<GlyphEntry> index = [] {
        std::vector<GlyphEntry> all;
        for (int code = 0; code < 256; ++code) {
            const uint64_t key = glyphKey(Font8x8[code]);
            if (key != 0) all.push_back({key, static_cast<uint8_t>(code)});
        }
        std::sort(all.begin(), all.end(), [](const GlyphEntry& a, const GlyphEntry& b) {
            if (a.key != b.key) return a.key < b.key;
            const int pa = plainness(a.code), pb = plainness(b.code);
            return pa != pb ? pa < pb : a.code < b.code;
        });
        std::vector<GlyphEntry> unique;
        for (const GlyphEntry& e : all)
            if (unique.empty() || unique.back().key != e.key) unique.push_back(e);
        return unique;
    }();
    return index;
}

}  // namespace

int frameWidth(const Video& video) { return video.graphics() ? ScreenWidth : TextWidth; }

int frameHeight(const Video& video) { return video.graphics() ? ScreenHeight : TextHeight; }

std::optional<Cell> cellAtFramePoint(const Video& video, double x, double y) {
    const int width = frameWidth(video);
    const int height = frameHeight(video);
    // Written so that NaN fails too.
    if (!(x >= 0 && x < width && y >= 0 && y < height)) return std::nullopt;
    const int columns = video.graphics() ? 40 : video.columns;
    const int column = static_cast<int>(x * columns / width) + 1;
    const int row = static_cast<int>(y * Rows / height) + 1;
    return Cell{std::min(row, Rows), std::min(column, columns)};
}

void renderFrame(const Video& video, bool blinkVisible, Frame& out, Contrast contrast) {
    const ShownColours& shown = shownColours(contrast);
    out.width = frameWidth(video);
    out.height = frameHeight(video);
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    if (video.graphics())
        renderGraphics(video, shown, out);
    else
        renderText(video, blinkVisible, shown, out);
}

CellReading readCell(const Video& video, int row, int column) {
    CellReading unreadable;
    unreadable.unreadable = true;
    if (row < 1 || row > Rows || column < 1 || column > 40) return unreadable;

    // Per glyph row: the mask of pixels not in colour 0, and each plane's byte.
    uint8_t lit[8];
    uint8_t planes[4][8];
    uint8_t anyLit = 0;
    for (int y = 0; y < 8; ++y) {
        const size_t offset = static_cast<size_t>(((row - 1) * 8 + y) * 40 + (column - 1));
        lit[y] = 0;
        for (size_t p = 0; p < 4; ++p) {
            planes[p][y] = video.planes[p][offset];
            lit[y] = static_cast<uint8_t>(lit[y] | planes[p][y]);
        }
        anyLit = static_cast<uint8_t>(anyLit | lit[y]);
    }
    if (anyLit == 0) return CellReading{};

    // The colour of the first lit pixel; every lit pixel must have it, so in each plane the byte is
    // either the whole lit mask (the colour has that bit) or zero.
    int colour = 0;
    for (int y = 0; y < 8 && colour == 0; ++y) {
        if (lit[y] == 0) continue;
        const int bit = std::bit_width(static_cast<unsigned>(lit[y])) - 1;  // the leftmost lit pixel
        for (int p = 0; p < 4; ++p) colour |= ((planes[p][y] >> bit) & 1) << p;
    }
    for (int p = 0; p < 4; ++p) {
        const bool has = colour & (1 << p);
        for (int y = 0; y < 8; ++y)
            if (planes[p][y] != (has ? lit[y] : 0)) return unreadable;
    }

    const uint64_t key = glyphKey(lit);
    if (key == ~uint64_t{0}) return CellReading{219, colour, false};
    const auto& index = glyphIndex();
    const auto it = std::lower_bound(index.begin(), index.end(), key,
                                     [](const GlyphEntry& e, uint64_t k) { return e.key < k; });
    if (it == index.end() || it->key != key) return unreadable;
    return CellReading{it->code, colour, false};
}

}  // namespace pc
