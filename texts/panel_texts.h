// The words of the options panel that the window and the terminal open with F2, one table per
// language (panel.* in the languages' files). The hosts draw and say the panel, but they sit below
// the texts: the program hands each host these words of every language (program/options_words.h),
// so that the panel speaks the language chosen in it at once.
#pragma once

struct PanelTexts {
    const char* title;         // the heading, centred
    // The entries' names, before their values.
    const char* language;
    const char* comfort;
    const char* sound;
    const char* speech;
    const char* contrast;
    const char* scale;
    const char* fullscreen;
    // The values of a switch, and of speech where it cannot be had.
    const char* on;
    const char* off;
    const char* notAvailable;
    const char* nextStart;     // under the entries: a change that applies when the game starts again
    const char* keys;          // the keys that move and change
    const char* close;         // the keys that close it
    const char* titleBar;      // the window's title bar, after the game's name
    // The narration: the panel opened, one entry ({1} name, {2} value), closed, and the key named
    // once with the first announcement.
    const char* opened;
    const char* entry;
    const char* closed;
    const char* hint;
};

// The panel's words of each declared language, in the declaration's order (made from
// texts/languages.txt); apart from the languages' tables, so that a program without the panel
// leaves them out.
extern const PanelTexts PanelTables[];

enum class Language : unsigned char;
// The panel's words in a language.
const PanelTexts& panelTextsOf(Language language);
