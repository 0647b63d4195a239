// Tests of the colour text screen as a terminal shows it: colours, blink, trimmed rows, and the exit
// panel left above the shell's prompt.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/ansi.h"
#include "platform/pc/machine.h"

namespace {

TEST(Ansi, MapsPcColoursToAnsiCodes) {
    // PC colour number to the SGR foreground code.
    const int expected[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int colour = 0; colour < 16; ++colour) {
        pc::Video v;
        v.cell(1, 1) = pc::TextCell{'A', static_cast<uint8_t>(colour | 0x40)};   // on red
        EXPECT_EQ(pc::textScreenAnsi(v, 1, 1), "\x1b[0;" + std::to_string(expected[colour]) + ";41mA\x1b[0m\r\n")
            << colour;
    }
}

TEST(Ansi, WritesRowsWithColourChangesBlinkAndTrimmedEnds) {
    pc::Video v;
    v.cell(1, 1) = pc::TextCell{201, 0x0F};
    v.cell(1, 2) = pc::TextCell{'G', 0x8C};
    v.cell(1, 3) = pc::TextCell{'H', 0x8C};
    v.cell(2, 80) = pc::TextCell{' ', 0x17};   // a blank on blue shows, so it stays
    EXPECT_EQ(pc::textScreenAnsi(v, 1, 3),
              "\x1b[0;97;40m╔\x1b[0;91;40;5mGH\x1b[0m\r\n"
              "\x1b[0;37;40m" + std::string(79, ' ') + "\x1b[0;37;44m \x1b[0m\r\n"
              "\x1b[0m\r\n");
}

TEST(Ansi, ExitPanelClearsTheTerminalAndEndsAtTheStartOfRow24) {
    pc::Video v;
    v.cell(1, 14) = pc::TextCell{201, 0x0F};
    v.cell(24, 1) = pc::TextCell{'x', 0x07};   // row 24 is the prompt's: left out
    std::string rows;
    for (int row = 2; row <= 23; ++row) rows += "\x1b[0m\r\n";
    EXPECT_EQ(pc::exitPanelAnsi(v), "\x1b[H\x1b[2J\x1b[0;37;40m" + std::string(13, ' ') + "\x1b[0;97;40m╔\x1b[0m\r\n" + rows);
}

}  // namespace
