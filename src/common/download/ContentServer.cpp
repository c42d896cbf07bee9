#include "common/download/ContentServer.h"

#include "platform/core/Settings.h"
#include "platform/prefs/PrefsStore.h"

#include <cstdio>
#include <string_view>

namespace Common {
namespace {

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IContains(std::string_view hay, std::string_view needle) {
    for (size_t i = 0; i + needle.size() <= hay.size(); ++i)
        if (IEquals(hay.substr(i, needle.size()), needle)) return true;
    return false;
}

// Whether a folder at the top of the data folder would take the name of one
// of the folder's own files: the preference store's file and its temporary,
// backup and set-aside companions, or a JSON file (the user config, the kept
// content list) and its temporary file. Such a folder would block every
// write of that file. Letter case is ignored, as some devices' storage does.
bool MeetsOwnFile(std::string_view top) {
    const std::string_view prefs = platform::PrefsStore::FILE_NAME;
    if (top.size() >= prefs.size() && IEquals(top.substr(0, prefs.size()), prefs) &&
        (top.size() == prefs.size() || top[prefs.size()] == '.'))
        return true;
    const std::string_view json = ".json";
    return (top.size() >= json.size() && IEquals(top.substr(top.size() - json.size()), json)) ||
           IContains(top, ".json.");
}

} // namespace

std::string ContentServer::BaseUrl() { return platform::Settings::Instance().GetString("contentBaseUrl", ""); }

std::string ContentServer::TimeStamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::string ContentServer::ListUrl(const std::string& listName, std::time_t now) {
    std::string url = BaseUrl() + "/assets/" + listName;
    url += url.find('?') != std::string::npos ? "&" : "?";
    return url + "t=" + TimeStamp(now);
}

std::string ContentServer::EntryUrl(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return BaseUrl() + "/" + ASSET_BUNDLE_LOCATION + "/" + encoded;
}

bool ContentServer::IsSafeName(const std::string& name) {
    if (name.size() > MAX_NAME_BYTES) return false;
    if (name.empty() || name.front() == '/' || name.find('/') == std::string::npos) return false;
    if (MeetsOwnFile(std::string_view(name).substr(0, name.find('/')))) return false;
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == ".." || part.size() > MAX_PART_BYTES) return false;
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

} // namespace Common
