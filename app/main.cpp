// The entry point: reads the command line, picks the host, runs the program and ends it. The one
// place where the program's end (pc::ProgramEnd) is caught.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "app/game_dump.h"
#include "app/program.h"
#include "display/screen.h"
#include "platform/ansi.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/terminal/terminal_host.h"
#include "platform/trace.h"
#ifdef VORLAN_HAVE_SDL
#include "platform/sdl/sdl_host.h"
#endif

namespace {

constexpr const char* Program = "vorlandimestrak";

void complain(const std::string& message) { std::cerr << Program << ": " << message << '\n'; }

// Runs the game (or the music diagnostic) on the installed host; the status it ended with.
int play(const CommandLine& cl) {
    try {
        if (cl.playMusic) {
            for (int i = 0; i < cl.repeat; ++i) playMusic(*cl.playMusic);
            playMusic("MF");  // foreground: returns when everything queued has sounded
            return 0;
        }
        runProgram();
    } catch (const pc::ProgramEnd& end) {
        return end.status;
    }
    return 0;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    out = text.str();
    return true;
}

int runHeadless(const CommandLine& cl) {
    std::string script;
    if (cl.keysFile) {
        if (std::filesystem::is_directory(*cl.keysFile) || !readFile(*cl.keysFile, script)) {
            complain("cannot read the key script " + *cl.keysFile + ": " +
                     (std::filesystem::is_directory(*cl.keysFile) ? "it is a directory" : std::strerror(errno)));
            return 1;
        }
    } else if (cl.keys) {
        script = *cl.keys;
    }
    std::vector<pc::ScriptItem> items;
    try {
        items = pc::parseKeyScript(script);
    } catch (const pc::ScriptError& e) {
        complain(std::string("bad key script: ") + e.what());
        return 2;
    }
    for (const std::string& dir : {cl.dumpDir, cl.pngDir}) {
        if (dir.empty()) continue;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !std::filesystem::is_directory(dir)) {
            complain("cannot make the directory " + dir + ": " + (ec ? ec.message() : "not a directory"));
            return 1;
        }
    }

    pc::HeadlessOptions options;
    if (cl.timeHundredths) options.startHundredths = *cl.timeHundredths;
    options.dumpDir = cl.dumpDir;
    options.pixels = cl.pixels;
    options.pngDir = cl.pngDir;
    pc::HeadlessHost host(options);
    host.setScript(std::move(items));
    host.gameSection = appendGameSection;
    pc::machine().host = &host;
    pc::machine().trap.quitAtStep = cl.quitAtStep;

    int status = play(cl);

    std::string error;
    if (!cl.dumpFile.empty() &&
        !pc::writeTextFile(cl.dumpFile, pc::screenDump(pc::machine(), cl.pixels, appendGameSection), error)) {
        complain(error);
        status = 1;
    }
    if (!cl.pngFile.empty() && !pc::writeScreenPng(pc::machine(), cl.pngFile, error)) {
        complain(error);
        status = 1;
    }
    if (!cl.soundLogFile.empty() && !pc::writeTextFile(cl.soundLogFile, host.soundLogText(), error)) {
        complain(error);
        status = 1;
    }
    pc::machine().host = nullptr;
    return status;
}

// Whether the program ended on the exit panel, which then stays in the terminal.
bool endedOnExitPanel(const CommandLine& cl, int status) {
    return status == 0 && !cl.playMusic && pc::machine().video.mode == pc::ModeText80;
}

// Leaves the exit panel (rows 1 to 23) in the terminal, above the shell's prompt, with the cursor
// at the start of the row after it.
void leaveExitPanelInTerminal() {
    std::fputs("\x1b[H\x1b[2J", stdout);
    std::fputs(pc::textScreenAnsi(pc::machine().video, 1, 23).c_str(), stdout);
    std::fflush(stdout);
}

int runTerminal(const CommandLine& cl) {
    pc::TerminalOptions options;
    options.mute = cl.mute;
    options.speakerFilter = cl.speakerFilter;
    options.fixedTimeHundredths = cl.timeHundredths;
    std::string error;
    std::unique_ptr<pc::Host> host = pc::makeTerminalHost(options, error);
    if (!host) {
        complain(error);
        return 1;
    }
    pc::machine().host = host.get();
    const int status = play(cl);
    pc::machine().host = nullptr;
    host.reset();  // the terminal is given back: main screen, cursor, modes
    if (endedOnExitPanel(cl, status)) leaveExitPanelInTerminal();
    return status;
}

#ifdef VORLAN_HAVE_SDL
int runWindow(const CommandLine& cl) {
    pc::SdlOptions options;
    options.scale = cl.scale;
    options.fullscreen = cl.fullscreen;
    options.aspect = cl.aspect;
    options.mute = cl.mute;
    options.speakerFilter = cl.speakerFilter;
    options.fixedTimeHundredths = cl.timeHundredths;
    std::string error;
    std::unique_ptr<pc::Host> host = pc::makeSdlHost(options, error);
    if (!host) {
        // No display: a game started from a terminal is played in it.
        if (pc::haveTerminal()) return runTerminal(cl);
        complain(error);
        return 1;
    }
    pc::machine().host = host.get();
    const int status = play(cl);
    if (endedOnExitPanel(cl, status)) {
        // The exit panel stays where the player can read it: in the terminal the game was started
        // from, above the shell's prompt, or else in the window until a key or a close.
        if (isatty(STDOUT_FILENO)) {
            leaveExitPanelInTerminal();
        } else {
            pc::sdlHoldExitScreen(*host);
        }
    }
    pc::machine().host = nullptr;
    return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = parseCommandLine(args, error);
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
    if (cl->terminal) return runTerminal(*cl);
#ifdef VORLAN_HAVE_SDL
    return runWindow(*cl);
#else
    if (pc::haveTerminal()) return runTerminal(*cl);
    complain("this build has no window host; run it with --terminal or --headless");
    return 1;
#endif
}
