// The narration's border: announcements handed to the host, and what was told kept beside the PC.
#include <utility>

#include "dos/screen.h"
#include "platform/pc/cp437.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

// Passes announcements and cues to the host when it narrates, and keeps the texts that describe
// the game in the machine's narration state. An announcement is recorded there before the host
// gets it, while the setters store their text whether or not the host narrates. Nothing here calls
// passStep.
bool narrating() { return pc::host().narrates(); }

namespace {

// Kept as the last announcement and among those since the player's last key.
void keep(pc::Narration& n, std::string_view utf8) {
    n.last.assign(utf8);
    // The oldest entry goes first to make room; popKey empties the list when the game takes a key.
    if (n.sinceKey.size() >= pc::Narration::SinceKeyKept) n.sinceKey.erase(n.sinceKey.begin());
    n.sinceKey.push_back(n.last);
}

}  // namespace

void announce(std::string_view utf8) {
    // An empty text stops before keep, so the last announcement stays as it was.
    if (utf8.empty() || !pc::host().narrates()) return;
    pc::Narration& n = pc::machine().narration;
    keep(n, utf8);
    pc::host().announce(n.last);
}

// Recorded just as in announce, so a refusal also becomes the last announcement; only the host
// call differs.
void announceRefusal(std::string_view utf8) {
    if (utf8.empty() || !pc::host().narrates()) return;
    pc::Narration& n = pc::machine().narration;
    keep(n, utf8);
    pc::host().announceRefusal(n.last);
}

void setNarrationWhole(std::string utf8) { pc::machine().narration.whole = std::move(utf8); }

void setNarrationLeaving(std::string utf8) { pc::machine().narration.leaving = std::move(utf8); }

void setNarrationAskStop(std::string utf8) { pc::machine().narration.askStop = std::move(utf8); }

void setNarrationTable(std::string hand, std::string openCard, std::string counts) {
    pc::Narration& n = pc::machine().narration;
    n.hand = std::move(hand);
    n.openCard = std::move(openCard);
    n.counts = std::move(counts);
}

void setNarrationNoCards(std::string utf8) { pc::machine().narration.noCards = std::move(utf8); }

void narrationCue(NarrationCue which) {
    if (!pc::host().narrates()) return;
    switch (which) {
    case NarrationCue::Turn: pc::host().cue(pc::Cue::Turn); break;
    case NarrationCue::ComputerCard: pc::host().cue(pc::Cue::ComputerCard); break;
    case NarrationCue::Draw: pc::host().cue(pc::Cue::Draw); break;
    }
}

void setNarrationPlaces(std::vector<std::pair<std::string, std::string>> places) {
    pc::machine().narration.places = std::move(places);
}

// Asking also records the text as told: "8", "8", "7" for one topic give true, false, true. A
// topic not yet stored gives true even with an empty text.
bool narrationChanged(std::string_view topic, std::string_view text) {
    for (auto& [name, told] : pc::machine().narration.told) {
        if (name != topic) continue;
        if (told == text) return false;
        told.assign(text);
        return true;
    }
    pc::machine().narration.told.emplace_back(std::string(topic), std::string(text));
    return true;
}

// Afterwards each topic counts as new, so its next narrationChanged gives true even for an
// unchanged text.
void forgetNarrationTold() { pc::machine().narration.told.clear(); }

std::string utf8Text(std::string_view cp437) { return pc::cp437ToUtf8(cp437); }
