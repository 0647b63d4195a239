// The round's result held on the table: who won and the points it brought, until a key.
#include <string>
#include <string_view>

#include "cards/cards.h"
#include "dos/screen.h"
#include "game/round.h"
#include "comfort/enhancements.h"
#include "record/state.h"
#include "table/narration.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"
#include "table/status_and_remarks.h"
#include "table/table.h"

namespace {

std::string remarkText(std::string text) {
    text.resize(RemarkWidth, ' ');
    return text;
}

}  // namespace

void holdRoundResult(const std::optional<RoundScore>& score) {
    // The table as the round left it, the last card played on the pile, and the totals as they now
    // stand, printed after it: a long name's total reaches into the open card's column, and here
    // the total is what counts.
    drawTable();
    printTotals();
    const Texts& t = texts();
    std::string winner = dos(t.pileEmpty);
    std::string points = dos(t.noPoints);
    if (score) {
        winner = dos(score->playerWon ? t.heldPlayerWins : t.heldComputerWins);
        points = "+" + std::to_string(score->points) + dos(t.pointsWord);
    }
    // The computer's last move stays beside its winning card; a round the player ended is not its.
    if (Game.ComputerCount != 0) clearRemark(RemarkLine::Bottom);
    showRemark(RemarkLine::Upper, remarkText(winner), 12);
    showRemark(RemarkLine::Lower, remarkText(points), 12);
    // The round the player won: the cards the computer still held, face up with their points,
    // which add up to the points scored.
    const bool computerCardsShown = Game.PlayerCount == 0 && Game.ComputerCount > 0;
    if (computerCardsShown) {
        showRemark(RemarkLine::Bottom, remarkText(dos(t.computerHad)), 12);
        showHandInPlaces(Game.ComputerHand, Game.ComputerCount);
    }
    // Row 23 asks for a key, or where input is by touch (no keys, no Escape) a tap.
    const std::string prompt = dos(touchInput() ? t.resultByTouch : t.resultPrompt);
    showStatus(prompt);
    if (narrating()) {
        setNarrationWhole(roundResultText(score.has_value()) + " " + narrationTexts().holdResult);
        setNarrationPlaces({});
    }
    announce(narrationTexts().holdResult);

    // A click anywhere on the table goes on, as a key does. Only a key pressed once the result is
    // on the screen goes on: those typed during the round's last moves (the pause after the
    // player's card included) are dropped, or the result would flash by unseen.
    setPointerAnyKey();
    clearKeyboard();
    const std::string key = nextKey();
    if (key.size() == 1 && key[0] == KeyEscape) pressQuitKey();

    // Gone again before the deal, which reports in the remark area itself: the prompt, longer than
    // the status texts that cover one another, is blanked rather than printed again unseen.
    hideStatus(std::string(prompt.size(), ' '));
    if (computerCardsShown) clearHandPlaces(Game.ComputerCount);
    for (RemarkLine line : {RemarkLine::Upper, RemarkLine::Lower, RemarkLine::Bottom}) clearRemark(line);
}
