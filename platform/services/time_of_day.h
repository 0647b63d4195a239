// The time of day: the real clock's, for the hosts that do not run on virtual time, and the
// HH:MM:SS.hh form in which the command line and the web page give a fixed one.
#pragma once

#include <optional>
#include <string_view>

namespace pc {

// Local time of day in hundredths of a second since midnight (0 to 8,639,999); a leap second
// reads as second 59.
long long localTimeOfDayHundredths();

// Parses exactly "HH:MM:SS" or "HH:MM:SS.hh" (two digits each, hours 00 to 23) into hundredths
// since midnight; nothing when the text is anything else.
std::optional<long long> parseTimeOfDay(std::string_view text);

}  // namespace pc
