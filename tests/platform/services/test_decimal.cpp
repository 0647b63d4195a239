// Tests of the decimal numbers read whole (a game record's moments): the forms taken are those
// both readers, the C library's and the browser's, take alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/services/decimal.h"

namespace {

TEST(Decimal, TakesOnlyTheWholeNumberForm) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const std::vector<Case> cases = {
        {"0", 0.0},
        {"12", 12.0},
        {"+12", 12.0},
        {"-1.5", -1.5},
        {"5.", 5.0},
        {".25", 0.25},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"2.5e-1", 0.25},
        {"007", 7.0},
        // The browser's Number() takes these (blanks around, nothing at all, other bases, words)
        // and strtod some of them; neither is a number of this form.
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {".", std::nullopt},
        {"+", std::nullopt},
        {"-.", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e5.5", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"Infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1_000", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decimalNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Decimal, ReadsWhatSeventeenDigitsWroteToTheSameDouble) {
    for (const double value : {0.1, 1.0 / 3.0, 12345.000122070312, 16.666666666666668, 1e15, 5e-324, 1e-5}) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        EXPECT_EQ(decimalNumber(text), value) << text;
    }
}

}  // namespace
