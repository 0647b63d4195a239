// The one text item of a typed line, or its refusal.
#include "app/line_item.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::string> parseLineItem(std::string_view line) {
    size_t pos = 0;
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    std::string item;
    if (pos < line.size() && line[pos] == '"') {
        const size_t close = line.find('"', pos + 1);
        // An unclosed quote takes the rest of the line as it stands, trailing blanks and commas
        // included, and skips the check below, since nothing can follow it.
        if (close == std::string_view::npos) return std::string(line.substr(pos + 1));
        item = line.substr(pos + 1, close - pos - 1);
        pos = close + 1;
    } else {
        const size_t comma = line.find(',', pos);
        const size_t end = comma == std::string_view::npos ? line.size() : comma;
        size_t last = end;
        while (last > pos && line[last - 1] == ' ') --last;
        item = line.substr(pos, last - pos);
        // Leaves pos on the comma, if there is one, so the last check refuses the line: "Jan,Piet"
        // stops at 3 of 8 and returns nothing.
        pos = end;
    }
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    if (pos < line.size()) return std::nullopt;
    return item;
}
