// The map of screen places to keys, and the press and release that make a click.
#include "platform/pc/pointer_map.h"

#include "platform/pc/machine.h"
#include "platform/pc/trace.h"

namespace pc {

const PointerRegion* PointerMap::regionAt(Cell cell) const {
    for (const PointerRegion& region : regions)
        if (region.contains(cell)) return &region;
    return nullptr;
}

void PointerButton::press(const PointerMap& map, std::optional<Cell> cell) {
    pressed_.reset();
    if (!cell) return;
    if (const PointerRegion* region = map.regionAt(*cell)) pressed_ = *region;
}

std::optional<std::string> PointerButton::release(const PointerMap& map, std::optional<Cell> cell) {
    std::optional<PointerRegion> pressed = std::move(pressed_);
    pressed_.reset();
    if (!pressed || !cell) return std::nullopt;
    // The same region: the same place standing for the same key, even if the screen registered
    // its places again in between (the table does at every turn).
    const PointerRegion* region = map.regionAt(*cell);
    if (!region || *region != *pressed) return std::nullopt;
    return region->key;
}

bool pushClickKey(Machine& machine, const std::string& key) {
    traceKey("key-received", key);
    return machine.pushKey(key);
}

}  // namespace pc
