// The typed name through a text field: while the game waits for its typed line the field has the
// focus, so that a phone brings up its keyboard, and what is typed there reaches the game as keys.
// The field holds what the game's line holds: a change is sent as Backspaces for what went and the
// characters that came, so that a keyboard's corrections and suggestions are typed as well; Enter
// and Escape go as their keys and empty the field.
"use strict";

var vorlanNameField = (function () {
  var field = null, sent = "", active = false, push = null, changed = null;

  // pushKey(byte) types one key; onInput() is called after keys were typed.
  function attach(element, pushKey, onInput) {
    field = element;
    push = pushKey;
    changed = onInput;
    field.addEventListener("input", function () {
      if (!active) { field.value = ""; return; }
      var value = field.value, common = 0;
      while (common < value.length && common < sent.length && value[common] === sent[common]) ++common;
      for (var i = sent.length; i > common; --i) push(8);
      var kept = value.slice(0, common);
      // Characters the game cannot show (outside code page 437) are taken out again.
      Array.from(value.slice(common)).forEach(function (ch) {
        var byte = Module._vorlan_cp437(ch.codePointAt(0));
        if (byte > 0) { push(byte); kept += ch; }
      });
      sent = kept;
      if (field.value !== kept) field.value = kept;
      changed();
    });
    field.addEventListener("keydown", function (e) {
      if (!active || (e.key !== "Enter" && e.key !== "Escape")) return;
      e.preventDefault();
      push(e.key === "Enter" ? 13 : 27);
      field.value = sent = "";
      changed();
    });
  }

  // The game waits for the typed line: the field over the cells the game keeps for it (place: its
  // row, first column and width in the picture shown in canvas, and the characters it takes at
  // most), focused.
  function begin(canvas, place) {
    var rect = canvas.getBoundingClientRect();
    var cellW = rect.width / 40, cellH = rect.height / 25;
    field.style.left = (canvas.offsetLeft + (place.column - 1) * cellW) + "px";
    field.style.top = (canvas.offsetTop + (place.row - 1) * cellH) + "px";
    field.style.width = (place.width * cellW) + "px";
    field.style.height = cellH + "px";
    field.maxLength = place.longest;
    field.value = sent = "";
    active = true;
    field.hidden = false;
    field.focus({ preventScroll: true });
  }

  // The line is over (the game waits for a key, or has ended).
  function end() {
    if (!active) return;
    active = false;
    field.value = sent = "";
    field.blur();
    field.style.left = "-1000px";
    // Out of the accessibility tree too, until the name is asked for again.
    field.hidden = true;
  }

  function isField(target) { return target === field; }

  return { attach: attach, begin: begin, end: end, isField: isField };
})();
