// The asset manager's queue and bundle cache against a real server.
#include "DownloadFixture.h"

#include "common/download/ContentServer.h"
#include "platform/resources/ContentBundle.h"

#include <ctime>
#include <map>
#include <optional>
#include <set>

namespace {

using Common::AssetManager;
using downloadtest::Bytes;
using downloadtest::DownloadTest;

// Adds nothing to the shared fixture; the class exists so that these tests run under a suite name
// of their own, with the fixture's server and frame loop.
class AssetManagerTest : public DownloadTest {};

TEST_F(AssetManagerTest, RequestsStartInQueueOrderThreeAtATimeAndLeaveTheStepAfterTheyFinish) {
    std::vector<std::string> done;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "bg/f" + std::to_string(i) + ".bundle";
        Serve(name, std::string(static_cast<size_t>(100 + i), 'x'));
        AssetManager::LoadAssetFile(
            name, [&](auto bytes, const std::string& n, int v) {
                // A fatal assert leaves only this callback, not the test. The name is then not
                // added to done, and the wait below runs out instead of reaching ten.
                ASSERT_TRUE(bytes);
                EXPECT_EQ(v, 7);
                done.push_back(n);
            }, 7);
    }
    AssetManager* m = AssetManager::Instance();
    // Loading only queues: all ten requests are there before the first frame, and none has left.
    ASSERT_EQ(m->QueueLength(), 10u);
    Frame();
    std::vector<int> statuses;
    for (const auto& r : m->Requests()) statuses.push_back(r.Get()->status);
    // Status 1 is a running request and 0 one still waiting; 2, looked for below, is a finished
    // one.
    EXPECT_EQ(statuses, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m->gameObject()->name(), "AssetManager");
    EXPECT_EQ(m->Requests()[0].Get()->gameObject()->name(), "AssetFileRequest");

    // Whenever one finishes, it is gone at the next step and the next queued
    // one runs in its place.
    int most = 0;
    // Addresses seen as finished at the previous look. They are only compared, not followed,
    // because those requests may be gone by now.
    std::set<const Common::AssetBundleRequest*> finished;
    // Until calls this once more after it has held, with no frame between. That does no harm,
    // since the queue is empty by then and no request can be seen as finished twice.
    ASSERT_TRUE(Until([&] {
        int running = 0, queued = 0;
        std::set<const Common::AssetBundleRequest*> finishedNow;
        for (const auto& r : m->Requests()) {
            const Common::AssetBundleRequest* q = r.Get();
            EXPECT_FALSE(finished.count(q)) << "a finished request leaves at the next step";
            if (q->status == 2) finishedNow.insert(q);
            running += q->status == 1;
            queued += q->status == 0;
        }
        // While anything waits, the three places are taken by running requests or ones that have
        // just finished, such as 2 running and 1 finished. Once nothing waits, places stay empty
        // and the sum may drop.
        if (queued > 0) {
            EXPECT_EQ(running + static_cast<int>(finishedNow.size()), 3);
        }
        finished = finishedNow;
        most = std::max(most, running);
        // Ten callbacks alone are not enough, because a finished request stays in the list until
        // the next step.
        return done.size() == 10 && m->QueueLength() == 0;
    }));
    EXPECT_EQ(most, 3);
}

TEST_F(AssetManagerTest, FileFetchesReportTheBodyOrNoneOnEachKindOfFailure) {
    Serve("bg/empty.bundle", "");
    struct Case {
        std::string name;
        bool bytes;
    } const cases[] = {{"bg/empty.bundle", true},   {"bg/missing.bundle", false}, {"fault/status/500", false},
                       {"fault/reset", false},      {"fault/truncated", false}};
    // The optional keeps "reported with no bytes" apart from "reported with 0 bytes"; a plain size
    // could not tell the empty file from a failure.
    std::map<std::string, std::optional<size_t>> got;
    // The five rows are queued together and share three places, so a failure that kept its place
    // could stall the rows behind it.
    for (const Case& c : cases)
        AssetManager::LoadAssetFile(
            c.name, [&](auto bytes, const std::string& n, int) {
                got[n] = bytes ? std::optional<size_t>(bytes->size()) : std::nullopt;
            }, 0);
    // The names differ, so the size of the map counts the reports, failures included.
    ASSERT_TRUE(Until([&] { return got.size() == std::size(cases); }));
    for (const Case& c : cases) {
        EXPECT_EQ(got[c.name].has_value(), c.bytes) << c.name;
        if (c.bytes) {
            EXPECT_EQ(*got[c.name], 0u) << "an empty body is an empty array, not none";
        }
    }
}

