/*
 * Reads a file's version resource once, through FlashHostOps, at construction, and answers
 * ProductVersion queries from that copy.
 */
#include "web/file_version.h"

#include "web/flash_host_ops.h"
#include "web/pe_version_reader.h"

namespace {

constexpr const char* kProductVersionQuery = "\\StringFileInfo\\040904B0\\ProductVersion";

}  // namespace

CFileVersion::CFileVersion(const char* path, FlashHostOps& ops) : m_szPath(path) {
    if (!m_szPath) return;
    m_block = ops.ReadVersionResource(m_szPath);
    m_nBlockSize = static_cast<std::uint32_t>(m_block.size());
    // The path is not kept after reading; later calls depend only on the block read here.
    m_szPath = nullptr;
}

CFileVersion::~CFileVersion() = default;

std::string CFileVersion::GetProductVersion() {
    m_strValue.clear();
    if (m_nBlockSize == 0) return m_strValue;
    if (auto value = QueryVersionString(m_block, kProductVersionQuery)) m_strValue = *value;
    return m_strValue;
}
