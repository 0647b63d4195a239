// The window host's pointer: a point of the window back through the HiDPI factor, the letterbox and
// the scaling to the text cell the picture shows there.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/sdl/sdl_screen.h"

namespace {

pc::Video graphics() {
    pc::Video v;
    v.mode = pc::ModeGraphics;
    v.columns = 40;
    return v;
}

pc::Video text80() {
    pc::Video v;
    v.mode = pc::ModeText80;
    v.columns = 80;
    return v;
}

struct Case {
    const char* what;
    int x, y;                        // window coordinates
    int windowW, windowH, outputW, outputH;
    bool aspect;
    bool text;                       // the exit screen's 80 columns instead of the graphics mode
    std::optional<pc::Cell> cell;
};

constexpr auto None = std::nullopt;

TEST(SdlPointer, WindowPointsGoBackToTheCellsShownThere) {
    const std::vector<Case> cases = {
        // 960x600, square pixels: 3x, no border; a cell is 24 window pixels.
        {"3x: first pixel", 0, 0, 960, 600, 960, 600, false, false, pc::Cell{1, 1}},
        {"3x: last pixel of cell 1,1", 23, 23, 960, 600, 960, 600, false, false, pc::Cell{1, 1}},
        {"3x: first pixel of cell 2,2", 24, 24, 960, 600, 960, 600, false, false, pc::Cell{2, 2}},
        {"3x: last pixel", 959, 599, 960, 600, 960, 600, false, false, pc::Cell{25, 40}},
        {"3x: beyond the window", 960, 300, 960, 600, 960, 600, false, false, None},
        {"3x: left of the window", -1, 0, 960, 600, 960, 600, false, false, None},
        // 1000x700 at 4:3: 640x480 at (180, 110), black around it; 200 rows stretched to 480.
        {"4:3: left border", 179, 300, 1000, 700, 1000, 700, true, false, None},
        {"4:3: top border", 500, 109, 1000, 700, 1000, 700, true, false, None},
        {"4:3: first pixel", 180, 110, 1000, 700, 1000, 700, true, false, pc::Cell{1, 1}},
        {"4:3: second column", 196, 110, 1000, 700, 1000, 700, true, false, pc::Cell{1, 2}},
        {"4:3: 19th output row is still row 1", 180, 128, 1000, 700, 1000, 700, true, false, pc::Cell{1, 1}},
        {"4:3: 20th output row is row 2", 180, 129, 1000, 700, 1000, 700, true, false, pc::Cell{2, 1}},
        {"4:3: last pixel", 819, 589, 1000, 700, 1000, 700, true, false, pc::Cell{25, 40}},
        {"4:3: right border", 820, 589, 1000, 700, 1000, 700, true, false, None},
        // Fullscreen on 1920x1080 at 4:3: 4x, 1280x960 at (320, 60).
        {"fullscreen: border", 319, 500, 1920, 1080, 1920, 1080, true, false, None},
        {"fullscreen: first pixel", 320, 60, 1920, 1080, 1920, 1080, true, false, pc::Cell{1, 1}},
        {"fullscreen: last pixel", 1599, 1019, 1920, 1080, 1920, 1080, true, false, pc::Cell{25, 40}},
        // HiDPI: a 640x400 window of 1280x800 output pixels, square pixels: 4x in output pixels.
        {"HiDPI: first point", 0, 0, 640, 400, 1280, 800, false, false, pc::Cell{1, 1}},
        {"HiDPI: cell 2,2 begins at point 16", 16, 16, 640, 400, 1280, 800, false, false, pc::Cell{2, 2}},
        {"HiDPI: last point of cell 1,1", 15, 15, 640, 400, 1280, 800, false, false, pc::Cell{1, 1}},
        {"HiDPI: last point", 639, 399, 640, 400, 1280, 800, false, false, pc::Cell{25, 40}},
        // Below one whole multiple: 300x200 at 4:3 shows 266x200 at (17, 0).
        {"small: border", 16, 100, 300, 200, 300, 200, true, false, None},
        {"small: first pixel", 17, 0, 300, 200, 300, 200, true, false, pc::Cell{1, 1}},
        {"small: last pixel", 282, 199, 300, 200, 300, 200, true, false, pc::Cell{25, 40}},
        {"small: right border", 283, 199, 300, 200, 300, 200, true, false, None},
        // The exit screen's 720x400 text at 960x720 (4:3, 3x): a cell is 12 by 28.8 window pixels.
        {"text: first pixel", 0, 0, 960, 720, 960, 720, true, true, pc::Cell{1, 1}},
        {"text: column 1's last pixel", 11, 0, 960, 720, 960, 720, true, true, pc::Cell{1, 1}},
        {"text: column 2", 12, 0, 960, 720, 960, 720, true, true, pc::Cell{1, 2}},
        {"text: row 1's last pixel", 0, 28, 960, 720, 960, 720, true, true, pc::Cell{1, 1}},
        {"text: row 2", 0, 29, 960, 720, 960, 720, true, true, pc::Cell{2, 1}},
        {"text: last pixel", 959, 719, 960, 720, 960, 720, true, true, pc::Cell{25, 80}},
        // A window SDL reports without a size (minimised).
        {"no size", 0, 0, 0, 0, 0, 0, true, false, None},
    };
    const pc::Video g = graphics();
    const pc::Video t = text80();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<pc::Cell> got =
            pc::cellAtWindowPoint(c.text ? t : g, c.x, c.y, c.windowW, c.windowH, c.outputW, c.outputH, c.aspect);
        ASSERT_EQ(got.has_value(), c.cell.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.cell) << got->row << "," << got->column;
        }
    }
}

}  // namespace
