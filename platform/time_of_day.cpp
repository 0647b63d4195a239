// The real clock's time of day.
#include "platform/time_of_day.h"

#include <algorithm>
#include <ctime>

namespace pc {

long long localTimeOfDayHundredths() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 100 + now.tv_nsec / 10'000'000;
}

}  // namespace pc
