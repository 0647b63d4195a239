// The trace's key lines: every key written as text a reader can take, UTF-8 throughout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/trace.h"

namespace {

TEST(Trace, KeysAreWrittenAsUtf8Text) {
    struct Case {
        std::string key;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"a", "a"},
        {std::string("\0H", 2), "\\0H"},   // an extended key: NUL, then its scan code
        {"\x1b", "\\x1B"},
        {" ", "\\x20"},
        {"\\", "\\x5C"},
        // Bytes of 0x80 and above are code page 437's characters, as the screen shows them.
        {"\x82", "é"},
        {"\x9b", "¢"},
        {"\xe1", "ß"},
        {"\xff", "\u00a0"},
        {std::string("\0\x85", 2), "\\0à"},   // F11's scan code
    };
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vorlan-trace-" + std::to_string(getpid()))).string();
    std::string error;
    ASSERT_TRUE(pc::openTrace(path, error)) << error;
    for (const Case& c : cases) pc::traceKey("key-read", c.key);
    ASSERT_TRUE(pc::finishTrace(error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    std::filesystem::remove(path);
    const std::string text = whole.str();
    for (size_t pos = 0; pos < text.size();) ASSERT_TRUE(pc::decodeUtf8(text, pos)) << "broken UTF-8 at byte " << pos;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);   // the heading
    for (const Case& c : cases) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.substr(line.find(' ') + 1), "key-read " + c.written);
    }
}

}  // namespace
