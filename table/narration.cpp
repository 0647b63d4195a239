// The narration of the table and of the moves on it: what the player hears at each turn and move.
#include "table/narration.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "cards/cards.h"
#include "dos/screen.h"
#include "record/state.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

// Turns the cards, counts and totals held in Game into spoken sentences: fillIn completes a
// pattern of the wording table and the result goes to announce. The open card, the hand, the count
// and the totals are also remembered by topic through narrationChanged; the move routines record
// there what their own sentence has made known, and tellTurn then leaves it out. Sentences read
// Game as it stands, so a move must be carried out there before it is told.
const NarrationTexts& words() { return narrationTexts(); }

// Topics of what has been told, so that each is said again only when it changed.
constexpr std::string_view OpenTopic = "open";
constexpr std::string_view HandTopic = "hand";
constexpr std::string_view CountTopic = "count";
constexpr std::string_view ScoresTopic = "scores";

// The position in Suits also indexes words().suits and texts().suitKeys, so the three must keep
// one order. A letter not found gives -1, which the callers test before indexing.
int suitIndex(char letter) {
    for (size_t i = 0; i < Suits.size(); ++i)
        if (Suits[i].Letter == letter) return static_cast<int>(i);
    return -1;
}

std::string number(int n) { return std::to_string(n); }

// The key that names a suit at the question, as the screen shows it: K R H S in Dutch, C D H S in
// English.
std::string suitKeyName(char letter) {
    const int suit = suitIndex(letter);
    if (suit < 0) return {};
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(texts().suitKeys[suit]))));
}

std::string openCardText() { return fillIn(words().openCard, {cardName(Game.OpenCard)}); }

std::string handText(const std::vector<CardCode>& cards) {
    if (cards.empty()) return words().handEmpty;
    if (cards.size() == 1) return fillIn(words().handOneCard, {fillIn(words().slotCard, {"1", cardName(cards[0])})});
    std::vector<std::string> slots;
    slots.reserve(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        const std::string name = cardName(cards[i]);
        const std::string key = slotKeyOf(static_cast<int>(i) + 1);
        slots.push_back(key.empty() ? fillIn(words().slotWithoutKey, {name}) : fillIn(words().slotCard, {key, name}));
    }
    return fillIn(words().hand, {number(static_cast<int>(cards.size())), spokenList(slots)});
}

// The hand as it stands.
std::string handText() {
    const int count = std::max(Game.PlayerCount, 0);
    return handText(std::vector<CardCode>(Game.PlayerHand.begin() + 1, Game.PlayerHand.begin() + 1 + count));
}

// What the turn begins with when the move just made says that the player is to move: the
// computer's card or pass, or the player's own draw. Said when the turn begins, in place of
// "your turn", so that a turn is not announced twice.
std::string turnLine;

// Any other announcement of the table comes after such a line, never before it.
void say(std::string_view text) {
    if (!turnLine.empty()) announce(std::exchange(turnLine, {}));
    announce(text);
}

// The computer's count, as said after its card or its pass.
std::string computerLeftText() {
    return Game.ComputerCount == 1 ? std::string(words().computerLastCard)
                                   : fillIn(words().computerLeft, {number(Game.ComputerCount)});
}

std::string computerCountText() {
    return Game.ComputerCount == 1 ? std::string(words().computerOneCard)
                                   : fillIn(words().computerCount, {number(Game.ComputerCount)});
}

std::string scoresText() {
    return fillIn(words().scores, {utf8Text(Game.PlayerName), number(Game.PlayerScore), number(Game.ComputerScore)});
}

void add(std::string& text, std::string_view sentence) {
    // An empty sentence must not leave a stray space behind.
    if (sentence.empty()) return;
    if (!text.empty()) text += ' ';
    text += sentence;
}

// Both hands' counts and the scores: what the score panel and the computer's back row show.
std::string countsText() {
    std::string text = Game.PlayerCount <= 0   ? std::string(words().handEmpty)
                       : Game.PlayerCount == 1 ? std::string(words().playerOneCard)
                                               : fillIn(words().playerCount, {number(Game.PlayerCount)});
    add(text, computerCountText());
    add(text, scoresText());
    return text;
}

