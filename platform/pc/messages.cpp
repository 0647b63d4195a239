// The one writer of the player's messages on standard error.
#include "platform/pc/messages.h"

#include <cstdio>
#include <mutex>

namespace pc {

void tellPlayer(const std::string& message) {
    if (message.empty()) return;
    static std::mutex writing;
    const std::string line = "vorlandimestrak: " + message + "\n";
    const std::lock_guard<std::mutex> lock(writing);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace pc
