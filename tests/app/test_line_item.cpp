// Tests of the item of a typed line: what is taken from a line, and which lines are refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/line_item.h"

namespace {

TEST(LineItem, ParsesOrRefusesEachLine) {
    struct Case {
        std::string_view line;
        std::optional<std::string> item;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"Jan", "Jan"},
        {"  Jan  ", "Jan"},
        {"\t Jan", "Jan"},
        {"Jan\t", "Jan\t"},               // only spaces are taken off the end of an unquoted item
        {"Jan de Vries", "Jan de Vries"},
        {"\"Jan, Piet\"", "Jan, Piet"},
        {"\"  Jan  \"", "  Jan  "},
        {"  \"Jan\"  ", "Jan"},
        {"\"Jan\"\t ", "Jan"},
        {"\"Jan", "Jan"},                 // no closing quote: the item runs to the line's end
        {"\"Jan, Piet  ", "Jan, Piet  "},
        {"\"\"", ""},
        {"Jan\"s", "Jan\"s"},             // a quote inside an unquoted item is an ordinary character
        {"Jan,Piet", std::nullopt},
        {"Jan,", std::nullopt},
        {",", std::nullopt},
        {"\"Jan\" x", std::nullopt},
        {"\"Jan\",", std::nullopt},
        {"\"Jan\"\"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseLineItem(c.line), c.item) << "line [" << c.line << "]";
}

}  // namespace
