// A whole game played by ear: the player hears the announcements and nothing else. It learns its
// hand, the open card and whose turn it is from the narration's words alone, and plays a card
// that fits, else takes one, else passes. No move of it may be refused, and at every turn what it
// believes is the table as the game holds it: a move or a change the narration leaves out shows
// as a refused move or a wrong belief.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cards/card_code.h"
#include "cards/cards.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/pc/machine.h"
#include "record/state.h"
#include "table/narration.h"
#include "tests/support/program_test_support.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

// A wording as a pattern: its blanks ({1}, {2}) match anything, the rest itself.
std::string patternOf(std::string_view wording) {
    std::string out;
    for (size_t i = 0; i < wording.size(); ++i) {
        if (wording[i] == '{' && i + 2 < wording.size() && wording[i + 2] == '}') {
            out += "(.+?)";
            i += 2;
            continue;
        }
        if (std::string_view("\\^$.|?*+()[]{}").find(wording[i]) != std::string_view::npos) out += '\\';
        out += wording[i];
    }
    return out;
}

class EarPlayer {
public:
    // Every announcement, in order, heard in the language of the run.
    void hear(const std::string& line) {
        const NarrationTexts& w = narrationTexts();
        if (cards_.empty())
            for (const Suit& suit : Suits)
                for (size_t rank = 1; rank < RankLabels.size(); ++rank) {
                    const CardCode code = std::string(RankLabels[rank]) + suit.Letter;
                    cards_.emplace_back(cardName(code), code);
                }
        std::smatch m;
        if (line == w.newRound) {
            hand_.clear();
            open_.reset();
        }
        if (line.starts_with(w.yourTurn)) {
            myTurn_ = true;
            if (std::regex_search(line, m, std::regex(patternOf(w.openCard)))) open_ = card(m[1]);
            if (std::regex_search(line, m, std::regex(patternOf(w.hand)))) readHand(m[2]);
            else if (std::regex_search(line, m, std::regex(patternOf(w.handOneCard)))) readHand(m[1]);
        }
        const std::string rest = afterMove(line, m);
        if (std::regex_match(line, m, std::regex(patternOf(w.whichSuit)))) {
            suitAsked_ = true;
            suitKeys_.clear();
            const std::regex choice(patternOf(w.suitChoice) + "(?:" + patternOf(w.listSeparator) + "|" +
                                    patternOf(w.listEnd) + "|$)");
            const std::string choices = m[1];
            for (auto it = std::sregex_iterator(choices.begin(), choices.end(), choice); it != std::sregex_iterator(); ++it)
                suitKeys_.emplace_back((*it)[1], (*it)[2]);
        }
        (void)rest;
        if (beginsTurn(line)) myTurn_ = true;
        if (std::regex_search(line, std::regex("^" + patternOf(w.youWinGame))) ||
            std::regex_search(line, std::regex("^" + patternOf(w.computerWinsGame))))
            over_ = true;
    }

    // The key for a wait of the table: the suit after a jack, the move at a turn; anything else
    // is a page or a result that any key turns.
    std::string key() {
        if (suitAsked_) {
            suitAsked_ = false;
            std::array<int, 4> held{};
            for (const CardCode& c : hand_)
                for (size_t s = 0; s < Suits.size(); ++s)
                    if (!isJack(c) && suitLetterOf(c) == Suits[s].Letter) ++held[s];
            const size_t best = static_cast<size_t>(std::max_element(held.begin(), held.end()) - held.begin());
            for (const auto& [key, name] : suitKeys_)
                if (name == suitWord(Suits[best].Letter)) return lower(key);
            return suitKeys_.empty() ? "?" : lower(suitKeys_.front().first);
        }
        if (!myTurn_) return " ";
        myTurn_ = false;
        int jack = 0;
        for (size_t i = 0; i < hand_.size() && i < 14; ++i) {
            if (isJack(hand_[i])) {
                if (jack == 0) jack = static_cast<int>(i) + 1;
            } else if (open_ && fitsOpenCard(hand_[i], *open_)) {
                return slotKeyOf(static_cast<int>(i) + 1);
            }
        }
        if (jack != 0) return slotKeyOf(jack);
        return " ";
    }

