// The host interface: what a host gives the emulated PC. The emulated PC and the dos services
// call these; nothing in the game does. One host is installed at a time: the do-nothing host
// (platform/pc/null_host.h) until main installs the one it chose, so that the services never have to
// ask whether there is a host.
#pragma once

#include <optional>
#include <string>

#include "platform/pc/machine.h"
#include "platform/pc/palette.h"

namespace pc {

// The moments a speaking host marks with a short sound of its own (Host::cue).
enum class Cue { Turn, ComputerCard, Draw };

class Host {
public:
    virtual ~Host() = default;

    // Called by the clock, music and keyboard services. Milliseconds since the program started, on
    // the host's monotonic clock; the headless host's clock moves only inside wait().
    virtual double nowMs() = 0;

    // Called by clockTime. The time of day in hundredths of a second since midnight (0 to 8,639,999).
    virtual long long timeOfDayHundredths() = 0;

    // Called by the services when the program has nothing to do until something happens: a key wait
    // with an empty buffer (Key), the typed line (Line), a full or draining speaker queue (Sound,
    // always with a deadline), or a pause that a key ends early (Pause, always with a deadline).
    // Blocks until an event or the deadline; it may return earlier, and the caller loops, so a host
    // that returns at once must move its clock to the deadline of a Sound or Pause wait or end the
    // run at a Key or Line wait, never leave the caller spinning. It is the only
    // place where the program blocks. While in it the host presents the screen if machine().video
    // changed and delivers input only through Machine::pushKey, pressF10 and requestClose. It may
    // throw ProgramEnd to stop the run (the headless host's script ran out).
    virtual void wait(WaitKind kind, std::optional<double> deadlineMs) = 0;

    // Called by the speaker service for each entry it queues, in order; entry.startMs is never
    // earlier than nowMs() and never earlier than the end of the previous entry. The host sounds it
    // (or logs it) at that time; it must not block.
    virtual void sound(const SoundEntry& entry) = 0;

    // Optional. Called once by endProgram when the program ends on its exit screen, which is then
    // complete in machine().video, just before the program's end is thrown to main. The host keeps
    // that screen where the player can read it after the game: the window until a key or a close,
    // the terminal above the shell's prompt once it is given back, the web page for good (it never
    // returns there). Default: nothing; the screen stays in video memory (the headless host's dumps
    // read it there).
    virtual void keepExitScreen() {}

    // Optional. Called by a service that could not do what the player would otherwise miss without
    // a word (the title picture could not be read), with one line saying what and why; the program
    // goes on. Default: tellPlayer (platform/pc/messages.h).
    virtual void tell(const std::string& line);

    // Optional. Asked by the narration service before the game words an announcement: whether this
    // host passes announcements on (a narration log, a screen reader, speech). Default: no, and the
    // game then words nothing.
    virtual bool narrates() const { return false; }
    // Optional. Called by the narration service with each announcement, UTF-8, one or more short
    // sentences, as the game makes it; never while the host is in wait(). The host logs it, shows
    // it to a screen reader or speaks it; it must not block, and it touches neither the screen nor
    // the keyboard. Default: nothing.
    virtual void announce(const std::string& utf8) { (void)utf8; }
    // Optional. As announce, for an announcement that says the player's key was refused (a wrong
    // key, an empty slot, a card that does not fit): a host that can say it at once, ahead of
    // what is waiting to be said, does. Default: announce.
    virtual void announceRefusal(const std::string& utf8) { announce(utf8); }
    // Optional. Called by the narration service, just before the announcement of the moment, at
    // the moments a player listening wants to know without waiting for the words: the player's
    // turn begins, the computer puts down a card, a side draws from the pile. A host that speaks
    // gives each a short sound of its own, never through the emulated speaker (whose sounds are
    // the original's); it must not block. Default: nothing.
    virtual void cue(Cue which) { (void)which; }

    // Optional. Called by the host's own options (the window's and the terminal's panel, the web
    // page's contrast button) while the program runs, never by the game: the colours the screen is
    // shown in from now on. The host shows the whole screen again in them at its next present;
    // video memory, and so every dump, stays as it is. Default: nothing (the do-nothing host).
    virtual void setContrast(Contrast contrast) { (void)contrast; }
};

// The installed host. Never absent: the do-nothing host until installHost.
Host& host();
// Installs host for the program run; it must stay alive until removeHost or another installHost.
void installHost(Host& host);
// Puts the do-nothing host back (main and the tests, when the host they installed goes).
void removeHost();

}  // namespace pc
