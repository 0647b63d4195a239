// RGB PNG files for the picture tools.
#include "tools/png_io.h"

#include "platform/png/png_file.h"

namespace tools {

bool readPng(const std::string& path, RgbImage& out, std::string& error) {
    return pc::readPngFile(path, out.width, out.height, out.rgb, error);
}

bool writePng(const std::string& path, const RgbImage& in, std::string& error) {
    return pc::writePngFile(path, in.width, in.height, in.rgb, error);
}

}  // namespace tools
