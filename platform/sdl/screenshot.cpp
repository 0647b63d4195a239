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

std::string screenshotName(const std::tm& local, int copy) {
    char name[64];
    std::strftime(name, sizeof name, "vorlandimestrak-%Y%m%d-%H%M%S", &local);
    return std::string(name) + (copy > 1 ? "-" + std::to_string(copy) : "") + ".png";
}

std::string writeScreenshot(const Frame& frame, const std::string& folder, const std::tm& local, std::string& error) {
    // More screenshots in one second than a player can take; past them the folder is odd.
    constexpr int MostCopies = 1000;
    std::string dir = folder.empty() ? std::string(".") : folder;
    if (dir.back() != '/') dir += '/';
    for (int copy = 1; copy <= MostCopies; ++copy) {
        const std::string path = dir + screenshotName(local, copy);
        bool taken = false;
        if (writePngFile(path, frame.width, frame.height, frame.rgb, error, IfExists::Keep, &taken)) {
            error.clear();
            return path;
        }
        if (!taken) return "";
    }
    error = "every name for a screenshot of this second is taken in " + folder;
    return "";
}

}  // namespace pc
