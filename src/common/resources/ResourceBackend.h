#pragma once
// What the resource resolver needs of the engine: built-in resources by path
// and kind, and content files (bundles holding one asset) opened from disk.
// Each step has a blocking and a background form; background steps are
// polled once per frame. The game runs on the engine's own implementation;
// tests put a fake in its place.
#include "platform/resources/Resources.h"

#include <memory>
#include <string>
#include <typeindex>

namespace Common {

// A background load of one asset.
class PendingAsset {
public:
    virtual ~PendingAsset() = default;
    virtual bool IsDone() = 0;
    // The asset once done; null when it could not be loaded.
    virtual std::shared_ptr<platform::Asset> Asset() = 0;
};

// An open content file. Destroying it closes the file; assets loaded from it
// stay alive with their holders.
class ContentFile {
public:
    virtual ~ContentFile() = default;
    // Null when the file lacks the asset or it is not of that kind.
    virtual std::shared_ptr<platform::Asset> LoadAsset(const std::string& name, std::type_index kind) = 0;
    virtual std::unique_ptr<PendingAsset> LoadAssetAsync(const std::string& name, std::type_index kind) = 0;
};

// A background opening of a content file.
class PendingContentFile {
public:
    virtual ~PendingContentFile() = default;
    virtual bool IsDone() = 0;
    // The opened file, once; null when it could not be opened.
    virtual std::unique_ptr<ContentFile> Take() = 0;
};

class ResourceBackend {
public:
    virtual ~ResourceBackend() = default;
    // The built-in resource at path (letter case as given), or null.
    virtual std::shared_ptr<platform::Asset> LoadBuiltIn(const std::string& path, std::type_index kind) = 0;
    virtual std::unique_ptr<PendingAsset> LoadBuiltInAsync(const std::string& path, std::type_index kind) = 0;
    // The content file at filePath, or null when it cannot be opened.
    virtual std::unique_ptr<ContentFile> OpenContentFile(const std::string& filePath) = 0;
    virtual std::unique_ptr<PendingContentFile> OpenContentFileAsync(const std::string& filePath) = 0;
};

} // namespace Common
