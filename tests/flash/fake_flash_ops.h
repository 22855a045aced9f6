// A recording stand-in for the system: a small in-memory file system of folders and files (each
// file with an optional ProductVersion), locked targets, and modules whose registration entry
// logs its call. Every operation is logged in order with short names for the known paths.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "web/flash_host_ops.h"

class FakeFlashOps : public FlashHostOps {
public:
    struct File {
        std::optional<std::string> productVersion;  // nullopt: no version resource
    };

    FakeFlashOps();
    ~FakeFlashOps() override;

    std::optional<std::string> systemDir = std::string("C:\\WINDOWS\\system32");
    std::optional<std::string> currentDir = std::string("D:\\Game");
    std::set<std::string> folders;
    std::map<std::string, File> files;
    std::set<std::string> locked;  // copies onto these fail
    bool hasRegisterExport = true;
    std::int32_t registerResult = 0;

    // "open Flash", "version Shipped", "copy Shipped>Flash" (+ " failed"), "mkdir Macromed"
    // (+ " failed"), "load Flash" (+ " failed"), "find DllRegisterServer", "call Flash",
    // "free Flash".
    std::vector<std::string> calls;

    // Full paths of the names used in the log: Flash, Fallback, Shipped, Macromed,
    // Macromed\Flash.
    std::string PathOf(const std::string& name) const;
    // The calls that change something or register: mkdir, copy and load.
    std::vector<std::string> Effects() const;

    std::optional<std::string> SystemDirectory() override { return systemDir; }
    std::optional<std::string> CurrentDirectory() override { return currentDir; }
    bool CanOpenForReading(const std::string& path) override;
    bool CopyFileReplacing(const std::string& from, const std::string& to) override;
    bool CreateFolder(const std::string& path) override;
    std::vector<unsigned char> ReadVersionResource(const std::string& path) override;
    void* LoadModule(const std::string& path) override;
    void* FindExport(void* module, const char* name) override;
    void FreeModule(void* module) override;

private:
    static std::int32_t RegisterServer();
    std::string NameOf(const std::string& path) const;
    static std::string FolderOf(const std::string& path);

    std::deque<std::string> m_modules;  // loaded module paths; handles point at them
    std::string m_lastExportModule;
};
