// The window host: the emulated PC in an SDL2 window, with the PC speaker on the sound device.
// Events are turned into keys here, once, at the border; the program blocks only in wait(), on the
// event queue, with a timeout only when something is due (a present, the blink, a notice).
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif
#include <unistd.h>

#include <cstdarg>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

#include "platform/services/ansi.h"
#include "platform/pc/narration_keys.h"
#include "platform/pc/blink.h"
#include "platform/sdl/close_signals.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/speaker/sdl_speaker_device.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/speaker/speaker_player.h"
#include "platform/services/time_of_day.h"
#include "platform/pc/trace.h"
#include "platform/services/user_folders.h"
#include "platform/pc/messages.h"

namespace pc {

namespace {

// The longest the event loop sleeps while the trace has lines to write (they reach the file
// within this time), or when a close signal could not wake it.
constexpr double LongestSleepMs = 100;
// How long a notice stays in the window's title.
constexpr double NoticeMs = 2000;
// A window being resized by hand is remembered once its size has stayed this long.
constexpr double ResizeSettleMs = 500;
// A resize to the display's size that follows Alt+Enter within this long is fullscreen's, not the
// player's, even when it comes after fullscreen was left again: without a window manager the
// window's size as SDL tells it is then the display's for a while, and was remembered as a size
// set by hand in place of the scale.
constexpr double ToggleSettleMs = 1000;

constexpr const char* Title = "Vorlandimestrak";
constexpr const char* ExitTitle = "Vorlandimestrak - press a key or close the window to end";

class SdlHost final : public Host {
public:
    explicit SdlHost(const SdlOptions& options)
        : options_(options),
          panel_({PanelEntry::Language, PanelEntry::Comfort, PanelEntry::Sound, PanelEntry::Speech, PanelEntry::Contrast,
                  PanelEntry::Scale, PanelEntry::Fullscreen}),
          muted_(switchOn(options.run, &Settings::mute)),
          speaking_(options.speech != nullptr),
          panelContrast_(contrastNamed(options.run.contrast.value_or("original").c_str())) {
        if (options_.panel) changes_ = std::make_unique<PanelChanges>(*options_.panel, options_.settings, options_.speech);
    }
    ~SdlHost() override;

    bool open(std::string& error);

    double nowMs() override;
    long long timeOfDayHundredths() override;
    void wait(WaitKind kind, std::optional<double> deadlineMs) override;
    void sound(const SoundEntry& entry) override;
    // Started from a terminal, the exit panel goes there, above the shell's prompt, and the window
    // closes with the program; otherwise the window stays open on it until a key, a click or a close.
    void keepExitScreen() override;
    // With speech, the narration is spoken, and F8 and F9 are kept for it.
    bool narrates() const override { return speaking_ && speech(); }
    // The first announcement names the options panel's key after it.
    void announce(const std::string& utf8) override;
    // Through the speech service's sound icons, never the emulated speaker.
    void cue(Cue which) override {
        if (narrates()) speech()->cue(which);
    }
    // The whole window is drawn again in the colours chosen at its next present.
    void setContrast(Contrast contrast) override { screen_.setContrast(contrast); }
    // At each key and click: what was still being said gives way to what it brings.
    void stopSpeech() {
        if (speech()) speech()->stop();
    }

private:
    SdlOptions options_;
    OptionsPanel panel_;
    // The panel's changes beside the window's own; nullptr: no panel (F2 is the game's).
    std::unique_ptr<PanelChanges> changes_;
    // The time the panel was open, left out of the game's clock, and when it opened (the real clock).
    double pausedMs_ = 0;
    double panelOpenedMs_ = 0;
    bool muted_ = false;
    bool speakerHasDevice_ = false;
    bool speaking_ = false;
    bool hintSaid_ = false;
    // The colours chosen in the panel (or at the start), which setContrast shows.
    Contrast panelContrast_ = Contrast::Original;
    StopQuestion stopQuestion_;
    Uint64 start_ = 0;
    double ticksPerMs_ = 1;
    bool swallowText_ = false;
    SdlScreen screen_;
    PointerButton leftButton_;
    std::unique_ptr<SpeakerPlayer> speaker_;
    std::unique_ptr<CloseSignals> closeSignals_;

