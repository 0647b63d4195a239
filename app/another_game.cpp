// The comfort play's end of a game: a final panel with both totals and the winner, the question of
// another game, and the new game for the same player.
#include <string>
#include <string_view>

#include "app/program.h"
#include "display/screen.h"
#include "game/enhancements.h"
#include "game/state.h"

namespace {

constexpr int PanelWidth = 22;   // as the menu's panel, centred on columns 10 to 31
// The answers under the question, each with its key: "JA (J)" at its start, "NEE (N)" at its end;
// where input is by touch, each to be tapped, in the same places.
constexpr const char* Answers = "JA (J)     NEE (N)";
constexpr const char* AnswersByTouch = "TIK JA     TIK NEE";
static_assert(std::string_view(Answers).size() == std::string_view(AnswersByTouch).size());

// A name and its total on one line of the panel, the total at its right end.
std::string totalLine(const std::string& name, int total) {
    const std::string number = std::to_string(total) + " ";
    std::string line = " " + name.substr(0, PanelWidth - 2 - number.size());
    line.resize(PanelWidth - number.size(), ' ');
    return line + number;
}

void drawFinalPanel() {
    // The hand, its labels, the status line and row 24 make room for the panel.
    for (int row = 10; row <= 24; ++row) {
        placeCursor(row, 1);
        printText(std::string(40, ' '), false);
    }
    setColour(9);
    printCentered40(11, dos("───── EINDSTAND ──────"));
    setColour(12);
    printCentered40(13, totalLine("Computer", Game.ComputerScore));
    printCentered40(14, totalLine(Game.PlayerName, Game.PlayerScore));
    setColour(1);
    printCentered40(16, Game.PlayerScore >= 100 ? "U HEEFT GEWONNEN!" : "DE PC HEEFT GEWONNEN!");
    setColour(11);
    printCentered40(18, "NOG EEN SPEL?");
    setColour(14);
    printCentered40(20, touchInput() ? AnswersByTouch : Answers);
    // A click on an answer gives its key; elsewhere a click chooses nothing.
    const int column = cursorColumn() - static_cast<int>(std::string_view(Answers).size());
    setPointerRegions({{20, column, 20, column + 5, "j"}, {20, column + 11, 20, column + 17, "n"}});
    setColour(9);
    printCentered40(22, dos("──────────────────────"));
    setColour(7);
}

}  // namespace

// Keys typed before the question was on the screen answer nothing, and the key that answers takes
// the keys typed with it along: a flood of keys makes one decision. Every other key is passed over.
bool askForAnotherGame() {
    drawFinalPanel();
    clearKeyboard();
    for (;;) {
        const std::string key = nextKey();
        if (key == "j" || key == "J") {
            clearKeyboard();
            return true;
        }
        if (key == "n" || key == "N" || (key.size() == 1 && key[0] == KeyEscape)) return false;
    }
}

void startAnotherGame() {
    // The card faces' frame stays in place with the card face table, so the record says so still.
    const std::string name = Game.PlayerName;
    const bool frameReady = Game.FrameReady;
    Game = GameState{};
    Game.PlayerName = name;
    Game.FrameReady = frameReady;
}
