// The window module: the window host and SDL's sound device, built as a module of their own that
// the program loads when it opens a window or sounds the speaker in the terminal, so that a
// headless run never maps SDL and the libraries SDL needs. The module takes everything else (the
// emulated PC, the trace, the speaker's queue and wave, the PNG writer) from the program, which
// exports its namespace pc to it (platform/sdl/program_exports.list).
#pragma once

#include <memory>
#include <string>

#include "platform/pc/host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/speaker/speaker_device.h"

namespace pc {

// The module's file name. It is looked for in the library folder it is installed in, found
// relative to the program's folder, and then beside the program (a build tree).
inline constexpr const char* SdlModuleFile = "vorlandimestrak-sdl.so";

struct SdlModule {
    // The version of the game the module was built with: a module of another build is refused.
    const char* version;
    // As makeSdlHost.
    std::unique_ptr<Host> (*makeWindowHost)(const SdlOptions& options, std::string& error);
    // SDL's audio output, for the terminal's speaker.
    std::unique_ptr<SpeakerDevice> (*makeSpeakerDevice)();
};

// Loads the module the first time and gives the same answer after: nullptr, with one line in error
// that says which file was looked for and why it cannot be used, when it cannot be loaded.
const SdlModule* loadSdlModule(std::string& error);

}  // namespace pc

// What the module exports: its table.
extern "C" const pc::SdlModule* vorlandimestrak_sdl_module();
