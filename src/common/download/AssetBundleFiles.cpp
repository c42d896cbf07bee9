/*
 * Converts the content list between JSON text and AssetBundleFiles. Parse refuses the whole text
 * only when its outer shape is wrong and otherwise drops bad entries one by one, so one broken
 * entry does not cost the rest; ToJson writes the same shape back.
 */
#include "common/download/AssetBundleFiles.h"

#include "common/download/ContentServer.h"
#include "platform/core/Log.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Common {

namespace {

// Enough of a refused name to recognise it in the log.
constexpr size_t NAME_SHOWN_BYTES = 80;

// Cuts by bytes: a name of 200 bytes shows its first 80, followed by "... (200 bytes)".
std::string Shown(const std::string& name) {
    if (name.size() <= NAME_SHOWN_BYTES) return name;
    return name.substr(0, NAME_SHOWN_BYTES) + "... (" + std::to_string(name.size()) + " bytes)";
}

// Read as 64 bits first, so that a value such as 3000000000 is refused instead of wrapping in the
// cast. A number written as 3.0 is not an integer here. On failure out keeps its value.
bool ReadInt(const nlohmann::json& e, const char* key, std::int32_t& out) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_number_integer()) return false;
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

} // namespace

std::optional<AssetBundleFiles> AssetBundleFiles::Parse(const std::string& text, const std::string& label) {
    // With exceptions turned off, broken text gives a discarded value, which the next check
    // catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        ADV_LOG(Warn) << "content list " << label << ": not a JSON object";
        return std::nullopt;
    }
    auto files = j.find("files");
    if (files == j.end() || !files->is_array()) {
        ADV_LOG(Warn) << "content list " << label << ": no \"files\" array";
        return std::nullopt;
    }
    AssetBundleFiles list;
    size_t index = 0;
    for (const nlohmann::json& e : *files) {
        AssetBundleFile f;
        // The order matters: operator[] on a const object needs the key to exist, so contains
        // comes first.
        const bool ok = e.is_object() && e.contains("name") && e["name"].is_string() && ReadInt(e, "version", f.version) &&
                        ReadInt(e, "type", f.type) && ReadInt(e, "size", f.size);
        if (!ok) {
            ADV_LOG(Warn) << "content list " << label << ": entry " << index << " is not {name, version, type, size}; left out";
        } else if (f.name = e["name"].get<std::string>(); !ContentServer::IsSafeName(f.name)) {
            ADV_LOG(Warn) << "content list " << label << ": entry " << index << " name \"" << Shown(f.name)
                          << "\" is not a path inside a content folder; left out";
        } else if (f.size < 0) {
            // It would pull the total to fetch down and could skip the
            // question before a large download.
            ADV_LOG(Warn) << "content list " << label << ": entry " << index << " (" << f.name << ") has the size "
                          << f.size << "; left out";
        } else {
            list.files.push_back(std::move(f));
        }
        // Counts the dropped entries too, so the logged number is the place in the server's array.
        ++index;
    }
    return list;
}

std::string AssetBundleFiles::ToJson() const {
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const AssetBundleFile& f : files) {
        nlohmann::ordered_json e;
        e["name"] = f.name;
        e["version"] = f.version;
        e["type"] = f.type;
        e["size"] = f.size;
        arr.push_back(std::move(e));
    }
    nlohmann::ordered_json j;
    j["files"] = std::move(arr);
    // Without the replace handler, dump throws on a name that is not valid UTF-8; with it the bad
    // bytes become replacement characters.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Common
