// Reading a typed line as one text item, the way the name entry takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The item of a typed line: leading spaces and tabs skipped; a double quote starts a quoted item
// that runs to the next double quote or the line's end; otherwise the item runs to the first comma
// or the line's end, its trailing spaces removed. Only spaces and tabs may follow the item; when
// anything else does the line is refused (nothing is returned) and must be typed again.
std::optional<std::string> parseLineItem(std::string_view line);
