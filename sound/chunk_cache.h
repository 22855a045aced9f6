// Decoded sounds by the exact path they were asked for. Each path is read and decoded at most
// once: a sound is kept until the cache goes, and so is the memory that a path could not be
// played (missing, not a regular file, too large, not a wave file, not decodable). Asking
// again for such a path costs one lookup; a file put there later plays after the next start.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "sound/wave_check.h"

struct Mix_Chunk;

class ChunkCache {
public:
    // out: the open device's format, which the decoder converts to.
    explicit ChunkCache(WaveOutput out) : out_(out) {}
    ChunkCache(const ChunkCache&) = delete;
    ChunkCache& operator=(const ChunkCache&) = delete;

    // The decoded sound of path, or null when it cannot be played. Paths are relative to the
    // current directory and matched without regard to letter case.
    Mix_Chunk* Get(const std::string& path);

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

    ChunkPtr Load(const std::string& path) const;

    WaveOutput out_;
    std::unordered_map<std::string, ChunkPtr> chunks_;  // null: remembered failure
};
