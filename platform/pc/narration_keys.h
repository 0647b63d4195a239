// The keys that the terminal and the window keep for the narration, whether it is printed
// (--narrate) or spoken (--speech), and what they say: both read the narration kept beside the
// emulated PC (machine.h), so the keys sit beside it.
#pragma once

#include <string>

#include "platform/pc/machine.h"

namespace pc {

// While the narration is told (printed or spoken) the terminal and the window keep two keys that
// the game never uses: F8 says the last announcement again, F9 the whole screen (the table in
// full). They never reach the game.
inline const std::string RepeatAnnouncementKey("\0B", 2);
inline const std::string WholeScreenKey("\0C", 2);

// What a host says for one of those keys, from the narration kept beside the emulated PC; false
// for any other key. (Inline: the window's module calls it too.)
inline bool narrationKeyText(const std::string& key, std::string& text) {
    const Narration& narration = machine().narration;
    if (key == RepeatAnnouncementKey) {
        text = narration.last;
        return true;
    }
    if (key == WholeScreenKey) {
        text = narration.whole.empty() ? narration.last : narration.whole;
        return true;
    }
    return false;
}

// Wherever the narration is told, F10, which sits beside F8 and F9, asks first: the first says
// "Stop? Press F10 again" (Narration::askStop, in the game's language) and only a second one
// within three seconds ends the game. Without narration F10 ends it at once, as in the original.
class StopQuestion {
public:
    static constexpr double AgainWithinMs = 3000;
    // Whether this F10, at nowMs, ends the game; false when it is the question's F10, which the
    // host then answers by saying askStop. Before the game has given its words (askStop empty)
    // every F10 ends it.
    bool ends(double nowMs, const std::string& askStop) {
        if (askStop.empty() || (asked_ && nowMs - askedAtMs_ <= AgainWithinMs)) {
            asked_ = false;
            return true;
        }
        asked_ = true;
        askedAtMs_ = nowMs;
        return false;
    }

private:
    bool asked_ = false;      // a first F10 has asked
    double askedAtMs_ = 0;    // when
};

}  // namespace pc
