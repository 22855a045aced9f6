// Today's date in UTC, from the system clock or from a source a test installs.
#pragma once

struct UtcDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

UtcDate CurrentUtcDate();

// Replaces the clock; null restores it.
using UtcDateSource = UtcDate (*)();
void SetUtcDateSource(UtcDateSource source);