    // The window's title without a notice, and when the notice shown after it goes (0: none).
    std::string title_ = Title;
    double noticeUntilMs_ = 0;
    // When the window was last resized by hand while its size is not yet remembered (0: not).
    double resizedAtMs_ = 0;
    // When fullscreen was last toggled (its resizes are not the player's).
    double toggledAtMs_ = -ToggleSettleMs;

    // Handles one event; true when it delivered input (a key, F10 or a close request).
    bool handle(const SDL_Event& event);
    // The real clock, which goes on while the panel is open (the title's notices, a resize settling).
    double realMs() const;
    Speech* speech() const { return changes_ ? changes_->speech() : options_.speech; }
    // The options panel: opened by F2, an event while it is open, its effects, drawn and said.
    void openPanel();
    void closePanel();
    // An event while the panel is open; true when it delivered input to the game (a close request).
    bool handlePanel(const SDL_Event& event);
    void panelDid(const OptionsPanel::Outcome& outcome);
    void showPanel();
    void say(const std::string& text);
    // The title bar: the game's name and the panel's key in the language chosen.
    void setPlainTitle();
    // A window event: drawn again, and a size set by hand remembered once it settles.
    void windowEvent(const SDL_WindowEvent& event);
    void toggleFullscreen();
    // A left-button event: the key of a click (press and release on the same place), if it made one.
    std::optional<std::string> click(const SDL_Event& event);
    void takeScreenshot();
    // Shows text in the title for two seconds.
    void notice(const std::string& text);
    // What is due at now (the notice leaves the title, a settled size is remembered); folds the
    // moment the next one is due into wake.
    void runTimers(double now, std::optional<double>& wake);
    // Remembers the window's size now, if it changed since it was.
    void rememberWindowSize();
    // Writes a choice the player made (fullscreen, the window's size) into the settings file at
    // once; a failure is told on standard error.
    void rememberChoice(const Settings& change);
    // Waits for the next event until the moment given (without one: until an event comes); false
    // when none came.
    bool waitEvent(SDL_Event& event, std::optional<double> wakeMs);
    // Sleeps until an event or until the moment given; handles what arrived.
    bool sleepUntil(std::optional<double> wakeMs);
    // Keeps the window on the exit screen until a key, a click or a close; at once when already closing.
    void holdWindow();
};

namespace {

// Wayland's client library prints a line of its own on standard error when it finds no display
// (the runtime folder unset, no compositor), before SDL goes on to X11. The game says in its own
// line when there is no display at all, so the library's printer is replaced, through the hook
// it offers for it, by one that prints nothing. SDL loads the same library later and gets it as
// set here.
void quietWayland() {
#ifndef _WIN32
    static const bool done = [] {
        void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!wayland) return true;
        using Printer = void (*)(const char*, std::va_list);
        using SetPrinter = void (*)(Printer);
        if (auto set = reinterpret_cast<SetPrinter>(dlsym(wayland, "wl_log_set_handler_client")))
            set([](const char*, std::va_list) {});
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

// What the player can do instead when no window opens for want of a display.
constexpr const char* NoDisplay =
    "cannot open a display: the window needs one (X11 or Wayland); --terminal plays in a terminal, "
    "--headless runs without either";

SdlHost::~SdlHost() {
    // A size the player set just before the end is remembered; main writes the settings.
    if (resizedAtMs_ > 0) rememberWindowSize();
    // The sound plays out and the window goes. SDL's video is not shut down: that would unload
    // the X libraries SDL loaded and strand what they allocated, and the process ends next anyway.
    speaker_.reset();
    closeSignals_.reset();
    screen_.close();
}

bool SdlHost::open(std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    quietWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string(NoDisplay) + " (" + sdlReason("SDL gave no reason") + ")";
        return false;
    }
    // With no display SDL falls back to a driver that shows nothing; a window nobody sees is no
    // window (unless that driver was asked for by name).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !SDL_getenv("SDL_VIDEODRIVER") &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = NoDisplay;
        return false;
    }
    const Settings& run = options_.run;
    if (!screen_.open(run.scale.value_or(0), run.size, options_.fitDisplay, switchOn(run, &Settings::fullscreen),
                      switchOn(run, &Settings::aspect), options_.renderer, error))
        return false;
    screen_.setContrast(contrastNamed(run.contrast.value_or("original").c_str()));
    start_ = SDL_GetPerformanceCounter();
    ticksPerMs_ = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    closeSignals_ = std::make_unique<CloseSignals>();
    SDL_StartTextInput();
    speaker_ = std::make_unique<SpeakerPlayer>(SpeakerOptions{switchOn(run, &Settings::speakerFilter)},
                                               switchOn(run, &Settings::mute) ? nullptr : makeSdlSpeakerDevice());
    speakerHasDevice_ = !switchOn(run, &Settings::mute);
    screen_.presentFirst(machine().video, realMs());
    setPlainTitle();
    return true;
}

double SdlHost::realMs() const { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerMs_; }

// The game's clock stands still while the panel is open: that time is left out.
double SdlHost::nowMs() { return (panel_.isOpen() ? panelOpenedMs_ : realMs()) - pausedMs_; }

void SdlHost::announce(const std::string& utf8) {
    if (!narrates()) return;
    speech()->say(utf8);
    if (!hintSaid_ && changes_) {
        hintSaid_ = true;
        speech()->say(changes_->words().hint);
    }
}

void SdlHost::say(const std::string& text) {
    if (!narrates()) return;
    speech()->stop();
    speech()->say(text);
}

void SdlHost::setPlainTitle() {
    if (changes_ && title_ != ExitTitle) title_ = std::string(Title) + " - " + changes_->words().titleBar;
    if (noticeUntilMs_ == 0) screen_.setTitle(title_);
}

void SdlHost::showPanel() {
    screen_.setOverlay(panel_.isOpen() && changes_ ? panel_.lines(changes_->words()) : std::vector<std::vector<PanelCell>>{});
}

void SdlHost::openPanel() {
    PanelValues v;
    v.language = changes_->setup().language;
    v.languageCount = static_cast<int>(changes_->setup().words.size());
    v.comfort = changes_->setup().comfort;
    v.sound = !muted_;
    v.speech = speaking_ && speech();
    v.speechAvailable = changes_->speechAvailable();
    v.contrast = panelContrast_ == Contrast::High;
    v.scale = screen_.scale();
    v.largestScale = std::max(screen_.largestScale(), v.scale);
    v.fullscreen = screen_.fullscreen();
    panelOpenedMs_ = realMs();
    panel_.open(v);
    leftButton_.cancel();
    traceEvent("options-opened");
    showPanel();
    say(panel_.saidOpening(changes_->words()));
}

void SdlHost::closePanel() {
    // The panel's time is left out of the game's clock from here on.
    pausedMs_ += realMs() - panelOpenedMs_;
    panel_.close();
    traceEvent("options-closed");
    showPanel();
    say(changes_->words().closed);
}

void SdlHost::panelDid(const OptionsPanel::Outcome& outcome) {
    if (outcome.closed) {
        closePanel();
        return;
    }
    if (outcome.changed) {
        const PanelValues& v = panel_.values();
        switch (*outcome.changed) {
        case PanelEntry::Sound:
            muted_ = !v.sound;
            // A game started muted has no sound device yet: it is opened now.
            if (!muted_ && !speakerHasDevice_) {
                speaker_ = std::make_unique<SpeakerPlayer>(SpeakerOptions{switchOn(options_.run, &Settings::speakerFilter)},
                                                           makeSdlSpeakerDevice());
                speakerHasDevice_ = true;
            }
            break;
        case PanelEntry::Speech: speaking_ = v.speech; break;
        case PanelEntry::Contrast:
            panelContrast_ = v.contrast ? Contrast::High : Contrast::Original;
            setContrast(panelContrast_);
            break;
        case PanelEntry::Scale:
            if (screen_.fullscreen()) {
                screen_.toggleFullscreen();
                panel_.values().fullscreen = false;
            }
            screen_.setScale(v.scale);
            rememberWindowSize();
            break;
        case PanelEntry::Fullscreen:
            if (screen_.fullscreen() != v.fullscreen) toggleFullscreen();
            break;
        default: break;
        }
        changes_->apply(*outcome.changed, panel_);
        if (*outcome.changed == PanelEntry::Speech) speaking_ = panel_.values().speech;
        if (*outcome.changed == PanelEntry::Language) setPlainTitle();
        traceEvent("options-changed");
    }
    if (outcome.changed || outcome.moved) {
        showPanel();
        say(panel_.saidEntry(changes_->words()));
    }
}

bool SdlHost::handlePanel(const SDL_Event& event) {
    Machine& m = machine();
    switch (event.type) {
    case SDL_QUIT:
        closePanel();
        m.requestClose();
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            closePanel();
            m.requestClose();
            return true;
        }
        windowEvent(event.window);
        return false;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            if (const std::optional<std::pair<int, int>> cell = screen_.gridCellAt(event.button.x, event.button.y)) {
                const auto [top, left] = screen_.overlayCorner();
                if (cell->second >= left && cell->second < left + OptionsPanel::Width)
                    panelDid(panel_.click(cell->first - top));
            }
        return false;
    case SDL_KEYDOWN: {
        const KeyAction action =
            translateKeyDown(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod, event.key.repeat != 0);
        switch (action.kind) {
        case KeyAction::Kind::Key: panelDid(panel_.key(action.key)); return false;
        case KeyAction::Kind::Fullscreen:
            toggleFullscreen();
            panel_.values().fullscreen = screen_.fullscreen();
            showPanel();
            return false;
        case KeyAction::Kind::Screenshot: takeScreenshot(); return false;
        // F10 ends the game from the panel as from anywhere.
        case KeyAction::Kind::F10:
            closePanel();
            return handle(event);
        case KeyAction::Kind::None:
            // The keys that type (the space bar among them) come as their text.
            if (event.key.keysym.sym == SDLK_SPACE) panelDid(panel_.key(" "));
            return false;
        }
        return false;
    }
    default:
        // Typed text, motion and the rest mean nothing to the panel.
        return false;
    }
}

long long SdlHost::timeOfDayHundredths() { return localTimeOfDayHundredths(); }

// Sound turned off in the panel: the speaker's entries go unheard, with the same timing.
void SdlHost::sound(const SoundEntry& entry) {
    if (!muted_) speaker_->sound(entry);
}

void SdlHost::takeScreenshot() {
    std::string error;
    const std::string folder = screenshotFolder(processEnvironment(), error);
    const std::string path = folder.empty() ? "" : screen_.screenshot(machine().video, realMs(), folder, error);
    if (path.empty()) {
        tellPlayer("screenshot not saved: " + error);
        notice("screenshot not saved: " + error);
    } else {
        tellPlayer("screenshot saved: " + path);
        notice("screenshot saved: " + path.substr(path.rfind('/') + 1));
    }
}

void SdlHost::notice(const std::string& text) {
    // In place of the panel's key, which comes back with the plain title.
    screen_.setTitle((title_ == ExitTitle ? title_ : std::string(Title)) + " - " + text);
    noticeUntilMs_ = realMs() + NoticeMs;
}

void SdlHost::rememberChoice(const Settings& change) {
    if (options_.settings) tellPlayer(options_.settings->rememberChoice(change));
}

void SdlHost::toggleFullscreen() {
    // A size set by hand just before is remembered before fullscreen hides it.
    if (resizedAtMs_ > 0 && !screen_.fullscreen()) rememberWindowSize();
    resizedAtMs_ = 0;
    toggledAtMs_ = realMs();
    Settings change;
    change.fullscreen = screen_.toggleFullscreen();
    rememberChoice(change);
}

void SdlHost::windowEvent(const SDL_WindowEvent& event) {
    screen_.invalidate();  // shown, exposed, resized: draw it again
    // Only a resize of the window itself, not fullscreen's, is the player's.
    if (event.event != SDL_WINDOWEVENT_RESIZED || !options_.settings || screen_.fullscreen()) return;
    if (realMs() < toggledAtMs_ + ToggleSettleMs && screen_.displaySized(event.data1, event.data2)) return;
    resizedAtMs_ = std::max(realMs(), 1e-3);
}

void SdlHost::rememberWindowSize() {
    resizedAtMs_ = 0;
    if (const std::optional<Settings> size = screen_.windowSetting()) rememberChoice(*size);
}

void SdlHost::runTimers(double now, std::optional<double>& wake) {
    const auto earliest = [&wake](double t) { wake = wake ? std::min(*wake, t) : t; };
    if (noticeUntilMs_ > 0) {
        if (now >= noticeUntilMs_) {
            screen_.setTitle(title_);
            noticeUntilMs_ = 0;
        } else {
            earliest(noticeUntilMs_);
        }
    }
    if (resizedAtMs_ > 0) {
        if (now >= resizedAtMs_ + ResizeSettleMs)
            rememberWindowSize();
        else
            earliest(resizedAtMs_ + ResizeSettleMs);
    }
}

std::optional<std::string> SdlHost::click(const SDL_Event& event) {
    if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
    const Machine& m = machine();
    const std::optional<Cell> cell = screen_.cellAt(m.video, event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        leftButton_.press(m.pointer, cell);
        return std::nullopt;
    }
    return leftButton_.release(m.pointer, cell);
}

bool SdlHost::handle(const SDL_Event& event) {
    Machine& m = machine();
    if (panel_.isOpen()) return handlePanel(event);
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A click is the key of the place clicked, delivered as that key would be.
        if (const std::optional<std::string> key = click(event)) {
            stopSpeech();
            return pushClickKey(m, *key);
        }
        return false;
    case SDL_QUIT:
        m.requestClose();
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            m.requestClose();
            return true;
        }
        // A press that the window loses track of (focus gone elsewhere) makes no click.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) leftButton_.cancel();
        windowEvent(event.window);
        return false;
    case SDL_KEYDOWN: {
        // A held key's repeats, when the game wants none: neither the key nor the text it types.
        if (event.key.repeat && !m.keyboard.repeat) {
            swallowText_ = true;
            return false;
        }
        const KeyAction action =
            translateKeyDown(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod, event.key.repeat != 0);
        // What was still being said gives way to what the key brings.
        if (action.kind != KeyAction::Kind::None) stopSpeech();
        swallowText_ = action.swallowText;
        switch (action.kind) {
        case KeyAction::Kind::None:
            return false;
        case KeyAction::Kind::Key: {
            std::string kept;
            if (changes_ && action.key == OptionsPanelKey) {
                // The panel's, never the game's.
                openPanel();
                return false;
            }
            if (narrates() && narrationKeyText(action.key, kept)) {
                // Said again, and never the game's.
                traceKey("key-kept", action.key);
                announce(kept);
                return false;
            }
            traceKey("key-received", action.key);
            m.pushKey(action.key);
            return true;
        }
        case KeyAction::Kind::F10:
            if (narrates() && !stopQuestion_.ends(nowMs(), m.narration.askStop)) {
                traceEvent("key-kept F10");
                announce(m.narration.askStop);
                // In the title bar too, for when the speech service does not answer.
                notice(m.narration.askStop);
                return false;
            }
            traceEvent("key-received F10");
            m.pressF10();
            return true;
        case KeyAction::Kind::Fullscreen:
            toggleFullscreen();
            return false;
        case KeyAction::Kind::Screenshot:
            takeScreenshot();
            return false;
        }
        return false;
    }
    case SDL_TEXTINPUT: {
        if (swallowText_ || panel_.isOpen()) {
            swallowText_ = false;
            return false;
        }
        const std::string bytes = translateText(event.text.text);
        if (!bytes.empty()) stopSpeech();
        if (tracing()) traceKey("key-received", bytes);
        for (const char byte : bytes) m.pushKey(std::string(1, byte));
        return !bytes.empty();
    }
    default:
        // A close signal's event among them: it only wakes the wait, the signal is taken after.
        return false;
    }
}

