// The player's own folders as the desktop names them: the home folder, the folder for settings
// ($XDG_CONFIG_HOME) and the pictures folder of user-dirs.dirs, where screenshots go. Everything is
// read from the environment and from files; nothing is run.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pc {

// The value of an environment variable, or nullptr when it is not set. The process's own
// environment in the game; the tests give theirs.
using Environment = std::function<const char*(const char*)>;
Environment processEnvironment();

// $HOME, else the home folder of the password database; "" when neither names one.
std::string homeFolder(const Environment& env);

// $XDG_CONFIG_HOME when it is an absolute path (a relative one is ignored, as the desktop's base
// directory rules say), else HOME/.config; "" without a home.
std::string configFolder(const Environment& env);

// $XDG_STATE_HOME when it is an absolute path, else HOME/.local/state; "" without a home.
std::string stateFolder(const Environment& env);
// $XDG_DATA_HOME when it is an absolute path, else HOME/.local/share; "" without a home.
std::string dataFolder(const Environment& env);

// The value that a user-dirs.dirs text gives XDG_<name>_DIR, such as name "PICTURES", the way the
// desktop reads it: "$HOME/Path" is below home, "/Path" is absolute, anything else (a name with
// a zero byte too) is ignored; a backslash escapes the next character; the last line that names
// the folder wins. Nothing when no line names it.
std::optional<std::string> userDirOf(const std::string& userDirsText, const std::string& name,
                                     const std::string& home);

// The pictures folder as `xdg-user-dir PICTURES` says it, without running it: the XDG_PICTURES_DIR
// of CONFIG/user-dirs.dirs, else an absolute $XDG_PICTURES_DIR; "" when neither names one.
std::string configuredPicturesFolder(const Environment& env);

// The folder screenshots are written into: the first of the configured pictures folder,
// HOME/Pictures and the home folder that is a folder (the first two are made when missing) and can
// be written. "" with a reason naming the folders tried in error when none can.
std::string screenshotFolder(const Environment& env, std::string& error);

}  // namespace pc
