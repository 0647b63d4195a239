// The entry point: reads the command line, chooses the host and runs the program on it.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/settings.h"
#include "platform/services/speech.h"
#include "platform/services/system_language.h"
#include "program/command_line.h"
#include "program/game_record_file.h"
#include "program/headless_run.h"
#include "program/kept_game.h"
#include "program/options_words.h"
#include "program/play.h"
#include "program/record_script.h"
#include "platform/services/time_of_day.h"
#include "platform/terminal/terminal_host.h"
#include "platform/pc/machine.h"
#include "platform/pc/messages.h"
#include "platform/pc/trace.h"
#include "texts/texts.h"
#include "comfort/enhancements.h"
#include "app/main_flow.h"
#include "program/finished_game.h"
#include "program/statistics.h"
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

// The settings a window or terminal run plays with: the command line's for its run, else the
// file's; a language chosen in neither is the system's (its locale's), which is not the player's
// choice and so is not written.
pc::Settings runSettings(const CommandLine& cl, const pc::SettingsFile& settings) {
    pc::Settings run = pc::overlay(cl.given, settings.settings());
    if (!run.language) run.language = pc::systemLanguage(pc::processEnvironment());
    return run;
}

// The language --help and --statistics speak: the one the game would play in (the command line's,
// else the settings file's, else the system's); the headless host's, which follows neither the
// file nor the system, is the command line's or Dutch. The file is read quietly: neither is a run.
Language printedLanguage(const CommandLine& cl) {
    std::string code = cl.given.language.value_or("");
    if (code.empty() && !cl.headless) {
        pc::SettingsFile file = cl.noSettings ? pc::SettingsFile() : pc::SettingsFile(pc::settingsPath(pc::processEnvironment()));
        std::string ignored;
        if (file.active()) file.load(ignored);
        code = *runSettings(cl, file).language;
    }
    return languageNamed(code).value_or(Language::Dutch);
}

