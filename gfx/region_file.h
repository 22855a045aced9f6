// Window outline files: a 4-byte little-endian length N, then an N-byte region data block (a
// 32-byte header and nCount rectangles of left, top, right, bottom; right and bottom
// exclusive). Bytes after the block are ignored.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

#include "platform/region.h"

class CWnd;

// Largest block read: 16 MiB, a million rectangles, far beyond any real outline. A longer
// length counts as no outline.
constexpr uint32_t kMaxRegionDataBytes = 16u << 20;

// The N-byte block of an outline file read from its start; nullopt (no outline) when the file
// has fewer than 4 bytes, N exceeds kMaxRegionDataBytes, or the file ends before N bytes.
std::optional<std::vector<uint8_t>> ReadRegionBlock(std::FILE* file);

// The region a block describes: the union of its non-empty rectangles. Rejected (nullopt): a
// block shorter than its 32-byte header, a header size other than 32, a type other than 1
// (rectangles), or too few bytes for nCount rectangles.
std::optional<Region> CreateRegionFromData(std::span<const uint8_t> block);

// Sets the outline in the file at path (a data path) as wnd's region, or no region when the
// file holds no valid outline. A file that cannot be opened leaves the window as it is.
void ApplyRegionFile(CWnd* wnd, const char* path);
