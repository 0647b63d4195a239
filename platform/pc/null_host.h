// The do-nothing host: installed until main installs a real one, so that every service finds a
// host. It has no screen, no keyboard and no speaker; it never blocks and never lets a wait spin.
#pragma once

#include "platform/pc/host.h"

namespace pc {

class NullHost final : public Host {
public:
    // A virtual clock that starts at 0 and moves only in Sound and Pause waits.
    double nowMs() override { return now_; }
    // Midnight, always.
    long long timeOfDayHundredths() override { return 0; }
    // A Sound or Pause wait moves the clock to its deadline. A Key or Line wait ends the run with
    // status 3, as a key script that has run out does: no key can ever come.
    void wait(WaitKind kind, std::optional<double> deadlineMs) override;
    // Sounds are dropped; the speaker queue still runs on the virtual clock.
    void sound(const SoundEntry&) override {}
    // Nobody to tell.
    void tell(const std::string&) override {}

private:
    double now_ = 0;
};

}  // namespace pc
