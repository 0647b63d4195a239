// The screen picture loader: a raw copy of the graphics screen's four bit planes, read from a file.
#include <array>
#include <cstdio>
#include <cstring>

#include "display/screen.h"
#include "platform/machine.h"

void loadScreenPicture(const std::string& fileName) {
    stepBoundary();
    auto& v = pc::machine().video;
    // Only the game's 320x200 16-colour mode is supported; in any other mode nothing happens.
    if (v.mode != pc::ModeGraphics || fileName.empty()) return;
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) return;
    // Each plane is read on its own; a short read keeps the rest of that plane and all later
    // planes as they were. A directory opens but reads nothing, and so changes nothing.
    std::array<uint8_t, pc::PlaneBytes> buffer{};
    for (auto& plane : v.planes) {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        std::memcpy(plane.data(), buffer.data(), got);
        if (got > 0) ++v.generation;
        if (got < buffer.size()) break;
    }
    std::fclose(file);
}
