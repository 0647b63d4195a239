// Tests of the do-nothing host: installed until a real one is, it lets every service run without
// blocking or spinning, and ends the run where the program would wait for input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "app/main_flow.h"
#include "dos/screen.h"
#include "platform/headless/headless_host.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "platform/pc/null_host.h"

namespace {

// The status a call ended the run with, or -1 when it returned.
template <typename Call>
int endOf(Call call) {
    try {
        call();
    } catch (const pc::ProgramEnd& end) {
        return end.status;
    }
    return -1;
}

class NoHost : public ::testing::Test {
protected:
    void SetUp() override {
        pc::removeHost();
        pc::resetMachine();
    }
};

TEST_F(NoHost, IsInstalledUntilAHostIsAndAgainAfterIt) {
    EXPECT_NE(dynamic_cast<pc::NullHost*>(&pc::host()), nullptr);
    pc::HeadlessHost headless;
    pc::installHost(headless);
    EXPECT_EQ(&pc::host(), &headless);
    pc::removeHost();
    EXPECT_NE(dynamic_cast<pc::NullHost*>(&pc::host()), nullptr);
}

TEST_F(NoHost, AWaitForInputEndsTheRunWithStatus3) {
    EXPECT_EQ(endOf([] { readKey(); }), 3);
    EXPECT_EQ(endOf([] { waitAnyKey(); }), 3);
    EXPECT_EQ(endOf([] { readLineKey(); }), 3);
    // A key already waiting is read without a wait.
    pc::machine().pushKey("a");
    EXPECT_EQ(readKey(), "a");
}

TEST_F(NoHost, SoundsPassOnVirtualTimeWithoutBlocking) {
    const double start = pc::host().nowMs();
    // 50 notes of 200 units (0.5 s) each, more than the queue holds, in foreground mode.
    playMusic("MF T120 L4 O2 " + std::string(50, 'A'));
    EXPECT_TRUE(pc::machine().speaker.queue.empty());
    EXPECT_NEAR(pc::host().nowMs() - start, 50 * 500.0, 1e-6);
    playTone(400, 5);
    beep();
    EXPECT_EQ(clockTime(), "00:00:00");
}

TEST_F(NoHost, TheProgramRunsToTheTitlesWaitAndEnds) {
    ASSERT_EQ(chdir(VORLAN_SOURCE_DIR "/assets"), 0);
    EXPECT_EQ(endOf([] { runProgram(); }), 3);
    EXPECT_TRUE(pc::machine().video.graphics());
    EXPECT_EQ(pc::machine().video.pixel(28, 20), 4);   // the heart emblem is drawn
}

}  // namespace
