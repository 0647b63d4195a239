// The narration's wording in the language of the run, and the blanks it fills in. Numbers are said
// as numbers, cards as each language names them: the Dutch suit first ("harten zeven"), the
// English rank first ("seven of hearts").
#include "texts/narration_texts.h"

#include <initializer_list>

#include "texts/texts.h"

// One table per language; the run's language chooses.
const NarrationTexts& narrationOf(Language language) {
    for (size_t i = 0; i < LanguageCount; ++i)
        if (static_cast<Language>(i) == language) return *LanguageList[i].narration;
    return *LanguageList[0].narration;
}

const NarrationTexts& narrationTexts() { return narrationOf(language()); }

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> words) {
    std::string out;
    out.reserve(pattern.size() + 32);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const size_t index = static_cast<size_t>(pattern[i + 1] - '1');
            if (index < words.size()) out += *(words.begin() + index);
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}
