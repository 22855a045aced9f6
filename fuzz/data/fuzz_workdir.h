// A private working folder for a fuzz target, made current for the life of a scope and then
// left again (libFuzzer reads its corpus through relative paths). Created on first use,
// removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

class FuzzWorkdir {
public:
    FuzzWorkdir();
    ~FuzzWorkdir();
    FuzzWorkdir(const FuzzWorkdir&) = delete;
    FuzzWorkdir& operator=(const FuzzWorkdir&) = delete;

    // Writes the bytes to a path relative to the folder, creating folders on the way.
    void Write(const std::string& relative, const uint8_t* data, size_t size) const;

private:
    std::filesystem::path m_previous;
};
