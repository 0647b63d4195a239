// The player's turn: the keys and what they do, the fit rule, the jack's suit, the hand afterwards.
#include <ostream>
#include <string>
#include <vector>

#include "comfort/enhancements.h"
#include "game/player_keys.h"
#include "table/status_and_remarks.h"
#include "tests/support/game_test_support.h"
#include "tests/support/row_names.h"

namespace {

using gametest::setPile;
using gametest::setPlayerHand;
using screenreading::cellAt;
using screenreading::colouredAs;
using screenreading::textAt;

TEST(KeyOrder, ComparesAsUnsignedBytesShorterFirst) {
    const struct {
        std::string key;
        bool above9;
        int slot;
    } cases[] = {
        {"9", false, 9},  {"1", false, 1}, {"0", false, 0}, {" ", false, 0},
        {std::string("\0H", 2), false, 0},          // the up arrow sorts below "9"
        {"\r", false, 0}, {"\x1b", false, 0},       {":", true, 0}, {"A", true, 0}, {"K", true, 0},
        {"a", true, 10},  {"e", true, 14},          {"f", true, 0}, {"\x82", true, 0},  // code page 437 e-acute
        {"99", true, 0},  {"", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keySortsAbove(c.key, "9"), c.above9) << "key of " << c.key.size() << " bytes: " << c.key;
        EXPECT_EQ(slotOfKey(c.key), c.slot) << c.key;
    }
}

class PlayerTurn : public tabletest::TableScreen {
protected:
    // What the screen showed at each key wait of the turn.
    struct WaitView {
        std::string status;      // row 23, columns 12 to 28
        int statusColour = -1;   // of the first letter there
        bool wrongCardLeft = false;   // the "D" of "WRONG CARD" in the ground colour at (23, 29)
        std::string remark;      // row 7, columns 29 to 40
        bool remarkShown = false;     // in colour 12, letters and blanks alike
    };
    std::vector<WaitView> waits;

    void SetUp() override {
        waits.clear();
        TableScreen::SetUp();
        host->onWaitBegins = [this](pc::WaitKind) {
            const pc::CellReading d = cellAt(23, 29);
            const std::string status = textAt(23, 12, 17);
            const size_t letter = status.find_first_not_of(' ');
            const std::string remark = textAt(7, 29, 12);
            bool shown = true;
            for (int column = 29; column <= 40; ++column)
                if (remark[static_cast<size_t>(column - 29)] != ' ') shown = shown && cellAt(7, column).colour == 12;
            waits.push_back({status, letter == std::string::npos ? -1 : cellAt(23, 12 + static_cast<int>(letter)).colour,
                             d.code == 'D' && d.colour == 7, remark, shown});
        };
        tabletest::mark(7, 29, 12);
    }

    bool anyWrongCard() const {
        for (const WaitView& w : waits)
            if (w.wrongCardLeft) return true;
        return false;
    }

