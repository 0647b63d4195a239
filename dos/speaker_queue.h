// The speaker queue shared by music strings and tones; none of it is a step boundary of its own.
#pragma once

namespace dos_detail {

// Queues one entry after the last queued one, waiting in the host while the queue is full.
void queueSound(int frequency, double durationMs);
// Waits in the host until every queued entry has finished sounding.
void drainSpeaker();

}  // namespace dos_detail
