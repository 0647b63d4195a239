// The window host: the emulated PC in an SDL2 window, with the PC speaker on the sound device.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/pc/host.h"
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
    int scale = 0;                                // initial window 320N x 240N; 0: the largest that fits
    std::optional<WindowSize> size;               // or this size in screen points
    bool fitDisplay = false;                      // a window larger than the display is made to fit
    bool fullscreen = switchDefault(&Settings::fullscreen);   // desktop fullscreen from the start
    bool aspect = switchDefault(&Settings::aspect);   // 4:3; off: square pixels (8:5)
    RendererChoice renderer = RendererChoice::Auto;
    bool mute = switchDefault(&Settings::mute);   // no sound device, same timing
    bool speakerFilter = switchDefault(&Settings::speakerFilter);   // off: the raw square wave
    // Where the window's size and fullscreen are remembered when the player changes them (written
    // at once, a resize once it has settled); nullptr: nowhere. It outlives the host.
    SettingsFile* settings = nullptr;
    // Speaks each announcement of the narration (--speech); nullptr: none. It outlives the host.
    Speech* speech = nullptr;
};

// Opens the window and the audio; nullptr with a message in error when no display can be opened.
// PrintScreen writes into the pictures folder (see screenshotFolder), and the window's title says for
// two seconds that it did, or why not.
std::unique_ptr<Host> makeSdlHost(const SdlOptions& options, std::string& error);

}  // namespace pc
