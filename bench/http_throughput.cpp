// Download throughput of the HTTP client over loopback: 200 files of 256 KB,
// 3 at a time (as the asset manager runs them), polled as the frame loop does.
//
// The server runs in this process and answers from memory with one writev per
// response, so the figure is the client's, not the server's.
#include "platform/net/Http.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int FILES = 200;
constexpr size_t FILE_BYTES = 256 * 1024;
constexpr int AT_ONCE = 3;

// Keep-alive HTTP/1.1 server for GET /f/<n>: every file is the same 256 KB.
class MemoryServer {
public:
    MemoryServer() : body_(FILE_BYTES) {
        for (size_t i = 0; i < body_.size(); ++i) body_[i] = static_cast<char>(i * 131 + 7);
        header_ = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  std::to_string(FILE_BYTES) + "\r\n\r\n";
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 64) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            std::perror("bench server");
            return;
        }
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~MemoryServer() {
        stopping_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        if (acceptor_.joinable()) acceptor_.join();
        ::close(listen_);
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
        for (auto& t : workers_) t.join();
        for (int fd : connections_) ::close(fd);
    }

    int Port() const { return port_; }

private:
    void AcceptLoop() {
        while (!stopping_) {
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (stopping_) return;
                continue;
            }
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.push_back(fd);
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        std::string in;
        char buf[4096];
        for (;;) {
            size_t end;
            while ((end = in.find("\r\n\r\n")) == std::string::npos) {
                ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) return;
                in.append(buf, static_cast<size_t>(n));
            }
            in.erase(0, end + 4);
            iovec iov[2] = {{const_cast<char*>(header_.data()), header_.size()}, {body_.data(), body_.size()}};
            size_t left = header_.size() + body_.size();
            int first = 0;
            while (left > 0) {
                ssize_t n = ::writev(fd, iov + first, 2 - first);
                if (n <= 0) return;
                left -= static_cast<size_t>(n);
                auto done = static_cast<size_t>(n);
                while (first < 2 && done >= iov[first].iov_len) done -= iov[first++].iov_len;
                if (first < 2) {
                    iov[first].iov_base = static_cast<char*>(iov[first].iov_base) + done;
                    iov[first].iov_len -= done;
                }
            }
        }
    }

    std::vector<char> body_;
    std::string header_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<int> connections_;
    std::vector<std::thread> workers_;
};

MemoryServer& Server() {
    static MemoryServer server;
    return server;
}

// One run: all files, AT_ONCE in flight, one Poll() per step. frame is the
// pause between steps (zero: as fast as the client can go).
bool DownloadAll(std::chrono::microseconds frame) {
    auto& http = platform::Http::Instance();
    const std::string base = "http://127.0.0.1:" + std::to_string(Server().Port()) + "/f/";
    std::deque<std::shared_ptr<platform::HttpRequest>> running;
    int next = 0, finished = 0;
    bool ok = true;
    while (finished < FILES) {
        while (static_cast<int>(running.size()) < AT_ONCE && next < FILES) running.push_back(http.Get(base + std::to_string(next++)));
        http.Poll();
        for (auto it = running.begin(); it != running.end();) {
            if (!(*it)->IsDone()) {
                ++it;
                continue;
            }
            ok = ok && !(*it)->HasError() && (*it)->Bytes().size() == FILE_BYTES;
            ++finished;
            it = running.erase(it);
        }
        if (frame.count() > 0) std::this_thread::sleep_for(frame);
    }
    return ok;
}

void BM_HttpThroughput(benchmark::State& state) {
    const std::chrono::microseconds frame(state.range(0));
    if (Server().Port() == 0) {
        state.SkipWithError("no server");
        return;
    }
    DownloadAll(std::chrono::microseconds(0)); // warm the connection pool
    for (auto _ : state) {
        if (!DownloadAll(frame)) {
            state.SkipWithError("a download failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FILES * static_cast<int64_t>(FILE_BYTES));
    state.counters["files"] = benchmark::Counter(static_cast<double>(state.iterations()) * FILES, benchmark::Counter::kIsRate);
}

// Polling flat out, and paced like a 60 Hz frame loop. Paced, a file takes two
// polls (one sends the request, the next reads the answer), so 3 at a time
// tops out near 3 * 30 files a second however fast the network is.
BENCHMARK(BM_HttpThroughput)->Arg(0)->ArgName("frame_us")->UseRealTime()->Unit(benchmark::kMillisecond)
    ->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_HttpThroughput)->Arg(16667)->ArgName("frame_us")->UseRealTime()->Unit(benchmark::kMillisecond)
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
