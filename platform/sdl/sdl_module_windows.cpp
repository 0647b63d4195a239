// The window module on Windows: SDL is linked into the program itself (statically), and the table
// is the one the module's entry makes, in the same program. A module of its own, as on Linux, keeps
// a headless run from mapping SDL and the display's libraries; on Windows SDL needs only libraries
// that every Windows has loaded anyway, and a DLL could not take the program's namespace pc from the
// program as the Linux module does, so the module's separation buys nothing there.
#include "platform/sdl/sdl_module.h"

namespace pc {

const SdlModule* loadSdlModule(std::string&) { return vorlandimestrak_sdl_module(); }

}  // namespace pc
