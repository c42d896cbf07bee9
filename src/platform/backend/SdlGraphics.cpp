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
    return SDL_UpdateTexture(texture_, nullptr, rgba, width_ * 4) == 0;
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
    g->renderer_ = renderer;
    g->offscreen_ = offscreen;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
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
    g->renderer_ = renderer;
    g->surface_ = surface;
    g->ownsRenderer_ = true;
    g->offscreen_ = true;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ++g_generation;
    Slot() = g.release();
    return Slot();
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

std::unique_ptr<GpuTexture> SdlGraphics::CreateTexture(int width, int height, const uint8_t* rgba, bool linear) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        ADV_LOG(Error) << "texture " << width << "x" << height << ": " << SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    std::unique_ptr<GpuTexture> tex(new GpuTexture());
    tex->texture_ = t;
    tex->generation_ = g_generation;
    tex->width_ = width;
    tex->height_ = height;
    if (rgba) tex->Update(rgba);
    return tex;
}

std::unique_ptr<GpuTexture> SdlGraphics::CreateTarget(int width, int height, bool linear) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        ADV_LOG(Error) << "render target " << width << "x" << height << ": " << SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    std::unique_ptr<GpuTexture> tex(new GpuTexture());
    tex->texture_ = t;
    tex->generation_ = g_generation;
    tex->width_ = width;
    tex->height_ = height;
    tex->target_ = true;
    return tex;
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

void SdlGraphics::DrawRect(GpuTexture* texture, const Rect& src, const Rect& dst, float degrees, Color color,
                           bool flipX, bool flipY) {
    if (!texture || !texture->valid() || dst.w <= 0 || dst.h <= 0) return;
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    SDL_SetTextureColorMod(texture->texture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture->texture_, c.a);
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0 && !flip)
        SDL_RenderCopyF(renderer_, texture->texture_, &s, &d);
    else
        SDL_RenderCopyExF(renderer_, texture->texture_, &s, &d, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture->texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->texture_, 255);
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
