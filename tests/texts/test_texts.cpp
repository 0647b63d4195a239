// Tests of the tables of texts: every English text fits the place of the Dutch one it stands for,
// the pages keep their rows, the menu its hot letters, the exit panel the pieces it prints again in
// colour; and the keys and card letters that a language adds.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dos/screen.h"
#include "texts/texts.h"

namespace {

// Characters the screen shows for a UTF-8 text.
size_t shown(std::string_view utf8) { return dos(utf8).size(); }

// How a text must fit: as wide as the Dutch one (it covers what the Dutch one covers, and is
// covered by what covers it), or no wider than its field.
struct Field {
    const char* name;
    const char* Texts::*text;
    size_t atMost;   // 0: exactly the Dutch text's width
};

constexpr size_t SameWidth = 0;

const std::vector<Field> Fields = {
    {"menu header", &Texts::menuHeader, SameWidth},
    {"panel footer", &Texts::panelFooter, SameWidth},
    {"name prompt", &Texts::namePrompt, SameWidth},
    {"name dots", &Texts::nameDots, SameWidth},
    {"name limit", &Texts::nameLimit, SameWidth},
    {"redo from start", &Texts::redoFromStart, 40},
    {"your turn", &Texts::yourTurn, SameWidth},
    {"thinking", &Texts::thinking, SameWidth},
    {"shuffling", &Texts::shuffling, SameWidth},
    {"suit question", &Texts::suitQuestion, SameWidth},
    {"suit question with keys", &Texts::suitKeysShown, SameWidth},
    {"suit question by touch", &Texts::suitByTouch, SameWidth},
    {"wrong card", &Texts::wrongCard, SameWidth},
    {"scores header", &Texts::scoresHeader, SameWidth},
    {"remarks header", &Texts::remarksHeader, SameWidth},
    {"computer's name", &Texts::computerName, SameWidth},
    {"new deal", &Texts::newDeal, SameWidth},
    {"cards label", &Texts::cardsLabel, SameWidth},
    {"one left", &Texts::oneLeft, SameWidth},
    {"takes card", &Texts::takesCard, SameWidth},
    {"player wins", &Texts::playerWins, SameWidth},
    {"computer wins", &Texts::computerWins, SameWidth},
    {"does not fit", &Texts::doesNotFit, SameWidth},
    {"no card", &Texts::noCard, SameWidth},
    {"wrong key", &Texts::wrongKey, SameWidth},
    // The remark line's 12 columns hold the word and a card of three ("10♥").
    {"plays", &Texts::plays, 12 - 3},
    {"passes", &Texts::passes, 12},
    {"pile empty", &Texts::pileEmpty, 12},
    {"no points", &Texts::noPoints, 12},
    {"held player wins", &Texts::heldPlayerWins, 12},
    {"held computer wins", &Texts::heldComputerWins, 12},
    // "+" and up to three digits before it.
    {"points", &Texts::pointsWord, 12 - 4},
    {"result prompt", &Texts::resultPrompt, 40},
    {"result prompt by touch", &Texts::resultByTouch, 40},
    {"computer had", &Texts::computerHad, 12},
    {"final header", &Texts::finalHeader, SameWidth},
    {"player has won", &Texts::playerHasWon, 22},
    {"computer has won", &Texts::computerHasWon, 22},
    {"another game", &Texts::anotherGame, 22},
    {"exit thanks", &Texts::exitThanks, SameWidth},
    {"exit free line", &Texts::exitFreeLine, SameWidth},
    {"exit spread line", &Texts::exitSpreadLine, SameWidth},
    {"exit maker line", &Texts::exitMakerLine, SameWidth},
};

TEST(Texts, EveryEnglishTextFitsTheFieldOfItsDutchOne) {
    for (const Field& f : Fields) {
        const size_t dutch = shown(DutchTexts.*f.text), english = shown(EnglishTexts.*f.text);
        if (f.atMost == SameWidth) {
            EXPECT_EQ(english, dutch) << f.name << ": \"" << EnglishTexts.*f.text << '"';
        } else {
            EXPECT_LE(dutch, f.atMost) << f.name;
            EXPECT_LE(english, f.atMost) << f.name << ": \"" << EnglishTexts.*f.text << '"';
        }
    }
    // The lists of texts of the same field.
    const auto sameWidths = [](const char* name, const auto& dutch, const auto& english) {
        ASSERT_EQ(dutch.size(), english.size()) << name;
        for (size_t i = 0; i < dutch.size(); ++i)
            EXPECT_EQ(shown(english[i]), shown(dutch[i])) << name << " " << i << ": \"" << english[i] << '"';
    };
    sameWidths("suit name", DutchTexts.suitNames, EnglishTexts.suitNames);
    sameWidths("try also", DutchTexts.exitTryAlso, EnglishTexts.exitTryAlso);
    sameWidths("copy line", DutchTexts.exitCopyLines, EnglishTexts.exitCopyLines);
    // The two answers share the 18 columns of their line with a blank at least between them.
    for (const Texts* t : {&DutchTexts, &EnglishTexts}) {
        EXPECT_LE(shown(t->yesAnswer) + 1 + shown(t->noAnswer), 18u) << t->yesAnswer << " " << t->noAnswer;
        EXPECT_LE(shown(t->yesByTouch) + 1 + shown(t->noByTouch), 18u) << t->yesByTouch << " " << t->noByTouch;
    }
}

TEST(Texts, PagesAndMenuKeepTheirRowsAndHotLetters) {
    for (const Texts* t : {&DutchTexts, &EnglishTexts}) {
        std::vector<const TextPage*> pages = {&t->helpPage};
        for (const TextPage& page : t->rulesPages) pages.push_back(&page);
        for (const TextPage* page : pages)
            for (const char* row : *page) EXPECT_EQ(shown(row), 22u) << '"' << row << '"';
        for (size_t i = 0; i < t->menuEntries.size(); ++i) {
            const MenuEntryText& entry = t->menuEntries[i];
            EXPECT_EQ(shown(entry.text), 22u) << entry.text;
            // The hot letter is the entry's first letter, in column 12 (the third of the panel), and
            // the same key in every language.
            EXPECT_EQ(std::string_view(entry.text).substr(2, 1), entry.hotLetter) << entry.text;
            EXPECT_STREQ(entry.hotLetter, DutchTexts.menuEntries[i].hotLetter) << entry.text;
        }
    }
    // The rules pages break where the original's do: each ends on the sign that the next follows,
    // the last does not.
    for (const Texts* t : {&DutchTexts, &EnglishTexts}) {
        EXPECT_NE(std::string_view(t->rulesPages[0][13]).find("[->]"), std::string_view::npos);
        EXPECT_NE(std::string_view(t->rulesPages[1][13]).find("(->)"), std::string_view::npos);
        EXPECT_EQ(std::string_view(t->rulesPages[2][13]).find("->"), std::string_view::npos);
    }
}

TEST(Texts, ExitPanelHoldsThePiecesPrintedAgainInColour) {
    for (const Texts* t : {&DutchTexts, &EnglishTexts}) {
        const std::string_view free = t->exitFreeLine;
        const size_t lead = free.find(t->exitFreeLead), word = free.find(t->exitFreeWord);
        ASSERT_NE(lead, std::string_view::npos) << free;
        ASSERT_NE(word, std::string_view::npos) << free;
        EXPECT_LT(lead + std::string_view(t->exitFreeLead).size(), word) << free;
        EXPECT_NE(std::string_view(t->exitSpreadLine).find("MORVENTAGLIUS"), std::string_view::npos);
    }
}

struct KeyCase {
    Language language;
    char key;
    char suit;   // the suit letter of the codes it names, 0: none
};

TEST(Texts, SuitKeysAreTheCodesOwnAndTheLanguages) {
    const std::vector<KeyCase> cases = {
        {Language::Dutch, 'k', 'k'},   {Language::Dutch, 'r', 'r'},   {Language::Dutch, 'h', 'h'},
        {Language::Dutch, 's', 's'},   {Language::Dutch, 'c', 0},     {Language::Dutch, 'd', 0},
        {Language::English, 'c', 'k'}, {Language::English, 'd', 'r'}, {Language::English, 'h', 'h'},
        {Language::English, 's', 's'}, {Language::English, 'k', 'k'}, {Language::English, 'r', 'r'},
        {Language::English, 'x', 0},   {Language::English, 'C', 0},   {Language::English, '\0', 0},
    };
    for (const KeyCase& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(suitLetterOfKey(c.key), c.suit) << languageCode(c.language) << " " << c.key;
    }
    setLanguage(Language::Dutch);
}

TEST(Texts, CardFacesAndAnswersInEachLanguage) {
    struct FaceCase {
        Language language;
        std::string_view codes, faces;
    };
    for (const FaceCase& c : {FaceCase{Language::Dutch, "1VDR2790 ", "1VDR2790 "},
                              FaceCase{Language::English, "1VDR2790 ", "AJQK2790 "}}) {
        setLanguage(c.language);
        for (size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_EQ(faceLetter(c.codes[i]), c.faces[i]) << languageCode(c.language) << " " << c.codes[i];
    }
    // The original's j and n answer in every language; English adds y.
    setLanguage(Language::English);
    EXPECT_TRUE(answersYes('j') && answersYes('y') && answersNo('n'));
    EXPECT_FALSE(answersYes('n') || answersNo('y') || answersYes('\0'));
    setLanguage(Language::Dutch);
    EXPECT_TRUE(answersYes('j') && answersNo('n'));
    EXPECT_FALSE(answersYes('y'));
    EXPECT_EQ(languageNamed("en"), Language::English);
    EXPECT_EQ(languageNamed("nl"), Language::Dutch);
    for (const char* refused : {"", "EN", "de", "english"}) EXPECT_FALSE(languageNamed(refused)) << refused;
}

}  // namespace
