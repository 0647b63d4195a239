// Pointer input at the page's border: a mouse button, a pen or one finger on the canvas goes to the
// module as a press and a release at a point of the picture, which the module turns into the key
// of the place there (one tap, one click). A second finger cancels the touch; the browser's own
// gestures (scrolling, zooming, the long press's menu, text selection) stay off the canvas.
"use strict";

var vorlanPointer = (function () {
  var Down = 0, Up = 1, Cancel = 2;

  // onInput() is called when a click's key went into the keyboard buffer.
  function attach(canvas, onInput) {
    var down = new Set();      // the pointers now on the canvas
    var tracked = null;        // the one whose press and release make a click
    var spoilt = false;        // more than one finger: nothing until all are up

    function send(kind, e) {
      if (!window.Module || !Module.calledRun) return 0;
      var rect = canvas.getBoundingClientRect();
      var x = rect.width > 0 ? (e.clientX - rect.left) * canvas.width / rect.width : -1;
      var y = rect.height > 0 ? (e.clientY - rect.top) * canvas.height / rect.height : -1;
      return Module._vorlan_pointer(kind, x, y, canvas.width, canvas.height);
    }

    canvas.addEventListener("pointerdown", function (e) {
      e.preventDefault();
      if (e.pointerType === "mouse" && e.button !== 0) return;
      down.add(e.pointerId);
      if (down.size > 1) {
        if (tracked !== null) send(Cancel, e);
        tracked = null;
        spoilt = true;
        return;
      }
      spoilt = false;
      tracked = e.pointerId;
      if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
      send(Down, e);
    });
    function up(e, kind) {
      var was = down.delete(e.pointerId);
      if (e.pointerId !== tracked) return;
      tracked = null;
      if (!was || spoilt) return;
      if (send(kind, e) === 1) onInput();
    }
    canvas.addEventListener("pointerup", function (e) { e.preventDefault(); up(e, Up); });
    canvas.addEventListener("pointercancel", function (e) { up(e, Cancel); });
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  }

  // How long a button that asks first (data-ask) waits for the tap that confirms.
  var AskMs = 3000;

  // The touch buttons: each presses its key (data-key, a code page 437 byte) or F10 (data-f10). A
  // button with data-ask (the stop, which ends the whole program) first says that text, and acts
  // only on a second tap within three seconds; then it says its own text again.
  function attachButtons(bar, onInput) {
    bar.querySelectorAll("button").forEach(function (button) {
      var own = button.textContent, asking = null;
      function stopAsking() {
        clearTimeout(asking);
        asking = null;
        button.textContent = own;
      }
      button.addEventListener("click", function () {
        if (!window.Module || !Module.calledRun || window.vorlanEnded) return;
        if (button.hasAttribute("data-ask") && asking === null) {
          button.textContent = button.getAttribute("data-ask");
          asking = setTimeout(stopAsking, AskMs);
          return;
        }
        if (asking !== null) stopAsking();
        if (button.hasAttribute("data-f10")) Module._vorlan_press_f10();
        else Module._vorlan_push_key(Number(button.getAttribute("data-key")), -1);
        button.blur();
        onInput();
      });
    });
  }

  return { attach: attach, attachButtons: attachButtons };
})();
