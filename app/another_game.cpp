// The comfort play's end of a game: a final panel with both totals and the winner, the question of
// another game, and the new game for the same player.
#include <cctype>
#include <string>
#include <string_view>

#include "app/main_flow.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "record/state.h"
#include "table/narration.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

// The answers under the question, each with its key: "JA (J)" at the start of the line's 18
// columns, "NEE (N)" at its end; where input is by touch, each to be tapped, in the same places.
constexpr size_t AnswersWidth = 18;

std::string answerLine(std::string_view yes, std::string_view no) {
    std::string line(yes);
    line.resize(AnswersWidth - no.size(), ' ');
    return line + std::string(no);
}

// A name and its total on one line of the panel, the total at its right end.
std::string totalLine(const std::string& name, int total) {
    const std::string number = std::to_string(total) + " ";
    std::string line = " " + name.substr(0, PanelWidth - 2 - number.size());
    line.resize(PanelWidth - number.size(), ' ');
    return line + number;
}

// The question in words, after the player's games and wins where the host keeps them (tally); both
// totals and the winner were told as the game ended, and are kept with the question for the host's
// key that says the whole screen.
void tellFinalPanel(const PlayersTally* tally) {
    if (!narrating()) return;
    const NarrationTexts& words = narrationTexts();
    const std::string player = std::to_string(Game.PlayerScore), computer = std::to_string(Game.ComputerScore);
    std::string whole = Game.PlayerScore >= WinningTotal ? fillIn(words.youWinGame, {player, computer})
                                                : fillIn(words.computerWinsGame, {computer, player});
    std::string said = words.anotherGame;
    if (tally) said = fillIn(words.playersTally, {std::to_string(tally->won), std::to_string(tally->games)}) + " " + said;
    whole += ' ';
    whole += said;
    setNarrationWhole(std::move(whole));
    setNarrationPlaces({{"j", words.yesAnswer}, {"n", words.noAnswer}});
    announce(said);
}

void drawFinalPanel() {
    // The hand, its labels, the status line and row 24 make room for the panel.
    for (int row = 10; row <= 24; ++row) {
        placeCursor(row, 1);
        printText(std::string(40, ' '), false);
    }
    setColour(9);
    const Texts& t = texts();
    printCentered40(11, dos(t.finalHeader));
    setColour(12);
    printCentered40(13, totalLine(dos(t.computerName), Game.ComputerScore));
    printCentered40(14, totalLine(Game.PlayerName, Game.PlayerScore));
    setColour(1);
    printCentered40(16, dos(Game.PlayerScore >= WinningTotal ? t.playerHasWon : t.computerHasWon));
    PlayersTally kept;
    const PlayersTally* tally = nullptr;
    if (playersTally)
        if (const std::optional<PlayersTally> found = playersTally()) {
            kept = *found;
            tally = &kept;
        }
    if (tally) {
        setColour(12);
        const auto upTo9999 = [](int n) { return std::to_string(std::min(std::max(n, 0), 9999)); };
        printCentered40(17, dos(fillIn(t.tally, {upTo9999(tally->won), upTo9999(tally->games)})));
    }
    setColour(11);
    printCentered40(18, dos(t.anotherGame));
    setColour(14);
    const std::string yes = dos(touchInput() ? t.yesByTouch : t.yesAnswer);
    const std::string no = dos(touchInput() ? t.noByTouch : t.noAnswer);
    printCentered40(20, answerLine(yes, no));
    // A click on an answer gives its key (the original's j and n); elsewhere a click chooses nothing.
    const int column = cursorColumn() - static_cast<int>(AnswersWidth);
    const int yesWidth = static_cast<int>(yes.size());
    const int noWidth = static_cast<int>(no.size());
    const int last = column + static_cast<int>(AnswersWidth) - 1;
    setPointerRegions({{20, column, 20, column + yesWidth - 1, "j"}, {20, last - noWidth + 1, 20, last, "n"}});
    setColour(9);
    printCentered40(22, dos(t.panelFooter));
    setColour(7);
    tellFinalPanel(tally);
}

}  // namespace

// Keys typed before the question was on the screen answer nothing, and the key that answers takes
// the keys typed with it along: a flood of keys makes one decision. Every other key is passed over.
bool askForAnotherGame() {
    drawFinalPanel();
    clearKeyboard();
    for (;;) {
        const std::string key = nextKey();
        if (key.size() != 1) continue;
        const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        if (answersYes(small)) {
            clearKeyboard();
            return true;
        }
        if (answersNo(small) || key[0] == KeyEscape) return false;
    }
}

void startAnotherGame() { Game = nextGameOf(Game); }
