#include "platform/net/Http.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <new>
#include <unordered_map>

namespace platform {

namespace {

// Big enough that one frame's poll can take in a whole content file that the
// kernel already holds, instead of many small reads.
constexpr long RECEIVE_BUFFER_BYTES = 256 * 1024;
// Trust a Content-Length only this far when reserving memory up front; the
// body may still grow past it.
constexpr curl_off_t MAX_RESERVE_BYTES = 64 * 1024 * 1024;

// One transfer as the client owns it. The buffers live here, not in the
// owner's handle, so a handle dropped mid-transfer leaves curl nothing
// dangling to write into until the next poll removes the transfer.
struct Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<HttpRequest> owner;
    std::vector<std::uint8_t> body;
    bool reserved = false;
    std::string reason;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    try {
        if (!t->reserved) {
            t->reserved = true;
            curl_off_t length = -1;
            if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
                t->body.reserve(static_cast<size_t>(std::min(length, MAX_RESERVE_BYTES)));
        }
        t->body.insert(t->body.end(), data, data + n);
    } catch (const std::bad_alloc&) {
        // Returning short makes curl end the transfer with a write error.
        return 0;
    }
    return n;
}

// Keeps the reason phrase of the last status line, so an HTTP error can say
// more than its number.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.substr(0, 5) == "HTTP/") {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        size_t code = line.find(' ');
        size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        t->reason = reason == std::string_view::npos ? std::string() : std::string(line.substr(reason + 1));
    }
    return n;
}

long SecondsSetting(const char* key, int fallback) {
    int v = Settings::Instance().GetInt(key, fallback);
    if (v < 1) {
        ADV_LOG(Warn) << "http: setting " << key << " = " << v << " is not a positive number of seconds; using " << fallback;
        v = fallback;
    }
    return v;
}

} // namespace

struct Http::Impl {
    CURLM* multi = nullptr;
    std::unordered_map<Transfer*, std::unique_ptr<Transfer>> transfers;

    void Remove(Transfer* t) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        transfers.erase(t);
    }

    void Finish(Transfer* t, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        if (auto req = t->owner.lock()) {
            req->done_ = true;
            req->status_ = static_cast<int>(status);
            if (result != CURLE_OK) {
                req->error_ = t->errorText[0] ? t->errorText : curl_easy_strerror(result);
            } else if (status >= 400) {
                req->error_ = "HTTP " + std::to_string(status);
                if (!t->reason.empty()) req->error_ += " " + t->reason;
                req->body_ = std::move(t->body);
            } else {
                req->body_ = std::move(t->body);
            }
            if (req->HasError()) {
                ADV_LOG(Debug) << "http: GET " << req->url_ << " failed: " << req->error_;
            }
        }
        Remove(t);
    }
};

Http& Http::Instance() {
    static Http http;
    return http;
}

Http::Http() : impl_(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = curl_multi_init();
    if (!impl_->multi) {
        ADV_LOG(Error) << "http: the transfer engine could not be created; every request will fail";
    }
}

Http::~Http() {
    while (!impl_->transfers.empty()) impl_->Remove(impl_->transfers.begin()->first);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
    curl_global_cleanup();
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) {
    std::shared_ptr<HttpRequest> req(new HttpRequest(url));
    auto fail = [&](const char* why) {
        req->done_ = true;
        req->error_ = why;
        ADV_LOG(Warn) << "http: GET " << url << " could not start: " << why;
        return req;
    };
    if (!impl_->multi) return fail("no transfer engine");

    auto t = std::make_unique<Transfer>();
    t->owner = req;
    t->easy = curl_easy_init();
    if (!t->easy) return fail("no transfer handle");

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A server (or whoever sits between) must not be able to send us to
    // file:// or any other scheme by a redirect.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, SecondsSetting("httpConnectTimeoutSeconds", 10));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, SecondsSetting("httpLowSpeedSeconds", 20));
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);

    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        return fail("the transfer could not be queued");
    }
    Transfer* key = t.get();
    impl_->transfers.emplace(key, std::move(t));
    return req;
}

void Http::Poll() {
    if (!impl_->multi) return;
    // Cancel what nobody waits for any more, before curl spends time on it.
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        Transfer* t = (it++)->first;
        if (t->owner.expired()) impl_->Remove(t);
    }
    if (impl_->transfers.empty()) return;

    int running = 0;
    CURLMcode rc = curl_multi_perform(impl_->multi, &running);
    if (rc != CURLM_OK) {
        ADV_LOG(Warn) << "http: transfer step failed: " << curl_multi_strerror(rc);
    }

    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        CURLcode result = msg->data.result;
        // msg points into the handle; it is not used after the handle goes.
        impl_->Finish(reinterpret_cast<Transfer*>(priv), result);
    }
}

std::size_t Http::ActiveCount() const { return impl_->transfers.size(); }

} // namespace platform
