// Tests of the code page 437 table and of UTF-8 encoding and decoding, broken input included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/cp437.h"

namespace {

TEST(Cp437, EveryCodeButNulComesBackFromItsCharacter) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end. It starts at 1 since code 0 shares its character with the space and cannot come back as
    // itself.
    for (int code = 1; code < 256; ++code) {
        const char32_t ch = pc::cp437ToUnicode(static_cast<uint8_t>(code));
        const auto back = pc::unicodeToCp437(ch);
        ASSERT_TRUE(back.has_value()) << "code " << code;
        // Coming back unchanged also proves that no two codes from 1 to 255 share a character.
        EXPECT_EQ(*back, code) << "code " << code;
    }
    // Code 0 shows as a space; the space is code 32 only.
    EXPECT_EQ(pc::cp437ToUnicode(0), U' ');
    EXPECT_EQ(pc::unicodeToCp437(U' '), 32);
}

TEST(Cp437, KnownPairs) {
    struct Pair {
        uint8_t code;
        char32_t ch;
    };
    // Fixed pairs are needed beside the round trip, which would still pass if two entries of the
    // table were swapped.
    const std::vector<Pair> pairs = {
        {3, U'♥'},   {4, U'♦'},   {5, U'♣'},   {6, U'♠'},   {1, U'☺'},   {31, U'▼'},  {127, U'⌂'},
        {65, U'A'},  {130, U'é'}, {132, U'ä'}, {225, U'ß'}, {179, U'│'}, {196, U'─'}, {201, U'╔'},
        {205, U'═'}, {219, U'█'}, {223, U'▀'}, {254, U'■'}, {255, U'\u00A0'},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(pc::cp437ToUnicode(p.code), p.ch) << "code " << int(p.code);
        EXPECT_EQ(pc::unicodeToCp437(p.ch), p.code) << "code " << int(p.code);
    }
}

TEST(Cp437, CharactersOutsideTheCodePageGiveNothing) {
    // Control characters have no code even where the code of the same number has a picture: code 1
    // is ☺, but U+0001 gives nothing.
    for (const char32_t ch : {U'\0', U'\x01', U'\r', U'\n', U'\x1F', U'\x7F', U'\u20AC', U'\u00C0', U'\U0001F600',
                              U'\uFFFD'})
        EXPECT_FALSE(pc::unicodeToCp437(ch).has_value()) << "U+" << std::hex << unsigned(ch);
}

TEST(Cp437, Utf8EncodesEachLength) {
    EXPECT_EQ(pc::utf8(U'A'), "A");
    EXPECT_EQ(pc::utf8(U'é'), "\xC3\xA9");
    EXPECT_EQ(pc::utf8(U'♥'), "\xE2\x99\xA5");
    EXPECT_EQ(pc::utf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
    // The value is built from a number because a character literal cannot name a surrogate. The
    // expected bytes are U+FFFD, the replacement character.
    EXPECT_EQ(pc::utf8(char32_t{0xD800}), "\xEF\xBF\xBD");  // a surrogate is no character
}

TEST(Cp437, TextRoundTripsThroughUtf8) {
    std::string all;
    // Code 0 is left out because it would become a space and return as 32.
    for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
    EXPECT_EQ(pc::utf8ToCp437(pc::cp437ToUtf8(all)), all);
    EXPECT_EQ(pc::cp437ToUtf8("\x03 UW BEURT \xFE"), "♥ UW BEURT ■");
    EXPECT_EQ(pc::utf8ToCp437("Jan €5 ♠"), "Jan 5 \x06");  // the euro sign has no code: dropped
}

TEST(Cp437, DecodeStopsAndAdvancesOnBrokenInput) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> decoded;  // the characters found, in order
    };
    // Malformed bytes yield no character, and the good text after them must survive. In the last
    // case the first lead byte is dropped without swallowing the second, which still starts é. The
    // x after an escape also ends it, as it is not a hex digit.
    const std::vector<Case> cases = {
        {"plain", "a\xC3\xA9z", {U'a', U'é', U'z'}},
        {"four bytes", "\xF0\x9F\x98\x80!", {U'\U0001F600', U'!'}},
        {"stray continuation", "\x80\xBFx", {U'x'}},
        {"overlong slash", "\xC0\xAFx", {U'x'}},
        {"overlong three-byte", "\xE0\x80\xAFx", {U'x'}},
        {"surrogate", "\xED\xA0\x80x", {U'x'}},
        {"past U+10FFFF", "\xF4\x90\x80\x80x", {U'x'}},
        {"bad lead", "\xF8\xFFx", {U'x'}},
        {"cut short then ASCII", "\xE2\x99x", {U'x'}},
        {"cut short at end", "x\xE2\x99", {U'x'}},
        {"lead then lead", "\xC3\xC3\xA9", {U'é'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> found;
        size_t pos = 0;
        int steps = 0;
        // The longest text has five bytes, so 64 steps are ample; the cap only bounds the loop.
        while (pos < c.text.size() && steps++ < 64) {
            const size_t before = pos;
            const auto ch = pc::decodeUtf8(c.text, pos);
            // A call that finds no character must still consume at least one byte, or a caller
            // looping to the end of the text would hang.
            ASSERT_GT(pos, before) << c.name;
            // A sequence cut short must not push the position past the end.
            ASSERT_LE(pos, c.text.size()) << c.name;
            if (ch) found.push_back(*ch);
        }
        EXPECT_EQ(found, c.decoded) << c.name;
    }
    // At the end of the text there is nothing to consume, so here the position stays where it is.
    size_t end = 1;
    EXPECT_FALSE(pc::decodeUtf8("x", end).has_value());
    EXPECT_EQ(end, 1u);
}

}  // namespace
