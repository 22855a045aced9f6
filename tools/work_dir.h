// Makes a folder the current directory for a scope: the launcher's readers resolve their data
// paths against it.
#pragma once

#include <filesystem>
#include <system_error>

namespace skin {

class WorkDirScope {
public:
    explicit WorkDirScope(const std::filesystem::path& dir) {
        std::error_code ec;
        m_previous = std::filesystem::current_path(ec);
        if (ec) return;
        std::filesystem::current_path(dir, ec);
        m_bEntered = !ec;
    }
    ~WorkDirScope() {
        std::error_code ec;
        if (m_bEntered) std::filesystem::current_path(m_previous, ec);
    }
    WorkDirScope(const WorkDirScope&) = delete;
    WorkDirScope& operator=(const WorkDirScope&) = delete;

    bool Entered() const { return m_bEntered; }

private:
    std::filesystem::path m_previous;
    bool m_bEntered = false;
};

}  // namespace skin
