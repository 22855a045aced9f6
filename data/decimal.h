// atoi-like reading of the decimal numbers in the data files.
#pragma once

#include <cstdint>
#include <string_view>

// Skips leading white space, takes an optional '+' or '-' and the digits up to the first
// other byte; no digits gives 0. The result is the number modulo 2^32, so "-1" gives
// 4294967295 and an over-long number wraps instead of overflowing.
uint32_t ParseLeadingDecimal(std::string_view text);

// The same number as a signed 32-bit value (two's complement).
inline int32_t ParseLeadingInt(std::string_view text) {
    return static_cast<int32_t>(ParseLeadingDecimal(text));
}
