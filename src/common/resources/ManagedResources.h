#pragma once
// Resolves every replaceable resource (pictures, sounds, texts, screen
// templates, skeletons) to a downloaded content file registered in this run
// of the program, else to the built-in resources.
//
//   auto tex = Common::ManagedResources::Load<platform::Texture>("Bg/bg000");
//   auto req = Common::ManagedResources::LoadAsync<platform::Texture>("Bg/bg001");
//
// Naming: from a resource path P, the content file is P up to its last "."
// (all of P without one) followed by the content-file extension, in lower
// case ("Bg/bg000" -> "bg/bg000.bundle"); it holds one asset named after the
// last part of P in lower case ("bg000"). Marks are keyed by a name up to its
// last ".", in lower case, so list names and resource paths meet.
//
// Only the content list's download run registers files (SetDownloaded);
// until it has, every load is a built-in load, whatever lies in the data
// folder. Resource paths that are empty, absolute or hold a ".." part are
// refused (logged; no asset), so a path from a table cannot open files
// outside the data folders.
#include "common/resources/ManagedResourceRequest.h"
#include "common/resources/ResourceBackend.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Common {

class ManagedResources {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
    }
    static std::shared_ptr<platform::Asset> Load(std::type_index kind, const std::string& path);

    // Never null; the caller polls isDone once per frame.
    template <class T>
    static std::shared_ptr<ManagedResourceRequest> LoadAsync(const std::string& path) {
        return LoadAsync(std::type_index(typeid(T)), path);
    }
    static std::shared_ptr<ManagedResourceRequest> LoadAsync(std::type_index kind, const std::string& path);

    // Registers a content file by its content-list name.
    static void SetDownloaded(const std::string& name);
    static bool IsDownloaded(const std::string& name);
    static bool StreamingAssetExists(const std::string& name);
    static bool ResourceExists(const std::string& name);
    static std::string GetResourceName(const std::string& name);

    static std::string GetDownloadedFilePath(const std::string& path);
    static std::string GetStreamingAssetsFilePath(const std::string& path);
    static std::string GetPlatformFolderName() { return "android"; }

    // The naming rule's parts.
    static std::string GetBundleName(const std::string& path);
    static std::string GetAssetName(const std::string& path);
    static std::string GetMarkKey(const std::string& name);
    // The content-file extension (setting "contentFileExtension").
    static std::string GetBundleExtension();

    // Keeping opened content files in the asset manager's cache. Off, and
    // nothing turns it on: every load opens its file and closes it again.
    static bool IsCacheAssetBundle() { return false; }

    // The engine's resources (PlatformResourceBackend unless replaced; null
    // goes back to it). Tests put a fake in.
    static void SetBackend(std::unique_ptr<ResourceBackend> backend);
    // Forgets every registration; for tests.
    static void ResetForTests();
    // The built-in resource a load of the path falls back to: its alias,
    // or the path itself.
    static std::string BuiltInName(const std::string& path);

private:
    struct State {
        std::map<std::string, std::string> builtInResources; // mark key -> built-in alias
        std::map<std::string, int> streamingAssetBundles;     // mark key -> mark
        std::map<std::string, int> downloadedAssetBundles;    // mark key -> mark
        std::unique_ptr<ResourceBackend> backend;
    };
    static State& S();
    static ResourceBackend* Backend();
    static bool IsUsablePath(const std::string& path);
};

} // namespace Common
