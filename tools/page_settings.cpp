// Writes page_settings.js, the settings the web page offers, from the program's declaration of its
// settings (platform/services/settings.h): the page reads each from its address, keeps it in the
// browser and passes it on to the program as its option, as the declaration says, so that a setting
// declared as offered on the page needs no line of the page's own.
// Usage: page_settings FILE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "platform/services/settings.h"

namespace {

// A text as a JavaScript string. The declaration's texts are plain ASCII.
std::string jsString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string wordsOf(const char* words) {
    std::string out = "[", word;
    for (const char* c = words;; ++c) {
        if (*c == '|' || *c == '\0') {
            out += (out.size() > 1 ? ", " : "") + jsString(word);
            word.clear();
            if (*c == '\0') break;
        } else {
            word += *c;
        }
    }
    return out + "]";
}

// The members every setting has: its key, its kind, the address's parameter, the name the browser
// keeps it under and the program's option.
std::string head(const char* key, const char* kind, const char* parameter) {
    return std::string("  { key: ") + jsString(key) + ", kind: " + jsString(kind) + ", parameter: " + jsString(parameter) +
           ", stored: " + jsString(std::string("vorlandimestrak.") + key) + ", option: " + jsString(std::string("--") + key);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: page_settings FILE\n";
        return 2;
    }
    std::string text =
        "// The settings the page offers, written from the program's declaration of its settings when the\n"
        "// page is built (tools/page_settings.cpp): each is read from the address (?PARAMETER=), else from\n"
        "// what the browser keeps (localStorage, as STORED: a switch as \"1\" or \"0\", a number or a word as\n"
        "// itself), else its default, and passed on to the program as its option.\n"
        "\"use strict\";\n"
        "\n"
        "var vorlanPageSettings = [\n";
    for (const pc::RememberedNumber& n : pc::RememberedNumbers)
        if (n.hosts & pc::OnWebPage)
            text += head(n.key, "number", n.parameter) + ", low: " + std::to_string(n.low) + ", high: " +
                    std::to_string(n.high) + ", byDefault: " + (n.byDefault ? std::to_string(*n.byDefault) : "null") +
                    " },\n";
    for (const pc::RememberedSwitch& s : pc::RememberedSwitches)
        if (s.hosts & pc::OnWebPage)
            text += head(s.key, "switch", s.parameter) + ", byDefault: " + (s.byDefault ? "true" : "false") + " },\n";
    for (const pc::RememberedChoice& c : pc::RememberedChoices)
        if (c.hosts & pc::OnWebPage)
            text += head(c.key, "choice", c.parameter) + ", words: " + wordsOf(c.words) + ", byDefault: " +
                    jsString(c.byDefault) + " },\n";
    text += "];\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "page_settings: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