// The terminal host. Its sound device comes from the window module, which is loaded for it unless
// the run is muted; without the module the game plays on silently, and says so unless the window's
// failure to load it said so already.
std::unique_ptr<pc::Host> openTerminal(const pc::Settings& run, const CommandLine& cl, pc::SettingsFile& settings,
                                       bool moduleTold, pc::Speech* speech, const pc::OptionsPanelSetup& panel,
                                       std::string& error) {
    pc::TerminalOptions options;
    options.run = run;
    options.settings = settings.active() ? &settings : nullptr;
    options.narrate = cl.narrate;
    options.speech = speech;
    options.panel = panel;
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
                                   const std::function<pc::Speech*()>& startSpeech, bool& window, std::string& error) {
    const pc::Settings run = pc::withDefaults(runSettings(cl, settings));
    // The options panel (F2); the music diagnostic plays no game to change.
    pc::OptionsPanelSetup panel = optionsPanelSetup(*run.language, *run.comfort, startSpeech);
    if (cl.playMusic) panel.words.clear();
    const auto openTerminalHere = [&](bool moduleTold) {
        return openTerminal(run, cl, settings, moduleTold, speech, panel, error);
    };
    window = false;
    if (cl.terminal) return openTerminalHere(false);
#ifdef VORLAN_HAVE_SDL
    const pc::SdlModule* module = pc::loadSdlModule(error);
    if (!module) {
        if (!pc::haveTerminal()) return nullptr;
        // One line says why there is no window; the terminal then plays without sound.
        complain(error + "; playing in the terminal");
        return openTerminalHere(true);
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
    options.panel = panel;
    std::unique_ptr<pc::Host> host = module->makeWindowHost(options, error);
    window = host != nullptr;
    if (host || !pc::haveTerminal()) return host;
#else
    if (!pc::haveTerminal()) {
        error = "this build has no window host; run it with --terminal or --headless";
        return nullptr;
    }
#endif
    return openTerminalHere(false);
}

// The voice of --speech (or of the settings file), when asked for; without the speech service
// the game plays on, and says so once.
std::unique_ptr<pc::Speech> openSpeechIfAsked(const CommandLine& cl, const pc::SettingsFile& settings) {
    const pc::Settings run = pc::withDefaults(runSettings(cl, settings));
    if (!*run.speech) return nullptr;
    std::string problem;
    // A stand-in for speech-dispatcher's client library (the tests give one).
    const char* library = std::getenv("VORLAN_SPEECH_LIBRARY");
    std::unique_ptr<pc::Speech> speech =
        pc::openSpeech(problem, *run.language, library && *library ? library : nullptr, run.speechRate);
    if (!speech) complain(problem + "; the game plays on without it");
    return speech;
}

// A game played to its end in the window or the terminal adds a line to the player's statistics;
// one replayed (a game resumed, a record played again) is not counted again.
std::string statisticsFile;
void countGameOver() {
    if (statisticsFile.empty()) return;
    const std::optional<GameResult> game = finishedGameToCount();
    if (!game) return;
    std::string error;
    if (!appendStatisticsLine(statisticsFile, statisticsLine(*game), error)) pc::host().tell(error);
}

// The player's games and wins in the statistics file, this game's line included, for the final
// panel of comfort; none when the file cannot be read.
std::optional<PlayersTally> tallyInTheFile() {
    if (statisticsFile.empty()) return std::nullopt;
    std::ifstream in(statisticsFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    return tallyOfThePlayer(all.str(), statisticsFile);
}

// --statistics: the table of the statistics file in the game's language; its damaged lines are
// named, and left out.
int printStatistics(const CommandLine& cl) {
    const std::string path = statisticsPath(pc::processEnvironment());
    if (path.empty()) {
        complain("no home folder is known (HOME is not set): there are no statistics");
        return 1;
    }
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        if (!in) {
            complain("cannot read the statistics " + path + ": " + std::strerror(errno));
            return 1;
        }
        text = all.str();
    }
    std::vector<std::string> warnings;
    const std::vector<GameResult> games = readStatistics(text, path, warnings);
    for (const std::string& w : warnings) complain(w);
    std::cout << statisticsTable(games, printedLanguage(cl));
    return 0;
}

// --record-to-script: the record as a key script on standard output, the options it plays with on
// standard error; refused in one line when it cannot be one.
int printRecordAsScript(const std::string& path) {
    std::string text, error;
    if (const int status = readLimitedFile(path, "record", text, error)) {
        complain(error);
        return status;
    }
    const std::optional<GameRecord> record = parseGameRecord(text, VORLAN_VERSION, error);
    if (!record) {
        complain("cannot write " + path + " as a key script: " + error);
        return 2;
    }
    const std::optional<RecordScript> script = recordAsKeyScript(*record, error);
    if (!script) {
        complain("cannot write " + path + " as a key script: " + error);
        return 1;
    }
    // A key file's line breaks are no keys: the script ends its line.
    std::cout << script->keys << "\n" << std::flush;
    complain("the key script plays with: --headless " + script->options);
    return std::cout ? 0 : 1;
}

// The record of --replay, read: nothing, told, when it cannot be read or is refused.
// It is read under the key file's limit, as headless: --replay /dev/zero is refused in one line.
std::optional<GameRecord> readReplay(const std::string& path) {
    std::string text, error;
    if (readLimitedFile(path, "record", text, error)) {
        complain(error);
        return std::nullopt;
    }
    std::optional<GameRecord> record = parseGameRecord(text, VORLAN_VERSION, error);
    if (record && !languageNamed(record->start.language))
        record.reset(), error = "it is in the language \"" + record->start.language + "\", which this version does not have";
    if (!record) complain("cannot replay " + path + ": " + error);
    return record;
}

// The game on the window or terminal host: replayed at its pace (--replay), recorded (--record),
// kept to go on with (comfort), or played as the original plays.
int playGame(pc::Host& host, const CommandLine& cl, CommandLine& run, std::optional<GameRecord>& replay) {
    if (replay) {
        run.given.comfort = replay->start.comfort;
        run.given.language = replay->start.language;
        run.touch = replay->start.touch;
        pc::machine().fixedTimeOfDay = replay->start.fixedTime;
        pc::machine().trap.quitAtStep = replay->start.quitAtStep;
        RecordingHost player(&host, nullptr, replay->start.virtualTiming, std::move(replay->events));
        player.setPaced(true);
        return playOn(player, run);
    }
    if (!cl.recordFile.empty()) {
        RecordStart start;
        start.version = VORLAN_VERSION;
        start.virtualTiming = false;
        start.startHundredths = pc::localTimeOfDayHundredths();
        start.fixedTime = cl.timeHundredths;
        keepRunChoices(start, runChoicesOf(run));
        std::string error;
        // A key comes at human speed: each line is synced as it is written, so that a crash or a
        // power cut loses at most the last key.
        std::unique_ptr<RecordWriter> writer = RecordWriter::create(cl.recordFile, start, true, error);
        if (!writer) {
            complain(error);
            return 1;
        }
        RecordingHost recorder(&host, writer.get(), false);
        const int status = playOn(recorder, run);
        return recorder.toldFailure() ? 1 : status;
    }
    // The game kept is a comfort change of its own; the music diagnostic plays no game to keep.
    if (cl.playMusic) return playOn(host, run);
    return playKeepingTheGame(host, run, runChoicesOf(run), keptGamePath(pc::processEnvironment()));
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
            std::cout << usageText(printedLanguage(*cl)) << std::flush;
        else
            std::cout << Program << ' ' << VORLAN_VERSION << '\n' << std::flush;
        if (std::cout) return 0;
        complain(std::string("cannot write ") + (cl->help ? "the help" : "the version") + " to standard output: " +
                 std::strerror(errno != 0 ? errno : EIO));
        return 1;
    }
    if (cl->statistics) return printStatistics(*cl);
    if (!cl->recordToScript.empty()) return printRecordAsScript(cl->recordToScript);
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
    std::optional<GameRecord> replay;
    if (!cl->replayFile.empty()) {
        replay = readReplay(cl->replayFile);
        if (!replay) return traceWritten(2);
    }
    pc::SettingsFile settings = openSettings(*cl);
    bool window = false;
    std::unique_ptr<pc::Speech> speech = openSpeechIfAsked(*cl, settings);
    // Speech turned on in the options panel is opened then, once; it goes after the host, as the
    // one opened at the start does.
    bool speechTried = speech != nullptr;
    const auto startSpeech = [&speech, &speechTried, &settings, &cl]() -> pc::Speech* {
        if (!speech && !speechTried) {
            speechTried = true;
            std::string problem;
            const char* library = std::getenv("VORLAN_SPEECH_LIBRARY");
            const pc::Settings run = pc::withDefaults(runSettings(*cl, settings));
            speech = pc::openSpeech(problem, *run.language, library && *library ? library : nullptr, run.speechRate);
            if (!speech) complain(problem + "; the game plays on without it");
        }
        return speech.get();
    };
    std::unique_ptr<pc::Host> host = openHost(*cl, settings, speech.get(), startSpeech, window, error);
    if (!host) {
        complain(error);
        return 1;
    }
    // The game runs with comfort and in the language as the command line or, without it, the
    // settings file says (or the system, for the language).
    CommandLine run = *cl;
    run.given = runSettings(*cl, settings);
    // --time sets the PC's clock, which then stays at that time of day.
    pc::machine().fixedTimeOfDay = cl->timeHundredths;
    if (!cl->playMusic) {
        statisticsFile = statisticsPath(pc::processEnvironment());
        onGameOver = countGameOver;
        playersTally = tallyInTheFile;
    }
    int status = 0;
    try {
        status = playGame(*host, *cl, run, replay);
    } catch (const RecordMismatch& m) {
        host.reset();
        complain("cannot replay " + cl->replayFile + ": " + m.message);
        return traceWritten(1);
    }
    // The host goes first (the terminal is given back, the window closes with its last size
    // remembered); then the settings are written, and a failure is told below the game.
    host.reset();
    speech.reset();
    complain(settings.save());
    return traceWritten(status);
}
