#pragma once
// A fresh persistent data folder for preference tests: a temporary directory
// set as Paths::UserDir, the real settings from the built assets/config.json,
// the preference store reset to open again, and the debug log captured.
#include "platform/core/Log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class PrefsTestEnv {
public:
    PrefsTestEnv();
    ~PrefsTestEnv();
    PrefsTestEnv(const PrefsTestEnv&) = delete;
    PrefsTestEnv& operator=(const PrefsTestEnv&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
    bool Exists(const std::string& name) const;
    std::vector<std::uint8_t> ReadBytes(const std::string& name) const;
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // Names of the files in the folder, sorted.
    std::vector<std::string> Files() const;

    // Logged lines at or above level since the start (or the last ClearLog).
    std::vector<std::string> Lines(platform::LogLevel level) const;
    std::string AllLog() const;
    void ClearLog() { lines_.clear(); }

    // Reloads the settings from the built config file.
    static void LoadSettings();

private:
    std::string dir_;
    struct Line {
        platform::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines_;
};

} // namespace testsupport
