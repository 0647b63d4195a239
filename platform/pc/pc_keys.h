// PC keyboard scan codes that every host reports the same way: Alt with a letter or digit, and the
// function keys with Shift, Ctrl and Alt.
#pragma once

namespace pc {

// The scan code of a letter key (either case), as the BIOS reports it with Alt held; 0 for others.
constexpr int letterScan(char letter) {
    constexpr int Letters[26] = {
        30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A B C D E F G H I J K L M
        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N O P Q R S T U V W X Y Z
    };
    if (letter >= 'a' && letter <= 'z') return Letters[letter - 'a'];
    if (letter >= 'A' && letter <= 'Z') return Letters[letter - 'A'];
    return 0;
}

// Alt+1 ... Alt+9, Alt+0 give 120 ... 129; 0 for a character that is no digit.
constexpr int altDigitScan(char digit) {
    if (digit >= '1' && digit <= '9') return 120 + (digit - '1');
    if (digit == '0') return 129;
    return 0;
}

// Function key n (1-9, 11 or 12) with its Shift, Ctrl and Alt scan codes; the BIOS looks at Alt
// first, then Ctrl, then Shift. 0 for F10 (the trap, never a key string) and for other n.
constexpr int functionKeyScan(int n, bool shift, bool ctrl, bool alt) {
    if (n >= 1 && n <= 9) {
        const int k = n - 1;
        if (alt) return 104 + k;
        if (ctrl) return 94 + k;
        if (shift) return 84 + k;
        return 59 + k;
    }
    if (n == 11 || n == 12) {
        const int k = n - 11;
        if (alt) return 139 + k;
        if (ctrl) return 137 + k;
        if (shift) return 135 + k;
        return 133 + k;
    }
    return 0;
}

// The cursor and editing keys (the grey block, or the keypad with Num Lock off).
enum class EditKey { Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete };

// An editing key's scan code, and the one the BIOS gives with Ctrl held.
constexpr int editKeyScan(EditKey key, bool ctrl) {
    struct Scans {
        int plain;
        int ctrl;
    };
    constexpr Scans Table[] = {{72, 141}, {80, 145}, {75, 115}, {77, 116}, {71, 119},
                               {79, 117}, {73, 132}, {81, 118}, {82, 146}, {83, 147}};
    const Scans s = Table[static_cast<int>(key)];
    return ctrl ? s.ctrl : s.plain;
}

}  // namespace pc