TEST_F(AssetManagerTest, BundlesAreCheckedCachedByVersionAndReplaced) {
    const Bytes v1 = MakeBundle(server / "assets/android/ch/ch001.bundle", "ch001", "first");
    // The checksum of the whole archive is also the version passed to the load. Flipping its
    // lowest bit, as the first loads do, gives a version that cannot match.
    const std::int32_t crc1 = CrcOf(v1);
    std::vector<std::pair<bool, int>> reports;
    auto cb = [&](std::shared_ptr<platform::ContentBundle> b, const std::string&, int v) {
        reports.emplace_back(b != nullptr, v);
    };
    // A wrong checksum gives none and caches nothing.
    EXPECT_FALSE(AssetManager::LoadAssetBundle("ch/ch001.bundle", cb, crc1 ^ 1));
    ASSERT_TRUE(Until([&] { return reports.size() == 1; }));
    EXPECT_FALSE(reports[0].first);
    EXPECT_FALSE(AssetManager::GetAssetBundle("ch/ch001.bundle"));
    EXPECT_FALSE(AssetManager::LoadAssetBundle("ch/ch001.bundle", cb, crc1 ^ 1)) << "none is never answered from the cache";
    ASSERT_TRUE(Until([&] { return reports.size() == 2; }));

    EXPECT_FALSE(AssetManager::LoadAssetBundle("ch/ch001.bundle", cb, crc1));
    ASSERT_TRUE(Until([&] { return reports.size() == 3; }));
    ASSERT_TRUE(reports[2].first);
    // Holding this pointer keeps the old bundle object alive after the cache has let it go, so its
    // state can still be asked for below.
    std::shared_ptr<platform::ContentBundle> first = AssetManager::GetAssetBundle("ch/ch001.bundle");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->LoadAsset("ch001"), Bytes({'f', 'i', 'r', 's', 't'}));

    // The same version: at once, before the call returns, and nothing queued.
    Frame();
    EXPECT_EQ(AssetManager::LoadAssetBundle("ch/ch001.bundle", cb, crc1), first);
    EXPECT_EQ(reports.size(), 4u);
    // The frame stepped before this load let the previous request leave the queue, so a length of
    // 0 speaks for this call alone.
    EXPECT_EQ(AssetManager::Instance()->QueueLength(), 0u);

    // Another version replaces it and closes the old one.
    const Bytes v2 = MakeBundle(server / "assets/android/ch/ch001.bundle", "ch001", "second");
    EXPECT_FALSE(AssetManager::LoadAssetBundle("ch/ch001.bundle", cb, CrcOf(v2)));
    ASSERT_TRUE(Until([&] { return reports.size() == 5; }));
    EXPECT_TRUE(reports[4].first);
    // The test still holds a reference, so the bundle was closed by the replacement and not by its
    // last owner going away.
    EXPECT_FALSE(first->IsOpen());
    EXPECT_NE(AssetManager::GetAssetBundle("ch/ch001.bundle"), first);
    AssetManager::ClearCache();
    EXPECT_FALSE(AssetManager::GetAssetBundle("ch/ch001.bundle"));
}

TEST(ContentServerTest, AddressesAndNames) {
    platform::Settings::Instance().Set("contentBaseUrl", "http://cdn.example");
    std::tm t{};
    // The year counts from 1900 and the month from 0, so 2 is March and the stamp begins 20260304.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 5;
    t.tm_min = 6;
    t.tm_sec = 7;
    // With -1, mktime works out daylight saving itself. The stamp is in local time, so 05:06:07
    // comes back as 050607.
    t.tm_isdst = -1;
    const std::time_t now = std::mktime(&t);
    EXPECT_EQ(Common::ContentServer::ListUrl("a.json", now), "http://cdn.example/assets/a.json?t=20260304050607");
    // A name that already has a query gets the stamp after "&", as a second "?" would not start a
    // new parameter.
    EXPECT_EQ(Common::ContentServer::ListUrl("a.json?k=1", now), "http://cdn.example/assets/a.json?k=1&t=20260304050607");
    EXPECT_EQ(Common::ContentServer::ListUrl("a.json", now), Common::ContentServer::ListUrl("a.json", now));
    EXPECT_NE(Common::ContentServer::ListUrl("a.json", now), Common::ContentServer::ListUrl("a.json", now + 1));
    EXPECT_EQ(Common::ContentServer::EntryUrl("bg/bg001.bundle"), "http://cdn.example/assets/android/bg/bg001.bundle");
    // The slash stays a separator, while the space, "?", "=" and "#" are escaped, so an entry name
    // cannot begin a query or a fragment.
    EXPECT_EQ(Common::ContentServer::EntryUrl("bg/a b?x=1#y"), "http://cdn.example/assets/android/bg/a%20b%3Fx%3D1%23y");
    EXPECT_EQ(AssetManager::GetAssetBundleLocation(), "assets/android");
    platform::Settings::Instance().Set("contentBaseUrl", "");

    // Near misses that must pass: "prefs.datum" only begins like a reserved name, and
    // "prefs.dat.tmp" and "config.json" are harmless below a top folder.
    for (const char* ok : {"bg/bg001.bundle", "gallery/sub/g01.bundle", "sound/se/se01.bundle", "prefs/x.bundle",
                           "prefs.datum/x.bundle", "bg/prefs.dat.tmp", "bg/config.json", "json/a.bundle"})
        EXPECT_TRUE(Common::ContentServer::IsSafeName(ok)) << ok;
    // A name needs a folder and a file, so "a.json" fails alone, as do absolute paths, dot or
    // empty steps, backslashes, drive letters and control characters.
    for (const char* bad : {"", "a.json", "config.json", "/etc/passwd", "../x/y", "bg/../../y", "bg/./y", "bg//y",
                            "bg\\..\\y", "C:/y", "bg/", "bg/y\n"})
        EXPECT_FALSE(Common::ContentServer::IsSafeName(bad)) << bad;
    // A top folder named like one of the data folder's own files would block
    // that file's writes for good.
    for (const char* own : {"prefs.dat/x.bundle", "prefs.dat.tmp/x.bundle", "prefs.dat.bak/x", "prefs.dat.bad/x",
                            "prefs.dat.bad.3/x", "Prefs.DAT.tmp/x", "config.json/x.bundle", "config.json.tmp/x",
                            "a.json.tmp/x.bundle", "a.JSON/x"})
        EXPECT_FALSE(Common::ContentServer::IsSafeName(own)) << own;
}

} // namespace
