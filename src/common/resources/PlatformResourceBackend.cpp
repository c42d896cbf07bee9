/*
 * Serves built-in loads from the platform's resource loader and content files from bundles, whose
 * bytes a decoder chosen by asset kind turns into an asset. In the background form an Opening
 * opens the bundle when Take is called, and the resulting BundleFile decodes at once but holds the
 * result back for a frame. Both refer to the one static decoder table instead of copying it, so a
 * decoder registered later also serves files already open.
 */
#include "common/resources/PlatformResourceBackend.h"

#include "platform/core/Log.h"
#include "platform/resources/ContentBundle.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/TextAsset.h"
#include "platform/skeleton/SkeletonAsset.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "platform/template/TemplateCompiler.h"
#include "platform/scene/Time.h"

namespace Common {
namespace {

class BuiltInPending : public PendingAsset {
public:
    explicit BuiltInPending(std::shared_ptr<platform::ResourceRequestBase> req) : req_(std::move(req)) {}
    // A null request counts as done and yields a null asset, so polling it ends.
    bool IsDone() override { return !req_ || req_->isDone(); }
    std::shared_ptr<platform::Asset> Asset() override { return req_ ? req_->untypedAsset() : nullptr; }

private:
    std::shared_ptr<platform::ResourceRequestBase> req_;
};

// Done from the first frame after it was made.
class NextFrame {
public:
    NextFrame() : begun_(platform::Time::frameCount()) {}
    // Strictly greater, so a poll in the frame of creation still says no: made in frame 10, it
    // passes from frame 11.
    bool Passed() const { return platform::Time::frameCount() > begun_; }

private:
    long long begun_;
};

class ReadyAsset : public PendingAsset {
public:
    explicit ReadyAsset(std::shared_ptr<platform::Asset> a) : a_(std::move(a)) {}
    bool IsDone() override { return frame_.Passed(); }
    // Null until the frame has passed, although a_ is already there. A null a_ becomes done as
    // well and then reads as a failed load.
    std::shared_ptr<platform::Asset> Asset() override { return IsDone() ? a_ : nullptr; }

private:
    NextFrame frame_;
    std::shared_ptr<platform::Asset> a_;
};

class BundleFile : public ContentFile {
public:
    BundleFile(std::unique_ptr<platform::ContentBundle> bundle, const std::map<std::type_index, PlatformResourceBackend::Decoder>& decoders)
        : bundle_(std::move(bundle)), decoders_(decoders) {}
    // Needs a non-null bundle_; OpenBundle makes a BundleFile only from a bundle that opened.
    ~BundleFile() override { bundle_->Close(false); }

