/*
 * Loads a file's bytes unchanged into a shared asset and offers them as text on request.
 */
#include "platform/resources/TextAsset.h"

#include "platform/core/Log.h"

#include <fstream>
#include <iterator>

namespace platform {

// The view points into this asset's bytes, so it must not outlive the asset. The mark is skipped
// here only; bytes() still includes it.
std::string_view TextAsset::text() const {
    std::string_view s(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    return s;
}

std::shared_ptr<Asset> TextAsset::LoadFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        ADV_LOG(Warn) << "cannot open " << filePath;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        ADV_LOG(Warn) << "cannot read " << filePath;
        return nullptr;
    }
    // An empty file is a valid asset with empty text, not a failure.
    return std::make_shared<TextAsset>(std::move(bytes));
}

} // namespace platform
