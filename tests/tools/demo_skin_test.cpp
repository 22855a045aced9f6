// The generated demo skin is a complete, valid skin, and the generator never overwrites what
// it did not write.
#include "tools/demo/demo_skin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tools/link_file.h"
#include "tools/skin_check.h"

namespace fs = std::filesystem;

namespace {

// One formatted finding a line, used as the failure message.
std::string AllFindings(const skin::CheckReport& report) {
    std::string text;
    for (const skin::Finding& f : report.findings) text += skin::FormatFinding(f) + "\n";
    return text;
}

TEST(DemoSkin, PassesTheCheckWithoutAnyFinding) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(demo::GenerateDemoSkin(dir.Path() / "skin", &error)) << error;

    const skin::CheckReport report = skin::CheckSkin(dir.Path() / "skin");
    EXPECT_TRUE(report.findings.empty()) << AllFindings(report);

    // The pane's address is an absolute file:// address of the skin's own page.
    const skin::LinkFile links = skin::ParseLinkFile(dir.Read("skin/ini/play.dat"));
    // Records are indexed by slot: slot 5 holds the pane and slot 0 the page, which stays
    // relative.
    const std::string pane = links.records[5].text;
    // lexically_normal removes "." and ".." parts, so the comparison doesn't depend on how the
    // temporary path is spelled.
    EXPECT_EQ(pane, demo::FileUri((dir.Path() / "skin/pages/pane.html").lexically_normal()));
    EXPECT_EQ(links.records[0].text, "pages/page.html");
}

TEST(DemoSkin, ReplacesAnEarlierDemoSkinButRefusesAnyOtherFolder) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(demo::GenerateDemoSkin(dir.Path() / "skin", &error)) << error;
    // A second run over its own earlier output replaces the folder whole, so a file the generator
    // never wrote is gone.
    dir.Write("skin/stale.txt", "left over");
    ASSERT_TRUE(demo::GenerateDemoSkin(dir.Path() / "skin", &error)) << error;
    EXPECT_FALSE(dir.Exists("skin/stale.txt"));

    // A folder with other content is refused with a message containing "refusing", and nothing in
    // it is added or removed.
    dir.Write("mine/notes.txt", "keep me");
    EXPECT_FALSE(demo::GenerateDemoSkin(dir.Path() / "mine", &error));
    EXPECT_NE(error.find("refusing"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("mine/notes.txt"), "keep me");
    EXPECT_FALSE(dir.Exists("mine/ani"));
}

TEST(DemoSkin, RefusesAFolderWhosePaneAddressWouldNotFitItsRecord) {
    TempDir dir;
    // file:// + the folder + /pages/pane.html passes 255 bytes.
    const fs::path deep = dir.Path() / std::string(240, 'd');
    std::string error;
    EXPECT_FALSE(demo::GenerateDemoSkin(deep, &error));
    EXPECT_NE(error.find("slot 5"), std::string::npos) << error;
    // The length is checked before anything is created, so the deep folder must not exist
    // afterwards.
    EXPECT_FALSE(fs::exists(deep));
}

}  // namespace
