// The colours a host shows: the PC's, or each made lighter or darker until it stands out from its ground.
#include "platform/pc/palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pc {

namespace {

double linear(uint32_t rgb, int shift) {
    const double c = static_cast<double>((rgb >> shift) & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint32_t channelsOf(double r, double g, double b) {
    const auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

// The colour with its channels times k (k < 1 darker, k > 1 lighter with its hue), then mixed with
// white by w (0 none, 1 white).
uint32_t shaded(uint32_t rgb, double k, double w) {
    const auto part = [&](int shift) {
        const double c = std::min(255.0, static_cast<double>((rgb >> shift) & 0xFF) * k);
        return c + (255.0 - c) * w;
    };
    return channelsOf(part(16), part(8), part(0));
}

// The smallest step t in [0, 1] whose colour make(t) reaches the contrast on ground (make(1)
// reaches it), found by halving.
template <typename Make>
uint32_t leastStep(uint32_t ground, Make make) {
    double low = 0, high = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        (contrastRatio(make(mid), ground) >= LeastTextContrast ? high : low) = mid;
    }
    return make(high);
}

// A colour that stands out from the ground: as it is when it does; else, on a dark ground, lighter
// (first brighter with its own hue, then towards white), on a light ground darker with its hue.
uint32_t standingOut(uint32_t colour, uint32_t ground) {
    if (contrastRatio(colour, ground) >= LeastTextContrast) return colour;
    const bool darkGround = contrastRatio(ground, 0xFFFFFF) >= contrastRatio(ground, 0x000000);
    if (!darkGround) return leastStep(ground, [&](double t) { return shaded(colour, 1 - t, 0); });
    const int brightest = static_cast<int>(std::max({colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF}));
    if (brightest > 0) {
        const double full = 255.0 / brightest;
        const uint32_t bright = shaded(colour, full, 0);
        if (contrastRatio(bright, ground) >= LeastTextContrast)
            return leastStep(ground, [&](double t) { return shaded(colour, 1 + (full - 1) * t, 0); });
        return leastStep(ground, [&](double t) { return shaded(bright, 1, t); });
    }
    return leastStep(ground, [&](double t) { return shaded(colour, 1, t); });
}

// The grounds of high contrast: the table's light grey white, which leaves the cards' red and dark
// grey, the light blue and the blue as they are; the menu's light red a dark red, which leaves its
// yellow as it is. The other grounds stay.
uint32_t highGround(int ground) {
    if (ground == 7) return 0xFFFFFF;
    if (ground == 12) return 0x900000;
    return Palette[static_cast<size_t>(ground)];
}

}  // namespace

double relativeLuminance(uint32_t rgb) {
    return 0.2126 * linear(rgb, 16) + 0.7152 * linear(rgb, 8) + 0.0722 * linear(rgb, 0);
}

double contrastRatio(uint32_t a, uint32_t b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ShownColours::ShownColours(Contrast contrast) {
    for (size_t ground = 0; ground < 16; ++ground)
        for (size_t colour = 0; colour < 16; ++colour) {
            if (contrast == Contrast::Original) {
                on_[ground][colour] = Palette[colour];
                continue;
            }
            const uint32_t shade = highGround(static_cast<int>(ground));
            on_[ground][colour] = colour == ground ? shade : standingOut(Palette[colour], shade);
        }
}

const ShownColours& shownColours(Contrast contrast) {
    static const ShownColours original(Contrast::Original), high(Contrast::High);
    return contrast == Contrast::High ? high : original;
}

const char* contrastWord(Contrast contrast) { return contrast == Contrast::High ? "high" : "original"; }

Contrast contrastNamed(const char* word) {
    return word && std::strcmp(word, "high") == 0 ? Contrast::High : Contrast::Original;
}

}  // namespace pc
