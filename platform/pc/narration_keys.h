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

}  // namespace pc
