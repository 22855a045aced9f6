/*
 * Implements the recording FlashHostOps. Each override appends a short entry to calls and then
 * answers from the in-memory folders, files and locked sets, so a test can check the exact order
 * of host operations. PathOf and NameOf translate between five short names and full paths built
 * from systemDir and currentDir, which is why entries read like "copy Shipped>Flash". LoadModule
 * hands out pointers into m_modules as handles, and FindExport remembers the module it was asked
 * about. The static RegisterServer it returns reaches its instance through g_pActiveFake, which
 * the most recent constructor sets.
 */
#include "tests/flash/fake_flash_ops.h"

#include "tests/flash/version_block_builder.h"

namespace {

// RegisterServer is called as a plain function pointer with no object, so it finds its fake
// through this pointer.
FakeFlashOps* g_pActiveFake = nullptr;  // the fake whose export runs

}  // namespace

FakeFlashOps::FakeFlashOps() {
    // Both default directories exist from the start, so copies into the system tree and mkdir of
    // Macromed can succeed. Later changes to systemDir or currentDir do not update this set.
    folders = {*systemDir, *currentDir};
    g_pActiveFake = this;
}

FakeFlashOps::~FakeFlashOps() {
    // The pointer is cleared only if it still names this object, so a newer instance stays
    // reachable.
    if (g_pActiveFake == this) g_pActiveFake = nullptr;
}

std::string FakeFlashOps::PathOf(const std::string& name) const {
    // A missing system directory counts as empty, so the names resolve to paths that start with a
    // backslash.
    std::string sys = systemDir.value_or("");
    if (name == "Flash") return sys + "\\Macromed\\Flash\\flash.ocx";
    if (name == "Fallback") return sys + "\\Macromed\\Flash\\Myflash7.ocx";
    if (name == "Shipped") return currentDir.value_or("") + "\\flash.ocx";
    if (name == "Macromed") return sys + "\\Macromed";
    if (name == "Macromed\\Flash") return sys + "\\Macromed\\Flash";
    // Unknown names pass through unchanged.
    return name;
}

std::string FakeFlashOps::NameOf(const std::string& path) const {
    // This is a reverse lookup against each known full path. With the defaults,
    // "D:\\Game\\flash.ocx" gives "Shipped". A path that matches none is logged in full.
    for (const char* name : {"Flash", "Fallback", "Shipped", "Macromed", "Macromed\\Flash"}) {
        if (PathOf(name) == path) return name;
    }
    return path;
}

std::string FakeFlashOps::FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('\\');
    // The parent is everything before the last backslash. A path with no backslash gets "" as its
    // parent, which is not in folders unless a test adds it.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> FakeFlashOps::Effects() const {
    std::vector<std::string> effects;
    for (const std::string& call : calls) {
        // Entries for open, version, find, call and free are dropped.
        if (call.starts_with("mkdir ") || call.starts_with("copy ") || call.starts_with("load ")) {
            effects.push_back(call);
        }
    }
    return effects;
}

bool FakeFlashOps::CanOpenForReading(const std::string& path) {
    calls.push_back("open " + NameOf(path));
    return files.contains(path);
}

bool FakeFlashOps::CopyFileReplacing(const std::string& from, const std::string& to) {
    // The copy carries the source's File entry, version included, so later version reads on the
    // target see the copied version.
    bool ok = files.contains(from) && !locked.contains(to) && folders.contains(FolderOf(to));
    calls.push_back("copy " + NameOf(from) + ">" + NameOf(to) + (ok ? "" : " failed"));
    if (ok) files[to] = files[from];
    return ok;
}

bool FakeFlashOps::CreateFolder(const std::string& path) {
    // The call fails on an existing folder, on a file of that name or on a missing parent. Only
    // one level is made per call, which matches the decision table's "mkdir ... failed" rows.
    bool ok = !folders.contains(path) && !files.contains(path) && folders.contains(FolderOf(path));
    calls.push_back("mkdir " + NameOf(path) + (ok ? "" : " failed"));
    if (ok) folders.insert(path);
    return ok;
}

std::vector<unsigned char> FakeFlashOps::ReadVersionResource(const std::string& path) {
    calls.push_back("version " + NameOf(path));
    auto it = files.find(path);
    // A missing file or a nullopt version gives an empty block.
    if (it == files.end() || !it->second.productVersion) return {};
    // Each byte becomes one UTF-16 unit, which is exact for the ASCII versions the tests use.
    std::u16string text(it->second.productVersion->begin(), it->second.productVersion->end());
    return Serialize(TypicalVersionInfo("040904B0", text));
}

void* FakeFlashOps::LoadModule(const std::string& path) {
    bool ok = files.contains(path);
    calls.push_back("load " + NameOf(path) + (ok ? "" : " failed"));
    if (!ok) return nullptr;
    // A deque keeps element addresses stable on push_back, so earlier handles stay valid. A handle
    // points at its stored path.
    m_modules.push_back(path);
    return &m_modules.back();
}

void* FakeFlashOps::FindExport(void* module, const char* name) {
    calls.push_back(std::string("find ") + name);
    // Only DllRegisterServer is offered, and only while hasRegisterExport is set. The module is
    // remembered so that the later call can log which file registered.
    if (!hasRegisterExport || std::string(name) != "DllRegisterServer") return nullptr;
    m_lastExportModule = *static_cast<std::string*>(module);
    return reinterpret_cast<void*>(&FakeFlashOps::RegisterServer);
}

void FakeFlashOps::FreeModule(void* module) {
    // The call is logged only. The path stays in m_modules, so the handle remains readable.
    calls.push_back("free " + NameOf(*static_cast<std::string*>(module)));
}

std::int32_t FakeFlashOps::RegisterServer() {
    FakeFlashOps& fake = *g_pActiveFake;
    // Logs the module of the last successful FindExport and returns registerResult as the HRESULT.
    fake.calls.push_back("call " + fake.NameOf(fake.m_lastExportModule));
    return fake.registerResult;
}
