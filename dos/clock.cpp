// The time of day as the clock text "HH:MM:SS".
#include <cstdio>
#include <optional>
#include <string>

#include "dos/screen.h"
#include "dos/step_internal.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

std::string clockTime() {
    dos_detail::passStep();
    constexpr long long Day = 24LL * 60 * 60;
    const std::optional<long long> fixed = pc::machine().fixedTimeOfDay;
    long long hundredths = fixed ? *fixed : pc::host().timeOfDayHundredths();
    hundredths %= Day * 100;
    if (hundredths < 0) hundredths += Day * 100;
    // Half a second or more rounds the seconds up; the last half second of the day gives 00:00:00.
    long long seconds = hundredths / 100 + (hundredths % 100 >= 50 ? 1 : 0);
    seconds %= Day;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}
