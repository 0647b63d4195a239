// The player's turn: the table, the prompt, one key, and the card played, drawn or refused.
#include <string>
#include <string_view>

#include "cards/card_code.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "game/player_keys.h"
#include "game/round.h"
#include "record/state.h"
#include "table/narration.h"
#include "texts/texts.h"
#include "table/status_and_remarks.h"
#include "table/table.h"

namespace {

CardCode& playerSlot(int slot) { return Game.PlayerHand.at(static_cast<size_t>(slot)); }

constexpr const char* WrongCardTune = "mfo1fd";

// Why a key was refused: a letter that names no slot, another key that names none, a slot that
// holds no card, a card that does not fit the open card.
enum class Refusal { LetterForNoSlot, NoSlot, EmptySlot, DoesNotFit };

// What the comfort play's status line says to a refusal (the table's texts are as wide as the
// remark line; the status line centres them without their blanks).
std::string refusalText(Refusal why) {
    switch (why) {
    case Refusal::DoesNotFit: return dos(texts().doesNotFit);
    case Refusal::EmptySlot: return dos(texts().noCard);
    case Refusal::LetterForNoSlot:
    case Refusal::NoSlot: break;
    }
    return dos(texts().wrongKey);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The original says "WRONG CARD" in the ground colour, which the next prompt mostly covers, and
// only a letter that names no slot gets the little tune as well. Shown refusals all get the tune
// and a message of their own on the status line, in the prompt's place until the next key.
// Returns whether the message stands there.
bool refuse(Refusal why) {
    if (enhancementEnabled(Enhancement::RefusalShown)) {
        playMusic(WrongCardTune);
        showRefusal(withoutTrailingBlanks(refusalText(why)));
        return true;
    }
    showWrongCard(why == Refusal::LetterForNoSlot ? WrongCardTune : "");
    return false;
}

// The comfort play's remark on the computer's last move (row 8) goes once the player moves: a
// card taken or played, or a pass.
void forgetComputersMove() {
    if (enhancementEnabled(Enhancement::ComputerMoveNamed)) clearRemark(RemarkLine::Bottom);
}

// The next key string of the turn's waits. Every pass is a step boundary. A capital letter counts
// as its small one when capitals are forgiven; the original takes the key as it comes.
std::string waitForKey() {
    std::string key = nextKey();
    if (enhancementEnabled(Enhancement::CapitalsAsSmall) && key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
        key[0] = static_cast<char>(key[0] - 'A' + 'a');
    return key;
}

// After a jack only the four suit letters count: the codes' own, and those of the language in
// effect (the suit question names them). The original passes over every other key in
// silence; a shown refusal stays until the next key, as at the turn's prompt. While it waits, a
// click on a card of the hand names that card's suit, and so does a click on a suit letter of the
// question (while a refusal covers the question, only the cards); then the cards stand for their
// slots again, as the table still shows them.
char waitForSuit(std::string_view question) {
    registerSuitPlaces(question);
    for (;;) {
        const std::string key = waitForKey();
        if (const char suit = key.size() == 1 ? suitLetterOfKey(key[0]) : '\0') {
            registerTablePlaces();
            return suit;
        }
        tellWrongSuitKey();
        if (enhancementEnabled(Enhancement::RefusalShown)) {
            refuse(Refusal::NoSlot);
            registerSuitPlaces({});
        }
    }
}

}  // namespace

TurnResult playerTurn() {
    bool redraw = true;
    bool refused = false;
    for (;;) {
        if (redraw) drawTable();
        redraw = false;
        // A refusal shown stands in the prompt's place until the next key.
        if (!refused) showStatus(dos(texts().yourTurn));
        refused = false;
        tellTurn();
        const std::string key = waitForKey();

        // The key is acknowledged before it is judged: the remark line goes, the computer "thinks".
        clearRemark(RemarkLine::Lower);
        showStatus(dos(texts().thinking));

        if (key == " ") {
            forgetComputersMove();
            if (Game.DrewThisTurn) {
                tellPlayerPasses();
                return TurnResult::Passed;
            }
            if (Game.DrawPointer == EmptyPile) return TurnResult::DeckExhausted;
            ++Game.PlayerCount;
            playerSlot(Game.PlayerCount) = Game.Deck.at(static_cast<size_t>(Game.DrawPointer));
            ++Game.DrawPointer;
            Game.DrewThisTurn = true;
            tellPlayerDraws();
            redraw = true;
            continue;
        }

        const int slot = slotOfKey(key);
        if (keySortsAbove(key, "9") && slot == 0) {
            tellWrongKey();
            refused = refuse(Refusal::LetterForNoSlot);
            continue;
        }
        if (slot < 1 || slot > Game.PlayerCount) {
            if (slot == 0)
                tellWrongKey();
            else
                tellEmptySlot(key);
            refused = refuse(slot == 0 ? Refusal::NoSlot : Refusal::EmptySlot);
            continue;
        }

        CardCode chosen = playerSlot(slot);
        const CardCode played = chosen;
        if (isJack(chosen)) {
            // The jack goes on anything, and its player names the suit that must follow.
            const std::string question = dos(!enhancementEnabled(Enhancement::SuitKeysShown) ? texts().suitQuestion
                                             : touchInput()                                   ? texts().suitByTouch
                                                                                              : texts().suitKeysShown);
            showStatus(question);
            tellSuitQuestion();
            chosen = withSuit(chosen, waitForSuit(question));
        } else if (!fitsOpenCard(chosen, Game.OpenCard)) {
            tellDoesNotFit(chosen);
            refused = refuse(Refusal::DoesNotFit);
            continue;
        }

        forgetComputersMove();
        Game.DrewThisTurn = false;
        Game.OpenCard = chosen;
        if (slot != Game.PlayerCount) playerSlot(slot) = playerSlot(Game.PlayerCount);
        --Game.PlayerCount;
        tellPlayerPlays(played, isJack(played), slot);
        return TurnResult::Played;
    }
}
