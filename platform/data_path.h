// Data files are named by relative paths with '/' or '\' and matched without regard to ASCII
// letter case, component by component, when the exact name is absent. Every reader and writer
// of the launcher's files goes through here.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The path as it exists on disk: each component taken as written when that entry exists,
// otherwise the first entry of its folder equal to it ignoring ASCII case, otherwise as written
// (so a file about to be created keeps its given name inside the folders that were found).
// Separators become '/'. An empty path stays empty.
std::string ResolveDataPath(std::string_view path);

// fopen on the resolved path; null for an empty path.
std::FILE* OpenDataFile(std::string_view path, const char* mode);
