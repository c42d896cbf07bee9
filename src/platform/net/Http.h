#pragma once
// The HTTP client: GET requests advanced once per frame without blocking it.
//
//   auto req = platform::Http::Instance().Get(url);
//   ... every frame: if (req->IsDone()) { use req->Bytes() or req->Error() }
//
// The frame loop calls Http::Instance().Poll() once per frame; that one call
// moves every transfer on by whatever the sockets have ready and finishes
// those that ended. Any number of requests may run at once (callers that want
// a limit keep their own queue). Redirects are followed up to five times,
// over http and https only. Time-outs come from the settings
// "httpConnectTimeoutSeconds" (10) and "httpLowSpeedSeconds" (20: a transfer
// that receives nothing for that long fails), read when a request starts.
// Main thread only.
#include "platform/net/HttpRequest.h"

#include <cstddef>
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
    // returned done, with its error.
    std::shared_ptr<HttpRequest> Get(const std::string& url);

    // Advances every transfer; call once per frame.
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
