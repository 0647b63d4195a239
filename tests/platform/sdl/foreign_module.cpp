// A window module of this version built against another interface: the program must refuse it
// before it calls anything of it.
#include "platform/sdl/sdl_module.h"

extern "C" __attribute__((visibility("default"))) const pc::SdlModule* vorlandimestrak_sdl_module() {
    static const pc::SdlModule module{VORLAN_VERSION, pc::sdlInterfaceLayout() + 1, nullptr, nullptr};
    return &module;
}
