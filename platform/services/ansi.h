// The colour text screen as a terminal shows it: UTF-8 with ANSI colours, for leaving the exit
// panel in the terminal the game was started from.
#pragma once

#include <string>

#include "platform/pc/machine.h"
#include "platform/pc/palette.h"

namespace pc {

// ANSI colour index (0 to 7) of a PC colour number 0 to 7 (PC 1 blue is ANSI 4, PC 4 red ANSI 1).
int ansiColourIndex(int pcColour);

// Rows firstRow to lastRow of the text mode as UTF-8 with SGR colour sequences: 16-colour
// foregrounds (30-37, bright 90-97), backgrounds 40-47, blink as SGR 5. Each row ends with a
// reset and "\r\n"; blank cells on a black ground at a row's end are left out. In high contrast each
// cell's colours are the ANSI colours nearest to how they show in it (platform/pc/palette.h), the
// foreground among those that stand out from the background by 4.5:1 or more in xterm's default
// palette.
std::string textScreenAnsi(const Video& v, int firstRow, int lastRow, Contrast contrast = Contrast::Original);

// What leaves the exit panel in the terminal the game was started from, above the shell's prompt:
// the terminal cleared, rows 1 to 23, and the cursor at the start of row 24.
std::string exitPanelAnsi(const Video& v, Contrast contrast = Contrast::Original);

}  // namespace pc
