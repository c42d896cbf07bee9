#pragma once
// The resolver's backend in the game: built-in resources from the engine's
// resource loaders, content files from content bundles.
//
// A bundle hands out an asset's bytes; a decoder per asset kind turns them
// into the asset. Texts, pictures (textures and sprites), screen templates
// and skeletons are known, decoded as their built-in files are; other kinds
// (sound clips) register theirs. A kind without a decoder loads as none from
// a content file, with a log line.
#include "common/resources/ResourceBackend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Common {

class PlatformResourceBackend : public ResourceBackend {
public:
    // label names the asset and its content file in log lines.
    using Decoder =
        std::function<std::shared_ptr<platform::Asset>(const std::vector<std::uint8_t>& bytes, const std::string& label)>;

    PlatformResourceBackend();

    static void RegisterDecoder(std::type_index kind, Decoder decoder);

    std::shared_ptr<platform::Asset> LoadBuiltIn(const std::string& path, std::type_index kind) override;
    std::unique_ptr<PendingAsset> LoadBuiltInAsync(const std::string& path, std::type_index kind) override;
    std::unique_ptr<ContentFile> OpenContentFile(const std::string& filePath) override;
    // Opens in the first frame after the call, like the engine's background loads.
    std::unique_ptr<PendingContentFile> OpenContentFileAsync(const std::string& filePath) override;

private:
    static std::map<std::type_index, Decoder>& Decoders();
};

} // namespace Common
