#include "platform/render/Texture.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/backend/SdlImage.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {
namespace {

struct Waiting {
    std::weak_ptr<Texture> texture;
    long long frame = 0;
};

struct Watched {
    std::mutex mutex;
    std::vector<Waiting> list;
    std::weak_ptr<char> hookAlive;
};

Watched& W() {
    static Watched w;
    return w;
}

// Files being decoded ahead, by path, and their pixels (none when one
// failed, logged), with the workers decoding them.
struct Ahead {
    std::mutex mutex;
    std::map<std::string, std::shared_future<std::optional<PixelImage>>> pixels;
    std::vector<std::future<void>> workers;
};

Ahead& A() {
    static Ahead a;
    return a;
}

// Workers for one call: enough to decode a screen's pictures side by side,
// leaving cores to the frame loop and to other programs.
unsigned AheadWorkers(size_t files) {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<size_t>(files, std::min(6u, cores - 1)));
}

// The pixels of a file decoded ahead, when it was: nullopt when it was
// not, an empty picture when decoding it failed.
std::optional<std::optional<PixelImage>> TakeAhead(const std::string& filePath) {
    Ahead& a = A();
    std::shared_future<std::optional<PixelImage>> pixels;
    {
        std::lock_guard lock(a.mutex);
        auto it = a.pixels.find(filePath);
        if (it == a.pixels.end()) return std::nullopt;
        pixels = std::move(it->second);
        a.pixels.erase(it);
    }
    // The only holder now: the pixels move out rather than copy.
    return std::move(const_cast<std::optional<PixelImage>&>(pixels.get()));
}

} // namespace

Texture::~Texture() = default;

void Texture::DecodeAhead(const std::string& filePath) { DecodeAhead(std::vector<std::string>{filePath}); }

