// The page for a player who cannot see the screen: each announcement of the game goes into a live
// region that a screen reader reads (and, with the toggle on, through the browser's speech); the
// places of the screen the game waits at become buttons, reached with Tab and pressed with Enter
// or Space, each giving the key its place stands for; F8 says the last announcement again, F9
// the whole screen, Home the hand, Page Up the open card, Page Down the counts and the scores, End
// everything said since the last key. The page's title names the screen.
// Routine announcements go into a polite region, which a screen reader reads when it has finished
// what it is saying; a refused move goes into an assertive one, which it reads at once, since the
// player's key did nothing and the player waits on it.
"use strict";

var vorlanAccess = (function () {
  var log = null, refusals = null, game = null, places = null, speechButton = null, push = null, given = null;
  var last = "", whole = "";
  var speaking = false;
  // The speech's rate as the program's --speech-rate gives it (-100 to 100, 0 normal; null: the
  // browser's own), made the utterances' factor: each 50 doubles or halves it.
  var rateFactor = null;
  // The cues' own audio, apart from the emulated speaker's (speaker.js), made at the first cue.
  var cueAudio = null;
  var KeptAnnouncements = 30;
  var SpeechKey = "vorlandimestrak.speech";
  // Every announcement of this visit, and every cue sounded, for the tests.
  var heard = [];
  var cues = [];

  function storedSpeech() {
    try { return window.localStorage.getItem(SpeechKey) === "1"; } catch (e) { return false; }
  }

  // Queued: the announcements between two keys are heard one after another.
  function speak(text) {
    if (!speaking || !window.speechSynthesis || !window.SpeechSynthesisUtterance) return;
    var utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = document.documentElement.lang || "nl";
    if (rateFactor !== null) utterance.rate = rateFactor;
    window.speechSynthesis.speak(utterance);
  }

  // Puts a text into the live region: a new paragraph, which the screen reader reads as it comes.
  // A refusal is the assertive region's only text, in a paragraph of its own, so that the same
  // refusal twice is read twice.
  function say(text, refusal) {
    var p = document.createElement("p");
    p.textContent = text;
    if (refusal) {
      while (refusals.firstChild) refusals.removeChild(refusals.firstChild);
      refusals.appendChild(p);
    } else {
      log.appendChild(p);
      while (log.childNodes.length > KeptAnnouncements) log.removeChild(log.firstChild);
    }
    speak(text);
  }

  // refusal: the game refused the player's key (a wrong key, an empty slot, a card that does not fit).
  function announce(text, refusal) {
    last = text;
    heard.push(text);
    say(text, !!refusal);
  }

  // Enter and Space give the place's key when they are pressed, as every key of the game does,
  // instead of through the click the browser may or may not make of them afterwards (firefox
  // makes none once the focus has been round its own toolbar). The press is all the key does: the
  // page's own keydown handler, which cuts short what is being said at any other key, never sees
  // it, so that what the press brought (the card played, "Which suit?", the computer's answer) is
  // said whole.
  function pressPlace(button) {
    interrupt();
    push(Number(button.dataset.key));
    given();
  }
  function placeKeydown(e) {
    if ((e.key !== "Enter" && e.key !== " ") || e.repeat || e.altKey || e.ctrlKey || e.metaKey) return;
    e.preventDefault();
    e.stopPropagation();
    pressPlace(e.currentTarget);
  }
  function placeClick(e) { pressPlace(e.currentTarget); }

  // placesText: one line "KEY_BYTE<tab>NAME" per place; wholeText: the screen in words.
  function showScreen(placesText, wholeText) {
    whole = wholeText;
    var first = wholeText.split(/(?<=[.?!])\s/)[0];
    document.title = first ? "Vorlandimestrak: " + first.replace(/[.?!]$/, "") : "Vorlandimestrak";
    // The buttons are kept and given their new places' words and keys: the button that has the
    // focus keeps it, at its place in the new list, so that a player pressing one card after
    // another stays in the list, and the focus never moves after a move (a screen reader would say
    // the newly focused button and cut short the announcements of the move). Only a shorter list
    // drops buttons at its end; the focus then goes to the last one.
    var lines = placesText.split("\n").filter(function (line) { return line.indexOf("\t") >= 0; });
    var buttons = places.querySelectorAll("button");
    var focused = Array.prototype.indexOf.call(buttons, document.activeElement);
    lines.forEach(function (line, i) {
      var tab = line.indexOf("\t");
      var button = buttons[i];
      if (!button) {
        var li = document.createElement("li");
        button = document.createElement("button");
        button.type = "button";
        button.addEventListener("click", placeClick);
        button.addEventListener("keydown", placeKeydown);
        li.appendChild(button);
        places.appendChild(li);
      }
      var name = line.slice(tab + 1), key = String(Number(line.slice(0, tab)));
      if (button.textContent !== name) button.textContent = name;
      button.dataset.key = key;
    });
    for (var i = buttons.length - 1; i >= lines.length; --i) places.removeChild(buttons[i].parentNode);
    places.hidden = !lines.length;
    buttons = places.querySelectorAll("button");
    // A screen without places (a held result) leaves the focus in the game's area, where the keys
    // still reach the game.
    if (focused >= lines.length) (buttons.length ? buttons[buttons.length - 1] : game).focus();
  }

  function showSpeech() {
    speechButton.setAttribute("aria-pressed", speaking ? "true" : "false");
  }

  // The cues of the game's moments, while the page reads aloud: short tones of the page's own
  // audio, never through the emulated speaker, so that the game's sounds stay the original's. The
  // player's turn rises (two notes), the computer's card is one low note, a draw one short high one.
  var CueNotes = [[[523, 0.07], [784, 0.09]], [[392, 0.11]], [[1047, 0.05]]];
  function cue(kind) {
    if (!speaking || !CueNotes[kind]) return;
    cues.push(kind);
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      if (!cueAudio) cueAudio = new Context();
      if (cueAudio.state === "suspended") cueAudio.resume();
      var at = cueAudio.currentTime + 0.01;
      CueNotes[kind].forEach(function (note) {
        var tone = cueAudio.createOscillator(), level = cueAudio.createGain();
        tone.type = "sine";
        tone.frequency.value = note[0];
        level.gain.setValueAtTime(0.0001, at);
        level.gain.exponentialRampToValueAtTime(0.2, at + 0.01);
        level.gain.exponentialRampToValueAtTime(0.0001, at + note[1]);
        tone.connect(level).connect(cueAudio.destination);
        tone.start(at);
        tone.stop(at + note[1] + 0.02);
        at += note[1];
      });
    } catch (e) { /* no audio: the words still come */ }
  }

  // The keys that say one thing each, by their PC scan codes: the game's own words for them.
  var OneThingKeys = { Home: 71, PageUp: 73, PageDown: 81, End: 79 };

  function setRate(rate) { rateFactor = typeof rate === "number" && isFinite(rate) ? Math.pow(2, rate / 50) : null; }

  // pushKey(byte) gives the game a key; onInput() wakes it; rate: --speech-rate's number or null.
  function attach(pushKey, onInput, rate) {
    setRate(rate);
    log = document.getElementById("narration");
    refusals = document.getElementById("refusals");
    game = document.getElementById("game");
    places = document.getElementById("places");
    speechButton = document.getElementById("speech");
    push = pushKey;
    given = onInput;
    speaking = storedSpeech();
    showSpeech();
    speechButton.addEventListener("click", function () {
      speaking = !speaking;
      try { window.localStorage.setItem(SpeechKey, speaking ? "1" : "0"); } catch (e) { /* not remembered */ }
      showSpeech();
      if (!speaking && window.speechSynthesis) window.speechSynthesis.cancel();
      else speak(last);
      // As the page's other toggles: the keys that follow are the game's again.
      speechButton.blur();
    });
  }

  // A key or a press: what was still being said gives way to what it brings.
  function interrupt() {
    if (speaking && window.speechSynthesis) window.speechSynthesis.cancel();
  }

  // The page's own keys, which never reach the game: F8 the last announcement again, F9 the
  // whole screen, and the keys that say one thing each (the game's narration_keys.h gives their
  // words). True when the key was one of them.
  function hostKey(e) {
    interrupt();
    var plainKey = !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey;
    if (e.key === "F8" && plainKey) { if (last) say(last); return true; }
    if (e.key === "F9" && plainKey) { if (whole) say(whole); return true; }
    // In a choice (the language, the speech's rate) Home, End and the page keys choose.
    var inChoice = e.target && e.target.tagName === "SELECT";
    if (plainKey && !inChoice && OneThingKeys.hasOwnProperty(e.key) && window.Module && Module.calledRun && !window.vorlanEnded)
      return Module._vorlan_narration_key(OneThingKeys[e.key]) === 1;
    return false;
  }

  // A narration key's answer: said as an announcement is, and not kept as the last one.
  function sayKept(text) { say(text, false); }

  return { attach: attach, announce: announce, showScreen: showScreen, hostKey: hostKey, heard: heard, cues: cues,
           cue: cue, sayKept: sayKept, setRate: setRate, speaking: function () { return speaking; } };
})();
