// The narration of whole games, for bench/narration_speech.py to put through a speech synthesizer:
// one game per seed in the given language, played by a player that plays the first card that
// fits (a jack when nothing else does, asking for the suit it holds most), else takes a card,
// else passes. Each announcement is written as "TURN<TAB>SIDE<TAB>TEXT": TURN counts the
// player's turns (an announcement belongs to the turn whose key led to it, the next "your turn"
// included), SIDE is "computer" for the computer's moves and "player" for everything else.
//
//   narration_log LANGUAGE [GAMES] > log.tsv
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/card_code.h"
#include "cards/cards.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/pc/machine.h"
#include "record/state.h"
#include "tests/support/program_test_support.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

constexpr int MostKeysPerGame = 20000;

std::string slotKey(int slot) {
    return slot <= 9 ? std::string(1, static_cast<char>('0' + slot)) : std::string(1, static_cast<char>('a' + slot - 10));
}

class FirstFitPlayer {
public:
    std::string key() {
        if (suitNext_) {
            suitNext_ = false;
            std::array<int, 4> held{};
            for (int slot = 1; slot <= Game.PlayerCount; ++slot)
                for (size_t s = 0; s < Suits.size(); ++s)
                    if (!isJack(Game.PlayerHand[static_cast<size_t>(slot)]) &&
                        suitLetterOf(Game.PlayerHand[static_cast<size_t>(slot)]) == Suits[s].Letter)
                        ++held[s];
            size_t best = 0;
            for (size_t s = 1; s < held.size(); ++s)
                if (held[s] > held[best]) best = s;
            return std::string(1, Suits[best].Letter);
        }
        const int count = Game.PlayerCount < 14 ? Game.PlayerCount : 14;
        int jack = 0;
        for (int slot = 1; slot <= count; ++slot) {
            const CardCode& card = Game.PlayerHand[static_cast<size_t>(slot)];
            if (isJack(card)) {
                if (jack == 0) jack = slot;
            } else if (fitsOpenCard(card, Game.OpenCard)) {
                return slotKey(slot);
            }
        }
        if (jack != 0) {
            suitNext_ = true;
            return slotKey(jack);
        }
        return " ";
    }

    // The next key answers the suit question, within the turn of the jack.
    bool answersSuit() const { return suitNext_; }

private:
    bool suitNext_ = false;
};

// The computer's moves begin with the words of its draw, its pass or its card.
bool computersMove(std::string_view line) {
    const NarrationTexts& w = narrationTexts();
    const auto prefix = [](std::string_view wording) { return wording.substr(0, wording.find('{')); };
    return line == w.computerDraws || line.starts_with(prefix(w.computerPasses)) ||
           line.starts_with(prefix(w.computerPlays));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: narration_log LANGUAGE [GAMES]\n");
        return 2;
    }
    const std::optional<Language> language = languageNamed(argv[1]);
    if (!language) {
        std::fprintf(stderr, "narration_log: no language \"%s\"\n", argv[1]);
        return 2;
    }
    const int games = argc > 2 ? std::atoi(argv[2]) : 1;
    int turn = 0;
    for (int game = 0; game < games; ++game) {
        FirstFitPlayer player;
        pc::HeadlessOptions options;
        options.startHundredths = (8LL * 360000 + game * 6151LL) % (24LL * 360000);
        options.narration = true;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(" bJan{Enter}"));
        std::vector<std::pair<size_t, int>> turnStarts;   // announcement index, turn
        int keys = 0;
        host.onWaitBegins = [&](pc::WaitKind kind) {
            const pc::Video& v = pc::machine().video;
            if (kind != pc::WaitKind::Key || !v.graphics() || v.groundShade != 7 || ++keys > MostKeysPerGame) return;
            if (!player.answersSuit()) turnStarts.emplace_back(host.announcements().size(), ++turn);
            pc::machine().pushKey(player.key());
        };
        const int status = programtest::runWholeProgram(host, 0, false, *language);
        pc::removeHost();
        if (status != 0 || keys > MostKeysPerGame) {
            std::fprintf(stderr, "narration_log: game %d ended with %d after %d keys\n", game, status, keys);
            return 1;
        }
        size_t next = 0;
        int current = 0;
        const auto& said = host.announcements();
        for (size_t i = 0; i < said.size(); ++i) {
            while (next < turnStarts.size() && turnStarts[next].first <= i) current = turnStarts[next++].second;
            std::string text = said[i].text;
            for (char& c : text)
                if (c == '\t' || c == '\n' || c == '\r') c = ' ';
            std::printf("%d\t%s\t%s\n", current, computersMove(text) ? "computer" : "player", text.c_str());
        }
    }
    return 0;
}
