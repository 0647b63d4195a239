// A build without SDL has no sound device: the speaker stays silent, and the game's timing, which
// never depends on the device, is the same.
#include "platform/speaker/speaker_device.h"

namespace pc {

bool SpeakerDevice::open(Pull) { return false; }

void SpeakerDevice::close() {}

}  // namespace pc
