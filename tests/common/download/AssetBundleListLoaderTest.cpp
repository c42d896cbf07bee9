// The content list's check and download runs against a real server and a
// real data folder.
#include "DownloadFixture.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using Common::AssetBundleListLoader;
using Common::ManagedResources;
using downloadtest::DownloadTest;
using downloadtest::fs::path;

// The key order and the lack of spaces matter: tests compare this text with the dump of entries
// from the rewritten list, which matches only when both are written alike. The name is inserted
// without escaping, so it must hold no quotes or backslashes.
std::string Entry(const std::string& name, int version, int type, int size) {
    return "{\"name\":\"" + name + "\",\"version\":" + std::to_string(version) + ",\"type\":" + std::to_string(type) +
           ",\"size\":" + std::to_string(size) + "}";
}
// A body of exactly the size its list entry gives: the text, padded.
std::string Body(const std::string& text, size_t size) { return text + std::string(size - text.size(), '.'); }
// With no entries this gives {"files":[]}, the same text the loader writes for a run that recorded
// nothing.
std::string List(const std::vector<std::string>& entries) {
    std::string s = "{\"files\":[";
    for (size_t i = 0; i < entries.size(); ++i) s += (i ? "," : "") + entries[i];
    return s + "]}";
}

// Holds what the callbacks deliver: the completed counts of a download run, the byte totals of a
// check and the number of failures. The download fixture provides the server and device folders.
class ListLoaderTest : public DownloadTest {
protected:
    // The device already holds bg/old.bundle (kept at version 2), a file the
    // kept copy does not record, and one kept at a higher version.
    void DeviceWithOldContent() {
        // Device and server texts differ for the same name, so reading a file afterwards tells
        // whether it was fetched or left alone.
        WriteFile(user / "bg/old.bundle", "old on device");
        WriteFile(user / "ch/unrecorded.bundle", "stale");
        WriteFile(user / "map/newer.bundle", "newer on device");
        // The kept copy has the same name as the server's list. Its last entry is missing from the
        // server and should disappear when the copy is rewritten.
        WriteFile(user / "a.json", List({Entry("bg/old.bundle", 2, 1, 0), Entry("map/newer.bundle", 9, 1, 0),
                                         Entry("item/gone.bundle", 1, 1, 0)}));
        Serve("bg/old.bundle", "old on server");
        Serve("ch/unrecorded.bundle", Body("fresh", 200));
        Serve("map/newer.bundle", "newer on server");
        Serve("memo/new.bundle", Body("new", 800));
        // The first and third sizes do not match the served texts; that does no harm, because the
        // kept versions 2 and 9 are not below the listed 2 and 5 and so neither file is fetched.
        ServeList(List({Entry("bg/old.bundle", 2, 1, 100), Entry("ch/unrecorded.bundle", 1, 1, 200),
                        Entry("map/newer.bundle", 5, 1, 400), Entry("memo/new.bundle", 3, 1, 800)}));
    }
    std::vector<int> progress;
    std::vector<std::int64_t> sizes;
    int errors = 0;
};

TEST_F(ListLoaderTest, TheSizeCheckCountsOnlyWhatIsMissingOrOutOfDate) {
    DeviceWithOldContent();
    AssetBundleListLoader* l = AssetBundleListLoader::Check("a.json", [&](std::int64_t s, bool r) {
        EXPECT_TRUE(r);
        sizes.push_back(s);
    });
    EXPECT_EQ(l->gameObject()->name(), "AssetBundleListLoader_Check");
    EXPECT_EQ(l->Status(), 3);
    ASSERT_TRUE(Until([&] { return !sizes.empty(); }));
    // Unrecorded (200) and new (800); equal (100) and higher (400) kept versions are up to date.
    EXPECT_EQ(sizes, std::vector<std::int64_t>{1000});
    // The condition never holds, so this simply lets more frames pass in which a wrongly started
    // download would show itself.
    Until([] { return false; }, 5);
    EXPECT_EQ(l->Status(), 3) << "a check never downloads";
    EXPECT_FALSE(downloadtest::fs::exists(user / "memo/new.bundle"));
}

