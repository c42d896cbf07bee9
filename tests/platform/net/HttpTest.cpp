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
        // Time-outs far beyond what a loaded machine takes to answer over
        // loopback: only the stall test below waits for one, with its own.
        platform::Settings::Instance().Set("httpLowSpeedSeconds", "60");
        platform::Settings::Instance().Set("httpConnectTimeoutSeconds", "60");
    }

    // The stepped frame loop: one poll per "frame" until every request is
    // done. The bound only ends a run that would otherwise hang; the tests
    // then fail on what is not done.
    static void PumpUntilDone(const std::vector<std::shared_ptr<HttpRequest>>& reqs) {
        const auto end = Clock::now() + std::chrono::seconds(240);
        while (Clock::now() < end) {
            Http::Instance().Poll();
            bool all = true;
            for (auto& r : reqs) all = all && r->IsDone();
            if (all) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Lets the server answer /held/<name>.
    static void Release(const std::string& name) { WriteFile(*root_ / (name + ".release"), ""); }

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

// Every kind of failure, all running at once beside a request the server
// does not answer yet: each ends as an error with a reason while that one is
// still waiting, so none was held up by another.
TEST_F(HttpTest, FailuresEndAsErrorsWithoutWaitingForOtherTransfers) {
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
        {"/redirect-file", 302, ""},
    };
    auto held = Http::Instance().Get(Url("/held/failures"));
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (auto& c : cases) reqs.push_back(Http::Instance().Get(Url(c.path)));
    PumpUntilDone(reqs);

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
    EXPECT_FALSE(held->IsDone());
    EXPECT_EQ(Http::Instance().ActiveCount(), 1u);
    Release("failures");
    PumpUntilDone({held});
    EXPECT_EQ(held->Text(), "failures");
    EXPECT_EQ(Http::Instance().ActiveCount(), 0u);
}

TEST_F(HttpTest, AStalledTransferEndsByTheLowSpeedLimit) {
    // The server sends the headers, then nothing until it shuts down a
    // minute later: the low-speed limit ends the transfer, and says so.
    platform::Settings::Instance().Set("httpLowSpeedSeconds", "1");
    auto stall = Http::Instance().Get(Url("/stall"));
    PumpUntilDone({stall});
    ASSERT_TRUE(stall->IsDone());
    EXPECT_TRUE(stall->HasError());
    EXPECT_NE(stall->Error().find("too slow"), std::string::npos) << stall->Error();
    EXPECT_EQ(stall->StatusCode(), 200);
    EXPECT_TRUE(stall->Bytes().empty()) << "partial body handed out";
}

TEST_F(HttpTest, PollingNeverWaitsForATransferAndResultsArriveAsTheServerAnswers) {
    auto first = Http::Instance().Get(Url("/held/first"));
    auto second = Http::Instance().Get(Url("/held/second"));
    // The server answers neither until told: each poll comes back with both
    // still under way.
    for (int i = 0; i < 20; ++i) {
        Http::Instance().Poll();
        ASSERT_FALSE(first->IsDone()) << "poll " << i;
        ASSERT_FALSE(second->IsDone()) << "poll " << i;
    }
    EXPECT_EQ(Http::Instance().ActiveCount(), 2u);
    // The one started later is answered first, and arrives first.
    Release("second");
    PumpUntilDone({second});
    ASSERT_TRUE(second->IsDone());
    EXPECT_EQ(second->Text(), "second");
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(Http::Instance().ActiveCount(), 1u);
    Release("first");
    PumpUntilDone({first});
    ASSERT_TRUE(first->IsDone());
    EXPECT_FALSE(first->HasError()) << first->Error();
    EXPECT_EQ(first->Text(), "first");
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
        auto held = Http::Instance().Get(Url("/held/dropped"));
        auto file = Http::Instance().Get(Url("/text.txt"));
        Http::Instance().Poll();
        EXPECT_FALSE(held->IsDone());
    }
    // The owner let go of both: the next poll cancels them and counts them
    // no longer, though the server has not answered one of them.
    Http::Instance().Poll();
    EXPECT_LE(Http::Instance().ActiveCount(), 1u);
    PumpUntilDone({kept});
    ASSERT_TRUE(kept->IsDone());
    EXPECT_FALSE(kept->HasError()) << kept->Error();
    const std::string expected = AllByteValues();
    EXPECT_EQ(kept->Bytes(), std::vector<std::uint8_t>(expected.begin(), expected.end()));
    Http::Instance().Poll();
    EXPECT_EQ(Http::Instance().ActiveCount(), 0u);
    Release("dropped");
}

} // namespace
