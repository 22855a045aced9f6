// The GTK host's process services, modules and GBK text; no display needed. Links go to a
// recording handler of a private desktop, so nothing real is opened.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_host.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A private desktop for the whole program, set up before GLib reads (and keeps) the XDG
// folders: a data folder, and one link handler that appends each URI it gets to opened.txt.
class PrivateDesktop : public ::testing::Environment {
public:
    static inline fs::path root;

    void SetUp() override {
        gchar* made = g_dir_make_tmp("launcher-desktop-XXXXXX", nullptr);
        ASSERT_NE(made, nullptr);
        root = made;
        g_free(made);
        const std::string data = (root / "data").string();
        const std::string config = (root / "config").string();
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_DATA_DIRS", data.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_CONFIG_DIRS", config.c_str(), 1);
        Write("data/applications/recorder.desktop",
              "[Desktop Entry]\nType=Application\nName=Recorder\n"
              "Exec=/bin/sh -c 'printf \"%%s\\\\n\" \"$1\" >> " +
                  (root / "opened.txt").string() +
                  "' sh %u\n"
                  "MimeType=x-scheme-handler/launchertest;text/plain;\n");
        Write("config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/launchertest=recorder.desktop\n"
              "text/plain=recorder.desktop\n");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

private:
    static void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
};
::testing::Environment* const g_desktop = ::testing::AddGlobalTestEnvironment(new PrivateDesktop);

// Waits (bounded) for a file to hold at least count lines; returns its lines.
std::vector<std::string> WaitForLines(const fs::path& file, size_t count) {
    std::vector<std::string> lines;
    for (int i = 0; i < 500; ++i) {
        lines.clear();
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(text.substr(start, end - start));
        if (lines.size() >= count) break;
        g_usleep(10000);
    }
    return lines;
}

TEST(GbkToUtf8, ConvertsAndMarksWhatIsNotGbk) {
    struct Case {
        std::string gbk;
        std::string utf8;
    };
    const Case cases[] = {
        {"Play", "Play"},
        {"\xb2\xe2\xca\xd4", "\xe6\xb5\x8b\xe8\xaf\x95"},  // "测试"
        {"a\x81\x7f"
         "b",
         "a\xef\xbf\xbd\x7f"
         "b"},                                         // 0x7f ends no pair
        {"\xb2\xe2\xb2", "\xe6\xb5\x8b\xef\xbf\xbd"},  // cut off at the end
        {std::string("ab\0cd", 5), "ab"},              // ends at zero
        {"\xff\xff", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string out = GbkToUtf8(c.gbk);
        EXPECT_EQ(out, c.utf8);
        EXPECT_TRUE(g_utf8_validate(out.data(), static_cast<gssize>(out.size()), nullptr));
    }
}

class GtkServicesTest : public ::testing::Test {
protected:
    TempDir dir;
    GtkHost host;
};

TEST_F(GtkServicesTest, ProgramAndFolders) {
    EXPECT_EQ(host.ModulePath(), fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(host.CurrentDirectory(), fs::current_path().string());

    // Our own per-user folder, made on demand, private.
    const std::optional<std::string> system = host.SystemDirectory();
    ASSERT_TRUE(system);
    EXPECT_EQ(*system, (PrivateDesktop::root / "data" / "launcher" / "system").string());
    struct stat info {};
    ASSERT_EQ(stat(system->c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(GtkServicesTest, StartsProgramsWithTheirArgumentsAsGivenAndNoShell) {
    // touch makes a file of each argument in the working directory, which the program inherits.
    const std::vector<std::string> args = {"blacknull", "a b;c $(x)"};
    ASSERT_TRUE(host.StartProgram("/usr/bin/touch", args));
    for (int i = 0; i < 500 && !(dir.Exists(args[0]) && dir.Exists(args[1])); ++i) g_usleep(10000);
    EXPECT_TRUE(dir.Exists("blacknull"));
    EXPECT_TRUE(dir.Exists("a b;c $(x)"));

    EXPECT_FALSE(host.StartProgram((dir.Path() / "missing").string(), {}));
    EXPECT_FALSE(host.StartProgram("", {}));
}

TEST_F(GtkServicesTest, OpensUrisAsTheyAreAndPathsAsFileUris) {
    const fs::path log = PrivateDesktop::root / "opened.txt";
    dir.Write("docs/readme.txt", "hello\n");

    ASSERT_TRUE(host.OpenWithDefaultHandler("launchertest://news/\xd0\xc2?id=1"));
    ASSERT_TRUE(WaitForLines(log, 1).size() == 1);
    // A path, matched without regard to letter case, goes as an absolute file URI.
    ASSERT_TRUE(host.OpenWithDefaultHandler("Docs\\ReadMe.txt"));
    const std::vector<std::string> opened = WaitForLines(log, 2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "launchertest://news/\xe6\x96\xb0?id=1");
    // The handler's launcher may hand a local file over as its path.
    const std::string path = (dir.Path() / "docs" / "readme.txt").string();
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    EXPECT_TRUE(opened[1] == uri || opened[1] == path) << opened[1];
    g_free(uri);

    EXPECT_FALSE(host.OpenWithDefaultHandler("nohandler://x"));
    EXPECT_FALSE(host.OpenWithDefaultHandler(""));
}

TEST_F(GtkServicesTest, ModulesAndTheirExports) {
    void* module = host.LoadModule("libm.so.6");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(host.FindExport(module, "cos"), nullptr);
    EXPECT_EQ(host.FindExport(module, "NoSuchExport"), nullptr);
    host.FreeModule(module);

    EXPECT_EQ(host.LoadModule(""), nullptr);
    EXPECT_EQ(host.LoadModule((dir.Path() / "missing.so").string()), nullptr);
    dir.Write("broken.so", "not a module");
    EXPECT_EQ(host.LoadModule((dir.Path() / "broken.so").string()), nullptr);
}

TEST_F(GtkServicesTest, DebugOutputGoesToTheLauncherLogDomainAsUtf8) {
    std::vector<std::string> messages;
    const guint handler = g_log_set_handler(
        "launcher", G_LOG_LEVEL_DEBUG,
        [](const gchar*, GLogLevelFlags, const gchar* message, gpointer data) {
            static_cast<std::vector<std::string>*>(data)->push_back(message);
        },
        &messages);
    host.DebugOutput("tick \xb2\xe2");
    g_log_remove_handler("launcher", handler);
    EXPECT_EQ(messages, std::vector<std::string>{"tick \xe6\xb5\x8b"});
}

}  // namespace
