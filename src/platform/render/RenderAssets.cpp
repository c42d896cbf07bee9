#include "platform/render/RenderAssets.h"

#include "platform/core/Paths.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

const std::vector<std::string> kPictures{".png", ".jpg", ".jpeg"};

// The resource path of a built-in file (its path under the resources folder
// without extension), or "" for a file elsewhere.
std::string ResourcePathOf(const std::string& filePath) {
    // A file the resources found is named by its place under the folder as
    // it stands, without asking the file system to resolve both paths.
    const std::string root = Paths::ResourcesDir() + "/";
    if (filePath.compare(0, root.size(), root) == 0) {
        const std::string rest = filePath.substr(root.size());
        if (Resources::IsSafePath(rest)) return std::filesystem::path(rest).replace_extension().generic_string();
    }
    std::error_code ec;
    auto rel = std::filesystem::relative(filePath, Paths::ResourcesDir(), ec);
    if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return {};
    return rel.replace_extension().generic_string();
}

} // namespace

void RenderAssets::RegisterLoaders() {
    Resources::RegisterLoader<Texture>(kPictures, [](const std::string& file) -> std::shared_ptr<Asset> {
        return Texture::FromFile(file);
    });
    // A sprite shares the texture of the same path, so a picture used both
    // ways is decoded once.
    Resources::RegisterLoader<Sprite>(kPictures, [](const std::string& file) -> std::shared_ptr<Asset> {
        std::shared_ptr<Texture> tex;
        if (std::string path = ResourcePathOf(file); !path.empty()) tex = Resources::Load<Texture>(path);
        if (!tex) tex = Texture::FromFile(file);
        return Sprite::Whole(tex);
    });
    // The game's font loaded by its path is the one Default() holds: the
    // same file is not opened twice.
    Resources::RegisterLoader<Font>({".ttc", ".ttf", ".otf"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        if (auto shared = Font::Default(); shared && shared->filePath() == file) return shared;
        return Font::FromFile(file);
    });
}

void RenderAssets::DecodeAhead(const std::string& path) {
    if (auto file = Resources::FindFile(path, kPictures)) Texture::DecodeAhead(*file);
}

std::vector<std::string> RenderAssets::DecodeAhead(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        if (Resources::IsLoaded<Sprite>(path) || Resources::IsLoaded<Texture>(path)) continue;
        auto file = Resources::FindFile(path, kPictures);
        if (file && std::find(files.begin(), files.end(), *file) == files.end()) files.push_back(*file);
    }
    return files.empty() ? files : Texture::DecodeAhead(files);
}

void RenderAssets::ForgetDecodedAhead(const std::vector<std::string>& files) { Texture::ForgetDecodedAhead(files); }

} // namespace platform
