#pragma once
// What the fuzz targets and their seed writer share: a debug log that takes
// every line and keeps none, files of the build tree, and the preference key
// both the seed writer and the preference target seal with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Every level on, so each log line's formatting runs too; the lines go
// nowhere. Call first in every input.
void QuietLog();
// The build tree the target was built in (its assets folder holds the game's
// files).
std::string BuildDir();
std::vector<std::uint8_t> ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size);
// A fresh private folder for the run, on a memory file system when there is
// one (the preference target writes files for every input).
std::string ScratchDir(const std::string& name);

inline constexpr const char* kPrefsPassword = "fuzz-prefs-password";
inline constexpr const char* kPrefsSalt = "fuzz-prefs-salt";

} // namespace fuzz
