// The JSON screen dump: the video state, every cell as the player reads it, and what the program waits for.
#include "platform/headless/screen_dump.h"

#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/frame.h"

namespace pc {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
void appendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, pass
        // the test for control characters and be escaped. As unsigned values they are copied
        // through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            json += "\\u00";
            json += HexDigits[byte >> 4];
            json += HexDigits[byte & 15];
        } else {
            json += c;
        }
    }
    json += '"';
}

// Appends a member holding one string per row. It begins with the comma that ends the member
// before it, so something must already stand in the object; name is written unescaped.
void appendRows(std::string& json, const char* name, const std::vector<std::string>& rows) {
    json += ",\n\"";
    json += name;
    json += "\": [";
    for (size_t i = 0; i < rows.size(); ++i) {
        json += i == 0 ? "\n  " : ",\n  ";
        appendJsonString(json, rows[i]);
    }
    json += "\n]";
}

void appendNumber(std::string& json, const char* name, long long value) {
    json += ",\n\"";
    json += name;
    json += "\": ";
    json += std::to_string(value);
}

// Keeps the low four bits only, so a whole text attribute can be passed to get its foreground:
// 0x9E gives 'e'.
char hexDigit(int colour) { return HexDigits[colour & 15]; }

}  // namespace

std::string screenDump(const Machine& m, bool pixels, const std::function<void(std::string&)>& gameSection) {
    const Video& v = m.video;
    const bool graphics = v.graphics();
    const int columns = graphics ? 40 : v.columns;

    // The mode goes first because it alone is written without a leading comma; each later member
    // brings its own.
    std::string json = "{\n\"mode\": ";
    json += graphics ? "\"graphics\"" : "\"text\"";
    appendNumber(json, "videoMode", v.mode);
    appendNumber(json, "columns", columns);
    appendNumber(json, "background", v.background);
    appendNumber(json, "foreground", v.foreground);
    json += ",\n\"cursor\": {\"row\": " + std::to_string(v.cursorRow) +
            ", \"column\": " + std::to_string(v.cursorColumn) + "}";

    // Screen rows and columns count from 1, these vectors from 0. The last two are filled, and
    // written out, in text mode only.
    std::vector<std::string> cells(Rows), colours(Rows), backgrounds(Rows), blink(Rows);
    for (int row = 1; row <= Rows; ++row) {
        auto& text = cells[static_cast<size_t>(row - 1)];
        auto& fg = colours[static_cast<size_t>(row - 1)];
        for (int column = 1; column <= columns; ++column) {
            if (graphics) {
                const CellReading r = readCell(v, row, column);
                if (r.unreadable) {
                    // The sign ¤ is not in code page 437, so it cannot be mistaken for a character
                    // read from the screen. Each branch adds one character per column to both
                    // strings, which keeps text and colours aligned.
                    text += "¤";
                    fg += '?';
                } else {
                    text += cp437ToUtf8(std::string(1, static_cast<char>(r.code)));
                    fg += r.colour < 0 ? '.' : hexDigit(r.colour);
                }
            } else {
                const TextCell& c = v.cell(row, column);
                text += cp437ToUtf8(std::string(1, static_cast<char>(c.ch)));
                fg += hexDigit(c.attr);
                // Bits 4 to 6 are the background and bit 7 the blink: attribute 0x9E gives
                // background '1' and blink '*'.
                backgrounds[static_cast<size_t>(row - 1)] += hexDigit((c.attr >> 4) & 7);
                blink[static_cast<size_t>(row - 1)] += (c.attr & 0x80) ? '*' : '.';
            }
        }
    }
    appendRows(json, "cells", cells);
    appendRows(json, "colours", colours);
    if (!graphics) {
        appendRows(json, "backgrounds", backgrounds);
        appendRows(json, "blink", blink);
    }
    if (graphics && pixels) {
        std::vector<std::string> lines(ScreenHeight);
        for (int y = 0; y < ScreenHeight; ++y) {
            auto& line = lines[static_cast<size_t>(y)];
            line.reserve(ScreenWidth);
            for (int x = 0; x < ScreenWidth; ++x) line += hexDigit(v.pixel(x, y));
        }
        appendRows(json, "pixels", lines);
    }
    // The callback must append at least one member, since the text after it starts with a comma
    // again.
    if (gameSection) {
        json += ",\n";
        gameSection(json);
    }
    json += ",\n\"waitingFor\": ";
    // A sound wait is reported like no wait at all, as null.
    if (!m.waiting || m.waitingFor == WaitKind::Sound)
        json += "null";
    else
        json += m.waitingFor == WaitKind::Key ? "\"key\"" : m.waitingFor == WaitKind::Line ? "\"line\"" : "\"pause\"";
    appendNumber(json, "step", m.trap.steps);
    json += "\n}\n";
    return json;
}

}  // namespace pc
