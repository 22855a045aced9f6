// skintool check finds each kind of problem a skin can have, with its file and line. Each case
// breaks one thing in an otherwise valid skin (the demo skin).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "tests/support/temp_dir.h"
#include "tools/commands.h"
#include "tools/demo/demo_skin.h"
#include "tools/outline_data.h"
#include "tools/skin_check.h"

namespace fs = std::filesystem;
using skin::Severity;

namespace {

// Generates the demo skin once per suite into a shared template folder. Each test then copies it
// into its own TempDir, so every test and every case starts from a valid skin without regenerating
// it.
class CheckTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        s_pTemplate = new TempDir;
        std::string error;
        // A failure here stops the suite's setup, and the stream shows why generation failed.
        ASSERT_TRUE(demo::GenerateDemoSkin(s_pTemplate->Path() / "skin", &error)) << error;
    }
    static void TearDownTestSuite() {
        delete s_pTemplate;
        s_pTemplate = nullptr;
    }
    void SetUp() override {
        // fs::copy refuses to overwrite existing files, so callers must remove dir/skin before
        // calling SetUp again.
        fs::copy(s_pTemplate->Path() / "skin", dir.Path() / "skin", fs::copy_options::recursive);
    }
    // The demo's ani/play.ani with one line replaced (1-based).
    void ReplaceAniLine(int number, const std::string& text) {
        std::istringstream in(dir.Read("skin/ani/play.ani"));
        std::string line, result;
        // Each line is written back with a trailing newline; a number past the last line changes
        // nothing.
        for (int n = 1; std::getline(in, line); ++n) result += (n == number ? text : line) + "\n";
        dir.Write("skin/ani/play.ani", result);
    }
    // The line of the first occurrence of text in ani/play.ani.
    int AniLineOf(const std::string& text) {
        std::istringstream in(dir.Read("skin/ani/play.ani"));
        std::string line;
        // Matches whole lines only; a return of 0 means not found, and the case loop treats that
        // as a setup failure.
        for (int n = 1; std::getline(in, line); ++n)
            if (line == text) return n;
        return 0;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static TempDir* s_pTemplate;
    TempDir dir;
};
TempDir* CheckTest::s_pTemplate = nullptr;

// A row says how to break the skin and which finding must follow: its severity, the file as the
// report names it, its line and part of its message.
struct Case {
    const char* what;
    std::function<void(CheckTest&)> breakIt;
    Severity severity;
    std::string file;
    std::function<int(CheckTest&)> line;  // null: the file as a whole
    std::string message;
};

