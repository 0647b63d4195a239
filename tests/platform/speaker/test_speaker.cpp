// The speaker of the window and the terminal, without a device: queued tones placed to the sample,
// started at once after silence, the phase kept across notes, the filtered wave's level, the
// trace's record of each tone's start, the queue stopping for a device that closes after a quiet
// second, the device opened again for a tone queued while it closed, and the player going silent
// when its device cannot be opened again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/speaker/speaker_player.h"
#include "platform/speaker/speaker_synth.h"
#include "platform/speaker/tone_queue.h"
#include "platform/pc/trace.h"

namespace {

// Renders the queue through the raw wave in device-sized chunks and finds where sound starts and stops.
struct SpeakerFixture : ::testing::Test {
    pc::ToneQueue queue;
    pc::SpeakerSynth synth{false};
    std::vector<float> out;

    void render(int count) {
        std::vector<float> chunk(static_cast<size_t>(count));
        synth.render(queue, chunk.data(), count);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    // Starts of the runs of sounding samples.
    std::vector<long> onsets() const {
        std::vector<long> starts;
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] != 0 && (i == 0 || out[i - 1] == 0)) starts.push_back(static_cast<long>(i));
        return starts;
    }
    long sounding() const { return static_cast<long>(std::count_if(out.begin(), out.end(), [](float s) { return s != 0; })); }
};

TEST_F(SpeakerFixture, ClicksQueuedWhileTheDevicePlaysStayOnTheSampleGrid) {
    // The shuffle's click: 10 ms at 110 Hz, 10 ms at 104 Hz, a 12.5 ms rest; the game queues them
    // a few at a time while the device pulls 512 samples at a time.
    double ms = 0;
    const auto click = [&] {
        queue.add({ms, 110, 10});
        queue.add({ms + 10, 104, 10});
        queue.add({ms + 20, 0, 12.5});
        ms += 32.5;
    };
    for (int i = 0; i < 12; ++i) click();
    for (int i = 12; i < 52; ++i) {
        render(512);
        click();
    }
    while (!queue.drained()) render(512);
    const std::vector<long> starts = onsets();
    ASSERT_EQ(starts.size(), 52u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 1560) << "click " << i;
    EXPECT_EQ(sounding(), 52L * 960);
}

TEST_F(SpeakerFixture, AToneAfterSilenceStartsAtOnce) {
    render(1000);  // the device ran dry: nothing queued
    queue.add({500, 440, 5});   // queued late on the host's clock
    queue.add({505, 0, 5});     // a rest keeps its time
    queue.add({510, 440, 5});
    render(2000);
    const std::vector<long> starts = onsets();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], 1000);
    EXPECT_EQ(starts[1], 1000 + 480);
    EXPECT_EQ(sounding(), 480);
    EXPECT_TRUE(queue.drained());
}

TEST_F(SpeakerFixture, ThePhaseRunsOnFromNoteToNote) {
    // Two entries of one frequency must sound as one unbroken wave: no restart at the join.
    queue.add({0, 1000, 10.25});  // ends in the middle of a half-period
    queue.add({10.25, 1000, 10});
    render(1000);
    // 1000 Hz: half-periods of 24 samples throughout, across the join at sample 492.
    std::vector<int> runs;
    int run = 1;
    for (size_t i = 1; i < 972; ++i) {  // 972: where the second note ends
        if ((out[i] > 0) == (out[i - 1] > 0)) {
            ++run;
        } else {
            runs.push_back(run);
            run = 1;
        }
    }
    for (const int r : runs) EXPECT_EQ(r, 24);
}

TEST_F(SpeakerFixture, TheTraceNamesEachEntryOnceAtTheSampleItBegins) {
    const std::string path = testing::TempDir() + "speaker-trace-" + std::to_string(::getpid());
    std::string error;
    ASSERT_TRUE(pc::openTrace(path, error)) << error;
    pc::ToneStarts starts;
    queue.add({0, 110, 10});     // samples 0 to 480
    queue.add({10, 0, 12.5});    // a rest, 480 to 1080
    queue.add({22.5, 104, 10});  // 1080 to 1560: begins in the third buffer, ends in the fourth
    std::vector<float> chunk(512);
    for (int i = 0; i < 4; ++i) synth.render(queue, chunk.data(), 512, &starts);
    starts.traceAll();
    pc::closeTrace();

    std::ifstream in(path);
    std::vector<double> at;
    std::vector<std::string> what;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#")) continue;
        const size_t space = line.find(' ');
        at.push_back(std::stod(line.substr(0, space)));
        what.push_back(line.substr(space + 1));
    }
    std::filesystem::remove(path);
    EXPECT_EQ(what, (std::vector<std::string>{"sound-started 110 10", "sound-started 0 12.5", "sound-started 104 10"}));
    // Within one buffer the moments lie as far apart as the samples: 480 samples, 10 ms.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[1] - at[0], 10000.0, 0.0015);
}

TEST_F(SpeakerFixture, AQuietSecondStopsTheQueueForTheDeviceToCloseAndTheNextEntryStartsWhole) {
    queue.add({0, 440, 10});  // 480 samples
    render(512);
    EXPECT_EQ(queue.samplesUntilQuiet(pc::QuietBeforeClosing), 480 + 48000 - 512);
    render(48000 - 32 - 1);
    EXPECT_FALSE(queue.suspendIfQuiet(pc::QuietBeforeClosing)) << "one sample short of a quiet second";
    render(1);
    ASSERT_TRUE(queue.suspendIfQuiet(pc::QuietBeforeClosing));
    // Queued while the device is being closed: a pull meanwhile gives silence and takes nothing.
    queue.add({2000, 440, 10});
    render(512);
    EXPECT_FALSE(queue.drained());
    queue.resume();
    render(1000);
    EXPECT_EQ(onsets(), (std::vector<long>{0, 48480 + 512}));
    EXPECT_EQ(sounding(), 960);
    // A sounding entry puts the quiet second after its end.
    queue.add({3000, 440, 100});
    EXPECT_EQ(queue.samplesUntilQuiet(pc::QuietBeforeClosing), 4800 + 48000);
    EXPECT_FALSE(queue.suspendIfQuiet(pc::QuietBeforeClosing));
}

