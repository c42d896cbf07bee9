/*
 * Checks resource loading against real files that each test writes into a temporary asset folder.
 * The fixture registers a loader for a test asset type, empties the cache and zeroes a load
 * counter before each test, so the counter tells a shared asset from one read again. Blocking
 * loads are judged by their result and by the log. Background loads only progress while frames
 * run, so those tests step the scene manager and look at the request between frames. The last
 * tests read raw streaming files, whose paths keep their extension.
 */
#include "platform/core/Paths.h"
#include "platform/render/Font.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

using namespace platform;

namespace {

// Keeps the path its loader was given, which lets a test see which of several candidate files was
// chosen.
class Blob : public Asset {
public:
    std::string file;
};

// Raised on entry to LoadBlob, so a load that then throws is counted too.
int g_blobLoads = 0;

std::shared_ptr<Asset> LoadBlob(const std::string& file) {
    ++g_blobLoads;
    if (file.find("throws") != std::string::npos) throw std::runtime_error("broken blob");
    auto b = std::make_shared<Blob>();
    b->file = file;
    return b;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        Time::Reset();
        Resources::ClearCache();
        Resources::RegisterLoader<Blob>({".blob", "raw"}, LoadBlob);
        g_blobLoads = 0;
        // The first three bytes are the UTF-8 byte-order mark, so the file holds 3 + 5 = 8 bytes.
        // The last hex escape ends at 'h' because that is not a hex digit; text starting with a to
        // f would be swallowed by it.
        assets.Write("Resources/Texts/hello.txt", "\xEF\xBB\xBFhello");
        // The blobs can be empty because LoadBlob looks only at the file name.
        assets.Write("Resources/Data/one.blob", "");
        assets.Write("Resources/Data/two.raw", "");
        assets.Write("Resources/Data/two.blob", "");
    }
    void TearDown() override {
        Resources::ClearCache();
        SceneManager::Instance().Reset();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) SceneManager::Instance().Frame(1.0f / 60);
    }
    testsupport::TempAssets assets;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndSharesWhileHeld) {
    auto text = Resources::Load<TextAsset>("Texts/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");            // byte-order mark dropped from the text
    EXPECT_EQ(text->bytes().size(), 8u);         // but kept in the bytes
    EXPECT_EQ(text->resourcePath, "Texts/hello");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello"), text);

    // The first registered extension that exists wins.
    auto two = Resources::Load<Blob>("Data/two");
    ASSERT_TRUE(two);
    EXPECT_NE(two->file.find("two.blob"), std::string::npos);
    ASSERT_TRUE(Resources::Load<Blob>("Data/one"));

    // The cache holds no asset alive by itself: once released it is read again.
    std::weak_ptr<Blob> weak = two;
    two.reset();
    EXPECT_TRUE(weak.expired());
    const int before = g_blobLoads;
    EXPECT_TRUE(Resources::Load<Blob>("Data/two"));
    EXPECT_EQ(g_blobLoads, before + 1);
}

TEST_F(ResourcesTest, MissingOrMiscasedResourceGivesNullAndALogLine) {
    EXPECT_FALSE(Resources::Load<TextAsset>("texts/hello")); // paths are case-sensitive
    EXPECT_FALSE(Resources::Load<TextAsset>("Texts/Hello"));
    EXPECT_FALSE(Resources::Load<TextAsset>("Texts/nothing"));
    EXPECT_FALSE(Resources::Load<Blob>("Texts/hello")); // no file with a Blob extension
    EXPECT_EQ(assets.Count({"not found", "texts/hello"}), 1u) << assets.AllLog();
    EXPECT_EQ(assets.Count({"not found", "Texts/nothing"}), 1u) << assets.AllLog();
    // Asked for again every frame (as a missing font is), it is reported once.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(Resources::Load<TextAsset>("Texts/nothing"));
        EXPECT_FALSE(Font::Default());
    }
    // Still one line after four requests for this path: one before the loop and three in it.
    EXPECT_EQ(assets.Count({"not found", "Texts/nothing"}), 1u) << assets.AllLog();
    EXPECT_EQ(assets.Count({"default font", "missing"}), 1u) << assets.AllLog();

    // Being local to this test, the type cannot have had a loader registered elsewhere. The path
    // names a real file, so the null comes from the lacking loader.
    class Unregistered : public Asset {};
    EXPECT_FALSE(Resources::Load<Unregistered>("Texts/hello"));
    EXPECT_EQ(assets.Count({"no loader"}), 1u) << assets.AllLog();
}