bool SdlHost::waitEvent(SDL_Event& event, std::optional<double> wakeMs) {
    speaker_->traceToneStarts();
    traceFlushIfDue();
    const double now = realMs();
    if (tracing() || !closeSignals_->wake()) wakeMs = std::min(wakeMs.value_or(now + LongestSleepMs), now + LongestSleepMs);
    if (!wakeMs) return SDL_WaitEvent(&event) != 0;
    return SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(*wakeMs - now)))) != 0;
}

bool SdlHost::sleepUntil(std::optional<double> wakeMs) {
    SDL_Event event;
    bool input = false;
    if (waitEvent(event, wakeMs)) {
        input = handle(event);
        while (SDL_PollEvent(&event)) input = handle(event) || input;
    }
    if (CloseSignals::take()) {
        // A signal ends the game from the panel as from anywhere: the panel goes first, so that
        // the game's clock runs on to its exit screen.
        if (panel_.isOpen()) closePanel();
        machine().requestClose();
        input = true;
    }
    return input;
}

void SdlHost::wait(WaitKind, std::optional<double> deadlineMs) {
    Machine& m = machine();
    for (;;) {
        // Whatever the program drew is on screen before it waits. The wake-ups are on the real
        // clock; while the panel is open the game's deadline waits with its clock.
        const double real = realMs();
        const double toReal = real - nowMs();
        std::optional<double> wake;
        if (deadlineMs && !panel_.isOpen()) wake = *deadlineMs + toReal;
        const auto earliest = [&wake](double t) { wake = wake ? std::min(*wake, t) : t; };
        if (const double nextPresent = screen_.presentIfDue(m.video, real)) earliest(nextPresent);
        if (screen_.blinking()) earliest(nextBlinkFlip(real));
        runTimers(real, wake);
        if (deadlineMs && !panel_.isOpen() && nowMs() >= *deadlineMs) return;
        if (sleepUntil(wake)) return;
        if (deadlineMs && !panel_.isOpen() && nowMs() >= *deadlineMs) return;
    }
}

