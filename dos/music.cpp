// Music-macro strings: notes, rests, lengths, tempo, octaves and articulation, into the speaker queue.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/screen.h"
#include "dos/speaker_queue.h"
#include "dos/step_internal.h"
#include "platform/pc/machine.h"

namespace {

constexpr double UnitMs = 2.5;  // one time unit of the music string: 1/400 s
// The notes C, C#, D ... B of the top octave (6), in Hz.
constexpr int TopOctave[12] = {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};
constexpr int MaxDots = 30;  // more dots change no whole unit any more

struct Piece {
    int frequency;  // 0: silence
    long long units;
};

class Parser {
public:
    // At most two pieces per character (a note and its silent tail): one allocation for the
    // game's strings.
    explicit Parser(std::string_view text) : text_(text) { pieces_.reserve(std::min<size_t>(2 * text.size(), 64)); }

    // Reads the whole string into pieces; an invalid command ends it there.
    std::vector<Piece> run() {
        while (skipBlanks(), pos_ < text_.size())
            if (!command()) break;
        return std::move(pieces_);
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    std::vector<Piece> pieces_;

    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    // Commands in either case; only ASCII letters are commands, whatever the locale.
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    char next() { return upper(text_[pos_++]); }
    bool peekIs(char c) {
        skipBlanks();
        return pos_ < text_.size() && upper(text_[pos_]) == c;
    }
    // A number after a command, or nothing when no digit follows. Digits beyond any valid value
    // are still read but the value stays capped, so that huge numbers are merely out of range.
    std::optional<long long> number() {
        skipBlanks();
        if (pos_ >= text_.size() || !isDigit(text_[pos_])) return std::nullopt;
        long long value = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            value = std::min(value * 10 + (text_[pos_] - '0'), 1'000'000LL);
            ++pos_;
        }
        return value;
    }
    int dots() {
        int count = 0;
        while (peekIs('.')) {
            ++pos_;
            ++count;
        }
        return count;
    }
    static bool within(const std::optional<long long>& n, long long lo, long long hi) {
        return n && *n >= lo && *n <= hi;
    }

    // D = 96000 / (T x L) units, each dot adding half of the previous addition, rounded down
    // once on the exact value.
    static long long duration(int length, int dotCount) {
        const auto& music = pc::machine().music;
        const int d = std::min(dotCount, MaxDots);
        const long long numerator = 96000LL * ((2LL << d) - 1);
        const long long denominator = static_cast<long long>(music.tempo) * length * (1LL << d);
        return numerator / denominator;
    }

    void note(int frequency, long long units) {
        long long on = units, off = 0;
        switch (pc::machine().music.articulation) {
        case pc::Articulation::Normal:
            on = std::max(1LL, 7 * units / 8);
            off = units / 8;
            break;
        case pc::Articulation::Legato:
            break;
        case pc::Articulation::Staccato:
            on = std::max(1LL, 3 * units / 4);
            off = units / 4;
            break;
        }
        pieces_.push_back({frequency, on});
        if (off > 0) pieces_.push_back({0, off});
    }
    void rest(long long units) { pieces_.push_back({0, units}); }

    // A note of the given semitone (0-11) in the given octave, rounded half up.
    static int pitch(int octave, int semitone) {
        const int shift = 6 - octave;
        const int top = TopOctave[semitone];
        return shift == 0 ? top : (top + (1 << (shift - 1))) >> shift;
    }

    bool command() {
        auto& music = pc::machine().music;
        const char c = next();
        switch (c) {
        case 'M': {
            skipBlanks();
            if (pos_ >= text_.size()) return false;
            switch (next()) {
            case 'F': music.foreground = true; return true;
            case 'B': music.foreground = false; return true;
            case 'N': music.articulation = pc::Articulation::Normal; return true;
            case 'L': music.articulation = pc::Articulation::Legato; return true;
            case 'S': music.articulation = pc::Articulation::Staccato; return true;
            default: return false;
            }
        }
        case 'O': {
            const auto n = number();
            if (!within(n, 0, 6)) return false;
            music.octave = static_cast<int>(*n);
            return true;
        }
        case 'L': {
            const auto n = number();
            if (!within(n, 1, 64)) return false;
            music.length = static_cast<int>(*n);
            return true;
        }
        case 'T': {
            const auto n = number();
            if (!within(n, 32, 255)) return false;
            music.tempo = static_cast<int>(*n);
            return true;
        }
        case 'P': {
            const auto n = number();
            if (!within(n, 1, 64)) return false;
            rest(duration(static_cast<int>(*n), dots()));
            return true;
        }
        case 'N': {
            const auto n = number();
            if (!within(n, 0, 84)) return false;
            const long long units = duration(music.length, dots());
            if (*n == 0)
                rest(units);
            else
                note(pitch(static_cast<int>((*n - 1) / 12), static_cast<int>((*n - 1) % 12)), units);
            return true;
        }
        case '<':
            if (music.octave > 0) --music.octave;
            return true;
        case '>':
            if (music.octave < 6) ++music.octave;
            return true;
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
            return letterNote(c);
        default:
            return false;
        }
    }

    bool letterNote(char letter) {
        static constexpr int Semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        int semitone = Semitone[letter - 'A'];
        if (pos_ < text_.size()) {
            const char mark = text_[pos_];
            if (mark == '#' || mark == '+') {
                // No black key lies above B or E.
                if (letter == 'B' || letter == 'E') return false;
                ++semitone;
                ++pos_;
            } else if (mark == '-') {
                // No black key lies below C or F. A flat is the sharp of the letter below in the
                // same octave.
                if (letter == 'C' || letter == 'F') return false;
                --semitone;
                ++pos_;
            }
        }
        int length = pc::machine().music.length;
        if (const auto n = number()) {
            if (!within(n, 1, 64)) return false;
            length = static_cast<int>(*n);
        }
        note(pitch(pc::machine().music.octave, semitone), duration(length, dots()));
        return true;
    }
};

}  // namespace

namespace {

// The last string played: what it gave with the settings it began with. A string's notes and the
// settings it leaves depend on nothing else, and the game plays the same string many times in a
// row (52 clicks of the shuffle), so the same string with the same settings is read only once.
struct LastString {
    std::string text;
    pc::Music before;
    pc::Music after;
    std::vector<Piece> pieces;
    bool valid = false;
};

const std::vector<Piece>& piecesOf(std::string_view music) {
    static LastString last;
    auto& settings = pc::machine().music;
    if (last.valid && last.text == music && last.before == settings) {
        settings = last.after;
        return last.pieces;
    }
    last.valid = false;
    last.before = settings;
    last.pieces = Parser(music).run();
    last.after = settings;
    last.text = music;
    last.valid = true;
    return last.pieces;
}

}  // namespace

void playMusic(std::string_view music) {
    dos_detail::passStep();
    for (const Piece& piece : piecesOf(music))
        dos_detail::queueSound(piece.frequency, static_cast<double>(piece.units) * UnitMs);
    if (pc::machine().music.foreground) dos_detail::drainSpeaker();
}