TEST_F(ResourcesTest, LoaderFailureIsLoggedNotThrown) {
    assets.Write("Resources/Data/throws.blob", "");
    EXPECT_FALSE(Resources::Load<Blob>("Data/throws"));
    EXPECT_EQ(assets.Count({"broken blob"}), 1u) << assets.AllLog();
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedBeforeTheFileSystem) {
    // A real file just outside Resources/, reachable by "..".
    assets.Write("secret.blob", "");
    // If ".." parts were merely dropped, "Data/../../secret" would become "Data/secret" and find
    // this file, so the test also rules out that kind of clean-up.
    assets.Write("Resources/Data/secret.blob", "");
    // Several of these would reach the existing Data/one.blob if normalised, such as "./Data/one"
    // and "Data//one". They are refused for their form, not because a file is lacking.
    for (const char* path : {"/etc/passwd", "../secret", "Data/../../secret", "Data/../Data/one", "./Data/one",
                             "Data//one", "Data/one/", "", "Data\\one", ".."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_FALSE(Resources::Load<Blob>(path));
        EXPECT_FALSE(Resources::FindFile(path, {".blob"}));
    }
    // The explicit length keeps the NUL and the x after it: 8 + 1 + 1 = 10 characters. Without it
    // the string would end at the NUL and name the valid Data/one.
    EXPECT_FALSE(Resources::Load<Blob>(std::string("Data/one\0x", 10)));
    EXPECT_EQ(g_blobLoads, 0);
    EXPECT_TRUE(Resources::IsSafePath("Prefabs/Adv/RootCommand"));
    // Two dots are refused as a whole path part, not inside a longer name.
    EXPECT_TRUE(Resources::IsSafePath("a..b/c.d"));
}

// Records, from inside the frame, what a background request looks like.
class Asker : public Component {
public:
    std::shared_ptr<ResourceRequest<TextAsset>> req;
    // -1 means not yet; both are frame numbers once set.
    long long askedIn = -1, doneIn = -1;
    bool doneInLateUpdateOfAskingFrame = false;

protected:
    void Update() override {
        // The else keeps the asking call from testing the request, so doneIn is the first later
        // Update that sees it done.
        if (!req) {
            req = Resources::LoadAsync<TextAsset>("Texts/hello");
            askedIn = Time::frameCount();
        } else if (req->isDone() && doneIn < 0) {
            doneIn = Time::frameCount();
        }
    }
    void LateUpdate() override {
        // The frames match only after Update has set req, so the pointer is valid here.
        if (Time::frameCount() == askedIn) doneInLateUpdateOfAskingFrame = req->isDone();
    }
};

TEST_F(ResourcesTest, BackgroundLoadCompletesOnALaterFrame) {
    auto* asker = SceneObject::Create("asker")->AddComponent<Asker>();
    Step(); // asks in its first Update
    ASSERT_TRUE(asker->req);
    EXPECT_FALSE(asker->req->isDone());
    EXPECT_FALSE(asker->doneInLateUpdateOfAskingFrame);
    Step();
    EXPECT_EQ(asker->doneIn, asker->askedIn + 1);
    ASSERT_TRUE(asker->req->asset());
    EXPECT_EQ(asker->req->asset()->text(), "hello");
    // The asset is the one a blocking load shares.
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello"), asker->req->asset());
}

TEST_F(ResourcesTest, BackgroundLoadOutsideTheFrameAndMissingOnes) {
    auto found = Resources::LoadAsync<TextAsset>("Texts/hello");
    auto missing = Resources::LoadAsync<TextAsset>("Texts/none");
    auto unsafe = Resources::LoadAsync<TextAsset>("../x");
    auto dropped = Resources::LoadAsync<Blob>("Data/one");
    // Letting go of the only handle withdraws the request: the loader is never called, yet nothing
    // stays pending.
    dropped.reset();
    EXPECT_FALSE(found->isDone());
    EXPECT_FALSE(missing->isDone());
    Step();
    EXPECT_TRUE(found->isDone());
    EXPECT_TRUE(found->asset());
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());
    EXPECT_TRUE(unsafe->isDone());
    EXPECT_FALSE(unsafe->asset());
    EXPECT_EQ(g_blobLoads, 0); // nobody waited for it
    EXPECT_EQ(Resources::PendingCount(), 0u);
    EXPECT_EQ(assets.Count({"not found", "Texts/none"}), 1u) << assets.AllLog();

    // After the scene manager is reset (its hooks forgotten), background
    // loads still complete.
    SceneManager::Instance().Reset();
    auto again = Resources::LoadAsync<TextAsset>("Texts/hello");
    Step();
    EXPECT_TRUE(again->isDone());
}

