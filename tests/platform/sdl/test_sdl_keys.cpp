// The window host's key translation: SDL key and text events to the key strings the game reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_keys.h"

namespace {

using pc::KeyAction;
using Kind = KeyAction::Kind;

// Builds the two-character string of a key that has no character: a zero character, then the code,
// so ext(72) holds 0 and 72. The zero is made by the count constructor because a plain "\0"
// literal would convert to an empty string. Codes above 127, such as 133 for F11, keep their bit
// pattern in the cast.
std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// One row of the table below: a key event as SDL reports it, and the action expected from it.
struct KeyCase {
    const char* what;
    // The key by the layout's meaning. It differs from the scancode in the AZERTY row, where Ctrl
    // must follow the keycode: q is the 17th letter, hence "\x11", although the key sits where A
    // does on QWERTY.
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    // Modifier bits, or-ed together. KMOD_NUM is a lock state, not a held key, and decides whether
    // keypad 8 is an arrow or a digit.
    Uint16 mod;
    Kind kind;
    // A std::string because the ext() strings begin with a zero character, where a C string would
    // end. Empty for every kind but Key.
    std::string key;
};

// Keys that type a character must give Kind::None here, since the character comes as a text event
// and would otherwise be read twice. Right Alt alone counts as Alt, but together with KMOD_MODE it
// is AltGr and leaves the key to text input.
TEST(SdlKeys, KeyDownEventsGiveThePcKeyStrings) {
    // F1 to F9 count up from a base for each modifier: 59 plain, 84 with Shift, 94 with Ctrl, 104
    // with Alt, so F9 gives 67, 92, 102 and 112. F11 and F12 lie outside these runs. Alt+letter
    // codes follow the keyboard rows, not the alphabet: Q is 16 and P, nine keys on, is 25.
    const std::vector<KeyCase> cases = {
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, Kind::Key, "\r"},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, Kind::Key, "\r"},
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, Kind::Key, "\x1b"},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, Kind::Key, "\b"},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, Kind::Key, "\t"},
        {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, Kind::Key, ext(15)},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, Kind::Key, ext(72)},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, Kind::Key, ext(80)},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, Kind::Key, ext(75)},
        {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, Kind::Key, ext(77)},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, Kind::Key, ext(71)},
        {"End", SDLK_END, SDL_SCANCODE_END, 0, Kind::Key, ext(79)},
        {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, Kind::Key, ext(73)},
        {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, Kind::Key, ext(81)},
        {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, Kind::Key, ext(82)},
        {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, Kind::Key, ext(83)},
        {"keypad 8, Num Lock off", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, Kind::Key, ext(72)},
        {"keypad 8, Num Lock on (its digit comes as text)", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, Kind::None, ""},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, Kind::Key, ext(59)},
        {"F9", SDLK_F9, SDL_SCANCODE_F9, 0, Kind::Key, ext(67)},
        {"F11", SDLK_F11, SDL_SCANCODE_F11, 0, Kind::Key, ext(133)},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, Kind::Key, ext(134)},
        {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_RSHIFT, Kind::Key, ext(84)},
        {"Shift+F9", SDLK_F9, SDL_SCANCODE_F9, KMOD_LSHIFT, Kind::Key, ext(92)},
        {"Ctrl+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LCTRL, Kind::Key, ext(94)},
        {"Ctrl+F9", SDLK_F9, SDL_SCANCODE_F9, KMOD_RCTRL, Kind::Key, ext(102)},
        {"Alt+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, Kind::Key, ext(104)},
        {"Alt+Shift+F9 (Alt wins)", SDLK_F9, SDL_SCANCODE_F9, KMOD_LALT | KMOD_LSHIFT, Kind::Key, ext(112)},
        {"Alt+Q", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, Kind::Key, ext(16)},
        {"Alt+P", SDLK_p, SDL_SCANCODE_P, KMOD_LALT, Kind::Key, ext(25)},
        {"Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_RALT, Kind::Key, ext(30)},
        {"Alt+L", SDLK_l, SDL_SCANCODE_L, KMOD_LALT, Kind::Key, ext(38)},
        {"Alt+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LALT, Kind::Key, ext(44)},
        {"Alt+M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, Kind::Key, ext(50)},
        {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, Kind::Key, ext(120)},
        {"Alt+9", SDLK_9, SDL_SCANCODE_9, KMOD_LALT, Kind::Key, ext(128)},
        {"Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, Kind::Key, ext(129)},
        {"Alt+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LALT, Kind::Key, ext(140)},
        {"AltGr+Q types a character", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT | KMOD_MODE, Kind::None, ""},
        {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, Kind::Key, "\x01"},
        {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, Kind::Key, "\x1a"},
        {"Ctrl+Q on AZERTY (the A key)", SDLK_q, SDL_SCANCODE_A, KMOD_LCTRL, Kind::Key, "\x11"},
        {"a (a character: text input)", SDLK_a, SDL_SCANCODE_A, 0, Kind::None, ""},
        {"Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, Kind::None, ""},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, Kind::None, ""},
        {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, Kind::None, ""},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, 0, Kind::F10, ""},
        {"Shift+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LSHIFT, Kind::F10, ""},
        {"Ctrl+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_RCTRL, Kind::F10, ""},
        {"Alt+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, Kind::F10, ""},
        {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, Kind::Fullscreen, ""},
        {"Alt+keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, Kind::Fullscreen, ""},
        {"PrintScreen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0, Kind::Screenshot, ""},
        {"Alt+PrintScreen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_LALT, Kind::Screenshot, ""},
    };
    for (const KeyCase& c : cases) {
        // The last argument is the repeat flag; false makes each row a first press.
        const KeyAction action = pc::translateKeyDown(c.keycode, c.scancode, c.mod, false);
        EXPECT_EQ(action.kind, c.kind) << c.what;
        EXPECT_EQ(action.key, c.key) << c.what;
    }
}

TEST(SdlKeys, KeysThatAlsoTypeACharacterSwallowIt) {
    // Alt+letter and Ctrl+letter give their own key string; the letter must not follow as text.
    EXPECT_TRUE(pc::translateKeyDown(SDLK_x, SDL_SCANCODE_X, KMOD_LALT, false).swallowText);
    EXPECT_TRUE(pc::translateKeyDown(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, false).swallowText);
    // Swallowing does not depend on a key string: Alt+Enter is a host action with an empty key,
    // and still sets the flag.
    EXPECT_TRUE(pc::translateKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false).swallowText);
    // A plain letter's character arrives only as text and must not be swallowed.
    EXPECT_FALSE(pc::translateKeyDown(SDLK_x, SDL_SCANCODE_X, 0, false).swallowText);
    // The arrow gives a key string too, but types no character, so there is nothing to swallow.
    EXPECT_FALSE(pc::translateKeyDown(SDLK_UP, SDL_SCANCODE_UP, 0, false).swallowText);
}

// Holding one of these keys down must act once, on the first press; the modifier makes no
// difference to that.
TEST(SdlKeys, RepeatsOfF10AndHostKeysGiveNothing) {
    EXPECT_EQ(pc::translateKeyDown(SDLK_F10, SDL_SCANCODE_F10, 0, true).kind, Kind::None);
    EXPECT_EQ(pc::translateKeyDown(SDLK_F10, SDL_SCANCODE_F10, KMOD_LSHIFT, true).kind, Kind::None);
    EXPECT_EQ(pc::translateKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true).kind, Kind::None);
    EXPECT_EQ(pc::translateKeyDown(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0, true).kind, Kind::None);
    // Other keys repeat as the PC's typematic does.
    EXPECT_EQ(pc::translateKeyDown(SDLK_DOWN, SDL_SCANCODE_DOWN, 0, true).key, ext(80));
}

// UTF-8 goes in and one byte per character comes out: the two bytes of é become the single byte
// 0x82. A character without a place in the code page is dropped alone, and its neighbours stay.
TEST(SdlKeys, TextInputIsCodePage437) {
    struct TextCase {
        const char* utf8;
        std::string cp437;
    };
    // The last row's literal is split before the 2 because a hex escape takes in every hex digit
    // that follows, and would read \xAC2.
    const std::vector<TextCase> cases = {
        {"a", "a"},
        {"A", "A"},
        {" ", " "},
        {"\xC3\xA9", "\x82"},          // é
        {"\xC3\xB1", "\xA4"},          // ñ
        {"\xE2\x82\xAC", ""},          // € has no place in code page 437
        {"1\xE2\x82\xAC" "2", "12"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(pc::translateText(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
