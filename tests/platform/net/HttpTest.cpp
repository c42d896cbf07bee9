#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "support/HttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using platform::Http;
using platform::HttpRequest;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string AllByteValues() {
    std::string s;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() / ("adv_http_" + std::to_string(::getpid())));
        WriteFile(*root_ / "bin.dat", AllByteValues());
        WriteFile(*root_ / "text.txt", "事件の記録\nline 2\n");
        WriteFile(*root_ / "empty.txt", "");
        for (int i = 0; i < 40; ++i)
            WriteFile(*root_ / "many" / (std::to_string(i) + ".txt"), std::string(1000 + i * 997, static_cast<char>('a' + i % 26)));
        server_ = new testsupport::HttpServer(root_->string());
    }
    static void TearDownTestSuite() {
        delete server_;
        fs::remove_all(*root_);
        delete root_;
    }
    void SetUp() override {
        ASSERT_TRUE(server_->Running());
        // Small time-outs so the stall case ends in about a second.
        platform::Settings::Instance().Set("httpLowSpeedSeconds", "1");
        platform::Settings::Instance().Set("httpConnectTimeoutSeconds", "2");
    }

    // The stepped frame loop: one poll per "frame" until every request is
    // done or the deadline passes. Returns the longest single poll.
    static Clock::duration PumpUntilDone(const std::vector<std::shared_ptr<HttpRequest>>& reqs,
                                         std::chrono::seconds deadline = std::chrono::seconds(15)) {
        Clock::duration longest{};
        const auto end = Clock::now() + deadline;
        while (Clock::now() < end) {
            auto t0 = Clock::now();
            Http::Instance().Poll();
            longest = std::max(longest, Clock::now() - t0);
            bool all = true;
            for (auto& r : reqs) all = all && r->IsDone();
            if (all) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return longest;
    }

    static std::string Url(const std::string& path) { return server_->Url(path); }

    static inline fs::path* root_ = nullptr;
    static inline testsupport::HttpServer* server_ = nullptr;
};

TEST_F(HttpTest, FetchesBytesAndTextUnchanged) {
    auto bin = Http::Instance().Get(Url("/bin.dat"));
    auto text = Http::Instance().Get(Url("/text.txt"));
    auto empty = Http::Instance().Get(Url("/empty.txt"));
    EXPECT_FALSE(bin->IsDone());
    PumpUntilDone({bin, text, empty});

    for (auto* r : {&bin, &text, &empty}) {
        ASSERT_TRUE((*r)->IsDone()) << (*r)->Url();
        EXPECT_FALSE((*r)->HasError()) << (*r)->Error();
        EXPECT_EQ((*r)->StatusCode(), 200);
    }
    const std::string expected = AllByteValues();
    EXPECT_EQ(bin->Bytes(), std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(text->Text(), "事件の記録\nline 2\n");
    EXPECT_TRUE(empty->Bytes().empty());
}

TEST_F(HttpTest, RedirectsAreFollowedUpToFive) {
    auto five = Http::Instance().Get(Url("/redirect/5"));
    auto six = Http::Instance().Get(Url("/redirect/6"));
    PumpUntilDone({five, six});
    ASSERT_TRUE(five->IsDone() && six->IsDone());
    EXPECT_FALSE(five->HasError()) << five->Error();
    EXPECT_EQ(five->Text(), "arrived");
    EXPECT_TRUE(six->HasError());
    EXPECT_EQ(six->StatusCode(), 302);
}

// Every kind of failure, all running at once: none may hold up the others or
// the frame, and each must end as an error with a reason.
TEST_F(HttpTest, FailuresEndAsErrorsWithoutBlockingTheFrame) {
    struct Case {
        std::string path;
        int status;          // expected status code
        const char* reason;  // expected in Error(), or "" for any text
    };
    const std::vector<Case> cases = {
        {"/status/404", 404, "HTTP 404 Not Found"},
        {"/status/500", 500, "HTTP 500"},
        {"/no-such-file", 404, "HTTP 404"},
        {"/reset", 0, ""},
        {"/truncated", 200, ""},
        {"/stall", 200, ""},
        {"/redirect-file", 302, ""},
    };
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (auto& c : cases) reqs.push_back(Http::Instance().Get(Url(c.path)));
    const auto started = Clock::now();
    auto longestPoll = PumpUntilDone(reqs);
    const auto took = Clock::now() - started;

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        ASSERT_TRUE(reqs[i]->IsDone());
        EXPECT_TRUE(reqs[i]->HasError());
        EXPECT_FALSE(reqs[i]->Error().empty());
        EXPECT_NE(reqs[i]->Error().find(cases[i].reason), std::string::npos) << reqs[i]->Error();
        EXPECT_EQ(reqs[i]->StatusCode(), cases[i].status);
        if (cases[i].status < 400) {
            EXPECT_TRUE(reqs[i]->Bytes().empty()) << "partial body handed out";
        }
    }
    // The stall ends by the low-speed time-out of one second, not by the
    // server giving up after a minute.
    EXPECT_LT(took, std::chrono::seconds(8));
    EXPECT_LT(longestPoll, std::chrono::milliseconds(250));
    EXPECT_EQ(Http::Instance().ActiveCount(), 0u);
}

TEST_F(HttpTest, RequestsThatCannotConnectFail) {
    // A port that was free a moment ago: nothing listens there.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x";

    std::vector<std::shared_ptr<HttpRequest>> reqs = {
        Http::Instance().Get(closedPort),
        Http::Instance().Get("ftp://127.0.0.1/file"),
        Http::Instance().Get("file:///etc/hostname"),
        Http::Instance().Get("not a url"),
    };
    PumpUntilDone(reqs);
    for (auto& r : reqs) {
        SCOPED_TRACE(r->Url());
        ASSERT_TRUE(r->IsDone());
        EXPECT_TRUE(r->HasError());
        EXPECT_EQ(r->StatusCode(), 0);
        EXPECT_TRUE(r->Bytes().empty());
    }
}

TEST_F(HttpTest, ManyRequestsAtOnce) {
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i) reqs.push_back(Http::Instance().Get(Url("/many/" + std::to_string(i) + ".txt")));
    EXPECT_EQ(Http::Instance().ActiveCount(), reqs.size());
    PumpUntilDone(reqs);
    for (size_t k = 0; k < reqs.size(); ++k) {
        int i = static_cast<int>(k % 40);
        ASSERT_TRUE(reqs[k]->IsDone()) << reqs[k]->Url();
        EXPECT_FALSE(reqs[k]->HasError()) << reqs[k]->Error();
        EXPECT_EQ(reqs[k]->Text(), std::string(1000 + i * 997, static_cast<char>('a' + i % 26)));
    }
    EXPECT_EQ(Http::Instance().ActiveCount(), 0u);
}

TEST_F(HttpTest, DroppingTheHandleCancelsTheTransfer) {
    auto kept = Http::Instance().Get(Url("/bin.dat"));
    {
        auto stalled = Http::Instance().Get(Url("/stall"));
        auto file = Http::Instance().Get(Url("/text.txt"));
        // Let both get under way before their owner lets go.
        for (int i = 0; i < 5; ++i) {
            Http::Instance().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    Http::Instance().Poll();
    PumpUntilDone({kept});
    EXPECT_FALSE(kept->HasError()) << kept->Error();
    EXPECT_EQ(Http::Instance().ActiveCount(), 0u);
}

} // namespace
