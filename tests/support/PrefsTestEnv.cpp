/*
 * Gives a test its own data folder and log capture by changing process-wide objects: Settings,
 * Paths, PrefsStore and the Log sink. The constructor loads the settings, switches the folder and
 * only then resets the store. While the object lives, log lines collect in lines_, which Lines and
 * AllLog read; the file helpers work on names inside the folder.
 */
#include "support/PrefsTestEnv.h"

#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

void PrefsTestEnv::LoadSettings() {
    const char* build = std::getenv("ADV_BUILD_DIR");
    // An ADV_BUILD_DIR environment variable overrides the compiled-in path; unset and empty count
    // the same.
    std::string dir = build && *build ? build : ADV_BUILD_DIR;
    platform::Settings::Instance().Load(dir + "/assets/config.json", "");
}

PrefsTestEnv::PrefsTestEnv() {
    std::string pattern = (std::filesystem::temp_directory_path() / "adv-prefs-XXXXXX").string();
    // Throwing here comes before any global state has changed.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    LoadSettings();
    platform::Paths::SetUserDir(dir_);
    platform::PrefsStore::Instance().ResetForTests();
    // The sink holds a pointer to this object, so the destructor must remove it before lines_
    // goes.
    platform::Log::SetSink([this](platform::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

PrefsTestEnv::~PrefsTestEnv() {
    platform::Log::SetSink(nullptr);
    platform::PrefsStore::Instance().ResetForTests();
    std::error_code ec;
    // A test may have taken away access to the folder; the owner's rights are given back so that
    // its contents can be deleted.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

bool PrefsTestEnv::Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

std::vector<std::uint8_t> PrefsTestEnv::ReadBytes(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PrefsTestEnv::WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> PrefsTestEnv::Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so sorting makes comparisons repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> PrefsTestEnv::Lines(platform::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_) {
        // Levels compare by their order in the enum, and the given level itself is included.
        if (l.level >= level) out.push_back(l.text);
    }
    return out;
}

std::string PrefsTestEnv::AllLog() const {
    std::string all;
    for (const auto& l : lines_) all += l.text + "\n";
    return all;
}

} // namespace testsupport
