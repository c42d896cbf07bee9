/*
 * Queues fetches and keeps opened bundles for reuse, all on one shared component. A load either
 * answers from the cache or appends a request; nothing is sent until Update starts it. A fetched
 * bundle comes back through SetCache before its callback runs. The bundle and version maps share
 * their keys and must change together, because a cache hit needs both to agree.
 */
#include "common/download/AssetManager.h"

#include "common/download/ContentServer.h"
#include "platform/resources/ContentBundle.h"
#include "platform/scene/SceneObject.h"

namespace Common {

AssetManager* AssetManager::Instance() {
    if (AssetManager* m = _instance.Get()) return m;
    platform::SceneObject* o = platform::SceneObject::Create("AssetManager");
    o->DontDestroyOnLoad();
    AssetManager* m = o->AddComponent<AssetManager>();
    _instance = m;
    return m;
}

template <class R>
R* AssetManager::Enqueue(const char* objectName) {
    platform::SceneObject* o = platform::SceneObject::Create(objectName);
    o->DontDestroyOnLoad();
    R* r = o->AddComponent<R>();
    // The list holds weak references, so an entry can turn null when its scene object goes; Update
    // drops such entries.
    _requestList.emplace_back(r);
    return r;
}

std::shared_ptr<platform::ContentBundle> AssetManager::LoadAssetBundle(const std::string& name,
                                                                       AssetBundleCallback callback, int version,
                                                                       std::int64_t expectedSize) {
    AssetManager* m = Instance();
    auto it = m->_cachedBundles.find(name);
    auto v = m->_lastVersions.find(name);
    // The version must match exactly: with version 3 cached, asking for 2 or 4 queues a fetch, and
    // its result then replaces the cached bundle.
    if (it != m->_cachedBundles.end() && it->second && v != m->_lastVersions.end() && v->second == version) {
        std::shared_ptr<platform::ContentBundle> bundle = it->second;
        if (callback) callback(bundle, name, version);
        return bundle;
    }
    AssetBundleRequest* r = m->Enqueue<AssetBundleRequest>("AssetBundleRequest");
    r->_name = name;
    r->callback = std::move(callback);
    r->version = version;
    r->expectedSize = expectedSize;
    return nullptr;
}

bool AssetManager::LoadAssetFile(const std::string& name, AssetFileCallback callback, int version,
                                 std::int64_t expectedSize) {
    AssetFileRequest* r = Instance()->Enqueue<AssetFileRequest>("AssetFileRequest");
    r->_name = name;
    r->callback2 = std::move(callback);
    r->version = version;
    r->expectedSize = expectedSize;
    return true;
}

std::shared_ptr<platform::ContentBundle> AssetManager::GetAssetBundle(const std::string& name) {
    AssetManager* m = Instance();
    auto it = m->_cachedBundles.find(name);
    return it == m->_cachedBundles.end() ? nullptr : it->second;
}

void AssetManager::SetCache(const std::string& name, std::shared_ptr<platform::ContentBundle> bundle, int version) {
    AssetManager* m = Instance();
    auto it = m->_cachedBundles.find(name);
    // The old bundle is closed even if others still hold its pointer. Storing the same bundle
    // again must leave it open, since it stays in the cache.
    if (it != m->_cachedBundles.end() && it->second && it->second != bundle) it->second->Close(true);
    m->_cachedBundles[name] = std::move(bundle);
    m->_lastVersions[name] = version;
}

void AssetManager::ClearCache() {
    AssetManager* m = Instance();
    for (auto& [name, bundle] : m->_cachedBundles)
        if (bundle) bundle->Close(true);
    m->_cachedBundles.clear();
    m->_lastVersions.clear();
}

void AssetManager::ClearCache(const std::string& name) {
    AssetManager* m = Instance();
    auto it = m->_cachedBundles.find(name);
    if (it == m->_cachedBundles.end() || !it->second) return;
    it->second->Close(true);
    // The key stays with a null bundle, so a later load misses on the pointer test even when it
    // asks for version 0.
    it->second = nullptr;
    m->_lastVersions[name] = 0;
}

std::string AssetManager::GetAssetBundleLocation() { return ContentServer::ASSET_BUNDLE_LOCATION; }

int AssetManager::RunningCount() const {
    int n = 0;
    for (const auto& r : _requestList)
        if (AssetBundleRequest* q = r.Get(); q && q->status == 1) ++n;
    return n;
}

void AssetManager::Update() {
    // Transfers run between frames; those that ended since the last step
    // finish first, so that they leave in this step and make room at once.
    // Their callbacks (which store the files) come after the next requests
    // have started; the finished objects are only destroyed at the end of
    // the frame.
    std::vector<AssetBundleRequest*> ended;
    for (auto& ref : _requestList)
        if (AssetBundleRequest* r = ref.Get(); r && r->status == 1 && r->TakeTransfer()) ended.push_back(r);
    int running = 0;
    // Runs backwards so that an erase shifts only entries already visited: with finished entries
    // at 1 and 2, removing 2 leaves 1 in place.
    for (size_t i = _requestList.size(); i-- > 0;) {
        AssetBundleRequest* r = _requestList[i].Get();
        // Status 2 also covers requests that their own routine finished since the last step.
        if (!r || r->status == 2) {
            if (r) platform::SceneObject::Destroy(r->gameObject());
            _requestList.erase(_requestList.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (r->status == 1) {
            ++running;
        }
    }
    for (auto& ref : _requestList) {
        // With two still running, one queued request starts, the count reaches 3 and the rest
        // wait.
        if (running >= maxConnect) break;
        AssetBundleRequest* r = ref.Get();
        if (r && r->status == 0) {
            r->Connect();
            ++running;
        }
    }
    // A callback may queue more requests and so reallocate _requestList; no loop over it is active
    // by now, and the new ones start in a later step.
    for (AssetBundleRequest* r : ended) r->ReportTransfer();
}

} // namespace Common
