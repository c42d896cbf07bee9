/*
 * Tests how ManagedResources picks between a built-in resource and a downloaded content file, with
 * both sources faked in memory. The fixture's one World holds the contents, a frame counter and a
 * record of what was asked for, and the fake backend and the objects it hands out all refer to it.
 * A test fills World, makes a load and then reads both the result and the record. Asynchronous
 * steps complete only when the test raises World::frame. ManagedResources keeps its registrations
 * and backend between calls, so the fixture resets both around each test.
 */
#include "common/resources/ManagedResources.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using Common::ContentFile;
using Common::ManagedResourceRequest;
using Common::ManagedResources;
using Common::PendingAsset;
using Common::PendingContentFile;

namespace {

// from says which source the asset was put into, so a test can tell the built-in picture from the
// downloaded one of the same path.
struct Picture : platform::Asset {
    explicit Picture(std::string f) : from(std::move(f)) {}
    std::string from;
};
// A second kind without data, for asking for a resource under the wrong type.
struct Clip : platform::Asset {};

// Built-in resources and content files in memory. Background steps finish
// when the test moves the frame on past the frame they were begun in.
struct World {
    int frame = 0;
    std::map<std::string, std::shared_ptr<platform::Asset>> builtIn;                      // path -> asset
    std::map<std::string, std::map<std::string, std::shared_ptr<platform::Asset>>> files; // file -> assets
    // In the order of the calls and with misses included, since the fakes record a request before
    // they look it up.
    std::vector<std::string> builtInAsked, filesOpened, assetsAsked;
    // Raised by FakeFile's constructor and lowered by its destructor, so 0 means that no content
    // file is still held open.
    int openFiles = 0;
};

// The answer is fixed at construction and only held back: begun in frame 0, it is not done in
// frame 0 and is done from frame 1 on. Asset() is null before that and also when nothing was
// found, so IsDone() is needed to tell the two apart.
class FakePending : public PendingAsset {
public:
    FakePending(World& w, std::shared_ptr<platform::Asset> a) : w_(w), begun_(w.frame), a_(std::move(a)) {}
    bool IsDone() override { return w_.frame > begun_; }
    std::shared_ptr<platform::Asset> Asset() override { return IsDone() ? a_ : nullptr; }

private:
    World& w_;
    int begun_;
    std::shared_ptr<platform::Asset> a_;
};

class FakeFile : public ContentFile {
public:
    FakeFile(World& w, std::map<std::string, std::shared_ptr<platform::Asset>> assets) : w_(w), assets_(std::move(assets)) {
        ++w_.openFiles;
    }
    ~FakeFile() override { --w_.openFiles; }
    std::shared_ptr<platform::Asset> LoadAsset(const std::string& name, std::type_index kind) override {
        w_.assetsAsked.push_back(name);
        auto it = assets_.find(name);
        if (it == assets_.end()) return nullptr;
        // typeid on a reference gives the type of the object itself, so a Picture held as an Asset
        // still compares as a Picture. The match is exact: asking for the base type Asset would
        // find nothing.
        const platform::Asset& asset = *it->second;
        if (std::type_index(typeid(asset)) != kind) return nullptr;
        return it->second;
    }
    std::unique_ptr<PendingAsset> LoadAssetAsync(const std::string& name, std::type_index kind) override {
        // The lookup runs now, so the name is recorded when the request is begun. The pending
        // object shares ownership of the asset and does not need this file to stay open.
        return std::make_unique<FakePending>(w_, LoadAsset(name, kind));
    }

private:
    World& w_;
    std::map<std::string, std::shared_ptr<platform::Asset>> assets_;
};

// Take() moves the file out, so it yields it once and null after that. A file that could not be
// opened is a null f_: the opening still becomes done, and the caller has to check what it takes.
class FakeOpening : public PendingContentFile {
public:
    FakeOpening(World& w, std::unique_ptr<ContentFile> f) : w_(w), begun_(w.frame), f_(std::move(f)) {}
    bool IsDone() override { return w_.frame > begun_; }
    std::unique_ptr<ContentFile> Take() override { return std::move(f_); }

private:
    World& w_;
    int begun_;
    std::unique_ptr<ContentFile> f_;
};

class FakeBackend : public Common::ResourceBackend {
public:
    explicit FakeBackend(World& w) : w_(w) {}
    std::shared_ptr<platform::Asset> LoadBuiltIn(const std::string& path, std::type_index kind) override {
        w_.builtInAsked.push_back(path);
        auto it = w_.builtIn.find(path);
        if (it == w_.builtIn.end()) return nullptr;
        const platform::Asset& asset = *it->second;
        if (std::type_index(typeid(asset)) != kind) return nullptr;
        return it->second;
    }
    std::unique_ptr<PendingAsset> LoadBuiltInAsync(const std::string& path, std::type_index kind) override {
        return std::make_unique<FakePending>(w_, LoadBuiltIn(path, kind));
    }
    std::unique_ptr<ContentFile> OpenContentFile(const std::string& filePath) override {
        w_.filesOpened.push_back(filePath);
        auto it = w_.files.find(filePath);
        // Null stands for a file that will not open, which the tests keep apart from one that
        // opens but lacks the asset.
        if (it == w_.files.end()) return nullptr;
        // Each opening gets a FakeFile with its own copy of the map, so clearing World::files
        // later does not touch a file already open.
        return std::make_unique<FakeFile>(w_, it->second);
    }
    std::unique_ptr<PendingContentFile> OpenContentFileAsync(const std::string& filePath) override {
        // The file is created here and counts in openFiles from this frame on, although it is
        // handed over in a later one.
        return std::make_unique<FakeOpening>(w_, OpenContentFile(filePath));
    }

private:
    World& w_;
};

class ManagedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs going on at the same time out of each other's
        // folder.
        userDir_ = std::filesystem::temp_directory_path() /
                   (std::string("adv_managed_resources_") + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        oldUser_ = platform::Paths::UserDir();
        platform::Paths::SetUserDir(userDir_.string());
        ManagedResources::ResetForTests();
        ManagedResources::SetBackend(std::make_unique<FakeBackend>(w_));
        w_.builtIn["Bg/bg000"] = std::make_shared<Picture>("built-in");
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        // The fake backend holds a reference to w_, which dies with the fixture, so it has to be
        // replaced before then.
        ManagedResources::SetBackend(nullptr);
        ManagedResources::ResetForTests();
        platform::Paths::SetUserDir(oldUser_);
        std::filesystem::remove_all(userDir_);
    }
    std::string Downloaded(const std::string& name) { return userDir_.string() + "/" + name; }
    // Gives "none" for a null pointer as well as for an asset that is not a Picture, so tests can
    // compare text without checking for null first.
    static std::string From(const std::shared_ptr<platform::Asset>& a) {
        auto p = std::dynamic_pointer_cast<Picture>(a);
        return p ? p->from : "none";
    }
    // Polls like a caller's routine: once per frame until done.
    static int FramesUntilDone(ManagedResourceRequest& req, World& w) {
        int frames = 0;
        // The limit of 10 makes a request that never completes fail the caller's check on the
        // count, where it would otherwise loop for ever. A request that is done at once gives 0.
        while (!req.isDone() && frames < 10) {
            ++w.frame;
            ++frames;
        }
        return frames;
    }

