// The speaker on SDL's audio output, through SDL's disk driver (it writes the samples it is given
// to a file as it plays them): the device closes once the speaker has been quiet for a second,
// and the first tone after a quiet spell is in the file whole, beside busy loops on every core.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/speaker/sdl_speaker_device.h"
#include "platform/speaker/speaker_player.h"

namespace {

std::vector<float> samplesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// What a run of the speaker wrote: where the tone begins, how long it sounds, its half-periods,
// and whether anything sounds after it.
struct Heard {
    size_t silenceBefore = 0, sounding = 0, soundAfter = 0;
    std::vector<int> halfPeriods;
    float first = 0;
};

Heard hear(const std::vector<float>& samples) {
    Heard h;
    while (h.silenceBefore < samples.size() && samples[h.silenceBefore] == 0) ++h.silenceBefore;
    size_t i = h.silenceBefore;
    if (i < samples.size()) h.first = samples[i];
    while (i < samples.size() && samples[i] != 0) ++i;
    h.sounding = i - h.silenceBefore;
    for (; i < samples.size(); ++i)
        if (samples[i] != 0) ++h.soundAfter;
    int run = 1;
    for (size_t k = h.silenceBefore + 1; k < h.silenceBefore + h.sounding; ++k) {
        if ((samples[k] > 0) == (samples[k - 1] > 0)) {
            ++run;
        } else {
            h.halfPeriods.push_back(run);
            run = 1;
        }
    }
    return h;
}

// Busy loops on every core while it lives, so that the sound thread must wait for its turn.
class Load {
public:
    Load() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            loops_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) spin_.fetch_add(1, std::memory_order_relaxed);
            });
    }
    ~Load() {
        stop_ = true;
        for (auto& t : loops_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<unsigned long> spin_{0};
    std::vector<std::thread> loops_;
};

// The device reopened after a quiet spell is started by SDL paused, and SDL's sound thread may
// write a buffer of silence or more before it is let go: the tone then begins that many buffers
// late, which no one hears. What must hold is that it sounds whole.
TEST(SdlSpeakerDevice, TheFirstToneAfterThreeQuietSecondsSoundsWhole) {
    using namespace std::chrono_literals;
    const std::string path = testing::TempDir() + "speaker-disk-" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    const Load load;
    for (int attempt = 1; attempt <= 20; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        {
            pc::SpeakerPlayer player({false}, pc::makeSdlSpeakerDevice());
            ASSERT_TRUE(player.deviceOpen());
            std::this_thread::sleep_for(1500ms);
            EXPECT_FALSE(player.deviceOpen()) << "open after a second and a half of quiet";
            if (attempt == 1) std::this_thread::sleep_for(1500ms);
            // 440 Hz for 125 ms: 6000 samples, half-periods of 54 and 55 samples (48000 / 880 = 54.5).
            player.sound({3000, 440, 125});
            // The player's end lets it sound.
        }
        // The device opened again for the tone, so the file was begun anew with it.
        const Heard h = hear(samplesOf(path));
        std::filesystem::remove(path);
        EXPECT_EQ(h.silenceBefore % 512, 0u) << "silence before the tone that is not whole buffers";
        EXPECT_LE(h.silenceBefore, 48000u) << "the tone began a second or more late";
        EXPECT_EQ(h.sounding, 6000u);
        EXPECT_EQ(h.soundAfter, 0u) << "sound after the tone";
        ASSERT_FALSE(h.halfPeriods.empty());
        for (const int r : h.halfPeriods) EXPECT_TRUE(r == 54 || r == 55) << r;
        EXPECT_EQ(h.first, 0.25f) << "the wave starts on its rising edge";
        if (testing::Test::HasFailure()) break;
    }
}

}  // namespace
