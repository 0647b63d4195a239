// Which of SDL's renderers draws the window: asked for, or chosen by the display.
#include "platform/sdl/renderer_choice.h"

#include <SDL_syswm.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <vector>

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

// The renderers the window may be drawn by, in the order they are tried.
enum class Kind {
    Named,        // whatever SDL_RENDER_DRIVER makes SDL choose
    Software,     // SDL's software renderer, presenting straight to the window
    Accelerated,  // SDL's first accelerated renderer
};

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Named: return "renderer as SDL_RENDER_DRIVER asks";
        case Kind::Software: return "software renderer";
        case Kind::Accelerated: return "accelerated renderer";
    }
    return "renderer";
}

// Makes the renderer of that kind; nullptr with the reason why not, never an empty one.
SDL_Renderer* attempt(SDL_Window* window, Kind kind, std::string& reason) {
    SDL_ClearError();
    SDL_Renderer* renderer = nullptr;
    switch (kind) {
        case Kind::Named: renderer = SDL_CreateRenderer(window, -1, 0); break;
        case Kind::Software: renderer = createSoftware(window); break;
        case Kind::Accelerated: renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED); break;
    }
    if (renderer) return renderer;
    // SDL's software renderer gives up without a word when the video driver keeps no framebuffer
    // for the window to present to, as Wayland's does not.
    const char* driver = SDL_GetCurrentVideoDriver();
    reason = kind == Kind::Software
                 ? std::string("the ") + (driver ? driver : "video") + " display has no framebuffer for the window"
                 : "SDL gave no reason";
    reason = sdlReason(reason);
    return nullptr;
}

}  // namespace

std::string sdlReason(const std::string& otherwise) {
    const char* said = SDL_GetError();
    return said && *said ? said : otherwise;
}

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
    std::vector<Kind> order;
    if (choice == RendererChoice::Auto && SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        order = {Kind::Named, Kind::Software};
    else if (choice == RendererChoice::Software ||
             (choice == RendererChoice::Auto && !displayHasGraphicsCard(window)))
        order = {Kind::Software, Kind::Accelerated};
    else
        order = {Kind::Accelerated, Kind::Software};
    std::string failures;
    for (const Kind kind : order) {
        std::string reason;
        if (SDL_Renderer* renderer = attempt(window, kind, reason)) {
            // A renderer asked for by name that could not be made is told, with the one that draws.
            if (!failures.empty() && choice != RendererChoice::Auto) {
                SDL_RendererInfo info{};
                SDL_GetRendererInfo(renderer, &info);
                const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
                note = failures + (software ? "; drawing in software"
                                            : std::string("; drawing with the accelerated renderer (") +
                                                  (info.name ? info.name : "?") + ")");
            }
            return renderer;
        }
        failures += (failures.empty() ? "no " : "; no ") + std::string(kindName(kind)) + " (" + reason + ")";
    }
    error = "cannot draw in the window: " + failures;
    return nullptr;
}

}  // namespace pc
