// A little-endian reader over bytes in memory. It never reads outside its span: a read that
// runs past the end gets the bytes that exist, zeros for the rest, and marks the reader as
// having hit the end (as a file read that comes up short sets end-of-file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "gfx/checked_size.h"

namespace gfx {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint64_t Position() const { return m_pos; }
    uint64_t Size() const { return m_bytes.size(); }
    // Bytes from the position to the end; 0 when the position is at or past the end.
    size_t Remaining() const {
        return m_pos < m_bytes.size() ? static_cast<size_t>(m_bytes.size() - m_pos) : 0;
    }
    // True once some read asked for more bytes than remained. Seeks never set it.
    bool HitEnd() const { return m_bHitEnd; }

    // The position may go past the end; reads from there get nothing.
    void Seek(uint64_t pos) { m_pos = pos; }
    void Skip(uint64_t count) { m_pos = SaturatingAdd(m_pos, count); }

    // Up to count bytes at the position, fewer at the end (which marks the end as hit); the
    // position moves past what was returned.
    std::span<const uint8_t> Take(size_t count) {
        size_t n = Remaining();
        if (count > n)
            m_bHitEnd = true;
        else
            n = count;
        std::span<const uint8_t> out = m_bytes.subspan(n ? static_cast<size_t>(m_pos) : 0, n);
        m_pos += n;
        return out;
    }

    // Exactly size bytes into dst; missing bytes are zero and mark the end as hit.
    void Read(void* dst, size_t size) {
        std::span<const uint8_t> got = Take(size);
        if (!got.empty()) std::memcpy(dst, got.data(), got.size());
        std::memset(static_cast<uint8_t*>(dst) + got.size(), 0, size - got.size());
    }

    uint8_t U8() {
        uint8_t b[1];
        Read(b, 1);
        return b[0];
    }
    uint16_t U16() {
        uint8_t b[2];
        Read(b, 2);
        return static_cast<uint16_t>(b[0] | b[1] << 8);
    }
    uint32_t U32() {
        uint8_t b[4];
        Read(b, 4);
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    }

private:
    std::span<const uint8_t> m_bytes;
    uint64_t m_pos = 0;
    bool m_bHitEnd = false;
};

}  // namespace gfx
