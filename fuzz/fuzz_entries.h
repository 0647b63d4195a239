// The entry functions of the fuzz targets. Each takes any bytes, runs one of the program's input
// paths on them and checks what came out; it returns nothing when all went well, or what went
// wrong. The libFuzzer targets and the replay of kept inputs in the test suite call the same ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fuzzing {

using Fault = std::optional<std::string>;

// The bytes as the contents of a picture file, loaded in mode 0x0D over a known screen.
Fault fuzzPicture(const uint8_t* data, size_t size);
// The bytes as a typed line read as one item.
Fault fuzzLineItem(const uint8_t* data, size_t size);
// The bytes as keys typed into the name entry's line (a zero byte and the next byte: an extended key).
Fault fuzzTypedLine(const uint8_t* data, size_t size);
// The bytes as a music string played on virtual time (strings beyond MaxMusicLength are skipped).
Fault fuzzMusic(const uint8_t* data, size_t size);
// The bytes as a key script.
Fault fuzzKeyScript(const uint8_t* data, size_t size);
// The bytes as a settings file, read, changed, written and read again (fuzz_files.cpp).
Fault fuzzSettings(const uint8_t* data, size_t size);
// The bytes as a user-dirs.dirs file, asked for the pictures folder (fuzz_files.cpp).
Fault fuzzUserDirs(const uint8_t* data, size_t size);

// The bytes as a terminal's keyboard sends them, decoded whole and again split into pieces of every
// size: the same keys each time, each a key string, F10 or a mouse report on the screen (inputs
// beyond MaxTerminalBytes are skipped: every split is decoded).
Fault fuzzTerminalKeys(const uint8_t* data, size_t size);

inline constexpr size_t MaxMusicLength = 4096;
inline constexpr size_t MaxTerminalBytes = 1024;

// One entry by its target name ("picture", "line_item", "typed_line", "music", "key_script",
// "settings", "user_dirs", "terminal_keys").
using Entry = Fault (*)(const uint8_t*, size_t);
Entry entryNamed(const std::string& target);

}  // namespace fuzzing