// The run first fetches the list, then walks its entries: those up to date complete on the spot,
// the others are downloaded and stored. Each completion raises the count passed to the callback,
// and the kept copy is rewritten at the end.
TEST_F(ListLoaderTest, TheDownloadRunFetchesStoresRegistersAndRewritesTheKeptCopy) {
    DeviceWithOldContent();
    AssetBundleListLoader* l = AssetBundleListLoader::Create("a.json", [&](int n, bool r) {
        EXPECT_TRUE(r);
        progress.push_back(n);
    });
    EXPECT_EQ(l->gameObject()->name(), "AssetBundleListLoader");
    EXPECT_FALSE(ManagedResources::IsDownloaded("bg/old.bundle"));
    ASSERT_TRUE(Until([&] { return l->Files() != nullptr; }));
    // Having the list does not start the entries yet; the status moves from 0 to 1 on the next
    // frame.
    EXPECT_EQ(l->Status(), 0);
    // The first driver frame: the two up-to-date entries complete at once.
    Frame();
    EXPECT_EQ(l->Status(), 1);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    // Registration ignores letter case, and it covers files that were already up to date as well
    // as fetched ones.
    EXPECT_TRUE(ManagedResources::IsDownloaded("BG/OLD.bundle"));
    ASSERT_TRUE(Until([&] { return l->Finished(); }));
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ReadFile(user / "bg/old.bundle"), "old on device") << "up to date: not fetched";
    EXPECT_EQ(ReadFile(user / "map/newer.bundle"), "newer on device");
    EXPECT_EQ(ReadFile(user / "ch/unrecorded.bundle"), Body("fresh", 200));
    EXPECT_EQ(ReadFile(user / "memo/new.bundle"), Body("new", 800));
    for (const char* n : {"ch/unrecorded.bundle", "map/newer.bundle", "memo/new.bundle"})
        EXPECT_TRUE(ManagedResources::IsDownloaded(n)) << n;
    // Up-to-date entries as recorded before, fetched ones with size 0, in
    // the order they completed; the entry gone from the server drops out.
    auto kept = nlohmann::ordered_json::parse(ReadFile(user / "a.json"));
    ASSERT_EQ(kept["files"].size(), 4u);
    EXPECT_EQ(kept["files"][0].dump(), Entry("bg/old.bundle", 2, 1, 0));
    // Version 9 stays as recorded on the device; taking over the server's 5 would make the record
    // older than the file.
    EXPECT_EQ(kept["files"][1].dump(), Entry("map/newer.bundle", 9, 1, 0));
    // The two downloads may complete in either order, so they are compared as a set, while the
    // entries before them have a fixed place.
    std::set<std::string> fetched{kept["files"][2].dump(), kept["files"][3].dump()};
    EXPECT_EQ(fetched, (std::set<std::string>{Entry("ch/unrecorded.bundle", 1, 1, 0), Entry("memo/new.bundle", 3, 1, 0)}));
}

// rStep counts entries started and step entries completed, and their difference may not exceed
// 100. Of the 250 entries the first frame therefore starts 100 and queues them all, and further
// ones start only as earlier ones complete.
TEST_F(ListLoaderTest, AtMostAHundredEntriesAreOutstandingAndAnEmptyListFinishesAtOnce) {
    std::vector<std::string> entries;
    for (int i = 0; i < 250; ++i) {
        const std::string name = "gallery/g" + std::to_string(i) + ".bundle";
        Serve(name, std::to_string(i));
        // The listed size is the length of the served text, for example 3 for entry 249.
        entries.push_back(Entry(name, 1, 1, static_cast<int>(std::to_string(i).size())));
    }
    ServeList(List(entries));
    AssetBundleListLoader* l = AssetBundleListLoader::Create("a.json", [&](int n, bool) { progress.push_back(n); });
    ASSERT_TRUE(Until([&] { return l->Files() != nullptr; }));
    Frame();
    EXPECT_EQ(l->rStep, 100);
    EXPECT_EQ(Common::AssetManager::Instance()->QueueLength(), 100u);
    ASSERT_TRUE(Until([&] {
        // Checked inside the wait, so the limit is tested at each poll of the run and not just at
        // its end.
        EXPECT_LE(l->rStep - l->step, 100);
        return l->Finished();
    }));
    EXPECT_EQ(progress.size(), 250u);
    EXPECT_EQ(progress.back(), 250);
    EXPECT_EQ(ReadFile(user / "gallery/g249.bundle"), "249");

    ServeList(List({}));
    // A null progress callback is allowed. The kept copy, which held 250 entries, is replaced by
    // an empty list.
    AssetBundleListLoader* empty = AssetBundleListLoader::Create("a.json", nullptr);
    ASSERT_TRUE(Until([&] { return empty->Finished(); }));
    EXPECT_EQ(ReadFile(user / "a.json"), "{\"files\":[]}");
}

