// Screenshots of the window host: the screen as shown, at 4:3, as a PNG file.
#include "platform/sdl/screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {

Frame aspectFrame(const Frame& shown) {
    // Graphics pixels are wider than tall: three across, and rows stretched to three quarters of
    // the width. Text pixels already have their width; only the rows stretch.
    const int across = shown.width <= 320 ? 3 : 1;
    Frame out;
    out.width = shown.width * across;
    out.height = out.width * 3 / 4;
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const int sy = y * shown.height / out.height;
        const uint32_t* src = shown.rgb.data() + static_cast<size_t>(sy) * static_cast<size_t>(shown.width);
        uint32_t* dst = out.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        for (int x = 0; x < out.width; ++x) dst[x] = src[x / across];
    }
    return out;
}

std::string screenshotName(const std::tm& local) {
    char name[64];
    std::strftime(name, sizeof name, "vorlandimestrak-%Y%m%d-%H%M%S.png", &local);
    return name;
}

bool writePng(const Frame& frame, const std::string& path, std::string& error) {
    std::vector<uint8_t> rgb(frame.rgb.size() * 3);
    for (size_t i = 0; i < frame.rgb.size(); ++i) {
        rgb[i * 3] = static_cast<uint8_t>(frame.rgb[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(frame.rgb[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(frame.rgb[i]);
    }
    // Written beside the target and renamed, so the file never holds half a picture.
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    bool ok = png_image_write_to_stdio(&image, file, 0, rgb.data(), frame.width * 3, nullptr) != 0;
    std::string reason = ok ? "" : image.message;
    png_image_free(&image);
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        std::remove(temp.c_str());
        error = "cannot write " + path + ": " + reason;
    }
    return ok;
}

}  // namespace pc
