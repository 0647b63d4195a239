// The keys the narration keeps, played through the headless host's key scripts: each answers in
// the narration log and never reaches the game (the same screens and sounds as without them), the
// hand, the open card and the counts say the table as it stands, End says everything since the
// player's last key; and the cues of the player's turn, the computer's card and a draw.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"
#include "tests/support/languages.h"
#include "tests/support/program_test_support.h"

namespace {

constexpr long long Noon = 12LL * 360000;

struct Played {
    std::vector<std::string> said;
    std::vector<pc::Cue> cues;
    std::vector<pc::SoundEntry> sounds;
    pc::Video video;
};

Played run(std::string_view keys, bool narration = true, Language language = Language::Dutch) {
    pc::HeadlessOptions options;
    options.startHundredths = Noon;
    options.narration = narration;
    pc::HeadlessHost host(options);
    host.setScript(pc::parseKeyScript(keys));
    programtest::runWholeProgram(host, 0, false, language);
    pc::removeHost();
    Played r;
    for (const auto& a : host.announcements()) r.said.push_back(a.text);
    for (const auto& [ms, cue] : host.cues()) r.cues.push_back(cue);
    r.sounds = host.soundEntries();
    r.video = pc::machine().video;
    return r;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

// A key script and the last lines of its narration log: the answers of the keys at its end.
struct Answered {
    const char* what;
    const char* keys;
    std::vector<std::string> last;
    Language language = Language::Dutch;
};
void PrintTo(const Answered& a, std::ostream* os) { *os << a.what; }

class NarrationKeys : public ::testing::TestWithParam<Answered> {};

TEST_P(NarrationKeys, SayOneThingEach) {
    const Answered& a = GetParam();
    const Played r = run(a.keys, true, a.language);
    ASSERT_GE(r.said.size(), a.last.size()) << joined(r.said);
    const std::vector<std::string> tail(r.said.end() - static_cast<long>(a.last.size()), r.said.end());
    EXPECT_EQ(tail, a.last) << "what was said:\n" << joined(r.said);
}

const char* const FirstHand =
    "Uw 8 kaarten: 1: harten boer, 2: harten vier, 3: klaveren drie, 4: klaveren vijf, 5: klaveren negen, "
    "6: klaveren twee, 7: schoppen aas en 8: schoppen boer.";

INSTANTIATE_TEST_SUITE_P(Keys, NarrationKeys, ::testing::ValuesIn(std::vector<Answered>{
    {"the hand, the open card and the counts at the first turn", " bJan{Enter}{home}{pgup}{pgdn}",
     {FirstHand, "Open kaart: klaveren acht.", "U heeft 8 kaarten. De computer heeft 8 kaarten. Stand: Jan 0, computer 0."}},
    {"no cards before the deal", " {home}{pgup}{pgdn}",
     {"Er liggen nog geen kaarten op tafel.", "Er liggen nog geen kaarten op tafel.", "Er liggen nog geen kaarten op tafel."}},
    {"after a refusal F8 says the last line, End the refusal with it, again at a second End",
     " bJan{Enter}x{f8}{end}{end}", {"Uw beurt.", "Foute toets. Uw beurt.", "Foute toets. Uw beurt."}},
    {"End after the suit: the jack and the computer's answer, which begins the turn",
     " bJan{Enter}1k{end}",
     {"harten boer, vraagt klaveren. 2 tot 6 lager. schoppen boer naar 6. Computer klaveren heer, nog 7."}},
    {"the table after a move", " bJan{Enter}1k{home}{pgup}{pgdn}",
     {"Uw 7 kaarten: 1: harten vier, 2: klaveren drie, 3: klaveren vijf, 4: klaveren negen, 5: klaveren twee, "
      "6: schoppen boer en 7: schoppen aas.",
      "Open kaart: klaveren heer.", "U heeft 7 kaarten. De computer heeft 7 kaarten. Stand: Jan 0, computer 0."}},
    {"the counts in English", " bJan{Enter}{pgdn}",
     {"You have 8 cards. The computer has 8 cards. Score: Jan 0, computer 0."}, testlang::English},
}));

// The keys are the narration's alone: a game played with them between its moves ends on the same
// screen, with the same sounds at the same moments, as without them; and without the narration
// they are the game's keys as in the original (a turn refuses them).
TEST(NarrationKeysNeverReachTheGame, TheSameGameWithAndWithoutThem) {
    const Played plain = run(" bJan{Enter}1k2 5 6k");
    const Played asked = run(" {home}bJan{Enter}{home}{end}1{pgup}k{pgdn}2{f8}{f9} 5 {end}6k{home}");
    EXPECT_EQ(plain.video.planes, asked.video.planes);
    EXPECT_EQ(pc::soundLogText(plain.sounds), pc::soundLogText(asked.sounds));
    EXPECT_EQ(asked.said.size(), plain.said.size() + 9) << "one answer for each of the nine keys";

    const Played quiet = run(" bJan{Enter}{home}", false);
    const Played refused = run(" bJan{Enter}x", false);
    EXPECT_EQ(quiet.video.planes, refused.video.planes) << "without the narration Home is a key the turn refuses";
}

// A cue marks each of the player's turns (a refusal's turn again included), each card the
// computer puts down and each draw of either side, just before its words; none without the
// narration, and never a sound of the emulated speaker.
TEST(NarrationCues, MarkTheTurnTheComputersCardAndADraw) {
    using pc::Cue;
    const Played r = run(" bJan{Enter}x1k2 5 ");
    const std::vector<Cue> want = {Cue::Turn, Cue::Turn,                 // the first turn, the refusal's turn
                                   Cue::ComputerCard, Cue::Turn,         // the jack answered
                                   Cue::ComputerCard, Cue::Turn,         // the three of clubs answered
                                   Cue::Draw, Cue::Turn};                // the player draws, the turn goes on
    ASSERT_GE(r.cues.size(), want.size());
    EXPECT_EQ(std::vector<Cue>(r.cues.begin(), r.cues.begin() + static_cast<long>(want.size())), want)
        << joined(r.said);
    const Played quiet = run(" bJan{Enter}x1k2 5 ", false);
    EXPECT_TRUE(quiet.cues.empty());
    EXPECT_EQ(pc::soundLogText(r.sounds), pc::soundLogText(quiet.sounds));
}

}  // namespace
