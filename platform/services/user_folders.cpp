// The player's own folders as the desktop names them.
#include "platform/services/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace pc {

namespace {

// Finds the player's folders from an environment lookup passed in by the caller, with the password
// database and user-dirs.dirs as further sources. The config, state and data lookups share one
// pattern: an absolute XDG variable wins, otherwise a fixed suffix goes onto the home folder, and
// an empty string means no answer. The screenshot lookup builds on these, lists candidates in
// order of preference and probes the disk until one can be used. Nothing is cached, so each call
// reads its sources afresh.
bool absolute(const char* path) { return path && path[0] == '/'; }

// A folder without the slashes at its end (the root stays "/").
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Whether path is a folder now, made (with the folders above it) when it was missing, and can be
// written; false with the reason in why.
bool usableFolder(const std::string& path, bool make, std::string& why) {
    std::error_code ec;
    if (make && !std::filesystem::exists(path, ec)) {
        std::filesystem::create_directories(path, ec);
        // Creation stops here with the system's own reason; going on would only report that the
        // folder does not exist and hide why.
        if (ec) {
            why = "cannot make " + path + ": " + ec.message();
            return false;
        }
    }
    if (!std::filesystem::is_directory(path, ec)) {
        why = path + (std::filesystem::exists(path, ec) ? " is no folder" : " does not exist");
        return false;
    }
    // Making a file in a folder takes both write and search permission on it, so both are asked
    // for. errno must be read straight after a failure, before another call can change it.
    if (access(path.c_str(), W_OK | X_OK) != 0) {
        why = "cannot write into " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

Environment processEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::string homeFolder(const Environment& env) {
    const char* home = env("HOME");
    // HOME is taken as it stands, even when relative; only an empty or unset one leads to the
    // password database, whose entry must be absolute.
    if (home && *home) return withoutTrailingSlashes(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The strings of entry lie inside buffer, so pw_dir is copied into the returned string while
    // buffer still lives.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && absolute(found->pw_dir))
        return withoutTrailingSlashes(found->pw_dir);
    return {};
}

std::string configFolder(const Environment& env) {
    const char* config = env("XDG_CONFIG_HOME");
    if (absolute(config)) return withoutTrailingSlashes(config);
    const std::string home = homeFolder(env);
    return home.empty() ? std::string() : home + "/.config";
}

std::string stateFolder(const Environment& env) {
    const char* state = env("XDG_STATE_HOME");
    if (absolute(state)) return withoutTrailingSlashes(state);
    const std::string home = homeFolder(env);
    return home.empty() ? std::string() : home + "/.local/state";
}

std::string dataFolder(const Environment& env) {
    const char* data = env("XDG_DATA_HOME");
    if (absolute(data)) return withoutTrailingSlashes(data);
    const std::string home = homeFolder(env);
    return home.empty() ? std::string() : home + "/.local/share";
}

std::optional<std::string> userDirOf(const std::string& userDirsText, const std::string& name,
                                     const std::string& home) {
    const std::string key = "XDG_" + name + "_DIR";
    std::optional<std::string> found;
    std::istringstream lines(userDirsText);
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find_first_not_of(" \t");
        // This matches only the start of a name; the test for "=" below turns away longer names
        // such as XDG_PICTURES_DIR2.
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        at = line.find_first_not_of(" \t", at + key.size());
        if (at == std::string::npos || line[at] != '=') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line[at] != '"') continue;
        ++at;
        std::string value;
        if (line.compare(at, 5, "$HOME") == 0) {
            at += 5;
            if (at < line.size() && line[at] == '/')
                ++at;
            else if (at >= line.size() || line[at] != '"')
                continue;   // "$HOMEfoo" names nothing
            // With home "/home/ann", the line XDG_PICTURES_DIR="$HOME/Pics/" starts here as
            // "/home/ann/", grows to "/home/ann/Pics/" and ends as "/home/ann/Pics". A bare
            // "$HOME" ends as the home folder itself.
            value = home + "/";
        } else if (at >= line.size() || line[at] != '/') {
            continue;       // a relative path is ignored
        }
        for (; at < line.size() && line[at] != '"'; ++at) {
            // Stepping over the backslash keeps an escaped quote from ending the value. A
            // backslash that is the line's last character is kept as text.
            if (line[at] == '\\' && at + 1 < line.size()) ++at;
            value += line[at];
        }
        // No folder's name holds a zero byte: such a line names nothing.
        if (value.find('\0') != std::string::npos) continue;
        // The loop goes on, so a later valid line replaces this value, while a later rejected one
        // leaves it alone.
        found = withoutTrailingSlashes(value);
    }
    return found;
}

std::string configuredPicturesFolder(const Environment& env) {
    const std::string home = homeFolder(env);
    const std::string config = configFolder(env);
    if (!config.empty()) {
        std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            if (const auto dir = userDirOf(text.str(), "PICTURES", home)) return *dir;
        }
    }
    // xdg-user-dir falls back on the variable when the file does not set it.
    const char* variable = env("XDG_PICTURES_DIR");
    return absolute(variable) ? withoutTrailingSlashes(variable) : std::string();
}

std::string screenshotFolder(const Environment& env, std::string& error) {
    const std::string home = homeFolder(env);
    struct Choice {
        std::string path;
        bool make;
    };
    std::vector<Choice> choices;
    if (std::string configured = configuredPicturesFolder(env); !configured.empty())
        choices.push_back({configured, true});
    if (!home.empty()) {
        choices.push_back({home + "/Pictures", true});
        // The home folder is the last resort and is never created.
        choices.push_back({home, false});
    }
    if (choices.empty()) {
        error = "no home folder is known (HOME is not set)";
        return {};
    }
    std::string reasons;
    for (const Choice& choice : choices) {
        // The same folder twice (a pictures folder configured as the home) is tried once.
        if (&choice != &choices.front() && choice.path == choices.front().path) continue;
        std::string why;
        if (usableFolder(choice.path, choice.make, why)) return choice.path;
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    error = reasons;
    return {};
}

}  // namespace pc
