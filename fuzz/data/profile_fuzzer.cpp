// The INI reader and writer on arbitrary bytes: lookups must stay within their buffers, and a
// write must make the key read back while leaving another key's value alone.
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/profile.h"
#include "fuzz/data/fuzz_workdir.h"

namespace {
const char* const kFile = "ini/fuzz.ini";

std::string Read(const char* section, const char* key) {
    char buffer[20];
    std::memset(buffer, 'x', sizeof buffer);
    size_t n = ReadProfileString(section, key, "default", buffer, sizeof buffer, kFile);
    if (n >= sizeof buffer || buffer[n] != '\0') std::abort();
    return std::string(buffer, n);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorkdir dir;
    dir.Write(kFile, data, size);
    const std::string lastTime = Read("SystemTime", "LastTime");
    Read("GameTimes", "Counts");
    ReadProfileInt("Read", "isFirstRun", 0, kFile);

    if (!WriteProfileString("GameTimes", "Counts", "42", kFile)) std::abort();
    if (Read("GameTimes", "Counts") != "42") std::abort();
    if (Read("SystemTime", "LastTime") != lastTime) std::abort();
    return 0;
}
