/*
 * Carries one queued fetch from its GET to its callback. Connect starts the routine, which issues
 * the transfer; its end is then noticed either by that routine or by the manager's queue step.
 * Whichever comes first moves status from 1 to 2, which keeps the other from reporting the result
 * again.
 */
#include "common/download/AssetBundleRequest.h"

#include "common/download/AssetManager.h"
#include "common/download/ContentServer.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/resources/ContentBundle.h"

namespace Common {

std::int64_t AssetBundleRequest::TransferLimit(std::int64_t expectedSize) {
    // A listed size of 1000 allows 1000 + 65536 = 66536 bytes.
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
    http_ = platform::Http::Instance().Get(ContentServer::EntryUrl(_name), TransferLimit(expectedSize));
    // http_ turns null when the queue step takes the transfer, so the wait must end on that too.
    co_await platform::WaitUntil{[this] { return !http_ || http_->IsDone(); }};
    FinishIfFetched();
}

bool AssetBundleRequest::FinishIfFetched() {
    if (!TakeTransfer()) return false;
    ReportTransfer();
    return true;
}

bool AssetBundleRequest::TakeTransfer() {
    if (status != 1 || !http_ || !http_->IsDone()) return false;
    ended_ = std::move(http_);
    status = 2;
    return true;
}

void AssetBundleRequest::ReportTransfer() {
    if (!ended_) return;
    const std::shared_ptr<platform::HttpRequest> http = std::move(ended_);
    Finish(*http);
}

void AssetBundleRequest::Finish(const platform::HttpRequest& http) {
    std::shared_ptr<platform::ContentBundle> bundle;
    if (http.HasError()) {
        ADV_LOG(Warn) << "content bundle " << _name << ": " << http.Error();
    } else {
        bundle = platform::ContentBundle::OpenMemory(http.Bytes(), static_cast<std::uint32_t>(version), _name);
        // Cached before the callback runs, so the callback can already find it through
        // GetAssetBundle.
        if (bundle) AssetManager::SetCache(_name, bundle, version);
    }
    if (callback) callback(bundle, _name, version);
}

} // namespace Common
