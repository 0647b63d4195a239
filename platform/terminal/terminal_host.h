// The terminal host: the emulated PC in an 80x25 terminal, its keys read in raw mode, the PC
// speaker on the sound device it is given (SDL's audio, from the window module).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/speaker/speaker_device.h"

namespace pc {

struct TerminalOptions {
    bool mute = false;                            // no sound device, same timing
    bool speakerFilter = true;                    // off: the raw square wave
    std::optional<long long> fixedTimeHundredths; // the clock always reads this time of day
    // Makes the speaker's sound device; nullptr: none, the speaker is silent with the same timing.
    std::unique_ptr<SpeakerDevice> (*makeSpeakerDevice)() = nullptr;
};

// Takes over the terminal on standard input and output; nullptr with a message in error when they
// are no terminal. Destroying the host gives the terminal back (main screen, cursor, modes) and,
// when the program ended on its exit screen, leaves the panel there above the shell's prompt.
std::unique_ptr<Host> makeTerminalHost(const TerminalOptions& options, std::string& error);

// Whether standard input and output are both terminals (the terminal host can be used).
bool haveTerminal();

// The text asked of the player while the terminal is smaller than 80x24, the least the game fits in.
inline constexpr const char* TooSmallText = "Maak het venster minstens 80x24 tekens groot";

}  // namespace pc