// The table as it stands, in the three parts the host's keys say one at a time; kept at every
// change of it that is told. hand: the hand's words, when it is told sorted before the table sorts it.
void keepTableWords(std::string hand) { setNarrationTable(std::move(hand), openCardText(), countsText()); }
void keepTableWords() { keepTableWords(handText()); }

// The cards left in a hand, each with its points: where the winner's points came from.
std::string pointsOf(const Hand& hand, int count) {
    std::vector<std::string> cards;
    for (int slot = 1; slot <= count; ++slot) {
        const CardCode& code = hand[static_cast<size_t>(slot)];
        cards.push_back(fillIn(words().cardPoints, {cardName(code), number(static_cast<int>(cardPoints(code)))}));
    }
    return cards.empty() ? std::string(words().nothingLeft) : spokenList(cards);
}

}  // namespace

std::string cardName(const CardCode& code) {
    const int suit = suitIndex(suitLetterOf(code));
    const std::string_view label = rankLabelOf(code);
    for (size_t rank = 1; rank < RankLabels.size(); ++rank)
        if (suit >= 0 && label == RankLabels[rank])
            return fillIn(words().card, {words().suits[static_cast<size_t>(suit)], words().ranks[rank - 1]});
    return {};
}

std::string suitWord(char letter) {
    const int suit = suitIndex(letter);
    return suit < 0 ? std::string() : std::string(words().suits[static_cast<size_t>(suit)]);
}

std::string spokenList(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // With three items, i = 1 takes the separator and i = 2, the last, takes listEnd; two
        // items get listEnd alone.
        if (i > 0) out += i + 1 == items.size() ? words().listEnd : words().listSeparator;
        out += items[i];
    }
    return out;
}

std::string slotKeyOf(int slot) {
    if (slot >= 1 && slot <= 9) return std::string(1, static_cast<char>('0' + slot));
    if (slot >= 10 && slot <= 14) return std::string(1, static_cast<char>('a' + slot - 10));
    return {};
}

std::string wholeTableText() {
    std::string text;
    add(text, openCardText());
    add(text, handText());
    add(text, computerCountText());
    add(text, scoresText());
    return text;
}

void tellTurn() {
    if (!narrating()) return;
    keepTableWords();
    narrationCue(NarrationCue::Turn);
    std::string text = turnLine.empty() ? std::string(words().yourTurn) : std::exchange(turnLine, {});
    const std::string open = openCardText(), hand = handText(), count = computerCountText(), scores = scoresText();
    if (narrationChanged(OpenTopic, open)) add(text, open);
    if (narrationChanged(HandTopic, hand)) add(text, hand);
    if (narrationChanged(CountTopic, count)) add(text, count);
    if (narrationChanged(ScoresTopic, scores)) add(text, scores);
    std::string whole = words().yourTurn;
    add(whole, wholeTableText());
    add(whole, words().keysAtTurn);
    setNarrationWhole(std::move(whole));
    announce(text);
}

void tellTablePlaces() {
    if (!narrating()) return;
    std::vector<std::pair<std::string, std::string>> places;
    for (int slot = 1; slot <= Game.PlayerCount; ++slot) {
        const std::string key = slotKeyOf(slot);
        // Keys end at slot 14, so the first slot without one ends the loop.
        if (key.empty()) break;
        places.emplace_back(key, fillIn(words().tablePlace, {key, cardName(Game.PlayerHand[static_cast<size_t>(slot)])}));
    }
    // The space is also the key registerTablePlaces gives the open card's region; the two must
    // agree.
    places.emplace_back(" ", fillIn(words().openCardPlace, {cardName(Game.OpenCard)}));
    setNarrationPlaces(std::move(places));
}

void tellSuitPlaces() {
    if (!narrating()) return;
    std::vector<std::pair<std::string, std::string>> places;
    // Each place presses the suit's own letter (k r h s), which the question takes in every
    // language; its name gives the letter of the language in effect.
    for (const Suit& suit : Suits)
        places.emplace_back(std::string(1, suit.Letter), fillIn(words().suitChoice, {suitKeyName(suit.Letter), suitWord(suit.Letter)}));
    setNarrationPlaces(std::move(places));
}

