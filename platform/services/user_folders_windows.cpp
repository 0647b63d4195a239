// The player's own folders as Windows names them: the profile folder, the roaming application-data
// folder for the settings and the Pictures folder for screenshots, each asked of the shell
// (SHGetKnownFolderPath), so that a folder the player moved elsewhere is found where it is now.
#include "platform/services/user_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/services/windows_text.h"

namespace pc {

namespace {

// The known folder's path; "" when the shell knows none. With create, a missing folder is made.
std::string knownFolder(REFKNOWNFOLDERID id, bool create = false) {
    wchar_t* path = nullptr;
    std::string out;
    if (SUCCEEDED(SHGetKnownFolderPath(id, create ? static_cast<DWORD>(KF_FLAG_CREATE) : 0u, nullptr, &path))) out = utf8FromWide(path);
    CoTaskMemFree(path);
    return out;
}

bool absolute(const char* path) {
    return path && ((std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
                    ((path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/')));
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 3 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// Whether path is a folder now (made when it was missing) that a file can be made in; false with
// the reason in why.
bool usableFolder(const std::string& path, bool make, std::string& why) {
    std::error_code ec;
    const std::filesystem::path folder(wideFromUtf8(path));
    if (make && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            why = "cannot make " + path + ": " + ec.message();
            return false;
        }
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        why = path + (std::filesystem::exists(folder, ec) ? " is no folder" : " does not exist");
        return false;
    }
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        why = "cannot use " + path + ": " + windowsReason(GetLastError());
        return false;
    }
    return true;
}

}  // namespace

Environment processEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

// %USERPROFILE%, else the shell's profile folder.
std::string homeFolder(const Environment& env) {
    const char* profile = env("USERPROFILE");
    if (absolute(profile)) return withoutTrailingSlashes(profile);
    return knownFolder(FOLDERID_Profile);
}

// The roaming application-data folder, which follows the player to another machine of a domain
// (%APPDATA% when the shell cannot say it).
std::string configFolder(const Environment& env) {
    if (std::string folder = knownFolder(FOLDERID_RoamingAppData); !folder.empty()) return folder;
    const char* appData = env("APPDATA");
    return absolute(appData) ? withoutTrailingSlashes(appData) : std::string();
}

// The local application-data folder: a game in progress belongs to this machine, not to every
// machine the player's profile roams to (%LOCALAPPDATA% when the shell cannot say it).
std::string stateFolder(const Environment& env) {
    if (std::string folder = knownFolder(FOLDERID_LocalAppData); !folder.empty()) return folder;
    const char* localAppData = env("LOCALAPPDATA");
    return absolute(localAppData) ? withoutTrailingSlashes(localAppData) : std::string();
}

// The player's statistics follow the player, as the settings do: the roaming folder.
std::string dataFolder(const Environment& env) { return configFolder(env); }

std::string configuredPicturesFolder(const Environment&) { return knownFolder(FOLDERID_Pictures); }

std::string screenshotFolder(const Environment& env, std::string& error) {
    struct Choice {
        std::string path;
        bool make;
    };
    std::vector<Choice> choices;
    if (std::string pictures = knownFolder(FOLDERID_Pictures, true); !pictures.empty()) choices.push_back({pictures, true});
    if (std::string home = homeFolder(env); !home.empty()) choices.push_back({home, false});
    if (choices.empty()) {
        error = "Windows names neither a Pictures folder nor a profile folder";
        return {};
    }
    std::string reasons;
    for (const Choice& choice : choices) {
        std::string why;
        if (usableFolder(choice.path, choice.make, why)) return choice.path;
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    error = reasons;
    return {};
}

}  // namespace pc
