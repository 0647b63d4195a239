// The record of a game: its text, its file, and the host that notes or replays the inputs.
#include "program/game_record_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/pc/machine.h"
#include "program/file_calls.h"
#include "platform/pc/messages.h"
#include "platform/services/decimal.h"
#include "platform/services/time_of_day.h"
#include "texts/texts.h"

namespace {

// Turns a game's inputs and clock readings into lines of text and back, and plays them again
// through a host that stands in front of the real one. While a game is live, the inner host
// delivers input, the recording host notes it with its step and wait number, and the writer
// appends the line to the file. In a replay the parsed events are split into inputs and clock
// readings, handed back at the same step and wait, and a game that strays from them ends in a
// mismatch. Once the inputs run out, a resumed game carries on with the inner host, its clock
// shifted so that time goes on without a jump.
constexpr const char* Magic = "vorlandimestrak record 1";

}  // namespace

// Plain divisions split the count: 4321234 gives 12 hours, 0 minutes, 12 seconds and 34
// hundredths, so "12:00:12.34". The hours are not wrapped at 24.
std::string timeText(long long hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", hundredths / 360000, hundredths / 6000 % 60,
                  hundredths / 100 % 60, hundredths % 100);
    return text;
}

namespace {

// These words are part of the file format: the writer puts them in a line and kindNamed compares
// against them, so a changed word makes existing records unreadable.
const char* kindWord(pc::WaitKind kind) {
    switch (kind) {
    case pc::WaitKind::Key: return "key";
    case pc::WaitKind::Line: return "line";
    case pc::WaitKind::Sound: return "sound";
    case pc::WaitKind::Pause: return "pause";
    }
    // Reached only by a value outside the four kinds; it keeps the function from running off its
    // end.
    return "key";
}

// Searches by way of kindWord, so that reading and writing share one table. A new kind has to be
// added to this list as well as to the switch.
std::optional<pc::WaitKind> kindNamed(std::string_view word) {
    for (pc::WaitKind k : {pc::WaitKind::Key, pc::WaitKind::Line, pc::WaitKind::Sound, pc::WaitKind::Pause})
        if (word == kindWord(k)) return k;
    return std::nullopt;
}

}  // namespace

// A two-byte key whose first byte is zero is an extended key and is written by its second byte:
// zero followed by 59 becomes "{scan 59}". The braces are doubled because a single "{" opens the
// long forms.
std::string keyNotation(const std::string& key) {
    if (key.size() == 2 && key[0] == '\0') return "{scan " + std::to_string(static_cast<unsigned char>(key[1])) + "}";
    const auto c = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
    if (c == '{') return "{{";
    if (c == '}') return "}}";
    // The range leaves out the space and everything from 0x7F up; those take the "{chr N}" form
    // below, a line end for instance as "{chr 10}", so that it cannot split a record's line.
    if (c > 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
    return "{chr " + std::to_string(c) + "}";
}

namespace {

// The inverse of keyNotation, a little wider: a bare space is taken too, although the writer
// spells it "{chr 32}". A lone brace is refused. Nothing is returned for text in neither the short
// nor the long form.
std::optional<std::string> keyFromNotation(std::string_view text) {
    if (text == "{{") return "{";
    if (text == "}}") return "}";
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) >= 0x20 && static_cast<unsigned char>(text[0]) < 0x7F &&
        text[0] != '{' && text[0] != '}')
        return std::string(text);
    for (const auto& [prefix, scan] : {std::pair{std::string_view("{chr "), false}, std::pair{std::string_view("{scan "), true}}) {
        // The prefix is compared first, so text.back() is not reached for an empty text.
        if (text.substr(0, prefix.size()) != prefix || text.back() != '}') continue;
        const std::string_view number = text.substr(prefix.size(), text.size() - prefix.size() - 1);
        int value = -1;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must fill the whole space between prefix and brace and fit a byte. Zero is
        // allowed for chr but not for scan, so "{chr 0}" is a key and "{scan 0}" is not.
        if (ec != std::errc{} || ptr != number.data() + number.size() || value < (scan ? 1 : 0) || value > 255)
            return std::nullopt;
        std::string key;
        // Puts back the leading zero byte that marks an extended key: "{scan 59}" becomes the two
        // bytes 0 and 59.
        if (scan) key += '\0';
        key += static_cast<char>(value);
        return key;
    }
    return std::nullopt;
}

