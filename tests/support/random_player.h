// A random player for whole games, and the checks it makes at every key wait of its turn: the 52
// cards each in exactly one place, every move as its key says, the totals growing only by the
// loser's points; with comfort also the computer's count and its move as the remark area names
// them. Used by the soak.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cards/card_code.h"
#include "cards/cards.h"
#include "game/player_keys.h"
#include "texts/texts.h"
#include "record/state.h"
#include "tests/support/game_test_support.h"
#include "platform/pc/machine.h"
#include "table/overflow_line.h"

namespace gametest {

using screenreading::textAt;

using Cards = std::vector<std::string>;

inline Cards sorted(Cards cards) {
    std::sort(cards.begin(), cards.end());
    return cards;
}
inline Cards handOf(const Hand& hand, int count) { return {hand.begin() + 1, hand.begin() + 1 + count}; }
// a minus b as multisets; false when b holds a card that a does not.
inline bool takeAway(Cards& a, const Cards& b) {
    for (const std::string& card : b) {
        const auto it = std::find(a.begin(), a.end(), card);
        if (it == a.end()) return false;
        a.erase(it);
    }
    return true;
}
inline int points(const Cards& cards) {
    int sum = 0;
    for (const std::string& card : cards) sum += static_cast<int>(cardPoints(card));
    return sum;
}

// The key of a hand slot: "1" to "9", then "a" to "e".
inline std::string keyOfSlot(int slot) {
    return slot <= 9 ? std::to_string(slot) : std::string(1, static_cast<char>('a' + slot - 10));
}

// The game as the player saw it at a key wait of the turn, and the key chosen there.
struct Seen {
    Cards player, computer;
    int drawPointer = 0;
    std::array<CardCode, DeckSize + 1> deck{};
    CardCode open;
    bool drew = false;
    int playerScore = 0, computerScore = 0;
    std::string key;
    std::string chosen;   // the card of the slot the key named, if any
    bool plays = false;   // that card goes on the open card
};

class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random(seed) {}

    // Keys that name no card, pressed now and then on the turn and after a jack.
    std::vector<std::string> strayKeys = {"0", "A", "\r", std::string("\0H", 2), "x", ":"};
    std::vector<std::string> straySuitKeys = {"K", "x"};
    // Further checks at every key wait of the turn (after the cards have been counted).
    std::function<void()> checkTurnWait;
    // The comfort play: its suit prompt, the count in view and the computer's move named.
    bool comfort = false;

    int waitsChecked = 0, scoredByPlayer = 0, scoredByComputer = 0, unscored = 0, jacksPlayed = 0;

    void newGame() {
        havePrevious = false;
        awaitingSuit = false;
    }
    bool hasPlayed() const { return havePrevious; }

    // Answers a key wait of the table screen: a suit after a jack, or a key for the turn.
    void onWait() {
        const Texts& t = texts();
        const std::string status = textAt(23, 12, 17);
        // With comfort a refused key's message stands in the prompt's place, in colour 1: the wait
        // is the one the refused key was pressed at.
        const auto refusalShown = [&status](std::string_view text) {
            while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
            std::string line((17 - std::min<size_t>(text.size(), 17)) / 2, ' ');
            line += text;
            line.resize(17, ' ');
            return status == line;
        };
        const bool refusal =
            comfort && (refusalShown(t.doesNotFit) || refusalShown(t.noCard) || refusalShown(t.wrongKey));
        if (refusal) {
            EXPECT_TRUE(screenreading::colouredAs(23, 15, 10, 1)) << status;
        }
        if (status == dos(comfort ? t.suitKeysShown : t.suitQuestion) || (refusal && awaitingSuit)) {
            awaitingSuit = true;
            // A suit by the codes' own letter or by the language's, now and then a stray key.
            const size_t suit = static_cast<size_t>(pick(4));
            const std::string key = pick(100) >= 85 ? pickFrom(straySuitKeys)
                                    : pick(2)       ? std::string(1, Suits[suit].Letter)
                                                    : std::string(1, t.suitKeys[suit]);
            if (key.size() == 1 && suitLetterOfKey(asPlayed(key)[0])) {
                suitPressed = suitLetterOfKey(asPlayed(key)[0]);
                awaitingSuit = false;
            }
            pc::machine().pushKey(key);
            return;
        }
        if (!refusal) {
            ASSERT_EQ(status, t.yourTurn);
        }
        checkAtTurnWait();
        if (::testing::Test::HasFatalFailure()) return;
        if (checkTurnWait) checkTurnWait();
        Seen now = seeNow();
        now.key = chooseKey(now);
        const int slot = slotOfKey(asPlayed(now.key));
        if (slot >= 1 && slot <= static_cast<int>(now.player.size())) {
            now.chosen = now.player[static_cast<size_t>(slot - 1)];
            now.plays = isJack(now.chosen) || fitsOpenCard(now.chosen, now.open);
        }
        suitPressed = 0;
        previous = now;
        havePrevious = true;
        pc::machine().pushKey(now.key);
    }

