// Reading keys: the game's key-wait passes, the pause that a key ends, and the keys of the typed line.
#include <optional>
#include <string>

#include "dos/screen.h"
#include "dos/step_internal.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "platform/pc/trace.h"

namespace {

std::string popKey() {
    auto& m = pc::machine();
    std::string key = std::move(m.keyboard.buffer.front());
    m.keyboard.buffer.pop_front();
    // What is said from here on answers this key: the narration's key for everything since the
    // player's last key counts from the key the game took, not from one typed ahead.
    m.narration.sinceKey.clear();
    return key;
}

}  // namespace

std::string readKey() {
    dos_detail::passStep();
    auto& m = pc::machine();
    if (!m.keyboard.buffer.empty()) {
        m.waiting = false;
        std::string key = popKey();
        pc::traceKey("key-read", key);
        return key;
    }
    if (!m.waiting) {
        m.waiting = true;
        m.waitingFor = pc::WaitKind::Key;
        ++m.waitSerial;
        pc::traceEvent("key-wait");
    }
    // Nothing waits: let the host wait for an event, so that key-wait loops never spin. The key it
    // delivers is taken by the caller's next pass, which is a step boundary of its own.
    pc::host().wait(pc::WaitKind::Key, std::nullopt);
    return "";
}

std::string nextKey() {
    for (;;) {
        std::string key = readKey();
        if (!key.empty()) return key;
    }
}

void waitAnyKey() {
    // Whatever the screen shows, a click on it goes on, as any key does.
    setPointerAnyKey();
    nextKey();
}

void pauseForKey(double ms) {
    dos_detail::passStep();
    auto& m = pc::machine();
    pc::Host& host = pc::host();
    const double end = host.nowMs() + ms;
    if (!m.keyboard.buffer.empty() || !(ms > 0)) return;
    m.waiting = true;
    m.waitingFor = pc::WaitKind::Pause;
    ++m.waitSerial;
    while (m.keyboard.buffer.empty() && host.nowMs() < end) {
        host.wait(pc::WaitKind::Pause, end);
        dos_detail::passStep();
    }
    m.waiting = false;
}

void setKeyRepeat(bool on) {
    dos_detail::passStep();
    pc::machine().keyboard.repeat = on;
}

void clearKeyboard() {
    dos_detail::passStep();
    pc::machine().keyboard.buffer.clear();
}

std::string readLineKey() {
    auto& m = pc::machine();
    if (m.keyboard.closeRequested) return "";
    if (m.keyboard.buffer.empty()) {
        if (!m.waiting || m.waitingFor != pc::WaitKind::Line) {
            m.waiting = true;
            m.waitingFor = pc::WaitKind::Line;
            ++m.waitSerial;
        }
        while (m.keyboard.buffer.empty() && !m.keyboard.closeRequested) pc::host().wait(pc::WaitKind::Line, std::nullopt);
        if (m.keyboard.closeRequested) return "";
    }
    std::string key = popKey();
    pc::traceKey("key-read", key);
    return key;
}

void endLineInput() { pc::machine().waiting = false; }

void setTypedLinePlace(int row, int column, int width, int longest) {
    pc::machine().typedLine = {row, column, width, longest};
}
