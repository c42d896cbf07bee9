#include "common/download/AssetBundleRequest.h"

#include "common/download/AssetManager.h"
#include "common/download/ContentServer.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/resources/ContentBundle.h"

namespace Common {

std::int64_t AssetBundleRequest::TransferLimit(std::int64_t expectedSize) {
    return expectedSize > 0 ? expectedSize + SIZE_MARGIN_BYTES : 0;
}

bool AssetBundleRequest::Connect() {
    StartRoutine(Request());
    return true;
}

platform::Routine AssetBundleRequest::Request() {
    status = 1;
    // The engine keeps no bundle download cache here, so there is nothing
    // to wait for before the fetch.
    auto http = platform::Http::Instance().Get(ContentServer::EntryUrl(_name), TransferLimit(expectedSize));
    while (!http->IsDone()) co_await platform::NextFrame{};
    std::shared_ptr<platform::ContentBundle> bundle;
    if (http->HasError()) {
        ADV_LOG(Warn) << "content bundle " << _name << ": " << http->Error();
    } else {
        std::vector<std::uint8_t> bytes = http->Bytes();
        http.reset();
        bundle = platform::ContentBundle::OpenMemory(std::move(bytes), static_cast<std::uint32_t>(version), _name);
        if (bundle) AssetManager::SetCache(_name, bundle, version);
    }
    http.reset();
    status = 2;
    if (callback) callback(bundle, _name, version);
}

} // namespace Common
