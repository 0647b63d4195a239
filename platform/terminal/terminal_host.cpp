// The terminal host: presents the screen as changed terminal cells at most 60 times a second,
// turns the terminal's bytes into keys, and blocks in poll() on the keyboard and the signal pipe.
#include "platform/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/services/ansi.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/services/time_of_day.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_session.h"
#include "platform/speaker/speaker_player.h"
#include "platform/pc/cp437.h"
#include "platform/pc/messages.h"
#include "platform/pc/narration_keys.h"
#include "platform/pc/trace.h"

namespace pc {

namespace {

constexpr double PresentIntervalMs = 1000.0 / 60;

ColourDepth colourDepthOfTerminal() { return colourDepthOf(std::getenv("COLORTERM"), std::getenv("TERM")); }

// The request to make the terminal larger, broken into lines that fit its width and centred in it.
std::string tooSmallRequest(const std::string& text, int columns, int rows) {
    const std::vector<std::string> lines = wrapWords(text, columns);
    std::string out = "\x1b[0m\x1b[2J";
    const int top = std::max(1, (rows - static_cast<int>(lines.size())) / 2 + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = top + static_cast<int>(i);
        const int column = std::max(1, (columns - static_cast<int>(lines[i].size())) / 2 + 1);
        out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" + lines[i];
    }
    return out;
}

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

class TerminalHost final : public Host {
public:
    explicit TerminalHost(const TerminalOptions& options)
        : options_(options),
          depth_(colourDepthOfTerminal()),
          panel_({PanelEntry::Language, PanelEntry::Comfort, PanelEntry::Sound, PanelEntry::Speech, PanelEntry::Contrast}),
          muted_(switchOn(options.run, &Settings::mute)),
          speaking_(options.speech != nullptr) {
        if (options_.panel) changes_ = std::make_unique<PanelChanges>(*options_.panel, options_.settings, options_.speech);
    }
    ~TerminalHost() override;

    bool open(std::string& error);

    // The game's clock stands still while the options panel is open: that time is left out.
    double nowMs() override { return (panel_.isOpen() ? panelOpenedMs_ : realMs()) - pausedMs_; }
    // The real clock, which goes on while the panel is open: the screen's refresh and the keys' timing.
    double realMs() const { return monotonicMs() - startMs_; }
    long long timeOfDayHundredths() override;
    void wait(WaitKind kind, std::optional<double> deadlineMs) override;
    void sound(const SoundEntry& entry) override;
    // The exit panel stays in the terminal once the game has given it back, above the shell's
    // prompt; printing the narration, the panel was told in its words instead.
    void keepExitScreen() override {
        if (!options_.narrate) exitPanel_ = exitPanelAnsi(machine().video, contrast_);
    }
    bool narrates() const override { return options_.narrate || (speaking_ && speech()); }
    // Printed as one plain line and spoken, as the options say.
    void announce(const std::string& utf8) override;
    // Spoken narration only: through the speech service's sound icons, never the emulated speaker.
    void cue(Cue which) override {
        if (speaking_ && speech()) speech()->cue(which);
    }
    // The next present draws the whole screen again in the colours chosen.
    void setContrast(Contrast contrast) override {
        contrast_ = contrast;
        shown_.clear();
    }

    // The player chose this while playing: remembered in the settings file at once; a failure to
    // write it is told once, below the game.
    void rememberChoice(const Settings& change) {
        if (options_.settings) tellPlayer(options_.settings->rememberChoice(change));
    }

private:
    TerminalOptions options_;
    StopQuestion stopQuestion_;
    ColourDepth depth_;
    OptionsPanel panel_;
    // The panel's changes beside the terminal's own; nullptr: no panel (F2 is the game's).
    std::unique_ptr<PanelChanges> changes_;
    double pausedMs_ = 0;
    double panelOpenedMs_ = 0;
    // The panel drawn last (0: none), against the one to draw.
    uint64_t panelGeneration_ = 0;
    uint64_t shownPanel_ = 0;
    bool muted_ = false;
    bool speakerHasDevice_ = false;
    bool speaking_ = false;
    bool hintSaid_ = false;
    Contrast contrast_ = contrastNamed(options_.run.contrast.value_or("original").c_str());
    // The graphics mode's ground shade of the frame shown (-1: the text mode).
    int shownGround_ = -1;
    double startMs_ = monotonicMs();
    // What the terminal shows: the cells of the last frame presented (empty: unknown).
    std::vector<TerminalCell> shown_;
    uint64_t shownGeneration_ = ~uint64_t{0};
    double lastPresentMs_ = -1e9;
    int columns_ = TerminalColumns;
    int rows_ = TerminalRows;
    bool tooSmallShown_ = false;
    // In a terminal of 24 rows, the row of the 25 that the frame shown leaves out (0: none).
    int leftOut_ = 0;
    // The left mouse button, for clicks.
    PointerButton leftButton_;
    // The keyboard's bytes, a sequence still incomplete among them.
    TerminalKeyDecoder keys_;
    bool inputClosed_ = false;
    // What is left in the terminal when the host goes (the exit panel); empty: nothing.
    std::string exitPanel_;
    std::unique_ptr<SpeakerPlayer> speaker_;

