// Screenshots of the window host: the screen as shown, at 4:3, as a PNG file.
#include "platform/sdl/screenshot.h"

#include <vector>

#include "platform/png/png_file.h"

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
    return writePngFile(path, frame.width, frame.height, frame.rgb, error);
}

}  // namespace pc