    bool over() const { return over_; }
    bool atTurn() const { return myTurn_; }
    const std::vector<CardCode>& hand() const { return hand_; }
    const std::optional<CardCode>& open() const { return open_; }

private:
    // The question names the keys in capitals; the game takes them as small letters.
    static std::string lower(std::string key) {
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return key;
    }
    bool isCard(const std::string& name) const {
        return std::any_of(cards_.begin(), cards_.end(), [&](const auto& c) { return c.first == name; });
    }
    CardCode card(const std::string& name) const {
        for (const auto& [n, code] : cards_)
            if (n == name) return code;
        ADD_FAILURE() << "no card is named \"" << name << "\"";
        return {};
    }
    char suitNamed(const std::string& name) const {
        for (const Suit& suit : Suits)
            if (suitWord(suit.Letter) == name) return suit.Letter;
        ADD_FAILURE() << "no suit is named \"" << name << "\"";
        return 'k';
    }
    static int slotOfKey(const std::string& key) {
        for (int slot = 1; slot <= 14; ++slot)
            if (slotKeyOf(slot) == key) return slot;
        ADD_FAILURE() << "no slot has the key \"" << key << "\"";
        return 0;
    }

    void readHand(const std::string& slots) {
        const NarrationTexts& w = narrationTexts();
        hand_.clear();
        const std::regex slot(patternOf(w.slotCard) + "(?:" + patternOf(w.listSeparator) + "|" + patternOf(w.listEnd) + "|$)");
        for (auto it = std::sregex_iterator(slots.begin(), slots.end(), slot); it != std::sregex_iterator(); ++it)
            hand_.push_back(card((*it)[2]));
    }

    // The moves of either side; returns what follows a move of the player (its hand's moves).
    std::string afterMove(const std::string& line, std::smatch& m) {
        const NarrationTexts& w = narrationTexts();
        // A move's line begins with its card: a line that fits a wording but names no card there
        // is another move's (the player's card is said alone).
        const auto starts = [&](const char* wording, std::string& tail) {
            if (!std::regex_search(line, m, std::regex("^" + patternOf(wording) + "(?: (.*))?$"))) return false;
            if (!isCard(m[1])) return false;
            tail = m[m.size() - 1].matched ? std::string(m[m.size() - 1]) : std::string();
            return true;
        };
        std::string tail;
        if (starts(w.youDrawUnder, tail)) {
            const CardCode drawn = card(m[1]);
            std::vector<CardCode> after = moved(hand_, tail, static_cast<size_t>(slotOfKey(m[2]) - 1), drawn);
            hand_ = after;
        } else if (starts(w.youPlayJack, tail)) {
            const CardCode jack = card(m[1]);
            open_ = withSuit(jack, suitNamed(m[2]));
            hand_ = played(jack, tail);
        } else if (starts(w.youPlay, tail)) {
            const CardCode c = card(m[1]);
            open_ = c;
            hand_ = played(c, tail);
        } else if (starts(w.computerPlaysJack, tail)) {
            open_ = withSuit(card(m[1]), suitNamed(m[2]));
        } else if (starts(w.computerPlays, tail)) {
            open_ = card(m[1]);
        }
        return tail;
    }

    // The lines that begin the player's turn in place of "your turn": the computer's card or pass,
    // and the player's own draw. The computer's last card is followed by the round's result.
    bool beginsTurn(const std::string& line) const {
        const NarrationTexts& w = narrationTexts();
        const std::string none = fillIn(w.computerLeft, {"0"});
        const auto fits = [&](const char* wording) {
            std::smatch m;
            return std::regex_search(line, m, std::regex("^" + patternOf(wording) + "(?: (.*))?$")) &&
                   (wording == w.computerPasses || isCard(m[1]));
        };
        if (fits(w.computerPasses) || fits(w.youDrawUnder)) return true;
        return (fits(w.computerPlaysJack) || fits(w.computerPlays)) && !line.ends_with(none);
    }

    std::vector<CardCode> played(const CardCode& c, const std::string& tail) {
        const auto at = std::find(hand_.begin(), hand_.end(), c);
        if (at == hand_.end()) {
            ADD_FAILURE() << "played a card it does not hold";
            return hand_;
        }
        const size_t from = static_cast<size_t>(at - hand_.begin());
        std::vector<CardCode> before = hand_;
        before.erase(before.begin() + static_cast<long>(from));
        // Cards keep their slot unless a move says otherwise: the hand is one shorter.
        std::vector<std::optional<CardCode>> after(before.size());
        applyMoves(hand_, tail, after, from);
        return filled(after, hand_, from);
    }

    std::vector<CardCode> moved(const std::vector<CardCode>& before, const std::string& tail, size_t at, const CardCode& drawn) {
        std::vector<std::optional<CardCode>> after(before.size() + 1);
        after[at] = drawn;
        std::vector<CardCode> withDrawn = before;
        withDrawn.push_back(drawn);
        applyMoves(withDrawn, tail, after, before.size());
        return filled(after, withDrawn, before.size());
    }

