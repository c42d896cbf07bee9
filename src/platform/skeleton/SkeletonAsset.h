#pragma once
// A skeleton file as a resource: Resources::Load<SkeletonAsset>("Spine/Data/title_petal")
// reads the JSON file at that path once and shares the SkeletonData among
// everyone who asks while it is held.
#include <memory>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

class SkeletonAsset : public Asset {
public:
    explicit SkeletonAsset(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Null (logged) when the file cannot be read or is not a usable skeleton.
    static std::shared_ptr<Asset> LoadFile(const std::string& filePath);

    // Registers the loader for .json files; call once at start-up.
    static void Register();

private:
    std::shared_ptr<const SkeletonData> data_;
};

} // namespace platform
