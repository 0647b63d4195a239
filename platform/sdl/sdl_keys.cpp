// Key translation at the window's border: SDL key and text events to the key strings a PC gives.
#include "platform/sdl/sdl_keys.h"

#include "platform/pc/cp437.h"
#include "platform/pc/pc_keys.h"

namespace pc {

namespace {

std::string extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

KeyAction keyOf(std::string key, bool swallowText = false) {
    return KeyAction{KeyAction::Kind::Key, std::move(key), swallowText};
}

// The PC scan code of a letter or digit key by its position (as the BIOS reports Alt+key).
int positionScan(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return letterScan(static_cast<char>('a' + (scancode - SDL_SCANCODE_A)));
    // The digit keys in the keyboard's order: 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return altDigitScan(static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
    if (scancode == SDL_SCANCODE_0) return altDigitScan('0');
    return 0;
}

// Function keys other than F10: F1-F9 and F11, F12 with their Shift, Ctrl and Alt scan codes.
int functionScan(SDL_Keycode keycode, bool shift, bool ctrl, bool alt) {
    if (keycode >= SDLK_F1 && keycode <= SDLK_F9)
        return functionKeyScan(static_cast<int>(keycode - SDLK_F1) + 1, shift, ctrl, alt);
    if (keycode == SDLK_F11) return functionKeyScan(11, shift, ctrl, alt);
    if (keycode == SDLK_F12) return functionKeyScan(12, shift, ctrl, alt);
    return 0;
}

// Cursor and editing keys, from the grey block or the keypad with Num Lock off.
struct EditKeyPlace {
    SDL_Keycode grey;
    SDL_Keycode keypad;
    EditKey key;
};
constexpr EditKeyPlace EditKeys[] = {
    {SDLK_UP, SDLK_KP_8, EditKey::Up},         {SDLK_DOWN, SDLK_KP_2, EditKey::Down},
    {SDLK_LEFT, SDLK_KP_4, EditKey::Left},     {SDLK_RIGHT, SDLK_KP_6, EditKey::Right},
    {SDLK_HOME, SDLK_KP_7, EditKey::Home},     {SDLK_END, SDLK_KP_1, EditKey::End},
    {SDLK_PAGEUP, SDLK_KP_9, EditKey::PageUp}, {SDLK_PAGEDOWN, SDLK_KP_3, EditKey::PageDown},
    {SDLK_INSERT, SDLK_KP_0, EditKey::Insert}, {SDLK_DELETE, SDLK_KP_PERIOD, EditKey::Delete},
};

}  // namespace

KeyAction translateKeyDown(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers, bool repeat) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    // AltGr (Mode) types characters; it is not Alt.
    const bool alt = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0;
    const bool numLock = (modifiers & KMOD_NUM) != 0;

    if (keycode == SDLK_F10) return repeat ? KeyAction{} : KeyAction{KeyAction::Kind::F10, {}, false};
    if (keycode == SDLK_PRINTSCREEN) return repeat ? KeyAction{} : KeyAction{KeyAction::Kind::Screenshot, {}, false};
    const bool enter = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER || keycode == SDLK_RETURN2;
    if (enter && alt) return repeat ? KeyAction{} : KeyAction{KeyAction::Kind::Fullscreen, {}, true};

    if (const int scan = functionScan(keycode, shift, ctrl, alt)) return keyOf(extended(scan));
    for (const EditKeyPlace& e : EditKeys) {
        if (keycode == e.grey || (keycode == e.keypad && !numLock))
            return keyOf(extended(editKeyScan(e.key, ctrl)), keycode == e.keypad);
    }

    if (enter) return keyOf(ctrl ? "\n" : "\r");
    if (keycode == SDLK_ESCAPE) return keyOf("\x1b");
    if (keycode == SDLK_BACKSPACE) return keyOf(ctrl ? "\x7f" : "\b");
    if (keycode == SDLK_TAB) return keyOf(shift ? extended(15) : "\t");

    // Alt with a letter or digit key: its scan code, and not the character as well.
    if (alt && !ctrl) {
        if (const int scan = positionScan(scancode)) return keyOf(extended(scan), true);
        return KeyAction{};
    }
    // Ctrl with a letter: the control code 1-26, as the layout names the letter.
    if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z)
        return keyOf(std::string(1, static_cast<char>(keycode - SDLK_a + 1)), true);
    return KeyAction{};
}

bool isModifierKey(SDL_Keycode keycode) {
    return (keycode >= SDLK_LCTRL && keycode <= SDLK_RGUI) || keycode == SDLK_MODE || keycode == SDLK_CAPSLOCK ||
           keycode == SDLK_NUMLOCKCLEAR || keycode == SDLK_SCROLLLOCK || keycode == SDLK_APPLICATION;
}

std::string translateText(std::string_view utf8Text) { return utf8ToCp437(utf8Text); }

}  // namespace pc