    // After the game: the last round, judged by the hands it ended with.
    void finishGame() {
        const Cards finalPlayer = handOf(Game.PlayerHand, Game.PlayerCount);
        const Cards finalComputer = handOf(Game.ComputerHand, Game.ComputerCount);
        checkRoundEnd(&finalPlayer, &finalComputer);
    }

private:
    std::mt19937 random;
    bool havePrevious = false;
    Seen previous;
    char suitPressed = 0;
    bool awaitingSuit = false;   // a jack was played and its suit not yet named
    Cards out;   // cards that have been the open card this round, by their own codes

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // A key as the turn takes it: with comfort a capital letter counts as its small one.
    std::string asPlayed(std::string key) const {
        if (comfort && key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
        return key;
    }
    const std::string& pickFrom(const std::vector<std::string>& keys) {
        return keys[static_cast<size_t>(pick(static_cast<int>(keys.size())))];
    }

    // Mostly a sensible player who plays a card that fits, sometimes a careless one.
    std::string chooseKey(const Seen& now) {
        const int count = std::max(1, static_cast<int>(now.player.size()));
        const int roll = pick(100);
        if (roll < 45) {
            std::vector<int> fitting;
            for (int slot = 1; slot <= std::min(count, 14); ++slot) {
                const std::string& card = now.player[static_cast<size_t>(slot - 1)];
                if (isJack(card) || fitsOpenCard(card, now.open)) fitting.push_back(slot);
            }
            if (!fitting.empty()) return keyOfSlot(fitting[static_cast<size_t>(pick(static_cast<int>(fitting.size())))]);
        }
        if (roll < 65) return " ";
        if (roll < 80) return std::to_string(1 + pick(std::min(count, 9)));
        if (roll < 92) return std::string(1, static_cast<char>('a' + pick(5)));
        return pickFrom(strayKeys);
    }

    static Seen seeNow() {
        Seen s;
        s.player = handOf(Game.PlayerHand, Game.PlayerCount);
        s.computer = handOf(Game.ComputerHand, Game.ComputerCount);
        s.drawPointer = Game.DrawPointer;
        s.deck = Game.Deck;
        s.open = Game.OpenCard;
        s.drew = Game.DrewThisTurn;
        s.playerScore = Game.PlayerScore;
        s.computerScore = Game.ComputerScore;
        return s;
    }

    // The round that ended after the previous wait: the winner gained the loser's points.
    void checkRoundEnd(const Cards* finalPlayer, const Cards* finalComputer) {
        const Seen& p = previous;
        const int dPlayer = Game.PlayerScore - p.playerScore;
        const int dComputer = Game.ComputerScore - p.computerScore;
        ASSERT_GE(dPlayer, 0);
        ASSERT_GE(dComputer, 0);
        ASSERT_TRUE(dPlayer == 0 || dComputer == 0);
        const bool playerEmptied = p.plays && p.player.size() == 1;
        if (playerEmptied) {
            // The computer does not move again: its hand as last seen is what the player scores.
            EXPECT_EQ(dPlayer, points(p.computer));
            ++scoredByPlayer;
        } else if (dComputer > 0) {
            // The computer empties its hand by playing its one card (or one of two after a draw).
            EXPECT_EQ(p.computer.size(), 1u);
            Cards left = p.player;
            if (p.plays) takeAway(left, {p.chosen});
            EXPECT_EQ(dComputer, points(left));
            ++scoredByComputer;
            EXPECT_EQ(dPlayer, 0);
        } else {
            // Unscored: a draw fell due from the empty pile, or the computer took its last card.
            EXPECT_GE(p.drawPointer, 52);
            ++unscored;
        }
        if (finalPlayer && finalComputer) {
            if (dPlayer > 0) {
                EXPECT_EQ(dPlayer, points(*finalComputer));
            }
            if (dComputer > 0) {
                EXPECT_EQ(dComputer, points(*finalPlayer));
            }
            EXPECT_TRUE(finalPlayer->empty() || finalComputer->empty());
        }
    }

    void checkAtTurnWait() {
        ++waitsChecked;
        const Seen now = seeNow();
        const bool newRound = !havePrevious || now.deck != previous.deck || now.drawPointer < previous.drawPointer;
        if (newRound) {
            if (havePrevious) checkRoundEnd(nullptr, nullptr);
            ASSERT_EQ(now.drawPointer, 18);
            ASSERT_EQ(now.player.size(), 8u);
            ASSERT_EQ(now.computer.size(), 8u);
            EXPECT_EQ(now.open, now.deck[17]);
            for (size_t i = 1; i <= DeckSize; ++i)
                ASSERT_EQ(now.deck[i], CardTable.Codes[static_cast<size_t>(Game.DrawOrder[i])]) << i;
            out = {now.deck[17]};
        } else {
            checkMove(now);
        }
        // Every card of the round's deck is in exactly one place.
        Cards all = now.player;
        all.insert(all.end(), now.computer.begin(), now.computer.end());
        for (int i = now.drawPointer; i <= DeckSize; ++i) all.push_back(now.deck[static_cast<size_t>(i)]);
        all.insert(all.end(), out.begin(), out.end());
        ASSERT_EQ(sorted(all), sorted({now.deck.begin() + 1, now.deck.end()}));
        // The table's record of what it shows is what the player holds.
        for (int slot = 1; slot <= std::min(Game.PlayerCount, 12); ++slot)
            EXPECT_EQ(Game.ShownCache[static_cast<size_t>(slot)], Game.PlayerHand[static_cast<size_t>(slot)]) << slot;
        if (comfort) expectCountShown();
    }

    // "KAARTEN" and the computer's count, in colour 12: one space before the count after a draw,
    // two after the deal or a card played.
    static void expectCountShown() {
        const std::string count = std::to_string(Game.ComputerCount) + " ";
        const std::string row = textAt(6, 29, 12);
        const std::string label = texts().cardsLabel;
        EXPECT_TRUE(row == (label + " " + count).append(12 - 8 - count.size(), ' ') ||
                    row == (label + "  " + count).append(12 - 9 - count.size(), ' '))
            << "\"" << row << "\" for " << Game.ComputerCount << " cards";
        EXPECT_TRUE(screenreading::colouredAs(6, 29, 12, 12));
    }

    // From the previous wait to this one, within a round: the player's key, then the computer's turn.
    void checkMove(const Seen& now) {
        const Seen& p = previous;
        int pointer = p.drawPointer;
        Cards player = p.player;
        CardCode open = p.open;
        const bool draws = p.key == " " && !p.drew;
        const bool passes = p.key == " " && p.drew;
        if (draws) {
            ASSERT_LT(pointer, 53) << "a draw from the empty pile ended no round";
            player.push_back(p.deck[static_cast<size_t>(pointer++)]);
            EXPECT_EQ(sorted(now.player), sorted(player));
            EXPECT_EQ(now.computer, p.computer);
            EXPECT_EQ(now.drawPointer, pointer);
            EXPECT_EQ(now.open, p.open);
            EXPECT_TRUE(now.drew);
            // The computer's last move, named on row 8, went with the player's draw.
            if (comfort) {
                EXPECT_EQ(textAt(8, 29, 12), std::string(12, ' '));
            }
            return;
        }
        if (!p.plays && !passes) {
            // Refused: nothing changes, the draw of this turn included.
            EXPECT_EQ(now.player, p.player);
            EXPECT_EQ(now.computer, p.computer);
            EXPECT_EQ(now.drawPointer, p.drawPointer);
            EXPECT_EQ(now.open, p.open);
            EXPECT_EQ(now.drew, p.drew);
            return;
        }
        if (p.plays) {
            ASSERT_TRUE(takeAway(player, {p.chosen}));
            out.push_back(p.chosen);
            open = isJack(p.chosen) ? withSuit(p.chosen, suitPressed) : p.chosen;
            if (isJack(p.chosen)) ++jacksPlayed;
        }
        EXPECT_EQ(sorted(now.player), sorted(player));
        EXPECT_EQ(Game.PlayerHand[static_cast<size_t>(Game.PlayerCount + 1)], BlankCard);
        EXPECT_FALSE(now.drew);
        // The computer's turn: at most one card drawn, at most one played.
        Cards computer = p.computer;
        ASSERT_TRUE(now.drawPointer == pointer || now.drawPointer == pointer + 1);
        if (now.drawPointer == pointer + 1) computer.push_back(p.deck[static_cast<size_t>(pointer)]);
        Cards lost = computer;
        ASSERT_TRUE(takeAway(lost, now.computer)) << "the computer holds a card it never had";
        ASSERT_LE(lost.size(), 1u);
        if (comfort) {
            // Row 8 names the move: the card as it lies on the pile (a jack with the suit it asked for).
            std::string named = lost.empty() ? texts().passes : texts().plays + shortCardText(now.open);
            named.resize(12, ' ');
            EXPECT_EQ(textAt(8, 29, 12), named);
            EXPECT_TRUE(screenreading::colouredAs(8, 29, 12, 12));
        }
        if (lost.empty()) {
            EXPECT_EQ(now.open, open);
        } else {
            out.push_back(lost[0]);
            if (isJack(lost[0])) {
                EXPECT_TRUE(isJack(now.open));
                ++jacksPlayed;
            } else {
                EXPECT_EQ(now.open, lost[0]);
            }
        }
    }
};

}  // namespace gametest
