// The options panel: its keys and clicks, the lines drawn, what it says, and the changes every
// host makes alike (the language through the program, comfort from the next start, speech that
// cannot be had, each remembered in the settings file at once).
#include "platform/services/options_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace {

using namespace pc;
using testing_support::TempFolder;

// Drives the panel with key strings and row numbers and checks its focus, values, drawn cells and
// spoken text; the later tests add the object that carries a change out. The order there is fixed:
// open the panel with values, send a key, which alters the panel's own values, then call apply for
// the entry changed, which calls the host's functions and writes the settings file. These keys
// begin with a NUL, so the length 2 is given: read as C strings they would be empty and equal to
// each other.
const std::string Up("\0H", 2), Down("\0P", 2), Left("\0K", 2), Right("\0M", 2), F3("\0=", 2);

// The label's first letter names the entry and the rest the language, so an expected text shows
// which word was taken and from which set: code "en" with the name "English" is read as
// "L-en=English".
PanelWords wordsOf(const std::string& code, const std::string& name, const std::string& on) {
    PanelWords w;
    w.code = code;
    w.languageName = name;
    w.title = "T-" + code;
    w.language = "L-" + code;
    w.comfort = "C-" + code;
    w.sound = "S-" + code;
    w.speech = "V-" + code;
    w.scale = "W-" + code;
    w.fullscreen = "F-" + code;
    w.on = on;
    w.off = "0";
    w.notAvailable = "none";
    w.nextStart = "next start";
    w.keys = "keys";
    w.close = "close";
    w.entry = "{1}={2}";
    w.opened = "opened";
    return w;
}

// Fields left alone keep their defaults, and the tests count on them: language 0, comfort off,
// sound on.
PanelValues someValues() {
    PanelValues v;
    v.languageCount = 3;
    v.scale = 2;
    v.largestScale = 3;
    return v;
}

// The order matters: the tests count arrow presses along it and pass its indexes to rowOf, so
// entry 1 has to stay Comfort. An entry put in between shifts those counts.
const std::vector<PanelEntry> WindowEntries = {PanelEntry::Language, PanelEntry::Comfort, PanelEntry::Sound,
                                               PanelEntry::Speech,   PanelEntry::Scale,   PanelEntry::Fullscreen};

TEST(OptionsPanel, KeysMoveChangeAndClose) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        PanelEntry focused;
        int language;
        bool comfort;
        bool sound;
        int scale;
        bool open;
    };
    // The cases start from someValues. Up four times from Language goes to Fullscreen, Scale,
    // Speech and Sound, where Right turns the sound off; Up twice stops at Scale, where two steps
    // right go from 2 to 3 and then to 1.
    const Case cases[] = {
        {"right goes to the next language", {Right}, PanelEntry::Language, 1, false, true, 2, true},
        {"left from the first wraps to the last", {Left}, PanelEntry::Language, 2, false, true, 2, true},
        {"Enter and the space bar step on", {"\r", " "}, PanelEntry::Language, 2, false, true, 2, true},
        {"down then a change is the next entry's", {Down, " "}, PanelEntry::Comfort, 0, true, true, 2, true},
        {"up from the first wraps to the last", {Up, Up, Up, Up, Right}, PanelEntry::Sound, 0, false, false, 2, true},
        {"the window's size wraps at the largest", {Up, Up, Right, Right}, PanelEntry::Scale, 0, false, true, 1, true},
        {"the size goes down with left", {Up, Up, Left}, PanelEntry::Scale, 0, false, true, 1, true},
        {"other keys do nothing", {"a", F3, "1"}, PanelEntry::Language, 0, false, true, 2, true},
        {"Escape closes", {Right, "\x1b"}, PanelEntry::Language, 1, false, true, 2, false},
        {"F2 closes", {OptionsPanelKey}, PanelEntry::Language, 0, false, true, 2, false},
        {"keys after the close do nothing", {"\x1b", Right}, PanelEntry::Language, 0, false, true, 2, false},
    };
    for (const Case& c : cases) {
        OptionsPanel panel(WindowEntries);
        panel.open(someValues());
        for (const std::string& key : c.keys) panel.key(key);
        EXPECT_EQ(panel.focused(), c.focused) << c.what;
        EXPECT_EQ(panel.values().language, c.language) << c.what;
        EXPECT_EQ(panel.values().comfort, c.comfort) << c.what;
        EXPECT_EQ(panel.values().sound, c.sound) << c.what;
        EXPECT_EQ(panel.values().scale, c.scale) << c.what;
        EXPECT_EQ(panel.isOpen(), c.open) << c.what;
    }
}

