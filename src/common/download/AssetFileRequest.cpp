#include "common/download/AssetFileRequest.h"

#include "platform/core/Log.h"
#include "platform/net/HttpRequest.h"

namespace Common {

void AssetFileRequest::Finish(const platform::HttpRequest& http) {
    Bytes bytes;
    if (http.HasError()) {
        ADV_LOG(Warn) << "content file " << _name << ": " << http.Error();
    } else if (expectedSize > 0 && static_cast<std::int64_t>(http.Bytes().size()) != expectedSize) {
        // A body cut short without a length to tell, or one that is not the
        // file the list names: either way not the file to keep.
        ADV_LOG(Warn) << "content file " << _name << ": received " << http.Bytes().size()
                      << " bytes, the content list gives " << expectedSize;
    } else {
        bytes = std::make_shared<const std::vector<std::uint8_t>>(http.Bytes());
    }
    if (callback2) callback2(bytes, _name, version);
}

} // namespace Common
