/*
 * Folder makes one randomly named folder per process on first call and registers its removal at
 * exit. That folder goes under /dev/shm when TMPDIR is unset and /dev/shm exists. Each FuzzWorkdir
 * switches the current directory into the folder and back on destruction, and Write places input
 * files inside it.
 */
#include "fuzz/data/fuzz_workdir.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace fs = std::filesystem;

namespace {

fs::path g_folder;

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(g_folder, ec);
}

// Every run writes files: a memory file system keeps that from waiting on the disk.
fs::path Parent() {
    std::error_code ec;
    if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec)) return "/dev/shm";
    return fs::temp_directory_path();
}

const fs::path& Folder() {
    if (g_folder.empty()) {
        std::random_device random;
        const fs::path parent = Parent();
        do {
            g_folder = parent / ("launcher-fuzz-" + std::to_string(random()));
        } while (!fs::create_directory(g_folder));
        std::atexit(RemoveFolder);
    }
    return g_folder;
}

}  // namespace

FuzzWorkdir::FuzzWorkdir() : m_previous(fs::current_path()) { fs::current_path(Folder()); }

FuzzWorkdir::~FuzzWorkdir() { fs::current_path(m_previous); }

void FuzzWorkdir::Write(const std::string& relative, const uint8_t* data, size_t size) const {
    const fs::path path = g_folder / relative;
    fs::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}