    World w_;
    std::filesystem::path userDir_;
    std::string oldUser_;
};

// The bundle name is the lower-cased path cut at its first dot, plus .bundle. That dot may sit in
// a folder name: x.y/z is cut to x and gives x.bundle. The asset name is the last part of the
// path, lower-cased but with its extension, so A/B/c.ext gives c.ext. The mark is the bundle name
// without .bundle.
TEST_F(ManagedResourcesTest, NamingRule) {
    struct Case {
        const char *path, *bundle, *asset, *mark;
    } cases[] = {
        {"Bg/bg000", "bg/bg000.bundle", "bg000", "bg/bg000"},
        {"A/B/c.ext", "a/b/c.bundle", "c.ext", "a/b/c"},
        {"Plain", "plain.bundle", "plain", "plain"},
        {"x.y/z", "x.bundle", "z", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ManagedResources::GetBundleName(c.path), c.bundle) << c.path;
        EXPECT_EQ(ManagedResources::GetAssetName(c.path), c.asset) << c.path;
        EXPECT_EQ(ManagedResources::GetMarkKey(ManagedResources::GetBundleName(c.path)), c.mark) << c.path;
    }
    EXPECT_EQ(ManagedResources::GetMarkKey("BG/BG000.BUNDLE"), "bg/bg000");
    EXPECT_EQ(ManagedResources::GetDownloadedFilePath("Bg/bg000"), Downloaded("bg/bg000.bundle"));
    // The path of a list name is the same as that of its resource path.
    EXPECT_EQ(ManagedResources::GetDownloadedFilePath("bg/bg000.bundle"), Downloaded("bg/bg000.bundle"));
    EXPECT_EQ(ManagedResources::GetStreamingAssetsFilePath("Bg/bg000"),
              platform::Paths::StreamingAssetsDir() + "/android/bg/bg000.bundle");
}

