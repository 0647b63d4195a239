// vorlandimestrak-make-title: draws the title picture (tibrox.qz) and the program's icon (PNG at
// the sizes desktops ask for, and SVG).
// Both are drawn here from scratch, deterministically: a card table with a frame of suits,
// scattered playing cards and a fan of cards in the middle. Colour 0 is the ground everywhere, so
// the picture reads on black (the title screen) and on light red (behind the menu): no card or
// mark uses colour 0 or 12.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/font.h"
#include "platform/pc/palette.h"
#include "tools/planar.h"
#include "tools/png_io.h"

namespace {

constexpr int Red = 4, Brown = 6, Grey = 7, DarkGrey = 8, LightBlue = 9, Blue = 1, Yellow = 14, White = 15;
constexpr int Hearts = 3, Diamonds = 4, Clubs = 5, Spades = 6;

struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> px;
    Canvas(int w, int h, int ground) : width(w), height(h), px(static_cast<size_t>(w * h), static_cast<uint8_t>(ground)) {}
    void set(int x, int y, int colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) px[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(colour);
    }
    void fill(int x1, int y1, int x2, int y2, int colour) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) set(x, y, colour);
    }
    void frame(int x1, int y1, int x2, int y2, int colour) {
        fill(x1, y1, x2, y1, colour);
        fill(x1, y2, x2, y2, colour);
        fill(x1, y1, x1, y2, colour);
        fill(x2, y1, x2, y2, colour);
    }
    // A glyph of the 8x8 font, each bit a square of `scale` pixels; clear bits leave the canvas.
    void glyph(int code, int x, int y, int colour, int scale = 1) {
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit)
                if (pc::Font8x8[code][row] & (0x80 >> bit)) fill(x + bit * scale, y + row * scale, x + bit * scale + scale - 1, y + row * scale + scale - 1, colour);
    }
    void text(std::string_view s, int x, int y, int colour) {
        for (unsigned char c : s) {
            glyph(c, x, y, colour);
            x += 8;
        }
    }
};

int suitColour(int suit) { return suit == Hearts || suit == Diamonds ? Red : DarkGrey; }

// A face-up card: white with a light grey edge, rank and suit in the top left corner, the suit
// again in the bottom right and, on a large card, a double-size suit in the middle.
void faceCard(Canvas& c, int x, int y, int w, int h, std::string_view rank, int suit) {
    const int colour = suitColour(suit);
    c.fill(x + 1, y + 1, x + w - 2, y + h - 2, White);
    c.frame(x, y, x + w - 1, y + h - 1, Grey);
    c.text(rank, x + 2, y + 2, colour);
    c.glyph(suit, x + 2, y + 11, colour);
    // Small cards have room for the corners only.
    if (h >= 30) c.glyph(suit, x + w - 10, y + h - 10, colour);
    if (w >= 36) c.glyph(suit, x + (w - 16) / 2, y + (h - 16) / 2, colour, 2);
}

// A card seen from the back: blue with a light blue lattice inside a white edge.
void backCard(Canvas& c, int x, int y, int w, int h) {
    c.fill(x + 1, y + 1, x + w - 2, y + h - 2, White);
    c.frame(x, y, x + w - 1, y + h - 1, Grey);
    c.fill(x + 3, y + 3, x + w - 4, y + h - 4, Blue);
    for (int yy = y + 3; yy <= y + h - 4; ++yy)
        for (int xx = x + 3; xx <= x + w - 4; ++xx)
            if ((xx - x + yy - y) % 6 == 0 || (xx - x - (yy - y) + 600) % 6 == 0) c.set(xx, yy, LightBlue);
}

// A row of small suits, alternating, from x1 to x2 on row y.
void suitRow(Canvas& c, int x1, int x2, int y, int step) {
    static constexpr int Order[4] = {Hearts, Spades, Diamonds, Clubs};
    int i = 0;
    for (int x = x1; x + 7 <= x2; x += step, ++i) {
        const int suit = Order[i % 4];
        c.glyph(suit, x, y, suit == Hearts || suit == Diamonds ? Red : White);
    }
}

Canvas titlePicture() {
    Canvas c(tools::PictureWidth, tools::PictureHeight, 0);
    // The table's edge: a brown band with a yellow line inside it.
    for (int i = 0; i < 3; ++i) c.frame(1 + i, 1 + i, 318 - i, 198 - i, Brown);
    c.frame(6, 6, 313, 193, Yellow);
    // Suits along the top and bottom edges, between the corner emblems.
    suitRow(c, 72, 248, 14, 16);
    suitRow(c, 72, 248, 179, 16);
    // Suits down the sides, between the emblems.
    for (int y = 70, i = 0; y <= 128; y += 20, ++i) {
        c.glyph(i % 2 ? Clubs : Diamonds, 12, y, i % 2 ? White : Red);
        c.glyph(i % 2 ? Hearts : Spades, 300, y, i % 2 ? Red : White);
    }
    // Scattered cards left and right of the menu, between the emblems.
    faceCard(c, 26, 62, 24, 34, "R", Hearts);
    backCard(c, 38, 82, 24, 34);
    faceCard(c, 28, 106, 24, 34, "7", Clubs);
    faceCard(c, 268, 64, 24, 34, "D", Spades);
    faceCard(c, 256, 86, 24, 34, "1", Diamonds);
    backCard(c, 270, 108, 24, 34);
    // Cards on the top and bottom edge, half under the frame of suits.
    faceCard(c, 150, 156, 20, 22, "V", Hearts);
    backCard(c, 126, 158, 20, 20);
    faceCard(c, 174, 158, 20, 20, "9", Spades);
    // The middle, seen on the title screen until the menu covers it: a fan of five cards and the
    // game's name under it.
    const struct {
        const char* rank;
        int suit;
    } fan[] = {{"1", Hearts}, {"R", Spades}, {"D", Diamonds}, {"V", Clubs}, {"10", Hearts}};
    for (int i = 0; i < 5; ++i) faceCard(c, 96 + 26 * i, 56 + (i == 2 ? 0 : (i == 1 || i == 3 ? 4 : 10)), 40, 58, fan[i].rank, fan[i].suit);
    c.text("Vorlandimestrak", 100, 132, Yellow);
    suitRow(c, 104, 216, 144, 16);
    return c;
}

