/*
 * Tests the diagnostic outputs through a headless host that records them. LogToFile appends
 * records of the form "message -- time" plus a line feed to debug.log, and leaves out a message
 * equal to one of the last three it remembers. TraceDebug sends the message and a line feed as one
 * text to the host's debug output. ErrorBox shows a system-modal box and uses g_bErrorBoxOpen to
 * ignore calls made while its own box is open. ResetDiagnostics clears both the memory and the
 * flag, so each case starts from the same state.
 */
#include "data/diag_log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "tests/data/log_records.h"
#include "tests/support/temp_dir.h"

namespace {

class DiagLogTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDiagnostics(); }
    std::vector<std::string> Records() const { return LogMessages(dir.Read("debug.log")); }

    TempDir dir;
    HeadlessHost host;
};

struct RepeatCase {
    std::vector<std::string> logged;
    std::vector<std::string> written;
};

// In A,B,C,B,A the second B is dropped and does not enter the memory, so A is still among the last
// three and the second A is dropped too. In A,B,C,D,A the last three are B,C,D by then, so A is
// written again. "A" and "A " differ, because messages are compared exactly.
TEST_F(DiagLogTest, LeavesOutMessagesThatRepeatOneOfTheLastThree) {
    const RepeatCase cases[] = {
        {{"A", "A", "A", "A"}, {"A"}},
        {{"A", "B", "A"}, {"A", "B"}},
        {{"A", "B", "C", "D", "A"}, {"A", "B", "C", "D", "A"}},
        {{"A", "B", "C", "B", "A"}, {"A", "B", "C"}},
        {{"A", "A "}, {"A", "A "}},
    };
    for (const RepeatCase& c : cases) {
        ResetDiagnostics();
        std::filesystem::remove("debug.log");
        for (const std::string& m : c.logged) LogToFile("%s", m.c_str());
        EXPECT_EQ(Records(), c.written) << "after " << testing::PrintToString(c.logged);
    }
}

TEST_F(DiagLogTest, RecordIsMessageThenLocalTimeAndAppendsToTheFile) {
    dir.Write("debug.log", "earlier line\n");
    // The time is taken before and after the call, so the check still passes if a second ticks
    // over during the write.
    const std::time_t before = std::time(nullptr);
    LogToFile("value %d of %s", 7, "x");
    const std::time_t after = std::time(nullptr);

    const std::string text = dir.Read("debug.log");
    const std::string prefix = "earlier line\nvalue 7 of x -- ";
    ASSERT_EQ(text.substr(0, prefix.size()), prefix);
    const std::string timeText = text.substr(prefix.size());
    EXPECT_TRUE(timeText == FormatLogTime(*std::localtime(&before)) + "\n" ||
                timeText == FormatLogTime(*std::localtime(&after)) + "\n")
        << timeText;
}

// Names are English, the day is zero-padded, and tm_wday is used as given.
TEST_F(DiagLogTest, TimeTextIsLaidOutInEnglish) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_wday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    EXPECT_EQ(FormatLogTime(t), "Tue Jan 02 03:04:05 2024");
    t.tm_year = 1999 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_wday = 5;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 58;
    EXPECT_EQ(FormatLogTime(t), "Fri Dec 31 23:59:58 1999");
}

// The first A cannot be appended because debug.log is a directory, yet it still enters the memory.
// So the second A is left out and creates no file, and B is the only record.
TEST_F(DiagLogTest, MessageThatCouldNotBeWrittenStillCountsAsRecent) {
    std::filesystem::create_directory("debug.log");  // cannot be opened for appending
    LogToFile("A");
    std::filesystem::remove("debug.log");
    LogToFile("A");
    EXPECT_FALSE(dir.Exists("debug.log"));
    LogToFile("B");
    EXPECT_EQ(Records(), (std::vector<std::string>{"B"}));
}

TEST_F(DiagLogTest, NullFormatDoesNothing) {
    const char* noFormat = nullptr;
    LogToFile(noFormat);
    EXPECT_FALSE(dir.Exists("debug.log"));
    EXPECT_TRUE(g_recentLogMessages.empty());
}

// The log keeps 1023 message bytes. The trace keeps 1022 bytes so that the message and its line
// feed together also come to 1023.
TEST_F(DiagLogTest, LongMessagesAreCutToTheBuffer) {
    const std::string longText(3000, 'x');
    LogToFile("%s", longText.c_str());
    EXPECT_EQ(Records(), (std::vector<std::string>{std::string(1023, 'x')}));

    TraceDebug("%s", longText.c_str());
    ASSERT_EQ(host.debugOutput.size(), 1u);
    EXPECT_EQ(host.debugOutput[0], std::string(1022, 'x') + "\n");
}

TEST_F(DiagLogTest, TraceSendsTheMessageAndALineFeedAsOneText) {
    TraceDebug("total %d ani info found in %s", 3, "ani/play.ani");
    EXPECT_EQ(host.debugOutput,
              (std::vector<std::string>{"total 3 ani info found in ani/play.ani\n"}));
    EXPECT_FALSE(dir.Exists("debug.log"));
}

// The box has no owner window and the caption "Error", and the flag is back to 0 once the box
// returns.
TEST_F(DiagLogTest, ErrorBoxIsSystemModalWithoutOwner) {
    ErrorBox("error on open %s.", "ini/play.dat");
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    const auto& box = host.messageBoxes[0];
    EXPECT_FALSE(box.hadOwner);
    EXPECT_EQ(box.text, "error on open ini/play.dat.");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.style, unsigned{MB_SYSTEMMODAL | MB_ICONERROR | MB_OK});
    EXPECT_EQ(g_bErrorBoxOpen, 0);
}

TEST_F(DiagLogTest, ErrorBoxWhileItsBoxIsOpenShowsNothing) {
    int openDuringBox = -1;
    // This runs while the first box is open, so the flag reads 1 and the nested box is neither
    // shown nor recorded.
    host.onMessageBox = [&](const HeadlessHost::MessageBoxCall&) {
        openDuringBox = g_bErrorBoxOpen;
        ErrorBox("nested %d", 2);  // dropped: a box is open
        return IDOK;
    };
    ErrorBox("first");
    EXPECT_EQ(openDuringBox, 1);
    EXPECT_EQ(g_bErrorBoxOpen, 0);
    host.onMessageBox = nullptr;
    ErrorBox("second");
    ASSERT_EQ(host.messageBoxes.size(), 2u);
    EXPECT_EQ(host.messageBoxes[0].text, "first");
    EXPECT_EQ(host.messageBoxes[1].text, "second");
}

// With no host installed, neither call shows anything, and the box flag is not left set.
TEST(DiagLogWithoutHost, OutputsGoNowhere) {
    ResetDiagnostics();
    ASSERT_FALSE(HasHost());
    TraceDebug("trace");
    ErrorBox("box");
    EXPECT_EQ(g_bErrorBoxOpen, 0);
}

}  // namespace
