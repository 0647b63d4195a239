// Blinking text of the colour text mode as a VGA shows it: on and off for 16 frames each at 70 Hz.
// The hosts that draw the screen themselves (the window and the web page) follow this one phase.
#pragma once

#include "platform/pc/machine.h"

namespace pc {

inline constexpr double BlinkHalfMs = 16 * 1000.0 / 70;  // one phase: 16 frames at 70 Hz

// Whether blinking text shows at this moment (milliseconds on the host's clock).
bool blinkVisibleAt(double ms);
// The moment of the next change of the blink phase after ms.
double nextBlinkFlip(double ms);
// Whether any cell of the text screen blinks (the host must then wake for the next flip); never in
// the graphics mode.
bool textBlinks(const Video& video);

}  // namespace pc
