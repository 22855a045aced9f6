/*
 * Loads the seven fixed-size link records from the data file and hands each out as a terminated
 * string, and keeps a per-day launch counter in a profile file. UpdateLaunchCount compares the
 * stored day with today's UTC date text and either raises the count by one or restarts it at 1
 * under the new day; GetLaunchCount reads the same key back. ClearFirstRunFlag changes its flag
 * only when the flag reads 1.
 */
#include "data/links.h"

#include <cstring>
#include <string>

#include "data/decimal.h"
#include "data/diag_log.h"
#include "data/file_handle.h"
#include "data/profile.h"
#include "data/utc_date.h"
#include "platform/data_path.h"

namespace {

constexpr const char* kLinkFile = "ini/play.dat";
constexpr const char* kCounterFile = "ini/GameSetUp.ini";
constexpr const char* kFirstRunFile = "ini/Startgame.ini";
constexpr size_t kLastTimeBufferSize = 20;
constexpr size_t kCountsBufferSize = 10;

int ReadLaunchCount() {
    char counts[kCountsBufferSize];
    // The 10-byte buffer holds at most 9 bytes of the stored count; a count without digits reads
    // as 0.
    ReadProfileString("GameTimes", "Counts", "0", counts, sizeof counts, kCounterFile);
    return ParseLeadingInt(counts);
}

// year * 10000 + month * 100 + day, in decimal without leading zeros.
std::string TodayText() {
    const UtcDate today = CurrentUtcDate();
    // The sum is built in long long; 2 January 2024 gives "20240102".
    return std::to_string(static_cast<long long>(today.year) * 10000 + today.month * 100 +
                          today.day);
}

}  // namespace

CLinkTable::CLinkTable() : m_szLinks{}, m_szLinkTexts{} {}

void CLinkTable::LoadLinks() {
    UniqueFile file(OpenDataFile(kLinkFile, "rb"));
    if (!file) {
        ErrorBox("error on open %s.", kLinkFile);
        return;
    }
    for (char* record : m_szLinks) {
        char bytes[kRecordBytes];
        const size_t got = std::fread(bytes, 1, sizeof bytes, file.get());
        // A short read copies only the bytes that arrived and stops, so the rest of that record
        // and all later records keep what they held.
        std::memcpy(record, bytes, got);
        if (got < sizeof bytes) break;
    }
}

const char* CLinkTable::GetLink(int slot) const {
    // Slots outside 0 to 5, negative ones included, fall to record 6; slot 9 reads record 6.
    const int record = (slot >= 0 && slot < kSlotCount - 1) ? slot : kSlotCount - 1;
    char* text = m_szLinkTexts[record];
    std::memcpy(text, m_szLinks[record], kRecordBytes);
    text[kRecordBytes] = '\0';
    return text;
}

void CLinkTable::UpdateLaunchCount() {
    char lastTime[kLastTimeBufferSize];
    ReadProfileString("SystemTime", "LastTime", "00000000", lastTime, sizeof lastTime,
                      kCounterFile);
    const int count = ReadLaunchCount();
    const std::string today = TodayText();
    // The days are compared as text, so the default "00000000" never matches a date and the first
    // launch starts the count at 1.
    if (today == lastTime) {
        WriteProfileString("GameTimes", "Counts", std::to_string(count + 1), kCounterFile);
    } else {
        WriteProfileString("SystemTime", "LastTime", today, kCounterFile);
        WriteProfileString("GameTimes", "Counts", "1", kCounterFile);
    }
}

int CLinkTable::GetLaunchCount() { return ReadLaunchCount(); }

void CLinkTable::ClearFirstRunFlag() {
    if (ReadProfileInt("Read", "isFirstRun", 0, kFirstRunFile) == 1)
        WriteProfileString("Read", "isFirstRun", "0", kFirstRunFile);
}
