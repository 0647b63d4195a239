// Writing the headless host's output files, whole or not at all: text files and PNG screenshots.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/frame.h"
#include "platform/headless/headless.h"

namespace pc {

namespace {

// Writes through fill into path + ".tmp", then renames it to path; removes the partial file on failure.
template <typename Fill>
bool writeAtomically(const std::string& path, std::string& error, Fill fill) {
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string fillError;
    bool ok = fill(file, fillError);
    int savedErrno = errno;
    if (ok && std::ferror(file)) {
        ok = false;
        fillError.clear();
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        error = "cannot write " + path + ": " + (fillError.empty() ? std::strerror(savedErrno) : fillError);
    }
    return ok;
}

}  // namespace

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    return writeAtomically(path, error, [&](std::FILE* file, std::string&) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    });
}

bool writeScreenPng(const Machine& m, const std::string& path, std::string& error) {
    Frame frame;
    renderFrame(m.video, true, frame);
    std::vector<uint8_t> rgb(frame.rgb.size() * 3);
    for (size_t i = 0; i < frame.rgb.size(); ++i) {
        rgb[i * 3] = static_cast<uint8_t>(frame.rgb[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(frame.rgb[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(frame.rgb[i]);
    }
    return writeAtomically(path, error, [&](std::FILE* file, std::string& pngError) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(frame.width);
        image.height = static_cast<png_uint_32>(frame.height);
        image.format = PNG_FORMAT_RGB;
        const bool ok = png_image_write_to_stdio(&image, file, 0, rgb.data(), frame.width * 3, nullptr) != 0;
        if (!ok) pngError = image.message;
        png_image_free(&image);
        return ok;
    });
}

}  // namespace pc
