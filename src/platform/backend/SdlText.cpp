#include "platform/backend/SdlText.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

// Sizes are clamped so that a bad template value cannot ask the rasteriser
// for a gigantic font.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

#define ADV_TTF_FUNCTIONS(X)                                                                                  \
    X(TTF_, WasInit) X(TTF_, Init) X(TTF_, OpenFontIndex) X(TTF_, SetFontHinting) X(TTF_, SetFontSize)         \
    X(TTF_, CloseFont) X(TTF_, FontAscent) X(TTF_, FontDescent) X(TTF_, FontLineSkip) X(TTF_, SizeUTF8)        \
    X(TTF_, RenderUTF8_Blended)

ADV_LIBRARY_TABLE(TtfTable, Ttf, ADV_SONAME_SDL2_TTF, ADV_TTF_FUNCTIONS)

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
            font = Ttf().OpenFontIndex(path.c_str(), pixelSize, 0);
            if (!font) {
                ADV_LOG(Warn) << "font " << path << " size " << pixelSize << ": " << SDL_GetError();
                failed = true;
                return nullptr;
            }
            Ttf().SetFontHinting(font, TTF_HINTING_LIGHT);
            size = pixelSize;
        } else if (size != pixelSize) {
            if (Ttf().SetFontSize(font, pixelSize) != 0) {
                ADV_LOG(Warn) << "font " << path << " size " << pixelSize << ": " << SDL_GetError();
                return nullptr;
            }
            size = pixelSize;
        }
        return font;
    }
};

void SdlText::PreloadLibrary() { Ttf(); }

bool SdlText::EnsureInit() {
    if (!Ttf().error.empty()) {
        ADV_LOG(Error) << "font library: " << Ttf().error;
        return false;
    }
    if (Ttf().WasInit()) return true;
    if (Ttf().Init() != 0) {
        ADV_LOG(Error) << "font library: " << SDL_GetError();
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
    if (!sizes_ || !Ttf().WasInit()) return;
    if (sizes_->font) Ttf().CloseFont(sizes_->font);
}

size_t SdlText::openFaces() const { return sizes_ && sizes_->font ? 1 : 0; }

FontMetrics SdlText::Metrics(int pixelSize) {
    FontMetrics m;
    if (TTF_Font* f = sizes_->At(pixelSize)) {
        m.ascent = Ttf().FontAscent(f);
        m.descent = -Ttf().FontDescent(f);
        m.lineSkip = Ttf().FontLineSkip(f);
    }
    return m;
}

int SdlText::Measure(const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return 0;
    TTF_Font* f = sizes_->At(pixelSize);
    int w = 0, h = 0;
    if (!f || Ttf().SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::unique_ptr<GpuTexture> SdlText::Rasterise(const std::string& utf8, int pixelSize) {
    SdlGraphics* g = SdlGraphics::Instance();
    TTF_Font* f = sizes_->At(pixelSize);
    if (!g || !f || utf8.empty()) return nullptr;
    SDL_Surface* s = Ttf().RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        ADV_LOG(Warn) << "text run: " << SDL_GetError();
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
