// The time of day: the real clock's, and the HH:MM:SS.hh form.
#include "platform/services/time_of_day.h"

#include <algorithm>
#include <ctime>

namespace pc {

namespace {

// The number of two digits at text[at], or -1 when they are not two digits.
int twoDigits(std::string_view text, size_t at) {
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

long long localTimeOfDayHundredths() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 100 + now.tv_nsec / 10'000'000;
}

std::optional<long long> parseTimeOfDay(std::string_view text) {
    if (text.size() != 8 && text.size() != 11) return std::nullopt;
    if (text[2] != ':' || text[5] != ':') return std::nullopt;
    const int hours = twoDigits(text, 0), minutes = twoDigits(text, 3), seconds = twoDigits(text, 6);
    int hundredths = 0;
    if (text.size() == 11) {
        if (text[8] != '.') return std::nullopt;
        hundredths = twoDigits(text, 9);
    }
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || hundredths < 0)
        return std::nullopt;
    return ((hours * 60LL + minutes) * 60 + seconds) * 100 + hundredths;
}

}  // namespace pc
