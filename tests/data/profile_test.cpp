/*
 * Tests the profile reader and writer on ini files in a temporary folder: ReadProfileString,
 * ReadProfileInt and WriteProfileString. The Read helper fills its buffer with 0x7f, so the check
 * at the returned length proves that a NUL was written right after the copied text. Write cases
 * check the file's bytes after each change and read the value back.
 */
#include "data/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/ini_text.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const char* const kFile = "ini/test.ini";

std::string Read(std::string_view section, std::string_view key, std::string_view def,
                 size_t size = 64) {
    // A filler byte that is neither NUL nor text, so a missing terminator would show.
    std::string buffer(size, '\x7f');
    const size_t n = ReadProfileString(section, key, def, buffer.data(), size, kFile);
    EXPECT_EQ(buffer[n], '\0');
    return buffer.substr(0, n);
}

class ProfileTest : public ::testing::Test {
protected:
    TempDir dir;
};

struct ReadCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

TEST_F(ProfileTest, FindsValuesAsWindowsDoes) {
    // Section and key names match without regard to case or surrounding blanks. Only the first
    // section of a given name is searched, and there only the first matching key. The value loses
    // its outer blanks and one pair of matching outer quotes, and its bytes are otherwise copied
    // unchanged.
    const ReadCase cases[] = {
        {"plain", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"names ignore case and blanks", "[ systemtime ]\n  LASTTIME\t =  20240102  \n",
         "SystemTime", "LastTime", "20240102"},
        {"inner blanks stay", "[S]\nK= a b \n", "S", "K", "a b"},
        {"enclosing quotes dropped", "[S]\nK=\" q \"\n", "S", "K", " q "},
        {"enclosing single quotes dropped", "[S]\nK='x'\n", "S", "K", "x"},
        {"unmatched quote kept", "[S]\nK=\"q\n", "S", "K", "\"q"},
        {"empty value", "[S]\nK=\n", "S", "K", ""},
        {"first section and key count", "[S]\nK=1\nK=2\n[S]\nK=3\nJ=4\n", "S", "K", "1"},
        {"key of a later section of the same name is not seen", "[S]\nK=1\n[S]\nJ=4\n", "S", "J",
         "def"},
        {"key of another section", "[T]\nK=1\n[S]\nL=2\n", "S", "K", "def"},
        {"key before any section", "K=1\n[S]\n", "S", "K", "def"},
        {"missing section", "[T]\nK=1\n", "S", "K", "def"},
        {"comment is no key", "[S]\n;K=1\n", "S", "K", "def"},
        {"header without ']' is no section", "[S\nK=1\n", "S", "K", "def"},
        {"GBK value", "[S]\nK=\xD3\xCE\xCF\xB7\n", "S", "K", "\xD3\xCE\xCF\xB7"},
        {"last line without line end", "[S]\nK=end", "S", "K", "end"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(kFile, c.file);
        EXPECT_EQ(Read(c.section, c.key, "def"), c.expected);
    }
}

TEST_F(ProfileTest, DefaultsAndBufferCut) {
    EXPECT_EQ(Read("S", "K", "00000000"), "00000000");  // no file
    EXPECT_EQ(Read("S", "K", "dflt  \t"), "dflt");      // trailing blanks of a default go
    dir.Write(kFile, "[S]\nK=123456789012345\n");
    // A buffer of size n holds at most n-1 characters plus the NUL: 10 gives 9 characters, 1 gives
    // "", and a default cut at size 5 gives "0123". A size of 0 writes nothing and returns 0.
    EXPECT_EQ(Read("S", "K", "0", 10), "123456789");
    EXPECT_EQ(Read("S", "K", "0", 1), "");
    EXPECT_EQ(Read("S", "X", "0123456789", 5), "0123");
    char untouched = 'u';
    EXPECT_EQ(ReadProfileString("S", "K", "0", &untouched, 0, kFile), 0u);
    EXPECT_EQ(untouched, 'u');
}

TEST_F(ProfileTest, IntegersReadLikeAtoi) {
    dir.Write(kFile, "[Read]\nisFirstRun=1\nneg= -5\nword=abc\nmixed=12ab\nhuge=4294967297\n");
    EXPECT_EQ(ReadProfileInt("read", "ISFIRSTRUN", 9, kFile), 1);
    EXPECT_EQ(ReadProfileInt("Read", "neg", 9, kFile), -5);
    EXPECT_EQ(ReadProfileInt("Read", "word", 9, kFile), 0);
    EXPECT_EQ(ReadProfileInt("Read", "mixed", 9, kFile), 12);
    // 4294967297 is 2^32+1, so the value wraps to 1, the way atoi does on a 32-bit int here. A
    // non-numeric value gives 0, and only a missing key or a missing file gives the default.
    EXPECT_EQ(ReadProfileInt("Read", "huge", 9, kFile), 1);
    EXPECT_EQ(ReadProfileInt("Read", "missing", 9, kFile), 9);
    EXPECT_EQ(ReadProfileInt("Read", "x", 7, "ini/none.ini"), 7);
}

struct WriteCase {
    const char* what;
    std::string before;
    std::string after;
};

TEST_F(ProfileTest, WriteChangesOnlyWhatItMust) {
    // Every case writes S / K = V.
    const WriteCase cases[] = {
        {"empty file", "", "[S]\r\nK=V\r\n"},
        {"new section after LF lines", "[A]\nx=1\n", "[A]\nx=1\n[S]\nK=V\n"},
        {"new section after a last line without end", "[A]\r\nx=1", "[A]\r\nx=1\r\n[S]\r\nK=V\r\n"},
        {"value replaced, key text and blanks kept", "; c\r\n[s]\r\n k = 5 \r\nother\r\n",
         "; c\r\n[s]\r\n k = V\r\nother\r\n"},
        {"key added after the section's last key", "[S]\nA=1\n\n; about T\n[T]\nK=2\n",
         "[S]\nA=1\nK=V\n\n; about T\n[T]\nK=2\n"},
        {"key added to a section without keys", "[S]\n[T]\n", "[S]\nK=V\n[T]\n"},
        {"key added to a last section without line end", "[S]", "[S]\r\nK=V\r\n"},
        {"only the first key of the first section", "[S]\nK=1\nK=2\n[S]\nK=3\n",
         "[S]\nK=V\nK=2\n[S]\nK=3\n"},
        {"other bytes kept",
         "\xEF\xBB\xBF;\xB2\xE2\r\n[T]\n  odd line\r\n\x01\x02=\x03\n[S]\nK=\"q\"\n",
         "\xEF\xBB\xBF;\xB2\xE2\r\n[T]\n  odd line\r\n\x01\x02=\x03\n[S]\nK=V\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(kFile, c.before);
        EXPECT_TRUE(WriteProfileString("S", "K", "V", kFile));
        EXPECT_EQ(dir.Read(kFile), c.after);
        EXPECT_EQ(Read("S", "K", "def"), "V");
    }
}

// The existing "Ini" folder is used for the path "ini/…", and no second folder is created.
TEST_F(ProfileTest, WriteCreatesFileInTheExistingFolderWhateverItsCase) {
    fs::create_directory("Ini");
    EXPECT_TRUE(WriteProfileString("GameTimes", "Counts", "1", "ini/GameSetUp.ini"));
    EXPECT_EQ(dir.Read("Ini/GameSetUp.ini"), "[GameTimes]\r\nCounts=1\r\n");
    EXPECT_FALSE(dir.Exists("ini"));
}

// The hard link keeps the old contents, which shows that a new file was renamed over the path
// rather than written in place. The permissions carry over to the new file.
TEST_F(ProfileTest, WriteReplacesTheFileAsAWhole) {
    dir.Write(kFile, "[S]\nK=old\n");
    fs::create_hard_link(dir.Path() / kFile, dir.Path() / "old-link");
    fs::permissions(dir.Path() / kFile,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteProfileString("S", "K", "new", kFile));
    EXPECT_EQ(dir.Read(kFile), "[S]\nK=new\n");
    EXPECT_EQ(dir.Read("old-link"), "[S]\nK=old\n");  // a new file was renamed over it
    EXPECT_EQ(fs::status(dir.Path() / kFile).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "ini"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);  // no temporary file left
}

TEST_F(ProfileTest, FailedWritesLeaveEverythingAsItWas) {
    // Every failing case returns false and changes nothing. A missing folder is not created, a
    // directory at the path stays, and a value with a line feed, a section with "]" or a key with
    // "=" is refused.
    EXPECT_FALSE(WriteProfileString("S", "K", "V", "nofolder/x.ini"));
    EXPECT_FALSE(dir.Exists("nofolder"));

    fs::create_directories(dir.Path() / "ini" / "dir.ini");  // exists, cannot be read as a file
    EXPECT_FALSE(WriteProfileString("S", "K", "V", "ini/dir.ini"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "ini" / "dir.ini"));

    dir.Write(kFile, "[S]\nK=1\n");
    EXPECT_FALSE(WriteProfileString("S", "K", "two\nlines", kFile));
    EXPECT_FALSE(WriteProfileString("S]", "K", "V", kFile));
    EXPECT_FALSE(WriteProfileString("S", "K=", "V", kFile));
    EXPECT_EQ(dir.Read(kFile), "[S]\nK=1\n");
}

// One byte over kMaxProfileFileBytes makes the file read as if absent and makes the write fail
// with the size unchanged. A file of exactly the limit is still read.
TEST_F(ProfileTest, OversizedFileIsNeitherReadNorRewritten) {
    std::string big = "[S]\nK=1\n";
    big.resize(kMaxProfileFileBytes + 1, ';');
    dir.Write(kFile, big);
    EXPECT_EQ(Read("S", "K", "def"), "def");
    EXPECT_FALSE(WriteProfileString("S", "K", "2", kFile));
    EXPECT_EQ(fs::file_size(dir.Path() / kFile), big.size());

    big.resize(kMaxProfileFileBytes);
    dir.Write(kFile, big);
    EXPECT_EQ(Read("S", "K", "def"), "1");
}

}  // namespace
