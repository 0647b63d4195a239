// The JSON screen dump: the video state, every cell as the player reads it, and what the program
// waits for.
#pragma once

#include <functional>
#include <string>

#include "platform/pc/machine.h"

namespace pc {

// The dump of the screen (and game section, if given) as JSON, as docs/developer.md documents
// it: one top-level member per line, in the order mode, videoMode, columns, background,
// foreground, cursor, cells, colours, (text mode) backgrounds, blink, (graphics mode, with pixels)
// pixels, game, waitingFor, step. gameSection, when set, is called after screenDump has written the separating
// ",\n"; it appends its members (`"game": {...}`, and whatever the program reports beside it),
// separated by ",\n", with no comma before the first or after the last.
std::string screenDump(const Machine& m, bool pixels, const std::function<void(std::string&)>& gameSection);

}  // namespace pc
