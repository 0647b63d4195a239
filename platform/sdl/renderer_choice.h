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
// names one (SDL then chooses as it is told). An accelerated renderer that cannot be made falls
// back to the software one; when it was asked for by name, note says so. nullptr with SDL's reason
// when none can be made.
SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice choice, std::string& note, std::string& error);

}  // namespace pc
