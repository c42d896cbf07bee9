#pragma once
// One queued fetch of a content-list entry's bytes, unchanged, on its own
// scene object "AssetFileRequest". Reports the body (an empty body is an
// empty array) or null on an HTTP or network error or, when the list gives
// the entry a size above 0, a body of any other length.
#include "common/download/AssetBundleRequest.h"

#include <vector>

namespace Common {

class AssetFileRequest : public AssetBundleRequest {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
    using AssetFileCallback = std::function<void(Bytes bytes, const std::string& name, int version)>;

    const char* TypeName() const override { return "AssetFileRequest"; }

    AssetFileCallback callback2;

protected:
    void Finish(const platform::HttpRequest& http) override;
};

} // namespace Common
