// The terminal's bytes to PC key strings: escape sequences, control codes, Alt+key and UTF-8.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/terminal/terminal_keys.h"

namespace pc {
// Failures name the key: F10, or the key string's bytes.
void PrintTo(const TerminalKey& k, std::ostream* os) {
    // GoogleTest finds this function by argument-dependent lookup, so it must stay in the
    // namespace of TerminalKey; without it a failed comparison of key lists would show raw object
    // bytes. F10 carries no key string here, so it is answered before the loop at the end, which
    // would print a bare "key".
    if (k.kind == TerminalKey::Kind::F10) {
        *os << "F10";
        return;
    }
    if (k.kind == TerminalKey::Kind::Mouse) {
        *os << "mouse action " << static_cast<int>(k.mouse.action) << " button " << k.mouse.button << " at "
            << k.mouse.column << "," << k.mouse.row;
        return;
    }
    *os << "key";
    // The step through unsigned char keeps bytes above 127 positive where char is signed: the key
    // "\x82" prints as 130, not -126. An up arrow prints as "key 0 72".
    for (const char c : k.key) *os << ' ' << static_cast<int>(static_cast<unsigned char>(c));
}
}  // namespace pc

namespace {

using pc::TerminalKey;

TerminalKey key(std::string k) { return TerminalKey{TerminalKey::Kind::Key, std::move(k), {}}; }
// An extended key is two bytes, a NUL and then the scan code, so the up arrow is 0, 72. The NUL
// comes from the count constructor because a plain "\0" literal would be read as an empty string.
TerminalKey scan(int code) { return key(std::string(1, '\0') + static_cast<char>(code)); }
// Must stay defined above the tables that copy it: objects in one source file are initialised in
// the order they are written.
const TerminalKey F10{TerminalKey::Kind::F10, {}, {}};

using Action = pc::MouseReport::Action;
// Column and row are the report's own numbers, counted from 1. In the cases below, buttons 0, 1
// and 2 are left, middle and right, and 3 is none; for the wheel 0 is up and 1 is down.
TerminalKey mouse(Action action, int button, int column, int row) {
    return TerminalKey{TerminalKey::Kind::Mouse, {}, pc::MouseReport{action, button, column, row}};
}

// Feeds bytes in chunks of `chunk` bytes (0: all at once) without flushing, then flushes once, as
// the host does when the escape timeout passes.
std::vector<TerminalKey> decode(const std::string& bytes, size_t chunk) {
    std::vector<TerminalKey> keys;
    std::string pending;
    // Empty input gives a step of 0, but the loop then never runs, so it cannot hang.
    const size_t step = chunk == 0 ? bytes.size() : chunk;
    for (size_t at = 0; at < bytes.size(); at += step) {
        pending += bytes.substr(at, step);
        // The decoder takes the bytes it has used out of pending and leaves an unfinished sequence
        // there, so the next chunk is joined to it.
        for (auto& k : pc::decodeTerminalKeys(pending, false)) keys.push_back(k);
    }
    // Passing true says that no more bytes are coming: a lone ESC left over becomes the Escape
    // key, while a started sequence such as ESC [ 1 is dropped.
    for (auto& k : pc::decodeTerminalKeys(pending, true)) keys.push_back(k);
    EXPECT_TRUE(pending.empty());
    return keys;
}

struct Case {
    const char* what;
    // A std::string rather than a C string, since one case holds a NUL in the middle and gives its
    // length, 6, by hand.
    std::string bytes;
    std::vector<TerminalKey> keys;
};

// Literals are split, as in "\x1b" "a", because a hex escape swallows each hex digit after it. A
// modifier number is 1 plus Shift 1, Alt 2 and Ctrl 4, so 7 is Alt with Ctrl, and Alt wins. In a
// mouse report 32 added to the button marks motion (35 is motion with button 3) and 64 the wheel.
// The X10 form adds 32 to each value: a blank, * and % are button 0, column 10, row 5.
const std::vector<Case> Cases = {
    {"arrows, CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {scan(72), scan(80), scan(77), scan(75)}},
    {"arrows, SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {scan(72), scan(80), scan(77), scan(75)}},
    {"Home in four forms", "\x1b[H\x1b[1~\x1b[7~\x1bOH", {scan(71), scan(71), scan(71), scan(71)}},
    {"End in four forms", "\x1b[F\x1b[4~\x1b[8~\x1bOF", {scan(79), scan(79), scan(79), scan(79)}},
    {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {scan(73), scan(81), scan(82), scan(83)}},
    {"F1-F4, SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {scan(59), scan(60), scan(61), scan(62)}},
    {"F1-F4, VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {scan(59), scan(60), scan(61), scan(62)}},
    {"F1-F5, Linux console", "\x1b[[A\x1b[[E", {scan(59), scan(63)}},
    {"F5-F9", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~", {scan(63), scan(64), scan(65), scan(66), scan(67)}},
    {"F10 is the trap", "\x1b[21~", {F10}},
    {"F11 F12", "\x1b[23~\x1b[24~", {scan(133), scan(134)}},
    {"Shift F1 F4 F5 F9", "\x1b[1;2P\x1b[1;2S\x1b[15;2~\x1b[20;2~", {scan(84), scan(87), scan(88), scan(92)}},
    {"Ctrl F1 F9", "\x1b[1;5P\x1b[20;5~", {scan(94), scan(102)}},
    {"Alt F1 F9, Alt before Ctrl", "\x1b[1;3P\x1b[20;3~\x1b[20;7~", {scan(104), scan(112), scan(112)}},
    {"modified F10 is the trap", "\x1b[21;2~\x1b[21;5~\x1b[21;3~", {F10, F10, F10}},
    {"Shift F11, Ctrl F12", "\x1b[23;2~\x1b[24;5~", {scan(135), scan(138)}},
    {"modified F1 in SS3 form", "\x1bO2P", {scan(84)}},
    {"Ctrl with arrows", "\x1b[1;5A\x1b[1;5D", {scan(141), scan(115)}},
    {"Enter: CR and LF", "\r\n", {key("\r"), key("\r")}},
    {"Backspace: DEL and BS", "\x7f\b", {key("\b"), key("\b")}},
    {"Tab and Ctrl+letter", "\t\x01\x1a", {key("\t"), key("\x01"), key("\x1a")}},
    {"plain keys of the game", " 1k", {key(" "), key("1"), key("k")}},
    {"Alt+letter either case, Alt+digit", "\x1b" "a\x1bz\x1bQ\x1b" "1\x1b" "0", {scan(30), scan(44), scan(16), scan(120), scan(129)}},
    {"lone Escape after the timeout", "\x1b", {key("\x1b")}},
    {"Escape pressed twice, then an arrow", "\x1b\x1b\x1b[A", {key("\x1b"), key("\x1b"), scan(72)}},
    {"Escape and a key with no Alt code", "\x1b-", {key("\x1b"), key("-")}},
    {"a sequence cut short is dropped whole", "\x1b[1", {}},
    {"a mouse report cut short is dropped whole", "\x1b[<0;10;5", {}},
    {"SS3 cut short is dropped whole", "\x1bO2", {}},
    {"SS3 with a long number is noise", "\x1bO2222222222222Pa", {key("a")}},
    {"a sequence broken off by the next one: the next counts", "\x1b[1\x1b[A\x1bO\x1bOB", {scan(72), scan(80)}},
    {"a mouse report broken off by the next one", "\x1b[<0;10\x1b[<0;10;5M", {mouse(Action::Press, 0, 10, 5)}},
    {"a sequence broken off by a control byte: the byte counts", "\x1b[1\r\x1bO\t", {key("\r"), key("\t")}},
    {"UTF-8 to code page 437", "\xc3\xa9\xe2\x99\xa5", {key("\x82"), key("\x03")}},
    {"characters code page 437 lacks are dropped", "\xe2\x82\xac" "a", {key("a")}},
    {"broken UTF-8 and NUL are dropped", std::string("\xff\x80\xc3" "a\0b", 6), {key("a"), key("b")}},
    {"a part of UTF-8 at the end is dropped", "\xe2\x99", {}},
    {"unknown sequences give nothing, what follows counts", "\x1b[99~\x1b[200~x\x1b[Z", {key("x")}},

    {"mouse: left press and release", "\x1b[<0;10;5M\x1b[<0;10;5m",
     {mouse(Action::Press, 0, 10, 5), mouse(Action::Release, 0, 10, 5)}},
    {"mouse: middle and right", "\x1b[<1;1;1M\x1b[<2;80;25m", {mouse(Action::Press, 1, 1, 1), mouse(Action::Release, 2, 80, 25)}},
    {"mouse: Shift, Alt and Ctrl are not kept", "\x1b[<4;3;3M\x1b[<8;3;3M\x1b[<16;3;3m",
     {mouse(Action::Press, 0, 3, 3), mouse(Action::Press, 0, 3, 3), mouse(Action::Release, 0, 3, 3)}},
    {"mouse: the further buttons", "\x1b[<128;4;4M\x1b[<129;4;4m", {mouse(Action::Press, 8, 4, 4), mouse(Action::Release, 9, 4, 4)}},
    {"mouse: motion with the left button, and with none", "\x1b[<32;11;5M\x1b[<35;12;5M",
     {mouse(Action::Motion, 0, 11, 5), mouse(Action::Motion, 3, 12, 5)}},
    {"mouse: the wheel up and down", "\x1b[<64;3;3M\x1b[<65;3;3M", {mouse(Action::Wheel, 0, 3, 3), mouse(Action::Wheel, 1, 3, 3)}},
    {"mouse: far beyond the game's 80x25", "\x1b[<0;300;1000M", {mouse(Action::Press, 0, 300, 1000)}},
    {"mouse: position 0 is none, the sequence is used up", "\x1b[<0;0;5Mx\x1b[<0;5;0my", {key("x"), key("y")}},
    {"mouse: five digits are noise", "\x1b[<0;99999;5Ma\x1b[<00000;1;1Mb", {key("a"), key("b")}},
    {"mouse: too few or too many numbers, or an empty one", "\x1b[<0;5Ma\x1b[<0;5;5;5Mb\x1b[<;5;5Mc\x1b[<0;5;5;Md",
     {key("a"), key("b"), key("c"), key("d")}},
    {"mouse: another final byte", "\x1b[<0;5;5~k", {key("k")}},
    {"mouse: the older X10 form", "\x1b[M *%\x1b[M#*%", {mouse(Action::Press, 0, 10, 5), mouse(Action::Release, 3, 10, 5)}},
    {"mouse: an X10 report at position 0 gives no keys", "\x1b[M  *x\x1b[M *\x1fy", {key("x"), key("y")}},
    {"mouse: between keys", "1\x1b[<0;20;12M2\x1b[<0;20;12m3",
     {key("1"), mouse(Action::Press, 0, 20, 12), key("2"), mouse(Action::Release, 0, 20, 12), key("3")}},
};

TEST(TerminalKeys, SequencesWholeAndByteByByte) {
    for (const Case& c : Cases) {
        // Chunks of 1 break a sequence at every point; chunks of 2 hand over pairs, so ESC [ A
        // arrives as ESC [ and then A. The keys must not depend on how reads happen to split the
        // bytes.
        for (const size_t chunk : {size_t{0}, size_t{1}, size_t{2}}) {
            EXPECT_EQ(decode(c.bytes, chunk), c.keys) << c.what << " (chunks of " << chunk << ")";
        }
    }
}

// Until the escape timeout, the start of a sequence waits for the rest and gives no key.
TEST(TerminalKeys, IncompleteSequencesWaitForMoreBytes) {
    for (const std::string start : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xc3", "\x1b[<", "\x1b[<0;10;5",
                                    "\x1b[M", "\x1b[M *"}) {
        // The finished key in front shows that it is given at once and not held back with the
        // sequence begun after it.
        std::string pending = "k" + start;
        EXPECT_EQ(pc::decodeTerminalKeys(pending, false), std::vector<TerminalKey>{key("k")});
        // The waiting bytes must stay exactly as they came, or the rest could not complete them.
        EXPECT_EQ(pending, start);
    }
    // ESC [ 2 is still open: a ~ next would make it Insert, while 1~ makes it F10.
    std::string pending = "\x1b[2";
    EXPECT_TRUE(pc::decodeTerminalKeys(pending, false).empty());
    pending += "1~";
    EXPECT_EQ(pc::decodeTerminalKeys(pending, false), std::vector<TerminalKey>{F10});
    EXPECT_TRUE(pending.empty());
}

// The bytes as they arrive over time: each piece at its time in ms, with the host's wake-ups at the
// decoder's due times in between and after the last piece.
struct Timed {
    const char* what;
    // Times must not go backwards, as decodeOverTime plays the pieces in list order.
    std::vector<std::pair<double, std::string>> arrivals;
    std::vector<TerminalKey> keys;
};

// One byte every gapMs from time 0.
std::vector<std::pair<double, std::string>> spaced(const std::string& bytes, double gapMs) {
    std::vector<std::pair<double, std::string>> out;
    for (size_t i = 0; i < bytes.size(); ++i) out.emplace_back(static_cast<double>(i) * gapMs, bytes.substr(i, 1));
    return out;
}

std::vector<TerminalKey> decodeOverTime(const std::vector<std::pair<double, std::string>>& arrivals) {
    pc::TerminalKeyDecoder decoder;
    std::vector<TerminalKey> keys;
    const auto add = [&keys](const std::vector<TerminalKey>& more) { keys.insert(keys.end(), more.begin(), more.end()); };
    // Wake-ups due up to and including an arrival's time run before its bytes are handed over, so
    // a wait that ends at that very moment counts as over. The due time is asked for again after
    // each wake-up, since one may set another.
    for (const auto& [at, bytes] : arrivals) {
        while (decoder.dueMs() && *decoder.dueMs() <= at) add(decoder.timePassed(*decoder.dueMs()));
        add(decoder.bytesArrived(bytes, at));
    }
    while (decoder.dueMs()) add(decoder.timePassed(*decoder.dueMs()));
    return keys;
}

// The cases bound two waits. A lone ESC must outlast a gap of 240 ms but be given up by 300 ms; a
// sequence further along must outlast 900 ms but be dropped by 1100 ms. The wait runs from the
// latest byte: at 240 ms a byte, one ten-byte report takes 2160 ms and must still come out whole.
TEST(TerminalKeys, SlowBytesNeverBecomeSeparateKeys) {
    const std::string click = "\x1b[<0;10;5M\x1b[<0;10;5m";
    // After a sequence is dropped, the decoder must remember which kind it was and swallow its
    // late rest. Otherwise "0;11M" arriving at 1500 ms would be typed as five keys. The X10 case
    // counts bytes: the blank is the first of three, "1!" the other two, so the 3 after them is a
    // key again.
    const std::vector<Timed> cases = {
        {"a click, a byte every 100 ms", spaced(click, 100), {mouse(Action::Press, 0, 10, 5), mouse(Action::Release, 0, 10, 5)}},
        {"a click, a byte every 240 ms", spaced(click, 240), {mouse(Action::Press, 0, 10, 5), mouse(Action::Release, 0, 10, 5)}},
        {"F10 and an arrow, a byte every 200 ms", spaced("\x1b[21~\x1bOA", 200), {F10, scan(72)}},
        {"a report that waits 900 ms for its end", {{0, "\x1b[<0;10"}, {900, ";5M"}}, {mouse(Action::Press, 0, 10, 5)}},
        {"a report cut short goes whole after a second; its rest when it comes too, and a key then counts",
         {{0, "\x1b[<0;10;5"}, {1100, ";5M1"}}, {key("1")}},
        {"a report whose rest comes after the wait gives no digits", {{0, "\x1b[<0;3"}, {1500, "0;11M"}}, {}},
        {"the rest of a report in pieces, and an arrow after it", {{0, "\x1b[<0"}, {1100, ";30"}, {1200, ";11m\x1b[A"}}, {scan(72)}},
        {"an X10 report's rest is its three bytes, whatever they are", {{0, "\x1b[M "}, {1100, "1!"}, {1200, "3"}}, {key("3")}},
        {"the rest ends at a byte that cannot be in it, which is read afresh", {{0, "\x1b[1"}, {1100, "5\r"}}, {key("\r")}},
        {"a new sequence ends the rest", {{0, "\x1bO"}, {1100, "\x1bOA"}}, {scan(72)}},
        {"Escape alone", {{0, "\x1b"}}, {key("\x1b")}},
        {"Escape, and a key 300 ms later", {{0, "\x1b"}, {300, "1"}}, {key("\x1b"), key("1")}},
        {"ESC and 1 within the wait are Alt+1", {{0, "\x1b"}, {100, "1"}}, {scan(120)}},
        {"a part of a character goes after the wait", {{0, "\xc3"}, {300, "a"}}, {key("a")}},
    };
    for (const Timed& c : cases) EXPECT_EQ(decodeOverTime(c.arrivals), c.keys) << c.what;
}

}  // namespace
