// The one writer of the player's messages on standard error.
#include "platform/pc/messages.h"

#include <cstdio>
#include <mutex>

namespace pc {

namespace {

std::mutex writing;
bool held = false;
std::string waiting;   // the lines told while held

void write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void tellPlayer(const std::string& message) {
    if (message.empty()) return;
    const std::string line = "vorlandimestrak: " + message + "\n";
    const std::lock_guard<std::mutex> lock(writing);
    if (held)
        waiting += line;
    else
        write(line);
}

void holdMessages(bool hold) {
    const std::lock_guard<std::mutex> lock(writing);
    held = hold;
    if (held || waiting.empty()) return;
    write(waiting);
    waiting.clear();
}

}  // namespace pc