    // Printing the narration, no screen is drawn, so none is too small.
    bool tooSmall() const { return !options_.narrate && (columns_ < TerminalColumns || rows_ < LeastTerminalRows); }
    // The keys kept for the narration: what they say is told again; false for every other key.
    bool narrationKey(const std::string& key);
    Speech* speech() const { return changes_ ? changes_->speech() : options_.speech; }
    // The options panel: opened by F2, a key while it is open, its effects, drawn and said.
    void openPanel();
    void closePanel();
    void panelDid(const OptionsPanel::Outcome& outcome);
    // A click while the panel is open: on an entry's row it changes that entry.
    void panelClick(const MouseReport& report);
    // The panel's upper left corner in the game's 80x25 (row and column from 0), for its lines.
    static std::pair<int, int> panelCorner(size_t lines);
    void say(const std::string& text);
    void measure();
    // Presents the screen if it changed and the last present was a refresh ago; returns when the
    // next present may happen (0 when nothing waits to be shown).
    double presentIfDue(double now);
    // Delivers decoded keys; true when something reached the machine.
    bool deliver(const std::vector<TerminalKey>& keys);
    // A mouse report: the key of a click (the left button pressed and released on one place).
    std::optional<std::string> click(const MouseReport& report);
    // Reads what the keyboard sent; true when input was delivered.
    bool readInput(double now);
    // Whether the keyboard sent bytes that wait to be read.
    static bool inputWaiting();
};

TerminalHost::~TerminalHost() {
    speaker_.reset();  // what was queued last is still heard
    closeTerminalSession();
    if (!exitPanel_.empty()) {
        std::fputs(exitPanel_.c_str(), stdout);
        std::fflush(stdout);
    }
    // The messages told while the game's screen was up are read below the panel it leaves.
    holdMessages(false);
}

bool TerminalHost::open(std::string& error) {
    // The game's screen needs cursor addressing, the alternate screen and colours, which a dumb
    // terminal, or one whose type is not known, may not have: its codes would show as text.
    if (!options_.narrate) {
        const char* term = std::getenv("TERM");
        const std::string how = "play with --narrate (the game as plain lines) or --headless";
        if (!term || !*term) {
            error = "the terminal's type is not known (TERM is not set), so the game's screen cannot be shown; " + how;
            return false;
        }
        if (std::string(term) == "dumb") {
            error = "a dumb terminal (TERM=dumb) cannot show the game's screen; " + how;
            return false;
        }
    }
    // The speaker's messages come before the alternate screen, so they stay readable above the
    // game once it ends.
    if (haveTerminal()) {
        const bool device = !switchOn(options_.run, &Settings::mute) && options_.makeSpeakerDevice;
        speaker_ = std::make_unique<SpeakerPlayer>(SpeakerOptions{switchOn(options_.run, &Settings::speakerFilter)},
                                                   device ? options_.makeSpeakerDevice() : nullptr);
        speakerHasDevice_ = device;
    }
    if (!openTerminalSession(error, options_.narrate)) return false;
    measure();
    return true;
}

long long TerminalHost::timeOfDayHundredths() { return localTimeOfDayHundredths(); }

// Sound turned off in the panel: the speaker's entries go unheard, with the same timing.
void TerminalHost::sound(const SoundEntry& entry) {
    if (speaker_ && !muted_) speaker_->sound(entry);
}

void TerminalHost::say(const std::string& text) {
    if (!narrates()) return;
    if (speech()) speech()->stop();
    announce(text);
}

void TerminalHost::openPanel() {
    PanelValues v;
    v.language = changes_->setup().language;
    v.languageCount = static_cast<int>(changes_->setup().words.size());
    v.comfort = changes_->setup().comfort;
    v.sound = !muted_;
    v.speech = speaking_ && speech();
    v.speechAvailable = changes_->speechAvailable();
    v.contrast = contrast_ == Contrast::High;
    panelOpenedMs_ = realMs();
    panel_.open(v);
    leftButton_.cancel();
    ++panelGeneration_;
    traceEvent("options-opened");
    say(panel_.saidOpening(changes_->words()));
}

void TerminalHost::closePanel() {
    // The panel's time is left out of the game's clock from here on.
    pausedMs_ += realMs() - panelOpenedMs_;
    panel_.close();
    ++panelGeneration_;
    traceEvent("options-closed");
    say(changes_->words().closed);
}

void TerminalHost::panelDid(const OptionsPanel::Outcome& outcome) {
    if (outcome.closed) {
        closePanel();
        return;
    }
    if (outcome.changed) {
        const PanelValues& v = panel_.values();
        if (*outcome.changed == PanelEntry::Sound) {
            muted_ = !v.sound;
            // A game started muted has no sound device yet: it is opened now, where there is one.
            if (!muted_ && !speakerHasDevice_ && options_.makeSpeakerDevice && haveTerminal()) {
                speaker_ = std::make_unique<SpeakerPlayer>(SpeakerOptions{switchOn(options_.run, &Settings::speakerFilter)},
                                                           options_.makeSpeakerDevice());
                speakerHasDevice_ = true;
            }
        }
        if (*outcome.changed == PanelEntry::Contrast) setContrast(v.contrast ? Contrast::High : Contrast::Original);
        changes_->apply(*outcome.changed, panel_);
        if (*outcome.changed == PanelEntry::Speech) speaking_ = panel_.values().speech;
        traceEvent("options-changed");
    }
    if (outcome.changed || outcome.moved) {
        ++panelGeneration_;
        say(panel_.saidEntry(changes_->words()));
    }
}

void TerminalHost::measure() {
    int columns = 0, rows = 0;
    if (terminalSize(columns, rows)) {
        columns_ = columns;
        rows_ = rows;
    }
    // Whatever the terminal showed is gone or moved: the next present draws everything.
    shown_.clear();
    tooSmallShown_ = false;
}

void TerminalHost::announce(const std::string& utf8) {
    if (options_.narrate) {
        // One line each: a line end inside an announcement would split it.
        std::string line = utf8;
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        if (!writeAll(line + "\n")) inputClosed_ = true;
    }
    if (speaking_ && speech()) speech()->say(utf8);
    // The first announcement is followed by the options panel's key.
    if (!hintSaid_ && changes_ && narrates()) {
        hintSaid_ = true;
        announce(changes_->words().hint);
    }
}

bool TerminalHost::narrationKey(const std::string& key) {
    // Whatever key it is, what was still being said gives way to what it brings.
    if (speech()) speech()->stop();
    std::string text;
    if (!narrates() || !narrationKeyText(key, text)) return false;
    traceKey("key-kept", key);
    announce(text);
    return true;
}

double TerminalHost::presentIfDue(double now) {
    if (options_.narrate) return 0;
    if (tooSmall()) {
        if (!tooSmallShown_) {
            writeAll(tooSmallRequest(options_.tooSmallText, columns_, rows_));
            tooSmallShown_ = true;
        }
        return 0;
    }
    const Video& video = machine().video;
    if (!shown_.empty() && video.generation == shownGeneration_ && shownPanel_ == panelGeneration_) return 0;
    if (now < lastPresentMs_ + PresentIntervalMs) return lastPresentMs_ + PresentIntervalMs;
    std::vector<TerminalCell> next = terminalCells(video);
    if (panel_.isOpen() && changes_) {
        // The panel over the game's screen, in the middle of its 80x25; never in video memory.
        const std::vector<std::vector<PanelCell>> lines = panel_.lines(changes_->words());
        const auto [top, left] = panelCorner(lines.size());
        for (size_t r = 0; r < lines.size() && top + static_cast<int>(r) < TerminalRows; ++r)
            for (size_t c = 0; c < lines[r].size(); ++c) {
                TerminalCell& cell = next[static_cast<size_t>((top + static_cast<int>(r)) * TerminalColumns + left) + c];
                cell = TerminalCell{utf8(lines[r][c].ch), lines[r][c].fg, lines[r][c].bg, false, false};
            }
    }
    // In 24 rows one row gives way; when another one has to, every row below it moves.
    const int leftOut = rows_ < TerminalRows ? rowGivingWay(next) : 0;
    if (leftOut != leftOut_) shown_.clear();
    leftOut_ = leftOut;
    // In high contrast every colour shows as it does on the screen's ground: another ground changes
    // the colours of the cells that stay.
    const int ground = video.graphics() ? video.groundShade & 15 : -1;
    if (contrast_ == Contrast::High && ground != shownGround_) shown_.clear();
    shownGround_ = ground;
    // A larger terminal shows the game in its middle.
    const int top = (rows_ - (leftOut ? TerminalRows - 1 : TerminalRows)) / 2 + 1;
    const int left = (columns_ - TerminalColumns) / 2 + 1;
    std::string bytes = shown_.empty() ? "\x1b[0m\x1b[2J" : "";
    bytes += paintDifference(shown_, next, top, left, depth_, leftOut, contrast_, ground);
    if (!bytes.empty() && !writeAll(bytes)) inputClosed_ = true;
    traceEvent("frame-presented");
    shown_ = std::move(next);
    shownGeneration_ = video.generation;
    shownPanel_ = panelGeneration_;
    lastPresentMs_ = now;
    return 0;
}

std::optional<std::string> TerminalHost::click(const MouseReport& report) {
    const Machine& m = machine();
    const std::optional<Cell> cell = cellAtTerminalPosition(m.video, report.column, report.row, columns_, rows_, leftOut_);
    if (report.action == MouseReport::Action::Press) {
        if (report.button == 0)
            leftButton_.press(m.pointer, cell);
        else
            leftButton_.cancel();  // another button while the left one is down: no click
        return std::nullopt;
    }
    // SGR names the button released; the older reports do not (3).
    if (report.action == MouseReport::Action::Release && (report.button == 0 || report.button == 3))
        return leftButton_.release(m.pointer, cell);
    return std::nullopt;  // motion and the wheel mean nothing to the game
}

std::pair<int, int> TerminalHost::panelCorner(size_t lines) {
    return {std::max(0, (TerminalRows - static_cast<int>(lines)) / 2), (TerminalColumns - OptionsPanel::Width) / 2};
}

void TerminalHost::panelClick(const MouseReport& report) {
    // A left button's release on an entry's row changes it, as a click in the window does. SGR
    // names the button released; the older reports do not (3).
    if (report.action != MouseReport::Action::Release || (report.button != 0 && report.button != 3)) return;
    const std::optional<Cell> area = areaAtTerminalPosition(report.column, report.row, columns_, rows_, leftOut_);
    if (!area) return;
    const auto [top, left] = panelCorner(panel_.lines(changes_->words()).size());
    if (area->column - 1 < left || area->column - 1 >= left + OptionsPanel::Width) return;
    panelDid(panel_.click(area->row - 1 - top));
}

bool TerminalHost::deliver(const std::vector<TerminalKey>& keys) {
    Machine& m = machine();
    bool delivered = false;
    for (const TerminalKey& key : keys) {
        if (panel_.isOpen()) {
            // The panel takes the keys while it is open; F10 ends the game from it as from anywhere.
            if (key.kind == TerminalKey::Kind::Key) {
                panelDid(panel_.key(key.key));
                continue;
            }
            if (key.kind == TerminalKey::Kind::Mouse) {
                panelClick(key.mouse);
                continue;
            }
            if (key.kind != TerminalKey::Kind::F10) continue;
            closePanel();
        }
        if (key.kind == TerminalKey::Kind::Key && changes_ && key.key == OptionsPanelKey) {
            // The panel's, never the game's; it opens even while the terminal is too small, to be
            // heard (printed or spoken) or seen once the terminal grows.
            openPanel();
            continue;
        }
        if (key.kind == TerminalKey::Kind::Mouse) {
            // A click is the key of the place clicked; while the game cannot be seen, no place is.
            if (const std::optional<std::string> clicked = click(key.mouse)) {
                if (speech()) speech()->stop();
                delivered = pushClickKey(m, *clicked) || delivered;
            }
        } else if (key.kind == TerminalKey::Kind::F10) {
            if (speech()) speech()->stop();
            if (narrates() && !stopQuestion_.ends(nowMs(), m.narration.askStop)) {
                traceEvent("key-kept F10");
                announce(m.narration.askStop);
                continue;
            }
            traceEvent("key-received F10");
            m.pressF10();
            delivered = true;
        } else if (narrationKey(key.key)) {
            // Kept for the narration: it never reaches the game.
        } else if (!tooSmall()) {
            // While the game cannot be seen only F10 counts: keys would act blindly.
            traceKey("key-received", key.key);
            m.pushKey(key.key);
            delivered = true;
        }
    }
    return delivered;
}

bool TerminalHost::inputWaiting() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR));
}

