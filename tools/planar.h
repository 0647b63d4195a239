// The game's screen picture format: 32,000 bytes, four bit planes of 8,000 bytes, plane 0 first;
// byte 40*y + j of a plane covers x = 8j to 8j+7, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

inline constexpr int PictureWidth = 320;
inline constexpr int PictureHeight = 200;
inline constexpr size_t PictureBytes = 32000;

// Colour numbers 0-15, row-major, 320x200.
using ColourPicture = std::array<uint8_t, PictureWidth * PictureHeight>;

std::vector<uint8_t> toPlanar(const ColourPicture& picture);
ColourPicture fromPlanar(const std::vector<uint8_t>& bytes);   // bytes past the end read as 0

// The colour number 0-15 whose standard shade is nearest to rgb (squared distance; ties to the
// lower number).
int nearestColour(uint32_t rgb);

bool readFile(const std::string& path, std::vector<uint8_t>& out, std::string& error);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace tools
