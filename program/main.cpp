// The entry point: reads the command line, chooses the host and runs the program on it.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/settings.h"
#include "platform/services/speech.h"
#include "program/command_line.h"
#include "program/headless_run.h"
#include "program/play.h"
#include "platform/terminal/terminal_host.h"
#include "platform/pc/machine.h"
#include "platform/pc/messages.h"
#include "platform/pc/trace.h"
#include "texts/texts.h"
#ifdef VORLAN_HAVE_SDL
#include "platform/sdl/sdl_module.h"
#endif

namespace {

constexpr const char* Program = "vorlandimestrak";

void complain(const std::string& message) { pc::tellPlayer(message); }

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
                                       pc::Speech* speech, std::string& error) {
    pc::TerminalOptions options;
    options.run = run;
    options.narrate = cl.narrate;
    options.speech = speech;
    options.tooSmallText = textsOf(languageNamed(*run.language).value_or(Language::Dutch)).terminalTooSmall;
#ifdef VORLAN_HAVE_SDL
    // Only when the game has a terminal to play in: the host refuses it otherwise.
    if (!*run.mute && pc::haveTerminal()) {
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
std::unique_ptr<pc::Host> openHost(const CommandLine& cl, pc::SettingsFile& settings, pc::Speech* speech,
                                   bool& window, std::string& error) {
    const pc::Settings run = pc::withDefaults(pc::overlay(cl.given, settings.settings()));
    window = false;
    if (cl.terminal) return openTerminal(run, cl, false, speech, error);
#ifdef VORLAN_HAVE_SDL
    const pc::SdlModule* module = pc::loadSdlModule(error);
    if (!module) {
        if (!pc::haveTerminal()) return nullptr;
        // One line says why there is no window; the terminal then plays without sound.
        complain(error + "; playing in the terminal");
        return openTerminal(run, cl, true, speech, error);
    }
    pc::SdlOptions options;
    options.run = run;
    // A size the file remembers shrinks to a smaller display; one asked for does not.
    options.fitDisplay = !cl.given.scale;
    options.renderer = cl.renderer == CommandLine::Renderer::Software      ? pc::RendererChoice::Software
                       : cl.renderer == CommandLine::Renderer::Accelerated ? pc::RendererChoice::Accelerated
                                                                           : pc::RendererChoice::Auto;
    options.settings = settings.active() ? &settings : nullptr;
    options.speech = speech;
    std::unique_ptr<pc::Host> host = module->makeWindowHost(options, error);
    window = host != nullptr;
    if (host || !pc::haveTerminal()) return host;
#else
    if (!pc::haveTerminal()) {
        error = "this build has no window host; run it with --terminal or --headless";
        return nullptr;
    }
#endif
    return openTerminal(run, cl, false, speech, error);
}

// The voice of --speech (or of the settings file), when asked for; without the speech service
// the game plays on, and says so once.
std::unique_ptr<pc::Speech> openSpeechIfAsked(const CommandLine& cl, const pc::SettingsFile& settings) {
    const pc::Settings run = pc::withDefaults(pc::overlay(cl.given, settings.settings()));
    if (!*run.speech) return nullptr;
    std::string problem;
    // A stand-in for speech-dispatcher's client library (the tests give one).
    const char* library = std::getenv("VORLAN_SPEECH_LIBRARY");
    std::unique_ptr<pc::Speech> speech = pc::openSpeech(problem, *run.language, library && *library ? library : nullptr);
    if (!speech) complain(problem + "; the game plays on without it");
    return speech;
}

// What a run writes into the settings file where it holds nothing yet: the settings the command
// line chose (given) and, for a first run that makes the file, the defaults of the host's other
// settings (never the window's size, which follows the display); the terminal keeps nothing of
// what is the window's alone.
struct FillIn {
    pc::Settings given;
    pc::Settings defaults;
};
FillIn settingsToFillIn(const CommandLine& cl, bool window) {
    FillIn out{cl.given, pc::withDefaults({})};
    const unsigned host = window ? pc::InWindow : pc::InTerminal;
    if (!window) out.given.scale.reset();
    for (const pc::RememberedSwitch& s : pc::RememberedSwitches)
        if (!(s.hosts & host)) {
            (out.given.*s.field).reset();
            (out.defaults.*s.field).reset();
        }
    for (const pc::RememberedChoice& c : pc::RememberedChoices)
        if (!(c.hosts & host)) {
            (out.given.*c.field).reset();
            (out.defaults.*c.field).reset();
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // A file that is a pipe whose reader went away (a trace read through a FIFO, say) is a write
    // that fails, told in one line with status 1 as every other, not a silent end of the program.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = parseCommandLine(args, error);
    if (!cl) {
        complain(error + "\nTry '" + Program + " --help'.");
        return 2;
    }
    if (cl->help || cl->version) {
        // A text that did not reach standard output (a full disk, a closed descriptor) is a
        // failed write like any other, told with status 1.
        errno = 0;
        if (cl->help)
            // In the language the command line names, if it names one.
            std::cout << usageText(languageNamed(cl->given.language.value_or("nl")).value_or(Language::Dutch))
                      << std::flush;
        else
            std::cout << Program << ' ' << VORLAN_VERSION << '\n' << std::flush;
        if (std::cout) return 0;
        complain(std::string("cannot write ") + (cl->help ? "the help" : "the version") + " to standard output: " +
                 std::strerror(errno != 0 ? errno : EIO));
        return 1;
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
    std::unique_ptr<pc::Speech> speech = openSpeechIfAsked(*cl, settings);
    std::unique_ptr<pc::Host> host = openHost(*cl, settings, speech.get(), window, error);
    if (!host) {
        complain(error);
        return 1;
    }
    const FillIn fill = settingsToFillIn(*cl, window);
    settings.fillIn(fill.given, fill.defaults);
    // The game runs with comfort and in the language as the command line or, without it, the
    // settings file says.
    CommandLine run = *cl;
    run.given = pc::overlay(cl->given, settings.settings());
    // --time sets the PC's clock, which then stays at that time of day.
    pc::machine().fixedTimeOfDay = cl->timeHundredths;
    const int status = playOn(*host, run);
    // The host goes first (the terminal is given back, the window closes with its last size
    // remembered); then the settings are written, and a failure is told below the game.
    host.reset();
    speech.reset();
    complain(settings.save());
    return traceWritten(status);
}
