// The terminal host: the emulated PC in an 80x25 terminal, its keys read in raw mode, the PC
// speaker on the sound device it is given (SDL's audio, from the window module).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/pc/host.h"
#include "platform/services/options_panel.h"
#include "platform/services/settings.h"
#include "platform/services/speech.h"
#include "platform/speaker/speaker_device.h"

namespace pc {

struct TerminalOptions {
    // The run's settings: mute (no sound device, same timing) and the speaker filter (off: the raw
    // square wave). A switch left unset is at its default.
    Settings run;
    // Makes the speaker's sound device; nullptr: none, the speaker is silent with the same timing.
    std::unique_ptr<SpeakerDevice> (*makeSpeakerDevice)() = nullptr;
    // The request shown while the terminal is smaller than the game's 80x25, in the game's
    // language (the program gives it from the language's texts).
    std::string tooSmallText;
    // --narrate: no screen is drawn; each announcement of the narration is printed as a plain line
    // (UTF-8, no cursor movement, no colours), for a screen reader, a braille display or a log.
    bool narrate = false;
    // Speaks each announcement (--speech); nullptr: no speech.
    Speech* speech = nullptr;
    // The options panel (F2): its words and the program's part in its changes. No setup: F2 is
    // the game's like any other key.
    std::optional<OptionsPanelSetup> panel;
    // Where the player's choices made while playing are remembered (rememberChoice, written at
    // once); nullptr: nowhere. It outlives the host.
    SettingsFile* settings = nullptr;
};

// Takes over the terminal on standard input and output; nullptr with a message in error when they
// are no terminal. Destroying the host gives the terminal back (main screen, cursor, modes) and,
// when the program ended on its exit screen, leaves the panel there above the shell's prompt.
std::unique_ptr<Host> makeTerminalHost(const TerminalOptions& options, std::string& error);

// Whether standard input and output are both terminals (the terminal host can be used).
bool haveTerminal();

}  // namespace pc