bool TerminalHost::readInput(double now) {
    char bytes[256];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        // The terminal is gone: the game ends as it does when the window closes.
        inputClosed_ = true;
        if (panel_.isOpen()) closePanel();
        machine().requestClose();
        return true;
    }
    if (n < 0) return false;
    return deliver(keys_.bytesArrived(std::string_view(bytes, static_cast<size_t>(n)), now));
}

void TerminalHost::wait(WaitKind, std::optional<double> deadlineMs) {
    Machine& m = machine();
    for (;;) {
        const SessionSignals signals = takeSessionSignals();
        if (signals.resize) measure();
        if (signals.close) {
            // A signal ends the game from the panel as from anywhere: the panel goes first, so
            // that the game's clock runs on to its exit screen.
            if (panel_.isOpen()) closePanel();
            m.requestClose();
            return;
        }
        // Whatever the program drew is on screen before it waits. The screen and the keys' timing
        // go by the real clock; while the panel is open the game's deadline waits with its clock.
        const double now = realMs();
        const bool paused = panel_.isOpen();
        std::optional<double> wake;
        if (deadlineMs && !paused) wake = *deadlineMs + (now - nowMs());
        const auto earliest = [&wake](double t) { wake = wake ? std::min(*wake, t) : t; };
        if (const double nextPresent = presentIfDue(now)) earliest(nextPresent);
        if (const std::optional<double> due = keys_.dueMs()) {
            // No more bytes came in time: a lone ESC is the Escape key, a sequence cut short goes.
            if (now >= *due) {
                // Bytes that came while the program itself was kept from running (a loaded
                // machine) came in time: they are read before the wait is taken as over.
                if (!inputClosed_ && inputWaiting()) {
                    if (readInput(now)) return;
                    continue;
                }
                const uint64_t panelBefore = panelGeneration_;
                if (deliver(keys_.timePassed(now))) return;
                // A lone Escape closed the panel, or moved in it: shown before the next sleep.
                if (panelGeneration_ != panelBefore) continue;
            } else {
                earliest(*due);
            }
        }
        if (deadlineMs && !panel_.isOpen() && nowMs() >= *deadlineMs) return;

        pollfd fds[2] = {{sessionWakeDescriptor(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const nfds_t count = inputClosed_ ? 1 : 2;
        int timeout = -1;
        if (wake) timeout = static_cast<int>(std::ceil(std::max(0.0, *wake - now)));
        if (speaker_) speaker_->traceToneStarts();
        if (tracing()) {
            // Lines still in the buffer reach the file within about 100 ms, even while idle.
            traceFlushIfDue();
            if (timeout < 0 || timeout > 100) timeout = 100;
        }
        const int ready = poll(fds, count, timeout);
        if (ready > 0 && count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            if (readInput(realMs())) return;
        }
    }
}

}  // namespace

bool haveTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

std::unique_ptr<Host> makeTerminalHost(const TerminalOptions& options, std::string& error) {
    auto host = std::make_unique<TerminalHost>(options);
    if (!host->open(error)) return nullptr;
    return host;
}

}  // namespace pc