// A device that pulls 512 samples every 10 ms on a thread of its own, as SDL's does, and that can
// be told to fail when it is opened again, or to take its time to close (a close that blocks, as
// a sound server's may). What it counts outlives it, in the test's hands.
struct FakeDeviceState {
    std::atomic<int> opens{0};
    std::atomic<bool> failNextOpen{false};
    std::atomic<bool> holdClose{false};   // close() waits while this is set
    std::atomic<bool> closing{false};     // a close() is waiting
    std::atomic<long> sounding{0};        // the samples pulled that were not silent
};

class FakeDevice final : public pc::SpeakerDevice {
public:
    explicit FakeDevice(FakeDeviceState& state) : state_(state) {}
    ~FakeDevice() override { close(); }
    bool open(const Pull& pull, std::string& error) override {
        if (state_.failNextOpen) {
            error = "no sound device (gone)";
            return false;
        }
        ++state_.opens;
        running_ = true;
        thread_ = std::thread([this, pull] {
            std::vector<float> buffer(512);
            while (running_) {
                pull(buffer.data(), 512);
                state_.sounding += std::count_if(buffer.begin(), buffer.end(), [](float v) { return v != 0; });
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        return true;
    }
    void close() override {
        running_ = false;
        if (thread_.joinable()) thread_.join();
        state_.closing = true;
        while (state_.holdClose) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state_.closing = false;
    }

private:
    FakeDeviceState& state_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

TEST(SpeakerPlayer, ADeviceThatCannotBeOpenedAgainLeavesTheGameSilentWithOneLine) {
    using namespace std::chrono_literals;
    FakeDeviceState device;
    testing::internal::CaptureStderr();
    auto player = std::make_unique<pc::SpeakerPlayer>(pc::SpeakerOptions{false}, std::make_unique<FakeDevice>(device));
    ASSERT_TRUE(player->deviceOpen());
    for (int i = 0; i < 300 && player->deviceOpen(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_FALSE(player->deviceOpen()) << "still open after three quiet seconds";
    // Only the player's own calls are timed (a player that waited for the sound that could not
    // come would spend its five seconds in one of them), not the test's sleeps between them,
    // which a loaded machine stretches.
    std::chrono::steady_clock::duration inPlayer{};
    const auto timed = [&inPlayer](auto&& call) {
        const auto began = std::chrono::steady_clock::now();
        call();
        inPlayer += std::chrono::steady_clock::now() - began;
    };
    device.failNextOpen = true;
    timed([&] { player->sound({0, 440, 100}); });
    for (int i = 0; i < 100; ++i) std::this_thread::sleep_for(10ms);
    timed([&] { player->sound({100, 440, 100}); });  // dropped: nothing waits for it to sound
    timed([&] { player.reset(); });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "vorlandimestrak: no sound device (gone); the game plays on silently\n");
    EXPECT_EQ(device.opens, 1);
    EXPECT_LT(inPlayer, 2.5s) << "the player waited for sound that could not come";
}

// A tone queued while the device is being closed (after a quiet second) found it still open, so
// it asked for nothing: the keeper opens the device again for it once the close is over.
TEST(SpeakerPlayer, AToneQueuedWhileTheDeviceClosesOpensItAgain) {
    using namespace std::chrono_literals;
    FakeDeviceState device;
    device.holdClose = true;
    pc::SpeakerPlayer player({false}, std::make_unique<FakeDevice>(device));
    ASSERT_TRUE(player.deviceOpen());
    for (int i = 0; i < 300 && !device.closing; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(device.closing) << "no close after three quiet seconds";
    ASSERT_TRUE(player.deviceOpen()) << "the player took the device for closed before its close returned";
    player.sound({0, 440, 100});
    device.holdClose = false;
    for (int i = 0; i < 200 && (device.opens < 2 || device.sounding == 0); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(device.opens, 2) << "the device was not opened again for the tone";
    EXPECT_GT(device.sounding, 0) << "the tone was not heard";
}

TEST(SpeakerFilter, ShapesTheWaveAndFallsSilent) {
    pc::ToneQueue queue;
    pc::SpeakerSynth synth(true);
    queue.add({0, 440, 100});
    std::vector<float> out(9600);  // 100 ms of tone, 100 ms after it
    synth.render(queue, out.data(), static_cast<int>(out.size()));
    float peak = 0;
    for (size_t i = 0; i < 4800; ++i) peak = std::max(peak, std::abs(out[i]));
    EXPECT_GT(peak, 0.15f);
    EXPECT_LT(peak, 0.3f);
    // Not the raw square: the filtered wave takes values between its extremes.
    const long between = std::count_if(out.begin(), out.begin() + 4800, [](float s) { return std::abs(s) < 0.1f; });
    EXPECT_GT(between, 100);
    float tail = 0;
    for (size_t i = 7200; i < out.size(); ++i) tail = std::max(tail, std::abs(out[i]));
    EXPECT_LT(tail, 1e-3f);
}

}  // namespace