    // The wrong-card tunes played: "mfo1fd" sounds two notes.
    int tunes() const {
        int notes = 0;
        for (const pc::SoundEntry& e : host->soundEntries()) notes += e.frequency > 0 ? 1 : 0;
        return notes / 2;
    }
};

// Eight cards of which none fits the nine of spades; the pile gives two spades.
void eightWithoutSpades() {
    setPlayerHand({" 2h", " 3h", " 4h", " 2k", " 3k", " 4k", " 2r", " 3r"});
    Game.OpenCard = " 9s";
}

struct KeyCase {
    const char* name;
    const char* script;
    int drawPointer;
    TurnResult result;
    const char* openAfter;
    int countAfter;
    int drawPointerAfter;
    bool refused;
    bool tune;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TurnKeys : public PlayerTurn, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TurnKeys, DrawPassPlayAndRefuse) {
    const KeyCase& c = GetParam();
    eightWithoutSpades();
    setPile(c.drawPointer, {" 5s", " 6s"});
    keys(c.script);
    EXPECT_EQ(playerTurn(), c.result);
    EXPECT_EQ(Game.OpenCard, c.openAfter);
    EXPECT_EQ(Game.PlayerCount, c.countAfter);
    EXPECT_EQ(Game.DrawPointer, c.drawPointerAfter);
    EXPECT_EQ(Game.DrewThisTurn, c.result == TurnResult::Passed);
    EXPECT_EQ(anyWrongCard(), c.refused);
    EXPECT_EQ(!host->soundEntries().empty(), c.tune);
    EXPECT_TRUE(host->scriptDone());
    // Every wait shows the prompt; the key was acknowledged with the thinking text.
    for (const auto& w : waits) {
        EXPECT_EQ(w.status, "     UW BEURT    ");
        EXPECT_EQ(w.statusColour, 11);
    }
    EXPECT_EQ(textAt(23, 12, 17), "  AAN HET DENKEN ");
    EXPECT_TRUE(colouredAs(23, 12, 17, 11));
    EXPECT_EQ(textAt(7, 29, 12), std::string(12, ' '));
    EXPECT_EQ(pc::machine().video.foreground, 7);
}

INSTANTIATE_TEST_SUITE_P(Keys, TurnKeys, ::testing::ValuesIn(std::vector<KeyCase>{
    {"space draws, second space passes", "  ", 18, TurnResult::Passed, " 9s", 9, 19, false, false},
    {"the drawn card is played at once", " 9", 18, TurnResult::Played, " 5s", 8, 19, false, false},
    {"a refused card between draw and pass", " 1 ", 18, TurnResult::Passed, " 9s", 9, 19, true, false},
    {"9 with eight cards", "9  ", 18, TurnResult::Passed, " 9s", 9, 19, true, false},
    {"0 names no slot", "0  ", 18, TurnResult::Passed, " 9s", 9, 19, true, false},
    {"upper-case letter", "A  ", 18, TurnResult::Passed, " 9s", 9, 19, true, true},
    {"colon sorts above 9", ":  ", 18, TurnResult::Passed, " 9s", 9, 19, true, true},
    {"a byte above 127", "\xC3\xA9  ", 18, TurnResult::Passed, " 9s", 9, 19, true, true},
    {"extended key", "{up}  ", 18, TurnResult::Passed, " 9s", 9, 19, true, false},
    {"Enter", "{enter}  ", 18, TurnResult::Passed, " 9s", 9, 19, true, false},
    {"d beyond the hand", "d  ", 18, TurnResult::Passed, " 9s", 9, 19, true, false},
    {"the last card of the pile", "  ", 52, TurnResult::Passed, " 9s", 9, 53, false, false},
    {"the last card played", " 9", 52, TurnResult::Played, " 5s", 8, 53, false, false},
    {"empty pile", " ", 53, TurnResult::DeckExhausted, " 9s", 8, 53, false, false},
}), testrows::RowName{});

TEST_F(PlayerTurn, TheTuneComesFromTheRefusedLetterOnly) {
    eightWithoutSpades();
    setPile(18, {" 5s"});
    keys("B  ");
    playerTurn();
    // "mfo1fd": two notes, F and then the lower D, each with its short rest.
    std::vector<int> notes;
    for (const pc::SoundEntry& e : host->soundEntries())
        if (e.frequency > 0) notes.push_back(e.frequency);
    ASSERT_EQ(notes.size(), 2u) << host->soundLogText();
    EXPECT_GT(notes[0], notes[1]);
}

struct FitCase {
    const char* card;
    const char* open;
    bool fits;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.card << " on " << c.open; }

class CardPlayed : public PlayerTurn, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CardPlayed, FitsBySameRankLabelOrSameSuit) {
    const FitCase& c = GetParam();
    setPlayerHand({c.card});
    Game.OpenCard = c.open;
    setPile(18, {" 7r"});
    // Refused, the card stays and the turn ends by drawing and passing.
    keys("1  ");
    EXPECT_EQ(playerTurn(), c.fits ? TurnResult::Played : TurnResult::Passed);
    EXPECT_EQ(Game.OpenCard, c.fits ? c.card : c.open);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardPlayed, ::testing::ValuesIn(std::vector<FitCase>{
    {" 5h", " 5k", true},  {" 5h", " 9h", true},  {"10h", " 1k", false}, {" 1h", "10k", false},
    {"10h", "10s", true},  {" 1h", " 1s", true},  {" 5h", " 6k", false}, {" Rh", " Dh", true},
    {" Rk", " Dh", false}, {" Dr", " Vr", true},  {" 2s", " Vh", false},
}), testrows::RowName{});

struct JackCase {
    const char* name;
    const char* open;
    const char* script;
    const char* openAfter;
};
void PrintTo(const JackCase& c, std::ostream* os) { *os << c.name; }

class JackPlayed : public PlayerTurn, public ::testing::WithParamInterface<JackCase> {};

