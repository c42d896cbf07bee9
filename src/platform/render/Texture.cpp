#include "platform/render/Texture.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/backend/SdlImage.h"
#include "platform/core/Log.h"

namespace platform {

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromFile(const std::string& filePath) {
    PixelImage img;
    if (!SdlImage::Decode(filePath, img)) return nullptr;
    return FromPixels(img.width, img.height, std::move(img.rgba));
}

std::shared_ptr<Texture> Texture::FromBytes(const std::vector<uint8_t>& bytes, const std::string& label) {
    PixelImage img;
    if (!SdlImage::DecodeMemory(bytes.data(), bytes.size(), img, label)) return nullptr;
    return FromPixels(img.width, img.height, std::move(img.rgba));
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

void Texture::SetLinear(bool linear) {
    linear_ = linear;
    if (gpu_) gpu_->SetLinear(linear);
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width_) * height_ * 4) return false;
    pixels_ = std::move(rgba);
    dirty_ = true;
    return true;
}

GpuTexture* Texture::gpu() {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g || pixels_.empty()) return nullptr;
    if (!gpu_ || !gpu_->valid()) {
        gpu_ = g->CreateTexture(width_, height_, pixels_.data(), linear_);
        dirty_ = false;
    } else if (dirty_) {
        gpu_->Update(pixels_.data());
        dirty_ = false;
    }
    return gpu_.get();
}

} // namespace platform
