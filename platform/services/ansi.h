// The colour text screen as a terminal shows it: UTF-8 with ANSI colours, for leaving the exit
// panel in the terminal the game was started from.
#pragma once

#include <string>

#include "platform/pc/machine.h"

namespace pc {

// ANSI colour index (0 to 7) of a PC colour number 0 to 7 (PC 1 blue is ANSI 4, PC 4 red ANSI 1).
int ansiColourIndex(int pcColour);

// Rows firstRow to lastRow of the text mode as UTF-8 with SGR colour sequences: 16-colour
// foregrounds (30-37, bright 90-97), backgrounds 40-47, blink as SGR 5. Each row ends with a
// reset and "\r\n"; blank cells on a black ground at a row's end are left out.
std::string textScreenAnsi(const Video& v, int firstRow, int lastRow);

// What leaves the exit panel in the terminal the game was started from, above the shell's prompt:
// the terminal cleared, rows 1 to 23, and the cursor at the start of row 24.
std::string exitPanelAnsi(const Video& v);

}  // namespace pc
