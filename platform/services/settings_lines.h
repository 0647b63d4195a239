// The lines of the player's settings file as they were written: each line that reads as
// KEY = VALUE with its key and value found, every other line (a comment, a blank, a section, a line
// that is no setting, bytes that are no text) kept byte for byte where it stands, and the file's
// byte order mark and line ends (LF or CRLF) kept too. What the settings mean is not known here:
// the settings file gives lines new values and adds lines, and everything else comes back as it
// was read.
#pragma once

#include <string>
#include <vector>

namespace pc {

class SettingsLines {
public:
    enum class Kind {
        Setting,      // KEY = VALUE
        Other,        // a blank line, a comment (# or ;) or a section ([name])
        NoSetting,    // text without an =
        NotText,      // control bytes: nothing of it is read
    };
    struct Line {
        Kind kind = Kind::Other;
        std::string key;     // Setting: the key in small letters, blanks around it gone
        std::string value;   // Setting: the value, blanks around it and a comment after it gone
        std::string body;    // NoSetting: the line without the blanks around it
    };

    // Splits text into its lines (a last line without a line end is one too).
    explicit SettingsLines(const std::string& text = "");

    size_t size() const { return lines_.size(); }
    const Line& operator[](size_t index) const { return lines_[index].line; }

    // Gives the setting on line index a new value, and key when it is another (the window's size
    // where its scale was): everything else on the line (the key's own spelling when it is the
    // same key, the blanks, a comment after the value, the line end) stays as written.
    void set(size_t index, const std::string& key, const std::string& value);
    // Adds "key = value" as a new last line, with the file's own line end.
    void append(const std::string& key, const std::string& value);

    // The text: the same bytes as were read, but for the lines set and added.
    std::string text() const;

private:
    struct Stored {
        Line line;
        std::string raw;   // the bytes of the line, a CR before its LF included
        bool newline = false;   // it ends with LF
        size_t keyStart = 0, keyEnd = 0, valueStart = 0, valueEnd = 0;   // Setting: where they are in raw
    };
    std::string bom_;
    bool crlf_ = false;   // the file's lines end in CR LF
    std::vector<Stored> lines_;
};

}  // namespace pc
