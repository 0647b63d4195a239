// Tests of the main menu: where its keys lead, and its entries with their hot letters.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_flow.h"
#include "dos/screen.h"
#include "tests/support/app_fixture.h"
#include "tests/support/languages.h"
#include "tests/support/program_test_support.h"
#include "texts/texts.h"

namespace {

using apptest::App;
using apptest::AppWith;
using apptest::cellAt;
using apptest::textAt;

// What row 6 of the menu panel shows: the menu's, the help page's or a rules page's header.
enum class Header { Menu, Help, Rules };

std::string headerText(Header h) {
    switch (h) {
    case Header::Menu: return dos("──────── MENU ────────");
    case Header::Help: return dos("──────── HELP ────────");
    case Header::Rules: return dos("───── SPELREGELS ─────");
    }
    return {};
}

struct MenuCase {
    std::string_view keys;
    std::vector<Header> headers;   // row 6 at every key wait after the title's
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.keys; }

class MenuKeys : public AppWith<MenuCase> {};

TEST_P(MenuKeys, LeadWhereTheyShould) {
    std::vector<std::string> headers;   // row 6 of the menu panel at every key wait of the graphics mode
    host.onWaitBegins = [&headers](pc::WaitKind) {
        if (pc::machine().video.graphics()) headers.push_back(textAt(6, 10, 22));
    };
    EXPECT_EQ(run(GetParam().keys), 0);
    ASSERT_FALSE(headers.empty());
    headers.erase(headers.begin());   // the title screen's wait
    std::vector<std::string> expected;
    for (const Header h : GetParam().headers) expected.push_back(headerText(h));
    EXPECT_EQ(headers, expected);
    EXPECT_FALSE(pc::machine().video.graphics());
}

constexpr Header M = Header::Menu, H = Header::Help, R = Header::Rules;

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys, ::testing::ValuesIn(std::vector<MenuCase>{
    {" e", {M}},
    {"{Up}E", {M}},                          // the title's key only ends the title
    {"bxe", {M, M}},                         // "b" on the title does not start a game
    {" x{Enter} 7{Down}{Esc}e", {M, M, M, M, M, M, M}},
    {" h{Right}e", {M, H, M}},
    {" H e", {M, H, M}},
    {" s123e", {M, R, R, R, M}},
    {" S{Left}xyE", {M, R, R, R, M}},
    {" {F10}", {M}},
    {" s{F10}", {M, R}},
    {"{F10}", {}},
}));

// In every language the entries' hot letters lead where the original's letters do, small or
// capital, and so do the original's letters.
class MenuIn : public AppWith<Language> {};

TEST_P(MenuIn, HotLettersLeadWhereTheOriginalsDo) {
    const Texts& t = textsOf(GetParam());
    const auto small = [](const char* letter) { return std::string(1, static_cast<char>(std::tolower(letter[0]))); };
    const auto capital = [](const char* letter) { return std::string(1, static_cast<char>(std::toupper(letter[0]))); };
    std::vector<std::string> headers;
    host.onWaitBegins = [&headers](pc::WaitKind) {
        if (pc::machine().video.graphics()) headers.push_back(textAt(6, 10, 22));
    };
    script(" " + small(t.menuEntries[1].hotLetter) + "123" + capital(t.menuEntries[2].hotLetter) + "x" + "s123hx" +
           small(t.menuEntries[3].hotLetter));
    EXPECT_EQ(programtest::runWholeProgram(host, 0, false, GetParam()), 0);
    const std::string menu = dos(t.menuHeader), rules = dos(t.rulesPages[0][0]), help = dos(t.helpPage[0]);
    const std::vector<std::string> expected = {menu, rules, rules, rules, menu, help, menu, rules, rules, rules, menu, help, menu};
    ASSERT_FALSE(headers.empty());
    headers.erase(headers.begin());   // the title screen's wait
    EXPECT_EQ(headers, expected);
    EXPECT_FALSE(pc::machine().video.graphics());   // the exit screen
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuIn, ::testing::ValuesIn(allLanguages()),
                         [](const auto& p) { return std::string(languageCode(p.param)); });

TEST_F(App, MenuShowsItsEntriesWithHotLettersOnLightRed) {
    selectGraphicsMode();
    drawMainMenu();
    const pc::Video& v = pc::machine().video;
    EXPECT_EQ(v.groundShade, 12);
    EXPECT_EQ(v.foreground, 9);
    struct Row {
        int row;
        std::string text;
        int colour;   // of the text's other characters
    };
    const std::vector<Row> rows = {
        {6, dos("──────── MENU ────────"), 9},  {7, std::string(22, ' '), -1},
        {8, "  Begin nieuw spel    ", 14},     {11, "  Spelregels          ", 14},
        {14, "  Help                ", 14},    {17, "  Einde (naar DOS)    ", 14},
        {18, std::string(22, ' '), -1},        {19, dos("──────────────────────"), 9},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(textAt(r.row, 10, 22), r.text) << r.row;
        if (r.colour >= 0) {
            EXPECT_EQ(cellAt(r.row, 14).colour, r.colour) << r.row;
        }
    }
    for (int row : {8, 11, 14, 17}) EXPECT_EQ(cellAt(row, 12).colour, 9) << row;
}

}  // namespace
