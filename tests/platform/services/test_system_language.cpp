// Tests of the system's language as the window and the terminal follow it: the locale's variables
// in gettext's order, LANGUAGE's list where the locale is not C, the game's languages, English for
// any other and Dutch where no locale is named.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/services/system_language.h"

namespace {

TEST(SystemLanguage, FollowsTheLocaleAsGettextReadsIt) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        const char* language;
    };
    const Case cases[] = {
        {"nothing set", {}, "nl"},
        {"C", {{"LANG", "C"}}, "nl"},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, "nl"},
        {"POSIX", {{"LANG", "POSIX"}}, "nl"},
        {"Dutch", {{"LANG", "nl_NL.UTF-8"}}, "nl"},
        {"Belgian Dutch", {{"LANG", "nl_BE"}}, "nl"},
        {"English", {{"LANG", "en_US.UTF-8"}}, "en"},
        {"German with a modifier", {{"LANG", "de_AT.ISO-8859-15@euro"}}, "de"},
        {"French, in capitals", {{"LANG", "FR_fr"}}, "fr"},
        {"a language the game lacks", {{"LANG", "sv_SE.UTF-8"}}, "en"},
        {"LC_ALL wins over LANG", {{"LC_ALL", "de_DE"}, {"LANG", "fr_FR"}}, "de"},
        {"LC_MESSAGES wins over LANG", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "fr"},
        {"an empty LC_ALL counts for nothing", {{"LC_ALL", ""}, {"LANG", "de_DE"}}, "de"},
        {"LC_ALL=C over a German LANG", {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "nl"},
        {"LANGUAGE goes before the locale", {{"LANGUAGE", "fr:de"}, {"LANG", "de_DE"}}, "fr"},
        {"LANGUAGE's first language the game has", {{"LANGUAGE", "sv:pt_BR:de"}, {"LANG", "en_GB"}}, "de"},
        {"LANGUAGE naming none the game has: the locale", {{"LANGUAGE", "sv"}, {"LANG", "fr_FR"}}, "fr"},
        {"LANGUAGE under the C locale counts for nothing", {{"LANGUAGE", "de"}, {"LANG", "C"}}, "nl"},
        {"LANGUAGE without a locale counts for nothing", {{"LANGUAGE", "de"}}, "nl"},
    };
    for (const Case& c : cases) {
        const pc::Environment env = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(pc::systemLanguage(env), c.language) << c.what;
    }
}

}  // namespace
