// The options panel's part that the program gives the window and the terminal: the panel's words
// in every language, and the change of the game's language, which only the program can make.
#pragma once

#include <functional>

#include "platform/services/options_panel.h"
#include "platform/services/speech.h"

// The panel's setup for a run in the language of that code, with comfort or not. startSpeech opens
// the speech service when the player turns speech on in the panel (nullptr: none can be had).
pc::OptionsPanelSetup optionsPanelSetup(const std::string& languageCode, bool comfort,
                                        std::function<pc::Speech*()> startSpeech);
