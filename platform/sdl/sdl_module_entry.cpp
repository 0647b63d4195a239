// The window module's table: what the program takes from it once it has loaded it.
#include "platform/sdl/sdl_module.h"
#include "platform/speaker/sdl_speaker_device.h"

extern "C" __attribute__((visibility("default"))) const pc::SdlModule* vorlandimestrak_sdl_module() {
    static const pc::SdlModule module{VORLAN_VERSION, pc::sdlInterfaceLayout(), pc::makeSdlHost, pc::makeSdlSpeakerDevice};
    return &module;
}
