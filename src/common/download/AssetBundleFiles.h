#pragma once
// The content list: a UTF-8 JSON object with one array "files" of entries
// {"name", "version", "type", "size"}; the name is a string, the others are
// 32-bit integers. Type 1 is a file stored unchanged under the data folder
// at its name; type 0 a content bundle fetched and opened at once, with the
// version as its checksum.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Common {

struct AssetBundleFile {
    std::string name;
    std::int32_t version = 0;
    std::int32_t type = 1;
    std::int32_t size = 0;

    AssetBundleFile() = default;
    explicit AssetBundleFile(std::string n) : name(std::move(n)) {}
    AssetBundleFile(std::string n, std::int32_t v, std::int32_t t) : name(std::move(n)), version(v), type(t) {}
    bool operator==(const AssetBundleFile&) const = default;
};

struct AssetBundleFiles {
    std::vector<AssetBundleFile> files;

    // Reads a list. Null (logged, with label) when the text is not JSON or
    // has no "files" array. Entries whose fields are missing, of the wrong
    // kind or out of range, entries with a negative size, and entries whose
    // name is not a safe path in a content folder, are left out (logged).
    static std::optional<AssetBundleFiles> Parse(const std::string& text, const std::string& label);
    // Compact JSON, each entry's members in the order name, version, type, size.
    std::string ToJson() const;
};

} // namespace Common
