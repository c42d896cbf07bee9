// The content download against a server that misbehaves on purpose: each row
// is one hostile answer for one entry of the list (beside an honest entry),
// run through the size check and the download run against the test server
// process on loopback. A row says what the player sees (the download dialog
// closing by itself, or the network-error dialog that the error handler
// opens), the size the question asks for, and what lies on the device after.
#include "DownloadFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Common::AssetBundleListLoader;
using Common::ManagedResources;
using downloadtest::Bytes;
using downloadtest::DownloadTest;

enum class Sees { DialogCloses, NetworkError };

struct Scenario {
    const char* what;
    // The hostile entry as it stands in the list (a JSON object).
    std::string entry;
    Sees sees;
    // The size the question before the download shows (the honest entry
    // alone is 4 bytes).
    std::int64_t asked;
    // Whether a file of the hostile entry's name is on the device after.
    bool kept = false;
    // The transfer time limit for the row, in seconds.
    int transferSeconds = 600;
};

std::string Entry(const std::string& jsonName, int version, int type, long long size) {
    return "{\"name\":\"" + jsonName + "\",\"version\":" + std::to_string(version) + ",\"type\":" + std::to_string(type) +
           ",\"size\":" + std::to_string(size) + "}";
}

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.what; }

const std::string LONG_NAME = "bg/" + std::string(30000, 'a') + ".bundle";
// Replaced by the test with a real archive that expands far beyond its size.
const std::string BOMB = "bg/bomb.bundle";

const Scenario SCENARIOS[] = {
    {"a name of 30,000 characters is left out", Entry(LONG_NAME, 1, 1, 5), Sees::DialogCloses, 4},
    {"a negative size is left out, so the question shows the true total", Entry("bg/neg.bundle", 1, 1, -2000000000),
     Sees::DialogCloses, 4},
    {"control characters in a name are left out and never reach the log raw",
     Entry("bg/\\u001b[2J\\nW forged.bundle", 1, 1, 7), Sees::DialogCloses, 4},
    {"a body shorter than the listed size", Entry("bg/fault/bytes/50", 1, 1, 100), Sees::NetworkError, 104},
    {"a body longer than the listed size", Entry("bg/fault/bytes/150", 1, 1, 100), Sees::NetworkError, 104},
    {"a body cut short with no length header", Entry("bg/fault/nolength/50", 1, 1, 100), Sees::NetworkError, 104},
    {"an endless body for a small file", Entry("bg/fault/endless", 1, 1, 100), Sees::NetworkError, 104},
    {"400 MB announced for a small file", Entry("bg/fault/announce-huge", 1, 1, 100), Sees::NetworkError, 104},
    {"a drip of two bytes a second outlasts the transfer time limit", Entry("bg/fault/drip", 1, 1, 100),
     Sees::NetworkError, 104, false, 2},
    {"a connection reset", Entry("bg/fault/reset", 1, 1, 10), Sees::NetworkError, 14},
    {"a body shorter than its length header", Entry("bg/fault/truncated", 1, 1, 1000), Sees::NetworkError, 1004},
    {"an error status whose reason holds control characters", Entry("bg/fault/evil-reason", 1, 1, 10),
     Sees::NetworkError, 14},
    {"a redirect to a file on the device", Entry("bg/fault/redirect-file", 1, 1, 10), Sees::NetworkError, 14},
    {"a size of 0 says nothing, so any honest body is kept", Entry("bg/fault/bytes/30", 1, 1, 0), Sees::DialogCloses, 4,
     true},
    {"a zip bomb as a bundle", BOMB, Sees::NetworkError, -1},
};

class HostileServerTest : public DownloadTest, public ::testing::WithParamInterface<Scenario> {
protected:
    void TearDown() override {
        platform::Settings::Instance().Set("httpTransferTimeoutSeconds", "600");
        DownloadTest::TearDown();
    }
    int errors = 0;
    // The hostile entry's name as the device stores it.
    static std::string NameOf(const std::string& entry) {
        return nlohmann::json::parse(entry)["name"].get<std::string>();
    }
};

