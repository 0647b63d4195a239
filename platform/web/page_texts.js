// The page's own words, one table per language: the buttons, the toggles and the labels around the
// game. Dutch is the page's original language; the game's words on the screen are the module's.
"use strict";

window.vorlanPageTexts = {
  nl: {
    nameField: "Uw naam",
    takeOrPass: "Neem / pas",
    takeOrPassLabel: "Kaart nemen of passen (spatie)",
    clubs: "Klaveren",
    diamonds: "Ruiten",
    hearts: "Harten",
    spades: "Schoppen",
    stop: "Stop",
    stopLabel: "Stoppen (F10)",
    fullscreen: "Volledig scherm",
    soundOff: "Geluid uit",
    soundOn: "Geluid aan",
    comfortOn: "Comfort: aan",
    comfortOff: "Comfort: uit",
    comfortTitle: "Hulp voor wie het spel nu speelt; het spel begint opnieuw",
    again: "Opnieuw spelen",
    // The language choice names the other language in its own words.
    otherLanguage: "English",
    otherLanguageCode: "en",
    languageTitle: "Play the game in English; the game starts again",
  },
  en: {
    nameField: "Your name",
    takeOrPass: "Take / pass",
    takeOrPassLabel: "Take a card or pass (space)",
    clubs: "Clubs",
    diamonds: "Diamonds",
    hearts: "Hearts",
    spades: "Spades",
    stop: "Stop",
    stopLabel: "Stop (F10)",
    fullscreen: "Full screen",
    soundOff: "Sound off",
    soundOn: "Sound on",
    comfortOn: "Comfort: on",
    comfortOff: "Comfort: off",
    comfortTitle: "Help for today's players; the game starts again",
    again: "Play again",
    otherLanguage: "Nederlands",
    otherLanguageCode: "nl",
    languageTitle: "Speel het spel in het Nederlands; het spel begint opnieuw",
  },
};
