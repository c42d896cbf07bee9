#pragma once
// One queued fetch of a content-list entry as a content bundle, on its own
// scene object "AssetBundleRequest" kept across scene loads. The asset
// manager starts it (Connect) when a connection is free; it fetches the
// entry's address, opens the archive with the entry's version as its
// checksum, caches it in the manager and reports it through the callback:
// the bundle, or null on an HTTP or network error, a body far longer than
// the listed size, or an archive that does not open. It is done then (status 2) and leaves the queue at the next
// queue step.
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class ContentBundle;
class HttpRequest;
}

namespace Common {

class AssetBundleRequest : public platform::Component {
public:
    using AssetBundleCallback =
        std::function<void(std::shared_ptr<platform::ContentBundle> bundle, const std::string& name, int version)>;

    const char* TypeName() const override { return "AssetBundleRequest"; }

    // Starts the request's routine; true.
    virtual bool Connect();
    int Status() const { return status; }
    // Once the transfer has ended: sets status 2, reports the result and
    // returns true.
    bool FinishIfFetched();
    // The two halves, for the asset manager's queue step: it takes the ended
    // transfers first (status 2), so that a transfer that ended during one
    // frame leaves the queue in the next; then starts the next requests; and
    // only then reports, so the next transfers run while the results are
    // stored.
    bool TakeTransfer();
    void ReportTransfer();

    std::string _name;
    int status = 0; // 0 queued, 1 running, 2 done
    AssetBundleCallback callback;
    int version = 0;
    // The entry's size in the content list; above 0, a body longer than it
    // (and a small margin) is cut off and fails the request.
    std::int64_t expectedSize = 0;

    // The most bytes a transfer of an entry of that listed size may bring; 0
    // (no limit) for a size of 0, which says nothing.
    static std::int64_t TransferLimit(std::int64_t expectedSize);
    // Bytes allowed beyond the listed size before a transfer is cut off.
    static constexpr std::int64_t SIZE_MARGIN_BYTES = 64 * 1024;

protected:
    // Status 1, the GET of the entry's address; finishes when it ends.
    virtual platform::Routine Request();
    // Reports the ended transfer through the callback (status is 2 by then).
    virtual void Finish(const platform::HttpRequest& http);

private:
    std::shared_ptr<platform::HttpRequest> http_, ended_;
};

} // namespace Common
