// The page around the game: the canvas, the buttons, the keyboard, the title picture and the
// start of the module; window.vorlanPage is what the module's host calls.
"use strict";

(function () {
  var canvas = document.getElementById("screen");
  var box = document.getElementById("screen-box");
  var context2d = canvas.getContext("2d");
  var params = new URLSearchParams(window.location.search);

  // Counters the tests wait on instead of sleeping: input waits begun, and the program's end.
  window.vorlanWaits = 0;
  window.vorlanEnded = false;
  window.vorlanStatus = null;
  window.vorlanFrames = 0;

  var page = {
    clockStart: 0,
    wake: null,

    showFrame: function (rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context2d.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      window.vorlanFrames++;
    },

    sound: function (startMs, frequency, durationMs) { vorlanSpeaker.sound(startMs, frequency, durationMs); },

    // Called inside the host's wait: wakeUp resumes the program, with 1 when a key woke it.
    sleep: function (ms, wakeUp) {
      var done = false;
      var timer = setTimeout(function () { finish(0); }, Math.max(0, ms));
      function finish(value) {
        if (done) return;
        done = true;
        clearTimeout(timer);
        page.wake = null;
        wakeUp(value);
      }
      page.wake = function () { finish(1); };
    },

    inputWaitBegins: function (serial) {
      if (serial === 1) window.vorlanTitleMs = performance.now();  // from the page's start
      window.vorlanWaits = serial;
    },

    programEnded: function (status) {
      window.vorlanStatus = status;
      window.vorlanEnded = true;
      document.getElementById("again").hidden = false;
      document.getElementById("again").focus();
    },

    hostNowMs: function () { return performance.now() - page.clockStart; },
  };
  window.vorlanPage = page;

  // Keys: translated once, here, into key strings for the keyboard buffer (F10 to the trap).
  window.addEventListener("keydown", function (e) {
    if (!window.Module || !Module.calledRun || window.vorlanEnded) return;
    vorlanSpeaker.start(page.hostNowMs());
    var action = vorlanKeys.translate(e, function (cp) { return Module._vorlan_cp437(cp); });
    if (action && action.kind === "f10") {
      e.preventDefault();
      Module._vorlan_press_f10();
    } else if (action && action.kind === "fullscreen") {
      e.preventDefault();
      toggleFullscreen();
      return;
    } else if (action) {
      if (vorlanKeys.kept(e)) e.preventDefault();
      Module._vorlan_push_key(action.bytes[0], action.bytes.length > 1 ? action.bytes[1] : -1);
    } else {
      if (vorlanKeys.kept(e)) e.preventDefault();
      return;
    }
    if (page.wake) page.wake();
  });

  // 4:3 with sharp pixels: whole multiples of 320x240 device pixels when the window allows.
  function fit() {
    var full = document.fullscreenElement === box;
    var width = full ? window.innerWidth : box.clientWidth;
    var height = full ? window.innerHeight : box.clientHeight;
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.min(width / 320, height / 240) * ratio;
    if (scale >= 1) scale = Math.floor(scale);
    canvas.style.width = (320 * scale / ratio) + "px";
    canvas.style.height = (240 * scale / ratio) + "px";
  }
  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (box.requestFullscreen) box.requestFullscreen();
  }
  document.getElementById("fullscreen").addEventListener("click", function (e) {
    toggleFullscreen();
    e.currentTarget.blur();
  });
  var mute = document.getElementById("mute");
  mute.addEventListener("click", function () {
    vorlanSpeaker.setMuted(!vorlanSpeaker.muted);
    mute.textContent = vorlanSpeaker.muted ? "Geluid aan" : "Geluid uit";
    mute.setAttribute("aria-pressed", vorlanSpeaker.muted ? "true" : "false");
    mute.blur();
  });
  document.getElementById("again").addEventListener("click", function () { window.location.reload(); });

  // The module: ?time=HH:MM:SS.hh becomes --time; the title picture is put in the module's
  // current directory before main runs (without it the title screen is black).
  var args = [];
  if (params.has("time")) args.push("--time", params.get("time"));
  var picture = fetch("tibrox.qz").then(function (r) { return r.ok ? r.arrayBuffer() : null; })
                                  .catch(function () { return null; });
  window.Module = {
    arguments: args,
    preRun: [function () {
      Module.addRunDependency("tibrox.qz");
      picture.then(function (data) {
        if (data) Module.FS.writeFile("tibrox.qz", new Uint8Array(data));
        Module.removeRunDependency("tibrox.qz");
      });
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
  var script = document.createElement("script");
  script.src = "vorlandimestrak.js";
  document.body.appendChild(script);
})();
