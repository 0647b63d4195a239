// The emulated PC's state and the calls with which hosts hand it input.
#include "platform/pc/machine.h"

namespace pc {

// Gathers one bit from each plane, plane 0 lowest. Pixel (10, 1) is bit 5 of byte 41. Coordinates
// are not checked, so x must be 0 to 319 and y 0 to 199.
int Video::pixel(int x, int y) const {
    const size_t offset = static_cast<size_t>(y * 40 + x / 8);
    const int bit = 7 - (x & 7);
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= ((planes[static_cast<size_t>(p)][offset] >> bit) & 1) << p;
    return colour;
}

void Video::setPixel(int x, int y, int colour) {
    const size_t offset = static_cast<size_t>(y * 40 + x / 8);
    // Without this mark, printing the cell's old character again could be skipped as already
    // shown, leaving this pixel on top of it.
    printed[static_cast<size_t>(y / 8 * 40 + x / 8)] = PrintedUnknown;
    const auto mask = static_cast<uint8_t>(0x80u >> (x & 7));
    for (int p = 0; p < 4; ++p) {
        auto& byte = planes[static_cast<size_t>(p)][offset];
        // Planes whose bit is 0 are cleared too, so the old colour never mixes in.
        if (colour & (1 << p))
            byte = static_cast<uint8_t>(byte | mask);
        else
            byte = static_cast<uint8_t>(byte & ~mask);
    }
}

void Video::forgetPrinted(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    // Both ends are included, and rows and columns count from 0, unlike cell(), which counts from
    // 1.
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            printed[static_cast<size_t>(row * 40 + column)] = PrintedUnknown;
}

bool Machine::pushKey(const std::string& key) {
    // An empty key queues nothing yet returns true, since false means a key dropped at a full
    // buffer.
    if (key.empty()) return true;
    if (keyboard.buffer.size() >= static_cast<size_t>(KeyBufferSize)) return false;
    keyboard.buffer.push_back(key);
    return true;
}

void Machine::pressF10() {
    keyboard.f10Pending = true;
    // What is said from here on answers the F10 (the exit screen).
    narration.sinceKey.clear();
}

void Machine::requestClose() {
    keyboard.f10Pending = true;
    keyboard.closeRequested = true;
}

Machine machine_detail::theMachine;

// Assigns in place, so references from machine() stay valid while their contents return to the
// defaults.
void resetMachine() { machine() = Machine{}; }

}  // namespace pc