// Splits at single spaces into at most the given number of parts; the last part keeps the rest,
// spaces included. With 2, "language nl" gives "language" and "nl". There is at least one part
// even for an empty line, so w[0] can be read unchecked. The parts are views into the line and
// live no longer than its text.
std::vector<std::string_view> words(std::string_view line, size_t most) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < line.size() && out.size() + 1 < most) {
        const size_t space = line.find(' ', at);
        if (space == std::string_view::npos) break;
        out.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    out.push_back(line.substr(at));
    return out;
}

// Accepts a number only if it takes up the whole text, fits T and is not below low: "12x", " 12"
// and an overflowing number all fail. On failure out keeps its former value.
template <typename T>
bool wholeNumber(std::string_view text, T low, T& out) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || value < low) return false;
    out = value;
    return true;
}

// A moment as recordEventLine writes it: digits, a point, an exponent, read to the same double.
bool moment(std::string_view text, double& out) {
    // The length and the character set are checked first, which keeps words such as "inf" and
    // "nan" away from the conversion.
    if (text.empty() || text.size() > 40 ||
        text.find_first_not_of("0123456789.e+-") != std::string_view::npos)
        return false;
    const std::optional<double> value = decimalNumber(std::string(text));
    // Written as a negated comparison so that a value that is not a number would fail too; the
    // upper bound is 1e15 milliseconds.
    if (!value || !(*value >= 0) || *value > 1e15) return false;
    out = *value;
    return true;
}

// Exactly "on" or "off"; for anything else out is left as it was, and the parser reports the line.
bool onOff(std::string_view text, bool& out) {
    if (text != "on" && text != "off") return false;
    out = text == "on";
    return true;
}

}  // namespace

// Fixed time and quit step get a line only when they are set, and the parser leaves their defaults
// when the line is absent. The "inputs" line must come last, since the parser reads what follows
// it as events.
std::string recordHeaderText(const RecordStart& s) {
    std::string text = std::string(Magic) + "\n";
    text += "version " + s.version + "\n";
    text += std::string("timing ") + (s.virtualTiming ? "virtual" : "real") + "\n";
    text += "start " + timeText(s.startHundredths) + "\n";
    if (s.fixedTime) text += "fixed-time " + timeText(*s.fixedTime) + "\n";
    text += std::string("comfort ") + (s.comfort ? "on" : "off") + "\n";
    text += "language " + s.language + "\n";
    text += std::string("touch ") + (s.touch ? "on" : "off") + "\n";
    if (s.quitAtStep > 0) text += "quit-at-step " + std::to_string(s.quitAtStep) + "\n";
    text += "inputs\n";
    return text;
}

// Five or six parts: step, wait number, kind of wait, moment, what came, and its argument if it
// has one. The key "a" at step 1200, in that step's first wait for a key at 350.5 ms, gives "1200
// 0 key 350.5 key a". A clock reading belongs to no wait and has "-" as its kind.
std::string recordEventLine(const RecordEvent& e) {
    char ms[40];
    // As many digits as give the same clock back when read (the headless host's clock is exact).
    std::snprintf(ms, sizeof ms, "%.17g", e.ms);
    std::string line = std::to_string(e.step) + " " + std::to_string(e.wait) + " " +
                       (e.what == RecordEvent::What::Clock ? "-" : kindWord(e.kind)) + " " + ms + " ";
    switch (e.what) {
    case RecordEvent::What::Key: line += "key " + keyNotation(e.key); break;
    case RecordEvent::What::F10: line += "f10"; break;
    case RecordEvent::What::Close: line += "close"; break;
    case RecordEvent::What::Clock: line += "clock " + timeText(e.hundredths); break;
    case RecordEvent::What::Language: line += "language " + e.key; break;
    }
    return line + "\n";
}

