// The window host: the emulated PC in an SDL2 window, with the PC speaker on the sound device.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/pc/host.h"
#include "platform/services/options_panel.h"
#include "platform/services/settings.h"
#include "platform/services/speech.h"

namespace pc {

// Which of SDL's renderers draws the window (platform/sdl/renderer_choice.h).
enum class RendererChoice {
    Auto,         // the accelerated one where the display has a graphics card, else SDL's software one
    Software,     // SDL's software renderer, presenting straight to the window
    Accelerated,  // SDL's first accelerated renderer (OpenGL), software OpenGL too
};

struct SdlOptions {
    // The run's settings: the window N times 320x240 (no scale: the largest that fits) or its
    // size in screen points, desktop fullscreen from the start, 4:3 (aspect off: square pixels,
    // 8:5), mute (no sound device, same timing) and the speaker filter (off: the raw square wave).
    // A switch left unset is at its default.
    Settings run;
    bool fitDisplay = false;                      // a window larger than the display is made to fit
    RendererChoice renderer = RendererChoice::Auto;
    // Where the window's size and fullscreen are remembered when the player changes them (written
    // at once, a resize once it has settled); nullptr: nowhere. It outlives the host.
    SettingsFile* settings = nullptr;
    // Speaks each announcement of the narration (--speech); nullptr: none. It outlives the host.
    Speech* speech = nullptr;
    // The options panel's words and the program's part in its changes; none: F2 is the game's
    // like any other key (a window opened without the program, as in the tests of the host).
    std::optional<OptionsPanelSetup> panel;
};

// Opens the window and the audio; nullptr with a message in error when no display can be opened.
// PrintScreen writes into the pictures folder (see screenshotFolder), and the window's title says for
// two seconds that it did, or why not. F2 opens the options panel (platform/services/options_panel.h)
// when the options give its words: language, comfort, sound, speech, the window's size and full
// screen, with the keys and the mouse; the title bar names the key.
std::unique_ptr<Host> makeSdlHost(const SdlOptions& options, std::string& error);

}  // namespace pc
