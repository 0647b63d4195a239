// The language of the player's system, as its locale names it.
#include "platform/services/system_language.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/services/languages.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace pc {

namespace {

// The language of a locale's name: "de" of "de_DE.UTF-8@euro", in small letters.
std::string languageOf(std::string_view locale) {
    std::string out;
    for (const char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

#ifdef _WIN32
// The language Windows shows its own texts in ("de-DE"), which gettext takes where no variable
// names a locale; "" when Windows does not say.
std::string windowsLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) <= 0)
        return {};
    std::string out;
    for (const wchar_t* c = name; *c && *c < 0x80; ++c) out += static_cast<char>(*c);
    return out;
}
#endif

bool gameHas(const std::string& code) {
    if (code.empty()) return false;
    const std::string words = std::string("|") + VORLAN_LANGUAGE_CODES + "|";
    return words.find("|" + code + "|") != std::string::npos;
}

}  // namespace

std::string systemLanguage(const Environment& env) {
    // The program's own language, the first declared: Dutch.
    const std::string_view codes = VORLAN_LANGUAGE_CODES;
    const std::string original(codes.substr(0, codes.find('|')));
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = env(name); value && *value) {
            locale = value;
            break;
        }
#ifdef _WIN32
    if (locale.empty()) locale = windowsLanguage();
#endif
    const std::string language = languageOf(locale);
    if (language.empty() || language == "c" || language == "posix") return original;
    if (const char* list = env("LANGUAGE"); list && *list) {
        const std::string_view wanted = list;
        for (size_t at = 0; at <= wanted.size();) {
            const size_t colon = std::min(wanted.find(':', at), wanted.size());
            if (const std::string code = languageOf(wanted.substr(at, colon - at)); gameHas(code)) return code;
            at = colon + 1;
        }
    }
    return gameHas(language) ? language : "en";
}

}  // namespace pc
