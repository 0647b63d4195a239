// The round's result held on the table: who won and the points it brought, until a key.
#include <string>
#include <string_view>

#include "cards/cards.h"
#include "display/screen.h"
#include "game/round.h"
#include "record/state.h"
#include "table/narration.h"
#include "table/narration_texts.h"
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
    std::string winner = t.pileEmpty;
    std::string points = t.noPoints;
    if (score) {
        winner = score->playerWon ? t.heldPlayerWins : t.heldComputerWins;
        points = "+" + std::to_string(score->points) + t.pointsWord;
    }
    // The computer's last move stays beside its winning card; a round the player ended is not its.
    if (Game.ComputerCount != 0) clearRemark(RemarkLine::Bottom);
    showRemark(RemarkLine::Upper, remarkText(winner), 12);
    showRemark(RemarkLine::Lower, remarkText(points), 12);
    showStatus(t.resultPrompt);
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
    hideStatus(std::string(std::string_view(t.resultPrompt).size(), ' '));
    for (RemarkLine line : {RemarkLine::Upper, RemarkLine::Lower, RemarkLine::Bottom}) clearRemark(line);
}
