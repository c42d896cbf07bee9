/*
 * Reads a whole skeleton file into memory, has SkeletonLoader parse it and wraps the result as an
 * asset. A failure at any stage gives null instead of an asset without data.
 */
#include "platform/skeleton/SkeletonAsset.h"

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/skeleton/SkeletonLoader.h"

namespace platform {

std::shared_ptr<Asset> SkeletonAsset::LoadFile(const std::string& filePath) {
    // Binary mode hands the parser the bytes as stored, without newline translation.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        ADV_LOG(Warn) << "skeleton: cannot open " << filePath;
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        ADV_LOG(Warn) << "skeleton: cannot read " << filePath;
        return nullptr;
    }
    auto data = SkeletonLoader::Load(text, filePath);
    if (!data) return nullptr;
    return std::make_shared<SkeletonAsset>(std::move(data));
}

void SkeletonAsset::Register() { Resources::RegisterLoader<SkeletonAsset>({".json"}, &SkeletonAsset::LoadFile); }

} // namespace platform
