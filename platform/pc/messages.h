// What the player is told outside the game's screen: the one way out of every message of the
// program, its hosts and its services, whatever thread it comes from.
#pragma once

#include <string>

namespace pc {

// One line (or lines, for a message with line breaks in it) on standard error after the program's
// name, "vorlandimestrak: MESSAGE", written whole: a message from the speaker's thread never runs
// into one from the game's. An empty message tells nothing.
void tellPlayer(const std::string& message);

// While the game's screen fills the terminal that standard error shows on, a message written there
// would land somewhere on the game's screen and vanish with it: held, messages wait, and are
// written, in their order, once the hold ends (the terminal is given back).
void holdMessages(bool hold);

}  // namespace pc
