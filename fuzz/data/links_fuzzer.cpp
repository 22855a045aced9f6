// The link table and the launch counters on arbitrary bytes: the input is the link file and
// also both INI files the counters use.
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/links.h"
#include "data/profile.h"
#include "data/utc_date.h"
#include "fuzz/data/fuzz_workdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorkdir dir;
    dir.Write("ini/play.dat", data, size);
    dir.Write("ini/GameSetUp.ini", data, size);
    dir.Write("ini/Startgame.ini", data, size);

    CLinkTable links;
    links.LoadLinks();
    for (int slot = -2; slot <= 8; ++slot)
        if (std::strlen(links.GetLink(slot)) > 256) std::abort();

    links.UpdateLaunchCount();
    links.GetLaunchCount();
    const UtcDate today = CurrentUtcDate();
    const std::string todayText =
        std::to_string(today.year * 10000 + today.month * 100 + today.day);
    char lastTime[20];
    ReadProfileString("SystemTime", "LastTime", "", lastTime, sizeof lastTime, "ini/GameSetUp.ini");
    if (todayText != lastTime) std::abort();  // the launch was counted under today's date
    links.ClearFirstRunFlag();
    return 0;
}
