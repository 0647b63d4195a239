// RGB PNG files through libpng's simplified interface.
#include "platform/png/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstring>

#include "platform/services/atomic_file.h"

namespace pc {

// Packs the pixels into bytes first, then lets writeFileAtomically open the file and run the
// lambda that encodes into it. rgb must hold width * height pixels, since libpng reads that many
// from the buffer.
bool writePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb,
                  std::string& error, IfExists ifExists, bool* nameTaken, Durability durability) {
    std::vector<uint8_t> bytes(rgb.size() * 3);
    // Red comes first and the top eight bits are dropped: 0x123456 becomes the bytes 12 34 56.
    for (size_t i = 0; i < rgb.size(); ++i) {
        bytes[i * 3] = static_cast<uint8_t>(rgb[i] >> 16);
        bytes[i * 3 + 1] = static_cast<uint8_t>(rgb[i] >> 8);
        bytes[i * 3 + 2] = static_cast<uint8_t>(rgb[i]);
    }
    return writeFileAtomically(path, [&](std::FILE* file, std::string& pngError) {
        png_image image;
        // libpng wants the structure zeroed, with its version set, before any call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGB;
        // Cleared so that a stale error from an earlier call is not given as the reason.
        errno = 0;
        const bool ok = png_image_write_to_stdio(&image, file, 0, bytes.data(), width * 3, nullptr) != 0;
        // A file that would not take the bytes (a full disk) is told by the system's reason; the
        // library's own message says only that writing failed.
        if (!ok) pngError = std::ferror(file) && errno != 0 ? std::strerror(errno) : image.message;
        png_image_free(&image);
        return ok;
    }, error, ifExists, nameTaken, durability);
}

bool readPngFile(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Set before the size is computed and the pixels are read: it makes libpng convert grey,
    // palette or 16-bit images to three bytes a pixel. Transparent pixels blend onto the buffer's
    // zeros, so onto black.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The outputs change only from here on, so a failed read leaves them as they were.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint32_t{bytes[3 * i]} << 16 | uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
    return true;
}

}  // namespace pc
