/*
 * Tests HostFlashOps, which performs the operations on a HeadlessHost, against files in a
 * temporary folder. Paths are given Windows-style with backslashes and arbitrary letter case, and
 * each must reach the real file or folder. Version reads must give nothing for files that are not
 * modules. A full run of the argument-free InstallFlashControl uses the directories and module
 * table set on the fixture's host, and it must install, upgrade and then leave the control alone.
 * Without a host, the installation must simply return.
 */
#include "web/flash_host_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless/headless_host.h"
#include "tests/support/temp_dir.h"
#include "web/flash_install.h"

namespace fs = std::filesystem;

namespace {

// Counts the DllRegisterServer calls that reach the host's module table. It is global, so it is
// reset before use.
int g_nRegistrations = 0;

// Marked [[maybe_unused]] because its only user sits behind FLASH_FIXTURES_PE32PLUS. FileText is
// marked for the same reason.
[[maybe_unused]] std::int32_t CountingRegisterServer() {
    ++g_nRegistrations;
    return 0;
}

[[maybe_unused]] std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostFlashOpsTest : public ::testing::Test {
protected:
    TempDir dir;
    HeadlessHost host;
    // ops is declared after host, so host is built first and destroyed last.
    HostFlashOps ops{host};

    // The folder's path with '\' separators, as the installation composes paths.
    std::string Native(const std::string& relative) const {
        // For a folder <dir>, "game\\flash.ocx" gives "<dir>\\game\\flash.ocx", a path of mixed
        // separators that the ops must resolve.
        return dir.Path().string() + "\\" + relative;
    }
};

TEST_F(HostFlashOpsTest, FilesAndFoldersResolveBackslashesAndLetterCase) {
    // The stored names differ in case from the queried ones (FLASH.OCX against flash.ocx, Macromed
    // against MACROMED). Each success below therefore shows that lookup ignores case.
    dir.Write("Game/FLASH.OCX", "shipped");
    dir.Write("System32/Macromed/Flash/flash.ocx", "installed");
    const std::string shipped = Native("game\\flash.ocx");
    const std::string installed = Native("system32\\MACROMED\\Flash\\flash.ocx");

    EXPECT_TRUE(ops.CanOpenForReading(shipped));
    EXPECT_FALSE(ops.CanOpenForReading(Native("game\\missing.ocx")));
    EXPECT_FALSE(ops.CanOpenForReading(""));

    // The copy replaces the content of an existing target.
    EXPECT_TRUE(ops.CopyFileReplacing(shipped, installed));
    EXPECT_EQ(dir.Read("System32/Macromed/Flash/flash.ocx"), "shipped");
    EXPECT_FALSE(ops.CopyFileReplacing(Native("game\\missing.ocx"), installed));
    // A failed copy leaves the target's earlier content in place.
    EXPECT_EQ(dir.Read("System32/Macromed/Flash/flash.ocx"), "shipped");
    // The folder "nowhere" does not exist, and copying does not create folders.
    EXPECT_FALSE(ops.CopyFileReplacing(shipped, Native("nowhere\\flash.ocx")));

    EXPECT_TRUE(ops.CreateFolder(Native("System32\\Other")));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "System32/Other"));
    EXPECT_FALSE(ops.CreateFolder(Native("system32\\other")));  // exists already
    EXPECT_FALSE(ops.CreateFolder(Native("Missing\\Deeper")));  // one level only
    // A failed attempt leaves no partial parent behind.
    EXPECT_FALSE(fs::exists(dir.Path() / "Missing"));
}

TEST_F(HostFlashOpsTest, FilesWithoutAReadableVersionGiveNoResource) {
    // Each file fails in its own way: plain text, a folder named like a module, an oversized file
    // and a missing path.
    dir.Write("text.ocx", "not a module");
    dir.Write("folder.ocx/inside", "");
    {
        std::ofstream(dir.Path() / "huge.ocx", std::ios::binary) << "MZ";
        // The size is one byte over 64 MiB (67,108,865 bytes). The file starts with MZ like a
        // module, so only its size sets it apart.
        fs::resize_file(dir.Path() / "huge.ocx", (64u << 20) + 1);  // sparse: nothing is read
    }
    for (const char* name : {"text.ocx", "folder.ocx", "huge.ocx", "missing.ocx"}) {
        EXPECT_TRUE(ops.ReadVersionResource(Native(name)).empty()) << name;
    }
}

TEST_F(HostFlashOpsTest, AModuleThatCannotLoadIsNotRegistered) {
    dir.Write("flash.ocx", "MZ not really");
    // The name is asked for in other letter case. The host records the load under the spelling on
    // disk, but RegisterOcx still reports failure.
    EXPECT_FALSE(RegisterOcx(ops, Native("FLASH.ocx")));
    EXPECT_EQ(host.modulesLoaded, std::vector<std::string>{(dir.Path() / "flash.ocx").string()});
}

// The whole step on real files: installs the shipped module, replaces it with a newer one, then
// leaves an equal one alone.
TEST_F(HostFlashOpsTest, InstallsAndUpgradesTheControl) {
#ifndef FLASH_FIXTURES_PE32PLUS
    GTEST_SKIP() << "x86_64-w64-mingw32-windres/-gcc not found: no test modules were built";
#else
    // These are real PE32+ modules built by the mingw-w64 tools. Their bytes are copied in as the
    // shipped file.
    const std::string v9 = FileText(fs::path(FLASH_FIXTURE_DIR) / "product_9_0_115_0_x64.dll");
    const std::string v10 = FileText(fs::path(FLASH_FIXTURE_DIR) / "product_10_0_22_87_x64.dll");
    ASSERT_FALSE(v9.empty());
    ASSERT_FALSE(v10.empty());
    fs::create_directory(dir.Path() / "System32");
    dir.Write("Game/Flash.OCX", v9);
    host.systemDirectory = (dir.Path() / "System32").string();
    host.currentDirectory = (dir.Path() / "Game").string();
    const std::string installed = (dir.Path() / "System32/Macromed/Flash/flash.ocx").string();
    // Maps the installed path to its exports, so loading the installed file exposes the counting
    // DllRegisterServer.
    host.modules[installed] = {
        {"DllRegisterServer", reinterpret_cast<void*>(&CountingRegisterServer)}};
    g_nRegistrations = 0;

    // First run: nothing is installed, so the folders are made, v9 is copied and it is registered
    // once.
    InstallFlashControl();
    EXPECT_EQ(FileText(installed), v9);
    EXPECT_EQ(g_nRegistrations, 1);

    dir.Write("Game/Flash.OCX", v10);
    // Shipped major 10 is above installed 9, so the file is replaced and registered again.
    InstallFlashControl();
    EXPECT_EQ(FileText(installed), v10);
    EXPECT_EQ(g_nRegistrations, 2);

    InstallFlashControl();  // same major version now: nothing to do
    EXPECT_EQ(g_nRegistrations, 2);
    // Nothing was locked, so no copy was diverted to the fallback name.
    EXPECT_FALSE(fs::exists(dir.Path() / "System32/Macromed/Flash/Myflash7.ocx"));
#endif
}

TEST(InstallFlashControlWithoutHost, DoesNothing) {
    // No HeadlessHost exists in this test, so the call has no directories to work with and must
    // just return.
    ASSERT_FALSE(HasHost());
    InstallFlashControl();
}

}  // namespace
