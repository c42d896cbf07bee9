#pragma once
// The process-wide queue through which content-list entries are fetched,
// and the cache of opened content bundles. It lives on its own scene object
// "AssetManager", kept across scene loads, made on first use.
//
// Requests run in the order they were queued, at most maxConnect (3) at a
// time; each frame's queue step first finishes the running requests whose
// transfers ended since the last frame, then drops the finished ones
// (destroying their objects), then starts queued ones while connections are
// free, and last runs the callbacks of the ones it finished. So a request whose transfer ended during
// one frame leaves the queue on the next, and the next one starts in that
// same step: with transfers on their own thread, one file a frame per
// connection.
//
//   Common::AssetManager::LoadAssetFile("bg/bg001.bundle",
//       [](auto bytes, const std::string& name, int version) { ... }, 3);
#include "common/download/AssetBundleRequest.h"
#include "common/download/AssetFileRequest.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ContentBundle;
}

namespace Common {

class AssetManager : public platform::Component {
public:
    using AssetBundleCallback = AssetBundleRequest::AssetBundleCallback;
    using AssetFileCallback = AssetFileRequest::AssetFileCallback;
    static constexpr int maxConnect = 3;

    const char* TypeName() const override { return "AssetManager"; }

    static AssetManager* Instance();

    // The cached bundle of that name and version at once (the callback runs
    // before this returns); otherwise queues a request and returns null.
    // expectedSize is the entry's size in the content list (0: not known).
    static std::shared_ptr<platform::ContentBundle> LoadAssetBundle(const std::string& name,
                                                                    AssetBundleCallback callback, int version,
                                                                    std::int64_t expectedSize = 0);
    // Queues a request for the entry's bytes; true.
    static bool LoadAssetFile(const std::string& name, AssetFileCallback callback, int version,
                              std::int64_t expectedSize = 0);

    static std::shared_ptr<platform::ContentBundle> GetAssetBundle(const std::string& name);
    // Caches bundle under name; an older, different bundle there is closed
    // with its assets.
    static void SetCache(const std::string& name, std::shared_ptr<platform::ContentBundle> bundle, int version);
    static void ClearCache();
    static void ClearCache(const std::string& name);
    static std::string GetAssetBundleLocation();

    // Requests waiting or running (finished ones until the next queue step).
    size_t QueueLength() const { return _requestList.size(); }
    const std::vector<platform::WeakPtr<AssetBundleRequest>>& Requests() const { return _requestList; }
    int RunningCount() const;

protected:
    void Update() override;

private:
    template <class R>
    R* Enqueue(const char* objectName);

    std::map<std::string, std::shared_ptr<platform::ContentBundle>> _cachedBundles;
    std::map<std::string, int> _lastVersions;
    std::vector<platform::WeakPtr<AssetBundleRequest>> _requestList;

    static inline platform::WeakPtr<AssetManager> _instance;
};

} // namespace Common