// A failed step stays pending until Retry is called, whether it is the list itself or a single
// entry. The list fails once and two entries fail once each, which makes three errors; after the
// second retry the run ends with no further error.
TEST_F(ListLoaderTest, EveryFailureReachesTheHandlerAndEachFailedEntryCompletesExactlyOnceAfterRetry) {
    Common::AssetBundleListLoaderSettings::ErrorCallback = [&] { ++errors; };
    // No list yet: the list fetch fails and waits for a retry.
    AssetBundleListLoader* l = AssetBundleListLoader::Create("a.json", [&](int n, bool) { progress.push_back(n); });
    ASSERT_TRUE(Until([&] { return errors == 1; }));
    EXPECT_FALSE(l->Files());
    Serve("bg/ok.bundle", "ok");
    ServeList(List({Entry("bg/ok.bundle", 1, 1, 2), Entry("bg/late1.bundle", 1, 1, 1),
                    Entry("bg/late2.bundle", 1, 1, 1)}));
    AssetBundleListLoader::Retry();
    // Both missing entries fail before anyone retries.
    ASSERT_TRUE(Until([&] { return errors == 3; }));
    // Logged is compared with a number here: it counts the matching lines, one for each missing
    // entry.
    EXPECT_EQ(Logged("AssetFile is not loaded."), 2u);
    ASSERT_TRUE(Until([&] { return !progress.empty(); }));
    Until([] { return false; }, 10);
    // The first count comes from the one file that exists. Failed entries neither advance the
    // count nor hold back the others.
    EXPECT_EQ(progress, std::vector<int>{1});
    Serve("bg/late1.bundle", "1");
    Serve("bg/late2.bundle", "2");
    AssetBundleListLoader::Retry();
    AssetBundleListLoader::Retry(); // a second call with nothing failed since repeats nothing
    ASSERT_TRUE(Until([&] { return l->Finished(); }));
    Until([] { return false; }, 10);
    // A late entry reports the next count once when it finally succeeds; a repeated request would
    // show up as a fourth number.
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l->Step(), 3);
    EXPECT_EQ(errors, 3);
}

// For type 0 the version field carries the bundle's checksum, so a mismatch between list and file
// counts as a failed load like a missing file does. Fetching alone is not enough: the entry
// completes only once the checksum agrees.
TEST_F(ListLoaderTest, ABundleEntryWithAWrongChecksumFailsUntilTheServerHasTheRightOne) {
    Common::AssetBundleListLoaderSettings::ErrorCallback = [&] { ++errors; };
    const auto good = MakeBundle(dir / "good.bundle", "x001", "picture");
    // The bundle has the expected name inside but other content, so only the checksum can tell it
    // from the good one.
    MakeBundle(server / "assets/android/bg/x001.bundle", "x001", "tampered");
    ServeList(List({Entry("bg/x001.bundle", CrcOf(good), 0, 10)}));
    std::vector<std::int64_t> size;
    AssetBundleListLoader::Check("a.json", [&](std::int64_t s, bool) { size.push_back(s); });
    ASSERT_TRUE(Until([&] { return !size.empty(); }));
    EXPECT_EQ(size[0], 10) << "a bundle always counts";
    AssetBundleListLoader* l = AssetBundleListLoader::Create("a.json", [&](int n, bool) { progress.push_back(n); });
    ASSERT_TRUE(Until([&] { return errors == 1; }));
    EXPECT_EQ(Logged("AssetFile is not loaded.(bg/x001.bundle)"), 1u);
    downloadtest::fs::copy_file(dir / "good.bundle", server / "assets/android/bg/x001.bundle",
                                downloadtest::fs::copy_options::overwrite_existing);
    // Replacing the file on the server changes nothing by itself; the failed entry is requested
    // again only through this call.
    AssetBundleListLoader::Retry();
    ASSERT_TRUE(Until([&] { return l->Finished(); }));
    EXPECT_EQ(progress, std::vector<int>{1});
    EXPECT_FALSE(ManagedResources::IsDownloaded("bg/x001.bundle")) << "bundles serve no resource";
    // The bundle completes its entry but leaves no trace in the device folder or the kept copy.
    // That fits the size check above, where it counted its full 10 bytes.
    EXPECT_EQ(ReadFile(user / "a.json"), "{\"files\":[]}");
    EXPECT_FALSE(downloadtest::fs::exists(user / "bg/x001.bundle"));
}

