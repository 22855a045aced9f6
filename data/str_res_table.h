// Message texts by numeric id, read from "ini/StrRes.ini": one "<id>=<text>" a line, ';' at
// the start of a line makes a comment, lines without '=' are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class CStrResTable {
public:
    CStrResTable() = default;
    virtual ~CStrResTable() = default;

    // Adds the file's texts to the table (a repeated id keeps its last text). A missing file
    // shows an error box and leaves the table as it was.
    void Load();

    // The text stored under id, or "STR_ERROR" when there is none. Valid while the table
    // lives and is not loaded again.
    const char* Get(uint32_t id) const;

    std::map<uint32_t, std::string> m_strings;
};
