// F10 in a narrating host: the first asks, a second within three seconds ends the game, a later
// one asks again, and before the game has given its words every F10 ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/narration_keys.h"

namespace {

struct Presses {
    const char* what;
    std::string askStop;
    std::vector<double> at;      // the moments of the F10s, ms
    std::vector<bool> ends;      // whether each ends the game
};

TEST(StopQuestion, TheSecondF10WithinThreeSecondsEnds) {
    const std::string ask = "Stoppen? Druk nog eens op F10.";
    const std::vector<Presses> cases = {
        {"one F10 asks", ask, {1000}, {false}},
        {"a second at once ends", ask, {1000, 1100}, {false, true}},
        {"a second at three seconds still ends", ask, {1000, 4000}, {false, true}},
        {"a second later asks again, and the third ends", ask, {1000, 4001, 5000}, {false, false, true}},
        {"after the end a new F10 asks again", ask, {0, 10, 20}, {false, true, false}},
        {"before the game's words every F10 ends", "", {0, 5000}, {true, true}},
    };
    for (const Presses& c : cases) {
        SCOPED_TRACE(c.what);
        pc::StopQuestion question;
        for (size_t i = 0; i < c.at.size(); ++i) EXPECT_EQ(question.ends(c.at[i], c.askStop), c.ends[i]) << "F10 " << i;
    }
}

}  // namespace
