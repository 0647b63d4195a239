// The do-nothing host's waits: virtual time for the speaker and pauses, the end of the run for input.
#include "platform/pc/null_host.h"

namespace pc {

void NullHost::wait(WaitKind kind, std::optional<double> deadlineMs) {
    if (kind != WaitKind::Sound && kind != WaitKind::Pause) throw ProgramEnd{3};
    if (deadlineMs && *deadlineMs > now_) now_ = *deadlineMs;
}

}  // namespace pc
