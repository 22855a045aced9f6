/*
 * Makes a uniquely named folder under the system temporary folder and switches the process into it
 * for the object's lifetime. Write, Read and Exists all take paths relative to that folder. The
 * destructor returns to the earlier folder first and then removes the temporary one.
 */
#include "tests/support/temp_dir.h"

#include <random>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        m_path = fs::temp_directory_path() / ("launcher-test-" + std::to_string(rd()));
        // create_directory returns false when the name already exists, so a clash just draws
        // another number.
        if (fs::create_directory(m_path)) break;
    }
    m_previous = fs::current_path();
    fs::current_path(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing.
    fs::current_path(m_previous, ec);
    fs::remove_all(m_path, ec);
}

void TempDir::Write(const std::string& relative, std::string_view bytes) const {
    fs::path p = m_path / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& relative) const {
    std::ifstream in(m_path / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::Exists(const std::string& relative) const { return fs::exists(m_path / relative); }
