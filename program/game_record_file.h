// The record of a game: its start (the version, the options that change the game, the time of
// day) and every input the game took, with the step at which it took it, so that the emulated PC,
// which does the same again for the same inputs, plays the same game again. Written as the game
// goes, one whole line at a time; read back to replay it headless, in the window or the terminal,
// or to go on with an interrupted game.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comfort/enhancements.h"
#include "platform/pc/host.h"

// The start of a recorded game.
struct RecordStart {
    std::string version;
    // virtual: recorded on the headless host, where every wait, the speaker's included, is the same
    // again; real: recorded in the window or the terminal, where input that comes while the speaker's
    // queue is full is taken at the next wait for a key or a pause (so that it comes at a step that
    // is the same again).
    bool virtualTiming = true;
    long long startHundredths = 12LL * 60 * 60 * 100;   // the headless clock's start
    std::optional<long long> fixedTime;                 // --time in the window or the terminal
    bool comfort = false;
    std::string language = "nl";
    bool touch = false;
    long long quitAtStep = 0;
};

// The run's choices as the start keeps them: comfort (its enhancements) or not, the language's
// code and input by touch.
void keepRunChoices(RecordStart& start, const RunChoices& choices);

// One input the game took, or one reading of the clock.
struct RecordEvent {
    // Language: the player chose the game's language in the options panel (key: its code); the
    // texts drawn after that wait are in it.
    enum class What { Key, F10, Close, Clock, Language };
    long long step = 0;          // the step boundaries passed when it came
    int wait = 0;                // which wait of that step (0: the first)
    pc::WaitKind kind = pc::WaitKind::Key;   // the wait it came in (not for Clock)
    double ms = 0;               // the program's clock then
    What what = What::Key;
    std::string key;             // Key: its key string
    long long hundredths = 0;    // Clock: the time of day read
    int line = 0;                // where it stands in the file (for messages)
    size_t offset = 0;           // where its line begins in the file
};

struct GameRecord {
    RecordStart start;
    std::vector<RecordEvent> events;
    // The length of the file's whole lines: a line cut short by a crash is left out of events, and
    // an append to the record begins here.
    size_t wholeLength = 0;
};

// A time of day as the record writes it (and --time takes it): HH:MM:SS.hh.
std::string timeText(long long hundredths);

// A key string in the key scripts' notation: a printable character as itself ({{ and }} for the
// braces), any other byte as {chr N}, an extended key as {scan N}; a space too is {chr 32}, so
// that no line of a record ends in one.
std::string keyNotation(const std::string& key);

// The record's header and one event, as lines of the file.
std::string recordHeaderText(const RecordStart& start);
std::string recordEventLine(const RecordEvent& event);

// Reads a record's text. Nothing, with one line naming what is wrong and on which line in error,
// for a text that is no record, a record of another version than expectedVersion (when given) or a
// damaged one. A last line without its line end (the write a crash cut short) is left out.
std::optional<GameRecord> parseGameRecord(const std::string& text, const std::string& expectedVersion,
                                          std::string& error);

// Leaves out of an interrupted game's record the quit that ended its program (the last F10 or
// close, and what came with or after it), so that the game goes on from the moment before; where
// the record's file is to go on.
size_t withoutTheQuit(GameRecord& record);

// Appends the lines of a record to its file, each in one write, so that the file holds whole lines
// only; with syncEach every line is synced to the disk before the game goes on.
class RecordWriter {
public:
    // Makes (or empties) path and writes the header; with keepFrom, opens path for appending after
    // its first keepFrom bytes instead (the rest, a line cut short, is cut off). Nothing, with a
    // message in error, when the file cannot be opened.
    static std::unique_ptr<RecordWriter> create(const std::string& path, const RecordStart& start, bool syncEach,
                                                std::string& error);
    static std::unique_ptr<RecordWriter> append(const std::string& path, size_t keepFrom, bool syncEach,
                                                std::string& error);
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Writes one line; after a failure nothing more is written and failure() says what failed.
    void write(const std::string& line);
    // Syncs what was written (the end of a run that did not sync each line).
    void finish();
    const std::string& failure() const { return failure_; }
    const std::string& path() const { return path_; }
    // Called after each line written (the web page copies the file into the browser's storage).
    void (*afterWrite)() = nullptr;

private:
    RecordWriter(int fd, std::string path, bool syncEach) : fd_(fd), path_(std::move(path)), syncEach_(syncEach) {}
    int fd_;
    std::string path_;
    bool syncEach_;
    std::string failure_;
};

