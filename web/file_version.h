// Reader of one file's version resource: constructed on a path, queried, then dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FlashHostOps;

class CFileVersion {
public:
    // Reads the file's version resource whole; a file without one leaves the reader empty.
    CFileVersion(const char* path, FlashHostOps& ops);
    virtual ~CFileVersion();

    CFileVersion(const CFileVersion&) = delete;
    CFileVersion& operator=(const CFileVersion&) = delete;

    // The ProductVersion text of the US-English Unicode string table, or empty text when the
    // file, its version resource, that table or that value is missing.
    std::string GetProductVersion();

private:
    const char* m_szPath;            // used only while constructing
    std::uint32_t m_nBlockSize = 0;  // 0: the file has no version resource
    std::vector<unsigned char> m_block;
    std::string m_strValue;  // the last value queried
};