TEST(OptionsPanel, OutcomesSayWhatChanged) {
    OptionsPanel panel({PanelEntry::Speech, PanelEntry::Scale});
    PanelValues v;
    v.speechAvailable = false;
    v.largestScale = 1;
    panel.open(v);
    // Speech that cannot be had and a window that can be only one size do not change.
    EXPECT_FALSE(panel.key(" ").changed);
    EXPECT_TRUE(panel.key(Down).moved);
    EXPECT_FALSE(panel.key(Right).changed);
    EXPECT_EQ(panel.values().scale, 1);
    const OptionsPanel::Outcome closed = panel.key("\x1b");
    EXPECT_TRUE(closed.closed);
    EXPECT_FALSE(closed.changed);
}

TEST(OptionsPanel, LinesAreOneWidthAndShowTheFocus) {
    OptionsPanel panel(WindowEntries);
    panel.open(someValues());
    // The first letter takes two bytes in UTF-8 but one cell on the screen, so a row measured in
    // bytes would come out with the wrong width.
    const PanelWords words = wordsOf("xx", "Ÿ-language-with-a-name-far-too-long", "on");
    const auto lines = panel.lines(words);
    // Stops the test on a mismatch, since the row numbers below index into lines.
    ASSERT_EQ(static_cast<int>(lines.size()), panel.height());
    for (const auto& line : lines) EXPECT_EQ(static_cast<int>(line.size()), OptionsPanel::Width);
    // The entry in focus stands out (its own ground), the others do not.
    const auto ground = [&](size_t entry) { return lines[static_cast<size_t>(panel.rowOf(entry))][5].bg; };
    EXPECT_NE(ground(0), ground(1));
    EXPECT_EQ(ground(1), ground(2));
    // A value too long is cut inside the border.
    EXPECT_EQ(lines[static_cast<size_t>(panel.rowOf(0))].back().ch, U'║');
    // The focus moves with the arrow.
    panel.key(Down);
    // The first drawing is a copy from before the key, so the panel is drawn again to see the new
    // focus.
    const auto moved = panel.lines(words);
    const auto row = [&](size_t entry) { return static_cast<size_t>(panel.rowOf(entry)); };
    EXPECT_EQ(moved[row(1)][5].bg, ground(0));
    EXPECT_EQ(moved[row(0)][5].bg, ground(1));
}

TEST(OptionsPanel, ClicksTakeTheirRow) {
    OptionsPanel panel(WindowEntries);
    panel.open(someValues());
    // A click on the comfort entry's row focuses it and changes it; one on the heading does nothing.
    EXPECT_FALSE(panel.click(1).changed);
    const OptionsPanel::Outcome comfort = panel.click(panel.rowOf(1));
    EXPECT_TRUE(comfort.moved);
    EXPECT_EQ(comfort.changed, PanelEntry::Comfort);
    EXPECT_TRUE(panel.values().comfort);
    EXPECT_FALSE(panel.click(panel.rowOf(WindowEntries.size())).changed);
    EXPECT_FALSE(panel.click(-1).changed);
}

TEST(OptionsPanel, SaysTheEntryInTheWordsGiven) {
    OptionsPanel panel(WindowEntries);
    panel.open(someValues());
    // The words are handed over on each call, so the same panel is read in English here and in
    // German below.
    EXPECT_EQ(panel.saidOpening(wordsOf("en", "English", "on")), "opened L-en=English");
    panel.key(Down);
    panel.key(" ");
    // The note adds the next-start words and a full stop to what is said of the entry; without it
    // the text ends with the value.
    panel.noteNextStart();
    EXPECT_EQ(panel.saidEntry(wordsOf("de", "Deutsch", "an")), "C-de=an next start.");
}

// A file that cannot be opened gives an empty text, so a missing settings file fails the search
// for its line instead of breaking off the test.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Keeps the language codes it is given in their order, so that a test sees a missing call as well
// as one too many.
class RecordingSpeech final : public Speech {
public:
    void say(const std::string&) override {}
    void stop() override {}
    void speakLanguage(const std::string& code) override { languages.push_back(code); }
    std::vector<std::string> languages;
};

