// Names for the rows of a table of cases run as parameterised tests, as ctest and --gtest_filter
// list them. A row is named by what its case's PrintTo says of it, each run of characters other
// than letters and digits made one underscore and apostrophes left out: "space draws, second space
// passes" is listed as space_draws_second_space_passes. GoogleTest refuses two rows of one table
// with the same name.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testrows {

struct RowName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
        std::string name;
        bool gap = false;
        for (const char ch : ::testing::PrintToString(row.param)) {
            if (ch == '\'') continue;   // "the jack's own copy": the_jacks_own_copy
            const bool word = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
            if (!word) {
                gap = true;
                continue;
            }
            if (gap && !name.empty()) name += '_';
            name += ch;
            gap = false;
        }
        return name;
    }
};

}  // namespace testrows
