// The course of a game: rounds until a total reaches 100, turns alternating within a round.
#include "game/round.h"

#include "cards/card_code.h"
#include "deck/deck.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "record/state.h"
#include "table/narration.h"
#include "texts/texts.h"
#include "table/status_and_remarks.h"
#include "table/table.h"

namespace {

// How long the player's card lies on the pile before the computer answers.
constexpr double PlayersCardMs = 600;

// The player's card on the open pile before the computer answers: the table drawn now, then,
// while the computer "thinks", a pause that a key ends early (the key stays for the next wait). A
// hand just emptied needs no pause: the round's result follows.
void showPlayersCard() {
    drawTable();
    if (Game.PlayerCount == 0) return;
    showStatus(dos(texts().thinking));
    pauseForKey(PlayersCardMs);
}

// The turns of a round, until a hand is empty (scored) or a draw fell due from an empty pile
// (nothing scored).
std::optional<RoundScore> playTurns() {
    for (;;) {
        const TurnResult move = playerTurn();
        if (move == TurnResult::DeckExhausted) {
            tellPileEmpty();
            return std::nullopt;
        }
        // The place after the last card shows empty at the next drawing of the table. The original
        // redraws nothing now: the computer answers on the table as the player left it.
        Game.PlayerHand.at(static_cast<size_t>(Game.PlayerCount + 1)) = BlankCard;
        if (move == TurnResult::Played && enhancementEnabled(Enhancement::PlayersCardShown)) showPlayersCard();
        if (Game.PlayerCount == 0) return scoreRound();
        Game.DrewThisTurn = false;
        if (computerTurn() == TurnResult::DeckExhausted) {
            tellPileEmpty();
            return std::nullopt;
        }
        if (Game.ComputerCount == 0) return scoreRound();
        Game.DrewThisTurn = false;
    }
}

}  // namespace

void playGame() {
    RoundsThisGame = 0;
    do {
        ++RoundsThisGame;
        playRound();
    } while (closeRound());
    endGame();
}

void playRound() {
    drawScorePanel();
    dealRound();
    tellNewRound();
    Game.DrewThisTurn = false;
    const std::optional<RoundScore> score = playTurns();
    // The original goes on to the next deal at once.
    if (enhancementEnabled(Enhancement::RoundResultHeld)) holdRoundResult(score);
}
