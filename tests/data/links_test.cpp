/*
 * Tests CLinkTable. LoadLinks copies seven 256-byte records from ini/play.dat into m_szLinks, and
 * GetLink maps a slot number to one of them. UpdateLaunchCount keeps a per-day start count in
 * ini/GameSetUp.ini, and ClearFirstRunFlag changes isFirstRun from 1 to 0 in ini/Startgame.ini.
 * The UTC date is read through SetUtcDateSource, which SetUp points at g_today so each case
 * chooses its own day, and TearDown sets it back to null.
 */
#include "data/links.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "data/diag_log.h"
#include "data/utc_date.h"
#include "platform/headless/headless_host.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

UtcDate g_today;
UtcDate Today() { return g_today; }

const char* const kCounterFile = "ini/GameSetUp.ini";
const char* const kFirstRunFile = "ini/Startgame.ini";

class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The box flag is cleared so that an error box is not ignored because of a flag left set
        // by an earlier test.
        g_bErrorBoxOpen = 0;
        g_today = {2024, 3, 5};
        SetUtcDateSource(&Today);
    }
    void TearDown() override { SetUtcDateSource(nullptr); }

    // Seven records, record i filled with 'a' + i up to a NUL at its text's end.
    static std::string LinkFile(size_t textLength = 10) {
        std::string file;
        for (int i = 0; i < 7; ++i) {
            // Each record is 256 bytes: textLength letters followed by NULs. A textLength of 256
            // leaves no NUL at all.
            std::string record(256, '\0');
            std::memset(record.data(), 'a' + i, textLength);
            file += record;
        }
        return file;
    }

    TempDir dir;
    HeadlessHost host;
    CLinkTable links;
};

TEST_F(LinksTest, RecordsStartEmpty) {
    // Before any load, every slot, including those out of range, gives an empty text.
    for (int slot = -1; slot <= 7; ++slot) EXPECT_STREQ(links.GetLink(slot), "");
}

// Slots 0 to 5 give their own record. Every other value, the lowest int among them, gives record
// 6.
TEST_F(LinksTest, SlotsOutsideZeroToFiveGiveRecordSix) {
    dir.Write("ini/play.dat", LinkFile());
    links.LoadLinks();
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(links.GetLink(slot), std::string(10, 'a' + slot)) << slot;
    for (int slot : {6, 7, 100, -1, -2147483647 - 1})
        EXPECT_EQ(links.GetLink(slot), std::string(10, 'g')) << slot;
    EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(LinksTest, RecordWithoutNulIsA256ByteText) {
    dir.Write("ini/play.dat", LinkFile(256));
    links.LoadLinks();
    EXPECT_EQ(links.GetLink(0), std::string(256, 'a'));
    EXPECT_EQ(links.GetLink(6), std::string(256, 'g'));
}

// The Q fill shows that LoadLinks copies the file's raw bytes in place and clears nothing. 1000
// bytes are three whole records (768 bytes) plus 232 bytes of record 3, so its last 24 bytes and
// records 4 to 6 keep their Qs.
TEST_F(LinksTest, ShortFileFillsOnlyAsFarAsItGoes) {
    for (auto& record : links.m_szLinks) std::memset(record, 'Q', sizeof record);
    const std::string file = LinkFile(256).substr(0, 1000);
    dir.Write("ini/play.dat", file);
    links.LoadLinks();
    EXPECT_EQ(std::string(links.m_szLinks[0], 768), file.substr(0, 768));
    EXPECT_EQ(std::string(links.m_szLinks[3], 232), std::string(232, 'd'));
    EXPECT_EQ(std::string(links.m_szLinks[3] + 232, 24), std::string(24, 'Q'));
    for (int i = 4; i < 7; ++i)
        EXPECT_EQ(std::string(links.m_szLinks[i], 256), std::string(256, 'Q'));
    EXPECT_TRUE(host.messageBoxes.empty());
}

// When the file is missing, an error box appears and the records keep what they held before.
TEST_F(LinksTest, MissingFileShowsTheErrorBoxAndKeepsTheRecords) {
    std::strcpy(links.m_szLinks[2], "kept");
    links.LoadLinks();
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "error on open ini/play.dat.");
    EXPECT_STREQ(links.GetLink(2), "kept");
}

TEST_F(LinksTest, LinkFileFoundWhateverTheCase) {
    dir.Write("INI/Play.DAT", LinkFile());
    links.LoadLinks();
    EXPECT_EQ(links.GetLink(5), std::string(10, 'f'));
}

