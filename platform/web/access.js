// The page for a player who cannot see the screen: each announcement of the game goes into a live
// region that a screen reader reads (and, with the toggle on, through the browser's speech); the
// places of the screen the game waits at become buttons, reached with Tab and pressed with Enter
// or Space, each giving the key its place stands for; F8 says the last announcement again and F9
// the whole screen. The page's title names the screen.
"use strict";

var vorlanAccess = (function () {
  var log = null, places = null, speechButton = null, push = null, given = null;
  var last = "", whole = "";
  var speaking = false;
  var KeptAnnouncements = 30;
  var SpeechKey = "vorlandimestrak.speech";
  // Every announcement of this visit, for the tests.
  var heard = [];

  function storedSpeech() {
    try { return window.localStorage.getItem(SpeechKey) === "1"; } catch (e) { return false; }
  }

  // Queued: the announcements between two keys are heard one after another.
  function speak(text) {
    if (!speaking || !window.speechSynthesis || !window.SpeechSynthesisUtterance) return;
    var utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = document.documentElement.lang || "nl";
    window.speechSynthesis.speak(utterance);
  }

  // Puts a text into the live region: a new paragraph, which the screen reader reads as it comes.
  function say(text) {
    var p = document.createElement("p");
    p.textContent = text;
    log.appendChild(p);
    while (log.childNodes.length > KeptAnnouncements) log.removeChild(log.firstChild);
    speak(text);
  }

  function announce(text) {
    last = text;
    heard.push(text);
    say(text);
  }

  // placesText: one line "KEY_BYTE<tab>NAME" per place; wholeText: the screen in words.
  function showScreen(placesText, wholeText) {
    whole = wholeText;
    var first = wholeText.split(/(?<=[.?!])\s/)[0];
    document.title = first ? "Vorlandimestrak: " + first.replace(/[.?!]$/, "") : "Vorlandimestrak";
    // The button that had the focus is given it again at its place in the new list, so that a
    // player pressing one card after another stays in the list.
    var focused = Array.prototype.indexOf.call(places.querySelectorAll("button"), document.activeElement);
    while (places.firstChild) places.removeChild(places.firstChild);
    placesText.split("\n").forEach(function (line) {
      var tab = line.indexOf("\t");
      if (tab < 0) return;
      var key = Number(line.slice(0, tab));
      var li = document.createElement("li");
      var button = document.createElement("button");
      button.type = "button";
      button.textContent = line.slice(tab + 1);
      button.dataset.key = String(key);
      function press() {
        interrupt();
        push(key);
        given();
      }
      button.addEventListener("click", press);
      // Enter and Space give the place's key when they are pressed, as every key of the game does,
      // instead of through the click the browser may or may not make of them afterwards (firefox
      // makes none once the focus has been round its own toolbar).
      button.addEventListener("keydown", function (e) {
        if ((e.key !== "Enter" && e.key !== " ") || e.repeat || e.altKey || e.ctrlKey || e.metaKey) return;
        e.preventDefault();
        press();
      });
      li.appendChild(button);
      places.appendChild(li);
    });
    places.hidden = !places.firstChild;
    var buttons = places.querySelectorAll("button");
    if (focused >= 0 && buttons.length) buttons[Math.min(focused, buttons.length - 1)].focus();
  }

  function showSpeech() {
    speechButton.setAttribute("aria-pressed", speaking ? "true" : "false");
  }

  // pushKey(byte) gives the game a key; onInput() wakes it.
  function attach(pushKey, onInput) {
    log = document.getElementById("narration");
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
  // whole screen. True when the key was one of them.
  function hostKey(e) {
    interrupt();
    if (e.key === "F8" && !e.shiftKey && !e.ctrlKey && !e.altKey) { if (last) say(last); return true; }
    if (e.key === "F9" && !e.shiftKey && !e.ctrlKey && !e.altKey) { if (whole) say(whole); return true; }
    return false;
  }

  return { attach: attach, announce: announce, showScreen: showScreen, hostKey: hostKey, heard: heard };
})();
