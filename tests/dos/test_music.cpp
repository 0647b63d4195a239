// Tests of music strings, tones and the speaker queue on virtual time: pitches, lengths, dots,
// articulation, invalid strings, and the waits of the foreground mode and of a full queue.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos/screen.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace {

// A host whose clock moves only when the program waits for the speaker; it logs what it sounds.
class SpeakerHost : public pc::Host {
public:
    double now = 0;
    std::vector<pc::SoundEntry> sounds;
    int waits = 0;
    std::function<void()> onWait;
    double nowMs() override { return now; }
    long long timeOfDayHundredths() override { return 0; }
    void wait(pc::WaitKind kind, std::optional<double> deadline) override {
        if (kind != pc::WaitKind::Sound || !deadline) throw std::runtime_error("not a speaker wait");
        if (++waits > 10000) throw std::runtime_error("the speaker never drains");
        now = std::max(now, *deadline);
        if (onWait) onWait();
    }
    void sound(const pc::SoundEntry& entry) override {
        if (entry.startMs < now) throw std::runtime_error("an entry starts in the past");
        if (!sounds.empty() && entry.startMs < sounds.back().startMs + sounds.back().durationMs)
            throw std::runtime_error("an entry overlaps the previous one");
        sounds.push_back(entry);
    }
};

// A sounded or silent piece in units of 2.5 ms.
struct Piece {
    int frequency;
    double units;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p) { return out << p.frequency << "Hz*" << p.units; }

class Music : public ::testing::Test {
protected:
    SpeakerHost host;
    void SetUp() override {
        pc::resetMachine();
        pc::installHost(host);
    }
    void TearDown() override { pc::removeHost(); }
    std::vector<Piece> pieces(size_t from = 0) const {
        std::vector<Piece> out;
        for (size_t i = from; i < host.sounds.size(); ++i)
            out.push_back({host.sounds[i].frequency, host.sounds[i].durationMs / 2.5});
        return out;
    }
};

