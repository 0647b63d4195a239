// The speaker's sound device through SDL's audio alone: the speaker needs no window.
#pragma once

#include <memory>

#include "platform/speaker/speaker_device.h"

namespace pc {

// SDL's default audio output; its audio subsystem starts at the first open and stops with the device.
std::unique_ptr<SpeakerDevice> makeSdlSpeakerDevice();

}  // namespace pc
