#include "platform/backend/SdlGraphics.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

unsigned g_generation = 0;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

} // namespace

GpuTexture::~GpuTexture() {
    if (!texture_) return;
    if (SdlGraphics* g = SdlGraphics::Instance(); g && valid()) {
        if (g->target() == this) g->SetTarget(nullptr);
        SDL_DestroyTexture(texture_);
    }
}

bool GpuTexture::valid() const { return texture_ && generation_ == g_generation && SdlGraphics::Instance(); }

bool GpuTexture::Update(const uint8_t* rgba) {
    if (!valid() || !rgba) return false;
    // Held as the output's own format (0xAARRGGBB), which SDL copies
    // without converting each pixel.
    const size_t n = static_cast<size_t>(width_) * height_;
    std::vector<uint32_t> argb(n);
    bool opaque = true;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = rgba + i * 4;
        argb[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                  static_cast<uint32_t>(p[1]) << 8 | p[2];
        opaque &= p[3] == 255;
    }
    opaque_ = opaque;
    tintKey_ = 0;
    const bool ok = SDL_UpdateTexture(texture_, nullptr, argb.data(), width_ * 4) == 0;
    if (SdlGraphics::Instance()->software()) argb_ = std::move(argb);
    return ok;
}

void GpuTexture::SetLinear(bool linear) {
    if (valid()) SDL_SetTextureScaleMode(texture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// A plain pointer rather than a static object: textures held by other
// statics may ask for the device while the program exits.
SdlGraphics*& SdlGraphics::Slot() {
    static SdlGraphics* device = nullptr;
    return device;
}

SdlGraphics* SdlGraphics::Instance() { return Slot(); }
unsigned SdlGraphics::generation() { return g_generation; }

SdlGraphics* SdlGraphics::Attach(SDL_Renderer* renderer, bool offscreen) {
    Shutdown();
    if (!renderer) return nullptr;
    std::unique_ptr<SdlGraphics> g(new SdlGraphics());
    g->Adopt(renderer);
    g->offscreen_ = offscreen;
    ++g_generation;
    Slot() = g.release();
    return Slot();
}

SdlGraphics* SdlGraphics::CreateHeadless(int width, int height) {
    Shutdown();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        ADV_LOG(Error) << "headless surface " << width << "x" << height << ": " << SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        ADV_LOG(Error) << "software renderer: " << SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlGraphics> g(new SdlGraphics());
    g->Adopt(renderer);
    g->surface_ = surface;
    g->ownsRenderer_ = true;
    g->offscreen_ = true;
    ++g_generation;
    Slot() = g.release();
    return Slot();
}

void SdlGraphics::Adopt(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlGraphics::Shutdown() {
    // Textures still held elsewhere see the generation change and do not
    // touch the freed renderer.
    ++g_generation;
    delete Slot();
    Slot() = nullptr;
}

SdlGraphics::~SdlGraphics() {
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlGraphics::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlGraphics::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

int SdlGraphics::targetWidth() const { return currentTarget_ ? currentTarget_->width() : outputWidth(); }
int SdlGraphics::targetHeight() const { return currentTarget_ ? currentTarget_->height() : outputHeight(); }

std::unique_ptr<GpuTexture> SdlGraphics::NewTexture(int access, int width, int height, bool linear,
                                                    const char* what) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (!t) {
        ADV_LOG(Error) << what << " " << width << "x" << height << ": " << SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    std::unique_ptr<GpuTexture> tex(new GpuTexture());
    tex->texture_ = t;
    tex->generation_ = g_generation;
    tex->width_ = width;
    tex->height_ = height;
    tex->target_ = access == SDL_TEXTUREACCESS_TARGET;
    return tex;
}

bool SdlGraphics::IsLinear(const GpuTexture* texture) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture->texture_, &mode);
    return mode != SDL_ScaleModeNearest;
}

std::unique_ptr<GpuTexture> SdlGraphics::CreateTexture(int width, int height, const uint8_t* rgba, bool linear) {
    auto tex = NewTexture(SDL_TEXTUREACCESS_STATIC, width, height, linear, "texture");
    if (tex && rgba) tex->Update(rgba);
    return tex;
}

std::unique_ptr<GpuTexture> SdlGraphics::CreateTarget(int width, int height, bool linear) {
    return NewTexture(SDL_TEXTUREACCESS_TARGET, width, height, linear, "render target");
}

void SdlGraphics::SetTarget(GpuTexture* target) {
    if (target && (!target->valid() || !target->isTarget())) target = nullptr;
    currentTarget_ = target;
    SDL_SetRenderTarget(renderer_, target ? target->texture_ : nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlGraphics::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlGraphics::SetClip(const PixelRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL reads an empty clip as "no clip"; a one-pixel clip off the target
    // draws nothing instead.
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlGraphics::DrawTriangles(GpuTexture* texture, const GpuVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    if (texture && !texture->valid()) return;
    static std::vector<SDL_Vertex> buffer;
    buffer.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const GpuVertex& v = vertices[i];
        buffer[i].position = {v.x, v.y};
        buffer[i].color = ToSdl(v.color);
        buffer[i].tex_coord = {v.u, v.v};
    }
    SDL_RenderGeometry(renderer_, texture ? texture->texture_ : nullptr, buffer.data(), vertexCount, indices,
                       indexCount);
}

void SdlGraphics::Copy(GpuTexture* texture, const SDL_Rect& src, const SDL_FRect& dst, float degrees, int flip,
                       bool opaque) {
    // An opaque picture copied 1:1 replaces what is below: the software
    // renderer then copies rows instead of blending every pixel.
    const bool replace = opaque && software_ && degrees == 0 && !flip && dst.w == static_cast<float>(src.w) &&
                         dst.h == static_cast<float>(src.h);
    if (replace) SDL_SetTextureBlendMode(texture->texture_, SDL_BLENDMODE_NONE);
    if (degrees == 0 && !flip)
        SDL_RenderCopyF(renderer_, texture->texture_, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture->texture_, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (replace) SDL_SetTextureBlendMode(texture->texture_, SDL_BLENDMODE_BLEND);
}

GpuTexture* SdlGraphics::Tinted(GpuTexture* texture, uint32_t key) {
    if (texture->tinted_ && texture->tinted_->valid() && texture->tintKey_ == key) return texture->tinted_.get();
    const uint32_t cr = key >> 24, cg = key >> 16 & 255, cb = key >> 8 & 255, ca = key & 255;
    if (!texture->tinted_ || !texture->tinted_->valid()) {
        texture->tinted_ = NewTexture(SDL_TEXTUREACCESS_STREAMING, texture->width_, texture->height_,
                                      IsLinear(texture), "tinted copy");
        if (!texture->tinted_) return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture->tinted_->texture_, nullptr, &pixels, &pitch) != 0) return nullptr;
    for (int y = 0; y < texture->height_; ++y) {
        const uint32_t* in = texture->argb_.data() + static_cast<size_t>(y) * texture->width_;
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < texture->width_; ++x) {
            const uint32_t p = in[x];
            out[x] = ((p >> 24) * ca + 127) / 255 << 24 | ((p >> 16 & 255) * cr + 127) / 255 << 16 |
                     ((p >> 8 & 255) * cg + 127) / 255 << 8 | ((p & 255) * cb + 127) / 255;
        }
    }
    SDL_UnlockTexture(texture->tinted_->texture_);
    texture->tintKey_ = key;
    return texture->tinted_.get();
}

void SdlGraphics::DrawRect(GpuTexture* texture, const Rect& src, const Rect& dst, float degrees, Color color,
                           bool flipX, bool flipY) {
    if (!texture || !texture->valid() || dst.w <= 0 || dst.h <= 0) return;
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (plain) {
        Copy(texture, s, d, degrees, flip, texture->opaque_);
        return;
    }
    // The software renderer blends a colour-modulated texture many times
    // slower than a plain one: it draws a tinted copy instead.
    if (software_ && !texture->argb_.empty()) {
        const uint32_t key = static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
                             static_cast<uint32_t>(c.b) << 8 | c.a;
        if (GpuTexture* tinted = Tinted(texture, key)) {
            Copy(tinted, s, d, degrees, flip, texture->opaque_ && c.a == 255);
            return;
        }
    }
    SDL_SetTextureColorMod(texture->texture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture->texture_, c.a);
    Copy(texture, s, d, degrees, flip, false);
    SDL_SetTextureColorMod(texture->texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->texture_, 255);
}

bool SdlGraphics::DrawRectAlpha(GpuTexture* texture, const PixelRect& src, const Rect& dst, Color color,
                                const RowAlpha& rowAlpha) {
    if (!texture || !texture->valid() || texture->argb_.empty()) return false;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > texture->width_ ||
        src.y + src.h > texture->height_)
        return false;
    SDL_Color c = ToSdl(color);
    if (c.a == 0 || dst.w <= 0 || dst.h <= 0) return true;
    // The scratch texture holds the texels at their own place, so the
    // blocks of one picture never share scratch pixels.
    if (!scratch_ || !scratch_->valid() || scratch_->width_ < texture->width_ || scratch_->height_ < texture->height_) {
        const int w = std::max(texture->width_, scratch_ && scratch_->valid() ? scratch_->width_ : 0);
        const int h = std::max(texture->height_, scratch_ && scratch_->valid() ? scratch_->height_ : 0);
        scratch_ = NewTexture(SDL_TEXTUREACCESS_STREAMING, w, h, false, "scratch texture");
        if (!scratch_) return false;
    }
    SDL_SetTextureScaleMode(scratch_->texture_, IsLinear(texture) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_Rect s{src.x, src.y, src.w, src.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch_->texture_, &s, &pixels, &pitch) != 0) return false;
    static std::vector<float> alpha;
    alpha.resize(static_cast<size_t>(src.w));
    // Colour and alpha in 0..256 fixed point.
    const uint32_t cr = c.r + (c.r >> 7), cg = c.g + (c.g >> 7), cb = c.b + (c.b >> 7);
    const float ca = c.a / 255.0f;
    const bool white = c.r == 255 && c.g == 255 && c.b == 255;
    for (int y = 0; y < src.h; ++y) {
        rowAlpha(src.y + y, src.x, src.w, alpha.data());
        const uint32_t* in = texture->argb_.data() + static_cast<size_t>(src.y + y) * texture->width_ + src.x;
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < src.w; ++x) {
            const uint32_t p = in[x];
            const float f = std::clamp(alpha[x], 0.0f, 1.0f) * ca;
            const uint32_t a = static_cast<uint32_t>(static_cast<float>(p >> 24) * f + 0.5f);
            uint32_t rgb = p & 0xFFFFFF;
            if (!white)
                rgb = ((p >> 16 & 255) * cr >> 8) << 16 | ((p >> 8 & 255) * cg >> 8) << 8 | ((p & 255) * cb >> 8);
            out[x] = a << 24 | rgb;
        }
    }
    SDL_UnlockTexture(scratch_->texture_);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, scratch_->texture_, &s, &d);
    return true;
}

void SdlGraphics::FillRect(const Rect& dst, Color color) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &d);
}

void SdlGraphics::Blit(GpuTexture* texture, bool blend) {
    if (!texture || !texture->valid()) return;
    if (!blend) SDL_SetTextureBlendMode(texture->texture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture->texture_, nullptr, nullptr);
    if (!blend) SDL_SetTextureBlendMode(texture->texture_, SDL_BLENDMODE_BLEND);
}

bool SdlGraphics::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = targetWidth();
    height = targetHeight();
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4) != 0) {
        ADV_LOG(Error) << "reading pixels: " << SDL_GetError();
        return false;
    }
    return true;
}

} // namespace platform