// Works line by line: the first must be the magic line, then header lines in any order up to
// "inputs", then events. The first line that does not fit ends the reading with an error naming
// it. Header lines that are missing leave the defaults of RecordStart, except for version and
// timing, which are required.
std::optional<GameRecord> parseGameRecord(const std::string& text, const std::string& expectedVersion,
                                          std::string& error) {
    GameRecord record;
    size_t at = 0;
    int lineNumber = 0;
    bool inInputs = false;
    bool seenTiming = false;
    // Sets the error and returns nullopt, so that a caller can report and leave in one statement.
    const auto bad = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        // A last line without its end is a write that a crash cut short: the record ends before it.
        if (end == std::string::npos) break;
        const std::string_view line(text.data() + at, end - at);
        ++lineNumber;
        at = end + 1;
        if (lineNumber == 1) {
            if (line != Magic) {
                // 23 is the length of the magic line without its format number, so a record of
                // another format gets a message of its own.
                error = line.substr(0, 23) == "vorlandimestrak record "
                            ? "line 1: a record of another format (\"" + std::string(line) + "\")"
                            : "line 1: not a game record";
                return std::nullopt;
            }
            // Moved on after each accepted line and not before, so that a line cut short stays
            // outside the length an append keeps.
            record.wholeLength = at;
            continue;
        }
        if (!inInputs) {
            const auto w = words(line, 2);
            const std::string_view key = w[0];
            const std::string_view value = w.size() > 1 ? w[1] : std::string_view();
            bool ok = true;
            if (line == "inputs") {
                // Checked when the header closes, because its lines may stand in any order.
                if (record.start.version.empty() || !seenTiming) return bad("the header lacks the version or the timing");
                inInputs = true;
            } else if (key == "version" && !value.empty()) {
                record.start.version = value;
                // The same keys play another game in another version: its record is refused.
                if (!expectedVersion.empty() && record.start.version != expectedVersion)
                    return bad("a record of version " + record.start.version + ", this is version " + expectedVersion);
            } else if (key == "timing" && (value == "virtual" || value == "real")) {
                record.start.virtualTiming = value == "virtual";
                seenTiming = true;
            } else if (key == "start" || key == "fixed-time") {
                const auto t = pc::parseTimeOfDay(value);
                ok = t.has_value();
                // The emplace runs only for "fixed-time", so a "start" line does not give the
                // record a fixed time.
                if (t) (key == "start" ? record.start.startHundredths : record.start.fixedTime.emplace()) = *t;
            } else if (key == "comfort") {
                ok = onOff(value, record.start.comfort);
            } else if (key == "touch") {
                ok = onOff(value, record.start.touch);
            } else if (key == "language" && !value.empty()) {
                record.start.language = value;
            } else if (key == "quit-at-step") {
                ok = wholeNumber(value, 1LL, record.start.quitAtStep);
            } else {
                ok = false;
            }
            if (!ok) return bad("the header line \"" + std::string(line) + "\" is not understood");
            record.wholeLength = at;
            continue;
        }
        // Six parts at most, so that an argument keeps its own spaces: in "{chr 32}" the space
        // belongs to the key's notation.
        const auto w = words(line, 6);
        RecordEvent e;
        e.line = lineNumber;
        // The line is a view into text, so the difference of the two pointers is its byte offset
        // in the file; withoutTheQuit hands it on as the place to cut.
        e.offset = static_cast<size_t>(line.data() - text.data());
        if (w.size() < 5 || !wholeNumber(w[0], 0LL, e.step) || !wholeNumber(w[1], 0, e.wait))
            return bad("not an input: \"" + std::string(line) + "\"");
        double ms = 0;
        if (!moment(w[3], ms))
            return bad("the moment \"" + std::string(w[3]) + "\" is no moment");
        e.ms = ms;
        const std::string_view what = w[4];
        const std::string_view arg = w.size() > 5 ? w[5] : std::string_view();
        if (what == "clock") {
            const auto t = pc::parseTimeOfDay(arg);
            // A clock line must have "-" where an input has its kind of wait; either one in the
            // other's place is refused.
            if (w[2] != "-" || !t) return bad("not a clock reading: \"" + std::string(line) + "\"");
            e.what = RecordEvent::What::Clock;
            e.hundredths = *t;
        } else {
            const auto kind = kindNamed(w[2]);
            if (!kind) return bad("no wait is called \"" + std::string(w[2]) + "\"");
            e.kind = *kind;
            // The event's kind of input is not set here, because a new RecordEvent is already a
            // Key.
            if (what == "key") {
                const auto key = keyFromNotation(arg);
                if (!key) return bad("no key is written \"" + std::string(arg) + "\"");
                e.key = *key;
            } else if (what == "f10" && w.size() == 5) {
                e.what = RecordEvent::What::F10;
            } else if (what == "close" && w.size() == 5) {
                e.what = RecordEvent::What::Close;
            } else if (what == "language" && w.size() == 6 && languageNamed(arg)) {
                e.what = RecordEvent::What::Language;
                e.key = std::string(arg);
            } else {
                return bad("not an input: \"" + std::string(line) + "\"");
            }
        }
        if (!record.events.empty()) {
            const RecordEvent& last = record.events.back();
            // Steps may not go down from one line to the next. Within a step the wait number may
            // not go down either, unless one of the two lines is a clock reading: input "7 1"
            // after input "7 2" is refused.
            if (e.step < last.step || (e.step == last.step && e.wait < last.wait && e.what != RecordEvent::What::Clock &&
                                       last.what != RecordEvent::What::Clock))
                return bad("an input before the one above it");
        }
        record.events.push_back(std::move(e));
        record.wholeLength = at;
    }
    if (lineNumber == 0) {
        error = "line 1: not a game record (the file is empty)";
        return std::nullopt;
    }
    if (!inInputs) {
        error = "line " + std::to_string(lineNumber) + ": the header has no end (\"inputs\")";
        return std::nullopt;
    }
    return record;
}

