// Tests of the tables of texts, in every declared language: what the widths of the languages'
// files (checked by vorlandimestrak-make-texts) do not say: every screen text shows on the
// screen in full, the pages keep their breaks, the exit panel the pieces it prints again in
// colour, the answers their line; and the keys and card letters that a language adds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dos/screen.h"
#include "platform/pc/cp437.h"
#include "tests/support/languages.h"
#include "texts/texts.h"

namespace {

// Characters the screen shows for a UTF-8 text.
size_t shown(std::string_view utf8) { return dos(utf8).size(); }

size_t codePoints(std::string_view utf8) {
    size_t n = 0;
    for (size_t pos = 0; pos < utf8.size(); ++n) pc::decodeUtf8(utf8, pos);
    return n;
}

class InEachLanguage : public ::testing::TestWithParam<Language> {
protected:
    const Texts& t() const { return textsOf(GetParam()); }
    void TearDown() override { setLanguage(Language::Dutch); }
};

std::string nameOf(const ::testing::TestParamInfo<Language>& p) { return languageCode(p.param); }

// A character code page 437 cannot hold would be dropped from the screen, and the text with it
// would no longer fill its field.
TEST_P(InEachLanguage, EveryScreenTextShowsInFull) {
    const LanguageEntries& list = EntryList[static_cast<size_t>(GetParam())];
    size_t screenTexts = 0;
    for (size_t i = 0; i < list.count; ++i) {
        const std::string_view context = list.entries[i].context, text = list.entries[i].text;
        if (!context.starts_with("screen.")) continue;
        ++screenTexts;
        EXPECT_EQ(shown(text), codePoints(text)) << context << ": \"" << text << '"';
    }
    EXPECT_GT(screenTexts, 100u);
}

TEST_P(InEachLanguage, PagesBreakAndAnswersShareTheirLine) {
    // The rules pages break where the original's do: each ends on the sign that the next follows,
    // the last does not.
    EXPECT_NE(std::string_view(t().rulesPages[0][13]).find("[->]"), std::string_view::npos);
    EXPECT_NE(std::string_view(t().rulesPages[1][13]).find("(->)"), std::string_view::npos);
    EXPECT_EQ(std::string_view(t().rulesPages[2][13]).find("->"), std::string_view::npos);
    // The two answers share the 18 columns of their line with a blank at least between them.
    EXPECT_LE(shown(t().yesAnswer) + 1 + shown(t().noAnswer), 18u) << t().yesAnswer << " " << t().noAnswer;
    EXPECT_LE(shown(t().yesByTouch) + 1 + shown(t().noByTouch), 18u) << t().yesByTouch << " " << t().noByTouch;
}

TEST_P(InEachLanguage, ExitPanelHoldsThePiecesPrintedAgainInColour) {
    const std::string_view free = t().exitFreeLine;
    const size_t lead = free.find(t().exitFreeLead), word = free.find(t().exitFreeWord);
    ASSERT_NE(lead, std::string_view::npos) << free;
    ASSERT_NE(word, std::string_view::npos) << free;
    EXPECT_LT(lead + std::string_view(t().exitFreeLead).size(), word) << free;
    EXPECT_NE(std::string_view(t().exitSpreadLine).find("MORVENTAGLIUS"), std::string_view::npos);
}

// The suit question takes the codes' own k r h s in every language and the language's four keys
// beside them: each key names one suit, and a language's key for one suit is no code letter of
// another.
TEST_P(InEachLanguage, EachSuitKeyNamesOneSuit) {
    setLanguage(GetParam());
    constexpr std::string_view Codes = "krhs";
    const std::string_view keys = t().suitKeys;
    ASSERT_EQ(keys.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(suitLetterOfKey(Codes[i]), Codes[i]) << Codes[i];
        EXPECT_EQ(suitLetterOfKey(keys[i]), Codes[i]) << keys[i];
        EXPECT_TRUE(keys[i] >= 'a' && keys[i] <= 'z') << keys[i];
        for (size_t j = 0; j < 4; ++j) {
            if (j != i) {
                EXPECT_NE(keys[i], Codes[j]) << keys[i] << " is the code letter of another suit";
            }
        }
    }
    EXPECT_EQ(std::set<char>(keys.begin(), keys.end()).size(), 4u) << keys;
    size_t suitKeys = 0;
    for (int c = 1; c < 128; ++c) suitKeys += suitLetterOfKey(static_cast<char>(c)) != '\0';
    EXPECT_EQ(suitKeys, std::set<char>({'k', 'r', 'h', 's', keys[0], keys[1], keys[2], keys[3]}).size());
    EXPECT_EQ(suitLetterOfKey('\0'), '\0');
}

// A face shows one letter for each of the ace and the court cards, and the answers' keys answer
// one way each, the original's j and n in every language.
TEST_P(InEachLanguage, CardFacesAndAnswersHaveTheirOwnLetters) {
    setLanguage(GetParam());
    const std::string_view faces = t().faceLetters;
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(std::set<char>(faces.begin(), faces.end()).size(), 4u) << faces;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(faceLetter("1VDR"[i]), faces[i]);
    for (char code : std::string_view("2790 ")) EXPECT_EQ(faceLetter(code), code);
    EXPECT_TRUE(answersYes('j') && answersNo('n'));
    for (int c = 1; c < 128; ++c) EXPECT_FALSE(answersYes(static_cast<char>(c)) && answersNo(static_cast<char>(c))) << c;
    EXPECT_FALSE(answersYes('\0') || answersNo('\0'));
}

INSTANTIATE_TEST_SUITE_P(Languages, InEachLanguage, ::testing::ValuesIn(allLanguages()), nameOf);

TEST(Texts, TheOriginalsKeysAndFacesAreItsOwn) {
    setLanguage(Language::Dutch);
    EXPECT_EQ(suitLetterOfKey('c'), '\0');
    EXPECT_EQ(faceLetter('V'), 'V');
    EXPECT_FALSE(answersYes('y'));
    setLanguage(testlang::English);
    EXPECT_EQ(suitLetterOfKey('c'), 'k');
    EXPECT_EQ(suitLetterOfKey('d'), 'r');
    EXPECT_EQ(suitLetterOfKey('C'), '\0');
    EXPECT_EQ(faceLetter('V'), 'J');
    EXPECT_TRUE(answersYes('y'));
    setLanguage(Language::Dutch);
}

// A letter that names a suit in one language names the same suit in every language that takes it:
// a player who learnt the keys in one language never names another suit in the next.
TEST(Texts, ASuitKeyNamesTheSameSuitInEveryLanguage) {
    std::map<char, std::pair<char, std::string>> named;   // key: the suit it names, and where first
    for (const Language language : allLanguages()) {
        setLanguage(language);
        for (int c = 1; c < 128; ++c) {
            const char key = static_cast<char>(c), suit = suitLetterOfKey(key);
            if (suit == '\0') continue;
            const auto [first, isNew] = named.emplace(key, std::pair{suit, std::string(languageCode(language))});
            EXPECT_EQ(first->second.first, suit) << "'" << key << "' names suit " << suit << " in "
                                                 << languageCode(language) << ", suit " << first->second.first
                                                 << " in " << first->second.second;
        }
    }
    setLanguage(Language::Dutch);
}

// Every declared language is found by its code, and only by it.
TEST(Texts, LanguagesAreFoundByTheirCodes) {
    const std::vector<Language> all = allLanguages();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.front(), Language::Dutch);
    EXPECT_STREQ(languageCode(Language::Dutch), "nl");
    std::set<std::string> codes, names;
    for (Language language : all) {
        const std::string code = languageCode(language);
        EXPECT_EQ(languageNamed(code), language) << code;
        codes.insert(code);
        names.insert(languageName(language));
        std::string upper = code;
        for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
        EXPECT_FALSE(languageNamed(upper)) << upper;
        EXPECT_FALSE(languageNamed(code + " ")) << code;
    }
    EXPECT_EQ(codes.size(), all.size());
    EXPECT_EQ(names.size(), all.size());
    for (const char* refused : {"", "nl_NL", "nl-NL", "english", "nl|en"}) EXPECT_FALSE(languageNamed(refused)) << refused;
    EXPECT_STREQ(textAt(Language::Dutch, "screen.yourTurn"), textsOf(Language::Dutch).yourTurn);
    EXPECT_EQ(textAt(Language::Dutch, "screen.noSuchField"), nullptr);
}

}  // namespace
