// The comfort switch, which every enhancement follows, and the table of what it changes.
#include "comfort/enhancements.h"

namespace {
bool comfort = false;
bool touch = false;
}  // namespace

bool enhancementEnabled(Enhancement) { return comfort; }

void setComfort(bool on) { comfort = on; }

bool comfortOn() { return comfort; }

void setTouchInput(bool on) { touch = on; }

bool touchInput() { return touch; }

const std::array<ComfortChange, 6> ComfortChanges = {{
    {"the round's result",
     "the winner shows in the table's ground colour, or only until the next deal, which follows at once",
     "the winner, or the empty pile, and the points scored stay on the table until a key pressed once they show "
     "(Escape ends the game); a round won shows the computer's cards left, with their points"},
    {"the computer's move",
     "the computer's card covers the player's before it was seen; its card count does not show",
     "the player's card lies on the pile for 0.6 s (a key ends the pause); the remarks name the computer's card "
     "or its pass until the player moves, and its count shows"},
    {"a refused key",
     "\"WRONG CARD\" in the ground colour; the tune only for a letter that names no slot",
     "the tune and PAST NIET!, GEEN KAART! or FOUTE TOETS in blue in the prompt's place, until the next key"},
    {"forgiving keys",
     "capital letters are refused; the suit prompt names no keys; a held key repeats",
     "capitals act as small letters; the suit prompt names K R H S; a held key does not repeat (window and web page)"},
    {"the name",
     "up to 255 characters, although the panel says 12",
     "at most 12 characters; a 13th gets the beep"},
    {"another game",
     "the exit screen follows the last round at once",
     "a final panel with both totals and the winner asks NOG EEN SPEL? JA (J) starts a new game for the same "
     "player, NEE (N) or Escape leads to the exit screen"},
}};
