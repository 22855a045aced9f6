/*
 * Answers from the installed source when there is one, else from the system clock, cut to whole
 * days in UTC.
 */
#include "data/utc_date.h"

#include <chrono>

namespace {
UtcDateSource g_source = nullptr;
}

UtcDate CurrentUtcDate() {
    if (g_source) return g_source();
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    return {static_cast<int>(today.year()), static_cast<int>(static_cast<unsigned>(today.month())),
            static_cast<int>(static_cast<unsigned>(today.day()))};
}

void SetUtcDateSource(UtcDateSource source) { g_source = source; }
