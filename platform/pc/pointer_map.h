// Pointer input: what each place of the screen now shown stands for, as the key a click there gives.
// The code that draws a screen registers its places (dos/screen.h); every host turns a click
// or a tap into a text cell and looks it up here, so that no host guesses from pixels. The map
// changes no pixel and is no step of the game: a click only ever becomes a key press.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pc {

struct Machine;

// A text cell, 1-based: row 1 to 25, column 1 to the screen's width (40 or 80).
struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};

// Rows top to bottom and columns left to right, both included, and the key string a click there
// gives (one CP437 byte, or a zero byte and a scan code, as a key press gives).
struct PointerRegion {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    std::string key;
    bool contains(Cell cell) const {
        return cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
    }
    bool operator==(const PointerRegion&) const = default;
};

// The places of one screen. A screen replaces the whole map when it is drawn; clearing the screen
// empties it.
struct PointerMap {
    std::vector<PointerRegion> regions;
    // The region a cell lies in (the first registered, should two overlap); nullptr: none.
    const PointerRegion* regionAt(Cell cell) const;
};

// One pointer button as a host sees it: a click is a press and a release in the same region of
// the map, so that a drag from one card to another, or off the screen, chooses nothing.
class PointerButton {
public:
    // The button went down over a cell (nullopt: outside the screen).
    void press(const PointerMap& map, std::optional<Cell> cell);
    // The button came up; the key of the click, when it came up in the region it went down in.
    std::optional<std::string> release(const PointerMap& map, std::optional<Cell> cell);
    // Forgets a press (the window lost the pointer, a second finger touched).
    void cancel() { pressed_.reset(); }
    bool pressed() const { return pressed_.has_value(); }

private:
    std::optional<PointerRegion> pressed_;
};

// Delivers a click's key through the same border call as a key press (Machine::pushKey, so the
// buffer's 15 places and its drops apply) and traces it. False when the key was dropped.
bool pushClickKey(Machine& machine, const std::string& key);

}  // namespace pc
