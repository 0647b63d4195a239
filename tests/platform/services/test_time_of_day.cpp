// Tests of the HH:MM:SS.hh time of day, read alike by the command line's --time and the web page's
// ?time=.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/services/time_of_day.h"

namespace {

TEST(TimeOfDay, ParsesOnlyWellFormedTimes) {
    struct Case {
        const char* text;
        std::optional<long long> hundredths;
    };
    const std::vector<Case> cases = {
        {"00:00:00", 0},
        {"12:35:07.00", ((12 * 60 + 35) * 60 + 7) * 100LL},
        {"10:29:59.50", ((10 * 60 + 29) * 60 + 59) * 100LL + 50},
        {"12:00:00.05", 12 * 360000LL + 5},
        {"23:59:59.99", 8639999},
        {"24:00:00", std::nullopt},
        {"12:60:00", std::nullopt},
        {"12:00:60", std::nullopt},
        {"12:00:00.", std::nullopt},
        {"12-00-00", std::nullopt},
        {"12:00:00.5x", std::nullopt},
        {"12:00:00.050", std::nullopt},
        {"ab:cd:ef", std::nullopt},
        {"", std::nullopt},
        // What a looser reading (scanf's) would take: one digit, a blank or a sign where two digits
        // belong. The command line and the page refuse them alike.
        {"1:00:00", std::nullopt},
        {"1:2:3", std::nullopt},
        {"12:00:00.5", std::nullopt},
        {" 1:00:00", std::nullopt},
        {"+1:00:00", std::nullopt},
        {"-0:00:00", std::nullopt},
        {"12: 0:00", std::nullopt},
        {"12:00:-0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pc::parseTimeOfDay(c.text), c.hundredths);
    }
}

}  // namespace
