// The keys that the terminal and the window keep for the narration, whether it is printed
// (--narrate) or spoken (--speech), and what they say: both read the narration kept beside the
// emulated PC (machine.h), so the keys sit beside it.
#pragma once

#include <string>

#include "platform/pc/machine.h"

namespace pc {

// While the narration is told (printed or spoken) the hosts keep keys that the game never uses:
// F8 says the last announcement again, F9 the whole screen (the table in full). Beside them four
// keys each say one thing: Home the hand, Page Up the open card, Page Down the counts of both
// hands and the scores, End everything said since the player's last key (after a refused key the
// refusal with what followed it, where F8 gives only the last line). None of them ever reaches
// the game. The game takes no cursor or editing key anywhere (the name's line ignores them, a turn
// refuses them), and these four are free where the other function keys are not: the browsers keep
// F1, F3, F5-F7, F11 and F12 and Ctrl or Alt with a letter, a terminal F1 and F11, and the screen
// readers (NVDA, Orca) the Insert and Caps Lock key; all of them pass the grey block's Home, End,
// Page Up and Page Down to the page or program in focus.
inline const std::string RepeatAnnouncementKey("\0B", 2);
inline const std::string WholeScreenKey("\0C", 2);
inline const std::string HandKey("\0G", 2);            // Home
inline const std::string OpenCardKey("\0I", 2);        // Page Up
inline const std::string CountsKey("\0Q", 2);          // Page Down
inline const std::string SinceLastKeyKey("\0O", 2);    // End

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
    // The table's parts; before the first deal (and after the game) there are none.
    const std::string* part = key == HandKey ? &narration.hand : key == OpenCardKey ? &narration.openCard
                              : key == CountsKey ? &narration.counts : nullptr;
    if (part) {
        text = part->empty() ? narration.noCards : *part;
        return true;
    }
    if (key == SinceLastKeyKey) {
        // Nothing said since the last key: what was said before it.
        text.clear();
        for (const std::string& said : narration.sinceKey) {
            if (!text.empty()) text += ' ';
            text += said;
        }
        if (text.empty()) text = narration.last;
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