TEST_F(ManagedResourcesTest, WithoutRegistrationEveryLoadIsBuiltIn) {
    // The file is there but was never registered; the load has to go by the registration and not
    // even open it.
    w_.files[Downloaded("bg/bg000.bundle")]["bg000"] = std::make_shared<Picture>("downloaded");
    EXPECT_EQ(From(ManagedResources::Load<Picture>("Bg/bg000")), "built-in");
    EXPECT_TRUE(w_.filesOpened.empty());
    // Looked up in the caller's own letter case.
    EXPECT_EQ(ManagedResources::Load<Picture>("bg/BG000"), nullptr);
    EXPECT_EQ(w_.builtInAsked.back(), "bg/BG000");
    // Another kind than the resource's counts as none.
    EXPECT_EQ(ManagedResources::Load<Clip>("Bg/bg000"), nullptr);
    EXPECT_FALSE(ManagedResources::IsDownloaded("bg/bg000.bundle"));
}

TEST_F(ManagedResourcesTest, ARegisteredFileAnswersForItsPath) {
    w_.files[Downloaded("bg/bg000.bundle")]["bg000"] = std::make_shared<Picture>("downloaded");
    ManagedResources::SetDownloaded("bg/bg000.bundle");
    // A list name and a resource path come down to the same mark, bg/bg000, so either form finds
    // the registration in any letter case.
    EXPECT_TRUE(ManagedResources::IsDownloaded("BG/BG000.bundle"));
    EXPECT_TRUE(ManagedResources::IsDownloaded("Bg/bg000"));
    EXPECT_FALSE(ManagedResources::StreamingAssetExists("bg/bg000.bundle"));

    EXPECT_EQ(From(ManagedResources::Load<Picture>("Bg/bg000")), "downloaded");
    EXPECT_EQ(w_.filesOpened, std::vector<std::string>{Downloaded("bg/bg000.bundle")});
    EXPECT_EQ(w_.assetsAsked, std::vector<std::string>{"bg000"});
    EXPECT_EQ(w_.openFiles, 0) << "the file is closed after each load";
    EXPECT_TRUE(w_.builtInAsked.empty());
}

// Once the registered file opens, its answer is final: lacking bg000 gives null and the built-in
// picture is not tried. Only a file that cannot be opened, as after files.clear() below, sends the
// load on to the built-in one.
TEST_F(ManagedResourcesTest, AFileWithoutTheAssetGivesNoneButOneThatWillNotOpenFallsBack) {
    w_.files[Downloaded("bg/bg000.bundle")]["other"] = std::make_shared<Picture>("downloaded");
    ManagedResources::SetDownloaded("bg/bg000.bundle");
    EXPECT_EQ(ManagedResources::Load<Picture>("Bg/bg000"), nullptr);
    EXPECT_TRUE(w_.builtInAsked.empty());

    w_.files.clear();
    EXPECT_EQ(From(ManagedResources::Load<Picture>("Bg/bg000")), "built-in");
}

