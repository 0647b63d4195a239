// The screen's places for pointer input, registered by the code that draws them.
#include <utility>

#include "dos/screen.h"
#include "platform/pc/machine.h"

namespace {
constexpr char AnyKeyClick[] = "\r";
}  // namespace

void setPointerRegions(std::vector<PointerRegion> regions) { pc::machine().pointer.regions = std::move(regions); }

void setPointerAnyKey() {
    // Enter rather than a space: a second click that lands after the wait has ended is then
    // refused by whatever screen follows, where a space could take a card.
    // The width read straight from the adapter: textWidth() is a step boundary, this is none.
    setPointerRegions({PointerRegion{1, 1, pc::Rows, pc::machine().video.columns, AnyKeyClick}});
}

void clearPointerRegions() { pc::machine().pointer.regions.clear(); }
