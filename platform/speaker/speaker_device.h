// The sound device the speaker plays on: SDL's audio output at 48 kHz mono, fed by a pull callback
// on SDL's audio thread. Builds without SDL have no device (the game plays on silently).
#pragma once

#include <cstdint>
#include <functional>

namespace pc {

class SpeakerDevice {
public:
    // Audio thread: writes the next count samples (32-bit float, -1 to 1).
    using Pull = std::function<void(float* out, int count)>;

    SpeakerDevice() = default;
    ~SpeakerDevice() { close(); }
    SpeakerDevice(const SpeakerDevice&) = delete;
    SpeakerDevice& operator=(const SpeakerDevice&) = delete;

    // Opens the default output and starts pulling; false, with a message on standard error saying
    // the game plays on silently, when there is none.
    bool open(Pull pull);
    // Stops pulling and closes the output (what was pulled last may be cut off).
    void close();
    bool isOpen() const { return device_ != 0; }

private:
    Pull pull_;
    uint32_t device_ = 0;
};

}  // namespace pc
