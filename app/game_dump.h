// The game section of a screen dump: every field of the GameState under its own name.
#pragma once

#include <string>

// Appends "game":{...} to json (the caller writes the separating comma).
void appendGameSection(std::string& json);
