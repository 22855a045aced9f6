/*
 * Reads a leading signed decimal in wrapping unsigned arithmetic, so no input can overflow.
 */
#include "data/decimal.h"

#include "data/text_reader.h"

uint32_t ParseLeadingDecimal(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsCSpace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    // Negation is modulo 2^32: "-5" gives 4294967291, which ParseLeadingInt turns back into -5.
    return negative ? 0u - value : value;
}