TEST(PanelChanges, LanguageComfortAndSpeechAreAppliedAndRemembered) {
    TempFolder folder;
    SettingsFile settings(folder / "settings.ini");
    std::string problem;
    settings.load(problem);
    RecordingSpeech voice;
    std::vector<int> chosen;
    // What chooseLanguage answers: true when the language is taken now, false when it waits for
    // the next start. The function captures it by reference, so the test can flip it between
    // calls.
    bool languageNow = true;
    int opened = 0;
    OptionsPanelSetup setup;
    // The panel's language number is the index here: 0 is nl, 1 is en, 2 is de. Their count agrees
    // with languageCount in someValues.
    setup.words = {wordsOf("nl", "Nederlands", "aan"), wordsOf("en", "English", "on"), wordsOf("de", "Deutsch", "an")};
    setup.chooseLanguage = [&](int language) {
        chosen.push_back(language);
        return languageNow;
    };
    setup.startSpeech = [&]() -> Speech* {
        ++opened;
        return opened == 1 ? &voice : nullptr;
    };
    PanelChanges changes(setup, &settings, nullptr);
    OptionsPanel panel(WindowEntries);
    panel.open(someValues());

    panel.key(Right);
    changes.apply(PanelEntry::Language, panel);
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(changes.words().code, "en");
    EXPECT_NE(fileText(folder / "settings.ini").find("language = en"), std::string::npos);
    EXPECT_EQ(panel.saidEntry(changes.words()), "L-en=English");

    // A language that waits for the next start (a replay) is said to.
    languageNow = false;
    panel.key(Right);
    changes.apply(PanelEntry::Language, panel);
    EXPECT_EQ(panel.saidEntry(changes.words()), "L-de=Deutsch next start.");
    EXPECT_NE(fileText(folder / "settings.ini").find("language = de"), std::string::npos);

    panel.key(Down);
    panel.key(" ");
    changes.apply(PanelEntry::Comfort, panel);
    EXPECT_NE(fileText(folder / "settings.ini").find("comfort = on"), std::string::npos);
    EXPECT_TRUE(changes.setup().comfort) << "the panel opened again shows it";

    // Speech is opened the first time it is turned on, and kept.
    panel.key(Down);
    panel.key(Down);
    panel.key(" ");
    changes.apply(PanelEntry::Speech, panel);
    EXPECT_EQ(changes.speech(), &voice);
    EXPECT_TRUE(panel.values().speech);
    EXPECT_NE(fileText(folder / "settings.ini").find("speech = on"), std::string::npos);
    EXPECT_EQ(opened, 1);
    // The voice opened now speaks the game's language, English (German waits for the next start);
    // a language chosen from now on is spoken at once.
    EXPECT_EQ(voice.languages, std::vector<std::string>{"en"});
    languageNow = true;
    panel.key(Up);
    panel.key(Up);
    panel.key(Up);
    panel.key(Left);
    panel.key(Left);
    // Applied once after both steps left, from 2 over 1 to 0, so the voice is given nl and not the
    // en passed on the way.
    changes.apply(PanelEntry::Language, panel);
    EXPECT_EQ(changes.words().code, "nl");
    EXPECT_EQ(voice.languages, (std::vector<std::string>{"en", "nl"}));
}

TEST(PanelChanges, SpeechThatCannotBeHadIsSaidSoAndNotRemembered) {
    TempFolder folder;
    SettingsFile settings(folder / "settings.ini");
    OptionsPanelSetup setup;
    setup.words = {wordsOf("nl", "Nederlands", "aan")};
    setup.startSpeech = []() -> Speech* { return nullptr; };
    PanelChanges changes(setup, &settings, nullptr);
    // Speech counts as available until an attempt to open it fails, and that attempt comes with
    // apply, not with the constructor.
    EXPECT_TRUE(changes.speechAvailable());
    OptionsPanel panel({PanelEntry::Speech});
    panel.open(PanelValues{});
    panel.key(" ");
    // The key has turned speech on in the panel; the failed opening turns it off again there and
    // marks it as not to be had.
    changes.apply(PanelEntry::Speech, panel);
    EXPECT_FALSE(panel.values().speech);
    EXPECT_FALSE(panel.values().speechAvailable);
    EXPECT_FALSE(changes.speechAvailable());
    EXPECT_EQ(panel.saidEntry(changes.words()), "V-nl=none");
    // There was no file before, so its absence shows that the failed choice was not written.
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.ini"));
}

}  // namespace
