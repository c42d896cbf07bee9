/*
 * Merges JSON files and environment variables into one map of strings, which the getters read and
 * convert on demand. Load starts from an empty map and applies its sources in rising priority, so
 * anything put in with Set before it is lost.
 */
#include "platform/core/Settings.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace platform {

Settings& Settings::Instance() {
    static Settings settings;
    return settings;
}

// Every capital gets its own underscore, so "baseURL" becomes ADV_BASE_U_R_L. The reservation
// covers the worst case, a key all in capitals.
std::string Settings::EnvName(const std::string& key) {
    std::string name;
    name.reserve(key.size() * 2 + 4);
    name.append("ADV_");
    for (char c : key) {
        if (std::isupper(static_cast<unsigned char>(c))) name.push_back('_');
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return name;
}

void Settings::MergeFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        ADV_LOG(Warn) << "settings: " << path << " is not a JSON object; ignored";
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // Booleans become "1" or "0" so that GetInt can read them. Fractions, nulls, arrays and
        // objects are skipped, leaving a value from an earlier file in place.
        if (value.is_string()) values_[key] = value.get<std::string>();
        else if (value.is_number_integer()) values_[key] = std::to_string(value.get<long long>());
        else if (value.is_boolean()) values_[key].assign(1, value.get<bool>() ? '1' : '0');
        else ADV_LOG(Warn) << "settings: " << path << ": value of \"" << key << "\" ignored";
    }
}

void Settings::Load(const std::string& assetsConfigPath, const std::string& userConfigPath) {
    values_.clear();
    MergeFile(assetsConfigPath);
    if (!userConfigPath.empty()) MergeFile(userConfigPath);
    // Only keys named in a file can be overridden: the set of settings is the
    // file's, the environment only changes values.
    for (auto& [key, value] : values_) {
        if (const char* env = std::getenv(EnvName(key).c_str())) value = env;
    }
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12, while "12px" and "" give the fallback.
    if (end == it->second.c_str() || *end != '\0') return fallback;
    return static_cast<int>(v);
}

} // namespace platform
