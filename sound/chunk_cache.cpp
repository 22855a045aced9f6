#include "sound/chunk_cache.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/data_path.h"

namespace {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The bytes of a regular file of at most kMaxWaveFileBytes. Anything else (a folder, a pipe
// that would block, a device) is refused before it is opened.
std::optional<std::vector<std::uint8_t>> ReadSmallRegularFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxWaveFileBytes) return std::nullopt;
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    // Read one byte more than the size seen, to notice a file that grew meanwhile.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (got > kMaxWaveFileBytes) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

}  // namespace

void ChunkCache::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

Mix_Chunk* ChunkCache::Get(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) it = chunks_.emplace(path, Load(path)).first;
    return it->second.get();
}

ChunkCache::ChunkPtr ChunkCache::Load(const std::string& path) const {
    if (path.empty()) return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes = ReadSmallRegularFile(ResolveDataPath(path));
    if (!bytes || !IsAcceptableWave(*bytes, out_)) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!source) return nullptr;
    // The decoder copies what it keeps, so the file's bytes can go right after.
    return ChunkPtr(Mix_LoadWAV_RW(source, /*freesrc=*/1));
}