TEST_F(CheckTest, FindsEachKindOfProblem) {
    const Case cases[] = {
        {"missing picture",
         [](CheckTest& t) { fs::remove(t.dir.Path() / "skin/ani/btn/Pay_hover.tga"); },
         Severity::Error, "ani/play.ani",
         [](CheckTest& t) { return t.AniLineOf("Frame2=ani/btn/Pay_hover.tga"); },
         "[Pay] frame 2 \"ani/btn/Pay_hover.tga\": picture file is missing"},
        {"unreadable picture",
         [](CheckTest& t) { t.dir.Write("skin/ani/bg/bg_left.bmp", "BM but nothing more"); },
         Severity::Error, "ani/play.ani",
         [](CheckTest& t) { return t.AniLineOf("Frame0=ani/bg/bg_left.bmp"); },
         "not a readable TGA or BMP"},
        {"title line without its bracket",
         [](CheckTest& t) { t.ReplaceAniLine(t.AniLineOf("[Regist]"), "[Regist ]"); },
         Severity::Error, "ani/play.ani", [](CheckTest& t) { return t.AniLineOf("[Regist]"); },
         "title line without ']'"},
        {"frame item missing",
         [](CheckTest& t) { t.ReplaceAniLine(t.AniLineOf("Frame1=ani/btn/Gm_pressed.tga"), ""); },
         Severity::Error, "ani/play.ani",
         [](CheckTest& t) { return t.AniLineOf("Frame2=ani/btn/Gm_hover.tga"); },
         "[Gm]: expected \"Frame1=<path>\""},
        {"missing entry",
         [](CheckTest& t) { t.ReplaceAniLine(t.AniLineOf("[Credit]"), "[Kredit]"); },
         Severity::Warning, "ani/play.ani", nullptr, "no entry [Credit]"},
        {"short link file",
         [](CheckTest& t) { t.dir.Write("skin/ini/play.dat", std::string(1000, 'a')); },
         Severity::Error, "ini/play.dat", nullptr, "is 1000 bytes, not 1792"},
        {"outline region creation rejects",
         [](CheckTest& t) {
             // Offset 4 skips the file's leading 4-byte field; 8 bytes further on is the count
             // that is overwritten.
             std::string bad = skin::EncodeOutlineFile({{0, 0, 800, 600}});
             bad[4 + 8] = 9;  // nine rectangles announced, one there
             t.dir.Write("skin/ini/PlayMask.rgn", bad);
         },
         Severity::Error, "Ini/PlayMask.rgn", nullptr, "region creation rejects it"},
        {"outline cut short",
         [](CheckTest& t) {
             // 20 bytes is the 4-byte prefix and 16 bytes of the 32-byte header, so no rectangle
             // is left.
             t.dir.Write("skin/ini/flashMask.rgn",
                         skin::EncodeOutlineFile({{0, 0, 9, 9}}).substr(0, 20));
         },
         Severity::Error, "Ini/flashMask.rgn", nullptr, "not an outline"},
        {"missing sound",
         [](CheckTest& t) { fs::remove(t.dir.Path() / "skin/Sound/StartUp/StartUp_Click.wav"); },
         Severity::Error, "Sound/StartUp/StartUp_Click.wav", nullptr, "missing"},
        {"missing message 10048",
         [](CheckTest& t) { t.dir.Write("skin/ini/StrRes.ini", "10047=Something else\n"); },
         Severity::Error, "ini/StrRes.ini", nullptr, "no message 10048"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the demo skin before each case; the remove is needed because the copy won't
        // overwrite.
        fs::remove_all(dir.Path() / "skin");
        SetUp();
        // The line is looked up before the break. For the bracket case, the searched text no
        // longer exists afterwards, so a later lookup would give 0.
        const int line = c.line ? c.line(*this) : 0;
        c.breakIt(*this);
        // Any row that names a line must have found its text in the unbroken skin.
        ASSERT_TRUE(!c.line || line > 0);

        const skin::CheckReport report = skin::CheckSkin(dir.Path() / "skin");
        std::string all;
        bool found = false;
        for (const skin::Finding& f : report.findings) {
            all += skin::FormatFinding(f) + "\n";
            // A match needs all of these: the severity, the file, the exact line (0 for file-wide
            // findings) and the message as a substring.
            found = found || (f.severity == c.severity && f.file == c.file && f.line == line &&
                              f.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << all;
        // Each break must cause exactly one error, or none when the expected finding is a warning,
        // so the expected finding can't hide among unrelated errors.
        EXPECT_EQ(report.Count(Severity::Error), c.severity == Severity::Error ? 1 : 0) << all;
    }
}

// Exit statuses: 0 with no errors, 1 once a finding is an error, 2 for a folder that doesn't
// exist.
TEST_F(CheckTest, ExitStatusSaysWhetherThereAreErrors) {
    std::ostringstream out, err;
    // "skin" resolves against dir, which TempDir made the current folder.
    EXPECT_EQ(skin::RunSkintool({"check", "skin"}, out, err), 0) << out.str();
    EXPECT_NE(out.str().find("0 errors, 0 warnings, 0 notes"), std::string::npos) << out.str();

    fs::remove(dir.Path() / "skin/ani/play.ani");
    // Only out is cleared; err keeps earlier text but is never checked here.
    out.str({});
    EXPECT_EQ(skin::RunSkintool({"check", "skin"}, out, err), 1);
    EXPECT_NE(out.str().find("ani/play.ani: error: missing"), std::string::npos) << out.str();

    EXPECT_EQ(skin::RunSkintool({"check", "no-such-folder"}, out, err), 2);
    // Nothing was written into the skin.
    EXPECT_FALSE(dir.Exists("skin/debug.log"));
    EXPECT_FALSE(dir.Exists("skin/ini/GameSetUp.ini"));
}

}  // namespace