class Waiter : public Component {
public:
    std::shared_ptr<TextAsset> got;
    long long resumedIn = -1, askedIn = -1;

protected:
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        auto req = Resources::LoadAsync<TextAsset>("Texts/hello");
        askedIn = Time::frameCount();
        // The local req lives in the coroutine frame, so the request stays held during the wait.
        co_await WaitDone{req};
        got = req->asset();
        resumedIn = Time::frameCount();
    }
};

TEST_F(ResourcesTest, RoutineWaitsForABackgroundLoad) {
    auto* w = SceneObject::Create("w")->AddComponent<Waiter>();
    Step(3);
    ASSERT_TRUE(w->got);
    EXPECT_EQ(w->got->text(), "hello");
    EXPECT_GT(w->resumedIn, w->askedIn);
}

TEST_F(ResourcesTest, StreamingAssetsAreReadWholeWithSafePaths) {
    assets.Write("StreamingAssets/Adv/Tbl/title_conf.json", "{\"data\":[]}");
    // Lies beside StreamingAssets, where both ".." paths below would lead.
    assets.Write("outside.txt", "no");
    auto a = Resources::ReadStreamingAsset("Adv/Tbl/title_conf.json");
    ASSERT_TRUE(a);
    EXPECT_EQ(std::string(a->begin(), a->end()), "{\"data\":[]}");
    // A leading slash means the folder's root.
    EXPECT_EQ(Resources::ReadStreamingAssetText("/Adv/Tbl/title_conf.json"), "{\"data\":[]}");

    EXPECT_FALSE(Resources::ReadStreamingAsset("Adv/Tbl/none.json"));
    EXPECT_EQ(assets.Count({"none.json"}), 1u) << assets.AllLog();
    EXPECT_FALSE(Resources::ReadStreamingAsset("Adv/Tbl")); // a folder
    for (const char* bad : {"../outside.txt", "Adv/../../outside.txt", "", "/"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Resources::ReadStreamingAsset(bad));
    }
    // One line for each bad path. The missing file and the folder above also give null but are not
    // counted as refused.
    EXPECT_EQ(assets.Count({"refused"}), 4u) << assets.AllLog();
}

TEST_F(ResourcesTest, StreamingAssetsFollowTheChosenFolder) {
    assets.Write("elsewhere/x.bin", "abc");
    // Reads after this call use the new folder, so x.bin is found without a StreamingAssets part
    // in its path.
    Paths::SetStreamingAssetsDir(assets.Dir() + "/elsewhere");
    auto a = Resources::ReadStreamingAsset("x.bin");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), 3u);
}

} // namespace