// A replay that no longer fits the game (another build, a damaged record): what and where.
struct RecordMismatch {
    std::string message;
};

// The host the game runs on while it is recorded or replayed: it stands between the program and a
// host (inner), noting every input the inner host delivers (to writer) and every clock reading, or,
// while events to replay are left, delivering those at the steps they came at instead, on virtual
// time, at once. When the replay is done the game goes on on the inner host (an interrupted game
// resumed); without an inner host the run then ends as a key script that ran out does.
class RecordingHost : public pc::Host {
public:
    // inner may be null (a headless replay); writer may be null (nothing recorded). virtualTiming:
    // the inner host is the headless host, or the replayed record was made on it.
    RecordingHost(pc::Host* inner, RecordWriter* writer, bool virtualTiming, std::vector<RecordEvent> replay = {});

    // Paced replay (the window and the terminal's --replay): the replayed events come at the pace
    // they were recorded at on the inner host, which shows the screen; a key skips to the next one,
    // F10 or a close stops the replay (ProgramEnd{0}). The run ends when the record does.
    void setPaced(bool paced) { paced_ = paced; }
    bool replaying() const { return next_ < replay_.size() || clockNext_ < clocks_.size(); }
    // Whether what the game does now is played, not replayed: on a host, past the record's end.
    bool playing() const { return inner_ && !paced_ && !replaying(); }
    // The speaker entries of a replay without an inner host (for a sound log).
    const std::vector<pc::SoundEntry>& replayedSounds() const { return sounds_; }
    // Whether the record could not be written (told once, when it failed; the game went on).
    bool toldFailure() const { return toldFailure_; }
    // The place of the wait under way, as the record names it: the step, and which wait of it.
    std::pair<long long, int> waitPlace() const { return {step_, wait_}; }
    // Called for each recorded input as the replay delivers it, with the program's clock when its
    // wait began (the record as a key script follows the replay with it).
    std::function<void(const RecordEvent& event, double clockBeforeMs)> onReplayed;

    double nowMs() override;
    long long timeOfDayHundredths() override;
    void wait(pc::WaitKind kind, std::optional<double> deadlineMs) override;
    void sound(const pc::SoundEntry& entry) override;
    // Calls beforeExitScreen, then the inner host's.
    void keepExitScreen() override;
    // Called when the program ends on its exit screen, before the host keeps it (the web page,
    // where that is for good).
    std::function<void()> beforeExitScreen;
    void tell(const std::string& line) override;
    bool narrates() const override;
    void announce(const std::string& utf8) override;
    void cue(pc::Cue which) override;

    // The player chose the language in the options panel, during the inner host's wait: live, it
    // is the game's from now on and recorded at this wait (a wait for the speaker, which is not
    // the same again, keeps it for the next wait for a key or a pause); false while the record is
    // replayed, which keeps the language it was recorded in.
    bool chooseLanguage(const std::string& code);

private:
    pc::Host* inner_;
    RecordWriter* writer_;
    bool virtual_;
    bool paced_ = false;
    std::vector<RecordEvent> replay_;   // inputs, in order
    std::vector<RecordEvent> clocks_;   // clock readings, in order
    size_t next_ = 0;
    size_t clockNext_ = 0;
    double now_ = 0;      // the program's clock while replaying
    double offset_ = 0;   // the program's clock less the inner host's, once live
    bool live_ = false;
    long long step_ = -1;
    int wait_ = 0;
    // Input that came while the speaker's queue was full, kept for the next wait for a key or a pause.
    std::vector<std::string> heldKeys_;
    bool heldF10_ = false;
    bool heldClose_ = false;
    std::string heldLanguage_;
    pc::WaitKind kind_ = pc::WaitKind::Key;   // the wait under way
    std::vector<pc::SoundEntry> sounds_;
    double innerSoundEnd_ = 0;
    bool toldFailure_ = false;   // where the last entry given to the inner host ends, on its clock

    void enterWait(pc::WaitKind kind);
    void note(RecordEvent event);
    void goLive();
    void replayWait(pc::WaitKind kind, std::optional<double> deadlineMs);
    void liveWait(pc::WaitKind kind, std::optional<double> deadlineMs);
    void pace(double untilMs);
    [[noreturn]] void mismatch(const RecordEvent* at, const std::string& what) const;
};
