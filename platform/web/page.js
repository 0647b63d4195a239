// The page around the game: the canvas, the buttons, the keyboard, the pointer, the name field, the
// title picture, the start of the module and the service worker that keeps the page for offline
// play; window.vorlanPage is what the module's host calls.
"use strict";

(function () {
  var canvas = document.getElementById("screen");
  var app = document.getElementById("app");
  var controls = document.getElementById("controls");
  var touchBar = document.getElementById("touch");
  var context2d = canvas.getContext("2d");
  var params = new URLSearchParams(window.location.search);
  // A touch device gets the touch buttons, with room of their own.
  var touch = (window.matchMedia && window.matchMedia("(any-pointer: coarse)").matches) || navigator.maxTouchPoints > 0;
  touchBar.hidden = !touch;

  // The settings the page offers (page_settings.js, from the program's declaration): each one as the
  // address gives it for this visit (?comfort=1, ?lang=en), else as the browser stored it, else at
  // its default. A value the setting does not take counts as its default.
  var settingByKey = {};
  vorlanPageSettings.forEach(function (setting) { settingByKey[setting.key] = setting; });
  function settingValue(setting, text) {
    if (text === null) return setting.byDefault;
    if (setting.kind === "switch") return text === "1";
    if (setting.kind === "number") {
      var n = /^-?[0-9]+$/.test(text) ? parseInt(text, 10) : NaN;
      return n >= setting.low && n <= setting.high ? n : setting.byDefault;
    }
    return setting.words.indexOf(text) >= 0 ? text : setting.byDefault;
  }
  function storedText(setting) {
    try { return window.localStorage.getItem(setting.stored); } catch (e) { return null; }
  }
  // The browser's language, while the player has chosen none: the first of the browser's own
  // languages (navigator.languages, "de-DE" is "de") that the game has, English where it has none
  // of them, and the original's Dutch where the browser names none. It is not stored: it is no
  // choice of the player's.
  function browserLanguage(setting) {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : navigator.language ? [navigator.language] : [];
    if (wanted.length === 0) return setting.byDefault;
    for (var i = 0; i < wanted.length; ++i) {
      var code = String(wanted[i]).toLowerCase().split(/[-_]/)[0];
      if (setting.words.indexOf(code) >= 0) return code;
    }
    return "en";
  }
  var chosen = {};
  vorlanPageSettings.forEach(function (setting) {
    var text = params.has(setting.parameter) ? params.get(setting.parameter) : storedText(setting);
    if (text === null && setting.key === "language") text = browserLanguage(setting);
    chosen[setting.key] = settingValue(setting, text);
  });
  // A choice the player makes on the page: kept by the browser for later visits, and the game
  // starts again with it (the address's own parameter goes, so that the stored choice counts).
  // A browser whose storage is full or blocked (QuotaExceededError, SecurityError) keeps nothing:
  // the choice then rides in the address, for this visit, and the console says so.
  function chooseAndRestart(key, value) {
    var setting = settingByKey[key];
    var text = setting.kind === "switch" ? (value ? "1" : "0") : String(value);
    try {
      window.localStorage.setItem(setting.stored, text);
      params.delete(setting.parameter);
    } catch (e) {
      params.set(setting.parameter, text);
      console.warn("the browser keeps no " + key + " choice (" + ((e && e.name) || e) + "): it holds for this visit only");
    }
    var query = params.toString();
    window.location.replace(window.location.pathname + (query ? "?" + query : "") + window.location.hash);
  }

  // The language: the page's words are the language's, and so is its lang attribute.
  if (!vorlanPageTexts.hasOwnProperty(chosen.language)) chosen.language = settingByKey.language.byDefault;
  var language = chosen.language;
  var words = vorlanPageTexts[language];
  window.vorlanLanguage = language;
  document.documentElement.lang = language;
  document.querySelector('meta[name="description"]').content = words.description;
  Array.prototype.forEach.call(document.querySelectorAll("[data-text]"), function (element) {
    element.textContent = words[element.dataset.text];
  });
  Array.prototype.forEach.call(document.querySelectorAll("[data-label]"), function (element) {
    element.setAttribute("aria-label", words[element.dataset.label]);
  });
  Array.prototype.forEach.call(document.querySelectorAll("[data-title]"), function (element) {
    element.title = words[element.dataset.title];
  });
  // What a button that asks first says (pointer.js shows it): the key of its words becomes them.
  Array.prototype.forEach.call(document.querySelectorAll("[data-ask]"), function (element) {
    element.setAttribute("data-ask", words[element.dataset.ask]);
  });
  // The language choice: every declared language (page_texts.js), each in its own words.
  var languageChoice = document.getElementById("language");
  vorlanLanguages.forEach(function (declared) {
    var option = document.createElement("option");
    option.value = declared.code;
    option.lang = declared.code;
    option.textContent = declared.name;
    languageChoice.appendChild(option);
  });
  languageChoice.value = language;

  // The speech's rate (the program's --speech-rate, from its declaration): its steps of 25 from
  // the slowest to the fastest, and the one chosen, or the one nearest it. Read aloud takes a new
  // choice at once, and the browser keeps it; the game goes on.
  var rateSetting = settingByKey["speech-rate"];
  var rateChoice = document.getElementById("rate");
  for (var r = rateSetting.low; r <= rateSetting.high; r += 25) {
    var step = document.createElement("option");
    step.value = String(r);
    step.textContent = r > 0 ? "+" + r : String(r);
    rateChoice.appendChild(step);
  }
  var chosenRate = chosen["speech-rate"] === null ? 0 : chosen["speech-rate"];
  rateChoice.value = String(Math.round(chosenRate / 25) * 25);

  // The contrast: the host's colours, switched at once, without starting again.
  var contrastHigh = chosen.contrast === "high";
  var contrastShown = contrastHigh;   // the module starts with --contrast high when it is chosen

  // Comfort, as its toggle shows it.
  var comfort = chosen.comfort;
  window.vorlanComfort = comfort;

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
        fit();
      }
      context2d.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      window.vorlanFrames++;
    },

    sound: function (startMs, frequency, durationMs) { vorlanSpeaker.sound(startMs, frequency, durationMs); },

    // Called inside the host's wait: wakeUp resumes the program, with 1 when a key woke it.
    sleep: function (ms, wakeUp) {
      var done = false;
      // An endless sleep (nothing on the screen is due to change) waits for input alone.
      var timer = isFinite(ms) ? setTimeout(function () { finish(0); }, Math.max(0, ms)) : null;
      function finish(value) {
        if (done) return;
        done = true;
        clearTimeout(timer);
        page.wake = null;
        wakeUp(value);
      }
      page.wake = function () { finish(1); };
    },

    // line: the wait is for the typed name, which the name field takes, at the place the game
    // gives (place: its row, column, width in cells and the characters it takes at most).
    inputWaitBegins: function (serial, line, place) {
      if (serial === 1) {
        window.vorlanTitleMs = performance.now();  // from the page's start
        keepForOffline();
      }
      // A contrast chosen before the module ran is the host's once it waits.
      if (contrastShown !== contrastHigh) showContrast();
      if (line) vorlanNameField.begin(canvas, place);
      else vorlanNameField.end();
      window.vorlanWaits = serial;
    },

    programEnded: function (status) {
      keepForOffline();
      vorlanNameField.end();
      window.vorlanStatus = status;
      window.vorlanEnded = true;
      document.getElementById("again").hidden = false;
      document.getElementById("again").focus();
    },

    hostNowMs: function () { return performance.now() - page.clockStart; },
  };
  window.vorlanPage = page;

  // After input from the page: the sound may start (browsers allow it after a user's action), and
  // the program, asleep in its wait, takes it.
  function inputGiven() {
    vorlanSpeaker.start(page.hostNowMs());
    if (page.wake) page.wake();
  }

  // Keys: translated once, here, into key strings for the keyboard buffer (F10 to the trap).
  window.addEventListener("keydown", function (e) {
    // The page's own keys for the narration, and Tab, which moves between the page's buttons (the
    // game never needs it); Enter and Space on a button press that button.
    if (vorlanAccess.hostKey(e)) { e.preventDefault(); return; }
    if (e.key === "Tab") return;
    if (e.target && e.target.tagName === "BUTTON" && (e.key === "Enter" || e.key === " ")) return;
    // A choice (the language, the speech's rate) takes its own keys: the arrows choose in it.
    if (e.target && e.target.tagName === "SELECT" && e.key !== "F10") return;
    if (!window.Module || !Module.calledRun || window.vorlanEnded) return;
    var action = vorlanKeys.translate(e, function (cp) { return Module._vorlan_cp437(cp); });
    // In the name field only F10 and Alt+Enter are the page's; the field types the rest.
    if (vorlanNameField.isField(e.target) && !(action && (action.kind === "f10" || action.kind === "fullscreen"))) return;
    vorlanSpeaker.start(page.hostNowMs());
    // A held key's repeats, while the game wants none (comfort, on the table screen).
    if (e.repeat && !Module._vorlan_key_repeat()) {
      if (vorlanKeys.kept(e)) e.preventDefault();
      return;
    }
    if (action && action.kind === "f10") {
      e.preventDefault();
      // Read aloud on: F10, beside F8 and F9, asks before it ends the game.
      if (vorlanAccess.speaking()) {
        if (!Module._vorlan_press_f10_asking(performance.now())) return;
      } else {
        Module._vorlan_press_f10();
      }
    } else if (action && action.kind === "fullscreen") {
      e.preventDefault();
      toggleFullscreen();
      return;
    } else if (action) {
      // A character the game takes is the game's alone: it must not also be typed into the name
      // field that the key may bring up (B in the menu). Ctrl and Alt keys keep the browser's meaning.
      var character = Array.from(e.key || "").length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey;
      if (character || vorlanKeys.kept(e)) e.preventDefault();
      Module._vorlan_push_key(action.bytes[0], action.bytes.length > 1 ? action.bytes[1] : -1);
    } else {
      if (vorlanKeys.kept(e)) e.preventDefault();
      return;
    }
    if (page.wake) page.wake();
  });

  // The pointer on the canvas, the touch buttons and the name field: all end up as keys.
  vorlanPointer.attach(canvas, inputGiven);
  vorlanPointer.attachButtons(touchBar, inputGiven);
  vorlanNameField.attach(document.getElementById("name-field"),
                         function (byte) { Module._vorlan_push_key(byte, -1); }, inputGiven);
  vorlanAccess.attach(function (byte) { Module._vorlan_push_key(byte, -1); }, inputGiven, chosen["speech-rate"]);
  // The focus starts in the game's area, where a screen reader passes every key to the page.
  document.getElementById("game").focus();

  // 4:3 with sharp pixels, as large as the page allows (layout.js).
  function fit() {
    window.vorlanLayout.last = vorlanLayout.place(canvas, controls, touch);
    app.classList.add("placed");
  }
  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (app.requestFullscreen) app.requestFullscreen();
  }
  document.getElementById("fullscreen").addEventListener("click", function (e) {
    toggleFullscreen();
    e.currentTarget.blur();
  });
  var mute = document.getElementById("mute");
  // A toggle keeps its name ("Geluid uit"); pressed says that the sound is off.
  function showMute() { mute.setAttribute("aria-pressed", vorlanSpeaker.muted ? "true" : "false"); }
  showMute();
  mute.addEventListener("click", function () {
    vorlanSpeaker.setMuted(!vorlanSpeaker.muted);
    showMute();
    mute.blur();
  });
  document.getElementById("again").addEventListener("click", function () { window.location.reload(); });
  // The statistics button: the games played to their end on this page, the module's lines in the
  // browser's storage (statistics.js); the table is filled anew when a game ends while it shows.
  vorlanStatistics.changed = vorlanStatistics.attach(document.getElementById("statistics"),
                                                     document.getElementById("statistics-panel"), words).changed;

  // The comfort toggle: the game starts again with the other choice.
  var comfortButton = document.getElementById("comfort");
  function showComfort() {
    comfortButton.textContent = comfort ? words.comfortOn : words.comfortOff;
    comfortButton.setAttribute("aria-pressed", comfort ? "true" : "false");
  }
  showComfort();
  comfortButton.addEventListener("click", function () {
    comfort = !comfort;
    showComfort();
    chooseAndRestart("comfort", comfort);
  });

  rateChoice.addEventListener("change", function () {
    var value = Number(rateChoice.value);
    try { window.localStorage.setItem(rateSetting.stored, String(value)); } catch (e) { /* not remembered */ }
    vorlanAccess.setRate(value);
  });

  // The contrast toggle: the screen is drawn again at once in the colours chosen, and the browser
  // remembers them.
  var contrastButton = document.getElementById("contrast");
  function showContrast() {
    contrastButton.textContent = contrastHigh ? words.contrastHigh : words.contrastOriginal;
    contrastButton.setAttribute("aria-pressed", contrastHigh ? "true" : "false");
    window.vorlanContrast = contrastHigh ? "high" : "original";
    if (window.Module && Module.calledRun && contrastShown !== contrastHigh) {
      Module._vorlan_set_contrast(contrastHigh ? 1 : 0);
      contrastShown = contrastHigh;
    }
  }
  showContrast();
  contrastButton.addEventListener("click", function () {
    contrastHigh = !contrastHigh;
    showContrast();
    // Kept by the browser, and the address's own choice goes, so that a reload shows the one made
    // here; storage that is full or blocked keeps nothing, and the choice rides in the address.
    var setting = settingByKey.contrast;
    var text = contrastHigh ? "high" : "original";
    try {
      window.localStorage.setItem(setting.stored, text);
      params.delete(setting.parameter);
    } catch (e) {
      params.set(setting.parameter, text);
      console.warn("the browser keeps no contrast choice (" + ((e && e.name) || e) + "): it holds for this visit only");
    }
    var query = params.toString();
    window.history.replaceState(null, "", window.location.pathname + (query ? "?" + query : "") + window.location.hash);
    contrastButton.blur();
  });

  // The language chosen: the game starts again in it.
  languageChoice.addEventListener("change", function () {
    if (languageChoice.value !== language) chooseAndRestart("language", languageChoice.value);
  });

  // The module: ?time=HH:MM:SS.hh becomes --time, and each setting away from its default its
  // option (--comfort, --language en); the title picture is put in the module's current directory
  // before main runs (without it the title screen is black).
  var args = [];
  if (params.has("time")) args.push("--time", params.get("time"));
  vorlanPageSettings.forEach(function (setting) {
    var value = chosen[setting.key];
    if (value === setting.byDefault || value === null) return;
    if (setting.kind === "switch") args.push.apply(args, value ? [setting.option] : [setting.option, "off"]);
    else args.push(setting.option, String(value));
  });
  // On a touch screen comfort's texts say tap where they would name keys.
  if (touch) args.push("--touch");
  // With comfort, the game in progress the browser kept goes back into the program's file.
  var kept = null;
  try { kept = comfort ? window.localStorage.getItem("vorlandimestrak.game") : null; } catch (e) { kept = null; }
  var picture = null;
  window.Module = {
    arguments: args,
    preRun: [function () {
      if (kept !== null) {
        Module.FS.mkdirTree("/state/vorlandimestrak");
        Module.FS.writeFile("/state/vorlandimestrak/game.record", kept);
      }
      Module.addRunDependency("tibrox.qz");
      picture.then(function (data) {
        if (data) Module.FS.writeFile("tibrox.qz", new Uint8Array(data));
        Module.removeRunDependency("tibrox.qz");
      });
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
  // The module is fetched and started once the page has been drawn with its words, so that
  // neither its bytes nor its start hold back that first drawing: its script, the module itself
  // (which the script would ask for only once it runs) and the title picture at once. A page out
  // of sight, which draws nothing, starts it after a moment all the same.
  var moduleStarted = false;
  function startModule() {
    if (moduleStarted) return;
    moduleStarted = true;
    var early = document.createElement("link");
    early.rel = "preload";
    early.as = "fetch";
    early.crossOrigin = "anonymous";
    early.href = "vorlandimestrak.wasm";
    document.head.appendChild(early);
    picture = fetch("tibrox.qz").then(function (r) { return r.ok ? r.arrayBuffer() : null; })
                                .catch(function () { return null; });
    var script = document.createElement("script");
    script.src = "vorlandimestrak.js";
    document.body.appendChild(script);
  }
  // The first drawing is on the screen once the frame after it begins.
  requestAnimationFrame(function () { requestAnimationFrame(startModule); });
  setTimeout(startModule, 250);

  // After one visit the page, the module and the picture are kept, and the game starts without
  // the server (sw.js). The worker is registered once the title screen is up: it then keeps the
  // files from the browser's cache instead of fetching them a second time.
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline play: " + e); });
  }
})();
