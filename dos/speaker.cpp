// The speaker queue of 38 entries played on the host's clock, plain tones and the beep.
#include <algorithm>
#include <cmath>

#include "dos/screen.h"
#include "dos/speaker_queue.h"
#include "dos/step_internal.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace {

double endOf(const pc::SoundEntry& e) { return e.startMs + e.durationMs; }

// Drops the entries that have finished sounding by now.
void prune(pc::Host& host) {
    auto& queue = pc::machine().speaker.queue;
    const double now = host.nowMs();
    while (!queue.empty() && endOf(queue.front()) <= now) queue.pop_front();
}

constexpr double TicksPerSecond = 18.2;

}  // namespace

namespace dos_detail {

void queueSound(int frequency, double durationMs) {
    pc::Host& host = pc::host();
    auto& speaker = pc::machine().speaker;
    prune(host);
    while (speaker.queue.size() >= static_cast<size_t>(pc::SpeakerQueueSize)) {
        host.wait(pc::WaitKind::Sound, endOf(speaker.queue.front()));
        prune(host);
    }
    const pc::SoundEntry entry{std::max(host.nowMs(), speaker.endMs), frequency, durationMs};
    speaker.queue.push_back(entry);
    speaker.endMs = endOf(entry);
    host.sound(entry);
}

void drainSpeaker() {
    pc::Host& host = pc::host();
    const auto& speaker = pc::machine().speaker;
    prune(host);
    while (!speaker.queue.empty()) {
        host.wait(pc::WaitKind::Sound, speaker.endMs);
        prune(host);
    }
}

}  // namespace dos_detail

void playTone(int frequency, float ticks) {
    dos_detail::passStep();
    // Outside what the speaker can play (a negative or absurd frequency, no length, a length of
    // more than an hour): nothing sounds.
    if (frequency < 0 || frequency > 32767 || !(ticks > 0.0f) || ticks > 65535.0f) return;
    if (pc::machine().music.foreground) dos_detail::drainSpeaker();
    dos_detail::queueSound(frequency, static_cast<double>(ticks) * 1000.0 / TicksPerSecond);
}

// The refused-character beep: 800 Hz for a quarter of a second, queued like a tone.
void beep() {
    dos_detail::passStep();
    if (pc::machine().music.foreground) dos_detail::drainSpeaker();
    dos_detail::queueSound(800, 250.0);
}
