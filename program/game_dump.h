// The game section of a screen dump: every field of the GameState under its own name, and the comfort switch.
#pragma once

#include <string>

// Appends "game":{...} to json, with the comfort switch on preceded by "comfort": 1 and a language
// other than Dutch by "language": "en" (the caller writes the comma before them).
void appendGameSection(std::string& json);