TEST_P(HostileServerTest, ThePlayerSeesTheOutcomeAndOnlyWholeFilesAreKept) {
    const Scenario& s = GetParam();
    platform::Settings::Instance().Set("httpTransferTimeoutSeconds", std::to_string(s.transferSeconds));
    Common::AssetBundleListLoaderSettings::ErrorCallback = [this] { ++errors; };

    std::string hostile = s.entry;
    std::int64_t asked = s.asked;
    if (hostile == BOMB) {
        // 16 MB of zeros: some sixteen kilobytes on the wire.
        const std::string zeros(16 * 1024 * 1024, '\0');
        const Bytes bomb = MakeBundle(server / "assets/android" / BOMB, "bomb", zeros);
        hostile = Entry(BOMB, CrcOf(bomb), 0, static_cast<long long>(bomb.size()));
        asked = 4 + static_cast<std::int64_t>(bomb.size());
    }
    Serve("bg/good.bundle", "good");
    ServeList("{\"files\":[" + hostile + "," + Entry("bg/good.bundle", 1, 1, 4) + "]}");

    std::vector<std::int64_t> sizes;
    AssetBundleListLoader::Check("a.json", [&](std::int64_t size, bool) { sizes.push_back(size); });
    ASSERT_TRUE(Until([&] { return !sizes.empty(); }));
    EXPECT_EQ(sizes, std::vector<std::int64_t>{asked});

    std::vector<int> progress;
    AssetBundleListLoader* l = AssetBundleListLoader::Create("a.json", [&](int n, bool) { progress.push_back(n); });
    ASSERT_TRUE(Until([&] { return l->Finished() || (errors > 0 && !progress.empty()); }, 30000));
    Until([] { return false; }, 5);

    EXPECT_EQ(errors > 0 ? Sees::NetworkError : Sees::DialogCloses, s.sees);
    EXPECT_EQ(l->Finished(), s.sees == Sees::DialogCloses);
    EXPECT_EQ(ReadFile(user / "bg/good.bundle"), "good") << "the honest entry completes either way";
    const std::string name = NameOf(hostile);
    if (name.size() < 255) {
        EXPECT_EQ(downloadtest::fs::exists(user / name), s.kept);
        EXPECT_EQ(ManagedResources::IsDownloaded(name), s.kept);
    }
    for (const auto& f : downloadtest::fs::recursive_directory_iterator(user))
        EXPECT_NE(f.path().extension(), ".tmp") << f.path();
    if (s.sees == Sees::DialogCloses) {
        // The kept copy records what the device holds, nothing else.
        auto kept = nlohmann::json::parse(ReadFile(user / "a.json"));
        EXPECT_EQ(kept["files"].size(), s.kept ? 2u : 1u);
    } else {
        EXPECT_FALSE(downloadtest::fs::exists(user / "a.json")) << "an unfinished run writes no kept copy";
        EXPECT_GE(Logged("AssetFile is not loaded."), 1u);
    }
    for (const std::string& line : log)
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r' || c == '\x1b'; }))
            << line;
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileServerTest, ::testing::ValuesIn(SCENARIOS));

// The list itself: a list that never ends is cut off and is a failure of
// the check, not a process that runs out of memory.
TEST_F(DownloadTest, AListWithoutEndIsCutOffAndReportedAsANetworkError) {
    int errors = 0;
    Common::AssetBundleListLoaderSettings::ErrorCallback = [&] { ++errors; };
    std::vector<std::int64_t> sizes;
    AssetBundleListLoader::Check("fault/endless", [&](std::int64_t size, bool) { sizes.push_back(size); });
    ASSERT_TRUE(Until([&] { return errors == 1; }, 30000));
    EXPECT_TRUE(sizes.empty()) << "no question without a list";
    EXPECT_GE(Logged("larger than the"), 1u);
}

} // namespace
