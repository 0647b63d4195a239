// Reading and writing RGB PNG files for the picture tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;   // 0xRRGGBB per pixel, row-major
};

// false with a message naming the path when the file cannot be read or is no PNG.
bool readPng(const std::string& path, RgbImage& out, std::string& error);
// false with a message naming the path when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image, std::string& error);

}  // namespace tools
