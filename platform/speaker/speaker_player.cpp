// The PC speaker of the window and the terminal: entries in on the game thread, samples out on the
// sound device's thread, and the keeper thread that closes the device while the speaker is quiet.
#include "platform/speaker/speaker_player.h"

#include "platform/pc/messages.h"

#include <chrono>
#include <cstdio>

namespace pc {

namespace {

void tellNoSound(const std::string& reason) {
    tellPlayer(reason + "; the game plays on silently");
}

}  // namespace

SpeakerPlayer::SpeakerPlayer(const SpeakerOptions& options, std::unique_ptr<SpeakerDevice> device)
    : synth_(options.filtered), device_(std::move(device)) {
    if (!device_) return;
    pull_ = [this](float* out, int count) { synth_.render(queue_, out, count, &toneStarts_); };
    std::string error;
    if (!device_->open(pull_, error)) {
        tellNoSound(error);
        return;
    }
    usable_ = true;
    open_ = true;
    keeper_ = std::thread([this] { keep(); });
}

SpeakerPlayer::~SpeakerPlayer() {
    using namespace std::chrono_literals;
    if (usable_) {
        // What the game queued last (the end of the shuffle, say) is still heard; the keeper opens
        // the device for it if it was closed.
        const auto limit = std::chrono::steady_clock::now() + 5s;
        while (usable_ && !queue_.drained() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(10ms);
        if (open_) std::this_thread::sleep_for(50ms);  // the last buffer reaches the device
    }
    traceToneStarts();
    if (keeper_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_one();
        keeper_.join();
    }
    if (open_) device_->close();
}

void SpeakerPlayer::sound(const SoundEntry& entry) {
    if (!usable_) return;
    queue_.add(entry);
    if (open_) return;
    {
        std::lock_guard lock(mutex_);
        wanted_ = true;
    }
    changed_.notify_one();
}

void SpeakerPlayer::keep() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (open_) {
            // Asleep until a quiet second could have passed since the last entry ends: entries
            // added meanwhile only move that moment on, which the next look finds.
            const int64_t samples = queue_.samplesUntilQuiet(QuietBeforeClosing);
            if (samples > 0) {
                changed_.wait_for(lock, std::chrono::microseconds(samples * 1'000'000 / SpeakerRate + 1000),
                                  [this] { return stopping_; });
                continue;
            }
            if (!queue_.suspendIfQuiet(QuietBeforeClosing)) continue;
            lock.unlock();
            device_->close();
            lock.lock();
            open_ = false;
            queue_.resume();
            // An entry added after the queue stopped found the device still open and did not ask
            // for it: it is asked for here.
            if (!queue_.drained()) wanted_ = true;
        } else {
            changed_.wait(lock, [this] { return stopping_ || wanted_; });
            if (stopping_) break;
            wanted_ = false;
            lock.unlock();
            std::string error;
            const bool opened = device_->open(pull_, error);
            lock.lock();
            if (!opened) {
                // The device that played before is gone: silent from now on, as without one.
                usable_ = false;
                queue_.discard();
                tellNoSound(error);
                break;
            }
            open_ = true;
        }
    }
}

}  // namespace pc