// Searches from the end, cuts the events from the last F10 or close onward and returns where that
// line began, to be given to RecordWriter::append as keepFrom. Without such an event the record is
// unchanged and its whole length is returned.
size_t withoutTheQuit(GameRecord& record) {
    auto& events = record.events;
    for (size_t i = events.size(); i-- > 0;)
        if (events[i].what == RecordEvent::What::F10 || events[i].what == RecordEvent::What::Close) {
            const size_t offset = events[i].offset;
            events.resize(i);
            return offset;
        }
    return record.wholeLength;
}

// Truncates an existing file at once, so an old record at this path is gone even if writing the
// header then fails. In that case the writer is dropped, its destructor closes the file, and the
// caller gets the reason in error.
std::unique_ptr<RecordWriter> RecordWriter::create(const std::string& path, const RecordStart& start, bool syncEach,
                                                   std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | filecalls::NotInherited, 0644);
    if (fd < 0) {
        error = "cannot write the record " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // Not make_unique, because the constructor is private.
    std::unique_ptr<RecordWriter> writer(new RecordWriter(fd, path, syncEach));
    writer->write(recordHeaderText(start));
    if (!writer->failure().empty()) {
        error = writer->failure();
        return nullptr;
    }
    return writer;
}

// The file must exist already, and no header is written: the one within the kept bytes still
// holds.
std::unique_ptr<RecordWriter> RecordWriter::append(const std::string& path, size_t keepFrom, bool syncEach,
                                                   std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | filecalls::NotInherited);
    // Truncating does not move the file position, which is 0 after opening; without the seek the
    // next line would overwrite the header.
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(keepFrom)) != 0 ||
        ::lseek(fd, static_cast<off_t>(keepFrom), SEEK_SET) < 0) {
        // The message is made before the close below, which could change errno.
        error = "cannot write the record " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<RecordWriter>(new RecordWriter(fd, path, syncEach));
}

RecordWriter::~RecordWriter() { ::close(fd_); }

