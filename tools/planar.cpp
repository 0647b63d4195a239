// Converting between colour numbers and the planar picture format, and whole-file reads and writes.
#include "tools/planar.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/pc/palette.h"

namespace tools {

// Maps pixels to bit planes and back, and moves whole files between disk and memory. toPlanar and
// fromPlanar rely on the same layout and must change together: bit p of a colour lies in plane p,
// at the same offset and bit position in each plane. nearestColour reduces an RGB value to a
// number that fits those four bits. No state is kept between calls.
std::vector<uint8_t> toPlanar(const ColourPicture& picture) {
    std::vector<uint8_t> bytes(PictureBytes, 0);
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            const int colour = picture[static_cast<size_t>(y * PictureWidth + x)];
            const size_t offset = static_cast<size_t>(40 * y + x / 8);
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            // Colour 5 at x = 10, y = 1 has offset 41 and mask 0x20, set in planes 0 and 2: bytes
            // 41 and 16041. Clear bits need no write, as the buffer starts at zero.
            for (int p = 0; p < 4; ++p)
                if (colour >> p & 1) bytes[static_cast<size_t>(p) * 8000 + offset] |= bit;
        }
    return bytes;
}

ColourPicture fromPlanar(const std::vector<uint8_t>& bytes) {
    ColourPicture picture{};
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            const size_t offset = static_cast<size_t>(40 * y + x / 8);
            const int bit = 7 - x % 8;
            int colour = 0;
            for (int p = 0; p < 4; ++p) {
                const size_t at = static_cast<size_t>(p) * 8000 + offset;
                // The bounds test must precede the read. With only 8,000 bytes, plane 0 alone
                // contributes and colours come out as 0 or 1.
                if (at < bytes.size() && (bytes[at] >> bit & 1)) colour |= 1 << p;
            }
            picture[static_cast<size_t>(y * PictureWidth + x)] = static_cast<uint8_t>(colour);
        }
    return picture;
}

int nearestColour(uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int c = 0; c < 16; ++c) {
        const uint32_t p = pc::Palette[static_cast<size_t>(c)];
        // Both channels become signed before the subtraction; as uint32_t a negative difference
        // would wrap around.
        const long dr = long(rgb >> 16 & 0xFF) - long(p >> 16 & 0xFF);
        const long dg = long(rgb >> 8 & 0xFF) - long(p >> 8 & 0xFF);
        const long db = long(rgb & 0xFF) - long(p & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": read error";
        return false;
    }
    return true;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so an error that appears only then still reaches the check
    // below.
    if (out) out.close();
    if (!out) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace tools
