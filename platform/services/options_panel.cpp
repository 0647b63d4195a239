// The options panel's entries, keys, lines and narration, and the changes it makes that every host
// makes alike.
#include "platform/services/options_panel.h"

#include <algorithm>

#include "platform/pc/cp437.h"
#include "platform/pc/messages.h"
#include "platform/pc/palette.h"

namespace pc {

namespace {

// The colours: white on blue, the entry in focus black on white, the note yellow; each pair reads
// at 8:1 or more.
constexpr uint8_t Ink = 15, Ground = 1, FocusInk = 0, FocusGround = 15, NoteInk = 14;
// Where an entry's value begins on its line (after the border, a space and the name).
constexpr int ValueColumn = 18;

// Each key is a NUL followed by a letter. The explicit length 2 is needed: built from the literal
// alone, the string would end at the NUL and be empty.
const std::string LeftKey("\0K", 2), RightKey("\0M", 2), UpKey("\0H", 2), DownKey("\0P", 2);

// The loop ends only because decodeUtf8 moves at forward; a sequence it yields nothing for is left
// out of the result.
std::u32string codePoints(const std::string& utf8Text) {
    std::u32string out;
    size_t at = 0;
    while (at < utf8Text.size())
        if (const std::optional<char32_t> ch = decodeUtf8(utf8Text, at)) out += *ch;
    return out;
}

// Text into a line's cells from column `from`, cut at column `to` (not included).
void put(std::vector<PanelCell>& line, int from, int to, const std::string& text, uint8_t fg, uint8_t bg) {
    // One code point fills one cell, so columns count characters, not bytes. Neither from nor to
    // is checked here: the caller keeps both within the line.
    int column = from;
    for (const char32_t ch : codePoints(text)) {
        if (column >= to) break;
        line[static_cast<size_t>(column++)] = PanelCell{ch, fg, bg};
    }
}

std::vector<PanelCell> boxLine(char32_t left, char32_t fill, char32_t right) {
    std::vector<PanelCell> line(OptionsPanel::Width, PanelCell{fill, Ink, Ground});
    line.front().ch = left;
    line.back().ch = right;
    return line;
}

// Counts code points, as put does. An odd spare cell falls on the right (5 free give column 2),
// and a text wider than the box starts at 1, which spares the left border.
int centred(const std::string& text) {
    const int length = static_cast<int>(codePoints(text).size());
    return std::max(1, (OptionsPanel::Width - length) / 2);
}

}  // namespace

// One pass over the pattern, so a "{1}" inside an inserted word stays as it is. "{1}: {2}" with
// "Sound" and "On" gives "Sound: On".
std::string fillPanelWords(const std::string& pattern, const std::string& first, const std::string& second) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? first : second;
            // With the loop's own step this passes all three characters of the placeholder.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The panel works on its own copy of the values. A note about the next start from an earlier
// opening is dropped.
void OptionsPanel::open(const PanelValues& values) {
    values_ = values;
    focus_ = 0;
    open_ = true;
    nextStartNoted_ = false;
}

// Changes only the panel's copy and tells whether anything changed; PanelChanges::apply is what
// carries a change out. The on/off entries ignore by, so left and right both flip them.
bool OptionsPanel::step(PanelEntry entry, int by) {
    PanelValues& v = values_;
    switch (entry) {
    case PanelEntry::Language: {
        // At least 1, so that a count of zero neither divides by zero nor upsets the clamp.
        const int n = std::max(1, v.languageCount);
        // Adding n keeps the remainder from going negative: with 3 languages, one step left from 0
        // is (0 - 1 + 3) % 3 = 2.
        const int next = (std::clamp(v.language, 0, n - 1) + by + n) % n;
        if (next == v.language) return false;
        v.language = next;
        return true;
    }
    case PanelEntry::Comfort: v.comfort = !v.comfort; return true;
    case PanelEntry::Sound: v.sound = !v.sound; return true;
    case PanelEntry::Speech:
        if (!v.speechAvailable) return false;
        v.speech = !v.speech;
        return true;
    case PanelEntry::Contrast: v.contrast = !v.contrast; return true;
    case PanelEntry::Scale: {
        const int n = std::max(1, v.largestScale);
        // Scales count from 1, so the step is taken from 0 and shifted back: with 4 as the
        // largest, a step right from 4 is (3 + 1 + 4) % 4 + 1 = 1.
        const int next = ((std::clamp(v.scale, 1, n) - 1 + by + n) % n) + 1;
        if (next == v.scale) return false;
        v.scale = next;
        return true;
    }
    case PanelEntry::Fullscreen: v.fullscreen = !v.fullscreen; return true;
    }
    return false;
}

OptionsPanel::Outcome OptionsPanel::key(const std::string& key) {
    Outcome out;
    if (!open_ || entries_.empty()) return out;
    if (key == "\x1b" || key == OptionsPanelKey) {
        open_ = false;
        out.closed = true;
        return out;
    }
    if (key == UpKey || key == DownKey) {
        const size_t n = entries_.size();
        // focus_ is unsigned, so n is added before 1 is taken away; from entry 0 the up key then
        // reaches the last one.
        focus_ = key == UpKey ? (focus_ + n - 1) % n : (focus_ + 1) % n;
        out.moved = true;
        return out;
    }
    int by = 0;
    if (key == LeftKey) by = -1;
    else if (key == RightKey || key == "\r" || key == " ") by = 1;
    if (by == 0) return out;
    const PanelEntry entry = entries_[focus_];
    // Left unset when step refuses or comes round to the same value, so the caller has nothing to
    // apply.
    if (step(entry, by)) out.changed = entry;
    return out;
}

OptionsPanel::Outcome OptionsPanel::click(int row) {
    Outcome out;
    const std::optional<size_t> entry = entryAtRow(row);
    if (!open_ || !entry) return out;
    // Compared before focus_ is overwritten, since a click on the entry already in focus is no
    // move.
    out.moved = focus_ != *entry;
    focus_ = *entry;
    // The space key acts on the entry in focus, so the focus has to be set first. A click thus
    // always steps forward.
    const Outcome changed = key(" ");
    out.changed = changed.changed;
    return out;
}

std::optional<size_t> OptionsPanel::entryAtRow(int row) const {
    const int first = rowOf(0);
    if (row < first || row >= first + static_cast<int>(entries_.size())) return std::nullopt;
    return static_cast<size_t>(row - first);
}

std::string OptionsPanel::nameOf(PanelEntry entry, const PanelWords& w) const {
    switch (entry) {
    case PanelEntry::Language: return w.language;
    case PanelEntry::Comfort: return w.comfort;
    case PanelEntry::Sound: return w.sound;
    case PanelEntry::Speech: return w.speech;
    case PanelEntry::Contrast: return w.contrast;
    case PanelEntry::Scale: return w.scale;
    case PanelEntry::Fullscreen: return w.fullscreen;
    }
    return "";
}

std::string OptionsPanel::valueOf(PanelEntry entry, const PanelWords& w) const {
    const auto onOff = [&w](bool on) { return on ? w.on : w.off; };
    switch (entry) {
    // The name comes from the words passed in, not from values_, so the caller must pass those of
    // the language to be shown.
    case PanelEntry::Language: return w.languageName;
    case PanelEntry::Comfort: return onOff(values_.comfort);
    case PanelEntry::Sound: return onOff(values_.sound);
    case PanelEntry::Speech: return values_.speechAvailable ? onOff(values_.speech) : w.notAvailable;
    case PanelEntry::Contrast: return onOff(values_.contrast);
    case PanelEntry::Scale: return std::to_string(values_.scale) + "x";
    case PanelEntry::Fullscreen: return onOff(values_.fullscreen);
    }
    return "";
}

// Three lines stand above the entries and five below, so 7 entries make 15 lines. entryAtRow finds
// entries through rowOf, which must agree with this layout.
std::vector<std::vector<PanelCell>> OptionsPanel::lines(const PanelWords& w) const {
    std::vector<std::vector<PanelCell>> out;
    out.push_back(boxLine(U'╔', U'═', U'╗'));
    out.push_back(boxLine(U'║', U' ', U'║'));
    put(out.back(), centred(w.title), Width - 1, w.title, Ink, Ground);
    out.push_back(boxLine(U'╟', U'─', U'╢'));
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::vector<PanelCell> line = boxLine(U'║', U' ', U'║');
        const bool focus = i == focus_;
        const uint8_t fg = focus ? FocusInk : Ink, bg = focus ? FocusGround : Ground;
        for (int c = 1; c < Width - 1; ++c) line[static_cast<size_t>(c)] = PanelCell{U' ', fg, bg};
        // The name is cut before column 17, which stays blank ahead of the value.
        put(line, 2, ValueColumn - 1, nameOf(entries_[i], w), fg, bg);
        const std::string value = valueOf(entries_[i], w);
        // The two spaces stand in for the arrow and its blank, so the value keeps its column as
        // the focus comes and goes.
        put(line, ValueColumn, Width - 1, focus ? "◄ " + value + " ►" : "  " + value, fg, bg);
        out.push_back(std::move(line));
    }
    out.push_back(boxLine(U'║', U' ', U'║'));
    // This line is there with or without the note, so the box keeps its height when the note
    // appears.
    out.push_back(boxLine(U'║', U' ', U'║'));
    if (nextStartNoted_) put(out.back(), 2, Width - 1, w.nextStart, NoteInk, Ground);
    out.push_back(boxLine(U'║', U' ', U'║'));
    put(out.back(), 2, Width - 1, w.keys, Ink, Ground);
    out.push_back(boxLine(U'║', U' ', U'║'));
    put(out.back(), 2, Width - 1, w.close, Ink, Ground);
    out.push_back(boxLine(U'╚', U'═', U'╝'));
    return out;
}