// The first failure sticks: later calls return at once, so no line follows one that may be
// incomplete. Callers learn of it from failure().
void RecordWriter::write(const std::string& line) {
    if (!failure_.empty()) return;
    // One write for the whole line: a crash leaves it whole or cut short at its end, which the
    // reader then leaves out.
    size_t done = 0;
    while (done < line.size()) {
        const auto n = filecalls::writeSome(fd_, line.data() + done, line.size() - done);
        // A signal came before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; it is reported as a full disk, which also keeps
            // the loop from running forever.
            failure_ = "cannot write the record " + path_ + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            return;
        }
        done += static_cast<size_t>(n);
    }
    // EINVAL and EROFS mean that this kind of file cannot be synced, which is not counted as a
    // failure.
    if (syncEach_ && filecalls::syncData(fd_) != 0 && errno != EINVAL && errno != EROFS)
        failure_ = "cannot write the record " + path_ + ": " + std::strerror(errno);
    if (afterWrite) afterWrite();
}

void RecordWriter::finish() {
    // A pipe or a terminal cannot be synced (EINVAL): what was written is all there is.
    if (failure_.empty() && filecalls::syncAll(fd_) != 0 && errno != EINVAL && errno != EROFS)
        failure_ = "cannot write the record " + path_ + ": " + std::strerror(errno);
}

// Splits the events in two queues, since clock readings are asked for outside the waits. With an
// inner host and nothing to replay the host is live from the start, with offset 0; without an
// inner host it stays in replay, and a wait for a key then ends the program.
RecordingHost::RecordingHost(pc::Host* inner, RecordWriter* writer, bool virtualTiming, std::vector<RecordEvent> replay)
    : inner_(inner), writer_(writer), virtual_(virtualTiming) {
    for (RecordEvent& e : replay) (e.what == RecordEvent::What::Clock ? clocks_ : replay_).push_back(std::move(e));
    live_ = inner_ && replay_.empty() && clocks_.empty();
}

double RecordingHost::nowMs() { return live_ ? inner_->nowMs() + offset_ : now_; }

// In a replay the next recorded reading is returned, and it must have been made at this very step.
// Past the last one, a new reading is taken from the inner host and noted.
long long RecordingHost::timeOfDayHundredths() {
    const long long step = pc::machine().trap.steps;
    if (clockNext_ < clocks_.size()) {
        const RecordEvent& e = clocks_[clockNext_++];
        if (e.step != step) mismatch(&e, "the game reads the clock at step " + std::to_string(step));
        return e.hundredths;
    }
    // A new reading is allowed only with an inner host, outside a paced replay and with no
    // recorded inputs left; otherwise the game has strayed from its record.
    if (!inner_ || paced_ || next_ < replay_.size())
        mismatch(nullptr, "the game reads the clock at step " + std::to_string(step) + ", more often than recorded");
    // A resumed game may ask for the time before its next wait. It must be live before the reading
    // is noted, so that the note bears the running clock.
    if (!live_) goLive();
    RecordEvent e;
    e.what = RecordEvent::What::Clock;
    e.hundredths = inner_->timeOfDayHundredths();
    note(e);
    return e.hundredths;
}

// Wait numbers start again at 0 when the step changes. The kind is kept because chooseLanguage is
// called in the middle of a wait and has to know which one.
void RecordingHost::enterWait(pc::WaitKind kind) {
    kind_ = kind;
    const long long step = pc::machine().trap.steps;
    if (step != step_) {
        step_ = step;
        wait_ = 0;
    }
}

void RecordingHost::note(RecordEvent e) {
    if (!writer_) return;
    const long long step = pc::machine().trap.steps;
    e.step = step;
    // If the step has moved on since the last wait began, wait_ still counts for the old step, and
    // the event gets 0.
    e.wait = step == step_ ? wait_ : 0;
    e.ms = nowMs();
    writer_->write(recordEventLine(e));
    // The player is told once; the flag keeps later notes quiet while the game goes on unrecorded.
    if (!toldFailure_ && !writer_->failure().empty()) {
        toldFailure_ = true;
        tell(writer_->failure() + "; the game goes on without it");
    }
}

