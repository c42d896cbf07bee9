#pragma once
// One HTTP GET in flight or finished, as its owner sees it.
//
// The owner holds the handle and asks it once per frame whether it is done;
// nothing calls back. Dropping the last handle before the transfer ends
// cancels the transfer at the next Http::Poll(). A handle changes only in
// Http::Poll(), on the main thread.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class HttpRequest {
public:
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }

    // True once the transfer has ended, successfully or not. The other
    // results are meaningful only from then on.
    bool IsDone() const { return done_; }

    // A network error (no answer, reset, time-out, truncated body, too many
    // redirects ...) or an HTTP status of 400 or above.
    bool HasError() const { return !error_.empty(); }
    // Why it failed ("HTTP 404 Not Found", "Timeout was reached ..."); empty
    // when it did not.
    const std::string& Error() const { return error_; }

    // The status of the last response (after redirects); 0 when no response
    // arrived.
    int StatusCode() const { return status_; }

    // The body of the response. Kept for an HTTP error status (the server's
    // error page); empty after a network error, since what arrived then may
    // be only part of the body.
    const std::vector<std::uint8_t>& Bytes() const { return body_; }
    std::string Text() const { return std::string(body_.begin(), body_.end()); }

private:
    friend class Http;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    std::string url_;
    bool done_ = false;
    int status_ = 0;
    std::string error_;
    std::vector<std::uint8_t> body_;
};

} // namespace platform
