// Tests of the headless host's key-script language.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"

namespace {

using pc::ScriptItem;

// A script as a compact text: keys as hex bytes, "F10", "w:MS", "ahead[...]", "click:ROW,COL".
std::string describe(pc::ScriptItems items) {
    // Items are joined by single spaces, and an ahead item holds its own items between brackets,
    // so one string compares a whole script, nesting included.
    std::string out;
    for (const ScriptItem item : items) {
        if (!out.empty()) out += ' ';
        switch (item.kind) {
        case ScriptItem::Kind::Key: {
            // Keys in a row share one item: each is shown on its own.
            char hex[8];
            // The loop header has no step: the position moves by the length of the key just read,
            // since a key takes one byte or two.
            for (size_t at = 0; at < item.key.size();) {
                const std::string_view key = pc::keyAt(item.key, at);
                // The space inside a run looks the same as the one between items, so this text
                // doesn't show how keys are grouped. LongRunsOfKeysKeepEveryKey checks the
                // grouping instead.
                if (at > 0) out += ' ';
                for (size_t i = 0; i < key.size(); ++i) {
                    // A dot joins the bytes of one key, so the two bytes 00 48 give "00.48" while
                    // two separate keys give "61 62". Without the cast, a byte such as ff could be
                    // negative where char is signed and print as more than two digits.
                    std::snprintf(hex, sizeof hex, i ? ".%02x" : "%02x", static_cast<unsigned char>(key[i]));
                    out += hex;
                }
                at += key.size();
            }
            break;
        }
        case ScriptItem::Kind::F10:
            out += "F10";
            break;
        case ScriptItem::Kind::Wait: {
            // A stream writes 12.5 as "12.5" and 0 as "0"; std::to_string would pad both to six
            // decimals.
            std::ostringstream ms;
            ms << item.ms;
            out += "w:" + ms.str();
            break;
        }
        case ScriptItem::Kind::Ahead:
            out += "ahead[" + describe(item.ahead) + "]";
            break;
        case ScriptItem::Kind::Click:
            out += "click:" + std::to_string(item.cell.row) + "," + std::to_string(item.cell.column);
            break;
        }
    }
    return out;
}

TEST(KeyScript, ParsesEveryKindOfKey) {
    struct Case {
        const char* script;
        const char* items;
    };
    // Line breaks are dropped wherever they stand, even inside a name or a number: "{wait 1\n0}"
    // waits 10. A doubled brace is one literal brace, so "{{Enter}}" types the seven characters
    // from 7b to 7d, not the Enter key. In "{ahead  a}" the first space ends the word and the
    // second is a key, 20.
    const std::vector<Case> cases = {
        {"", ""},
        {"aZ9", "61 5a 39"},
        {" ", "20"},
        {"a\nb\r\nc", "61 62 63"},
        {"é█", "82 db"},
        {"{Enter}{ENTER}{enter}", "0d 0d 0d"},
        {"{Esc}{Backspace}{Tab}", "1b 08 09"},
        {"{Up}{Down}{Left}{Right}", "00.48 00.50 00.4b 00.4d"},
        {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", "00.47 00.4f 00.49 00.51 00.52 00.53"},
        {"{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}", "00.3b 00.3c 00.3d 00.3e 00.3f 00.40 00.41 00.42 00.43"},
        {"{F11}{f12}", "00.85 00.86"},
        {"{F10}{Shift+F10}{ctrl+f10}{ALT+F10}", "F10 F10 F10 F10"},
        {"{Alt+Q}{Alt+P}{Alt+A}{Alt+L}{Alt+Z}{alt+m}", "00.10 00.19 00.1e 00.26 00.2c 00.32"},
        {"{Alt+W}{Alt+E}{Alt+R}{Alt+T}{Alt+Y}{Alt+U}{Alt+I}{Alt+O}",
         "00.11 00.12 00.13 00.14 00.15 00.16 00.17 00.18"},
        {"{Alt+S}{Alt+D}{Alt+F}{Alt+G}{Alt+H}{Alt+J}{Alt+K}", "00.1f 00.20 00.21 00.22 00.23 00.24 00.25"},
        {"{Alt+X}{Alt+C}{Alt+V}{Alt+B}{Alt+N}", "00.2d 00.2e 00.2f 00.30 00.31"},
        {"{chr 1}{chr 255}{CHR 32}", "01 ff 20"},
        {"{scan 0}{scan 255}{Scan 72}", "00.00 00.ff 00.48"},
        {"{wait 0}{wait 12.5}{WAIT 100}{wait .5}", "w:0 w:12.5 w:100 w:0.5"},
        {"{{}}", "7b 7d"},
        {"{{Enter}}", "7b 45 6e 74 65 72 7d"},
        {"{ahead ab{Enter}{F10}{scan 72}{chr 200}}x", "ahead[61 62 0d F10 00.48 c8] 78"},
        {"{ahead  a}", "ahead[20 61]"},
        {"{ahead}{ahead {{}}}", "ahead[] ahead[7b 7d]"},
        {"{Ahead \nq}{En\r\nter}{wait 1\n0}", "ahead[71] 0d w:10"},
        {"{click 1 1}{CLICK 25 80}{click 010 3}", "click:1,1 click:25,80 click:10,3"},
        {"{ahead {click 10 3}5{F10}}", "ahead[click:10,3 35 F10]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The parsed script is a temporary that lasts until the end of this full expression, so
        // describe has read all its items before it goes.
        EXPECT_EQ(describe(pc::parseKeyScript(c.script).items()), c.items);
    }
}

// Items longer than a few bytes keep every key: runs of keys and keys typed ahead past the
// lengths at which their items take another byte to say how long they are (128, 16384 bytes).
TEST(KeyScript, LongRunsOfKeysKeepEveryKey) {
    for (const size_t length : {127u, 128u, 16383u, 16384u, 300000u}) {
        SCOPED_TRACE(length);
        const std::string keys(length, 'x'), ahead(length, 'y');
        // The text passed in is a temporary, gone after this statement, while the items are read
        // further down; they must not depend on it. {Up} joins the run of x before it, which
        // leaves five items.
        const pc::KeyScript script = pc::parseKeyScript(keys + "{Up}{wait 1.5}{ahead " + ahead + "{Enter}}z{F10}");
        std::vector<ScriptItem> items(script.items().begin(), script.items().end());
        ASSERT_EQ(items.size(), 5u);
        // The length is given because "\0H" taken as a C string would be empty.
        EXPECT_EQ(items[0].key, keys + std::string("\0H", 2));
        EXPECT_EQ(items[1].ms, 1.5);
        ASSERT_EQ(items[2].kind, ScriptItem::Kind::Ahead);
        // There are length + 1 keys of two digits with length spaces between them: 2 * (length +
        // 1) + length. For 127 that is 383.
        EXPECT_EQ(describe(items[2].ahead).size(), length * 3 + 2);
        const ScriptItem typed = *items[2].ahead.begin();
        EXPECT_EQ(typed.key, ahead + "\r");
        EXPECT_EQ(items[3].key, "z");
        EXPECT_EQ(items[4].kind, ScriptItem::Kind::F10);
    }
}

TEST(KeyScript, RejectsFaultsNamingWhereTheyAre) {
    struct Case {
        const char* script;
        const char* message;   // part of the message
    };
    // Positions count characters from 1, not bytes: "é{Foo}" fails at character 2 although é takes
    // two bytes in UTF-8. Line breaks count too, so the brace in "ab\ncd\n}" is character 7. A
    // brace left open is reported where it opens, as in "abc{Enter" at character 4.
    const std::vector<Case> cases = {
        {"{chr 0}", "character 1"},
        {"{chr 256}", "{chr 256}"},
        {"{chr}", "{chr}"},
        {"{chr x}", "{chr x}"},
        {"{chr -1}", "{chr -1}"},
        {"{scan 256}", "{scan 256}"},
        {"{scan 9999999999}", "{scan 9999999999}"},
        {"{wait -1}", "{wait -1}"},
        {"{wait}", "{wait}"},
        {"{wait 1e3}", "{wait 1e3}"},
        {"{wait .}", "{wait .}"},
        {"ab{Foo}", "character 3"},
        {"é{Foo}", "character 2"},
        {"{F13}", "{F13}"},
        {"{F0}", "{F0}"},
        {"{Alt+1}", "{Alt+1}"},
        {"{ Enter}", "{ Enter}"},
        {"{}", "{}"},
        {"abc{Enter", "character 4"},
        {"a}b", "character 2"},
        {"ab\ncd\n}", "character 7"},
        {"{ahead a{ahead b}}", "{ahead}"},
        {"{ahead {wait 5}}", "{wait}"},
        {"{ahead ab", "character 1"},
        {"{click}", "{click} needs a row and a column"},
        {"{click 10}", "{click 10} needs a row and a column"},
        {"{click 10 3 4}", "{click 10 3 4} needs"},
        {"{click 10  3}", "{click 10  3} needs"},
        {"{click 10 x}", "{click 10 x} needs"},
        {"{click 0 3}", "{click 0 3}: no text cell"},
        {"{click 26 3}", "{click 26 3}: no text cell"},
        {"{click 10 81}", "{click 10 81}: no text cell"},
        {"{click 99999999999 1}", "no text cell"},
        {"€", "character 1"},
        {"a\tb", "character 2"},
        {"x\xff", "character 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            pc::parseKeyScript(c.script);
            // Reached only when the parser returns without throwing; otherwise an accepted fault
            // would pass unnoticed. It doesn't stop the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const pc::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A zero byte inside the script is no key either.
    EXPECT_THROW(pc::parseKeyScript(std::string_view("a\0b", 3)), pc::ScriptError);
}

}  // namespace