// Joins the two clocks: with the replay at 5000 ms and the inner host at 200, the offset is 4800
// and nowMs goes on from 5000.
void RecordingHost::goLive() {
    offset_ = now_ - inner_->nowMs();
    live_ = true;
}

void RecordingHost::wait(pc::WaitKind kind, std::optional<double> deadlineMs) {
    enterWait(kind);
    if (live_)
        liveWait(kind, deadlineMs);
    else
        replayWait(kind, deadlineMs);
    // The speaker's waits count only where they are the same again (virtual time); elsewhere no
    // input is taken in them.
    if (kind != pc::WaitKind::Sound || virtual_) ++wait_;
}

void RecordingHost::mismatch(const RecordEvent* at, const std::string& what) const {
    throw RecordMismatch{"the record does not fit this game" +
                         (at ? " at line " + std::to_string(at->line) : std::string(" after its last line")) + ": " +
                         what};
}

// Lets the inner host wait until the program's clock reaches untilMs. The loop is needed because
// that wait can return early. Keyboard and flags are noted before and put back after, so that what
// the viewer presses does not reach the game.
void RecordingHost::pace(double untilMs) {
    pc::Machine& m = pc::machine();
    while (inner_->nowMs() + offset_ < untilMs) {
        const size_t keys = m.keyboard.buffer.size();
        const bool f10 = m.keyboard.f10Pending;
        const bool close = m.keyboard.closeRequested;
        inner_->wait(pc::WaitKind::Pause, untilMs - offset_);
        // The viewer's keys are not the game's: F10 or a close stops the replay, any other key
        // skips to the next recorded input.
        const bool stop = (!f10 && m.keyboard.f10Pending) || (!close && m.keyboard.closeRequested);
        const bool skip = m.keyboard.buffer.size() > keys;
        m.keyboard.buffer.resize(std::min(keys, m.keyboard.buffer.size()));
        m.keyboard.f10Pending = f10;
        m.keyboard.closeRequested = close;
        if (stop) throw pc::ProgramEnd{0};
        // Moves the offset instead of waiting: for 900 with the inner clock at 400 it becomes 500,
        // which ends the loop and brings all later events forward as well.
        if (skip) offset_ = untilMs - inner_->nowMs();
    }
}

