// vorlandimestrak-picture: converts the game's screen pictures (.qz) to PNG and back.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/pc/palette.h"
#include "tools/planar.h"
#include "tools/png_io.h"

namespace {

// Turns the command line into one conversion: main checks the arguments, then hands the paths to
// toPng or fromPng, which read the whole input, convert it in memory and write the output last. A
// failed read therefore leaves the output file untouched. The returned values become the exit
// status: 0 for success, 1 for a failed conversion, 2 for wrong arguments.
int usage() {
    std::fputs("usage: vorlandimestrak-picture to-png IN.qz OUT.png [--ground N]\n"
               "       vorlandimestrak-picture from-png IN.png OUT.qz\n"
               "to-png shows colour 0 in colour N (default 0, black), as the game does after it sets\n"
               "the background; from-png maps each pixel to the nearest of the 16 colours.\n",
               stderr);
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "vorlandimestrak-picture: %s\n", message.c_str());
    return 1;
}

int toPng(const std::string& in, const std::string& out, int ground) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!tools::readFile(in, bytes, error)) return fail(error);
    // A wrong size only draws a warning and the conversion goes on, because fromPlanar checks each
    // offset against the byte count.
    if (bytes.size() != tools::PictureBytes)
        std::fprintf(stderr, "vorlandimestrak-picture: %s: %zu bytes, not 32000; the rest is colour 0\n", in.c_str(),
                     bytes.size());
    const tools::ColourPicture picture = tools::fromPlanar(bytes);
    tools::RgbImage image{tools::PictureWidth, tools::PictureHeight, {}};
    image.rgb.reserve(picture.size());
    // The swap happens only in the PNG. With ground 4, pixels of colour 0 get the same shade as
    // those of colour 4, so from-png cannot tell them apart again.
    for (uint8_t c : picture) image.rgb.push_back(pc::Palette[c == 0 ? static_cast<size_t>(ground) : c]);
    if (!tools::writePng(out, image, error)) return fail(error);
    return 0;
}

int fromPng(const std::string& in, const std::string& out) {
    tools::RgbImage image;
    std::string error;
    if (!tools::readPng(in, image, error)) return fail(error);
    // This has to come before the loop below, which indexes image.rgb by the fixed picture size,
    // not by the image's own dimensions.
    if (image.width != tools::PictureWidth || image.height != tools::PictureHeight)
        return fail(in + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    ", a screen picture is 320x200");
    tools::ColourPicture picture{};
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(tools::nearestColour(image.rgb[i]));
    if (!tools::writeFile(out, tools::toPlanar(picture), error)) return fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::string_view verb = argv[1];
    if (verb == "to-png") {
        int ground = 0;
        if (argc == 6 && std::string_view(argv[4]) == "--ground") {
            char* end = nullptr;
            const long n = std::strtol(argv[5], &end, 10);
            // For "7x" strtol leaves end on the x, so the text is refused. The range check keeps
            // ground a valid palette index.
            if (*end != '\0' || n < 0 || n > 15) return usage();
            ground = static_cast<int>(n);
        } else if (argc != 4) {
            return usage();
        }
        return toPng(argv[2], argv[3], ground);
    }
    if (verb == "from-png" && argc == 4) return fromPng(argv[2], argv[3]);
    return usage();
}