void tellNewRound() {
    if (!narrating()) return;
    forgetNarrationTold();
    keepTableWords();
    say(words().newRound);
}

namespace {

// The hand as the next table shows it: the table sorts it by suit before it is drawn.
std::vector<CardCode> sortedHand() {
    Hand hand = Game.PlayerHand;
    sortHandBySuit(hand, Game.PlayerCount);
    return std::vector<CardCode>(hand.begin() + 1, hand.begin() + 1 + std::max(Game.PlayerCount, 0));
}

// The cards of both hands whose slot changed, in words: a run of two or more neighbours that all
// moved one slot the same way by its keys ("4 to 6 move down one"), any other card by its name
// and new key. A card left out (played) or new (drawn) is not counted; a card of which the hand
// holds two is followed by its first copy.
std::string movesText(const std::vector<CardCode>& before, const std::vector<CardCode>& after) {
    struct Move {
        size_t from, to;
    };
    std::vector<Move> moves;
    std::vector<bool> used(after.size(), false);
    for (size_t i = 0; i < before.size(); ++i)
        for (size_t j = 0; j < after.size(); ++j)
            if (!used[j] && after[j] == before[i]) {
                used[j] = true;
                if (i != j) moves.push_back({i, j});
                break;
            }
    std::string text;
    for (size_t m = 0; m < moves.size();) {
        const long shift = static_cast<long>(moves[m].to) - static_cast<long>(moves[m].from);
        size_t end = m + 1;
        if (shift == 1 || shift == -1)
            while (end < moves.size() && moves[end].from == moves[end - 1].from + 1 &&
                   static_cast<long>(moves[end].to) - static_cast<long>(moves[end].from) == shift)
                ++end;
        const std::string first = slotKeyOf(static_cast<int>(moves[m].from) + 1);
        const std::string last = slotKeyOf(static_cast<int>(moves[end - 1].from) + 1);
        const std::string to = slotKeyOf(static_cast<int>(moves[m].to) + 1);
        if (end - m >= 2 && !first.empty() && !last.empty())
            add(text, fillIn(shift < 0 ? words().slotsDown : words().slotsUp, {first, last}));
        else if (!to.empty())
            for (size_t k = m; k < end; ++k)
                add(text, fillIn(words().cardMoved, {cardName(after[moves[k].to]),
                                                     slotKeyOf(static_cast<int>(moves[k].to) + 1)}));
        m = end;
    }
    return text;
}

}  // namespace

// The drawn card is said with the key it has once the hand is sorted, and the cards it pushes
// along; the hand so told is kept, so that the next turn does not read it again. The player moves
// again after a draw: the line begins that turn.
void tellPlayerDraws() {
    if (!narrating()) return;
    const CardCode drawn = Game.PlayerHand[static_cast<size_t>(Game.PlayerCount)];
    const std::vector<CardCode> after = sortedHand();
    std::vector<CardCode> before(Game.PlayerHand.begin() + 1, Game.PlayerHand.begin() + Game.PlayerCount);
    size_t at = 0;
    while (at + 1 < after.size() && after[at] != drawn) ++at;
    const std::string card = cardName(drawn);
    const std::string key = slotKeyOf(static_cast<int>(at) + 1);
    std::string text = key.empty() ? fillIn(words().youDraw, {fillIn(words().slotWithoutKey, {card})})
                                   : fillIn(words().youDrawUnder, {card, key});
    add(text, movesText(before, after));
    narrationChanged(HandTopic, handText(after));
    keepTableWords(handText(after));
    narrationCue(NarrationCue::Draw);
    turnLine = std::move(text);
}

void tellPlayerPasses() { say(words().youPass); }