// Hands over all inputs recorded for this step and wait, then settles how the wait ends: at its
// deadline, at once because input came, by going live, or by ending the program.
void RecordingHost::replayWait(pc::WaitKind kind, std::optional<double> deadlineMs) {
    pc::Machine& m = pc::machine();
    if (next_ < replay_.size()) {
        const RecordEvent& e = replay_[next_];
        // The next input belongs to a place the game has already left, so it could no longer be
        // delivered.
        if (e.step < step_ || (e.step == step_ && e.wait < wait_))
            mismatch(&e, "the game went past step " + std::to_string(e.step) + " without waiting there");
    }
    bool delivered = false;
    while (next_ < replay_.size() && replay_[next_].step == step_ && replay_[next_].wait == wait_) {
        const RecordEvent& e = replay_[next_];
        if (e.kind != kind)
            mismatch(&e, std::string("it came in a wait for ") + kindWord(e.kind) + ", the game waits for " + kindWord(kind));
        // Called before now_ moves to the event's moment, so the callback can tell how long the
        // game had waited.
        if (onReplayed) onReplayed(e, now_);
        if (paced_) pace(e.ms);
        // The clock does not run back, even if an event's moment lies before the present one.
        now_ = std::max(now_, e.ms);
        if (e.what == RecordEvent::What::Language) {
            // Not an input: the wait goes on as it would without it.
            if (const std::optional<Language> chosen = languageNamed(e.key)) setLanguage(*chosen);
            ++next_;
            continue;
        }
        if (e.what == RecordEvent::What::Key) {
            if (!m.pushKey(e.key)) mismatch(&e, "the keyboard's buffer is full");
        } else if (e.what == RecordEvent::What::F10) {
            m.pressF10();
        } else {
            m.requestClose();
        }
        ++next_;
        delivered = true;
    }
    if (kind == pc::WaitKind::Sound || (kind == pc::WaitKind::Pause && !delivered)) {
        // As on the headless host: the speaker's wait and a pause that no key ends run their time.
        if (deadlineMs && *deadlineMs > now_) {
            if (paced_) pace(*deadlineMs);
            now_ = *deadlineMs;
        }
        return;
    }
    if (delivered) return;
    // A wait for a key or a line needs an input to end. Inputs are left, but for a later place, so
    // game and record differ.
    if (next_ < replay_.size())
        mismatch(&replay_[next_], std::string("the game waits for a ") + (kind == pc::WaitKind::Line ? "line" : "key") +
                                      " at step " + std::to_string(step_) + " and the record has none for it");
    // The record is done.
    if (inner_ && !paced_) {
        // An interrupted game has come back to where it stopped: it goes on on the inner host.
        goLive();
        // The same wait goes on live under the same number, so new input is noted where the record
        // stopped.
        liveWait(kind, deadlineMs);
        return;
    }
    if (paced_) {
        // The replay has shown all: the last screen stays until a key, F10 or a close.
        const size_t keys = m.keyboard.buffer.size();
        const bool f10 = m.keyboard.f10Pending;
        const bool close = m.keyboard.closeRequested;
        while (m.keyboard.buffer.size() == keys && m.keyboard.f10Pending == f10 && m.keyboard.closeRequested == close)
            inner_->wait(pc::WaitKind::Key, std::nullopt);
        throw pc::ProgramEnd{0};
    }
    // As a key script that ran out.
    throw pc::ProgramEnd{3};
}

void RecordingHost::liveWait(pc::WaitKind kind, std::optional<double> deadlineMs) {
    pc::Machine& m = pc::machine();
    auto& keyboard = m.keyboard;
    // Deadlines come on the program's clock, the inner host counts on its own.
    const std::optional<double> innerDeadline =
        deadlineMs ? std::optional<double>(*deadlineMs - offset_) : std::nullopt;
    if (kind == pc::WaitKind::Sound && !virtual_) {
        // How many of the speaker's waits a step takes depends on the real clock; input that comes
        // in one is kept for the next wait for a key or a pause, whose place is the same again.
        const size_t keys = keyboard.buffer.size();
        const bool f10 = keyboard.f10Pending;
        const bool close = keyboard.closeRequested;
        inner_->wait(kind, innerDeadline);
        for (size_t i = keys; i < keyboard.buffer.size(); ++i) heldKeys_.push_back(keyboard.buffer[i]);
        // Takes the new keys out again once they are held, so that the game does not see them
        // before they are recorded.
        keyboard.buffer.resize(std::min(keys, keyboard.buffer.size()));
        if (!close && keyboard.closeRequested) heldClose_ = true;
        else if (!f10 && keyboard.f10Pending) heldF10_ = true;
        keyboard.f10Pending = f10;
        keyboard.closeRequested = close;
        return;
    }
    bool delivered = false;
    // Handled before the held keys, so that the language line precedes them in the record and the
    // replay switches at the same point. It does not end the wait.
    if (kind != pc::WaitKind::Sound && !heldLanguage_.empty()) {
        const std::string code = std::exchange(heldLanguage_, "");
        chooseLanguage(code);
    }
    if (kind != pc::WaitKind::Sound && (!heldKeys_.empty() || heldF10_ || heldClose_)) {
        for (const std::string& key : heldKeys_)
            if (m.pushKey(key)) {
                RecordEvent e;
                e.kind = kind;
                e.key = key;
                note(e);
                delivered = true;
            }
        heldKeys_.clear();
        // When both were held the close wins and the F10 is dropped.
        for (const auto& [held, what] : {std::pair{heldF10_ && !heldClose_, RecordEvent::What::F10},
                                         std::pair{heldClose_, RecordEvent::What::Close}}) {
            if (!held) continue;
            what == RecordEvent::What::F10 ? m.pressF10() : m.requestClose();
            RecordEvent e;
            e.kind = kind;
            e.what = what;
            note(e);
            delivered = true;
        }
        heldF10_ = heldClose_ = false;
        // Held input ends this wait without asking the inner host; if no held key was taken, the
        // wait goes on below.
        if (delivered) return;
    }
    for (;;) {
        const size_t keys = keyboard.buffer.size();
        const bool f10 = keyboard.f10Pending;
        const bool close = keyboard.closeRequested;
        inner_->wait(kind, innerDeadline);
        // Entries past the former size came during this pass. They stay in the buffer for the game
        // and are copied to the record.
        for (size_t i = keys; i < keyboard.buffer.size(); ++i) {
            RecordEvent e;
            e.kind = kind;
            e.key = keyboard.buffer[i];
            note(e);
            delivered = true;
        }
        // Looks for a flag that went up during this pass, so one that was already set is not noted
        // twice.
        if ((!close && keyboard.closeRequested) || (!f10 && keyboard.f10Pending)) {
            RecordEvent e;
            e.kind = kind;
            e.what = !close && keyboard.closeRequested ? RecordEvent::What::Close : RecordEvent::What::F10;
            note(e);
            delivered = true;
        }
        // A wait returns here only with input or at its end, so that the steps it takes are the
        // same again in the replay.
        if (delivered || kind == pc::WaitKind::Sound) return;
        // An early return of the inner host without input leads to another pass; without a
        // deadline, only input ends the wait.
        if (deadlineMs && nowMs() >= *deadlineMs) return;
    }
}

