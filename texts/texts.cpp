// The language switch and what is looked up in the table of the language in effect.
#include "texts/texts.h"

#include <cstring>

#include "comfort/enhancements.h"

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

const Texts& textsOf(Language language) { return language == Language::English ? EnglishTexts : DutchTexts; }

const Texts& texts() { return textsOf(language()); }

std::optional<Language> languageNamed(std::string_view code) {
    if (code == "nl") return Language::Dutch;
    if (code == "en") return Language::English;
    return std::nullopt;
}

const char* languageCode(Language language) { return language == Language::English ? "en" : "nl"; }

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
