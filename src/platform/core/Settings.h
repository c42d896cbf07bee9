#pragma once
// Settings of the installation: the content server's base address, the
// support mail address, the preference store's password and salt, network
// time-outs. Read from assets/config.json, then a user config file, then
// environment variables (ADV_ followed by the key in upper snake case, so
// "contentBaseUrl" is ADV_CONTENT_BASE_URL); later sources win.
#include <map>
#include <string>

namespace platform {

class Settings {
public:
    static Settings& Instance();

    // Reads the files (a missing file is skipped, a malformed one is logged
    // and skipped) and then the environment. Replaces what was loaded before.
    void Load(const std::string& assetsConfigPath, const std::string& userConfigPath);

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback) const;
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }

    static std::string EnvName(const std::string& key);

private:
    void MergeFile(const std::string& path);
    std::map<std::string, std::string> values_;
};

} // namespace platform
