// RGB PNG files, for screenshots and the picture tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/atomic_file.h"

namespace pc {

// Writes 0xRRGGBB pixels, row-major, as an RGB PNG, whole or not at all; false with a message
// naming the path in error. ifExists, nameTaken and durability as for writeFileAtomically.
bool writePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb,
                  std::string& error, IfExists ifExists = IfExists::Replace, bool* nameTaken = nullptr,
                  Durability durability = Durability::Lasting);
// Reads any PNG as 0xRRGGBB pixels; false with a message naming the path when it cannot.
bool readPngFile(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb, std::string& error);

}  // namespace pc
