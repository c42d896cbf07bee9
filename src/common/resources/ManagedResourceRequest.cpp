/*
 * Carries one load from request to asset by polling. In bundle mode isDone advances the work
 * through Step, which takes the opened file and loads its asset, or switches to the built-in load
 * when the file does not open; the other modes just answer from their own state. Reading asset
 * advances nothing, so a bundle load moves on only while isDone is being polled.
 */
#include "common/resources/ManagedResourceRequest.h"

#include "platform/core/Log.h"

namespace Common {

bool ManagedResourceRequest::isDone() {
    switch (mode_) {
    // A refused path leaves req null; that counts as done with a null asset, so the caller's
    // polling ends.
    case Mode::BuiltIn: return !req || req->IsDone();
    case Mode::Bundle: Step(); return assetSet_;
    case Mode::CachedBundle: return done;
    }
    return true;
}

std::shared_ptr<platform::Asset> ManagedResourceRequest::asset() {
    switch (mode_) {
    case Mode::BuiltIn: return req && req->IsDone() ? req->Asset() : nullptr;
    case Mode::Bundle:
    case Mode::CachedBundle: return obj;
    }
    return nullptr;
}

void ManagedResourceRequest::SetAsset(std::shared_ptr<platform::Asset> asset) {
    if (mode_ != Mode::Bundle) return;
    obj = std::move(asset);
    // The end is marked by assetSet_ rather than by obj, because a failed load sets a null asset.
    assetSet_ = true;
}

void ManagedResourceRequest::SetAsset(std::shared_ptr<platform::Asset> asset, bool isDone) {
    if (mode_ != Mode::CachedBundle) return;
    obj = std::move(asset);
    done = isDone;
}

void ManagedResourceRequest::Step() {
    if (assetSet_) return;
    if (fallback_) {
        if (fallback_->IsDone()) SetAsset(fallback_->Asset());
        return;
    }
    if (abReq) {
        if (!abReq->IsDone()) return;
        file_ = abReq->Take();
        abReq.reset();
        if (!file_) {
            // As the blocking load does for a file that will not open: the
            // built-in resource instead.
            ADV_LOG(Warn) << "content file for " << resourcePath_ << " cannot be opened; loading the built-in one";
            if (fallbackLoad_) fallback_ = fallbackLoad_();
            fallbackLoad_ = nullptr;
            if (!fallback_) SetAsset(nullptr);
            else if (fallback_->IsDone()) SetAsset(fallback_->Asset());
            return;
        }
    }
    if (file_ && !assetReq_) {
        assetReq_ = file_->LoadAssetAsync(assetName_, kind_);
        if (!assetReq_) {
            file_.reset();
            SetAsset(nullptr);
            return;
        }
    }
    // A file that opened but lacks the asset ends as null, without trying the built-in resource.
    if (assetReq_ && assetReq_->IsDone()) {
        auto loaded = assetReq_->Asset();
        if (!loaded) ADV_LOG(Warn) << "content file for " << resourcePath_ << " has no asset " << assetName_;
        assetReq_.reset();
        file_.reset(); // closes the file; the asset stays with this request
        SetAsset(std::move(loaded));
    }
}

} // namespace Common
