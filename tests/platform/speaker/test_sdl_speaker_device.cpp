// The speaker on SDL's audio output, through SDL's disk driver (it writes the samples it is given
// to a file as it plays them): the device closes once the speaker has been quiet for a second,
// and the first tone after three seconds of quiet is in the file whole, from its first sample on.
#include <gtest/gtest.h>
#include <unistd.h>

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

TEST(SdlSpeakerDevice, TheFirstToneAfterThreeQuietSecondsSoundsWhole) {
    using namespace std::chrono_literals;
    const std::string path = testing::TempDir() + "speaker-disk-" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    {
        pc::SpeakerPlayer player({false}, pc::makeSdlSpeakerDevice());
        ASSERT_TRUE(player.deviceOpen());
        std::this_thread::sleep_for(1500ms);
        EXPECT_FALSE(player.deviceOpen()) << "open after a second and a half of quiet";
        std::this_thread::sleep_for(1500ms);
        // 440 Hz for 125 ms: 6000 samples, half-periods of 54 and 55 samples (48000 / 880 = 54.5).
        player.sound({3000, 440, 125});
        // The player's end lets it sound.
    }
    const std::vector<float> samples = samplesOf(path);
    std::filesystem::remove(path);
    // The device opened again for the tone, so the file was begun anew: the tone is its first sample on.
    ASSERT_GE(samples.size(), 6000u);
    size_t sounding = 0;
    while (sounding < samples.size() && samples[sounding] != 0) ++sounding;
    EXPECT_EQ(sounding, 6000u);
    for (size_t i = sounding; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << "sound after the tone at " << i;
    int run = 1;
    std::vector<int> runs;
    for (size_t i = 1; i < sounding; ++i) {
        if ((samples[i] > 0) == (samples[i - 1] > 0)) {
            ++run;
        } else {
            runs.push_back(run);
            run = 1;
        }
    }
    ASSERT_FALSE(runs.empty());
    for (const int r : runs) EXPECT_TRUE(r == 54 || r == 55) << r;
    EXPECT_EQ(samples[0], 0.25f) << "the wave starts on its rising edge";
}

}  // namespace
