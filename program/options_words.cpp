// The options panel's words from the languages' tables, and the language chosen in it.
#include "program/options_words.h"

#include "platform/pc/host.h"
#include "program/game_record_file.h"
#include "texts/panel_texts.h"
#include "texts/texts.h"

namespace {

pc::PanelWords wordsOf(Language language) {
    const PanelTexts& t = panelTextsOf(language);
    pc::PanelWords w;
    w.code = languageCode(language);
    w.languageName = languageName(language);
    w.title = t.title;
    w.language = t.language;
    w.comfort = t.comfort;
    w.sound = t.sound;
    w.speech = t.speech;
    w.contrast = t.contrast;
    w.scale = t.scale;
    w.fullscreen = t.fullscreen;
    w.on = t.on;
    w.off = t.off;
    w.notAvailable = t.notAvailable;
    w.nextStart = t.nextStart;
    w.keys = t.keys;
    w.close = t.close;
    w.titleBar = t.titleBar;
    w.opened = t.opened;
    w.entry = t.entry;
    w.closed = t.closed;
    w.hint = t.hint;
    return w;
}

// The game's texts in the language chosen, from the next one drawn: every text of one language is
// as wide as the Dutch one it stands for, so a text drawn over one of another language covers it.
// A recorded game records the change, so that it replays the same; a replayed one keeps its own.
bool chooseLanguage(int index) {
    const auto language = static_cast<Language>(index);
    if (auto* recording = dynamic_cast<RecordingHost*>(&pc::host())) return recording->chooseLanguage(languageCode(language));
    setLanguage(language);
    return true;
}

}  // namespace

pc::OptionsPanelSetup optionsPanelSetup(const std::string& languageCode, bool comfort,
                                        std::function<pc::Speech*()> startSpeech) {
    pc::OptionsPanelSetup setup;
    for (const Language language : allLanguages()) setup.words.push_back(wordsOf(language));
    setup.language = static_cast<int>(languageNamed(languageCode).value_or(Language::Dutch));
    setup.comfort = comfort;
    setup.chooseLanguage = chooseLanguage;
    setup.startSpeech = std::move(startSpeech);
    return setup;
}