// The card played, and the cards that move in the hand as the table sorts it again: the hand's
// last card first fills the slot played from.
void tellPlayerPlays(const CardCode& played, bool jack, int slot) {
    if (!narrating()) return;
    std::vector<CardCode> before(Game.PlayerHand.begin() + 1, Game.PlayerHand.begin() + 1 + Game.PlayerCount);
    if (slot >= 1 && slot <= Game.PlayerCount) {
        before.push_back(before[static_cast<size_t>(slot - 1)]);
        before[static_cast<size_t>(slot - 1)] = played;
    } else {
        before.push_back(played);
    }
    const std::vector<CardCode> after = sortedHand();
    const std::string card = cardName(played);
    std::string text = jack ? fillIn(words().youPlayJack, {card, suitWord(suitLetterOf(Game.OpenCard))})
                            : fillIn(words().youPlay, {card});
    add(text, movesText(before, after));
    narrationChanged(OpenTopic, openCardText());
    narrationChanged(HandTopic, handText(after));
    keepTableWords(handText(after));
    say(text);
}

void tellWrongKey() { announceRefusal(words().wrongKey); }

void tellEmptySlot(std::string_view key) {
    if (!narrating()) return;
    announceRefusal(fillIn(words().emptySlot, {key}));
}

void tellDoesNotFit(const CardCode& card) {
    if (!narrating()) return;
    announceRefusal(fillIn(words().doesNotFit, {cardName(card), cardName(Game.OpenCard)}));
}

void tellSuitQuestion() {
    if (!narrating()) return;
    std::vector<std::string> choices;
    for (const Suit& suit : Suits)
        choices.push_back(fillIn(words().suitChoice, {suitKeyName(suit.Letter), suitWord(suit.Letter)}));
    const std::string text = fillIn(words().whichSuit, {spokenList(choices)});
    // Asked again, the question comes with the hand the suit is chosen for.
    std::string whole = text;
    add(whole, handText());
    setNarrationWhole(std::move(whole));
    say(text);
}

void tellWrongSuitKey() { announceRefusal(words().wrongSuitKey); }

void tellComputerDraws() {
    if (!narrating()) return;
    keepTableWords();
    narrationCue(NarrationCue::Draw);
    say(words().computerDraws);
}

// A pass follows the computer's draw: its new count is said with it, and the player's turn follows.
void tellComputerPasses() {
    if (!narrating()) return;
    keepTableWords();
    narrationChanged(CountTopic, computerCountText());
    say({});
    turnLine = fillIn(words().computerPasses, {computerLeftText()});
}

void tellComputerPlays(const CardCode& played, bool jack, char suitAsked) {
    if (!narrating()) return;
    const std::string card = cardName(played);
    const std::string suit = suitWord(suitAsked);
    const std::string left = computerLeftText();
    std::string text = jack && !suit.empty() ? fillIn(words().computerPlaysJack, {card, suit, left})
                                             : fillIn(words().computerPlays, {card, left});
    narrationChanged(OpenTopic, openCardText());
    narrationChanged(CountTopic, computerCountText());
    keepTableWords();
    narrationCue(NarrationCue::ComputerCard);
    // With cards left the player's turn follows and begins with this line; its last card ends
    // the round, whose result follows.
    say({});
    if (Game.ComputerCount > 0)
        turnLine = std::move(text);
    else
        announce(text);
}

void tellPileEmpty() { say(words().pileEmpty); }

std::string roundResultText(bool won) {
    std::string text;
    if (!won)
        text = words().pileEmpty;
    else if (Game.PlayerCount == 0)
        text = fillIn(words().youWinRound, {number(handPoints(Game.ComputerHand, Game.ComputerCount)),
                                            pointsOf(Game.ComputerHand, Game.ComputerCount)});
    else
        text = fillIn(words().computerWinsRound,
                      {number(handPoints(Game.PlayerHand, Game.PlayerCount)), pointsOf(Game.PlayerHand, Game.PlayerCount)});
    add(text, scoresText());
    return text;
}

void tellRoundWon() {
    if (!narrating()) return;
    narrationChanged(ScoresTopic, scoresText());
    keepTableWords();
    say(roundResultText(true));
}

void tellGameWon() {
    if (!narrating()) return;
    const std::string player = number(Game.PlayerScore), computer = number(Game.ComputerScore);
    say(Game.PlayerScore >= WinningTotal ? fillIn(words().youWinGame, {player, computer})
                                     : fillIn(words().computerWinsGame, {computer, player}));
}
