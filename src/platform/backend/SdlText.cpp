#include "platform/backend/SdlText.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Sizes are clamped so that a bad template value cannot ask the rasteriser
// for a gigantic font.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

} // namespace

// One face serves every size: each face opened holds its tables and glyph
// cache (most of two megabytes for a large CJK font), and a long play meets
// dozens of sizes. Changing the size empties the glyph cache, which costs
// little, since a size is looked at only to measure or draw a run that the
// caches above do not hold.
struct SdlText::Sizes {
    std::string path;
    TTF_Font* font = nullptr;
    int size = 0;
    bool failed = false;

    TTF_Font* At(int pixelSize) {
        pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
        if (!font) {
            if (failed) return nullptr;
            font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
            if (!font) {
                ADV_LOG(Warn) << "font " << path << " size " << pixelSize << ": " << TTF_GetError();
                failed = true;
                return nullptr;
            }
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            size = pixelSize;
        } else if (size != pixelSize) {
            if (TTF_SetFontSize(font, pixelSize) != 0) {
                ADV_LOG(Warn) << "font " << path << " size " << pixelSize << ": " << TTF_GetError();
                return nullptr;
            }
            size = pixelSize;
        }
        return font;
    }
};

bool SdlText::EnsureInit() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        ADV_LOG(Error) << "font library: " << TTF_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<SdlText> SdlText::Open(const std::string& filePath) {
    if (!EnsureInit()) return nullptr;
    std::unique_ptr<SdlText> t(new SdlText());
    t->path_ = filePath;
    t->sizes_ = std::make_unique<Sizes>();
    t->sizes_->path = filePath;
    // Opening one size checks that the file is a font at all.
    if (!t->sizes_->At(24)) return nullptr;
    return t;
}

SdlText::~SdlText() {
    if (!sizes_ || !TTF_WasInit()) return;
    if (sizes_->font) TTF_CloseFont(sizes_->font);
}

size_t SdlText::openFaces() const { return sizes_ && sizes_->font ? 1 : 0; }

FontMetrics SdlText::Metrics(int pixelSize) {
    FontMetrics m;
    if (TTF_Font* f = sizes_->At(pixelSize)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = -TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    return m;
}

int SdlText::Measure(const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return 0;
    TTF_Font* f = sizes_->At(pixelSize);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::unique_ptr<GpuTexture> SdlText::Rasterise(const std::string& utf8, int pixelSize) {
    SdlGraphics* g = SdlGraphics::Instance();
    TTF_Font* f = sizes_->At(pixelSize);
    if (!g || !f || utf8.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        ADV_LOG(Warn) << "text run: " << TTF_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto tex = g->CreateTexture(rgba->w, rgba->h, pixels.data(), true);
    SDL_FreeSurface(rgba);
    return tex;
}

} // namespace platform
