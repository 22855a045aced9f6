// The animation table: entry name -> ordered list of frame picture paths, read from an
// animation list such as "ani/play.ani".
//
// File format, entry by entry (anything else between entries is skipped line by line):
//   [Name]                a line whose first byte is '['; the name ends at the first ']'
//   FrameAmount=<n>       directly after it; the frame count is n's signed remainder mod 64
//   Frame0=<path> ...     frame items 0..count-1 in order, separated by any white space
// Lines are read in pieces of at most 1023 bytes, each handled as a line of its own. Name and
// path tokens hold at most 259 bytes: a longer name token is cut there (so its ']' must lie
// within it), a longer path fails its frame item.
#pragma once

#include <map>
#include <string>

#include "data/ani_reader.h"

class CAniTable {
public:
    CAniTable() = default;
    virtual ~CAniTable() = default;

    // Adds the entries of the file at path to the table; a name read again replaces that
    // entry's list. Returns 1 when the whole file was read, 0 when it could not be opened or
    // a format error stopped the load (earlier entries stay).
    int Load(const char* path);

    // The frames stored under exactly this name (case-sensitive), or null. The pointer stays
    // valid as long as the table.
    const FrameList* Find(const char* name) const;

    std::map<std::string, FrameList> m_entries;
};
