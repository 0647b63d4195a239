// Key translation at the page's border: keyboard events to the key strings a PC gives, the same
// as the window host's (one CP437 byte, or 0 and the PC scan code).
"use strict";

var vorlanKeys = (function () {
  // Alt+letter by the key's position: the BIOS scan codes of A to Z.
  var LetterScans = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];
  // Cursor and editing keys (from the grey block, or the keypad with Num Lock off): scan code,
  // and the one with Ctrl held.
  var EditKeys = {
    ArrowUp: [72, 141], ArrowDown: [80, 145], ArrowLeft: [75, 115], ArrowRight: [77, 116],
    Home: [71, 119], End: [79, 117], PageUp: [73, 132], PageDown: [81, 118],
    Insert: [82, 146], Delete: [83, 147],
  };
  // Keys whose browser meaning (help, scrolling, leaving the page, focus) would get in the way.
  var Kept = { Backspace: 1, Tab: 1, " ": 1, ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1 };

  function extended(scan) { return { kind: "key", bytes: [0, scan] }; }
  function plain(code) { return { kind: "key", bytes: [code] }; }

  // F1-F9, F11, F12 with Shift, Ctrl, Alt: the BIOS looks at Alt first, then Ctrl, then Shift.
  function functionScan(n, shift, ctrl, alt) {
    if (n >= 1 && n <= 9) {
      if (alt) return 104 + n - 1;
      if (ctrl) return 94 + n - 1;
      if (shift) return 84 + n - 1;
      return 59 + n - 1;
    }
    if (n === 11 || n === 12) {
      var k = n - 11;
      if (alt) return 139 + k;
      if (ctrl) return 137 + k;
      if (shift) return 135 + k;
      return 133 + k;
    }
    return 0;
  }

  function positionScan(code) {
    var m = /^Key([A-Z])$/.exec(code);
    if (m) return LetterScans[m[1].charCodeAt(0) - 65];
    m = /^Digit([0-9])$/.exec(code);
    if (m) return m[1] === "0" ? 129 : 120 + Number(m[1]) - 1;  // Alt+1 ... Alt+9, Alt+0: 120 ... 129
    return 0;
  }

  // What one keydown event means: {kind: "key", bytes}, {kind: "f10"}, {kind: "fullscreen"} or
  // null (nothing for the game). cp437 maps a Unicode code point to its byte, or -1.
  function translate(e, cp437) {
    var key = e.key || "";
    var shift = !!e.shiftKey, ctrl = !!e.ctrlKey;
    // AltGr types characters; it is not Alt.
    var altGraph = !!(e.getModifierState && e.getModifierState("AltGraph"));
    var alt = !!e.altKey && !altGraph;
    if (altGraph) ctrl = false;

    if (key === "F10") return e.repeat ? null : { kind: "f10" };
    if (key === "Enter" && alt) return e.repeat ? null : { kind: "fullscreen" };
    var f = /^F([0-9]{1,2})$/.exec(key);
    if (f) {
      var scan = functionScan(Number(f[1]), shift, ctrl, alt);
      return scan ? extended(scan) : null;
    }
    if (EditKeys[key]) return extended(EditKeys[key][ctrl ? 1 : 0]);
    if (key === "Enter") return plain(ctrl ? 10 : 13);
    if (key === "Escape") return plain(27);
    if (key === "Backspace") return plain(ctrl ? 127 : 8);
    if (key === "Tab") return shift ? extended(15) : plain(9);

    // Alt with a letter or digit key: its scan code, and not the character.
    if (alt && !ctrl) {
      var s = positionScan(e.code || "");
      return s ? extended(s) : null;
    }
    var chars = Array.from(key);
    if (chars.length !== 1) return null;  // Shift, Dead, Unidentified and other named keys
    var lower = key.toLowerCase();
    // Ctrl with a letter: the control code 1-26, as the layout names the letter.
    if (ctrl && !alt) return lower >= "a" && lower <= "z" && lower.length === 1 ? plain(lower.charCodeAt(0) - 96) : null;
    if (ctrl || alt) return null;
    var byte = cp437(chars[0].codePointAt(0));
    return byte >= 0 ? plain(byte) : null;
  }

  // Whether the page keeps the browser from acting on this key.
  function kept(e) { return !!Kept[e.key] || /^F([0-9]{1,2})$/.test(e.key || ""); }

  return { translate: translate, kept: kept };
})();
