// Key translation at the window's border: SDL key and text events to the key strings a PC gives.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace pc {

// What one SDL key-down event means to the host.
struct KeyAction {
    enum class Kind {
        None,        // nothing for the game (a printable key: its character comes as text input)
        Key,         // key: the key string for the keyboard buffer
        F10,         // F10 alone or with Shift, Ctrl or Alt: the F10 latch, never the buffer
        Fullscreen,  // Alt+Enter: the host toggles fullscreen
        Screenshot,  // PrintScreen: the host writes a PNG of the screen
    };
    Kind kind = Kind::None;
    std::string key;
    // The key already gave its key string (Alt+letter, Ctrl+letter, ...): a text-input event that
    // follows for the same press is dropped.
    bool swallowText = false;
    bool operator==(const KeyAction&) const = default;
};

// A key-down event: keycode (as the user's layout names the key), scancode (its position),
// modifiers, and whether it is the key's auto-repeat. F10's repeats give nothing.
KeyAction translateKeyDown(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers, bool repeat);

// Shift, Ctrl, Alt, the locks and the like: keys that are no key press of their own.
bool isModifierKey(SDL_Keycode keycode);

// A text-input event (UTF-8) to code page 437 bytes, one key string per byte; characters code page
// 437 cannot hold are dropped.
std::string translateText(std::string_view utf8Text);

}  // namespace pc
