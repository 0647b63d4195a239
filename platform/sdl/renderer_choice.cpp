// Which of SDL's renderers draws the window: asked for, or chosen by the display.
#include "platform/sdl/renderer_choice.h"

#include <SDL_syswm.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace pc {

namespace {

// The index of SDL's software renderer, or -1.
int softwareRendererIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

SDL_Renderer* createSoftware(SDL_Window* window) {
    // The window's pixels go to the display as they are (X11's shared memory images), not
    // through an OpenGL texture that would bring software OpenGL back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, softwareRendererIndex(), SDL_RENDERER_SOFTWARE);
}

bool renderNodeExists() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

}  // namespace

bool displayHasGraphicsCard(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
#ifdef SDL_VIDEO_DRIVER_X11
    if (info.subsystem == SDL_SYSWM_X11) {
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
        }
        return false;
    }
#endif
    if (info.subsystem == SDL_SYSWM_WAYLAND) return renderNodeExists();
    return true;
}

SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice choice, std::string& note, std::string& error) {
    SDL_Renderer* renderer = nullptr;
    if (choice == RendererChoice::Auto && SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        renderer = SDL_CreateRenderer(window, -1, 0);
    } else if (choice == RendererChoice::Software ||
               (choice == RendererChoice::Auto && !displayHasGraphicsCard(window))) {
        renderer = createSoftware(window);
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer && choice == RendererChoice::Accelerated)
            note = std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software";
    }
    if (!renderer) renderer = createSoftware(window);
    if (!renderer) error = std::string("cannot draw in the window: ") + SDL_GetError();
    return renderer;
}

}  // namespace pc
