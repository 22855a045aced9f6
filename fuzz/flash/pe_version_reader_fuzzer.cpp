// Feeds arbitrary bytes to the version reader both as a whole module and as a bare version
// resource: every read must stay inside the buffer and every walk must end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "web/pe_version_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const unsigned char> bytes(data, size);
    constexpr const char* kQuery = "\\StringFileInfo\\040904B0\\ProductVersion";
    std::vector<unsigned char> block = ExtractVersionResource(bytes);
    if (!block.empty()) QueryVersionString(block, kQuery);
    QueryVersionString(bytes, kQuery);
    return 0;
}