TEST_P(JackPlayed, GoesOnAnythingAndNamesTheSuit) {
    const JackCase& c = GetParam();
    setPlayerHand({" 8h", " Vk"});
    Game.OpenCard = c.open;
    keys(c.script);
    EXPECT_EQ(playerTurn(), TurnResult::Played);
    EXPECT_EQ(Game.OpenCard, c.openAfter);
    EXPECT_EQ(Game.PlayerCount, 1);
    // The suit went into the played copy; the slot the jack left still holds the jack itself.
    EXPECT_EQ(Game.PlayerHand[2], " Vk");
    ASSERT_GE(waits.size(), 2u);
    for (size_t i = 1; i < waits.size(); ++i) {
        EXPECT_EQ(waits[i].status, "   WELKE REEKS?  ");
        EXPECT_EQ(waits[i].statusColour, 11);
    }
    EXPECT_EQ(textAt(23, 12, 17), "   WELKE REEKS?  ");
    EXPECT_TRUE(host->soundEntries().empty());
}

INSTANTIATE_TEST_SUITE_P(Jacks, JackPlayed, ::testing::ValuesIn(std::vector<JackCase>{
    {"on another suit", " 5h", "2h", " Vh"},
    {"on a jack, the suit in force again", " Vs", "2s", " Vs"},
    {"upper case and other keys passed over", " 5h", "2KRHSx{enter}r", " Vr"},
}), testrows::RowName{});

struct GapCase {
    const char* open;
    const char* key;
    std::vector<std::string> handAfter;   // slots 1 to 3
};
void PrintTo(const GapCase& c, std::ostream* os) { *os << "key " << c.key; }

class LastCardPlayed : public PlayerTurn, public ::testing::WithParamInterface<GapCase> {};

TEST_P(LastCardPlayed, FillsTheGap) {
    const GapCase& c = GetParam();
    setPlayerHand({" 2h", " 5h", " 9k"});
    Game.OpenCard = c.open;
    Game.DrewThisTurn = true;
    keys(c.key);
    EXPECT_EQ(playerTurn(), TurnResult::Played);
    EXPECT_EQ(Game.PlayerCount, 2);
    EXPECT_FALSE(Game.DrewThisTurn);
    for (size_t slot = 1; slot <= 3; ++slot) EXPECT_EQ(Game.PlayerHand[slot], c.handAfter[slot - 1]) << slot;
}

INSTANTIATE_TEST_SUITE_P(Keys, LastCardPlayed, ::testing::ValuesIn(std::vector<GapCase>{
    {" 7h", "1", {" 9k", " 5h", " 9k"}},
    {" 7h", "2", {" 2h", " 9k", " 9k"}},
    {" 7k", "3", {" 2h", " 5h", " 9k"}},
}), testrows::RowName{});

TEST_F(PlayerTurn, LettersChooseSlotsTenToFourteen) {
    setPlayerHand({" 2h", " 3h", " 4h", " 2k", " 3k", " 4k", " 2r", " 3r", " 4r", " 9s"});
    Game.OpenCard = " 5s";
    setPile(18, {" 6r"});
    keys("ba");   // "b" names slot 11, beyond the ten cards: refused without the tune
    EXPECT_EQ(playerTurn(), TurnResult::Played);
    EXPECT_EQ(Game.OpenCard, " 9s");
    EXPECT_EQ(Game.PlayerCount, 9);
    EXPECT_TRUE(anyWrongCard());
    EXPECT_TRUE(host->soundEntries().empty());
}

TEST_F(PlayerTurn, TheDrawnCardTakesItsPlaceInSuitOrder) {
    setPlayerHand({" 2k", " 3k", " 4s"});
    Game.OpenCard = " 9h";
    setPile(18, {" 7h"});
    // The heart sorts in front of the clubs: after the draw it is slot 1, and the last card fills it.
    keys(" 1");
    EXPECT_EQ(playerTurn(), TurnResult::Played);
    EXPECT_EQ(Game.OpenCard, " 7h");
    EXPECT_EQ(Game.PlayerCount, 3);
    EXPECT_EQ(Game.PlayerHand[1], " 4s");
    EXPECT_EQ(Game.PlayerHand[2], " 2k");
    EXPECT_EQ(Game.PlayerHand[3], " 3k");
}

