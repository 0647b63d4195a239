// The languages the tests name by their code in the declaration (texts/languages.txt): English,
// for the tests of what English shows and says; every other test runs over allLanguages().
#pragma once

#include <cstdlib>
#include <ostream>

#include "texts/texts.h"

// A language in a test's name and messages: its code.
inline void PrintTo(Language language, std::ostream* os) { *os << languageCode(language); }

namespace testlang {

inline Language named(const char* code) {
    const std::optional<Language> language = languageNamed(code);
    if (!language) std::abort();  // the tests' own languages are declared
    return *language;
}

inline const Language English = named("en");

}  // namespace testlang
