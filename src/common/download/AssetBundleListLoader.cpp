/*
 * Fetches a content list, compares it with the copy kept from the last run, and either reports how
 * many bytes are still to load or loads them. In a download run ListRoutine fills files, which
 * lets Update start requests; each finished entry passes through CompleteEntry, and the last one
 * writes the new kept copy. Failed steps are parked in a list shared by the loaders until Retry
 * repeats them. Answers and retries hold weak pointers, because the loader may be destroyed before
 * they come.
 */
#include "common/download/AssetBundleListLoader.h"

#include "common/download/AssetManager.h"
#include "common/download/ContentFileWriter.h"
#include "common/download/ContentServer.h"
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/net/Http.h"
#include "platform/resources/ContentBundle.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Common {

// ---- creation

AssetBundleListLoader* AssetBundleListLoader::Make(const char* objectName, const std::string& listName, int status) {
    platform::SceneObject* o = platform::SceneObject::Create(objectName);
    AssetBundleListLoader* l = o->AddComponent<AssetBundleListLoader>();
    l->listName = listName;
    l->status = status;
    // The error state is shared, so making a loader resets it for the others as well.
    ErrorCallback = AssetBundleListLoaderSettings::ErrorCallback;
    ErrorCallbackStatus = 0;
    return l;
}

AssetBundleListLoader* AssetBundleListLoader::Check(const std::string& listName,
                                                    AssetBundleListLoaderCallback2 callback) {
    // Status 3 is one that Update ignores, so a check can fill files without starting a download.
    AssetBundleListLoader* l = Make("AssetBundleListLoader_Check", listName, 3);
    l->callback2 = std::move(callback);
    l->Check();
    return l;
}

AssetBundleListLoader* AssetBundleListLoader::Create(const std::string& listName,
                                                     AssetBundleListLoaderCallback callback) {
    AssetBundleListLoader* l = Make("AssetBundleListLoader", listName, 0);
    l->callback = std::move(callback);
    l->Load();
    return l;
}

void AssetBundleListLoader::Check() { StartRoutine(CheckRoutine()); }
void AssetBundleListLoader::Load() { StartRoutine(ListRoutine()); }

// ---- failures and retries

void AssetBundleListLoader::Fail(std::function<void()> repeat) {
    // Failures of several loaders can gather here; one Retry repeats them together. Without a
    // handler the step simply stays parked.
    pendingRetries_.push_back(std::move(repeat));
    RetryCallback = [] {
        std::vector<std::function<void()>> due;
        // The list is emptied before the steps run, because a step that fails again adds itself
        // anew. It then waits for the next Retry instead of changing the vector under this loop.
        due.swap(pendingRetries_);
        for (auto& r : due) r();
    };
    // Called through a copy, so the handler may replace ErrorCallback while it runs.
    if (AssetBundleListLoaderErrorCallback handler = ErrorCallback) handler();
}

void AssetBundleListLoader::ResetForTests() {
    ErrorCallback = nullptr;
    ErrorCallbackStatus = 0;
    RetryCallback = nullptr;
    pendingRetries_.clear();
    AssetBundleListLoaderSettings::ErrorCallback = nullptr;
    ContentFileWriter::Instance().Wait(false);
}

void AssetBundleListLoader::Retry() {
    if (AssetBundleListLoaderRetryCallback r = RetryCallback) r();
}

// ---- the list