    // Finds the decoder before reading, so an unknown kind costs no read. A missing asset, or
    // bytes the decoder cannot turn into one, gives null.
    std::shared_ptr<platform::Asset> LoadAsset(const std::string& name, std::type_index kind) override {
        auto decoder = decoders_.find(kind);
        if (decoder == decoders_.end()) {
            ADV_LOG(Warn) << "resources: no decoder for the kind of " << name << " in " << bundle_->Label();
            return nullptr;
        }
        auto bytes = bundle_->LoadAsset(name);
        if (!bytes) return nullptr;
        auto asset = decoder->second(*bytes, name + " in " + bundle_->Label());
        if (asset) asset->resourcePath = name;
        return asset;
    }
    std::unique_ptr<PendingAsset> LoadAssetAsync(const std::string& name, std::type_index kind) override {
        // Reading and decoding happen inside this call, in the caller's frame; only the answer
        // waits. A request made in frame 10 and polled every frame takes its file in frame 11 and
        // has its asset in frame 12.
        return std::make_unique<ReadyAsset>(LoadAsset(name, kind));
    }

private:
    std::unique_ptr<platform::ContentBundle> bundle_;
    const std::map<std::type_index, PlatformResourceBackend::Decoder>& decoders_;
};

using Decoders = std::map<std::type_index, PlatformResourceBackend::Decoder>;

std::unique_ptr<ContentFile> OpenBundle(const std::string& filePath, const Decoders& decoders) {
    // Version 0: registration already stands for a checked, current file.
    auto bundle = platform::ContentBundle::OpenFile(filePath, 0);
    if (!bundle) return nullptr;
    return std::make_unique<BundleFile>(std::move(bundle), decoders);
}

class Opening : public PendingContentFile {
public:
    Opening(std::string path, const Decoders& decoders) : path_(std::move(path)), decoders_(decoders) {}
    bool IsDone() override { return frame_.Passed(); }
    std::unique_ptr<ContentFile> Take() override {
        if (!IsDone() || taken_) return nullptr;
        // Set before the attempt, so a file that fails to open is not tried again; a later Take
        // gives null.
        taken_ = true;
        return OpenBundle(path_, decoders_);
    }

private:
    std::string path_;
    const Decoders& decoders_; // the process-wide table
    NextFrame frame_;
    bool taken_ = false;
};

} // namespace

std::map<std::type_index, PlatformResourceBackend::Decoder>& PlatformResourceBackend::Decoders() {
    // Static, so the references held by Opening and BundleFile stay valid even after the backend
    // that made them is gone.
    static std::map<std::type_index, Decoder> decoders;
    return decoders;
}

PlatformResourceBackend::PlatformResourceBackend() {
    auto& d = Decoders();
    auto known = [&d](std::type_index kind, Decoder decoder) {
        // Keeps an entry that is already there, so a decoder registered before the backend exists
        // is not overwritten, and a second backend leaves the table as it is.
        if (!d.count(kind)) d[kind] = std::move(decoder);
    };
    using Bytes = std::vector<std::uint8_t>;
    known(typeid(platform::TextAsset), [](const Bytes& bytes, const std::string&) -> std::shared_ptr<platform::Asset> {
        return std::make_shared<platform::TextAsset>(bytes);
    });
    known(typeid(platform::Texture), [](const Bytes& bytes, const std::string& label) -> std::shared_ptr<platform::Asset> {
        return platform::Texture::FromBytes(bytes, label);
    });
    known(typeid(platform::Sprite), [](const Bytes& bytes, const std::string& label) -> std::shared_ptr<platform::Asset> {
        auto texture = platform::Texture::FromBytes(bytes, label);
        // Bytes that give no texture give no sprite; Whole is reached only with a texture.
        return texture ? platform::Sprite::Whole(std::move(texture)) : nullptr;
    });
    // No resource path of its own: a content file's template is not one of
    // the built-in ones it might include.
    known(typeid(platform::Template), [](const Bytes& bytes, const std::string& label) -> std::shared_ptr<platform::Asset> {
        return platform::TemplateCompiler::Compile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                                   label, "");
    });
    known(typeid(platform::SkeletonAsset), [](const Bytes& bytes, const std::string& label) -> std::shared_ptr<platform::Asset> {
        auto data = platform::SkeletonLoader::Load(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), label);
        return data ? std::make_shared<platform::SkeletonAsset>(std::move(data)) : nullptr;
    });
}

void PlatformResourceBackend::RegisterDecoder(std::type_index kind, Decoder decoder) {
    // Replaces an earlier decoder of the same kind, including one the constructor put in.
    Decoders()[kind] = std::move(decoder);
}

std::shared_ptr<platform::Asset> PlatformResourceBackend::LoadBuiltIn(const std::string& path, std::type_index kind) {
    return platform::Resources::Load(kind, path);
}

std::unique_ptr<PendingAsset> PlatformResourceBackend::LoadBuiltInAsync(const std::string& path, std::type_index kind) {
    return std::make_unique<BuiltInPending>(platform::Resources::LoadAsync(kind, path));
}

std::unique_ptr<ContentFile> PlatformResourceBackend::OpenContentFile(const std::string& filePath) {
    return OpenBundle(filePath, Decoders());
}

std::unique_ptr<PendingContentFile> PlatformResourceBackend::OpenContentFileAsync(const std::string& filePath) {
    return std::make_unique<Opening>(filePath, Decoders());
}

} // namespace Common
