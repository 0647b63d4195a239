// Tests of the colour text screen as a terminal shows it: colours, blink, trimmed rows, and the exit
// panel left above the shell's prompt.
#include <gtest/gtest.h>

#include <cstdio>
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

// In high contrast the exit panel's every colour pair stands out by 4.5:1 or more in xterm's
// default palette, and a text in its background's colour stays out of view.
TEST(TextScreenAnsi, HighContrastStandsOutOnEveryBackground) {
    static constexpr uint32_t Xterm[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
                                          0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    const auto colourOf = [](int sgr) {
        return Xterm[sgr >= 100 ? sgr - 100 + 8 : sgr >= 90 ? sgr - 90 + 8 : sgr >= 40 ? sgr - 40 : sgr - 30];
    };
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            pc::Video v;
            v.cell(1, 1) = {'A', static_cast<uint8_t>(bg << 4 | fg)};
            const std::string text = pc::textScreenAnsi(v, 1, 1, pc::Contrast::High);
            int fgSgr = 0, bgSgr = 0;
            ASSERT_EQ(std::sscanf(text.c_str(), "\x1b[0;%d;%dm", &fgSgr, &bgSgr), 2) << text;
            const double ratio = pc::contrastRatio(colourOf(fgSgr), colourOf(bgSgr));
            if (fg == bg)
                EXPECT_EQ(colourOf(fgSgr), colourOf(bgSgr)) << fg;
            else
                EXPECT_GE(ratio, pc::LeastTextContrast) << fg << " on " << bg << ": " << fgSgr << ";" << bgSgr;
        }
}
