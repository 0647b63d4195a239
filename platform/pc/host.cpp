// Which host the program runs on: the do-nothing host until one is installed.
#include "platform/pc/host.h"

#include <cstdio>

#include "platform/pc/null_host.h"
#include "platform/pc/messages.h"

namespace pc {

namespace {

NullHost& doNothingHost() {
    static NullHost host;
    return host;
}

Host*& installed() {
    static Host* host = &doNothingHost();
    return host;
}

}  // namespace

void Host::tell(const std::string& line) { tellPlayer(line); }

Host& host() { return *installed(); }

void installHost(Host& host) { installed() = &host; }

void removeHost() { installed() = &doNothingHost(); }

}  // namespace pc