// Rejected entries are dropped while the list is read: they raise no error, do not count as
// progress and leave the rest of the run working. A list that cannot be read at all is a failure
// instead.
TEST_F(ListLoaderTest, NamesThatWouldLeaveTheContentFoldersAreLeftOutAndABrokenListIsAFailure) {
    Common::AssetBundleListLoaderSettings::ErrorCallback = [&] { ++errors; };
    WriteFile(dir / "outside.txt", "untouched");
    Serve("bg/safe.bundle", "safe");
    // This file is really served, so its absence on the device shows that the name was refused and
    // not merely that nothing was found. The name has no folder part.
    Serve("config.json", "evil");
    // Seven entries, six of them dropped: four for their names, one for a version given as text
    // and one for 4294967296, which is 2 to the power of 32 and does not fit in 32 bits.
    ServeList(List({Entry("../../outside.txt", 1, 1, 5), Entry("/tmp/abs.bundle", 1, 1, 5), Entry("config.json", 1, 1, 5),
                    Entry("bg/../../../outside.txt", 1, 1, 5), Entry("bg/safe.bundle", 1, 1, 4),
                    "{\"name\":\"bg/n.bundle\",\"version\":\"1\",\"type\":1,\"size\":1}",
                    "{\"name\":\"bg/big.bundle\",\"version\":4294967296,\"type\":1,\"size\":1}"}));
    AssetBundleListLoader* l = AssetBundleListLoader::Create("a.json", nullptr);
    ASSERT_TRUE(Until([&] { return l->Finished(); }));
    ASSERT_TRUE(l->Files());
    EXPECT_EQ(l->Files()->files.size(), 1u);
    EXPECT_EQ(ReadFile(dir / "outside.txt"), "untouched");
    EXPECT_FALSE(downloadtest::fs::exists(user / "config.json"));
    EXPECT_EQ(ReadFile(user / "bg/safe.bundle"), "safe");
    EXPECT_EQ(Logged("left out"), 6u);
    EXPECT_EQ(errors, 0);

    // The four cases are text that is no JSON, an object without the files key, an array at the
    // top, and files given as an object. Each must report one error and leave the run at status 0
    // without a list.
    for (const char* broken : {"not json", "{\"nofiles\":[]}", "[1,2]", "{\"files\":{}}"}) {
        ServeList(broken);
        errors = 0;
        AssetBundleListLoader* b = AssetBundleListLoader::Create("a.json", nullptr);
        ASSERT_TRUE(Until([&] { return errors == 1; })) << broken;
        EXPECT_FALSE(b->Files()) << broken;
        EXPECT_EQ(b->Status(), 0) << broken;
    }
}

TEST_F(ListLoaderTest, FilesAreWrittenWholeAndAFileInTheWayOfAFolderIsNoSuccess) {
    // The cut falls at the earlier of the last backslash and the last "/".
    const std::pair<std::string, std::string> cuts[] = {
        {"a/b/c.bundle", "a/b"}, {"a\\b\\c", "a\\b"}, {"c", "c"},     {"", ""},
        {"a\\b/c", "a"},       {"a/b\\c", "a"},       {"/c", ""},     {"a/b/", "a/b"},
    };
    // In "a\b/c" the last backslash is at 1 and the last slash at 3, so the cut at 1 leaves "a".
    // If only one kind occurs its last position is used, and a path with neither comes back whole,
    // as "c" does.
    for (const auto& [path, folder] : cuts) EXPECT_EQ(AssetBundleListLoader::DeleteFilenameInPath(path), folder) << path;
    // The very long name checks that the cut does not depend on a fixed path length.
    EXPECT_EQ(AssetBundleListLoader::DeleteFilenameInPath("bg/" + std::string(100000, 'a')), "bg");
    EXPECT_EQ(AssetBundleListLoader::GetFilePath("bg/x"), user.string() + "/bg/x");
    EXPECT_TRUE(AssetBundleListLoader::SaveFile("bg/deep/x.bundle", std::string("data")));
    // The folders bg and deep are created on the way, and no file with the added .tmp ending may
    // remain beside the finished one.
    EXPECT_EQ(ReadFile(user / "bg/deep/x.bundle"), "data");
    EXPECT_FALSE(downloadtest::fs::exists(user / "bg/deep/x.bundle.tmp"));
    // A path that leads out of the data folder is refused with false, even when SaveFile is called
    // directly and not through a list.
    EXPECT_FALSE(AssetBundleListLoader::SaveFile("../x", std::string("data")));
    // A file where the folder should be: the entry is not registered and not
    // recorded, but the run finishes.
    WriteFile(user / "ch", "a file named like the folder");
    Serve("ch/c1.bundle", "c1");
    ServeList(List({Entry("ch/c1.bundle", 1, 1, 2)}));
    AssetBundleListLoader* l = AssetBundleListLoader::Create("a.json", nullptr);
    // A failed write still completes the entry, so finishing a run does not prove that each file
    // was stored; registration and the kept copy tell that. Since the file goes unrecorded, a
    // later run will count it as missing again.
    ASSERT_TRUE(Until([&] { return l->Finished(); }));
    EXPECT_FALSE(ManagedResources::IsDownloaded("ch/c1.bundle"));
    EXPECT_EQ(ReadFile(user / "a.json"), "{\"files\":[]}");
}

} // namespace
