/*
 * Turns a resource path into an asset from a content file or from the built-in resources. Load and
 * LoadAsync both check the path, derive the content file's name and look it up in the mark tables;
 * a marked file is tried first, and the built-in resource serves when no file opens. Load does all
 * this in one call, while LoadAsync leaves the later steps to the returned request. Every call
 * shares one State, so a file has to be registered with SetDownloaded before the load that should
 * use it.
 */
#include "common/resources/ManagedResources.h"

#include "common/resources/PlatformResourceBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"

#include <cctype>
#include <string_view>

namespace Common {
namespace {

std::string Lower(std::string s) {
    // tolower needs an unsigned char value; a negative char, as in UTF-8 text, would be undefined
    // behaviour.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string UpToLastDot(const std::string& s) {
    size_t dot = s.rfind('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

} // namespace

ManagedResources::State& ManagedResources::S() {
    // Built on first use, so a call during another file's static initialisation finds it ready.
    static State state;
    return state;
}

ResourceBackend* ManagedResources::Backend() {
    if (!S().backend) S().backend = std::make_unique<PlatformResourceBackend>();
    return S().backend.get();
}

void ManagedResources::SetBackend(std::unique_ptr<ResourceBackend> backend) { S().backend = std::move(backend); }

// Leaves the backend in place, so a fake set earlier keeps serving.
void ManagedResources::ResetForTests() {
    S().builtInResources.clear();
    S().streamingAssetBundles.clear();
    S().downloadedAssetBundles.clear();
}

// Walks the path part by part and refuses a part that is exactly "..": "a/../b" fails, "a/..b"
// passes. Backslashes are refused because the walk splits at "/" alone, and a null character
// because it would cut the path short wherever it is used as a C string.
bool ManagedResources::IsUsablePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::string_view rest(path);
    while (true) {
        size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

std::string ManagedResources::GetBundleExtension() {
    return platform::Settings::Instance().GetString("contentFileExtension", ".bundle");
}

std::string ManagedResources::GetBundleName(const std::string& path) {
    return Lower(UpToLastDot(path) + GetBundleExtension());
}

std::string ManagedResources::GetAssetName(const std::string& path) {
    size_t slash = path.rfind('/');
    return Lower(slash == std::string::npos ? path : path.substr(slash + 1));
}

// "Bg/bg000" and "bg/bg000.bundle" both give "bg/bg000".
std::string ManagedResources::GetMarkKey(const std::string& name) { return Lower(UpToLastDot(name)); }

std::string ManagedResources::GetDownloadedFilePath(const std::string& path) {
    return platform::Paths::UserDir() + "/" + GetBundleName(path);
}

std::string ManagedResources::GetStreamingAssetsFilePath(const std::string& path) {
    return platform::Paths::StreamingAssetsDir() + "/" + GetPlatformFolderName() + "/" + GetBundleName(path);
}

void ManagedResources::SetDownloaded(const std::string& name) {
    if (!IsUsablePath(name)) {
        ADV_LOG(Warn) << "resources: content file name \"" << name << "\" refused";
        return;
    }
    std::string key = GetMarkKey(name);
    // The map holds one entry per key, so registering a file twice changes nothing. A streaming
    // mark under the same key drops to 0, which StreamingAssetExists reads as absent.
    S().downloadedAssetBundles[key] = 1;
    auto streaming = S().streamingAssetBundles.find(key);
    if (streaming != S().streamingAssetBundles.end()) streaming->second = 0;
}

bool ManagedResources::IsDownloaded(const std::string& name) {
    // Uses find rather than operator[], so asking does not add an entry.
    auto it = S().downloadedAssetBundles.find(GetMarkKey(name));
    return it != S().downloadedAssetBundles.end() && it->second != 0;
}

bool ManagedResources::StreamingAssetExists(const std::string& name) {
    auto it = S().streamingAssetBundles.find(GetMarkKey(name));
    return it != S().streamingAssetBundles.end() && it->second != 0;
}

bool ManagedResources::ResourceExists(const std::string& name) {
    return S().builtInResources.count(GetMarkKey(name)) != 0;
}

std::string ManagedResources::GetResourceName(const std::string& name) {
    auto it = S().builtInResources.find(GetMarkKey(name));
    return it == S().builtInResources.end() ? std::string() : it->second;
}

std::string ManagedResources::BuiltInName(const std::string& path) {
    // The built-in resource keeps the caller's letter case.
    return ResourceExists(path) ? GetResourceName(path) : path;
}

std::shared_ptr<platform::Asset> ManagedResources::Load(std::type_index kind, const std::string& path) {
    if (!IsUsablePath(path)) {
        ADV_LOG(Warn) << "resources: path \"" << path << "\" refused";
        return nullptr;
    }
    ResourceBackend* backend = Backend();
    if (!backend) return nullptr;
    const std::string bundle = GetBundleName(path);
    std::unique_ptr<ContentFile> file;
    // The file name works for the lookup because GetMarkKey strips an extension such as ".bundle"
    // again.
    if (IsDownloaded(bundle)) {
        file = backend->OpenContentFile(GetDownloadedFilePath(path));
        if (!file) ADV_LOG(Warn) << "resources: downloaded " << bundle << " cannot be opened";
    }
    if (!file && StreamingAssetExists(bundle)) file = backend->OpenContentFile(GetStreamingAssetsFilePath(path));
    if (file) {
        // No fall-back to the built-in resource once a content file opened.
        auto asset = file->LoadAsset(GetAssetName(path), kind);
        if (!asset) ADV_LOG(Warn) << "resources: " << bundle << " has no asset " << GetAssetName(path);
        return asset;
    }
    return backend->LoadBuiltIn(BuiltInName(path), kind);
}

std::shared_ptr<ManagedResourceRequest> ManagedResources::LoadAsync(std::type_index kind, const std::string& path) {
    using Mode = ManagedResourceRequest::Mode;
    if (!IsUsablePath(path)) {
        ADV_LOG(Warn) << "resources: path \"" << path << "\" refused";
        // Keeps the promise of a non-null request: without a req it is done at once, with a null
        // asset.
        return std::shared_ptr<ManagedResourceRequest>(new ManagedResourceRequest(Mode::BuiltIn, kind));
    }
    ResourceBackend* backend = Backend();
    if (!backend) return std::shared_ptr<ManagedResourceRequest>(new ManagedResourceRequest(Mode::BuiltIn, kind));

    const std::string bundle = GetBundleName(path);
    std::unique_ptr<PendingContentFile> opening;
    if (IsDownloaded(bundle)) opening = backend->OpenContentFileAsync(GetDownloadedFilePath(path));
    else if (StreamingAssetExists(bundle)) opening = backend->OpenContentFileAsync(GetStreamingAssetsFilePath(path));
    if (opening) {
        std::shared_ptr<ManagedResourceRequest> request(new ManagedResourceRequest(Mode::Bundle, kind));
        request->abReq = std::move(opening);
        request->assetName_ = GetAssetName(path);
        request->resourcePath_ = path;
        std::string builtIn = BuiltInName(path);
        // Looks the backend up again when the fall-back runs, since SetBackend may have destroyed
        // the present one by then. The name and kind are captured by value because the lambda
        // outlives this call.
        request->fallbackLoad_ = [builtIn, kind]() -> std::unique_ptr<PendingAsset> {
            ResourceBackend* b = Backend();
            return b ? b->LoadBuiltInAsync(builtIn, kind) : nullptr;
        };
        return request;
    }
    std::shared_ptr<ManagedResourceRequest> request(new ManagedResourceRequest(Mode::BuiltIn, kind));
    request->req = backend->LoadBuiltInAsync(BuiltInName(path), kind);
    return request;
}

} // namespace Common
