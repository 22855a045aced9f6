/*
 * Implements FlashHostOps on the host and the standard library. Directory and module calls go
 * straight to the host. File calls first map the launcher's path through ResolveDataPath, then use
 * stdio or std::filesystem, and report failure as false, empty or null instead of throwing.
 */
#include "web/flash_host_ops.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/data_path.h"
#include "platform/host.h"
#include "web/pe_version_reader.h"

namespace fs = std::filesystem;

std::optional<std::string> HostFlashOps::SystemDirectory() { return m_host.SystemDirectory(); }

std::optional<std::string> HostFlashOps::CurrentDirectory() { return m_host.CurrentDirectory(); }

bool HostFlashOps::CanOpenForReading(const std::string& path) {
    std::FILE* file = OpenDataFile(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// Empty paths fail before resolving. Success needs both a true result from the copy and a clear
// error code.
bool HostFlashOps::CopyFileReplacing(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    std::error_code ec;
    return fs::copy_file(ResolveDataPath(from), ResolveDataPath(to),
                         fs::copy_options::overwrite_existing, ec) &&
           !ec;
}

bool HostFlashOps::CreateFolder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // create_directory reports false for a folder that already exists, which the interface counts
    // as failure.
    return fs::create_directory(ResolveDataPath(path), ec) && !ec;
}

std::vector<unsigned char> HostFlashOps::ReadVersionResource(const std::string& path) {
    if (path.empty()) return {};
    std::string resolved = ResolveDataPath(path);
    std::error_code ec;
    // Anything but a regular file, or a file above kMaxVersionedFileBytes, yields an empty block
    // without being read. Otherwise the whole file is read, and ExtractVersionResource picks the
    // version resource out of it.
    if (!fs::is_regular_file(resolved, ec)) return {};
    std::uintmax_t size = fs::file_size(resolved, ec);
    if (ec || size > kMaxVersionedFileBytes) return {};
    std::ifstream in(resolved, std::ios::binary);
    if (!in) return {};
    std::vector<unsigned char> image(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // A file that shrank while being read is parsed as far as it was read.
    image.resize(static_cast<std::size_t>(in.gcount()));
    return ExtractVersionResource(image);
}

void* HostFlashOps::LoadModule(const std::string& path) {
    if (path.empty()) return nullptr;
    return m_host.LoadModule(ResolveDataPath(path));
}

void* HostFlashOps::FindExport(void* module, const char* name) {
    return m_host.FindExport(module, name);
}

void HostFlashOps::FreeModule(void* module) { m_host.FreeModule(module); }
