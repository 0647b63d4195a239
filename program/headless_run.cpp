// The headless run: reads the key script, prepares the folders, plays the program on the headless
// host, and writes the files asked for once it has ended.
#include "program/headless_run.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "program/game_dump.h"
#include "program/play.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/output_files.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/messages.h"

namespace {

void complain(const std::string& message) { pc::tellPlayer(message); }

// Reads in binary, so the script's bytes arrive unchanged. An empty file counts as read: inserting
// an empty buffer sets the fail bit on text, not on in, so out becomes "". On failure out keeps
// its old value.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    out = text.str();
    return true;
}

}  // namespace

int runHeadless(const CommandLine& cl) {
    std::string script;
    // With both given, the file wins over the keys on the command line. With neither, the empty
    // script still goes through the parser.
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
    // An empty name means that output was not asked for. create_directories returns false for a
    // folder that already exists, so ec and is_directory decide instead.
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
    options.narration = !cl.narrationLogFile.empty();
    pc::HeadlessHost host(options);
    host.setScript(std::move(items));
    host.gameSection = appendGameSection;
    // This goes into the shared machine, not the options, and has to be set before playOn starts
    // the program.
    pc::machine().trap.quitAtStep = cl.quitAtStep;

    // playOn removes the host before returning, but the object lives on in this function, so its
    // logs can still be read below.
    int status = playOn(host, cl);

    // Each file is tried even if an earlier one failed. A failure replaces the program's own
    // status: a run that ended with 0 whose PNG fails returns 1, and its sound log is still
    // attempted.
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
    if (!cl.narrationLogFile.empty() && !pc::writeTextFile(cl.narrationLogFile, host.narrationLogText(), error)) {
        complain(error);
        status = 1;
    }
    return status;
}
