#pragma once
// The handle of one background resource load, polled once per frame:
//   if (req->isDone()) { auto tex = req->assetAs<platform::Texture>(); ... }
//
// A request stays in the mode it was made in: built-in (the engine's own
// background load), bundle (a content file being opened, then its asset
// loaded) or cached bundle (filled in by its loader). Polling isDone also
// moves a bundle-mode load on to its next step, so the load needs no scene
// object of its own and ends with its holder.
#include "common/resources/ResourceBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Common {

class ManagedResourceRequest {
public:
    enum class Mode { BuiltIn, Bundle, CachedBundle };

    bool isDone();
    // The loaded asset, null until done and when nothing could be loaded.
    std::shared_ptr<platform::Asset> asset();
    // The asset as the kind the caller expects; null for any other kind.
    template <class T>
    std::shared_ptr<T> assetAs() {
        return std::dynamic_pointer_cast<T>(asset());
    }

    Mode GetMode() const { return mode_; }

    // Bundle mode only (ignored otherwise).
    void SetAsset(std::shared_ptr<platform::Asset> asset);
    // Cached-bundle mode only (ignored otherwise).
    void SetAsset(std::shared_ptr<platform::Asset> asset, bool done);

private:
    friend class ManagedResources;
    explicit ManagedResourceRequest(Mode mode, std::type_index kind) : mode_(mode), kind_(kind) {}
    // Bundle mode: takes the opened file, loads the asset, closes the file.
    void Step();

    Mode mode_;
    std::type_index kind_;
    bool done = false;
    std::shared_ptr<platform::Asset> obj;
    std::unique_ptr<PendingAsset> req;         // built-in mode
    std::unique_ptr<PendingContentFile> abReq; // bundle mode

    // The bundle mode's later steps.
    std::string assetName_;
    std::string resourcePath_;               // for the built-in fall-back
    std::unique_ptr<ContentFile> file_;
    std::unique_ptr<PendingAsset> assetReq_;
    std::function<std::unique_ptr<PendingAsset>()> fallbackLoad_;
    std::unique_ptr<PendingAsset> fallback_; // built-in load when the file did not open
    bool assetSet_ = false;
};

} // namespace Common
