// The web host's bridge to its page: what the C++ side asks of the page's script, and back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace pc::web {

// Shows an RGBA picture of width x height pixels on the page's canvas.
void showFrame(const uint8_t* rgba, int width, int height);
// Hands one speaker entry to the page's sound (it drops it while the sound is not started).
void sound(double startMs, int frequency, double durationMs);
// Gives the browser control for up to ms milliseconds; true when a key event woke it early.
bool sleepFor(double ms);
// The program has begun input wait number serial (the page counts them for its tests); line: it
// waits for the typed line of the name (the page then offers its text field) rather than a key.
void inputWaitBegins(long long serial, bool line);   // line: with the place of the typed line
// One announcement of the narration, UTF-8, for the page's live region (and its speech); refusal:
// the game refused the player's key, which the page says in its assertive region.
void announce(const std::string& utf8, bool refusal);
// A moment of the game marked by a short sound of the page's own audio (while it reads aloud).
void cue(Cue which);
// The screen the program now waits at, in words: its places, each a button that presses its key,
// and the whole screen's text that the page's key for it says.
void showNarration(const Narration& narration);
// The program has ended; the exit screen stays on the page.
void programEnded(int status);
// The page's local time of day in hundredths of a second since midnight.
long long localTimeOfDayHundredths();
// Tells the page where the host's clock starts (on the page's performance.now() clock).
void setClockStart(double ms);

}  // namespace pc::web
