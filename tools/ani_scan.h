// A reading of an animation list ("ani/play.ani") by the launcher's own reader that also says
// where things are: the line of each entry and frame, and the line and reason of the format
// error that stops the launcher's reader.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skin {

struct AniEntry {
    int titleLine = 0;
    long declaredCount = 0;  // the FrameAmount value as written, cut to the range of a long
    std::vector<std::string> frames;
    std::vector<int> frameLines;
};

struct AniNote {
    int line = 0;
    std::string message;
};

struct AniScan {
    // Entries as the launcher holds them after reading (a later entry of one name replaces
    // the earlier one).
    std::map<std::string, AniEntry> entries;
    // Things worth knowing that are not errors: replaced entries, counts taken modulo 64.
    std::vector<AniNote> notes;
    // The error that stopped the reader; entries read before it stay.
    std::optional<AniNote> error;
};

AniScan ScanAnimationList(std::string_view bytes);

}  // namespace skin
