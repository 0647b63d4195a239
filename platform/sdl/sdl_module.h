// The window module: the window host and SDL's sound device, built as a module of their own that
// the program loads when it opens a window or sounds the speaker in the terminal, so that a
// headless run never maps SDL and the libraries SDL needs. The module takes everything else (the
// emulated PC, the trace, the speaker's queue and wave, the PNG writer) from the program, which
// exports its namespace pc to it (platform/sdl/program_exports.list).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/pc/host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/speaker/speaker_device.h"

namespace pc {

// The module's file name. It is looked for in the library folder it is installed in, found
// relative to the program's folder, and then beside the program (a build tree).
inline constexpr const char* SdlModuleFile = "vorlandimestrak-sdl.so";

// The number of the interface between the program and the module: raised whenever what a field
// of the table, of SdlOptions or of what they name means changes.
inline constexpr uint64_t SdlModuleInterface = 3;

// What the program and the module must agree on, compiled into both: the interface's number and
// the size and alignment of every type that crosses between them (SdlOptions and each of its
// fields' types, the settings file it points to, the host and device pointers, the string of an
// error). A module built against another header, or with another standard library's layout, gives
// another value and is refused before anything of it is called.
constexpr uint64_t sdlInterfaceLayout() {
    uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    const auto type = [&mix](size_t size, size_t align) {
        mix(size);
        mix(align);
    };
    mix(SdlModuleInterface);
    type(sizeof(SdlOptions), alignof(SdlOptions));
    type(sizeof(std::optional<WindowSize>), alignof(std::optional<WindowSize>));
    type(sizeof(std::optional<OptionsPanelSetup>), alignof(std::optional<OptionsPanelSetup>));
    type(sizeof(PanelWords), alignof(PanelWords));
    type(sizeof(RendererChoice), alignof(RendererChoice));
    type(sizeof(SettingsFile), alignof(SettingsFile));
    type(sizeof(Settings), alignof(Settings));
    type(sizeof(std::string), alignof(std::string));
    type(sizeof(std::unique_ptr<Host>), alignof(std::unique_ptr<Host>));
    type(sizeof(std::unique_ptr<SpeakerDevice>), alignof(std::unique_ptr<SpeakerDevice>));
    return h;
}

// The module's table. Its first two fields stay where they are in every version, so that any
// module's can be read far enough to be refused.
struct SdlModule {
    // The version of the game the module was built with: a module of another build is refused.
    const char* version;
    // sdlInterfaceLayout() as the module was compiled: a module of another layout is refused.
    uint64_t layout;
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
