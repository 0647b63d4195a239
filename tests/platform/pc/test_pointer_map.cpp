// The pointer map's click: a press and a release in the same place of the map, and the picture's
// pixels back to the cells they show.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/frame.h"
#include "platform/pc/machine.h"
#include "platform/pc/pointer_map.h"

namespace {

using pc::Cell;
using pc::PointerMap;
using pc::PointerRegion;

// Two cards side by side, the second overlapping a wider place that comes after it.
const PointerMap Table{{PointerRegion{10, 1, 15, 5, "1"}, PointerRegion{10, 7, 15, 11, "2"},
                        PointerRegion{10, 1, 15, 40, "wide"}}};

TEST(PointerButton, OnlyAPressAndAReleaseInOnePlaceClick) {
    struct Case {
        const char* what;
        std::optional<Cell> press, release;
        const PointerMap& atRelease;   // the map when the button comes up
        std::optional<std::string> key;
    };
    const PointerMap sameAgain = Table;   // registered again by the next turn, unchanged
    const PointerMap redrawn{{PointerRegion{10, 1, 15, 5, "3"}}};
    const PointerMap gone{};
    const std::vector<Case> cases = {
        {"press and release on one cell", Cell{12, 3}, Cell{12, 3}, Table, "1"},
        {"release elsewhere on the same card", Cell{10, 1}, Cell{15, 5}, Table, "1"},
        {"the first place of two that overlap", Cell{12, 8}, Cell{12, 8}, Table, "2"},
        {"a drag from card 1 to card 2", Cell{12, 3}, Cell{12, 9}, Table, std::nullopt},
        {"a drag from card 1 into the wide place", Cell{12, 3}, Cell{12, 20}, Table, std::nullopt},
        {"released off the screen", Cell{12, 3}, std::nullopt, Table, std::nullopt},
        {"pressed off the screen", std::nullopt, Cell{12, 3}, Table, std::nullopt},
        {"pressed on no place", Cell{20, 3}, Cell{12, 3}, Table, std::nullopt},
        {"the same places registered again meanwhile", Cell{12, 3}, Cell{12, 3}, sameAgain, "1"},
        {"the place now stands for another key", Cell{12, 3}, Cell{12, 3}, redrawn, std::nullopt},
        {"the screen was cleared meanwhile", Cell{12, 3}, Cell{12, 3}, gone, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc::PointerButton button;
        button.press(Table, c.press);
        EXPECT_EQ(button.release(c.atRelease, c.release), c.key);
        EXPECT_FALSE(button.pressed());
        // A release without a press is no click either.
        EXPECT_EQ(button.release(c.atRelease, c.release), std::nullopt);
    }
    pc::PointerButton cancelled;
    cancelled.press(Table, Cell{12, 3});
    cancelled.cancel();
    EXPECT_EQ(cancelled.release(Table, Cell{12, 3}), std::nullopt) << "a cancelled press";
}

TEST(PointerMap, PicturePixelsGoBackToTheirCells) {
    pc::Video graphics;
    graphics.mode = pc::ModeGraphics;
    graphics.columns = 40;
    pc::Video text80;   // 720x400, 9x16 cells
    pc::Video text40;
    text40.mode = pc::ModeText40;
    text40.columns = 40;   // 18x16 cells
    struct Case {
        const pc::Video& video;
        double x, y;
        std::optional<Cell> cell;
    };
    const double nan = std::nan("");
    const std::vector<Case> cases = {
        {graphics, 0, 0, Cell{1, 1}},      {graphics, 7.99, 7.99, Cell{1, 1}}, {graphics, 8, 8, Cell{2, 2}},
        {graphics, 319.9, 199.9, Cell{25, 40}}, {graphics, 320, 100, std::nullopt}, {graphics, -0.1, 0, std::nullopt},
        {graphics, 10, 200, std::nullopt}, {graphics, nan, 10, std::nullopt},
        {text80, 8.9, 15.9, Cell{1, 1}},   {text80, 9, 16, Cell{2, 2}},        {text80, 719, 399, Cell{25, 80}},
        {text40, 17.9, 0, Cell{1, 1}},     {text40, 18, 0, Cell{1, 2}},        {text40, 719, 399, Cell{25, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.video.columns << " columns at " << c.x << "," << c.y);
        EXPECT_EQ(pc::cellAtFramePoint(c.video, c.x, c.y), c.cell);
    }
}

}  // namespace
