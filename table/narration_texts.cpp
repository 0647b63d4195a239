// The narration's wording, Dutch and English. Numbers are said as numbers, cards as each language
// names them: the Dutch suit first ("harten zeven"), the English rank first ("seven of hearts").
#include "table/narration_texts.h"

#include <initializer_list>

#include "texts/texts.h"

// Holds the sentences the narration speaks, one table per language, and the routine that puts the
// words of the moment into them. narrationTexts() picks a table by the current language at each
// call, with Dutch for whatever is not English. The caller takes a pattern from it and passes
// fillIn the words in a fixed order. The pattern's numbered places decide where each word lands,
// so a language can change word order without touching the callers. Both tables must therefore
// give a number the same meaning: in .card, {1} is the suit and {2} the rank.
const NarrationTexts DutchNarration = {
    .suits = {"klaveren", "ruiten", "harten", "schoppen"},
    .ranks = {"", "aas", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", "tien", "boer", "vrouw",
              "heer"},
    .card = "{1} {2}",
    .slotCard = "{1}: {2}",
    .slotWithoutKey = "{1} zonder toets",
    .listSeparator = ", ",
    .listEnd = " en ",

    .title = "Vorlandimestrak. Druk op een toets.",
    .menu = "Menu. {1}.",
    .menuEntry = "{1}: {2}",
    .menuEntries = {"begin nieuw spel", "spelregels", "help", "einde"},
    .namePrompt = "Typ hier uw naam in, maximaal 12 tekens, en druk op Enter.",
    .redoFromStart = "Redo from start. Typ uw naam opnieuw en druk op Enter.",
    .helpPage = "Help. {1}",
    .rulesPage = "Spelregels, blad {1} van {2}. {3}",
    .anyKey = "Druk op een toets.",
    .exitScreen = "{1}",

    .newRound = "Nieuwe ronde. De kaarten zijn geschud en gedeeld.",
    .yourTurn = "Uw beurt.",
    .openCard = "Open kaart: {1}.",
    .hand = "Uw {1} kaarten: {2}.",
    .handOneCard = "Uw laatste kaart: {1}.",
    .handEmpty = "U heeft geen kaarten meer.",
    .computerCount = "De computer heeft {1} kaarten.",
    .computerOneCard = "De computer heeft 1 kaart.",
    .scores = "Stand: {1} {2}, computer {3}.",
    .keysAtTurn = "Leg een kaart met haar toets, neem een kaart met de spatiebalk, pas met de spatiebalk na het nemen.",
    .tablePlace = "{1}: {2}",
    .openCardPlace = "Open kaart {1}: neem of pas",

    .youDraw = "U neemt {1}.",
    .youPass = "U past.",
    .youPlay = "U speelt {1}.",
    .youPlayJack = "U speelt {1} en vraagt {2}.",
    .wrongKey = "Foute toets.",
    .emptySlot = "Geen kaart onder {1}.",
    .doesNotFit = "{1} past niet op {2}.",
    .whichSuit = "Welke reeks? {1}.",
    .suitChoice = "{1}: {2}",
    .wrongSuitKey = "Kies een reeks: K, R, H of S.",

    .computerDraws = "De computer neemt een kaart.",
    .computerPasses = "De computer past.",
    .computerPlays = "De computer speelt {1}.",
    .computerPlaysJack = "De computer speelt {1} en vraagt {2}.",
    .computerLeft = "De computer heeft nog {1} kaarten.",
    .computerLastCard = "De computer heeft nog maar 1 kaart!",

    .pileEmpty = "De stapel is leeg. De ronde is uit, zonder punten.",
    .youWinRound = "U wint de ronde: {1} punten, van de kaarten van de computer: {2}.",
    .computerWinsRound = "De computer wint de ronde: {1} punten, van uw kaarten: {2}.",
    .cardPoints = "{1} {2}",
    .nothingLeft = "geen",
    .youWinGame = "Het spel is uit. U heeft gewonnen, met {1} punten tegen {2}.",
    .computerWinsGame = "Het spel is uit. De computer heeft gewonnen, met {1} punten tegen {2}.",
    .holdResult = "Verder: een toets. Stoppen: Escape.",
    .anotherGame = "Nog een spel? J: ja, N: nee.",
    .yesAnswer = "Ja, nog een spel (J)",
    .noAnswer = "Nee, stoppen (N)",
    .playersTally = "U heeft {1} van uw {2} spellen gewonnen.",
};