std::string OptionsPanel::saidEntry(const PanelWords& w) const {
    std::string said = fillPanelWords(w.entry, nameOf(focused(), w), valueOf(focused(), w));
    // One flag serves the whole panel: once it is set, both of these entries say the note,
    // whichever of them caused it.
    if (nextStartNoted_ && (focused() == PanelEntry::Comfort || focused() == PanelEntry::Language))
        said += " " + w.nextStart + ".";
    return said;
}

std::string OptionsPanel::saidOpening(const PanelWords& w) const { return w.opened + " " + saidEntry(w); }

const PanelWords& PanelChanges::words() const {
    static const PanelWords none;
    // This check must come first: with no words the clamp's upper bound would be -1, below its
    // lower one.
    if (setup_.words.empty()) return none;
    return setup_.words[static_cast<size_t>(std::clamp(setup_.language, 0, static_cast<int>(setup_.words.size()) - 1))];
}

void PanelChanges::remember(const Settings& change) {
    if (!settings_) return;
    tellPlayer(settings_->rememberChoice(change));
}

// Expects the panel to have stepped the entry already and reads the new value from it. Only that
// entry's field is set in change, so the other settings are not part of what is remembered.
void PanelChanges::apply(PanelEntry entry, OptionsPanel& panel) {
    const PanelValues& v = panel.values();
    Settings change;
    switch (entry) {
    case PanelEntry::Language: {
        if (setup_.words.empty()) return;
        setup_.language = std::clamp(v.language, 0, static_cast<int>(setup_.words.size()) - 1);
        // Without a chooseLanguage call, or when it answers false, the choice is still remembered
        // but waits for the next start.
        const bool now = setup_.chooseLanguage && setup_.chooseLanguage(setup_.language);
        change.language = setup_.words[static_cast<size_t>(setup_.language)].code;
        if (!now) {
            panel.noteNextStart();
        } else {
            // Moves on only when the running game has switched, so speech keeps to the language
            // the game is really in.
            gameLanguage_ = *change.language;
            if (speech_) speech_->speakLanguage(gameLanguage_);
        }
        break;
    }
    case PanelEntry::Comfort:
        // Comfort changes what the game does from its first screen on: the game under way goes
        // on as it began, and the next start has it.
        panel.noteNextStart();
        setup_.comfort = v.comfort;
        change.comfort = v.comfort;
        break;
    case PanelEntry::Speech:
        // Started at most once: switching speech off leaves speech_ in place, and switching it on
        // again uses the same one.
        if (v.speech && !speech_ && setup_.startSpeech) {
            speech_ = setup_.startSpeech();
            // Opened with the run's language, which the panel may have changed since.
            if (speech_ && !gameLanguage_.empty()) speech_->speakLanguage(gameLanguage_);
        }
        if (v.speech && !speech_) {
            // The service cannot be had after all: the panel says so, and nothing is remembered.
            panel.values().speech = false;
            // From now on step refuses this entry and valueOf shows it as not available.
            panel.values().speechAvailable = false;
            setup_.startSpeech = nullptr;
            return;
        }
        change.speech = v.speech;
        break;
    // The panel holds sound on, the setting holds mute, hence the inversion.
    case PanelEntry::Sound: change.mute = !v.sound; break;
    case PanelEntry::Contrast: change.contrast = contrastWord(v.contrast ? Contrast::High : Contrast::Original); break;
    case PanelEntry::Scale:
    case PanelEntry::Fullscreen:
        // The window's own: the host remembers what it made of them (Alt+Enter's way).
        return;
    }
    remember(change);
}

}  // namespace pc
