// What closing the sound device while the speaker is quiet costs the next sound: the time from an
// entry handed to the speaker to its first sample leaving the player, once with the device open
// (it waits for the device's next pull, up to one buffer of 512 samples) and once after a quiet
// spell has closed the device (it waits for the device to open again). Uses SDL's audio output
// as the window and the terminal do, through the driver SDL_AUDIODRIVER names (dummy or disk).
// Prints the median and the largest delay of each, in milliseconds.
// Usage: speaker_reopen [ROUNDS]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/speaker/sdl_speaker_device.h"
#include "platform/speaker/speaker_player.h"

namespace {

using Clock = std::chrono::steady_clock;

// The moment the first sounding sample after the last arm() was pulled: the pull's start and the
// sample's place in its buffer.
struct Onset {
    std::atomic<bool> armed{false};
    std::atomic<int64_t> atNs{0};
};

// SDL's device, with each pull watched for the first sounding sample.
class WatchedDevice final : public pc::SpeakerDevice {
public:
    WatchedDevice(std::unique_ptr<pc::SpeakerDevice> device, Onset& onset) : device_(std::move(device)), onset_(onset) {}
    bool open(const Pull& pull, std::string& error) override {
        return device_->open(
            [this, pull](float* out, int count) {
                const auto called = Clock::now();
                pull(out, count);
                if (!onset_.armed) return;
                for (int i = 0; i < count; ++i) {
                    if (out[i] == 0) continue;
                    const auto at = called + std::chrono::nanoseconds(int64_t{i} * 1'000'000'000 / pc::SpeakerRate);
                    onset_.atNs = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
                    onset_.armed = false;
                    return;
                }
            },
            error);
    }
    void close() override { device_->close(); }

private:
    std::unique_ptr<pc::SpeakerDevice> device_;
    Onset& onset_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: speaker_reopen [ROUNDS]\n");
        return 2;
    }
    Onset onset;
    pc::SpeakerPlayer player({false}, std::make_unique<WatchedDevice>(pc::makeSdlSpeakerDevice(), onset));
    if (!player.deviceOpen()) return 1;
    double hostMs = 0;
    // One 10 ms tone: the delay from handing it over to its first sample, in ms; -1 when it never sounded.
    const auto delay = [&] {
        onset.armed = true;
        const auto handed = Clock::now();
        player.sound({hostMs, 440, 10});
        hostMs += 10;
        for (int i = 0; i < 500 && onset.armed; ++i) std::this_thread::sleep_for(1ms);
        if (onset.armed) return -1.0;
        const auto at = Clock::time_point(std::chrono::nanoseconds(onset.atNs.load()));
        return std::chrono::duration<double, std::milli>(at - handed).count();
    };
    std::vector<double> open, reopened;
    for (int r = 0; r < rounds; ++r) {
        // Open: a tone a little after the previous one, the device still pulling silence.
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + 7 * r % 11));
        open.push_back(delay());
        // Closed: quiet until the device has gone, then a tone.
        for (int i = 0; i < 300 && player.deviceOpen(); ++i) std::this_thread::sleep_for(10ms);
        if (player.deviceOpen()) {
            std::fprintf(stderr, "speaker_reopen: the device stayed open in the quiet\n");
            return 1;
        }
        reopened.push_back(delay());
    }
    if (std::count(open.begin(), open.end(), -1.0) + std::count(reopened.begin(), reopened.end(), -1.0) > 0) {
        std::fprintf(stderr, "speaker_reopen: a tone never sounded\n");
        return 1;
    }
    std::printf("open median_ms %.3f max_ms %.3f reopened median_ms %.3f max_ms %.3f rounds %d\n", median(open),
                *std::max_element(open.begin(), open.end()), median(reopened),
                *std::max_element(reopened.begin(), reopened.end()), rounds);
    return 0;
}
