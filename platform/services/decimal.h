// A decimal number read whole: an optional sign, digits with at most one point among them, an
// optional exponent (e or E, an optional sign, digits); the nearest double to it, as the C
// library's strtod reads it in the "C" locale. The web page asks the browser, whose reading is as
// exact: the C library's would bring its long double arithmetic, done in software, into the page.
#pragma once

#include <optional>
#include <string>

// The number the whole text spells; nothing for a text of another form (blanks, "inf", hex).
std::optional<double> decimalNumber(const std::string& text);
