// The narration told aloud: speech through the desktop's speech service (speech-dispatcher, which
// the Linux screen readers use), its client library loaded at run time, so that the game starts
// and plays without it. The keys kept for the narration are platform/pc/narration_keys.h.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/pc/host.h"

namespace pc {

// A voice for the announcements. Called by the terminal and the window host, never by the game.
class Speech {
public:
    virtual ~Speech() = default;
    // Says text after whatever is still to be said: the announcements between two keys are heard
    // one after another. Must not block.
    virtual void say(const std::string& utf8) = 0;
    // Cuts short what is being said and drops what waits to be said. The hosts call it at each key
    // the player presses, so that what the key brings is heard at once.
    virtual void stop() = 0;
    // A short sound for a moment of the game (pc::Cue), after whatever is still to be said and
    // before what follows: speech-dispatcher's sound icons. Must not block. Default: none (Windows'
    // voice has no sound icons).
    virtual void cue(Cue which) { (void)which; }
    // The voice speaks another language from what is said next on (the options panel's choice).
    // Default: it keeps the one it was opened with (Windows' voice is the desktop's).
    virtual void speakLanguage(const std::string& code) { (void)code; }
};

// The rates a voice takes (--speech-rate): speech-dispatcher's, 0 its normal rate, -100 the
// slowest, 100 the fastest.
constexpr int SlowestSpeechRate = -100;
constexpr int FastestSpeechRate = 100;

// Speech through speech-dispatcher's client library, libspeechd.so.2; nullptr, with one line saying
// why in problem, when the library is not there. The service is reached, and spoken to, on a
// thread of the speech's own: a service that is not there, or does not answer within a few
// seconds, is told in one line on standard error, and the game plays on without a voice; the
// game's thread never waits on it, and the program's end waits for it no more than a moment.
// language: the game's ("nl", "en"); rate: the voice's rate (unset: the desktop's own setting);
// library: another file to load (tests).
std::unique_ptr<Speech> openSpeech(std::string& problem, const std::string& language = "nl",
                                   const char* library = nullptr, std::optional<int> rate = std::nullopt);

}  // namespace pc
