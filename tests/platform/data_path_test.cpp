// Data paths: either separator, letter case matched per component when the exact name is absent.
#include <gtest/gtest.h>

#include "platform/data_path.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DataPathTest, MatchesEachComponentIgnoringCaseAndEitherSeparator) {
    TempDir dir;
    dir.Write("ini/play.dat", "x");
    dir.Write("Sound/StartUp/StartUp_Click.wav", "y");
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"ini/play.dat", "ini/play.dat"},
        {"Ini/PLAY.DAT", "ini/play.dat"},
        {"INI\\play.dat", "ini/play.dat"},
        {"sound\\startup/startup_click.WAV", "Sound/StartUp/StartUp_Click.wav"},
        {"Ini/New.ini", "ini/New.ini"},  // a file to be created keeps its name
        {"nothing/here", "nothing/here"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveDataPath(c.asked), c.found) << c.asked;
}

TEST(DataPathTest, PrefersTheExactNameWhenBothExist) {
    TempDir dir;
    dir.Write("a/File.txt", "upper");
    dir.Write("a/file.txt", "lower");
    EXPECT_EQ(ResolveDataPath("a/file.txt"), "a/file.txt");
    EXPECT_EQ(ResolveDataPath("A\\File.txt"), "a/File.txt");
    EXPECT_EQ(OpenDataFile("", "rb"), nullptr);
}

}  // namespace