    // The moves said ("4 to 6 down one", "the X to 5") put those cards of before in their new slots.
    void applyMoves(const std::vector<CardCode>& before, std::string tail, std::vector<std::optional<CardCode>>& after, size_t skip) {
        const NarrationTexts& w = narrationTexts();
        moved_.assign(before.size(), false);
        moved_[skip] = true;
        std::smatch m;
        while (!tail.empty()) {
            const auto take = [&](const char* wording) {
                if (!std::regex_search(tail, m, std::regex("^" + patternOf(wording) + "(?: |$)"))) return false;
                return true;
            };
            if (take(w.slotsDown) || take(w.slotsUp)) {
                const bool down = std::regex_search(tail, std::regex("^" + patternOf(w.slotsDown) + "(?: |$)"));
                for (int s = slotOfKey(m[1]); s <= slotOfKey(m[2]); ++s)
                    put(after, before, static_cast<size_t>(s - 1), static_cast<size_t>(down ? s - 2 : s));
            } else if (take(w.cardMoved)) {
                const CardCode c = card(m[1]);
                size_t from = 0;
                while (from < before.size() && (before[from] != c || moved_[from])) ++from;
                put(after, before, from, static_cast<size_t>(slotOfKey(m[2]) - 1));
            } else {
                ADD_FAILURE() << "not understood: " << tail;
                return;
            }
            tail = m.suffix();
        }
    }
    void put(std::vector<std::optional<CardCode>>& after, const std::vector<CardCode>& before, size_t from, size_t to) {
        if (from >= before.size() || to >= after.size() || after[to]) {
            ADD_FAILURE() << "a move from " << from << " to " << to << " that does not fit the hand";
            return;
        }
        after[to] = before[from];
        moved_[from] = true;
    }
    // The cards no move named stay where they were.
    std::vector<CardCode> filled(std::vector<std::optional<CardCode>>& after, const std::vector<CardCode>& before, size_t skip) {
        for (size_t i = 0; i < before.size(); ++i) {
            if (i == skip || moved_[i]) continue;
            if (i < after.size() && !after[i]) after[i] = before[i];
            else ADD_FAILURE() << "the card of slot " << i + 1 << " has nowhere to stay";
        }
        std::vector<CardCode> out;
        for (const auto& c : after) {
            if (!c) ADD_FAILURE() << "a slot the narration left empty";
            out.push_back(c.value_or(CardCode{}));
        }
        return out;
    }

    std::vector<std::pair<std::string, CardCode>> cards_;
    std::vector<CardCode> hand_;
    std::optional<CardCode> open_;
    std::vector<std::pair<std::string, std::string>> suitKeys_;
    std::vector<bool> moved_;
    bool myTurn_ = false, suitAsked_ = false, over_ = false;
};

class PlayedByEar : public ::testing::TestWithParam<size_t> {};

TEST_P(PlayedByEar, AWholeGameWithoutARefusedMove) {
    const Language language = static_cast<Language>(GetParam());
    for (long long seed : {1LL, 2LL}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        pc::HeadlessOptions options;
        options.startHundredths = (8LL * 360000 + seed * 6151LL) % (24LL * 360000);
        options.narration = true;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(" bJan{Enter}"));
        EarPlayer player;
        size_t heard = 0;
        int turns = 0, keys = 0;
        host.onWaitBegins = [&](pc::WaitKind kind) {
            const pc::Video& v = pc::machine().video;
            if (kind != pc::WaitKind::Key || !v.graphics() || v.groundShade != 7 || player.over() || ++keys > 20000) return;
            for (; heard < host.announcements().size(); ++heard) player.hear(host.announcements()[heard].text);
            if (player.atTurn()) {
                ++turns;
                // What it heard is the table as the game holds it.
                const std::vector<CardCode> held(Game.PlayerHand.begin() + 1, Game.PlayerHand.begin() + 1 + Game.PlayerCount);
                ASSERT_EQ(player.hand(), held) << "the hand as heard, at turn " << turns;
                ASSERT_TRUE(player.open().has_value());
                ASSERT_EQ(*player.open(), Game.OpenCard) << "the open card as heard, at turn " << turns;
            }
            pc::machine().pushKey(player.key());
        };
        programtest::runWholeProgram(host, 0, false, language);
        pc::removeHost();
        for (; heard < host.announcements().size(); ++heard) player.hear(host.announcements()[heard].text);
        EXPECT_TRUE(player.over()) << "the game did not end";
        EXPECT_GT(turns, 50);
        for (const auto& a : host.announcements()) EXPECT_FALSE(a.refusal) << "refused: " << a.text;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, PlayedByEar, ::testing::Range<size_t>(0, LanguageCount),
                         [](const ::testing::TestParamInfo<size_t>& row) {
                             return std::string(LanguageList[row.param].code);
                         });

}  // namespace
