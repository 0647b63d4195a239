// The round's result held on the table: who won and the points it brought, until a key.
#include <string>
#include <string_view>

#include "cards/cards.h"
#include "display/screen.h"
#include "game/round.h"
#include "game/state.h"
#include "table/narration.h"
#include "table/narration_texts.h"
#include "table/status_and_remarks.h"
#include "table/table.h"

namespace {

constexpr const char* ResultPrompt = "VERDER: EEN TOETS  STOPPEN: ESC";

std::string remarkText(std::string text) {
    text.resize(RemarkWidth, ' ');
    return text;
}

}  // namespace

void holdRoundResult() {
    // The table as the round left it, the last card played on the pile, and the totals as they now
    // stand, printed after it: a long name's total reaches into the open card's column, and here
    // the total is what counts.
    drawTable();
    printTotals();
    std::string winner = "STAPEL LEEG";
    std::string points = "GEEN PUNTEN";
    if (Game.PlayerCount == 0 || Game.ComputerCount == 0) {
        const bool playerWon = Game.PlayerCount == 0;
        winner = playerWon ? "GOED ZO!" : "DE PC WINT!";
        const int scored = playerWon ? handPoints(Game.ComputerHand, Game.ComputerCount)
                                     : handPoints(Game.PlayerHand, Game.PlayerCount);
        points = "+" + std::to_string(scored) + " PUNTEN";
    }
    // The computer's last move stays beside its winning card; a round the player ended is not its.
    if (Game.ComputerCount != 0) clearRemark(RemarkLine::Bottom);
    showRemark(RemarkLine::Upper, remarkText(winner), 12);
    showRemark(RemarkLine::Lower, remarkText(points), 12);
    showStatus(ResultPrompt);
    if (narrating()) {
        setNarrationWhole(wholeTableText() + " " + narrationTexts().holdResult);
        setNarrationPlaces({});
    }
    announce(narrationTexts().holdResult);

    // A click anywhere on the table goes on, as a key does.
    setPointerAnyKey();
    const std::string key = nextKey();
    if (key.size() == 1 && key[0] == KeyEscape) pressQuitKey();

    // Gone again before the deal, which reports in the remark area itself: the prompt, longer than
    // the status texts that cover one another, is blanked rather than printed again unseen.
    hideStatus(std::string(std::string_view(ResultPrompt).size(), ' '));
    for (RemarkLine line : {RemarkLine::Upper, RemarkLine::Lower, RemarkLine::Bottom}) clearRemark(line);
}
