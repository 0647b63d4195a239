// Tests of the help and rules pages: their texts over the menu panel, in their colours.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/pages.h"
#include "app/main_flow.h"
#include "dos/screen.h"
#include "tests/support/app_fixture.h"
#include "tests/support/languages.h"

namespace {

using apptest::AppWith;
using apptest::cellAt;
using apptest::shownLength;
using apptest::textAt;

// 0: the help page; 1 to 3: the rules pages; in each language.
class PageShown : public AppWith<std::tuple<Language, size_t>> {
protected:
    // A parameter from 1 up is shifted down by one, so 3 picks rulesPages[2].
    const Page& page() const {
        const Texts& t = textsOf(std::get<0>(GetParam()));
        const size_t which = std::get<1>(GetParam());
        return which == 0 ? t.helpPage : t.rulesPages[which - 1];
    }
};

TEST_P(PageShown, ShowsItsTextsOverTheMenu) {
    selectGraphicsMode();
    drawMainMenu();
    // The key must be scripted before showPage, because the test gets no control back until that
    // call returns.
    script("x");
    showPage(page());
    // Line i belongs on row 6 + i, so the 14 lines fill rows 6 to 19, in columns 10 to 31.
    for (size_t i = 0; i < 14; ++i) {
        const std::string_view line = page()[i];
        EXPECT_EQ(shownLength(line), 22u) << line;
        EXPECT_EQ(textAt(6 + static_cast<int>(i), 10, 22), dos(line)) << 6 + i;
    }
    EXPECT_EQ(cellAt(6, 10).colour, 9);
    EXPECT_EQ(cellAt(8, 12).colour, 14);
    EXPECT_EQ(pc::machine().video.groundShade, 12);
}

// page() uses the number unchecked, so a value added here needs a rules page at that number less
// one.
INSTANTIATE_TEST_SUITE_P(Pages, PageShown,
                         ::testing::Combine(::testing::ValuesIn(allLanguages()),
                                            ::testing::Values(size_t{0}, size_t{1}, size_t{2}, size_t{3})));

// Index 13 is the page's last line, which the test above expects on row 19.
TEST(Pages, TheLastRulesPageWishesLuck) {
    EXPECT_EQ(dos(textsOf(Language::Dutch).rulesPages[2][13]), "               Succes ");
}

}  // namespace
