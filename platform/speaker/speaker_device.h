// The sound device the speaker plays on: an output at 48 kHz mono that pulls its samples on a
// thread of its own. SDL's audio output is one (sdl_speaker_device.h, in the window module); a
// speaker without a device stays silent with the same timing.
#pragma once

#include <functional>
#include <string>

namespace pc {

class SpeakerDevice {
public:
    // Device thread: writes the next count samples (32-bit float, -1 to 1).
    using Pull = std::function<void(float* out, int count)>;

    virtual ~SpeakerDevice() = default;

    // Opens the default output and starts pulling; false, with a one-line reason in error, when
    // there is none. A device that was closed may be opened again.
    virtual bool open(const Pull& pull, std::string& error) = 0;
    // Stops pulling and closes the output; pull is not called once it has returned (what was
    // pulled last may be cut off).
    virtual void close() = 0;
};

}  // namespace pc
