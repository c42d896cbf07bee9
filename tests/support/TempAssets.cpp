/*
 * Points the program's asset paths and log at a throwaway folder while the object lives. The
 * constructor creates the folder, switches both paths and routes log lines into lines_; the
 * destructor undoes this in the order log, paths, folder. Count and AllLog read the captured
 * lines.
 */
#include "support/TempAssets.h"

#include "platform/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {

TempAssets::TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "adv-assets-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why it gets the string's own buffer and
    // dir_ is taken from it afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::filesystem::create_directories(dir_ + "/Resources");
    std::filesystem::create_directories(dir_ + "/StreamingAssets");
    platform::Paths::SetAssetsDir(dir_);
    platform::Paths::SetStreamingAssetsDir(dir_ + "/StreamingAssets");
    platform::Log::SetSink([this](platform::LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

TempAssets::~TempAssets() {
    // The sink holds this object's address, so it is removed before lines_ is destroyed.
    platform::Log::SetSink(nullptr);
    platform::Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
    platform::Paths::SetStreamingAssetsDir(std::string(ADV_BUILD_DIR) + "/assets/StreamingAssets");
    std::error_code ec;
    // With an error code, a failed removal is reported in ec instead of thrown out of the
    // destructor.
    std::filesystem::remove_all(dir_, ec);
}

void TempAssets::Write(const std::string& rel, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(dir_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

size_t TempAssets::Count(const std::vector<std::string>& parts) const {
    size_t n = 0;
    for (const auto& l : lines_) {
        bool all = true;
        // A line counts once when it holds all parts, in whatever order. An empty list of parts
        // matches each line.
        for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
        n += all;
    }
    return n;
}

std::string TempAssets::AllLog() const {
    std::string s;
    for (const auto& l : lines_) s += l + "\n";
    return s;
}

} // namespace testsupport
