// Download throughput over loopback: 200 files of 256 KB, 3 at a time.
//
// BM_HttpThroughput drives the HTTP client alone, polled as the frame loop
// does; BM_GameDownload runs the real download run (content list, asset
// manager queue, files saved to a data folder) through the scene manager's
// frames, paced at 60 Hz. Both report files a frame ("files_per_frame").
//
// The server runs in this process and answers from memory with one writev per
// response, so the figure is the client's, not the server's.
#include "common/download/AssetBundleListLoader.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "platform/scene/SceneManager.h"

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
#include <algorithm>
#include <deque>
#include <filesystem>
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
        list_ = "{\"files\":[";
        for (int i = 0; i < FILES; ++i)
            list_ += std::string(i ? "," : "") + "{\"name\":\"gallery/f" + std::to_string(i) +
                     ".bundle\",\"version\":1,\"type\":1,\"size\":" + std::to_string(FILE_BYTES) + "}";
        list_ += "]}";
        listHeader_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      std::to_string(list_.size()) + "\r\n\r\n";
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
            // Every GET is a file, except the content list.
            const bool list = in.compare(0, 12, "GET /assets/") == 0 && in.find("/assets/a.json") < end;
            in.erase(0, end + 4);
            iovec iov[2] = {{const_cast<char*>(header_.data()), header_.size()}, {body_.data(), body_.size()}};
            if (list) iov[0] = {const_cast<char*>(listHeader_.data()), listHeader_.size()};
            if (list) iov[1] = {const_cast<char*>(list_.data()), list_.size()};
            size_t left = iov[0].iov_len + iov[1].iov_len;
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
    std::string header_, list_, listHeader_;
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
// pause between steps (zero: as fast as the client can go). steps counts the
// polls.
bool DownloadAll(std::chrono::microseconds frame, int& steps) {
    steps = 0;
    auto& http = platform::Http::Instance();
    const std::string base = "http://127.0.0.1:" + std::to_string(Server().Port()) + "/f/";
    std::deque<std::shared_ptr<platform::HttpRequest>> running;
    int next = 0, finished = 0;
    bool ok = true;
    // As in the frame loop: the poll first, then new requests in the same
    // step, which the next poll can bring back done.
    while (static_cast<int>(running.size()) < AT_ONCE && next < FILES) running.push_back(http.Get(base + std::to_string(next++)));
    while (finished < FILES) {
        http.Poll();
        ++steps;
        for (auto it = running.begin(); it != running.end();) {
            if (!(*it)->IsDone()) {
                ++it;
                continue;
            }
            ok = ok && !(*it)->HasError() && (*it)->Bytes().size() == FILE_BYTES;
            ++finished;
            it = running.erase(it);
        }
        while (static_cast<int>(running.size()) < AT_ONCE && next < FILES) running.push_back(http.Get(base + std::to_string(next++)));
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
    int steps = 0;
    DownloadAll(std::chrono::microseconds(0), steps); // warm the connection pool
    long long allSteps = 0;
    for (auto _ : state) {
        if (!DownloadAll(frame, steps)) {
            state.SkipWithError("a download failed");
            return;
        }
        allSteps += steps;
    }
    state.counters["files_per_frame"] =
        static_cast<double>(state.iterations()) * FILES / static_cast<double>(std::max(1LL, allSteps));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FILES * static_cast<int64_t>(FILE_BYTES));
    state.counters["files"] = benchmark::Counter(static_cast<double>(state.iterations()) * FILES, benchmark::Counter::kIsRate);
}

// Polling flat out, and paced like a 60 Hz frame loop. Paced, the bound is 3
// files a frame: a request made in one frame can be done by the next poll.
BENCHMARK(BM_HttpThroughput)->Arg(0)->ArgName("frame_us")->UseRealTime()->Unit(benchmark::kMillisecond)
    ->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_HttpThroughput)->Arg(16667)->ArgName("frame_us")->UseRealTime()->Unit(benchmark::kMillisecond)
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The download run in the game's frame loop: list, queue, saving, progress.
void BM_GameDownload(benchmark::State& state) {
    if (Server().Port() == 0) {
        state.SkipWithError("no server");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path user = fs::temp_directory_path() / ("adv_bench_download_" + std::to_string(::getpid()));
    platform::Paths::SetUserDir(user.string());
    platform::Settings::Instance().Set("contentBaseUrl", "http://127.0.0.1:" + std::to_string(Server().Port()));
    auto& scenes = platform::SceneManager::Instance();
    const auto frame = std::chrono::microseconds(16667);
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(user);
        fs::create_directories(user);
        scenes.Reset();
        scenes.AddFrameHook(platform::FramePhase::BeforeUpdate, [] { platform::Http::Instance().Poll(); });
        Common::AssetBundleListLoader::ResetForTests();
        auto* loader = Common::AssetBundleListLoader::Create("a.json", nullptr);
        // Until the list is in, so that the figure is the files' alone.
        while (!loader->Files()) {
            scenes.Frame(1.0f / 60);
            std::this_thread::sleep_for(frame);
        }
        state.ResumeTiming();
        while (!loader->Finished()) {
            auto next = std::chrono::steady_clock::now() + frame;
            scenes.Frame(1.0f / 60);
            ++frames;
            std::this_thread::sleep_until(next);
        }
    }
    scenes.Reset();
    fs::remove_all(user);
    state.counters["files_per_frame"] = static_cast<double>(state.iterations()) * FILES / static_cast<double>(frames);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FILES * static_cast<int64_t>(FILE_BYTES));
}

BENCHMARK(BM_GameDownload)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
