#pragma once
// The HTTP client: GET requests that never block a frame.
//
//   auto req = platform::Http::Instance().Get(url);
//   ... every frame: if (req->IsDone()) { use req->Bytes() or req->Error() }
//
// Transfers run on a transport thread of their own, as fast as the network
// allows, whatever the frame rate. Their results reach the main thread only
// in Http::Instance().Poll(), which the frame loop calls once per frame: it
// marks the requests that ended since the last call done, so owners see a
// request change only between frames. Any number of requests may run at once
// (callers that want a limit keep their own queue). Redirects are followed up
// to five times, over http and https only. Time-outs come from the settings
// "httpConnectTimeoutSeconds" (10), "httpLowSpeedSeconds" (20: a transfer
// that receives nothing for that long fails) and "httpTransferTimeoutSeconds"
// (600: the longest a whole transfer may take), read when a request starts.
// Get, Poll and ActiveCount: main thread only.
#include "platform/net/HttpRequest.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Http {
public:
    static Http& Instance();

    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;
    ~Http();

    // Starts a GET. Never returns null: a request that cannot even start is
    // returned done, with its error. With maxBodyBytes above 0 a body longer
    // than that fails the request as soon as it is known to be.
    std::shared_ptr<HttpRequest> Get(const std::string& url, std::int64_t maxBodyBytes = 0);

    // Hands the transfers that ended to their requests, and cancels those
    // whose handles were dropped; call once per frame.
    void Poll();

    // Transfers started and not yet finished or cancelled.
    std::size_t ActiveCount() const;

    static constexpr int MAX_REDIRECTS = 5;

private:
    Http();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