TEST_F(ManagedResourcesTest, BuiltInRequestsCompleteOnALaterFrame) {
    auto found = ManagedResources::LoadAsync<Picture>("Bg/bg000");
    auto missing = ManagedResources::LoadAsync<Picture>("Bg/bg404");
    EXPECT_EQ(found->GetMode(), ManagedResourceRequest::Mode::BuiltIn);
    EXPECT_FALSE(found->isDone());
    // asset() may be asked too early and is null then. For the missing picture it stays null when
    // done, so null alone does not mean that the load is still running.
    EXPECT_EQ(found->asset(), nullptr);
    ++w_.frame;
    ASSERT_TRUE(found->isDone());
    EXPECT_EQ(From(found->assetAs<Picture>()), "built-in");
    EXPECT_EQ(found->assetAs<Clip>(), nullptr);
    ASSERT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(ManagedResourcesTest, BundleRequestsAreDoneOnlyOnceTheAssetIsSet) {
    w_.files[Downloaded("ch/ch001.bundle")]["ch001"] = std::make_shared<Picture>("downloaded");
    ManagedResources::SetDownloaded("ch/ch001.bundle");
    auto req = ManagedResources::LoadAsync<Picture>("Ch/ch001");
    EXPECT_EQ(req->GetMode(), ManagedResourceRequest::Mode::Bundle);
    EXPECT_FALSE(req->isDone());
    ++w_.frame; // the opening completes; the asset load begins now
    // Raising the frame notifies nobody, so it is this poll that takes the opened file and begins
    // the asset load. Begun in frame 1, that load is done in frame 2.
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(req->asset(), nullptr);
    ++w_.frame;
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(From(req->asset()), "downloaded");
    EXPECT_EQ(w_.openFiles, 0);

    // Only the loader fills in requests, each mode its own way.
    req->SetAsset(nullptr, true);
    EXPECT_EQ(From(req->asset()), "downloaded");
}

TEST_F(ManagedResourcesTest, BundleRequestsAlwaysComplete) {
    ManagedResources::SetDownloaded("bg/bg000.bundle"); // registered, but no such file
    auto fallsBack = ManagedResources::LoadAsync<Picture>("Bg/bg000");
    // The fakes take one frame for the opening that fails and one for a built-in load begun after
    // it, so three frames leave one to spare.
    EXPECT_LE(FramesUntilDone(*fallsBack, w_), 3);
    EXPECT_EQ(From(fallsBack->asset()), "built-in");

    w_.files[Downloaded("bg/bg001.bundle")]["nothing"] = std::make_shared<Picture>("x");
    ManagedResources::SetDownloaded("bg/bg001.bundle");
    auto lacking = ManagedResources::LoadAsync<Picture>("Bg/bg001");
    EXPECT_LE(FramesUntilDone(*lacking, w_), 3);
    EXPECT_EQ(lacking->asset(), nullptr);
    EXPECT_EQ(w_.openFiles, 0);
}

// Refused are an empty path, an absolute one, and one with a .. part after either kind of slash.
// LoadAsync still returns a request, already done and without an asset, so a routine that polls it
// neither needs a null check nor waits for ever.
TEST_F(ManagedResourcesTest, PathsThatLeaveTheirFolderAreRefused) {
    for (const std::string& bad : {std::string("../secret"), std::string("/etc/passwd"), std::string("Bg/../../x"),
                                   std::string("Bg\\..\\x"), std::string(), std::string("..")}) {
        EXPECT_EQ(ManagedResources::Load<Picture>(bad), nullptr) << bad;
        auto req = ManagedResources::LoadAsync<Picture>(bad);
        ASSERT_NE(req, nullptr);
        EXPECT_TRUE(req->isDone()) << bad;
        EXPECT_EQ(req->asset(), nullptr) << bad;
    }
    for (const char* bad : {"../secret.bundle", "/etc/passwd.bundle", "bg/../../x.bundle"}) {
        // SetDownloaded returns normally for such a name but does not register it, as the next
        // check shows.
        ManagedResources::SetDownloaded(bad);
        EXPECT_FALSE(ManagedResources::IsDownloaded(bad)) << bad;
    }
    // The refusal comes before the backend is asked: none of the paths above reached either
    // source.
    EXPECT_TRUE(w_.builtInAsked.empty());
    EXPECT_TRUE(w_.filesOpened.empty());
    // A dot inside a name is not a way out.
    EXPECT_EQ(From(ManagedResources::Load<Picture>("Bg/bg000")), "built-in");
}

} // namespace
