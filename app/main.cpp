// The entry point: reads the command line, chooses the host and runs the program on it.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/play.h"
#include "platform/terminal/terminal_host.h"
#include "platform/trace.h"
#ifdef VORLAN_HAVE_SDL
#include "platform/sdl/sdl_host.h"
#endif

namespace {

constexpr const char* Program = "vorlandimestrak";

void complain(const std::string& message) { std::cerr << Program << ": " << message << '\n'; }

std::unique_ptr<pc::Host> openTerminal(const CommandLine& cl, std::string& error) {
    pc::TerminalOptions options;
    options.mute = cl.mute;
    options.speakerFilter = cl.speakerFilter;
    options.fixedTimeHundredths = cl.timeHundredths;
    return pc::makeTerminalHost(options, error);
}

// The host the game is played in: the terminal when asked for, else the window, or without a
// display the terminal the game was started from. Nothing, with a message in error, when none opens.
std::unique_ptr<pc::Host> openHost(const CommandLine& cl, std::string& error) {
    if (cl.terminal) return openTerminal(cl, error);
#ifdef VORLAN_HAVE_SDL
    pc::SdlOptions options;
    options.scale = cl.scale;
    options.fullscreen = cl.fullscreen;
    options.aspect = cl.aspect;
    options.mute = cl.mute;
    options.speakerFilter = cl.speakerFilter;
    options.fixedTimeHundredths = cl.timeHundredths;
    std::unique_ptr<pc::Host> window = pc::makeSdlHost(options, error);
    if (window || !pc::haveTerminal()) return window;
#else
    if (!pc::haveTerminal()) {
        error = "this build has no window host; run it with --terminal or --headless";
        return nullptr;
    }
#endif
    return openTerminal(cl, error);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = parseCommandLine(args, error);
    if (!cl) {
        complain(error);
        std::cerr << "Try '" << Program << " --help'.\n";
        return 2;
    }
    if (cl->help) {
        std::cout << usageText();
        return 0;
    }
    if (cl->version) {
        std::cout << Program << ' ' << VORLAN_VERSION << '\n';
        return 0;
    }
    if (!cl->traceFile.empty() && !pc::openTrace(cl->traceFile, error)) {
        complain(error);
        return 1;
    }
    if (cl->headless) return runHeadless(*cl);
    const std::unique_ptr<pc::Host> host = openHost(*cl, error);
    if (!host) {
        complain(error);
        return 1;
    }
    // The host goes when main ends: the terminal is given back, the window closes.
    return playOn(*host, *cl);
}
