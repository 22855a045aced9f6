/*
 * Drives InstallFlashControl, RegisterOcx and MajorVersionOf against FakeFlashOps and compares the
 * logged operations with expectations. A decision table sets up each combination of fallback
 * module, installed module and version, shipped module and locked targets, and lists the expected
 * mkdir, copy and load effects. Other tests pin the full call order, the fallback being registered
 * first at the next start, the skip when directories are missing, empty or too long, RegisterOcx's
 * result for each outcome, and how the major version is parsed.
 */
#include "web/flash_install.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "tests/flash/fake_flash_ops.h"

namespace {

using Calls = std::vector<std::string>;

// This is one row of the table. Arrange reads it as what exists on disk, which versions it carries
// and which targets are locked.
struct DecisionCase {
    const char* name;
    bool fallbackPresent;
    bool installed;
    std::optional<std::string> installedVersion;  // nullopt: no version resource
    std::optional<std::string> shippedVersion;
    bool shippedPresent;
    bool flashLocked;
    bool fallbackLocked;
    Calls effects;  // folders made, copies and registrations (module loads), in order
};

// The system's Flash folder holds what a case says; the shipped copy sits in the current folder.
void Arrange(FakeFlashOps& fake, const DecisionCase& c) {
    // The Macromed folders exist exactly when something lives in them, so the rows with nothing
    // installed exercise mkdir.
    if (c.fallbackPresent || c.installed) {
        fake.folders.insert(fake.PathOf("Macromed"));
        fake.folders.insert(fake.PathOf("Macromed\\Flash"));
    }
    // The fallback's own version is never compared in the table. Its presence alone puts "load
    // Fallback" first in the expected effects.
    if (c.fallbackPresent) fake.files[fake.PathOf("Fallback")] = {std::string("8,0,0,0")};
    // An installedVersion of nullopt makes ReadVersionResource return an empty block for Flash.
    if (c.installed) fake.files[fake.PathOf("Flash")] = {c.installedVersion};
    if (c.shippedPresent) fake.files[fake.PathOf("Shipped")] = {c.shippedVersion};
    if (c.flashLocked) fake.locked.insert(fake.PathOf("Flash"));
    if (c.fallbackLocked) fake.locked.insert(fake.PathOf("Fallback"));
}

// A named nullopt, so the rows read as "no version".
const std::optional<std::string> kNoVersion;

TEST(InstallFlashControl, FollowsTheDecisionTable) {
    // clang-format off
    const DecisionCase cases[] = {
        {"nothing installed", false, false, kNoVersion, "10,0,22,87", true, false, false,
         {"mkdir Macromed", "mkdir Macromed\\Flash", "copy Shipped>Flash", "load Flash"}},
        {"fallback only", true, false, kNoVersion, "10,0,22,87", true, false, false,
         {"load Fallback", "mkdir Macromed failed", "mkdir Macromed\\Flash failed",
          "copy Shipped>Flash", "load Flash"}},
        {"installed, same major", false, true, "9,0,115,0", "9,0,124,0", true, false, false,
         {}},
        {"fallback, installed, same major", true, true, "9,0,115,0", "9,0,124,0", true, false,
         false, {"load Fallback"}},
        {"installed, shipped newer", false, true, "9,0,115,0", "10,0,22,87", true, false, false,
         {"copy Shipped>Flash", "load Flash"}},
        {"installed locked, shipped newer", false, true, "9,0,115,0", "10,0,22,87", true, true,
         false, {"copy Shipped>Flash failed", "copy Shipped>Fallback", "load Fallback"}},
        {"fallback, installed, shipped newer", true, true, "9,0,115,0", "10,0,22,87", true,
         false, false, {"load Fallback", "copy Shipped>Flash", "load Flash"}},
        {"fallback, installed locked, shipped newer", true, true, "9,0,115,0", "10,0,22,87", true,
         true, false,
         {"load Fallback", "copy Shipped>Flash failed", "copy Shipped>Fallback",
          "load Fallback"}},
        // The fallback is registered even when the second copy fails too.
        {"both targets locked", false, true, "9,0,115,0", "10,0,22,87", true, true, true,
         {"copy Shipped>Flash failed", "copy Shipped>Fallback failed", "load Fallback failed"}},
        {"nothing installed, nothing shipped", false, false, kNoVersion, kNoVersion, false, false,
         false,
         {"mkdir Macromed", "mkdir Macromed\\Flash", "copy Shipped>Flash failed",
          "load Flash failed"}},
        {"installed, nothing shipped", false, true, "9,0,115,0", kNoVersion, false, false, false,
         {}},
        {"installed without version resource", false, true, kNoVersion, "1,0,0,0", true, false,
         false, {"copy Shipped>Flash", "load Flash"}},
        {"installed version with points", false, true, "9.0.115.0", "1,0,0,0", true, false,
         false, {"copy Shipped>Flash", "load Flash"}},
        {"shipped version with points", false, true, "9,0,115,0", "10.0.22.87", true, false,
         false, {}},
        {"shipped without version resource", false, true, "9,0,115,0", kNoVersion, true, false,
         false, {}},
        // Signed comparison: an installed major of -3 is older than a shipped 0.
        {"installed negative major", false, true, " -3,1", kNoVersion, true, false, false,
         {"copy Shipped>Flash", "load Flash"}},
    };
    // clang-format on
    for (const DecisionCase& c : cases) {
        // Failures then name the row.
        SCOPED_TRACE(c.name);
        // A fresh fake per row, so no files or log entries carry over.
        FakeFlashOps fake;
        Arrange(fake, c);
        InstallFlashControl(fake);
        // Only effects are compared here. The full sequences, with open, version, find, call and
        // free, are pinned by the tests below.
        EXPECT_EQ(fake.Effects(), c.effects);
    }
}

TEST(InstallFlashControl, ReadsBothVersionsBeforeCopyingAndRegistersTheTarget) {
    FakeFlashOps fake;
    Arrange(fake, {"", false, true, "9,0,115,0", "10,0,22,87", true, false, false, {}});
    InstallFlashControl(fake);
    // Both existence checks come first, then both versions, then the copy. Registration then
    // loads, finds, calls and frees.
    EXPECT_EQ(fake.calls, (Calls{"open Fallback", "open Flash", "version Flash", "version Shipped",
                                 "copy Shipped>Flash", "load Flash", "find DllRegisterServer",
                                 "call Flash", "free Flash"}));
    // The copy carried the shipped File entry, so Flash now reports the shipped version.
    EXPECT_EQ(fake.files[fake.PathOf("Flash")].productVersion, "10,0,22,87");
}

TEST(InstallFlashControl, NotInstalledReadsNoVersionAndMakesFoldersBeforeCopying) {
    FakeFlashOps fake;
    // Only the shipped file exists. With no Arrange, the Macromed folders are absent and both
    // mkdir steps succeed under the default system folder.
    fake.files[fake.PathOf("Shipped")] = {std::string("10,0,22,87")};
    InstallFlashControl(fake);
    EXPECT_EQ(fake.calls, (Calls{"open Fallback", "open Flash", "mkdir Macromed",
                                 "mkdir Macromed\\Flash", "copy Shipped>Flash", "load Flash",
                                 "find DllRegisterServer", "call Flash", "free Flash"}));
}

TEST(InstallFlashControl, ANewerCopyInTheFallbackIsRegisteredFirstAtTheNextStart) {
    FakeFlashOps fake;
    // Flash is locked, so the first run puts 10,0,22,87 into the fallback.
    Arrange(fake, {"", false, true, "9,0,115,0", "10,0,22,87", true, true, false, {}});
    InstallFlashControl(fake);
    ASSERT_EQ(fake.files[fake.PathOf("Fallback")].productVersion, "10,0,22,87");

    // Cleared so that Effects reflects only the second run.
    fake.calls.clear();
    // Flash still holds 9, so the copy is retried and again diverted, after the fallback is
    // registered first.
    InstallFlashControl(fake);
    EXPECT_EQ(fake.Effects(), (Calls{"load Fallback", "copy Shipped>Flash failed",
                                     "copy Shipped>Fallback", "load Fallback"}));
}

// A directory that cannot be read would put every path at the root of the file system; the
// step is skipped instead, and so it is when a composed path would not fit 255 characters.
TEST(InstallFlashControl, SkipsWithoutUsableDirectories) {
    struct Case {
        const char* name;
        std::optional<std::string> systemDir;
        std::optional<std::string> currentDir;
        bool runs;
    };
    // The longest paths: system directory + 28 ("\Macromed\Flash\Myflash7.ocx") and current
    // directory + 10 ("\flash.ocx").
    const Case cases[] = {
        {"no system directory", std::nullopt, "D:\\Game", false},
        {"no current directory", "C:\\WINDOWS\\system32", std::nullopt, false},
        {"empty system directory", "", "D:\\Game", false},
        {"empty current directory", "C:\\WINDOWS\\system32", "", false},
        {"system paths at the limit", std::string(227, 's'), "D:\\Game", true},
        {"system paths over the limit", std::string(228, 's'), "D:\\Game", false},
        {"shipped path at the limit", "C:\\WINDOWS\\system32", std::string(245, 'c'), true},
        {"shipped path over the limit", "C:\\WINDOWS\\system32", std::string(246, 'c'), false},
    };
    // The limits are worked out from the longest paths. 227 's' + 28 = 255 runs, while 228 + 28 =
    // 256 skips. 245 'c' + 10 = 255 runs, while 246 + 10 = 256 skips. Empty directories count as
    // unusable, just like missing ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFlashOps fake;
        fake.systemDir = c.systemDir;
        fake.currentDir = c.currentDir;
        InstallFlashControl(fake);
        // An empty log means not even the first open happened, so the checks come before any file
        // access.
        EXPECT_EQ(!fake.calls.empty(), c.runs);
    }
}

