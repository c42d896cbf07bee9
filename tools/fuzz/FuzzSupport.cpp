/*
 * Helpers for the fuzz programs: silencing the log, whole-file reading and writing, and scratch
 * directories.
 */
#include "fuzz/FuzzSupport.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fuzz {

void QuietLog() {
    // The static initialiser runs on the first call; later calls change nothing.
    static const bool once = [] {
        platform::Log::SetLevel(platform::LogLevel::Trace);
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

std::string BuildDir() { return ADV_BUILD_DIR; }

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty vector, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

std::string ScratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / ("adv-fuzz-" + name + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real path. The
    // directory is left for the caller to remove.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

} // namespace fuzz
