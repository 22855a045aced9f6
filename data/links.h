// The link table of "ini/play.dat" and the launch counters of "ini/GameSetUp.ini" and
// "ini/Startgame.ini". The main window inherits these operations.
//
// "ini/play.dat" holds seven 256-byte records, slot i at offset 256 * i; a record's text runs
// to its first NUL, or over all 256 bytes when it has none.
#pragma once

class CLinkTable {
public:
    static constexpr int kSlotCount = 7;
    static constexpr int kRecordBytes = 256;

    CLinkTable();  // every record empty

    // Fills the records from "ini/play.dat"; a short file fills them only as far as it goes,
    // a missing one shows an error box and changes nothing.
    void LoadLinks();
    // The text of record 0 to 5 for slot 0 to 5, of record 6 for any other slot. Always
    // NUL-terminated (a full record gives 256 bytes of text); valid while the table lives and
    // its records do not change.
    const char* GetLink(int slot) const;

    // Counts this launch: per UTC day, in "GameTimes"/"Counts", with the day in
    // "SystemTime"/"LastTime".
    void UpdateLaunchCount();
    // The launches counted on the stored day (0 when none are stored).
    int GetLaunchCount();
    // Resets "Read"/"isFirstRun" from 1 to 0; any other value, or none, is left alone.
    void ClearFirstRunFlag();

    char m_szLinks[kSlotCount][kRecordBytes];

private:
    // GetLink hands out a copy with a terminator of its own, so that a record without a NUL
    // never runs into the next one.
    mutable char m_szLinkTexts[kSlotCount][kRecordBytes + 1];
};
