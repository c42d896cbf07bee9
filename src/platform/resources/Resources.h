#pragma once
// Built-in resources under assets/Resources/, addressed by their path
// without extension ("Bg/bg000", "Prefabs/Adv/RootCommand"), case-sensitive.
// Each asset type registers a loader with the file extensions it reads;
// Load<T> finds the first file of the path with one of them.
//
//   auto tex = platform::Resources::Load<platform::Texture>("Bg/bg000");
//   auto req = platform::Resources::LoadAsync<platform::Texture>("Bg/bg001");
//   ... later frames: if (req->isDone()) use(req->asset());
//
// A missing resource gives null and a debug-log line. Loaded assets are
// shared: a second Load of the same path and type returns the same object
// while someone still holds it (the cache keeps weak references only).
//
// Paths are checked before they touch the file system: empty, absolute
// ("/x"), ".." or "." parts, backslashes and NUL characters are refused.
//
// Built in: TextAsset (.txt, .json, .bytes) and Template (.json, screen
// templates); other modules register theirs at start-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;
    std::string resourcePath; // as asked for, without extension
};

// The handle of a background load; completes on a later frame.
class ResourceRequestBase {
public:
    virtual ~ResourceRequestBase() = default;
    bool isDone() const { return done_; }
    std::shared_ptr<Asset> untypedAsset() const { return asset_; }

protected:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};

template <class T>
class ResourceRequest : public ResourceRequestBase {
public:
    std::shared_ptr<T> asset() const { return std::dynamic_pointer_cast<T>(asset_); }
};

class Resources {
public:
    // Reads one file (the full path of the found file) into an asset, or
    // returns null after logging why.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& filePath)>;

    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(std::type_index(typeid(T)), std::move(extensions), std::move(loader));
    }

    static std::shared_ptr<Asset> Load(std::type_index type, const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
    }

    // Completes on a later frame than the call (the load runs in the frame
    // loop's BeforeUpdate step, not on another thread), so a routine that
    // co_awaits WaitDone{req} sees the asset in that frame. A request nobody
    // holds any more is dropped unloaded.
    static std::shared_ptr<ResourceRequestBase> LoadAsync(std::type_index type, const std::string& path,
                                                          std::shared_ptr<ResourceRequestBase> into = nullptr);
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path) {
        auto req = std::make_shared<ResourceRequest<T>>();
        LoadAsync(std::type_index(typeid(T)), path, req);
        return req;
    }

    // Whether the asset of that type and path is loaded now (a Load would
    // return it without reading anything).
    static bool IsLoaded(std::type_index type, const std::string& path);
    template <class T>
    static bool IsLoaded(const std::string& path) {
        return IsLoaded(std::type_index(typeid(T)), path);
    }

    // The file of a resource path with one of the extensions, if any
    // (rejects unsafe paths, see above).
    static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);
    // Whether a resource or streaming-asset path may be used at all.
    static bool IsSafePath(const std::string& path);

    // A whole file of the streaming-assets folder; blocks until read. The
    // path is relative to the folder; a leading "/" ("/Adv/Tbl/x.json") also
    // means the folder's root. Returns nullopt (and logs) when missing or
    // unreadable, or when the path is unsafe.
    static std::optional<std::vector<uint8_t>> ReadStreamingAsset(const std::string& relativePath);
    static std::optional<std::string> ReadStreamingAssetText(const std::string& relativePath);

    // Forgets cached assets and drops waiting background loads (their
    // requests never complete); registered loaders stay. For tests.
    static void ClearCache();
    // Number of background loads not yet completed.
    static size_t PendingCount();

private:
    // The frame hook: completes the requests made in earlier frames.
    static void CompletePending();
};

} // namespace platform
