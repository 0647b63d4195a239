// The language switch and what is looked up in the table of the language in effect.
#include "texts/texts.h"

#include <cstring>

#include "comfort/enhancements.h"
#include "texts/panel_texts.h"

namespace {

// The original's rank characters, in the order of Texts::faceLetters: ace, jack, queen, king.
constexpr char OriginalFaceLetters[] = "1VDR";
// The codes' suit letters, in the order of Texts::suitKeys: clubs, diamonds, hearts, spades.
constexpr char CodeSuitLetters[] = "krhs";

bool inLetters(const char* letters, char key) { return key != '\0' && std::strchr(letters, key) != nullptr; }
}  // namespace

void setLanguage(Language language) {
    RunChoices choices = runChoices();
    choices.language = language;
    setRunChoices(choices);
}

Language language() { return runChoices().language; }

// The declared language's tables; an out-of-range value (none is made) is the original's.
const LanguageTables& tablesOf(Language language) {
    const auto index = static_cast<size_t>(language);
    return LanguageList[index < LanguageCount ? index : 0];
}

std::vector<Language> allLanguages() {
    std::vector<Language> out;
    for (size_t i = 0; i < LanguageCount; ++i) out.push_back(static_cast<Language>(i));
    return out;
}

const Texts& textsOf(Language language) { return *tablesOf(language).texts; }

const Texts& texts() { return textsOf(language()); }

std::optional<Language> languageNamed(std::string_view code) {
    for (size_t i = 0; i < LanguageCount; ++i)
        if (code == LanguageList[i].code) return static_cast<Language>(i);
    return std::nullopt;
}

const char* languageCode(Language language) { return tablesOf(language).code; }

const char* languageName(Language language) { return tablesOf(language).name; }

const char* textAt(Language language, std::string_view context) {
    const auto index = static_cast<size_t>(language);
    const LanguageEntries& list = EntryList[index < LanguageCount ? index : 0];
    for (size_t i = 0; i < list.count; ++i)
        if (context == list.entries[i].context) return list.entries[i].text;
    return nullptr;
}

char faceLetter(char rankChar) {
    for (int i = 0; i < 4; ++i)
        if (OriginalFaceLetters[i] == rankChar) return texts().faceLetters[i];
    return rankChar;
}

char suitLetterOfKey(char key) {
    for (int i = 0; i < 4; ++i)
        if (key == CodeSuitLetters[i] || key == texts().suitKeys[i]) return CodeSuitLetters[i];
    return '\0';
}

bool answersYes(char key) { return inLetters(texts().yesKeys, key); }

bool answersNo(char key) { return inLetters(texts().noKeys, key); }

const PanelTexts& panelTextsOf(Language language) {
    const auto index = static_cast<size_t>(language);
    return PanelTables[index < LanguageCount ? index : 0];
}
