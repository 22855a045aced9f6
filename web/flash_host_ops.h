// What the Flash control installation asks of the system: directories, files, modules and the
// version resource of a file. Paths are 8-bit text as the installation composes them (a
// directory followed by "\Macromed\Flash\flash.ocx" and the like).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Host;

class FlashHostOps {
public:
    virtual ~FlashHostOps() = default;

    // nullopt when the directory cannot be read.
    virtual std::optional<std::string> SystemDirectory() = 0;
    virtual std::optional<std::string> CurrentDirectory() = 0;
    // Whether the file can be opened read-only (it is closed again at once).
    virtual bool CanOpenForReading(const std::string& path) = 0;
    // Copies a file, replacing the target when it exists.
    virtual bool CopyFileReplacing(const std::string& from, const std::string& to) = 0;
    // Creates one folder whose parent exists; false when it exists already or cannot be made.
    virtual bool CreateFolder(const std::string& path) = 0;
    // The file's version resource, whole; empty when it has none or cannot be read.
    virtual std::vector<unsigned char> ReadVersionResource(const std::string& path) = 0;
    // Modules: null when the module cannot be loaded or lacks the export.
    virtual void* LoadModule(const std::string& path) = 0;
    virtual void* FindExport(void* module, const char* name) = 0;
    virtual void FreeModule(void* module) = 0;
};

// The system's own operations: directories and modules through the host, files through the
// standard library. Every path goes through ResolveDataPath first, so '\' separates folders and
// letter case is matched per component.
class HostFlashOps : public FlashHostOps {
public:
    explicit HostFlashOps(Host& host) : m_host(host) {}

    std::optional<std::string> SystemDirectory() override;
    std::optional<std::string> CurrentDirectory() override;
    bool CanOpenForReading(const std::string& path) override;
    bool CopyFileReplacing(const std::string& from, const std::string& to) override;
    bool CreateFolder(const std::string& path) override;
    std::vector<unsigned char> ReadVersionResource(const std::string& path) override;
    void* LoadModule(const std::string& path) override;
    void* FindExport(void* module, const char* name) override;
    void FreeModule(void* module) override;

private:
    Host& m_host;
};
