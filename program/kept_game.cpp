// The game kept with comfort: found, offered, replayed, recorded as it goes, and removed when over.
#include "program/kept_game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "cards/cards.h"
#include "dos/screen.h"
#include "platform/pc/machine.h"
#include "platform/services/time_of_day.h"
#include "program/file_calls.h"
#include "program/game_record_file.h"
#include "program/play.h"
#include "record/state.h"
#include "table/card_face.h"
#include "texts/texts.h"

namespace {

bool gameOver() { return Game.PlayerScore >= WinningTotal || Game.ComputerScore >= WinningTotal; }

void changed() {
    if (keptGameChanged) keptGameChanged();
}

// Puts the record aside as PATH.bad and says so in one line.
void putAside(pc::Host& host, const std::string& path, const std::string& why) {
    const std::string aside = path + ".bad";
    filecalls::replace(path, aside);
    changed();
    host.tell("the interrupted game " + path + " cannot be continued (" + why + "); it is kept as " + aside +
              " and a new game starts");
}

// The file at path appended to text; false (errno says why) when it cannot be opened. What cannot
// be read of a file that opens (a folder of that name) is left out, and the record is then found
// broken and put aside. The C library's calls, not a file stream: the web page's module has this
// file, and a stream would bring the C++ library's locales and stream buffers into it, a third of
// its size.
bool readWhole(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return true;
}

// The record of the game in progress, when one is there to offer: read whole, of this version,
// made with comfort in the window or the terminal. A file that is no such record is put aside and
// told; none, or one that cannot be read, gives nothing.
std::optional<GameRecord> readKept(pc::Host& host, const std::string& path) {
    if (!filecalls::exists(path)) return std::nullopt;
    std::string text;
    if (!readWhole(path, text)) {
        host.tell("cannot read the interrupted game " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::string error;
    std::optional<GameRecord> record = parseGameRecord(text, VORLAN_VERSION, error);
    if (record && (!record->start.comfort || record->start.virtualTiming || !languageNamed(record->start.language)))
        record.reset(), error = "it was not made with comfort in the window or the terminal";
    if (!record) putAside(host, path, error);
    return record;
}

enum class Answer { Yes, No, Quit };

// Asks on host whether to go on with name's game (name in code page 437); F10 or closing the
// window ends the program and keeps the game.
Answer askToGoOn(pc::Host& host, const std::string& name, Language language) {
    pc::installHost(host);
    resetProgramState();
    setLanguage(language);
    const Texts& t = texts();
    const std::string question = dos(t.resumeBefore) + name + dos(t.resumeAfter);
    clearScreen();
    printCentered80(12, question);
    // A click or a tap on the left half of the question's rows answers yes, on the right half no;
    // a screen reader and the web page's buttons name both.
    const std::string yes(1, t.yesKeys[0]);
    setPointerRegions({{11, 1, 13, 40, yes}, {11, 41, 13, 80, "n"}});
    setNarrationWhole(utf8Text(question));
    setNarrationPlaces({{yes, t.resumeYesWord}, {"n", t.resumeNoWord}});
    announce(utf8Text(question));
    Answer answer = Answer::Quit;
    for (;;) {
        const std::string key = readKey();
        const auto& keyboard = pc::machine().keyboard;
        if (keyboard.f10Pending || keyboard.closeRequested) break;
        if (key.size() != 1) continue;
        // Capitals answer too: the question comes with comfort alone.
        const char c = static_cast<char>(key[0] >= 'A' && key[0] <= 'Z' ? key[0] | 0x20 : key[0]);
        if (answersYes(c) || answersNo(c)) {
            answer = answersNo(c) ? Answer::No : Answer::Yes;
            break;
        }
    }
    pc::removeHost();
    return answer;
}

}  // namespace

std::string keptGamePath(const pc::Environment& env) {
    const std::string state = pc::stateFolder(env);
    return state.empty() ? std::string() : state + "/vorlandimestrak/game.record";
}

void resetProgramState() {
    pc::resetMachine();
    Game = GameState{};
    CardTable = CardTableType{};
    RankTable = {};
    CardFace = {};
}

int playKeptGame(pc::Host& host, const CommandLine& run, const RunChoices& choices, const std::string& path) {
    const std::optional<long long> fixedTime = pc::machine().fixedTimeOfDay;
    filecalls::makeFoldersFor(path);
    // One program at a time keeps its game: a second one started beside it (another terminal)
    // neither offers nor writes the first one's game, and plays as the original does.
    const std::string lockPath = path + ".lock";
    const int lock = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | filecalls::NotInherited, 0644);
    if (lock >= 0 && filecalls::lockWhole(lock, false) != 0) {
        ::close(lock);
        host.tell("another game is being played and kept (" + path + "); this one is not kept");
        return playOn(host, run, choices);
    }
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) ::close(fd);
        }
    } unlock{lock};

    CommandLine game = run;
    RunChoices gameChoices = choices;
    std::vector<RecordEvent> replay;
    std::unique_ptr<RecordWriter> writer;
    std::string error;
    if (std::optional<GameRecord> kept = readKept(host, path)) {
        const size_t cutAt = withoutTheQuit(*kept);
        game.given.language = kept->start.language;
        gameChoices.language = *languageNamed(kept->start.language);
        // Played once at once, unseen, to find the player's name and whether the game is still on.
        std::string name;
        bool over = false, fits = true;
        {
            RecordingHost probe(nullptr, nullptr, false, kept->events);
            pc::machine().fixedTimeOfDay = kept->start.fixedTime;
            try {
                playOn(probe, game, gameChoices);
            } catch (const RecordMismatch& m) {
                fits = false;
                putAside(host, path, m.message);
            }
            name = Game.PlayerName;
            over = gameOver();
        }
        if (fits && !name.empty() && !over) {
            const Answer answer = askToGoOn(host, name, *languageNamed(kept->start.language));
            if (answer == Answer::Quit) return 0;
            if (answer == Answer::Yes) {
                writer = RecordWriter::append(path, cutAt, true, error);
                if (writer) replay = std::move(kept->events);
                else host.tell(error + "; a new game starts");
            }
        }
        if (replay.empty()) game = run, gameChoices = choices;
        resetProgramState();
        pc::machine().fixedTimeOfDay = replay.empty() ? fixedTime : kept->start.fixedTime;
    }
    if (!writer) {
        RecordStart start;
        start.version = VORLAN_VERSION;
        start.virtualTiming = false;
        start.startHundredths = pc::localTimeOfDayHundredths();
        start.fixedTime = fixedTime;
        keepRunChoices(start, gameChoices);
        writer = RecordWriter::create(path, start, true, error);
        if (!writer) host.tell(error + "; the game is not kept");
    }
    if (writer) writer->afterWrite = keptGameChanged;
    changed();
    // A game played to its end is not offered again; one left by F10 or a close is. (On the web
    // page the exit screen is kept for good: this is its last moment.)
    const auto forgetIfOver = [&path] {
        if (gameOver()) filecalls::remove(path);
        changed();
    };
    int status = 0;
    try {
        RecordingHost recorder(&host, writer.get(), false, std::move(replay));
        recorder.beforeExitScreen = forgetIfOver;
        status = playOn(recorder, game, gameChoices);
    } catch (const RecordMismatch& m) {
        // Found above; a replay that parts from the record all the same starts afresh.
        writer.reset();
        putAside(host, path, m.message);
        resetProgramState();
        pc::machine().fixedTimeOfDay = fixedTime;
        RecordingHost plain(&host, nullptr, false);
        status = playOn(plain, run, choices);
    }
    forgetIfOver();
    return status;
}

int playKeepingTheGame(pc::Host& host, const CommandLine& run, const RunChoices& choices, const std::string& path) {
    if (choices.enhancements.has(Enhancement::KeptGame) && !path.empty()) return playKeptGame(host, run, choices, path);
    return playOn(host, run, choices);
}