// Returns false for an unknown code or outside live play. During a speaker's wait in real time the
// code is only held, a later choice replacing an earlier one, and liveWait calls this again in the
// next wait of another kind.
bool RecordingHost::chooseLanguage(const std::string& code) {
    const std::optional<Language> chosen = languageNamed(code);
    if (!chosen || !live_) return false;
    if (kind_ == pc::WaitKind::Sound && !virtual_) {
        heldLanguage_ = code;
        return true;
    }
    setLanguage(*chosen);
    RecordEvent e;
    e.kind = kind_;
    e.what = RecordEvent::What::Language;
    e.key = code;
    note(e);
    return true;
}

void RecordingHost::sound(const pc::SoundEntry& entry) {
    if (!inner_) {
        sounds_.push_back(entry);
        return;
    }
    if (!live_ && !paced_) return;   // a game resumed: what it played before is not played again
    pc::SoundEntry shifted = entry;
    // Start times are on the program's clock: with an offset of 4800, an entry for 5000 starts at
    // 200 on the inner host.
    shifted.startMs -= offset_;
    // A replay that skipped ahead drops what should have sounded before now.
    if (!live_ && (shifted.startMs < inner_->nowMs() || shifted.startMs < innerSoundEnd_)) return;
    innerSoundEnd_ = shifted.startMs + shifted.durationMs;
    inner_->sound(shifted);
}

void RecordingHost::keepExitScreen() {
    if (beforeExitScreen) beforeExitScreen();
    if (inner_) inner_->keepExitScreen();
}

void RecordingHost::tell(const std::string& line) {
    if (inner_)
        inner_->tell(line);
    else
        pc::Host::tell(line);
}

// False without an inner host, where nobody would hear it.
bool RecordingHost::narrates() const { return inner_ && inner_->narrates(); }

void RecordingHost::announce(const std::string& utf8) {
    // Silent while an interrupted game is brought back to where it stopped, as with its sounds.
    if (inner_ && (live_ || paced_)) inner_->announce(utf8);
}

void RecordingHost::cue(pc::Cue which) {
    if (inner_ && (live_ || paced_)) inner_->cue(which);
}

void keepRunChoices(RecordStart& start, const RunChoices& choices) {
    // One enhancement is enough for "on"; which ones were chosen is not kept in the record.
    start.comfort = !choices.enhancements.none();
    start.language = languageCode(choices.language);
    start.touch = choices.touch;
}