// With comfort every refused key gets the tune and says why on the status line, in colour 1 where
// the prompts are in 11, until the next key; capitals count as small letters, at the turn and at
// the suit wait alike. The remark area, where the computer speaks, is left alone.
const std::string Blank(12, ' ');
const std::string YourTurn = "     UW BEURT    ";

struct ComfortKeyCase {
    const char* name;
    const char* script;                // ends with the turn played or passed
    std::vector<std::string> statuses; // row 23 at each wait after the first
    const char* openAfter;
    int tunes;
};
void PrintTo(const ComfortKeyCase& c, std::ostream* os) { *os << c.name; }

class ComfortKeys : public PlayerTurn, public ::testing::WithParamInterface<ComfortKeyCase> {};

TEST_P(ComfortKeys, RefusalsAreSeenAndHeardAndCapitalsCount) {
    const ComfortKeyCase& c = GetParam();
    setRunChoices({Enhancements::all()});
    // In suit order: nothing in slots 1 to 9 fits the nine of spades; slot 10 does, slot 11 is a jack.
    setPlayerHand({" 2h", " 3h", " 4h", " 2k", " 3k", " 4k", " 5k", " 2r", " 3r", " 8s", " Vs"});
    Game.OpenCard = " 9s";
    setPile(18, {" 5r", " 6r"});
    keys(c.script);
    playerTurn();
    EXPECT_TRUE(host->scriptDone());
    EXPECT_EQ(Game.OpenCard, c.openAfter);
    EXPECT_EQ(tunes(), c.tunes);
    EXPECT_FALSE(anyWrongCard());
    ASSERT_EQ(waits.size(), c.statuses.size() + 1);
    for (size_t i = 0; i < c.statuses.size(); ++i) {
        const std::string& status = c.statuses[i];
        const bool prompt = status == YourTurn || status == " REEKS? K R H S  ";
        EXPECT_EQ(waits[i + 1].status, status) << "wait " << i + 2;
        EXPECT_EQ(waits[i + 1].statusColour, prompt ? 11 : 1) << "wait " << i + 2;
        EXPECT_EQ(waits[i + 1].remark, Blank) << "wait " << i + 2;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ComfortKeys, ::testing::ValuesIn(std::vector<ComfortKeyCase>{
    {"a card that does not fit", "1  ", {"   PAST NIET!    ", YourTurn}, " 9s", 1},
    {"a letter beyond the hand", "c  ", {"   GEEN KAART!   ", YourTurn}, " 9s", 1},
    {"a capital beyond the hand", "C  ", {"   GEEN KAART!   ", YourTurn}, " 9s", 1},
    {"a letter that names no slot", "x  ", {"   FOUTE TOETS   ", YourTurn}, " 9s", 1},
    {"a capital that names no slot", "Z  ", {"   FOUTE TOETS   ", YourTurn}, " 9s", 1},
    {"0, Enter and an arrow", "0{enter}{up}  ",
     {"   FOUTE TOETS   ", "   FOUTE TOETS   ", "   FOUTE TOETS   ", YourTurn}, " 9s", 3},
    {"a capital names its slot", "A", {}, " 8s", 0},
    {"a capital suit after a wrong key", "BxH", {" REEKS? K R H S  ", "   FOUTE TOETS   "}, " Vh", 1},
}), testrows::RowName{});

// The computer's last move, named on row 8, stays while the player's keys are refused and goes
// once the player moves: a card taken, a pass or a card played.
TEST_F(PlayerTurn, TheComputersMoveGoesWhenThePlayerMoves) {
    const struct {
        const char* script;
        std::vector<std::string> row8;   // at each wait after the first, and at the end
    } cases[] = {
        {"x2", {"SLAAT OVER  ", Blank}},
        {"  ", {Blank, Blank}},
        {"9 x ", {"SLAAT OVER  ", Blank, Blank, Blank}},
    };
    for (const auto& c : cases) {
        start({});
        setRunChoices({Enhancements::all()});
        setPlayerHand({" 3h", " 2s"});
        Game.OpenCard = " 9s";
        setPile(18, {" 5r"});
        showRemark(RemarkLine::Bottom, "SLAAT OVER  ", 12);
        std::vector<std::string> row8;
        host->onWaitBegins = [&](pc::WaitKind) { row8.push_back(textAt(8, 29, 12)); };
        keys(c.script);
        playerTurn();
        row8.push_back(textAt(8, 29, 12));
        row8.erase(row8.begin());
        EXPECT_EQ(row8, c.row8) << c.script;
    }
}

}  // namespace
