// Which of SDL's renderers draws the window. With a graphics card behind the display the
// accelerated one (OpenGL) is the better: it scales the picture to a large or fullscreen window on
// the card. Without one, as under Xvfb, OpenGL is Mesa's software rasteriser: it takes a few times
// as long to start and several times the memory (a thread per core, LLVM) and presents no faster
// than SDL's own software renderer presenting straight to the window (docs/performance.md).
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/sdl_host.h"

namespace pc {

// Whether the display the window is on draws with a graphics card: on X11 the server offers direct
// rendering (DRI3, DRI2 or NVIDIA's GLX); on Wayland there is a render node in /dev/dri; any other
// video driver is taken to have one.
bool displayHasGraphicsCard(SDL_Window* window);

// The renderer for the window as asked: Auto follows displayHasGraphicsCard, unless SDL_RENDER_DRIVER
// names one (SDL then chooses as it is told). A renderer that cannot be made falls back to the next
// that can: the accelerated one to the software one, and the software one to the accelerated one
// (SDL's Wayland driver has no framebuffer for the software one to present to). When the one asked
// for by name was not the one made, note says so and which draws. nullptr, with every renderer's
// reason, when none can be made.
SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice choice, std::string& note, std::string& error);

// SDL's reason for what just failed, or otherwise when it gives none: no message ends in nothing.
std::string sdlReason(const std::string& otherwise);

}  // namespace pc