void AssetBundleListLoader::ReadOldFiles() {
    oldFiles.clear();
    const std::string path = GetFilePath(listName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::optional<AssetBundleFiles> kept = AssetBundleFiles::Parse(ss.str(), "kept copy " + listName);
    if (!kept) return;
    for (AssetBundleFile& f : kept->files) oldFiles[f.name] = f;
}

// A failed request and an unusable list are treated alike: the answer is false, files stays as it
// was and the caller parks a retry. Setting files is the signal Update waits for.
bool AssetBundleListLoader::TakeList(const std::string& body, bool failed, const std::string& why) {
    std::optional<AssetBundleFiles> list;
    if (failed)
        ADV_LOG(Warn) << "content list " << listName << ": " << why;
    else
        list = AssetBundleFiles::Parse(body, listName);
    if (!list) return false;
    files = std::move(list);
    return true;
}

platform::Routine AssetBundleListLoader::CheckRoutine() {
    auto http = platform::Http::Instance().Get(ContentServer::ListUrl(listName, std::time(nullptr)), MAX_LIST_BYTES);
    co_await platform::NextFrame{};
    // Read while the request is under way, and before TakeList, since the size comparison needs
    // oldFiles.
    ReadOldFiles();
    while (!http->IsDone()) co_await platform::NextFrame{};
    if (!TakeList(http->Text(), http->HasError(), http->Error())) {
        platform::WeakPtr<AssetBundleListLoader> self(this);
        Fail([self] {
            if (AssetBundleListLoader* l = self.Get()) l->Check();
        });
        co_return;
    }
    http.reset();
    // There is no engine bundle download cache here to wait for.
    const std::int64_t size = GetSizeToLoad();
    if (callback2) callback2(size, true);
}

platform::Routine AssetBundleListLoader::ListRoutine() {
    auto http = platform::Http::Instance().Get(ContentServer::ListUrl(listName, std::time(nullptr)), MAX_LIST_BYTES);
    co_await platform::NextFrame{};
    ReadOldFiles();
    // A repeated load must not carry over records from an earlier attempt.
    storeFiles.clear();
    while (!http->IsDone()) co_await platform::NextFrame{};
    if (!TakeList(http->Text(), http->HasError(), http->Error())) {
        platform::WeakPtr<AssetBundleListLoader> self(this);
        Fail([self] {
            if (AssetBundleListLoader* l = self.Get()) l->Load();
        });
    }
}

// ---- the size check

bool AssetBundleListLoader::IsUpToDate(const AssetBundleFile& f) const {
    std::error_code ec;
    if (!fs::is_regular_file(GetFilePath(f.name), ec)) return false;
    auto it = oldFiles.find(f.name);
    return it != oldFiles.end() && it->second.version >= f.version;
}

// Summed in 64 bits, as two entries of 1.5 GB already exceed 32. An outdated file of 200 bytes, a
// current one of 100 and a bundle of 50 give 250.
std::int64_t AssetBundleListLoader::GetSizeToLoad() const {
    if (!files) return 0;
    std::int64_t total = 0;
    for (const AssetBundleFile& f : files->files) {
        // Type 0: no bundle download cache holds anything, so a bundle
        // always counts.
        if (f.type == 0 || !IsUpToDate(f)) total += f.size;
    }
    return total;
}

// ---- the download run

void AssetBundleListLoader::Update() {
    if (!files) return;
    // The first frame with a list moves on to status 1 and starts requests at once.
    if (status == 0)
        status = 1;
    else if (status != 1)
        return;
    const int count = static_cast<int>(files->files.size());
    // No entry would ever reach CompleteEntry, so an empty list is finished here; callback is not
    // called for it.
    if (count == 0) {
        status = 2;
        FinishProcess();
        return;
    }
    // rStep counts entries started and step those completed, so their difference is the number in
    // flight: 5 started and 3 completed leave 2. Later frames refill the window as answers arrive.
    while (rStep < count && rStep - step < MAX_OUTSTANDING) {
        const AssetBundleFile f = files->files[static_cast<size_t>(rStep)];
        // Advanced before the entry is handled, because a current file completes within this same
        // pass and step must not overtake rStep.
        ++rStep;
        if (f.type == 0) {
            RequestBundle(f.name, f.version, f.size);
        } else if (IsUpToDate(f)) {
            // Keeps the old record, not the listed one: with version 7 on the device and 5 in the
            // list, 7 stays recorded. The lookup cannot fail after IsUpToDate. Such an entry holds
            // no place in the window, so many can pass in one frame.
            storeFiles.push_back(oldFiles.at(f.name));
            ManagedResources::SetDownloaded(f.name);
            CompleteEntry();
        } else {
            RequestFile(f.name, f.version, f.size);
        }
    }
}

// Reached for loaded, current and unstorable entries, but not for a failed download, so the run
// stays open until that one is retried with success. The kept copy is written before callback
// hears of the last entry.
void AssetBundleListLoader::CompleteEntry() {
    ++step;
    if (files && step == static_cast<int>(files->files.size())) {
        status = 2;
        FinishProcess();
    }
    if (AssetBundleListLoaderCallback cb = callback) cb(step, true);
}

// The answer brings back name and version but not the size, which is captured because a retry
// needs it.
void AssetBundleListLoader::RequestFile(const std::string& name, int version, std::int64_t size) {
    platform::WeakPtr<AssetBundleListLoader> self(this);
    AssetManager::LoadAssetFile(
        name,
        [self, size](std::shared_ptr<const std::vector<std::uint8_t>> bytes, const std::string& n, int v) {
            if (AssetBundleListLoader* l = self.Get()) l->OnFileLoaded(std::move(bytes), n, v, size);
        },
        version, size);
}

void AssetBundleListLoader::RequestBundle(const std::string& name, int version, std::int64_t size) {
    platform::WeakPtr<AssetBundleListLoader> self(this);
    AssetManager::LoadAssetBundle(
        name,
        [self, size](std::shared_ptr<platform::ContentBundle> bundle, const std::string& n, int v) {
            if (AssetBundleListLoader* l = self.Get()) l->OnBundleLoaded(std::move(bundle), n, v, size);
        },
        version, size);
}

void AssetBundleListLoader::OnFileLoaded(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                         const std::string& name, int version, std::int64_t size) {
    // The entry is not completed, so it keeps its place in the window while it waits for the
    // retry.
    if (!bytes) {
        ADV_LOG(Warn) << "AssetFile is not loaded.";
        platform::WeakPtr<AssetBundleListLoader> self(this);
        Fail([self, name, version, size] {
            if (AssetBundleListLoader* l = self.Get()) l->RequestFile(name, version, size);
        });
        return;
    }
    // Stored off the frame loop; the entry completes once the file is in
    // place (or could not be put there).
    platform::WeakPtr<AssetBundleListLoader> self(this);
    ContentFileWriter::Instance().Write(name, std::move(bytes), [self, name, version](bool stored) {
        // In place, the file serves from now on, even when the run that
        // fetched it has gone meanwhile.
        if (stored) ManagedResources::SetDownloaded(name);
        AssetBundleListLoader* l = self.Get();
        // The size is left at 0 in the record; IsUpToDate compares versions only.
        if (stored && l) l->storeFiles.emplace_back(name, version, 1);
        // Not on the device: neither registered nor recorded, so the next
        // run fetches it again; the run itself goes on.
        if (!stored) ADV_LOG(Warn) << "content file " << name << " could not be stored; the built-in resource stays in use";
        if (l) l->CompleteEntry();
    });
}

void AssetBundleListLoader::OnBundleLoaded(std::shared_ptr<platform::ContentBundle> bundle, const std::string& name,
                                           int version, std::int64_t size) {
    if (!bundle) {
        ADV_LOG(Warn) << "AssetFile is not loaded.(" << name << ")";
        platform::WeakPtr<AssetBundleListLoader> self(this);
        Fail([self, name, version, size] {
            if (AssetBundleListLoader* l = self.Get()) l->RequestBundle(name, version, size);
        });
        return;
    }
    // Nothing goes into storeFiles: bundles have no file to compare, and a later run requests them
    // again.
    CompleteEntry();
}

// The kept copy lists what this run stored or found current, so names gone from the server's list
// drop out. As it is written only at the end, a run broken off earlier leaves the old copy, and
// files newly fetched by it are fetched again.
void AssetBundleListLoader::FinishProcess() {
    AssetBundleFiles kept;
    kept.files = storeFiles;
    SaveFile(listName, kept.ToJson());
}

// ---- files

std::string AssetBundleListLoader::GetFilePath(const std::string& path) {
    return platform::Paths::UserDir() + "/" + path;
}

std::string AssetBundleListLoader::DeleteFilenameInPath(const std::string& path) {
    // The last part starts at the earlier of the last backslash and the last
    // "/": from either of them on, the rest holds no separator of that kind.
    const size_t slash = path.rfind('/');
    const size_t backslash = path.rfind('\\');
    // npos is the largest size_t, so a separator that does not occur loses the comparison.
    // "a/b/c.txt" has its slash at 3 and no backslash, giving "a/b"; a path without either comes
    // back whole.
    const size_t cut = std::min(slash, backslash);
    return cut == std::string::npos ? path : path.substr(0, cut);
}

bool AssetBundleListLoader::SaveFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return ContentFileWriter::WriteNow(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool AssetBundleListLoader::SaveFile(const std::string& path, const std::string& text) {
    return ContentFileWriter::WriteNow(path, text.data(), text.size());
}

} // namespace Common
