#include "platform/net/Http.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/SharedLibrary.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>

namespace platform {

namespace {

// The client library (with the TLS, name and compression libraries it
// brings) is opened for the first request.
#define ADV_CURL_FUNCTIONS(X)                                                                           \
    X(curl_, global_init) X(curl_, global_cleanup) X(curl_, easy_init) X(curl_, easy_cleanup)           \
    X(curl_, easy_setopt) X(curl_, easy_getinfo) X(curl_, easy_strerror) X(curl_, multi_init)           \
    X(curl_, multi_cleanup) X(curl_, multi_add_handle) X(curl_, multi_remove_handle) X(curl_, multi_perform) \
    X(curl_, multi_info_read) X(curl_, multi_poll) X(curl_, multi_wakeup)

ADV_LIBRARY_TABLE(CurlTable, Curl, ADV_SONAME_CURL, ADV_CURL_FUNCTIONS)

// Big enough that one read can take in a whole content file that the kernel
// already holds, instead of many small reads.
constexpr long RECEIVE_BUFFER_BYTES = 256 * 1024;
// Trust a Content-Length only this far when reserving memory up front; the
// body may still grow past it.
constexpr curl_off_t MAX_RESERVE_BYTES = 64 * 1024 * 1024;
// How long the transport sleeps when nothing is under way; a new request
// wakes it at once.
constexpr int IDLE_WAIT_MS = 1000;

// One transfer. The main thread makes it and reads its results; in between
// only the transport thread touches it. Its buffers live here, not in the
// owner's handle, so a handle dropped mid-transfer leaves curl nothing
// dangling to write into.
struct Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    std::weak_ptr<HttpRequest> owner;
    std::int64_t maxBodyBytes = 0; // 0: no limit
    bool cancelRequested = false;  // main thread only