// The icon: two cards on a green table. 64x64 is the drawing; 48x48 has its own, smaller layout
// (the cards keep their corners, the big suit has no room); 128 and 256 are the 64 with every
// pixel a square of 2 or 4, so the icon stays as sharp as the game's screen.
Canvas iconPicture(int size) {
    if (size == 48) {
        Canvas c(48, 48, 2);
        c.frame(0, 0, 47, 47, Brown);
        c.frame(1, 1, 46, 46, Brown);
        backCard(c, 5, 4, 24, 32);
        faceCard(c, 17, 11, 26, 33, "V", Hearts);
        return c;
    }
    Canvas c(64, 64, 2);
    c.frame(0, 0, 63, 63, Brown);
    c.frame(1, 1, 62, 62, Brown);
    backCard(c, 8, 6, 30, 44);
    faceCard(c, 22, 14, 36, 44, "V", Hearts);
    if (size == 64) return c;
    const int factor = size / 64;
    Canvas big(size, size, 2);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) big.set(x, y, c.px[static_cast<size_t>((y / factor) * 64 + x / factor)]);
    return big;
}

// The 64x64 icon as a scalable picture: the pixels as squares, a run of one colour along a row
// joined into one rectangle, and a rectangle that repeats on the rows below it grown down over them;
// drawn with crisp edges, so that it scales like the pixels it is made of.
std::string iconSvg() {
    const Canvas c = iconPicture(64);
    struct Run {
        int x, width, colour, top, height;
    };
    std::vector<Run> done, open;
    for (int y = 0; y < c.height; ++y) {
        std::vector<Run> row;
        for (int x = 0; x < c.width;) {
            const int colour = c.px[static_cast<size_t>(y * c.width + x)];
            int end = x + 1;
            while (end < c.width && c.px[static_cast<size_t>(y * c.width + end)] == colour) ++end;
            row.push_back({x, end - x, colour, y, 1});
            x = end;
        }
        for (Run& r : row)
            for (const Run& o : open)
                if (o.x == r.x && o.width == r.width && o.colour == r.colour) r = {o.x, o.width, o.colour, o.top, o.height + 1};
        for (const Run& o : open) {
            bool continued = false;
            for (const Run& r : row) continued |= r.x == o.x && r.top == o.top;
            if (!continued) done.push_back(o);
        }
        open = std::move(row);
    }
    done.insert(done.end(), open.begin(), open.end());
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\" "
        "shape-rendering=\"crispEdges\">\n";
    char line[128];
    for (const Run& r : done) {
        std::snprintf(line, sizeof line, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%06X\"/>\n", r.x, r.top,
                      r.width, r.height, static_cast<unsigned>(pc::Palette[static_cast<size_t>(r.colour)]));
        out += line;
    }
    out += "</svg>\n";
    return out;
}

int fail(const std::string& error) {
    std::fprintf(stderr, "vorlandimestrak-make-title: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc >= 2 ? argv[1] : "";
    const std::string_view size = argc == 4 ? argv[3] : "64";
    const bool iconSize = size == "48" || size == "64" || size == "128" || size == "256";
    if (!((argc == 3 && (what == "title" || what == "icon-svg")) || ((argc == 3 || argc == 4) && what == "icon" && iconSize))) {
        std::fputs("usage: vorlandimestrak-make-title title OUT.qz | icon OUT.png [48|64|128|256] | icon-svg OUT.svg\n", stderr);
        return 2;
    }
    std::string error;
    if (what == "title") {
        const Canvas c = titlePicture();
        tools::ColourPicture picture{};
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = c.px[i];
        return tools::writeFile(argv[2], tools::toPlanar(picture), error) ? 0 : fail(error);
    }
    if (what == "icon-svg") {
        const std::string svg = iconSvg();
        return tools::writeFile(argv[2], std::vector<uint8_t>(svg.begin(), svg.end()), error) ? 0 : fail(error);
    }
    const Canvas c = iconPicture(std::stoi(std::string(size)));
    tools::RgbImage image{c.width, c.height, {}};
    for (uint8_t colour : c.px) image.rgb.push_back(pc::Palette[colour]);
    return tools::writePng(argv[2], image, error) ? 0 : fail(error);
}