const NarrationTexts EnglishNarration = {
    .suits = {"clubs", "diamonds", "hearts", "spades"},
    .ranks = {"", "ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack", "queen",
              "king"},
    .card = "{2} of {1}",
    .slotCard = "{1}: {2}",
    .slotWithoutKey = "{1}, without a key",
    .listSeparator = ", ",
    .listEnd = " and ",

    .title = "Vorlandimestrak. Press a key.",
    .menu = "Menu. {1}.",
    .menuEntry = "{1}: {2}",
    .menuEntries = {"begin a new game", "show the rules", "help", "end"},
    .namePrompt = "Type your name here, at most 12 characters, and press Enter.",
    .redoFromStart = "Redo from start. Type your name again and press Enter.",
    .helpPage = "Help. {1}",
    .rulesPage = "Rules, page {1} of {2}. {3}",
    .anyKey = "Press a key.",
    .exitScreen = "{1}",

    .newRound = "New round. The cards have been shuffled and dealt.",
    .yourTurn = "Your turn.",
    .openCard = "The open card is the {1}.",
    .hand = "Your {1} cards: {2}.",
    .handOneCard = "Your last card: {1}.",
    .handEmpty = "You have no cards left.",
    .computerCount = "The computer has {1} cards.",
    .computerOneCard = "The computer has 1 card.",
    .scores = "Score: {1} {2}, computer {3}.",
    .keysAtTurn = "Play a card with its key, take a card with the space bar, pass with the space bar after taking one.",
    .tablePlace = "{1}: {2}",
    .openCardPlace = "Open card {1}: take or pass",

    .youDraw = "You draw the {1}.",
    .youPass = "You pass.",
    .youPlay = "You play the {1}.",
    .youPlayJack = "You play the {1} and ask for {2}.",
    .wrongKey = "Wrong key.",
    .emptySlot = "No card under {1}.",
    .doesNotFit = "The {1} does not go on the {2}.",
    .whichSuit = "Which suit? {1}.",
    .suitChoice = "{1}: {2}",
    .wrongSuitKey = "Choose a suit: C, D, H or S.",

    .computerDraws = "The computer draws a card.",
    .computerPasses = "The computer passes.",
    .computerPlays = "The computer plays the {1}.",
    .computerPlaysJack = "The computer plays the {1} and asks for {2}.",
    .computerLeft = "The computer has {1} cards left.",
    .computerLastCard = "The computer has only 1 card left!",

    .pileEmpty = "The pile is empty. The round is over, without points.",
    .youWinRound = "You win the round: {1} points, from the computer's cards: {2}.",
    .computerWinsRound = "The computer wins the round: {1} points, from your cards: {2}.",
    .cardPoints = "{2} for the {1}",
    .nothingLeft = "none",
    .youWinGame = "The game is over. You have won, by {1} points to {2}.",
    .computerWinsGame = "The game is over. The computer has won, by {1} points to {2}.",
    .holdResult = "Go on: any key. Stop: Escape.",
    .anotherGame = "Another game? Y: yes, N: no.",
    .yesAnswer = "Yes, another game (Y)",
    .noAnswer = "No, stop (N)",
    .playersTally = "You have won {1} of your {2} games.",
};

// One table per language; the run's language chooses.
const NarrationTexts& narrationTexts() { return language() == Language::English ? EnglishNarration : DutchNarration; }

// Copies the pattern from left to right and swaps each {n} for the nth word, counted from 1. With
// "{2} of {1}" and the words "hearts", "seven" it returns "seven of hearts". Only the pattern is
// scanned, never the words put in, so a player name containing "{1}" is spoken as typed. The words
// are views, often of temporaries in the caller's expression; the result is a string of its own
// and outlives them.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> words) {
    std::string out;
    // The 32 extra bytes only spare regrowth for short words; a longer result still fits, as the
    // string grows.
    out.reserve(pattern.size() + 32);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The length test comes first, so the two reads ahead stay inside the pattern. A place has
        // exactly one digit, 1 to 9: "{0}", "{10}" or a lone brace is ordinary text.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const size_t index = static_cast<size_t>(pattern[i + 1] - '1');
            // A place without a word vanishes: "{3}" with two words given adds nothing.
            if (index < words.size()) out += *(words.begin() + index);
            // Two steps here and one from the loop pass the three characters of the place.
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}
