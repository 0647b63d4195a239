// The web host's bridge to its page: thin calls into the page's script (window.vorlanPage), and the
// functions the page calls when a key is pressed or the canvas is clicked or tapped.
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/pc/cp437.h"
#include "platform/pc/frame.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "platform/pc/narration_keys.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/speaker_sound.h"
#include "platform/pc/pointer_map.h"

// clang-format off
EM_JS(void, vorlan_show_frame, (const uint8_t* rgba, int width, int height), {
    vorlanPage.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, vorlan_sound, (double startMs, int frequency, double durationMs), {
    vorlanPage.sound(startMs, frequency, durationMs);
});
// The one place where the program hands control back to the browser: it resumes when the time is
// up or when the page calls its wake function for a key.
EM_JS(int, vorlan_sleep, (double ms), {
    return Asyncify.handleSleep(function(wakeUp) { vorlanPage.sleep(ms, wakeUp); });
});
EM_JS(void, vorlan_input_wait, (double serial, int line, int row, int column, int width, int longest), {
    vorlanPage.inputWaitBegins(serial, line !== 0, { row: row, column: column, width: width, longest: longest });
});
EM_JS(void, vorlan_ended, (int status), { vorlanPage.programEnded(status); });
// refusal: the game refused the player's key (the page says it in its assertive region).
EM_JS(void, vorlan_announce, (const char* text, int refusal), { vorlanAccess.announce(UTF8ToString(text), refusal !== 0); });
// places: one line "KEY_BYTE<tab>NAME" per place.
// kind: 0 the player's turn, 1 the computer's card, 2 a draw (pc::Cue's order).
EM_JS(void, vorlan_cue, (int kind), { vorlanAccess.cue(kind); });
// A narration key's answer (the hand, the open card, the counts, what was said since the last key).
EM_JS(void, vorlan_say_kept, (const char* text), { vorlanAccess.sayKept(UTF8ToString(text)); });
EM_JS(void, vorlan_narration, (const char* places, const char* whole), {
    vorlanAccess.showScreen(UTF8ToString(places), UTF8ToString(whole));
});
EM_JS(double, vorlan_local_time, (), {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 100 + Math.floor(d.getMilliseconds() / 10);
});
EM_JS(void, vorlan_clock_start, (double ms), { vorlanPage.clockStart = ms; });
// clang-format on

namespace pc::web {

void showFrame(const uint8_t* rgba, int width, int height) { vorlan_show_frame(rgba, width, height); }
void sound(double startMs, int frequency, double durationMs) { vorlan_sound(startMs, frequency, durationMs); }
bool sleepFor(double ms) { return vorlan_sleep(ms) != 0; }
void inputWaitBegins(long long serial, bool line) {
    const Machine::TypedLine& typed = machine().typedLine;
    vorlan_input_wait(static_cast<double>(serial), line ? 1 : 0, typed.row, typed.column, typed.width, typed.longest);
}
void programEnded(int status) { vorlan_ended(status); }
void announce(const std::string& utf8, bool refusal) { vorlan_announce(utf8.c_str(), refusal ? 1 : 0); }
void cue(Cue which) { vorlan_cue(static_cast<int>(which)); }
void showNarration(const Narration& narration) {
    std::string places;
    for (const auto& [key, name] : narration.places) {
        // Only one-byte keys are places of the game's screens.
        if (key.size() != 1) continue;
        places += std::to_string(static_cast<unsigned char>(key[0]));
        places += '\t';
        places += name;
        places += '\n';
    }
    vorlan_narration(places.c_str(), narration.whole.c_str());
}
long long localTimeOfDayHundredths() { return static_cast<long long>(vorlan_local_time()); }
void setClockStart(double ms) { vorlan_clock_start(ms); }

}  // namespace pc::web

// Called by the page's key handler while the program sleeps.
extern "C" {

// A key string for the keyboard buffer: one byte (second < 0) or two (0 and a scan code).
// Returns 0 when the buffer was full and the key was lost, as on a PC.
EMSCRIPTEN_KEEPALIVE int vorlan_push_key(int first, int second) {
    std::string key(1, static_cast<char>(first));
    if (second >= 0) key += static_cast<char>(second);
    return pc::machine().pushKey(key) ? 1 : 0;
}

// One of the narration's keys that say one thing each (pc::narrationKeyText), by its scan code:
// the page says its answer. Returns 1 when the key was one of them, 0 for any other.
EMSCRIPTEN_KEEPALIVE int vorlan_narration_key(int scan) {
    std::string text;
    if (!pc::narrationKeyText(std::string{'\0', static_cast<char>(scan)}, text)) return 0;
    if (!text.empty()) vorlan_say_kept(text.c_str());
    return 1;
}

// F10, alone or with Shift, Ctrl or Alt: the trap's latch.
EMSCRIPTEN_KEEPALIVE void vorlan_press_f10() { pc::machine().pressF10(); }

// F10 from the keyboard while the page reads aloud: it asks first, as the other hosts do when
// their narration is spoken or printed, and a second within three seconds is the trap's latch
// (pc::StopQuestion). nowMs: the page's clock. Returns 1 when it was the latch, 0 when it asked.
EMSCRIPTEN_KEEPALIVE int vorlan_press_f10_asking(double nowMs) {
    static pc::StopQuestion question;
    pc::Machine& m = pc::machine();
    if (!question.ends(nowMs, m.narration.askStop)) {
        pc::web::announce(m.narration.askStop, false);
        return 0;
    }
    m.pressF10();
    return 1;
}

// The page's pointer (mouse, pen or one finger) on the canvas: kind 0 went down, 1 came up, 2 was
// cancelled (a second finger, the page lost it); x and y in the pixels of the picture the canvas
// holds, width x height. A press and a release on one place is a click: its key goes into the
// keyboard buffer as a key press would. Returns 1 when a key went in.
EMSCRIPTEN_KEEPALIVE int vorlan_pointer(int kind, double x, double y, int width, int height) {
    static pc::PointerButton button;
    pc::Machine& m = pc::machine();
    // A picture of another mode than the one now in video memory is one the program has left.
    const bool current = width == pc::frameWidth(m.video) && height == pc::frameHeight(m.video);
    const std::optional<pc::Cell> cell = current ? pc::cellAtFramePoint(m.video, x, y) : std::nullopt;
    if (kind == 0) {
        button.press(m.pointer, cell);
        return 0;
    }
    if (kind != 1) {
        button.cancel();
        return 0;
    }
    const std::optional<std::string> key = button.release(m.pointer, cell);
    return key && pc::pushClickKey(m, *key) ? 1 : 0;
}

// The page's contrast button: 1 high contrast, 0 the original's colours, shown at once.
EMSCRIPTEN_KEEPALIVE void vorlan_set_contrast(int high) {
    pc::host().setContrast(high ? pc::Contrast::High : pc::Contrast::Original);
}

// 1 while the game takes a held key's repeats as keys, 0 while it wants them dropped.
EMSCRIPTEN_KEEPALIVE int vorlan_key_repeat() { return pc::machine().keyboard.repeat ? 1 : 0; }

// The PC's scan code of a key, from the one table every host uses (platform/pc/pc_keys.h): kind 0
// a letter key with Alt (n its letter's code), 1 a digit key with Alt (n its digit's code), 2 the
// function key Fn with its modifiers, 3 the editing key n (pc::EditKey's order) with Ctrl or not.
// 0 for a key without one (F10 included: it is the trap, never a key string).
EMSCRIPTEN_KEEPALIVE int vorlan_key_scan(int kind, int n, int shift, int ctrl, int alt) {
    switch (kind) {
    case 0: return pc::letterScan(static_cast<char>(n));
    case 1: return pc::altDigitScan(static_cast<char>(n));
    case 2: return pc::functionKeyScan(n, shift != 0, ctrl != 0, alt != 0);
    case 3: return n >= 0 && n <= static_cast<int>(pc::EditKey::Delete) ? pc::editKeyScan(static_cast<pc::EditKey>(n), ctrl != 0) : 0;
    default: return 0;
    }
}

// How the speaker sounds (platform/pc/speaker_sound.h): 0 the filtered square's level, 1 the
// high-pass corner, 2 the low-pass corner in Hz.
EMSCRIPTEN_KEEPALIVE double vorlan_speaker_sound(int which) {
    return which == 0 ? pc::SpeakerFilteredLevel : which == 1 ? pc::SpeakerHighPassHz : pc::SpeakerLowPassHz;
}

// The code page 437 byte of a typed character, or -1 when the code page cannot hold it.
EMSCRIPTEN_KEEPALIVE int vorlan_cp437(int codePoint) {
    if (codePoint < 32) return -1;  // control characters are keys of their own, not text
    const auto code = pc::unicodeToCp437(static_cast<char32_t>(codePoint));
    return code ? *code : -1;
}

}  // extern "C"
