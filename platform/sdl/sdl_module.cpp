// Loading the window module: found relative to the program (readlink of /proc/self/exe), opened
// with every symbol bound at once, so that a module that does not fit the program fails here, with
// a message, rather than later.
#include "platform/sdl/sdl_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace pc {

namespace {

// The folder of the running program; "" when it cannot be told.
std::string programFolder() {
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
    std::string folder(path.data(), static_cast<size_t>(n));
    folder.erase(folder.rfind('/'));
    return folder.empty() ? "/" : folder;
}

bool isFile(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

const SdlModule* load(std::string& error) {
    const std::string folder = programFolder();
    if (folder.empty()) {
        error = std::string("the window and sound module ") + SdlModuleFile + " cannot be found: the program's own folder is unknown";
        return nullptr;
    }
    const std::string installed =
        std::filesystem::path(folder + "/" + VORLAN_MODULE_FOLDER + "/" + SdlModuleFile).lexically_normal().string();
    const std::string beside = folder + "/" + SdlModuleFile;
    const std::string path = isFile(installed) ? installed : isFile(beside) ? beside : "";
    if (path.empty()) {
        error = "the window and sound module is missing: neither " + installed + " nor " + beside + " exists";
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "the window and sound module cannot be loaded: " + std::string(why ? why : path);
        return nullptr;
    }
    using Entry = const SdlModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "vorlandimestrak_sdl_module"));
    const SdlModule* module = entry ? entry() : nullptr;
    if (!module) {
        error = "the window and sound module " + path + " is no module of this game";
        return nullptr;
    }
    if (std::strcmp(module->version, VORLAN_VERSION) != 0) {
        error = "the window and sound module " + path + " is of version " + module->version + ", the program of " + VORLAN_VERSION;
        return nullptr;
    }
    if (module->layout != sdlInterfaceLayout()) {
        error = "the window and sound module " + path + " was built against another interface than the program";
        return nullptr;
    }
    // Never unloaded: the hosts and devices it makes live until the program ends.
    return module;
}

}  // namespace

const SdlModule* loadSdlModule(std::string& error) {
    static std::string problem;
    static const SdlModule* const module = load(problem);
    if (!module) error = problem;
    return module;
}

}  // namespace pc
