// The headless run: reads the key script, prepares the folders, plays the program on the headless
// host, and writes the files asked for once it has ended.
#include "program/headless_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "program/game_dump.h"
#include "program/game_record_file.h"
#include "program/play.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/output_files.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/messages.h"
#include "texts/texts.h"

int readLimitedFile(const std::string& path, const std::string& what, std::string& out, std::string& error) {
    const auto cannot = [&](const std::string& reason) {
        error = "cannot read the " + what + " " + path + ": " + reason;
        return 1;
    };
    const auto tooLong = [&] {
        error = "the " + what + " " + path + " is longer than " + std::to_string(KeyFileLimit >> 20) +
                " MiB, the most a " + what + " may be";
        return 2;
    };
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return cannot("it is a directory");
    const bool regular = std::filesystem::is_regular_file(status);
    const uintmax_t size = regular ? std::filesystem::file_size(path, ec) : 0;
    if (regular && !ec && size > KeyFileLimit) return tooLong();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return cannot(std::strerror(errno));
    // A regular file is read into a string of its size; anything else grows as it comes.
    out.clear();
    out.resize(regular && !ec ? static_cast<size_t>(size) + 1 : size_t{1} << 16);
    size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (got > KeyFileLimit) break;
            out.resize(std::min(out.size() * 2, KeyFileLimit + 1));
        }
        errno = 0;
        got += std::fread(out.data() + got, 1, out.size() - got, file);
        if (got < out.size() && (std::ferror(file) || std::feof(file))) break;
    }
    const bool failed = std::ferror(file) != 0;
    const int saved = errno;
    std::fclose(file);
    if (failed) return cannot(std::strerror(saved != 0 ? saved : EIO));
    if (got > KeyFileLimit) return tooLong();
    out.resize(got);
    return 0;
}

namespace {

void complain(const std::string& message) { pc::tellPlayer(message); }


}  // namespace

namespace {

// The colours of the run's pictures: --contrast, else the original's.
pc::Contrast contrastOf(const CommandLine& cl) { return pc::contrastNamed(cl.given.contrast.value_or("original").c_str()); }

// The options that change the game, as the record keeps them.
RecordStart recordStartOf(const CommandLine& cl, long long startHundredths) {
    RecordStart start;
    start.version = VORLAN_VERSION;
    start.virtualTiming = true;
    start.startHundredths = startHundredths;
    keepRunChoices(start, runChoicesOf(cl));
    start.quitAtStep = cl.quitAtStep;
    return start;
}

// Writes the files of the run's end; false when one could not be written (told).
bool writeEndFiles(const CommandLine& cl, const std::string& soundLog, const pc::HeadlessHost* host) {
    std::string error;
    bool ok = true;
    if (!cl.dumpFile.empty() &&
        !pc::writeTextFile(cl.dumpFile, pc::screenDump(pc::machine(), cl.pixels, appendGameSection), error)) {
        complain(error);
        ok = false;
    }
    if (!cl.pngFile.empty() &&
        !pc::writeScreenPng(pc::machine(), cl.pngFile, error, pc::Durability::Lasting, contrastOf(cl))) {
        complain(error);
        ok = false;
    }
    if (!cl.soundLogFile.empty() && !pc::writeTextFile(cl.soundLogFile, soundLog, error)) {
        complain(error);
        ok = false;
    }
    if (host && !cl.narrationLogFile.empty() && !pc::writeTextFile(cl.narrationLogFile, host->narrationLogText(), error)) {
        complain(error);
        ok = false;
    }
    return ok;
}

// --replay FILE: the record played again at once, with the options it names; the files asked for
// are written only when the whole record fitted the game.
int replayHeadless(const CommandLine& cl) {
    std::string text, error;
    if (const int status = readLimitedFile(cl.replayFile, "record", text, error)) {
        complain(error);
        return status;
    }
    std::optional<GameRecord> record = parseGameRecord(text, VORLAN_VERSION, error);
    if (!record) {
        complain("cannot replay " + cl.replayFile + ": " + error);
        return 2;
    }
    CommandLine run = cl;
    run.given.comfort = record->start.comfort;
    run.given.language = record->start.language;
    run.touch = record->start.touch;
    if (!languageNamed(record->start.language)) {
        complain("cannot replay " + cl.replayFile + ": it is in the language \"" + record->start.language +
                 "\", which this version does not have");
        return 2;
    }
    pc::machine().trap.quitAtStep = record->start.quitAtStep;
    pc::machine().fixedTimeOfDay = record->start.fixedTime;
    RecordingHost host(nullptr, nullptr, record->start.virtualTiming, std::move(record->events));
    int status = 0;
    try {
        status = playOn(host, run);
    } catch (const RecordMismatch& m) {
        complain("cannot replay " + cl.replayFile + ": " + m.message);
        return 1;
    }
    if (!writeEndFiles(run, pc::soundLogText(host.replayedSounds()), nullptr)) status = 1;
    return status;
}

}  // namespace

int runHeadless(const CommandLine& cl) {
    if (!cl.replayFile.empty()) return replayHeadless(cl);
    std::string script;
    if (cl.keysFile) {
        std::string error;
        if (const int status = readLimitedFile(*cl.keysFile, "key script", script, error)) {
            complain(error);
            return status;
        }
    } else if (cl.keys) {
        script = *cl.keys;
    }
    pc::KeyScript items;
    try {
        items = pc::parseKeyScript(script);
    } catch (const pc::ScriptError& e) {
        complain(std::string("bad key script: ") + e.what());
        return 2;
    }
    std::string().swap(script);   // the items hold what the run needs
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
    options.contrast = contrastOf(cl);
    options.narration = !cl.narrationLogFile.empty();
    pc::HeadlessHost host(options);
    host.setScript(std::move(items));
    host.gameSection = appendGameSection;
    pc::machine().trap.quitAtStep = cl.quitAtStep;

    int status = 0;
    if (cl.recordFile.empty()) {
        status = playOn(host, cl);
    } else {
        // Headless runs take thousands of keys a second: the record is written a whole line at a
        // time as the game goes, and synced once at the end.
        std::string error;
        std::unique_ptr<RecordWriter> writer =
            RecordWriter::create(cl.recordFile, recordStartOf(cl, options.startHundredths), false, error);
        if (!writer) {
            complain(error);
            return 1;
        }
        RecordingHost recorder(&host, writer.get(), true);
        status = playOn(recorder, cl);
        // A failure was told when it came.
        if (recorder.toldFailure()) status = 1;
        writer->finish();
        if (!recorder.toldFailure() && !writer->failure().empty()) {
            complain(writer->failure());
            status = 1;
        }
    }
    if (!writeEndFiles(cl, host.soundLogText(), &host)) status = 1;
    return status;
}
