#pragma once
// The two runs over the content list, each on its own scene object of the
// current scene:
//
// - Check (object "AssetBundleListLoader_Check"): fetches the list and
//   reports, once, how many bytes are still to fetch.
// - Create (object "AssetBundleListLoader"): fetches the list, then frame by
//   frame makes sure every entry is on the device. Up-to-date files (present,
//   and recorded in the kept copy of the list with a version at least the
//   list's) cost no request; the others go to the asset manager, at most 100
//   issued and not completed at a time. Fetched files are saved under the
//   data folder, away from the frame loop (ContentFileWriter), and an entry
//   completes once its file is durably in place; every present file is
//   registered with the resolver; the progress callback comes after every
//   completed entry, on the main thread; at the end the kept copy is
//   rewritten with the type-1 entries now on the device.
//
// Every failure (the list, an entry) is logged, its repetition is put aside
// for Retry, and the error handler is called; the run waits. Retry repeats
// every failure put aside since the last Retry, each once, so every entry
// completes exactly once however the failures and retries interleave.
//
// Entry names are checked when the list is read: a name that is not a
// relative path inside a content folder is left out of the run, and so is an
// entry with a negative size. A fetched file whose length is not the size
// the list gives (when above 0) is a failed fetch. The list itself may be at
// most MAX_LIST_BYTES long.
#include "common/download/AssetBundleFiles.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ContentBundle;
}

namespace Common {

class AssetBundleListLoader : public platform::Component {
public:
    using AssetBundleListLoaderCallback = std::function<void(int n, bool r)>;
    using AssetBundleListLoaderCallback2 = std::function<void(std::int64_t size, bool r)>;
    using AssetBundleListLoaderErrorCallback = std::function<void()>;
    using AssetBundleListLoaderRetryCallback = std::function<void()>;
    // Entries issued and not completed, at most.
    static constexpr int MAX_OUTSTANDING = 100;
    static constexpr std::int64_t MAX_LIST_BYTES = 16 * 1024 * 1024;

    const char* TypeName() const override { return "AssetBundleListLoader"; }

    static AssetBundleListLoader* Check(const std::string& listName, AssetBundleListLoaderCallback2 callback);
    static AssetBundleListLoader* Create(const std::string& listName, AssetBundleListLoaderCallback callback);

    bool Finished() const { return status == 2; }
    // The list of this run; null until its fetch succeeded.
    const AssetBundleFiles* Files() const { return files ? &*files : nullptr; }
    int Status() const { return status; }
    int Step() const { return step; }

    // Repeats the failures put aside since the last call.
    static void Retry();
    // Whether a failure waits for Retry.
    static bool HasRetry() { return !pendingRetries_.empty(); }
    // Forgets the handlers, the pending status and the repetitions; for tests.
    static void ResetForTests();

    std::int64_t GetSizeToLoad() const;
    static std::string GetFilePath(const std::string& path);
    // Writes under the data folder, through a temporary file that replaces
    // the old one only once complete; false (logged) when it cannot.
    static bool SaveFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static bool SaveFile(const std::string& path, const std::string& text);
    static std::string DeleteFilenameInPath(const std::string& path);
    void FinishProcess();
    // Restart the list or check routine on this loader.
    void Load();
    void Check();

    // The current run's error handler, and whether its dialog is pending.
    static inline AssetBundleListLoaderErrorCallback ErrorCallback;
    static inline int ErrorCallbackStatus = 0;
    // Performs the repetitions put aside; set whenever one is.
    static inline AssetBundleListLoaderRetryCallback RetryCallback;

    std::string listName;
    std::optional<AssetBundleFiles> files;
    int status = 0; // 0 created, 1 downloading, 2 finished, 3 check run
    int step = 0;
    int rStep = 0;
    AssetBundleListLoaderCallback callback;
    AssetBundleListLoaderCallback2 callback2;
    std::map<std::string, AssetBundleFile> oldFiles;
    std::vector<AssetBundleFile> storeFiles;

protected:
    void Update() override;

private:
    static AssetBundleListLoader* Make(const char* objectName, const std::string& listName, int status);
    platform::Routine CheckRoutine();
    platform::Routine ListRoutine();
    // Fetches and parses the list; false after a failure was reported.
    bool TakeList(const std::string& body, bool failed, const std::string& why);
    void ReadOldFiles();
    bool IsUpToDate(const AssetBundleFile& f) const;
    void CompleteEntry();
    void RequestFile(const std::string& name, int version, std::int64_t size);
    void RequestBundle(const std::string& name, int version, std::int64_t size);
    void OnFileLoaded(std::shared_ptr<const std::vector<std::uint8_t>> bytes, const std::string& name, int version,
                      std::int64_t size);
    void OnBundleLoaded(std::shared_ptr<platform::ContentBundle> bundle, const std::string& name, int version,
                        std::int64_t size);
    // Puts the repetition aside and calls the error handler.
    static void Fail(std::function<void()> repeat);

    static inline std::vector<std::function<void()>> pendingRetries_;
};

// The handler each new run takes as its ErrorCallback (the download dialog
// installs it).
struct AssetBundleListLoaderSettings {
    static inline AssetBundleListLoader::AssetBundleListLoaderErrorCallback ErrorCallback;
};

} // namespace Common