struct CountCase {
    const char* what;
    const char* before;  // null: no file
    UtcDate today;
    std::string after;
    int count;
};

TEST_F(LinksTest, CountsLaunchesPerUtcDay) {
    // LastTime is compared as text, so a leading zero never matches today. Counts without digits
    // reads as 0, so the same day gives 1. A 20-byte LastTime is cut to 19 bytes, so it never
    // matches. Counts keeps 9 bytes: 1234567890 reads as 123456789, and adding one gives
    // 123456790. A file the call creates gets CR LF line ends, while an existing LF file keeps LF.
    const CountCase cases[] = {
        {"first start",
         nullptr,
         {2024, 3, 5},
         "[SystemTime]\r\nLastTime=20240305\r\n[GameTimes]\r\nCounts=1\r\n",
         1},
        {"same day",
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=2\n",
         {2024, 3, 5},
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=3\n",
         3},
        {"next day",
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=7\n",
         {2024, 3, 6},
         "[SystemTime]\nLastTime=20240306\n[GameTimes]\nCounts=1\n",
         1},
        {"leading zero never equals",
         "[SystemTime]\nLastTime=020240305\n[GameTimes]\nCounts=2\n",
         {2024, 3, 5},
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=1\n",
         1},
        {"Counts without digits",
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=abc\n",
         {2024, 3, 5},
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=1\n",
         1},
        {"LastTime beyond 19 bytes is cut",
         "[SystemTime]\nLastTime=20240305000000000000\n[GameTimes]\nCounts=2\n",
         {2024, 3, 5},
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=1\n",
         1},
        {"only Counts missing",
         "[SystemTime]\nLastTime=20240105\n",
         {2024, 1, 5},
         "[SystemTime]\nLastTime=20240105\n[GameTimes]\nCounts=1\n",
         1},
        {"Counts read through 9 bytes",
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=1234567890\n",
         {2024, 3, 5},
         "[SystemTime]\nLastTime=20240305\n[GameTimes]\nCounts=123456790\n",
         123456790},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a clean folder. When there is no file, the folder is still
        // created, because a profile write does not create a missing folder.
        fs::remove_all(dir.Path() / "ini");
        if (c.before)
            dir.Write(kCounterFile, c.before);
        else
            fs::create_directory(dir.Path() / "ini");
        g_today = c.today;
        links.UpdateLaunchCount();
        EXPECT_EQ(dir.Read(kCounterFile), c.after);
        EXPECT_EQ(links.GetLaunchCount(), c.count);
    }
}

// The count is 0 before any update. Three starts on one day give 1, 2 and 3, and a new day starts
// again at 1.
TEST_F(LinksTest, ThirdStartOfADayIsCountedThreeAndTheNextDayStartsAgain) {
    fs::create_directory(dir.Path() / "ini");
    EXPECT_EQ(links.GetLaunchCount(), 0);
    for (int start = 1; start <= 3; ++start) {
        links.UpdateLaunchCount();
        EXPECT_EQ(links.GetLaunchCount(), start);
    }
    g_today = {2024, 3, 6};
    links.UpdateLaunchCount();
    EXPECT_EQ(links.GetLaunchCount(), 1);
}

TEST_F(LinksTest, FirstRunFlagIsClearedOnlyFromOne) {
    dir.Write(kFirstRunFile, "[Read]\r\nisFirstRun=1\r\nother=x\r\n");
    links.ClearFirstRunFlag();
    EXPECT_EQ(dir.Read(kFirstRunFile), "[Read]\r\nisFirstRun=0\r\nother=x\r\n");

    const fs::path file = dir.Path() / kFirstRunFile;
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    // Any value other than 1, a missing key and a missing section all leave both the bytes and the
    // modification time unchanged, which shows the file is not rewritten at all.
    for (const char* before :
         {"[Read]\nisFirstRun=2\n", "[Read]\nisFirstRun=0\n", "[Read]\n", "; none\n"}) {
        SCOPED_TRACE(before);
        dir.Write(kFirstRunFile, before);
        fs::last_write_time(file, longAgo);
        links.ClearFirstRunFlag();
        EXPECT_EQ(dir.Read(kFirstRunFile), before);
        EXPECT_EQ(fs::last_write_time(file), longAgo);
    }

    // With no file present, the call does not create one.
    fs::remove(file);
    links.ClearFirstRunFlag();
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
