/*
 * Loads an animation list into the table through the shared reader and turns a format error into
 * one log record naming the file; Find then hands out the stored frame list by exact name.
 */
#include "data/ani_table.h"

#include <cstdio>
#include <string>

#include "data/diag_log.h"
#include "data/file_handle.h"
#include "data/text_reader.h"
#include "platform/data_path.h"

int CAniTable::Load(const char* path) {
    if (!path) return 0;
    UniqueFile file(OpenDataFile(path, "rb"));
    if (!file) return 0;
    TextReader in(file.get());

    AniFormatError error;
    const bool complete = ReadAniEntries(in, &m_entries, &error);
    // The list is closed as soon as reading ends, before any log record is written.
    file.reset();
    if (!complete) {
        switch (error.kind) {
            case AniFormatError::Kind::kTitle:
                LogToFile("Error Title line %s in %s", error.titleLine.c_str(), path);
                break;
            case AniFormatError::Kind::kFrameAmount:
                LogToFile("FrameAmount error in [%s] of %s", error.name.c_str(), path);
                break;
            case AniFormatError::Kind::kFrameLabel:
            case AniFormatError::Kind::kFramePath: {
                char pattern[32];
                // The doubled percent leaves a literal "%s" in the pattern, and the pattern goes
                // in as an argument, not as format, so frame 3 gives a record starting "Frame3=%s"
                // with a line feed inside it.
                std::snprintf(pattern, sizeof pattern, "Frame%d=%%s\n", error.frame);
                LogToFile("%s error in [%s] of %s", pattern, error.name.c_str(), path);
                break;
            }
        }
        return 0;
    }
    // The size counts every entry in the table, including those kept from earlier loads, not only
    // this file's.
    TraceDebug("total %d ani info found in %s", static_cast<int>(m_entries.size()), path);
    return 1;
}

const FrameList* CAniTable::Find(const char* name) const {
    if (!name) return nullptr;
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}
