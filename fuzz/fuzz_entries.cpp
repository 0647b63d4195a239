// The fuzz targets' entry functions: the picture loader, the typed line and its item, music strings
// the key-script parser and the terminal's key decoder, each with the checks that must hold for any input.
#include "fuzz/fuzz_entries.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <string_view>

#include "app/line_item.h"
#include "app/main_flow.h"
#include "dos/screen.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "platform/terminal/terminal_keys.h"

namespace fuzzing {

namespace {

// Each entry runs one input path of the program on arbitrary bytes and returns a message for the
// first rule it finds broken, or nullopt when the result holds. The picture, typed-line and music
// entries work on the one shared machine, so they reset it first to keep an earlier input from
// influencing this one. The two that need a host install a local one and remove it before it goes
// out of scope. KeyFeeder turns the input bytes into keys whenever the code under test waits.
// entryNamed gives callers the function behind a target name.
std::string_view asText(const uint8_t* data, size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// What a plane byte holds before the picture is loaded: a pattern no file byte is made to match.
uint8_t oldByte(size_t plane, size_t i) { return static_cast<uint8_t>(i * 31 + plane * 101 + 7); }

// A host on virtual time that types the fuzzed keys one per wait, and asks the program to stop
// (as a closed window does) when they have run out.
class KeyFeeder : public pc::Host {
public:
    // Only the pointer is kept, so the input must outlive the host.
    KeyFeeder(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t waits = 0;

    double nowMs() override { return now_; }
    long long timeOfDayHundredths() override { return 0; }
    void wait(pc::WaitKind kind, std::optional<double> deadlineMs) override {
        if (kind == pc::WaitKind::Sound) {
            // Virtual time moves only here, and only forwards. queueSound and drainSpeaker loop
            // until entries have ended by nowMs(), so without this jump a full queue would never
            // empty.
            if (deadlineMs && *deadlineMs > now_) now_ = *deadlineMs;
            return;
        }
        ++waits;   // waits for a key, not the beep's
        pc::Machine& m = pc::machine();
        // Once the bytes are used up, every further wait asks for the close again and delivers no
        // key.
        if (next_ >= size_) {
            m.requestClose();
            return;
        }
        std::string key(1, static_cast<char>(data_[next_++]));
        // A zero byte takes the next byte with it: 00 44 41 gives the two-byte key 00 44, then
        // "A". A zero at the very end of the input goes out alone as a one-byte key.
        if (key[0] == '\0' && next_ < size_) key += static_cast<char>(data_[next_++]);
        // The length is spelled out because the literal begins with a zero byte and would
        // otherwise make an empty string.
        if (key == std::string("\0D", 2))
            m.pressF10();   // F10 never reaches the line
        else
            m.pushKey(key);
    }
    void sound(const pc::SoundEntry&) override {}

private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
    double now_ = 0;
};

}  // namespace

Fault fuzzPicture(const uint8_t* data, size_t size) {
    char path[64];
    // The process id keeps fuzzing processes that run side by side from overwriting each other's
    // file.
    std::snprintf(path, sizeof path, "/tmp/vorlan-fuzz-picture-%d", static_cast<int>(::getpid()));
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return "cannot write the picture file " + std::string(path);
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written) return "cannot write the picture file " + std::string(path);

    pc::resetMachine();
    selectGraphicsMode();
    auto& planes = pc::machine().video.planes;
    // Each byte gets a value that depends on its plane and index, such as 2 * 31 + 101 + 7 = 170
    // for byte 2 of plane 1, so a byte the loader cleared or shifted shows up.
    for (size_t p = 0; p < 4; ++p)
        for (size_t i = 0; i < pc::PlaneBytes; ++i) planes[p][i] = oldByte(p, i);
    loadScreenPicture(path);
    // Removed before the checks, so that a fault returned from them leaves no file behind.
    std::remove(path);
    // Plane p's byte i comes from file offset 8000 p + i when the file reaches it, else it stays.
    for (size_t p = 0; p < 4; ++p)
        for (size_t i = 0; i < pc::PlaneBytes; ++i) {
            const size_t at = p * pc::PlaneBytes + i;
            // With a file of 8001 bytes, byte 0 of plane 1 (offset 8000) must be the file's last
            // byte, while byte 1 (offset 8001) must still hold 31 + 101 + 7 = 139.
            const uint8_t want = at < size ? data[at] : oldByte(p, i);
            if (planes[p][i] != want)
                return "a file of " + std::to_string(size) + " bytes: plane " + std::to_string(p) + " byte " +
                       std::to_string(i) + " is wrong";
        }
    if (pc::machine().video.mode != pc::ModeGraphics) return "the loader changed the screen mode";
    return std::nullopt;
}

Fault fuzzLineItem(const uint8_t* data, size_t size) {
    const std::string_view line = asText(data, size);
    const std::optional<std::string> item = parseLineItem(line);
    // Only a quote or a comma gives the parser a reason to refuse a line; without either, the
    // exact item can be worked out below.
    const bool quoteOrComma = line.find_first_of("\",") != std::string_view::npos;
    if (!item) {
        if (!quoteOrComma) return std::string("a line without quote or comma was refused");
        return std::nullopt;
    }
    // The item has to be one unbroken stretch of the line; an empty item passes, being found in
    // any text.
    if (line.find(*item) == std::string_view::npos) return std::string("the item is no part of the line");
    if (!quoteOrComma) {
        // Plain text: the line without its leading blanks and trailing spaces.
        size_t first = line.find_first_not_of(" \t");
        // A line of nothing but blanks puts both ends at its size, so the expected item is empty.
        if (first == std::string_view::npos) first = line.size();
        // Tabs are dropped in front but kept at the end: space, a, b, tab, space must give a, b,
        // tab.
        size_t last = line.size();
        while (last > first && line[last - 1] == ' ') --last;
        if (*item != line.substr(first, last - first)) return std::string("a plain line gave another item");
    }
    return std::nullopt;
}

// Feeds the bytes as keys and checks the state left afterwards. Three bytes allow at most four key
// waits: one for each key and one that meets the close request. The cursor may stand one column
// past the last, where a full row leaves it.
Fault fuzzTypedLine(const uint8_t* data, size_t size) {
    KeyFeeder host(data, size);
    pc::resetMachine();
    pc::installHost(host);
    selectGraphicsMode();
    hideKeyLine();
    setColour(9, 12);
    placeCursor(14, 15);
    const std::string name = readTypedLine();
    const pc::Video& v = pc::machine().video;
    Fault fault;
    if (name.size() > 255) fault = "a name of " + std::to_string(name.size()) + " characters";
    else if (v.cursorRow < 1 || v.cursorRow > pc::Rows || v.cursorColumn < 1 || v.cursorColumn > v.columns + 1)
        fault = "the cursor left the screen";
    else if (host.waits > size + 1)
        fault = "the line waited more often than keys came";
    else if (v.mode != pc::ModeGraphics)
        fault = "the line changed the screen mode";
    // The checks above set a fault instead of returning, so that the host is removed on every
    // path.
    pc::removeHost();
    return fault;
}

Fault fuzzMusic(const uint8_t* data, size_t size) {
    if (size > MaxMusicLength) return std::nullopt;
    pc::resetMachine();
    pc::HeadlessHost host;
    pc::installHost(host);
    playMusic(asText(data, size));
    const pc::Machine& m = pc::machine();
    Fault fault;
    // queueSound makes room before it appends, so even a long string must leave no more than the
    // limit.
    if (m.speaker.queue.size() > static_cast<size_t>(pc::SpeakerQueueSize)) fault = std::string("the queue overflowed");
    // End of the previous sound in milliseconds. Starts are compared with a tolerance of 1e-6, as
    // sums of fractional durations round.
    double end = 0;
    for (const pc::SoundEntry& e : host.soundEntries()) {
        // Stops at the first fault, so a later sound cannot replace its message.
        if (fault) break;
        // The same range playTone accepts; 0 is allowed.
        if (e.frequency < 0 || e.frequency > 32767) fault = "a tone of " + std::to_string(e.frequency) + " Hz";
        else if (!std::isfinite(e.durationMs) || e.durationMs <= 0) fault = std::string("a sound of no length");
        else if (e.startMs < end - 1e-6) fault = std::string("a sound starts before the one before it ended");
        end = e.startMs + e.durationMs;
    }
    if (!fault && (m.music.octave < 0 || m.music.octave > 6 || m.music.length < 1 || m.music.length > 64 ||
                   m.music.tempo < 32 || m.music.tempo > 255))
        fault = std::string("a music setting out of its range");
    pc::removeHost();
    return fault;
}

// Items read from bytes the parser never wrote stay within them and each moves on, the items
// typed ahead too: a reader of items that is handed anything cannot run away.
Fault readItemsOf(std::string_view code) {
    for (size_t at = 0; at < code.size();) {
        const size_t begin = at;
        const pc::ScriptItem item = pc::readScriptItem(code, at);
        if (at <= begin || at > code.size()) return std::string("an item read from any bytes ran outside them");
        const auto inside = [&](std::string_view part) {
            return part.empty() || (part.data() >= code.data() && part.data() + part.size() <= code.data() + code.size());
        };
        if (!inside(item.key)) return std::string("an item's keys point outside its bytes");
        if (item.kind == pc::ScriptItem::Kind::Ahead)
            for (const pc::ScriptItem inner : item.ahead)
                if (!inside(inner.key)) return std::string("keys typed ahead point outside their bytes");
    }
    return std::nullopt;
}

Fault fuzzKeyScript(const uint8_t* data, size_t size) {
    if (Fault fault = readItemsOf(asText(data, size))) return fault;
    pc::KeyScript script;
    try {
        script = pc::parseKeyScript(asText(data, size));
    } catch (const pc::ScriptError&) {
        return std::nullopt;   // a script error is a fine answer to a bad script
    }
    // Keys in a row: key strings one after the other, none cut off at the end.
    auto keyOk = [](std::string_view keys) {
        if (keys.empty()) return false;
        for (size_t at = 0; at < keys.size(); at += keys[at] == '\0' ? 2 : 1)
            if (keys[at] == '\0' && at + 1 >= keys.size()) return false;
        return true;
    };
    auto cellOk = [](pc::Cell cell) { return cell.row >= 1 && cell.row <= 25 && cell.column >= 1 && cell.column <= 80; };
    // The items read back one by one end where the script's bytes end, each within them.
    const std::string_view code = script.code();
    bool keysBefore = false;
    for (size_t at = 0; at < code.size();) {
        const size_t begin = at;
        const pc::ScriptItem item = pc::readScriptItem(code, at);
        if (at <= begin || at > code.size()) return std::string("an item read beyond its bytes");
        if (item.kind == pc::ScriptItem::Kind::Key && keysBefore) return std::string("keys in a row not joined");
        keysBefore = item.kind == pc::ScriptItem::Kind::Key;
        switch (item.kind) {
        case pc::ScriptItem::Kind::Key:
            if (!keyOk(item.key)) return std::string("a key that is no key string");
            break;
        case pc::ScriptItem::Kind::Wait:
            if (!std::isfinite(item.ms) || item.ms < 0) return std::string("a wait of no sensible length");
            break;
        case pc::ScriptItem::Kind::Ahead:
            for (const pc::ScriptItem inner : item.ahead) {
                if (inner.kind == pc::ScriptItem::Kind::Key && !keyOk(inner.key))
                    return std::string("a key typed ahead that is no key string");
                if (inner.kind == pc::ScriptItem::Kind::Click && !cellOk(inner.cell))
                    return std::string("a click typed ahead that is no text cell");
                if (inner.kind != pc::ScriptItem::Kind::Key && inner.kind != pc::ScriptItem::Kind::F10 &&
                    inner.kind != pc::ScriptItem::Kind::Click)
                    return std::string("typed ahead: something else than keys and clicks");
            }
            break;
        case pc::ScriptItem::Kind::F10:
            break;
        case pc::ScriptItem::Kind::Click:
            if (!cellOk(item.cell)) return std::string("a click that is no text cell");
            break;
        }
    }
    return std::nullopt;
}

Fault fuzzTerminalKeys(const uint8_t* data, size_t size) {
    if (size > MaxTerminalBytes) return std::nullopt;
    const std::string bytes(asText(data, size));
    std::string pending = bytes;
    std::vector<pc::TerminalKey> whole = pc::decodeTerminalKeys(pending, false);
    for (const pc::TerminalKey& k : pc::decodeTerminalKeys(pending, true)) whole.push_back(k);
    if (!pending.empty()) return std::string("bytes left over after the flush");
    const auto badKey = [](const std::vector<pc::TerminalKey>& keys) -> Fault {
        for (const pc::TerminalKey& k : keys) {
            if (k.kind == pc::TerminalKey::Kind::Key &&
                !((k.key.size() == 1 && k.key[0] != '\0') || (k.key.size() == 2 && k.key[0] == '\0')))
                return std::string("a key that is no key string");
            if (k.kind == pc::TerminalKey::Kind::Mouse &&
                (k.mouse.column < 1 || k.mouse.column > 9999 || k.mouse.row < 1 || k.mouse.row > 9999))
                return "a mouse report at " + std::to_string(k.mouse.column) + "," + std::to_string(k.mouse.row);
        }
        return std::nullopt;
    };
    if (Fault fault = badKey(whole)) return fault;
    // The same bytes with a wait longer than any sequence's between two parts (a slow link): what
    // is cut short there, and the rest of it that comes after, is dropped; every key is still a key,
    // and nothing waits once the time has passed.
    for (size_t cut = 1; cut < size; ++cut) {
        pc::TerminalKeyDecoder decoder;
        std::vector<pc::TerminalKey> keys = decoder.bytesArrived(std::string_view(bytes).substr(0, cut), 0);
        for (const pc::TerminalKey& k : decoder.timePassed(1e6)) keys.push_back(k);
        for (const pc::TerminalKey& k : decoder.bytesArrived(std::string_view(bytes).substr(cut), 2e6)) keys.push_back(k);
        for (const pc::TerminalKey& k : decoder.timePassed(1e9)) keys.push_back(k);
        if (decoder.dueMs()) return "bytes still waiting after a wait at byte " + std::to_string(cut);
        if (Fault fault = badKey(keys)) return fault;
    }
    // The same bytes as the host reads them, in pieces of every size arriving at once, then the
    // time a sequence cut short waits for its end.
    for (size_t piece = 1; piece < size; ++piece) {
        pc::TerminalKeyDecoder decoder;
        std::vector<pc::TerminalKey> split;
        for (size_t at = 0; at < size; at += piece)
            for (const pc::TerminalKey& k : decoder.bytesArrived(std::string_view(bytes).substr(at, piece), 0))
                split.push_back(k);
        for (const pc::TerminalKey& k : decoder.timePassed(1e9)) split.push_back(k);
        if (decoder.dueMs()) return std::string("bytes still waiting after the decoder's wait");
        if (split != whole)
            return "pieces of " + std::to_string(piece) + " bytes give " + std::to_string(split.size()) +
                   " keys, the whole " + std::to_string(whole.size());
    }
    return std::nullopt;
}

// Names match exactly; an unknown one gives nullptr, which the caller must test before calling.
Entry entryNamed(const std::string& target) {
    if (target == "picture") return fuzzPicture;
    if (target == "line_item") return fuzzLineItem;
    if (target == "typed_line") return fuzzTypedLine;
    if (target == "music") return fuzzMusic;
    if (target == "key_script") return fuzzKeyScript;
    if (target == "settings") return fuzzSettings;
    if (target == "user_dirs") return fuzzUserDirs;
    if (target == "terminal_keys") return fuzzTerminalKeys;
    return nullptr;
}

}  // namespace fuzzing
