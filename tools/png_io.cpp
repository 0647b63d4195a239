// RGB PNG files through libpng's simplified interface.
#include "tools/png_io.h"

#include <png.h>

#include <cstring>

namespace tools {

bool readPng(const std::string& path, RgbImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (size_t i = 0; i < out.rgb.size(); ++i)
        out.rgb[i] = uint32_t{bytes[3 * i]} << 16 | uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
    return true;
}

bool writePng(const std::string& path, const RgbImage& in, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(in.width);
    image.height = static_cast<png_uint_32>(in.height);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(in.rgb.size() * 3);
    for (size_t i = 0; i < in.rgb.size(); ++i) {
        bytes[3 * i] = static_cast<uint8_t>(in.rgb[i] >> 16);
        bytes[3 * i + 1] = static_cast<uint8_t>(in.rgb[i] >> 8);
        bytes[3 * i + 2] = static_cast<uint8_t>(in.rgb[i]);
    }
    if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    return true;
}

}  // namespace tools