void SdlHost::keepExitScreen() {
    const Video& video = machine().video;
    screen_.present(video, realMs());
#ifndef _WIN32
    // On Windows the console of a program started from the Explorer closes with it, and its
    // console plays no ANSI colours unless asked: there the window keeps the exit screen.
    if (isatty(STDOUT_FILENO)) {
        std::fputs(exitPanelAnsi(video, screen_.contrast()).c_str(), stdout);
        std::fflush(stdout);
        return;
    }
#endif
    // Nothing on the exit screen says how to leave it: the title does, and the narration.
    title_ = ExitTitle;
    if (narrates() && !machine().narration.leaving.empty()) announce(machine().narration.leaving);
    if (noticeUntilMs_ == 0) screen_.setTitle(title_);
    holdWindow();
}

void SdlHost::holdWindow() {
    Machine& m = machine();
    if (m.keyboard.closeRequested) return;
    // Keys and clicks made before the screen was complete do not end it; a close does.
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            return;
    leftButton_.cancel();
    for (;;) {
        const double now = realMs();
        std::optional<double> wake;
        if (const double nextPresent = screen_.presentIfDue(m.video, now)) wake = nextPresent;
        if (screen_.blinking()) wake = wake ? std::min(*wake, nextBlinkFlip(now)) : nextBlinkFlip(now);
        runTimers(now, wake);
        if (waitEvent(event, wake)) {
            do {
                if (event.type == SDL_QUIT ||
                    (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
                    return;
                if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                    const KeyAction action = translateKeyDown(event.key.keysym.sym, event.key.keysym.scancode,
                                                              event.key.keysym.mod, false);
                    if (action.kind == KeyAction::Kind::Fullscreen)
                        toggleFullscreen();
                    else if (action.kind == KeyAction::Kind::Screenshot)
                        takeScreenshot();
                    else if (!isModifierKey(event.key.keysym.sym))
                        return;
                }
                // The exit screen is one place: a click on it ends it as a key does.
                if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) && click(event)) return;
                if (event.type == SDL_WINDOWEVENT) windowEvent(event.window);
            } while (SDL_PollEvent(&event));
        }
        if (CloseSignals::take()) return;
    }
}

}  // namespace

std::unique_ptr<Host> makeSdlHost(const SdlOptions& options, std::string& error) {
    auto host = std::make_unique<SdlHost>(options);
    if (!host->open(error)) return nullptr;
    return host;
}

}  // namespace pc
