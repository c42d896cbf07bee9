/*
 * Both decoders pass the surface SDL_image loads to one helper, which owns it from then on, brings
 * it to ABGR8888 and copies it into tightly packed rows. A failed decode leaves the output image
 * untouched. Saving goes the other way, wrapping the caller's pixels in a temporary surface.
 */
#include "platform/backend/SdlImage.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {
namespace {

bool FromSurface(SDL_Surface* loaded, PixelImage& out, const std::string& name) {
    if (!loaded) {
        ADV_LOG(Warn) << "picture " << name << ": " << IMG_GetError();
        return false;
    }
    // A picture with an alpha channel comes as RGBA bytes already: taken
    // as it is instead of converted into a third copy.
    SDL_Surface* rgba = loaded;
    // A colour key marks transparent pixels outside the alpha channel; conversion turns it into
    // alpha, which a plain byte copy would lose.
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_HasColorKey(loaded)) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        ADV_LOG(Warn) << "picture " << name << ": " << SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Surface rows may be padded: a 3-pixel row fills 12 bytes in the output, while the source
    // advances by pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

bool SdlImage::Decode(const std::string& filePath, PixelImage& out) {
    return FromSurface(IMG_Load(filePath.c_str()), out, filePath);
}

bool SdlImage::DecodeMemory(const uint8_t* data, size_t size, PixelImage& out, const std::string& nameForLog) {
    // SDL_RWFromConstMem takes an int length, so larger sizes must stop before the cast.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        ADV_LOG(Warn) << "picture " << nameForLog << ": no data";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close rw, even when loading fails.
    return FromSurface(IMG_Load_RW(rw, 1), out, nameForLog);
}

bool SdlImage::SavePng(const std::string& filePath, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
        return false;
    // The surface borrows the vector's memory, so freeing it leaves the pixels with the caller.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, filePath.c_str()) == 0;
    if (!ok) ADV_LOG(Warn) << "writing " << filePath << ": " << IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

} // namespace platform
