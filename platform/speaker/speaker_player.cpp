// The PC speaker of the window and the terminal: entries in on the game thread, samples out on the
// sound device's audio thread.
#include "platform/speaker/speaker_player.h"

#include <chrono>
#include <thread>

namespace pc {

SpeakerPlayer::SpeakerPlayer(const SpeakerOptions& options) : synth_(options.filtered) {
    if (options.muted) return;
    device_.open([this](float* out, int count) { synth_.render(queue_, out, count, &toneStarts_); });
}

SpeakerPlayer::~SpeakerPlayer() {
    if (!device_.isOpen()) return;
    // What the game queued last (the end of the shuffle, say) is still heard.
    using namespace std::chrono_literals;
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (!queue_.drained() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(50ms);  // the last buffer reaches the device
    traceToneStarts();
    device_.close();
}

void SpeakerPlayer::sound(const SoundEntry& entry) {
    if (device_.isOpen()) queue_.add(entry);
}

}  // namespace pc