TEST_F(Music, StringsGiveTheirNotesAndRests) {
    struct Case {
        std::string music;
        std::vector<Piece> want;
    };
    const std::vector<Case> cases = {
        // The shuffle click and the wrong-card sound after it.
        {"mbl64t255o0aa-p64", {{110, 4}, {104, 4}, {0, 5}}},
        {"mbl64t255o0aa-p64mfo1fd", {{110, 4}, {104, 4}, {0, 5}, {175, 4}, {147, 4}}},
        // Defaults: octave 4, quarter notes at tempo 120 (200 units), normal articulation.
        {"a", {{1760, 175}, {0, 25}}},
        {"  T 120 L 4 \tC", {{1047, 175}, {0, 25}}},
        {"o0c o2a o6a o6b o3c#", {{65, 175}, {0, 25}, {440, 175}, {0, 25}, {7040, 175}, {0, 25}, {7902, 175}, {0, 25}, {554, 175}, {0, 25}}},
        {"mla- g# g+ d- e-", {{1661, 200}, {1661, 200}, {1661, 200}, {1109, 200}, {1245, 200}}},
        {"MLO0<C O6>A O4>C<<C", {{65, 200}, {7040, 200}, {2093, 200}, {523, 200}}},
        {"mln1n49n84n0", {{65, 200}, {1047, 200}, {7902, 200}, {0, 200}}},
        // Lengths, dots (rounded down once on the exact value) and articulations.
        {"l8c c16 l4c.", {{1047, 87}, {0, 12}, {1047, 43}, {0, 6}, {1047, 262}, {0, 37}}},
        {"c..", {{1047, 306}, {0, 43}}},
        {"t255l64c.", {{1047, 7}, {0, 1}}},
        {"c" + std::string(40, '.'), {{1047, 349}, {0, 49}}},
        {"msc mnc mlc", {{1047, 150}, {0, 50}, {1047, 175}, {0, 25}, {1047, 200}}},
        {"p4 p2. n0.", {{0, 200}, {0, 600}, {0, 300}}},
        // An invalid command or value ends the string there.
        {"cxc", {{1047, 175}, {0, 25}}},
        {"c o7 c", {{1047, 175}, {0, 25}}},
        {"t31c", {}}, {"t256c", {}}, {"l0c", {}}, {"l65c", {}}, {"p0", {}}, {"p65", {}}, {"n85", {}},
        {"c-", {}}, {"f-", {}}, {"b#", {}}, {"e#", {}}, {"e+", {}}, {"c0", {}}, {"c65", {}},
        {"o", {}}, {"m", {}}, {"mx", {}}, {"o-1c", {}}, {"l99999999999999999999999999c", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        pc::resetMachine();
        host.sounds.clear();
        host.now = 0;
        playMusic(c.music);
        EXPECT_EQ(pieces(), c.want) << '"' << c.music << '"';
    }
}

TEST_F(Music, SettingsChangedBeforeAnInvalidCommandStay) {
    playMusic("mb o3 l8 t200 ms o9 c");
    const auto& music = pc::machine().music;
    EXPECT_FALSE(music.foreground);
    EXPECT_EQ(music.octave, 3);
    EXPECT_EQ(music.length, 8);
    EXPECT_EQ(music.tempo, 200);
    EXPECT_EQ(music.articulation, pc::Articulation::Staccato);
    EXPECT_TRUE(host.sounds.empty());
    playMusic("c");  // the next call starts from them
    EXPECT_EQ(pieces(), (std::vector<Piece>{{523, 45}, {0, 15}}));
}

// A string played again starts from the settings the calls before it left, and leaves its own:
// the same text gives other notes after other settings, and the same notes again after the same.
TEST_F(Music, AStringPlayedAgainStartsFromTheSettingsItFinds) {
    struct Case {
        std::vector<std::string> calls;
        std::vector<Piece> want;
    };
    const std::vector<Case> cases = {
        {{"ml>c", "ml>c", "ml>c"}, {{2093, 200}, {4186, 200}, {4186, 200}}},
        {{"mlo1fd", "l64t255", "mlo1fd", "mlo1fd"},
         {{175, 200}, {147, 200}, {175, 5}, {147, 5}, {175, 5}, {147, 5}}},
        {{"mll8c", "c", "mll8c", "c"}, {{1047, 100}, {1047, 100}, {1047, 100}, {1047, 100}}},
        {{"ml o2 c", "ml c o3", "ml o2 c", "ml c o3", "c"}, {{262, 200}, {262, 200}, {262, 200}, {262, 200}, {523, 200}}},
    };
    for (const Case& c : cases) {
        pc::resetMachine();
        host.sounds.clear();
        host.now = 0;
        std::string calls;
        for (const std::string& music : c.calls) {
            playMusic(music);
            calls += '"' + music + "\" ";
        }
        EXPECT_EQ(pieces(), c.want) << calls;
    }
}

TEST_F(Music, AForegroundStringReturnsWhenEverythingHasSounded) {
    playMusic("mbl64t255o0aa-p64");
    EXPECT_EQ(host.now, 0);  // background: at once
    playMusic("mfo1fd");
    ASSERT_EQ(host.sounds.size(), 5u);
    EXPECT_EQ(host.sounds[3].startMs, 32.5);  // after the click
    EXPECT_EQ(host.sounds[4].startMs, 42.5);
    EXPECT_EQ(host.now, 52.5);
    EXPECT_TRUE(pc::machine().speaker.queue.empty());
}

TEST_F(Music, FiftyTwoClicksRunAtThePaceOfAFullQueue) {
    for (int i = 0; i < 52; ++i) playMusic("mbl64t255o0aa-p64");
    ASSERT_EQ(host.sounds.size(), 156u);
    for (size_t i = 0; i < host.sounds.size(); ++i) {
        const double start = static_cast<double>(i / 3) * 32.5 + static_cast<double>(i % 3) * 10;
        EXPECT_EQ(host.sounds[i].startMs, start) << i;
    }
    // Entry 155 could only be queued once entry 117 (click 40's first blip) had finished.
    EXPECT_EQ(host.now, 39 * 32.5 + 10);
    EXPECT_EQ(pc::machine().speaker.queue.size(), 38u);
    EXPECT_EQ(pc::machine().speaker.endMs, 52 * 32.5);
}

TEST_F(Music, TonesAndTheBeep) {
    playMusic("mbl64t255o0aa-p64");
    playTone(400, 5);  // background: queued after the click, no wait
    EXPECT_EQ(host.now, 0);
    ASSERT_EQ(host.sounds.size(), 4u);
    EXPECT_EQ(host.sounds[3].startMs, 32.5);
    EXPECT_EQ(host.sounds[3].frequency, 400);
    EXPECT_NEAR(host.sounds[3].durationMs, 5 / 18.2 * 1000, 1e-9);

    playMusic("mf");
    const double end = pc::machine().speaker.endMs;
    EXPECT_EQ(host.now, end);  // a foreground string of no notes still waits for the queue
    playTone(400, 5);          // foreground: waits for the queue first, returns while it sounds
    EXPECT_EQ(host.sounds.back().startMs, end);
    EXPECT_EQ(host.now, end);
    beep();
    EXPECT_EQ(host.sounds.back().frequency, 800);
    EXPECT_EQ(host.sounds.back().durationMs, 250);
    EXPECT_EQ(host.sounds.back().startMs, pc::machine().speaker.endMs - 250);
    EXPECT_EQ(pc::machine().music.octave, 0);  // tones change no music settings: the click's octave

    const size_t count = host.sounds.size();
    for (const auto& [frequency, ticks] : std::vector<std::pair<int, float>>{{-1, 5}, {400, 0}, {400, -3}, {400, NAN}})
        playTone(frequency, ticks);
    EXPECT_EQ(host.sounds.size(), count);
}

struct Quit {};
void quit() { throw Quit{}; }

TEST_F(Music, F10DuringAForegroundMelodyActsAfterIt) {
    armF10Trap(quit);
    host.onWait = [] { pc::machine().pressF10(); };
    playMusic("mfl8cde");
    EXPECT_EQ(host.now, 3 * (87 + 12) * 2.5);  // the melody was heard to its end
    EXPECT_THROW(randomNumber(), Quit);
}

}  // namespace