TEST(RegisterOcx, LoadsCallsAndFreesTheModule) {
    struct Case {
        const char* name;
        bool present;
        bool hasExport;
        std::int32_t hresult;
        bool result;
        Calls calls;
    };
    // clang-format off
    const Calls fullCycle = {"load Flash", "find DllRegisterServer", "call Flash", "free Flash"};
    // The module is still freed when the export is missing, so it is never left loaded.
    const Calls noExport = {"load Flash", "find DllRegisterServer", "free Flash"};
    // 0 and 1 count as success. E_FAIL, which is negative as an int32, counts as failure, even
    // though the call itself ran.
    const Case cases[] = {
        {"cannot load", false, true,  0, false, {"load Flash failed"}},
        {"no export",   true,  false, 0, false, noExport},
        {"S_OK",        true,  true,  0, true,  fullCycle},
        {"S_FALSE",     true,  true,  1, true,  fullCycle},
        {"E_FAIL",      true,  true,  static_cast<std::int32_t>(0x80004005u), false, fullCycle},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFlashOps fake;
        // A present File with no version is enough, because RegisterOcx only loads it.
        if (c.present) fake.files[fake.PathOf("Flash")] = {};
        fake.hasRegisterExport = c.hasExport;
        fake.registerResult = c.hresult;
        EXPECT_EQ(RegisterOcx(fake, fake.PathOf("Flash")), c.result);
        EXPECT_EQ(fake.calls, c.calls);
    }
}

TEST(MajorVersionOf, ReadsTheNumberBeforeTheFirstComma) {
    struct Case {
        const char* text;
        int major;
    };
    // Leading whitespace and one sign are accepted, and digits stop at the first non-digit. A
    // missing comma or no leading digit gives 0, and out-of-range values clamp to INT_MAX or
    // INT_MIN. "9.0,1" gives 9 because only the text before the comma is parsed.
    const Case cases[] = {
        {"7,0,19,0", 7},
        {"10,0,22,87", 10},
        {"9.0.124.0", 0},  // no comma at all
        {",5", 0},
        {"", 0},
        {" -3,1", -3},
        {"\t+12 ,0", 12},
        {"9a,1", 9},
        {"x9,1", 0},
        {"9.0,1", 9},
        {"2147483647,0", INT_MAX},
        {"99999999999999999999,0", INT_MAX},
        {"-2147483648,0", INT_MIN},
        {"-99999999999999999999,0", INT_MIN},
        {"--1,0", 0},
    };
    for (const Case& c : cases) {
        // The text is quoted so that leading whitespace shows in failures.
        EXPECT_EQ(MajorVersionOf(c.text), c.major) << '"' << c.text << '"';
    }
}

}  // namespace
