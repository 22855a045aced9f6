// The demo skin: a complete skin folder drawn, synthesised and written from code.
#pragma once

#include <filesystem>
#include <string>

namespace demo {

// Writes the demo skin into folder, creating it. A folder that holds an earlier demo skin is
// emptied first; any other folder that is not empty is refused. False with a reason when the
// skin cannot be written (also when a link would not fit its 255-byte record: the pane's
// address is an absolute file:// address of pages/pane.html inside the folder).
bool GenerateDemoSkin(const std::filesystem::path& folder, std::string* error);

// The file:// address of a local file (absolute path, bytes outside the unreserved set and
// '/' percent-encoded).
std::string FileUri(const std::filesystem::path& absolutePath);

}  // namespace demo