std::vector<std::string> Texture::DecodeAhead(const std::vector<std::string>& filePaths) {
    Ahead& a = A();
    std::lock_guard lock(a.mutex);
    std::erase_if(a.workers, [](const std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    struct Job {
        std::string path;
        std::promise<std::optional<PixelImage>> pixels;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    std::vector<std::string> started;
    for (const std::string& path : filePaths) {
        if (a.pixels.count(path)) continue;
        Job& job = jobs->emplace_back();
        job.path = path;
        a.pixels.emplace(path, job.pixels.get_future().share());
        started.push_back(path);
    }
    // Worker i takes files i, i + n, i + 2n ...: the first files, which are
    // wanted first, are decoded first.
    const unsigned n = AheadWorkers(jobs->size());
    for (unsigned w = 0; w < n; ++w)
        a.workers.push_back(std::async(std::launch::async, [jobs, w, n] {
            for (size_t i = w; i < jobs->size(); i += n) {
                Job& job = (*jobs)[i];
                PixelImage img;
                if (SdlImage::Decode(job.path, img)) job.pixels.set_value(std::move(img));
                else job.pixels.set_value(std::nullopt);
                // The pixels are held by the waiting list alone from here,
                // and go with it when they are taken or forgotten.
                job.pixels = {};
            }
        }));
    return started;
}

void Texture::ForgetDecodedAhead(const std::vector<std::string>& filePaths) {
    Ahead& a = A();
    std::vector<std::shared_future<std::optional<PixelImage>>> dropped;
    {
        std::lock_guard lock(a.mutex);
        for (const std::string& path : filePaths)
            if (auto it = a.pixels.find(path); it != a.pixels.end()) {
                dropped.push_back(std::move(it->second));
                a.pixels.erase(it);
            }
    }
    // Freed here, or by the worker when it is done with them.
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& filePath) {
    PixelImage img;
    if (auto ahead = TakeAhead(filePath)) {
        if (!*ahead) return nullptr;
        img = std::move(**ahead);
    } else if (!SdlImage::Decode(filePath, img)) {
        return nullptr;
    }
    auto t = FromPixels(img.width, img.height, std::move(img.rgba));
    if (t) {
        t->sourcePath_ = filePath;
        Watch(t);
    }
    return t;
}

std::shared_ptr<Texture> Texture::FromBytes(const std::vector<uint8_t>& bytes, const std::string& label) {
    PixelImage img;
    if (!SdlImage::DecodeMemory(bytes.data(), bytes.size(), img, label)) return nullptr;
    auto t = FromPixels(img.width, img.height, std::move(img.rgba));
    if (t) {
        // Encoded, a picture is a fraction of its pixels; kept only when it
        // is smaller, for a picture that packs badly.
        if (bytes.size() < t->pixels_.size()) t->sourceBytes_ = bytes;
        t->label_ = label;
        if (t->decodable()) Watch(t);
    }
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        ADV_LOG(Warn) << "texture pixels do not match " << width << "x" << height;
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    return t;
}

void Texture::Watch(const std::shared_ptr<Texture>& texture) {
    Watched& w = W();
    std::lock_guard lock(w.mutex);
    // Without frames (tools, tests) nothing sweeps the list: the pictures
    // gone are taken off as it grows.
    if (w.list.size() >= 256 && w.list.size() % 256 == 0)
        std::erase_if(w.list, [](const Waiting& e) { return e.texture.expired(); });
    w.list.push_back({texture, Time::frameCount()});
    if (w.hookAlive.expired()) {
        auto token = std::make_shared<char>(0);
        w.hookAlive = token;
        SceneManager::Instance().AddFrameHook(FramePhase::BeforeUpdate,
                                              [token] { ReleaseLoadedBefore(Time::frameCount() - 1); });
    }
}

void Texture::ReleaseLoadedBefore(long long frame) {
    Watched& w = W();
    std::lock_guard lock(w.mutex);
    std::erase_if(w.list, [frame](const Waiting& e) {
        auto t = e.texture.lock();
        if (!t || t->pixels_.empty() || !t->decodable()) return true;
        if (e.frame >= frame) return false;
        t->pixels_ = std::vector<uint8_t>();
        return true;
    });
}

Texture::Held Texture::HeldDecodable() {
    Watched& w = W();
    std::lock_guard lock(w.mutex);
    Held held;
    for (const Waiting& e : w.list)
        if (auto t = e.texture.lock(); t && !t->pixels_.empty() && t->decodable()) {
            ++held.pictures;
            held.bytes += t->pixels_.capacity();
        }
    return held;
}

void Texture::SetLinear(bool linear) {
    linear_ = linear;
    if (gpu_) gpu_->SetLinear(linear);
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width_) * height_ * 4) return false;
    pixels_ = std::move(rgba);
    // What the source would decode to is no longer what is shown.
    sourcePath_.clear();
    sourceBytes_ = std::vector<uint8_t>();
    lost_ = false;
    dirty_ = true;
    return true;
}

bool Texture::Decode(std::vector<uint8_t>& rgba) const {
    PixelImage img;
    const bool ok = sourcePath_.empty()
                        ? SdlImage::DecodeMemory(sourceBytes_.data(), sourceBytes_.size(), img, label_)
                        : SdlImage::Decode(sourcePath_, img);
    if (!ok) return false;
    if (img.width != width_ || img.height != height_) {
        ADV_LOG(Warn) << "picture " << (sourcePath_.empty() ? label_ : sourcePath_) << " is now " << img.width
                      << "x" << img.height << ", not " << width_ << "x" << height_ << "; not drawn";
        return false;
    }
    rgba = std::move(img.rgba);
    return true;
}

std::vector<uint8_t> Texture::pixels() const {
    if (!pixels_.empty()) return pixels_;
    std::vector<uint8_t> rgba;
    if (decodable()) Decode(rgba);
    return rgba;
}

size_t Texture::heldBytes() const { return pixels_.capacity() + sourceBytes_.capacity(); }

GpuTexture* Texture::gpu() {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g || (pixels_.empty() && !decodable())) return nullptr;
    if (!gpu_ || !gpu_->valid()) {
        if (pixels_.empty()) {
            if (lost_) return nullptr;
            if (!Decode(pixels_)) {
                lost_ = true;
                return nullptr;
            }
        }
        gpu_ = g->CreateTexture(width_, height_, pixels_.data(), linear_);
        dirty_ = false;
    } else if (dirty_) {
        gpu_->Update(pixels_.data());
        dirty_ = false;
    }
    if (gpu_ && decodable()) pixels_ = std::vector<uint8_t>();
    return gpu_.get();
}

} // namespace platform
