// Key translation at the page's border: keyboard events to the key strings a PC gives, the same
// as the window host's (one CP437 byte, or 0 and the PC scan code).
"use strict";

var vorlanKeys = (function () {
  // The scan codes come from the game's own table (vorlan_key_scan): kind 0 a letter with Alt, 1 a
  // digit with Alt, 2 a function key, 3 an editing key.
  function scan(kind, n, shift, ctrl, alt) { return Module._vorlan_key_scan(kind, n, shift ? 1 : 0, ctrl ? 1 : 0, alt ? 1 : 0); }
  // Cursor and editing keys (from the grey block, or the keypad with Num Lock off), in the order
  // of the game's table.
  var EditKeys = { ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3, Home: 4, End: 5, PageUp: 6,
                   PageDown: 7, Insert: 8, Delete: 9 };
  // Keys whose browser meaning (help, scrolling, leaving the page, focus) would get in the way.
  var Kept = { Backspace: 1, Tab: 1, " ": 1, ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1 };

  function extended(scan) { return { kind: "key", bytes: [0, scan] }; }
  function plain(code) { return { kind: "key", bytes: [code] }; }

  // Alt with a letter or digit, by the key's position (its code, not the character it types).
  function positionScan(code) {
    var m = /^Key([A-Z])$/.exec(code);
    if (m) return scan(0, m[1].charCodeAt(0));
    m = /^Digit([0-9])$/.exec(code);
    if (m) return scan(1, m[1].charCodeAt(0));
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
      var fn = scan(2, Number(f[1]), shift, ctrl, alt);
      return fn ? extended(fn) : null;
    }
    if (key in EditKeys) return extended(scan(3, EditKeys[key], false, ctrl, false));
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
