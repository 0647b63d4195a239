// The real clock's time of day, for the hosts that do not run on virtual time.
#pragma once

namespace pc {

// Local time of day in hundredths of a second since midnight (0 to 8,639,999); a leap second
// reads as second 59.
long long localTimeOfDayHundredths();

}  // namespace pc