    // Written by the transport thread until the transfer is handed back.
    std::vector<std::uint8_t> body;
    bool reserved = false;
    bool tooLarge = false;
    bool cancelled = false;
    std::string reason;
    char errorText[CURL_ERROR_SIZE] = {};
    CURLcode result = CURLE_OK;
    long status = 0;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->maxBodyBytes > 0 && t->body.size() + n > static_cast<std::uint64_t>(t->maxBodyBytes)) {
        t->tooLarge = true;
        return 0;
    }
    try {
        if (!t->reserved) {
            t->reserved = true;
            curl_off_t length = -1;
            if (Curl().easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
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

// The transport thread owns the multi handle and every easy handle it was
// given; the main thread talks to it only through the lists under `mutex`
// and curl_multi_wakeup.
struct Http::Impl {
    CURLM* multi = nullptr;
    std::uint64_t nextId = 1;
    // Main thread: every transfer not yet handed back, by id.
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;

    std::mutex mutex;
    std::vector<Transfer*> toStart;        // main -> transport
    std::vector<std::uint64_t> toCancel;   // main -> transport
    std::vector<Transfer*> finished;       // transport -> main
    bool stopping = false;
    std::thread thread;
    // The engine was asked for (by the first request), and the library
    // started.
    bool tried = false;
    bool started = false;

    // Made for the first request, so that a run that never downloads
    // never loads the client library.
    bool Engine() {
        if (tried) return multi != nullptr;
        tried = true;
        if (!Curl().error.empty()) {
            ADV_LOG(Error) << "http: no HTTP client library (" << Curl().error << "); every request will fail";
            return false;
        }
        Curl().global_init(CURL_GLOBAL_DEFAULT);
        started = true;
        multi = Curl().multi_init();
        if (!multi) ADV_LOG(Error) << "http: the transfer engine could not be created; every request will fail";
        return multi != nullptr;
    }

    void Start() {
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }

    void Stop() {
        if (!thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        Curl().multi_wakeup(multi);
        thread.join();
    }

    // The transport thread.
    void Run() {
        std::unordered_map<std::uint64_t, Transfer*> running;
        std::vector<Transfer*> start, ended;
        std::vector<std::uint64_t> cancel;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                start.swap(toStart);
                cancel.swap(toCancel);
            }
            for (Transfer* t : start) {
                if (Curl().multi_add_handle(multi, t->easy) == CURLM_OK) {
                    running.emplace(t->id, t);
                } else {
                    t->result = CURLE_FAILED_INIT;
                    std::snprintf(t->errorText, sizeof t->errorText, "the transfer could not be queued");
                    Release(t);
                    ended.push_back(t);
                }
            }
            start.clear();
            // Ids, not pointers: a transfer that ended meanwhile may have been
            // freed and its address reused by a new one.
            for (std::uint64_t id : cancel) {
                auto it = running.find(id);
                if (it == running.end()) continue;
                Transfer* t = it->second;
                running.erase(it);
                Curl().multi_remove_handle(multi, t->easy);
                Release(t);
                t->cancelled = true;
                ended.push_back(t);
            }
            cancel.clear();

            if (!running.empty()) {
                int stillRunning = 0;
                Curl().multi_perform(multi, &stillRunning);
                int queued = 0;
                while (CURLMsg* msg = Curl().multi_info_read(multi, &queued)) {
                    if (msg->msg != CURLMSG_DONE) continue;
                    char* priv = nullptr;
                    Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
                    auto* t = reinterpret_cast<Transfer*>(priv);
                    t->result = msg->data.result;
                    // msg points into the handle; it is not used after this.
                    Curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->status);
                    Curl().multi_remove_handle(multi, t->easy);
                    Release(t);
                    running.erase(t->id);
                    ended.push_back(t);
                }
            }
            if (!ended.empty()) {
                std::lock_guard<std::mutex> lock(mutex);
                finished.insert(finished.end(), ended.begin(), ended.end());
                ended.clear();
            }
            // Returns early on socket activity, on curl's own timers and on a
            // wake-up from the main thread.
            Curl().multi_poll(multi, nullptr, 0, IDLE_WAIT_MS, nullptr);
        }
        for (auto& [id, t] : running) {
            Curl().multi_remove_handle(multi, t->easy);
            Release(t);
        }
    }

    static void Release(Transfer* t) {
        Curl().easy_cleanup(t->easy);
        t->easy = nullptr;
    }

    // Main thread: the results of a transfer the transport handed back.
    static void Deliver(Transfer* t) {
        auto req = t->owner.lock();
        if (!req || t->cancelled) return;
        req->done_ = true;
        req->status_ = static_cast<int>(t->status);
        if (t->tooLarge) {
            req->error_ = "the body is larger than the " + std::to_string(t->maxBodyBytes) + " bytes allowed";
        } else if (t->result != CURLE_OK) {
            req->error_ = t->errorText[0] ? t->errorText : Curl().easy_strerror(t->result);
        } else if (t->status >= 400) {
            req->error_ = "HTTP " + std::to_string(t->status);
            if (!t->reason.empty()) req->error_ += " " + t->reason;
            req->body_ = std::move(t->body);
        } else {
            req->body_ = std::move(t->body);
        }
        if (req->HasError()) ADV_LOG(Debug) << "http: GET " << req->url_ << " failed: " << req->error_;
    }
};

Http& Http::Instance() {
    static Http http;
    return http;
}

Http::Http() : impl_(std::make_unique<Impl>()) {}

Http::~Http() {
    impl_->Stop();
    // The transport has let go of its handles; what is left was never
    // started or was handed back and not yet collected.
    for (auto& [id, t] : impl_->transfers)
        if (t->easy) Curl().easy_cleanup(t->easy);
    impl_->transfers.clear();
    if (impl_->multi) Curl().multi_cleanup(impl_->multi);
    if (impl_->started) Curl().global_cleanup();
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, std::int64_t maxBodyBytes) {
    std::shared_ptr<HttpRequest> req(new HttpRequest(url));
    auto fail = [&](const char* why) {
        req->done_ = true;
        req->error_ = why;
        ADV_LOG(Warn) << "http: GET " << url << " could not start: " << why;
        return req;
    };
    if (!impl_->Engine()) return fail("no transfer engine");

    auto t = std::make_unique<Transfer>();
    t->id = impl_->nextId++;
    t->owner = req;
    t->maxBodyBytes = std::max<std::int64_t>(0, maxBodyBytes);
    t->easy = Curl().easy_init();
    if (!t->easy) return fail("no transfer handle");

    CURL* e = t->easy;
    Curl().easy_setopt(e, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
    Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    Curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    Curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    Curl().easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A server (or whoever sits between) must not be able to send us to
    // file:// or any other scheme by a redirect.
    Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
    Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT, SecondsSetting("httpConnectTimeoutSeconds", 10));
    Curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, SecondsSetting("httpLowSpeedSeconds", 20));
    // A server that keeps a transfer alive a byte at a time never trips the
    // low-speed limit; this ends it all the same.
    Curl().easy_setopt(e, CURLOPT_TIMEOUT, SecondsSetting("httpTransferTimeoutSeconds", 600));
    Curl().easy_setopt(e, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);
    // Refuses at once a body whose announced length is too large; OnBody
    // stops one that grows too large without announcing it.
    if (t->maxBodyBytes > 0) Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBodyBytes));

    Transfer* started = t.get();
    impl_->transfers.emplace(t->id, std::move(t));
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->toStart.push_back(started);
    }
    impl_->Start();
    Curl().multi_wakeup(impl_->multi);
    return req;
}

void Http::Poll() {
    if (!impl_->multi) return;
    std::vector<Transfer*> ended;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        ended.swap(impl_->finished);
    }
    for (Transfer* t : ended) {
        Impl::Deliver(t);
        impl_->transfers.erase(t->id);
    }
    // Cancel what nobody waits for any more.
    std::vector<std::uint64_t> cancel;
    for (auto& [id, t] : impl_->transfers)
        if (!t->cancelRequested && t->owner.expired()) {
            t->cancelRequested = true;
            cancel.push_back(id);
        }
    if (!cancel.empty()) {
        {
            std::lock_guard<std::mutex> lock(impl_->mutex);
            impl_->toCancel.insert(impl_->toCancel.end(), cancel.begin(), cancel.end());
        }
        Curl().multi_wakeup(impl_->multi);
    }
}

std::size_t Http::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& [id, t] : impl_->transfers)
        if (!t->cancelRequested) ++n;
    return n;
}

} // namespace platform
