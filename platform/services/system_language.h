// The language of the player's system, which the window and the terminal start in while the player
// has chosen none (neither in the settings file nor on the command line). The headless host never
// asks: its runs are the same on every machine.
#pragma once

#include <string>

#include "platform/services/user_folders.h"

namespace pc {

// The code of the game's language (texts/languages.txt) that the locale asks for, read as gettext
// reads it for the messages: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// names the locale; where that is C or POSIX (or nothing is set) the program speaks its own
// language, Dutch, and LANGUAGE counts for nothing, as gettext ignores it there; otherwise
// LANGUAGE, a list of languages in the order wanted ("de:en"), goes first when it is set, then
// the locale's own language. The first of them that the game has counts ("en_US.UTF-8" is "en");
// where the game has none of them it speaks English, which more players read than Dutch. On
// Windows, where none of the variables is set, the language of Windows' own texts counts instead,
// as gettext takes it there.
std::string systemLanguage(const Environment& env);

}  // namespace pc
