// The page for a player who cannot see the screen: each announcement of the game goes into a live
// region that a screen reader reads (and, with the toggle on, through the browser's speech); the
// places of the screen the game waits at become buttons, reached with Tab and pressed with Enter
// or Space, each giving the key its place stands for; F8 says the last announcement again and F9
// the whole screen. The page's title names the screen.
// Routine announcements go into a polite region, which a screen reader reads when it has finished
// what it is saying; a refused move goes into an assertive one, which it reads at once, since the
// player's key did nothing and the player waits on it.
"use strict";

var vorlanAccess = (function () {
  var log = null, refusals = null, game = null, places = null, speechButton = null, push = null, given = null;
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

  // pushKey(byte) gives the game a key; onInput() wakes it.
  function attach(pushKey, onInput) {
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
  // whole screen. True when the key was one of them.
  function hostKey(e) {
    interrupt();
    if (e.key === "F8" && !e.shiftKey && !e.ctrlKey && !e.altKey) { if (last) say(last); return true; }
    if (e.key === "F9" && !e.shiftKey && !e.ctrlKey && !e.altKey) { if (whole) say(whole); return true; }
    return false;
  }

  return { attach: attach, announce: announce, showScreen: showScreen, hostKey: hostKey, heard: heard,
           speaking: function () { return speaking; } };
})();
