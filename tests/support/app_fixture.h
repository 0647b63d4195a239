// The fixture of the tests of the program's screens: all program state fresh for every test, the
// headless host installed, and the program started in the folder that holds the title picture.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <string_view>

#include "dos/screen.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "tests/support/program_test_support.h"
#include "tests/support/screen_reading.h"

namespace apptest {

using screenreading::cellAt;
using screenreading::textAt;

// What the text mode shows from (row, column) on, as code page 437 bytes.
inline std::string textModeAt(int row, int column, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c) out += static_cast<char>(pc::machine().video.cell(row, c).ch);
    return out;
}

// Number of characters the screen shows for a UTF-8 text.
inline size_t shownLength(std::string_view utf8) { return dos(utf8).size(); }

class App : public ::testing::Test {
protected:
    pc::HeadlessHost host;

    void SetUp() override {
        programtest::resetProgramState();
        pc::installHost(host);
        ASSERT_EQ(chdir(VORLAN_SOURCE_DIR "/assets"), 0);
    }
    void TearDown() override { pc::removeHost(); }

    void script(std::string_view keys) { host.setScript(pc::parseKeyScript(keys)); }

    // Runs the whole program on the key script from a fresh state; the status it ended with.
    int run(std::string_view keys) {
        script(keys);
        return programtest::runWholeProgram(host);
    }

    // Starts the typed line at (row, column) of the graphics screen in colour 9 on 12.
    void startLine(int row, int column) {
        selectGraphicsMode();
        hideKeyLine();
        setColour(9, 12);
        placeCursor(row, column);
    }
};

// The same, for tests that take their cases as parameters.
template <typename Case>
class AppWith : public App, public ::testing::WithParamInterface<Case> {};

}  // namespace apptest
