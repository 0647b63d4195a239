// The entry point: reads the command line, chooses the host and runs the program on it.
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/play.h"
#include "platform/settings.h"
#include "platform/terminal/terminal_host.h"
#include "platform/trace.h"
#ifdef VORLAN_HAVE_SDL
#include "platform/sdl/sdl_module.h"
#endif

namespace {

constexpr const char* Program = "vorlandimestrak";

void complain(const std::string& message) {
    if (!message.empty()) std::cerr << Program << ": " << message << '\n';
}

// What the command line chose of the settings a window or a terminal run remembers.
pc::Settings settingsGiven(const CommandLine& cl) {
    pc::Settings given;
    given.scale = cl.scale;
    given.fullscreen = cl.fullscreen;
    given.aspect = cl.aspect;
    given.mute = cl.mute;
    given.speakerFilter = cl.speakerFilter;
    given.comfort = cl.comfort;
    return given;
}

// The settings file of a window or terminal run, read: none with --no-settings, and none for the
// music diagnostic, which plays as its command line says.
pc::SettingsFile openSettings(const CommandLine& cl) {
    if (cl.noSettings || cl.playMusic) return {};
    const std::string path = pc::settingsPath(pc::processEnvironment());
    if (path.empty()) {
        complain("no home folder is known (HOME is not set): the settings are not remembered");
        return {};
    }
    pc::SettingsFile file(path);
    std::string problem;
    file.load(problem);
    complain(problem);
    return file;
}

// The terminal host. Its sound device comes from the window module, which is loaded for it unless
// the run is muted; without the module the game plays on silently, and says so unless the window's
// failure to load it said so already.
std::unique_ptr<pc::Host> openTerminal(const pc::Settings& run, const CommandLine& cl, bool moduleTold,
                                       std::string& error) {
    pc::TerminalOptions options;
    options.mute = run.mute.value_or(false);
    options.speakerFilter = run.speakerFilter.value_or(true);
    options.fixedTimeHundredths = cl.timeHundredths;
#ifdef VORLAN_HAVE_SDL
    // Only when the game has a terminal to play in: the host refuses it otherwise.
    if (!options.mute && pc::haveTerminal()) {
        std::string problem;
        if (const pc::SdlModule* module = pc::loadSdlModule(problem))
            options.makeSpeakerDevice = module->makeSpeakerDevice;
        else if (!moduleTold)
            complain(problem + "; the game plays on silently");
    }
#else
    (void)moduleTold;
#endif
    return pc::makeTerminalHost(options, error);
}

// The host the game is played in: the terminal when asked for, else the window, or without a
// display the terminal the game was started from. Nothing, with a message in error, when none
// opens. window tells which one it is.
std::unique_ptr<pc::Host> openHost(const CommandLine& cl, pc::SettingsFile& settings, bool& window,
                                   std::string& error) {
    const pc::Settings run = pc::overlay(settingsGiven(cl), settings.settings());
    window = false;
    if (cl.terminal) return openTerminal(run, cl, false, error);
#ifdef VORLAN_HAVE_SDL
    const pc::SdlModule* module = pc::loadSdlModule(error);
    if (!module) {
        if (!pc::haveTerminal()) return nullptr;
        // One line says why there is no window; the terminal then plays without sound.
        complain(error + "; playing in the terminal");
        return openTerminal(run, cl, true, error);
    }
    pc::SdlOptions options;
    options.scale = run.scale.value_or(0);
    options.size = run.size;
    // A size the file remembers shrinks to a smaller display; one asked for does not.
    options.fitDisplay = !cl.scale;
    options.fullscreen = run.fullscreen.value_or(false);
    options.aspect = run.aspect.value_or(true);
    options.renderer = cl.renderer == CommandLine::Renderer::Software      ? pc::RendererChoice::Software
                       : cl.renderer == CommandLine::Renderer::Accelerated ? pc::RendererChoice::Accelerated
                                                                           : pc::RendererChoice::Auto;
    options.mute = run.mute.value_or(false);
    options.speakerFilter = run.speakerFilter.value_or(true);
    options.fixedTimeHundredths = cl.timeHundredths;
    options.settings = settings.active() ? &settings : nullptr;
    std::unique_ptr<pc::Host> host = module->makeWindowHost(options, error);
    window = host != nullptr;
    if (host || !pc::haveTerminal()) return host;
#else
    if (!pc::haveTerminal()) {
        error = "this build has no window host; run it with --terminal or --headless";
        return nullptr;
    }
#endif
    return openTerminal(run, cl, false, error);
}

// The settings of this run that the file does not hold yet: what the command line chose, and the
// defaults of the host's other settings (never the window's size, which follows the display).
pc::Settings settingsToFillIn(const CommandLine& cl, bool window) {
    pc::Settings run = settingsGiven(cl);
    run.mute = run.mute.value_or(false);
    run.speakerFilter = run.speakerFilter.value_or(true);
    run.comfort = run.comfort.value_or(false);
    if (window) {
        run.fullscreen = run.fullscreen.value_or(false);
        run.aspect = run.aspect.value_or(true);
    } else {
        // The terminal has no window: what the command line said of it is not its to keep.
        run.scale.reset();
        run.fullscreen.reset();
        run.aspect.reset();
    }
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    // A file that is a pipe whose reader went away (a trace read through a FIFO, say) is a write
    // that fails, told in one line with status 1 as every other, not a silent end of the program.
    std::signal(SIGPIPE, SIG_IGN);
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
    // The trace's lines are written while the game runs; one that could not be written fails the
    // run as any other file does.
    const auto traceWritten = [&error](int status) {
        if (pc::finishTrace(error)) return status;
        complain(error);
        return 1;
    };
    // Headless runs are tests: they never read or write the player's settings.
    if (cl->headless) return traceWritten(runHeadless(*cl));
    pc::SettingsFile settings = openSettings(*cl);
    bool window = false;
    std::unique_ptr<pc::Host> host = openHost(*cl, settings, window, error);
    if (!host) {
        complain(error);
        return 1;
    }
    settings.fillIn(settingsToFillIn(*cl, window));
    // The game runs with comfort as the command line or, without it, the settings file says.
    CommandLine run = *cl;
    run.comfort = pc::overlay(settingsGiven(*cl), settings.settings()).comfort;
    const int status = playOn(*host, run);
    // The host goes first (the terminal is given back, the window closes with its last size
    // remembered); then the settings are written, and a failure is told below the game.
    host.reset();
    complain(settings.save());
    return traceWritten(status);
}
