/*
 * Draws pictures, fills, triangles and clears through an SDL renderer, either at once or as a
 * recorded list of commands that Execute replays through the Do methods. With the software
 * renderer it blends and copies into the output's pixels itself, where start-up and first-use
 * tests show the same result as SDL's. A clear or opaque copy may then stay owed in owed_, and has
 * to be settled before SDL draws or reads. Straight, tinted and scaled copies hang on their source
 * texture and are matched by contentId_, so a change of pixels needs NewContents. One device lives
 * at a time, and g_generation tells its textures from older ones.
 */
#include "platform/backend/SdlGraphics.h"

#include "platform/backend/LinearScale.h"
#include "platform/backend/PixelBlend.h"
#include "platform/backend/RecordedTextures.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace platform {
namespace {

// Raised when a device is made and again when it is shut down, so the number stamped on a texture
// matches only while the device that made it is the current one.
unsigned g_generation = 0;
// The first id handed out is 1, which leaves 0 free to mean "no texture" in a command's key and
// "changed as a whole" in changedFrom_.
uint64_t g_contentIds = 0;

uint64_t NextContentId() { return ++g_contentIds; }

// Clamped before scaling so that a value outside 0 to 1 cannot wrap round in the byte. The result
// is rounded, not truncated: 0.5 gives 127.5 and so 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// FNV-1a over the bytes of the values that decide a command's pixels.
struct Hasher {
    uint64_t h = 1469598103934665603ULL;
    // Each byte is mixed into the running value, so the order of the calls counts: the same values
    // added in another order give another hash. Zero bytes leave it as it was.
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
    // Takes the value's raw bytes, so it suits types without padding, whose bytes follow from
    // their value alone. The overloads below are preferred for colours and rectangles.
    template <typename T> void Add(const T& v) { Bytes(&v, sizeof v); }
    // A colour is hashed as the bytes it is drawn with: 0.5 and 0.501 both become 128 and
    // therefore hash alike, as they also look alike.
    void Add(Color c) { Add(ToSdl(c)); }
    void Add(const Rect& r) {
        const float f[4] = {r.x, r.y, r.w, r.h};
        Bytes(f, sizeof f);
    }
    void Add(const PixelRect& r) {
        const int v[4] = {r.x, r.y, r.w, r.h};
        Bytes(v, sizeof v);
    }
};

// Rectangles that only touch do not overlap: 0 to 10 and 10 to 15 give x0 = x1 = 10 and so an
// empty result. An overlap lacking either width or height comes back as PixelRect{}, which lets
// callers test w alone.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

// The pixels a float rectangle may touch, with a pixel to spare for the
// renderer's rounding.
PixelRect Cover(float x0, float y0, float x1, float y1) {
    // Rounded outwards and widened by one: 10.2 to 20.5 becomes 9 to 22, a width of 13.
    const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// The pixels an upright rectangle may touch: exactly its own when its
// corner and size are whole pixels, which every renderer fills as they are.
PixelRect UprightCover(const Rect& d) {
    // Keeps the casts to int, and the sum of a corner and a size, inside the range of int. An
    // infinite value equals its own floor, so it is this limit that turns it away.
    constexpr float LIMIT = 1 << 29;
    auto whole = [](float v) { return v == std::floor(v) && std::fabs(v) < LIMIT; };
    if (whole(d.x) && whole(d.y) && whole(d.w) && whole(d.h))
        return {static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    return Cover(d.x, d.y, d.x + d.w, d.y + d.h);
}

// Uses the circle around the rectangle's corners, which holds it at whatever angle, so the angle
// itself is not needed. A 30 by 40 rectangle has a diagonal of 50 and reaches 25 from its centre.
// Only an angle of exactly 0 gets the tighter upright bounds.
PixelRect RotatedCover(const Rect& d, float degrees) {
    if (degrees == 0) return UprightCover(d);
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    const float r = std::sqrt(d.w * d.w + d.h * d.h) / 2;
    return Cover(cx - r, cy - r, cx + r, cy + r);
}

// Narrows texels x0 .. x0 + n - 1 of a row to those its span of texels that
// are not clear holds (SdlGraphics::ShownSpans; null: all of them); false
// when none.
inline bool Narrow(const std::pair<int, int>* spans, int row, int& x0, int& n) {
    if (!spans) return n > 0;
    const auto [lo, hi] = spans[row];
    // Spans are half open. Texels 10 to 29 (x0 = 10, n = 20) against a span of 15 to 25 leave x0 =
    // 15 and n = 10. When nothing is left, x0 and n stay as they were.
    const int a = std::max(x0, lo), b = std::min(x0 + n, hi);
    if (a >= b) return false;
    x0 = a;
    n = b - a;
    return true;
}

// A source rectangle that is not empty and lies wholly inside a w × h picture.
bool InsidePicture(const PixelRect& r, int w, int h) {
    // The far edges may coincide with the picture's: x = 6 with a width of 4 fits a picture 10
    // wide.
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h;
}

// The software renderer copies without scaling when the source and the
// truncated destination sizes agree.
bool Unscaled(int srcW, int srcH, const Rect& dst) {
    // A destination 64.9 wide counts as 64, so a 64 pixel source is still copied unscaled into it.
    return static_cast<int>(dst.w) == srcW && static_cast<int>(dst.h) == srcH;
}

// A destination whose corner and size the renderer can take to whole pixels.
bool InRange(const SDL_FRect& d) {
    // Below 2 to the 24th a float holds each whole number exactly, and the casts to int that
    // follow stay in range. Sizes are tested only from above, as the draws turn away empty ones
    // beforehand.
    constexpr float LIMIT = 1 << 24;
    return std::fabs(d.x) < LIMIT && std::fabs(d.y) < LIMIT && d.w < LIMIT && d.h < LIMIT;
}

// What a copy of t redoes: the pixels of t's last change within t, or all.
std::vector<PixelRect> ToRedo(const GpuTexture& t, bool inParts) {
    const PixelRect whole{0, 0, t.width(), t.height()};
    // Without a usable older copy the answer is one rectangle over the whole texture.
    if (!inParts) return {whole};
    std::vector<PixelRect> parts;
    for (const PixelRect& r : t.changedPixels()) {
        // The changed rectangles can come straight from the caller of SetTarget and may reach past
        // the texture. They are cut here because the copies index pixels by them. A list that ends
        // up empty means there is nothing to redo.
        const PixelRect in = Intersect(r, whole);
        if (in.w > 0) parts.push_back(in);
    }
    return parts;
}

SDL_Rect SourcePixels(const Rect& src) {
    // Rounded rather than truncated, so that a source edge computed as 31.9997 means texel 32 and
    // not 31.
    return {static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
            static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
}

} // namespace

// params was worked out when the command was recorded, while the contentId is read now: the same
// command gets another key once its texture has been given new contents. Gone is asked first
// because the pointer may belong to a texture that has been destroyed since.
uint64_t DrawCommand::key() const {
    Hasher h;
    h.Add(params);
    h.Add(texture && !RecordedTextures::Gone(texture) ? texture->contentId() : 0);
    return h.h;
}

// Gives the key this command had while its texture still held the contents before the last change,
// and the target pixels that change touches. Someone holding the older key can so redraw those
// pixels alone. It returns false when the texture changed as a whole, or when a rotation or a flip
// makes the mapping more than a shift and a scale.
bool DrawCommand::KeyBefore(uint64_t& before, std::vector<PixelRect>& where) const {
    if (kind != Kind::Rect || !texture || RecordedTextures::Gone(texture) || !texture->changedFrom() ||
        degrees != 0 || flipX || flipY || src.w <= 0 || src.h <= 0)
        return false;
    // Has to add the same values in the same order as key(), or the two would never match.
    Hasher h;
    h.Add(params);
    h.Add(texture->changedFrom());
    before = h.h;
    // Mapped from the texture onto the target, with two source pixels to
    // spare on each side for what filtering reads.
    const float sx = dst.w / src.w, sy = dst.h / src.h;
    where.clear();
    for (const PixelRect& r : texture->changedPixels()) {
        // With dst at 100, a scale of 2, src at 0 and a change covering texels 10 to 14, the spare
        // texels make it 8 to 16. That lands on 116 to 132, and Cover widens it to 115 to 133.
        const PixelRect on = Intersect(bounds, Cover(dst.x + (static_cast<float>(r.x - 2) - src.x) * sx,
                                                     dst.y + (static_cast<float>(r.y - 2) - src.y) * sy,
                                                     dst.x + (static_cast<float>(r.x + r.w + 2) - src.x) * sx,
                                                     dst.y + (static_cast<float>(r.y + r.h + 2) - src.y) * sy));
        if (on.w > 0) where.push_back(on);
    }
    // An empty list is a valid answer: the change lies outside what this command shows.
    return true;
}

// To be called after each change to what the texture shows, since cached copies and command keys
// compare ids and not pixels. With a list, the caller promises that nothing outside those
// rectangles changed. Only one step back is remembered, so a copy that is two changes behind is
// made again whole.
void GpuTexture::NewContents(const std::vector<PixelRect>* changed) {
    // Taken before contentId_ is replaced below, as it must name the contents the change started
    // from.
    changedFrom_ = changed ? contentId_ : 0;
    if (changed) changed_ = *changed;
    else changed_.clear();
    contentId_ = NextContentId();
}

GpuTexture::~GpuTexture() {
    // Done even when the device is gone, because recorded commands may still hold this pointer and
    // ask Gone about it.
    RecordedTextures::Forget(this);
    if (!texture_) return;
    // A texture from an earlier device is left alone here: its renderer may already be destroyed,
    // and SDL destroys a renderer's textures along with it.
    if (SdlGraphics* g = SdlGraphics::Instance(); g && valid()) {
        // An owed copy may still have to read this texture's pixels, so it is written out while
        // they exist.
        g->Changing(*this);
        if (scaled_ || tinted_) g->ForgetCopies(this);
        // Drawing goes back to the output before the texture that was being drawn into disappears.
        if (g->target() == this) g->SetTarget(nullptr);
        SDL_DestroyTexture(texture_);
    }
}

bool GpuTexture::valid() const { return texture_ && generation_ == g_generation && SdlGraphics::Instance(); }

// Expects width × height × 4 bytes in the order red, green, blue, alpha. With a null pointer or a
// texture of an older device it returns false and changes nothing.
bool GpuTexture::Update(const uint8_t* rgba) {
    if (!valid() || !rgba) return false;
    // Held as the output's own format (0xAARRGGBB), which SDL copies
    // without converting each pixel.
    const size_t n = static_cast<size_t>(width_) * height_;
    bool opaque = true;
    const bool ok = SdlGraphics::Instance()->WritePixels(*this, [&](uint32_t* argb) {
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* p = rgba + i * 4;
            // The bytes 255, 128, 0, 255 become 0xFFFF8000. Built with shifts, the value does not
            // depend on the machine's byte order.
            argb[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                      static_cast<uint32_t>(p[1]) << 8 | p[2];
            // One texel below full alpha is enough to make the whole picture count as not opaque,
            // and Copy then has to blend it.
            opaque &= p[3] == 255;
        }
    });
    opaque_ = opaque;
    NewContents();
    return ok;
}

void GpuTexture::SetLinear(bool linear) {
    if (!valid()) return;
    SDL_SetTextureScaleMode(texture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The pixels are the same, but scaled copies and recorded draws depend on the filter. A new id
    // makes them count as out of date.
    NewContents();
}

// A plain pointer rather than a static object: textures held by other
// statics may ask for the device while the program exits.
SdlGraphics*& SdlGraphics::Slot() {
    static SdlGraphics* device = nullptr;
    return device;
}

SdlGraphics* SdlGraphics::Instance() { return Slot(); }
unsigned SdlGraphics::generation() { return g_generation; }

// The former device is shut down first, even when renderer is null. The caller goes on owning the
// renderer and the surface, as ownsRenderer_ and surface_ are not set here. When surface is null,
// OutputSurface turns to the renderer's window.
SdlGraphics* SdlGraphics::Attach(SDL_Renderer* renderer, bool offscreen, SDL_Surface* surface) {
    Shutdown();
    if (!renderer) return nullptr;
    std::unique_ptr<SdlGraphics> g(new SdlGraphics());
    g->Adopt(renderer);
    g->offscreen_ = offscreen;
    g->outputSurface_ = surface;
    ++g_generation;
    Slot() = g.release();
    return Slot();
}

// Makes a device that draws into a surface in memory and owns both that surface and its renderer.
// On failure it logs, returns null and leaves no device, the former one having been shut down
// already.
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
        // No device holds the surface yet, so it has to be freed by hand on this path.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlGraphics> g(new SdlGraphics());
    g->Adopt(renderer);
    g->surface_ = surface;
    g->outputSurface_ = surface;
    g->ownsRenderer_ = true;
    g->offscreen_ = true;
    ++g_generation;
    Slot() = g.release();
    return Slot();
}

// Finds out what the renderer can do, and the order matters: the lock test needs software_, and
// partial rescaling is only worth testing where pixels can be changed in place. If the renderer's
// info cannot be had, it is treated as a GPU renderer.
void SdlGraphics::Adopt(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The software renderer stays with plain blending and gets its targets through Blendable,
    // which divides the alpha out again.
    premultipliedBlend_ = SDL_BLENDMODE_BLEND;
    inPlace_ = software_ && LockGivesOwnPixels();
    partialScale_ = inPlace_ && ScalesAsSdl();
    // White drawn at alpha 0.5 into an empty target is stored as 0.5. Plain blending would
    // multiply by alpha once more and give 0.25, whereas this mode adds the stored colour as it is
    // and dims only what lies below.
    if (!software_)
        premultipliedBlend_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                         SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                         SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void SdlGraphics::Shutdown() {
    // Textures still held elsewhere see the generation change and do not
    // touch the freed renderer.
    ++g_generation;
    // The generation has to be raised before this delete. The device's own scratch texture dies
    // after the destructor's body may have destroyed the renderer, and must count as invalid by
    // then. With no device, deleting null does nothing.
    delete Slot();
    Slot() = nullptr;
}

SdlGraphics::~SdlGraphics() {
    // The renderer goes before the surface it draws into.
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Every frame asks for the output's size, a still one too: it changes only
// with the window's size, which the window's events report.
void SdlGraphics::LearnOutputSize() const {
    if (outputKnown_) return;
    int w = 0, h = 0;
    // A failed query leaves outputKnown_ false, so the next call asks again. Until one succeeds
    // the size reads as 0.
    outputKnown_ = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0;
    outputW_ = w;
    outputH_ = h;
}

int SdlGraphics::outputWidth() const {
    LearnOutputSize();
    return outputW_;
}

int SdlGraphics::outputHeight() const {
    LearnOutputSize();
    return outputH_;
}

// No current target means that drawing goes to the output itself.
int SdlGraphics::targetWidth() const { return currentTarget_ ? currentTarget_->width() : outputWidth(); }
int SdlGraphics::targetHeight() const { return currentTarget_ ? currentTarget_->height() : outputHeight(); }

// Finds out whether a lock hands out the texture's own memory or a temporary block. It writes a
// pattern, unlocks, locks again and expects the same address with the same pixels. Only then may
// argb_ go on pointing at the pixels after the unlock, and may a part be rewritten with the rest
// kept.
bool SdlGraphics::LockGivesOwnPixels() {
    constexpr int W = 3, H = 2;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, W, H);
    if (!t) return false;
    bool kept = false;
    void* first = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &first, &pitch) == 0) {
        // Rows have to follow each other without padding, here 12 bytes for 3 pixels, since pixels
        // are indexed as y × width + x.
        kept = pitch == W * 4;
        // Each of the six pixels gets a value of its own that is not zero, so neither cleared nor
        // shifted memory can pass for the pattern.
        for (uint32_t i = 0; kept && i < W * H; ++i) static_cast<uint32_t*>(first)[i] = 0x01020304u * (i + 1);
        SDL_UnlockTexture(t);
        void* again = nullptr;
        if (kept && SDL_LockTexture(t, nullptr, &again, &pitch) == 0) {
            kept = again == first && pitch == W * 4;
            for (uint32_t i = 0; kept && i < W * H; ++i) kept = static_cast<uint32_t*>(again)[i] == 0x01020304u * (i + 1);
            SDL_UnlockTexture(t);
        } else {
            // Also reached when the first lock already failed the test, and when the second lock
            // is refused.
            kept = false;
        }
    }
    SDL_DestroyTexture(t);
    if (!kept) ADV_LOG(Info) << "software renderer: pictures are held twice (their pixels cannot be read in place)";
    return kept;
}

// Hands fill a block of width × height pixels without padding and then makes it the texture's
// contents. Where SDL lends its own memory, fill writes straight into that. Otherwise it writes a
// fresh block, which is uploaded and, for the software renderer, kept for later reading. With
// keep, fill rewrites only parts and relies on the old pixels. The caller still has to call
// NewContents.
template <typename Fill> bool SdlGraphics::WritePixels(GpuTexture& t, Fill fill, bool keep) {
    // Whatever is owed from this texture's old pixels has to reach the output before they are
    // overwritten.
    Changing(t);
    if (inPlace_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t.texture_, nullptr, &pixels, &pitch) != 0) {
            ADV_LOG(Warn) << "writing a picture: " << SDL_GetError();
            return false;
        }
        // With padded rows fill would write to the wrong places, so the texture is unlocked and
        // the way through a separate block is taken.
        if (pitch == t.width_ * 4) {
            fill(static_cast<uint32_t*>(pixels));
            SDL_UnlockTexture(t.texture_);
            t.argb_ = static_cast<const uint32_t*>(pixels);
            // Assigning a new vector gives back the memory of an earlier separate block, which
            // clear() would keep.
            t.argbCopy_ = std::vector<uint32_t>();
            return true;
        }
        SDL_UnlockTexture(t.texture_);
    }
    // The block made below starts out as zeros and holds no old pixels, so a partial rewrite
    // cannot go that way.
    if (keep) return false;
    std::vector<uint32_t> argb(static_cast<size_t>(t.width_) * t.height_);
    fill(argb.data());
    const bool ok = SDL_UpdateTexture(t.texture_, nullptr, argb.data(), t.width_ * 4) == 0;
    if (software_) {
        t.argbCopy_ = std::move(argb);
        // Taken after the move, from the vector that now owns the block. With a GPU renderer argb_
        // is left as it is, and the block is freed on return.
        t.argb_ = t.argbCopy_.data();
    }
    return ok;
}

// Makes a texture stamped with the current generation and a fresh content id. A size of zero or
// less returns null without a log line, while a refusal by SDL is logged under the name given in
// what.
std::unique_ptr<GpuTexture> SdlGraphics::NewTexture(int access, int width, int height, bool linear,
                                                    const char* what) {
    if (width <= 0 || height <= 0) return nullptr;
    // Pixels are written (and read) through a lock, which SDL allows on
    // streaming textures only; to the software renderer both kinds are
    // the same surface.
    if (inPlace_ && access == SDL_TEXTUREACCESS_STATIC) access = SDL_TEXTUREACCESS_STREAMING;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (!t) {
        ADV_LOG(Error) << what << " " << width << "x" << height << ": " << SDL_GetError();
        return nullptr;
    }
    int blend = SDL_BLENDMODE_BLEND;
    // What a target holds is premultiplied; the GPU renderer blends it so.
    if (access == SDL_TEXTUREACCESS_TARGET && premultipliedBlend_ != SDL_BLENDMODE_BLEND &&
        SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(premultipliedBlend_)) == 0)
        blend = premultipliedBlend_;
    SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(blend));
    SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    std::unique_ptr<GpuTexture> tex(new GpuTexture());
    tex->texture_ = t;
    tex->generation_ = g_generation;
    tex->contentId_ = NextContentId();
    tex->width_ = width;
    tex->height_ = height;
    tex->target_ = access == SDL_TEXTUREACCESS_TARGET;
    // Remembers the mode chosen above. Copy and DoBlit set it back after switching blending off,
    // and the draws look at it to decide whether their colours have to be premultiplied.
    tex->blendMode_ = blend;
    return tex;
}

// Every mode other than nearest counts as linear, and a failed query leaves the answer at nearest.
bool SdlGraphics::IsLinear(const GpuTexture* texture) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture->texture_, &mode);
    return mode != SDL_ScaleModeNearest;
}

std::unique_ptr<GpuTexture> SdlGraphics::CreateTexture(int width, int height, const uint8_t* rgba, bool linear) {
    auto tex = NewTexture(SDL_TEXTUREACCESS_STATIC, width, height, linear, "texture");
    // Without rgba the texture's pixels are left to a later Update.
    if (tex && rgba) tex->Update(rgba);
    return tex;
}

std::unique_ptr<GpuTexture> SdlGraphics::CreateTarget(int width, int height, bool linear) {
    return NewTexture(SDL_TEXTUREACCESS_TARGET, width, height, linear, "render target");
}

// An invalid texture, or one not made as a target, sends drawing to the output instead. With
// changed, the caller promises to draw only within those rectangles. Copies made from the target
// redo just those, so a stroke outside would be missing from them.
void SdlGraphics::SetTarget(GpuTexture* target, const std::vector<PixelRect>* changed) {
    if (target && (!target->valid() || !target->isTarget())) target = nullptr;
    currentTarget_ = target;
    // Anything (or what is drawn within changed) may be drawn into it from
    // now on.
    if (target) target->NewContents(changed);
    SDL_SetRenderTarget(renderer_, target ? target->texture_ : nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A clip set for the former target does not carry over to the new one.
    clipSet_ = false;
}

// Starts recording into list, or ends it when list is null, and hands back the list that was in
// use so that a caller can nest recordings. Only the pointer is kept, so the list has to outlive
// the recording.
std::vector<DrawCommand>* SdlGraphics::Record(std::vector<DrawCommand>* list, int width, int height) {
    std::vector<DrawCommand>* before = record_;
    record_ = list;
    recordWidth_ = list ? width : 0;
    recordHeight_ = list ? height : 0;
    return before;
}

void SdlGraphics::Append(DrawCommand&& c, const PixelRect& bounds) {
    c.clipped = clipSet_;
    c.clip = clip_;
    // What falls outside the recorded area or the clip cannot change a pixel. The bounds may end
    // up empty, and the command is recorded all the same.
    PixelRect b = Intersect(bounds, {0, 0, recordedWidth(), recordedHeight()});
    if (clipSet_) b = Intersect(b, clip_);
    c.bounds = b;
    // The texture is left out of params on purpose. key() and KeyBefore add its contents' id, the
    // present or the former one.
    Hasher h;
    h.Add(c.kind);
    h.Add(c.color);
    h.Add(c.src);
    h.Add(c.dst);
    h.Add(c.srcPixels);
    h.Add(c.degrees);
    // Four flags share one byte: a command flipped in x that blends and has no clip gives 1 + 4 =
    // 5.
    h.Add(static_cast<uint8_t>(c.flipX | c.flipY << 1 | c.blend << 2 | c.clipped << 3));
    // Without a clip, clip_ may hold a leftover from earlier, which must not make two equal
    // commands differ.
    if (c.clipped) h.Add(c.clip);
    h.Bytes(c.vertices.data(), c.vertices.size() * sizeof(GpuVertex));
    h.Bytes(c.indices.data(), c.indices.size() * sizeof(int));
    // A function cannot be hashed, so the caller's key stands for it and has to change whenever
    // the function would give other alphas.
    h.Add(c.rowAlphaKey);
    c.params = h.h;
    if (c.texture) RecordedTextures::Note(c.texture);
    record_->push_back(std::move(c));
}

// Replays one command on the current target, limited to region when one is given. It calls the Do
// methods directly, so nothing is recorded again. The renderer's clip stays as this command set
// it, so it has to be set anew for whatever follows.
void SdlGraphics::Execute(const DrawCommand& c, const PixelRect* region) {
    if (RecordedTextures::Gone(c.texture)) return;
    // Without a clip of its own the command starts from the whole target, which gives the region
    // something to be cut from.
    PixelRect clip = c.clipped ? c.clip : PixelRect{0, 0, targetWidth(), targetHeight()};
    if (region) clip = Intersect(clip, *region);
    DoSetClip(c.clipped || region ? &clip : nullptr);
    switch (c.kind) {
    case DrawCommand::Kind::Clear:
        if (region) {
            // A clear within the region: the same pixels SDL's clear sets.
            if (ClearOwn(c.color, &clip)) break;
            Settle();
            SDL_Color k = ToSdl(c.color);
            // SDL's clear takes no notice of the clip, so a filled rectangle stands in for it.
            // With blending off the colour's alpha is stored as it is. The mode is put back
            // afterwards because DoFillRect counts on blending being on.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
            SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
            if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            DoClear(c.color);
        }
        break;
    case DrawCommand::Kind::Fill:
        DoFillRect(c.dst, c.color);
        break;
    case DrawCommand::Kind::Rect:
        // A Blit that replaces is recorded as a Rect without blending. It covers the whole target,
        // so src and dst are not passed on.
        if (!c.blend) DoBlit(c.texture, false);
        else DoDrawRect(c.texture, c.src, c.dst, c.degrees, c.color, c.flipX, c.flipY);
        break;
    case DrawCommand::Kind::RectAlpha:
        if (c.rowAlpha) DoDrawRectAlpha(c.texture, c.srcPixels, c.dst, c.color, c.rowAlpha, c.rowsAlike);
        break;
    case DrawCommand::Kind::Triangles:
        // A null index pointer makes SDL take the vertices three by three in their own order.
        DoDrawTriangles(c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                        c.indices.empty() ? nullptr : c.indices.data(), static_cast<int>(c.indices.size()));
        break;
    }
}

void SdlGraphics::Clear(Color color) {
    if (!record_) return DoClear(color);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Clear;
    c.color = color;
    // A clear ignores the clip.
    const bool wasSet = clipSet_;
    // Append copies the clip flag into the command and cuts the bounds by it, so the flag is
    // lowered for this one call and then set back.
    clipSet_ = false;
    Append(std::move(c), {0, 0, recordedWidth(), recordedHeight()});
    clipSet_ = wasSet;
}

void SdlGraphics::DoClear(Color color) {
    if (ClearOwn(color, nullptr)) return;
    Settle();
    SDL_Color c = ToSdl(color);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    // The caller's clip is remembered and set again at the end, so that a clear does not undo it.
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlGraphics::SetClip(const PixelRect* clip) {
    if (record_) {
        // While recording, the renderer is not touched: the clip is only noted, and Append stores
        // it with each command that follows.
        clipSet_ = clip != nullptr;
        if (clip) clip_ = *clip;
        return;
    }
    DoSetClip(clip);
}

bool SdlGraphics::GetClip(PixelRect& clip) const {
    if (record_) {
        // Without a clip the caller's rectangle is left as it was, so only the return value tells.
        if (clipSet_) clip = clip_;
        return clipSet_;
    }
    if (!SDL_RenderIsClipEnabled(renderer_)) return false;
    SDL_Rect r;
    SDL_RenderGetClipRect(renderer_, &r);
    clip = {r.x, r.y, r.w, r.h};
    return true;
}

void SdlGraphics::DoSetClip(const PixelRect* clip) {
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

// The software renderer's targets hold colours already multiplied by alpha, and blending them as
// they are would multiply twice. This returns a copy with the alpha divided out, kept in
// t->straight_ until the target's contents change. Textures that need no copy come back
// themselves, as does a target whose copy cannot be made.
GpuTexture* SdlGraphics::Blendable(GpuTexture* t) {
    if (!software_ || !t || !t->target_) return t;
    if (t->straight_ && t->straight_->valid() && t->straightOf_ == t->contentId_) return t->straight_.get();
    const int w = t->width_, h = t->height_;
    // Drawn into within some regions since the copy was made: only those
    // are read back (the copy's pixels are SDL's own, kept as they were).
    const bool inParts = inPlace_ && t->straight_ && t->straight_->valid() && t->changedFrom_ &&
                         t->straightOf_ == t->changedFrom_;
    if (!t->straight_ || !t->straight_->valid())
        t->straight_ = NewTexture(SDL_TEXTUREACCESS_STATIC, w, h, IsLinear(t), "straight copy");
    if (!t->straight_) return t;
    GpuTexture& s = *t->straight_;
    const std::vector<PixelRect> parts = ToRedo(*t, inParts);
    // The target is read straight into the copy's pixels where SDL lends
    // them, and its alpha divided out there: no frame-sized block is taken
    // or copied for a target drawn every frame (a skeleton's texture).
    SDL_Rect clip;
    // Reading back means binding t as the render target for a while. The clip is noted here, and
    // both the target and the clip are put back inside the fill below, also when the read fails.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetTextureScaleMode(s.texture_, IsLinear(t) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    int rc = 0;
    // How many of its pixels are not opaque, counted again where redone.
    size_t seeThrough = inParts ? s.seeThrough_ : 0;
    // In parts, the fill leaves the copy's other pixels as they are, which is why inParts is also
    // passed as keep.
    const bool written = WritePixels(s, [&](uint32_t* px) {
        SDL_SetRenderTarget(renderer_, t->texture_);
        for (const PixelRect& r : parts) {
            const SDL_Rect from{r.x, r.y, r.w, r.h};
            uint32_t* at = px + static_cast<size_t>(r.y) * w + r.x;
            // The part's old pixels are taken out of the count before being read anew. With 10 in
            // all, 4 of them in this part and 1 after reading, the count ends at 7. Overlapping
            // parts come out right too, since each is counted out just before its own read.
            if (inParts)
                for (int y = 0; y < r.h; ++y)
                    for (const uint32_t* p = at + static_cast<size_t>(y) * w; p != at + static_cast<size_t>(y) * w + r.w; ++p)
                        seeThrough -= *p >> 24 != 255;
            rc = SDL_RenderReadPixels(renderer_, &from, SDL_PIXELFORMAT_ARGB8888, at, w * 4);
            if (rc != 0) break;
            for (int y = 0; y < r.h; ++y)
                for (uint32_t* p = at + static_cast<size_t>(y) * w; p != at + static_cast<size_t>(y) * w + r.w; ++p) {
                    const uint32_t a = *p >> 24;
                    // At full alpha the premultiplied colour is the colour itself.
                    if (a == 255) continue;
                    ++seeThrough;
                    // There is no colour to recover here, and the division below would be by zero.
                    if (a == 0) {
                        *p = 0;
                        continue;
                    }
                    // Divides with rounding: alpha 128 and a stored 64 give (16320 + 64) / 128 =
                    // 128. The limit catches a stored colour a little above its alpha, such as 130
                    // at alpha 128, which would give 259.
                    auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
                    *p = a << 24 | un(*p >> 16 & 255) << 16 | un(*p >> 8 & 255) << 8 | un(*p & 255);
                }
        }
        SDL_SetRenderTarget(renderer_, currentTarget_ ? currentTarget_->texture_ : nullptr);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }, inParts);
    if (rc != 0 || !written) {
        ADV_LOG(Warn) << "reading a render target back: " << SDL_GetError();
        // A copy that was only partly read is thrown away, and the next call starts with a new
        // one.
        t->straight_.reset();
        return t;
    }
    s.seeThrough_ = seeThrough;
    s.opaque_ = seeThrough == 0;
    // Passing the parts on lets copies tinted or scaled from this one be redone in parts as well.
    s.NewContents(inParts ? &parts : nullptr);
    t->straightOf_ = t->contentId_;
    return &s;
}

void SdlGraphics::DrawTriangles(GpuTexture* texture, const GpuVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (!record_) return DoDrawTriangles(texture, vertices, vertexCount, indices, indexCount);
    if (vertexCount <= 0 || (texture && !texture->valid())) return;
    auto record = [&](const GpuVertex* v, int n, const int* idx, int idxCount) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Triangles;
        c.texture = texture;
        c.vertices.assign(v, v + n);
        if (idx) c.indices.assign(idx, idx + idxCount);
        // The bounds come from the vertices alone, so a command reaches no further than its own
        // corners and Cover's margin.
        float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, v[i].x);
            x1 = std::max(x1, v[i].x);
            y0 = std::min(y0, v[i].y);
            y1 = std::max(y1, v[i].y);
        }
        // The software renderer draws some quads as scaled copies.
        c.clipExact = false;
        Append(std::move(c), Cover(x0, y0, x1, y1));
    };
    // Recorded two triangles at a time (a quad: a skeleton's attachment, a
    // piece of a wipe), each with the pixels it can change: a petal that
    // moves is drawn again where it was and where it is, not over all that
    // its skeleton covers.
    constexpr int PIECE = 6;
    const int count = indices ? indexCount : vertexCount;
    // Lists of at most two triangles, or whose length is not a multiple of three, are recorded as
    // they stand. Otherwise 15 indices become pieces of 6, 6 and 3.
    if (count % 3 != 0 || count <= PIECE) return record(vertices, vertexCount, indices, indexCount);
    for (int at = 0; at < count; at += PIECE) {
        const int n = std::min(PIECE, count - at);
        if (!indices) {
            record(vertices + at, n, nullptr, 0);
            continue;
        }
        // The piece's own vertices, indexed as the whole list indexed them.
        GpuVertex local[PIECE];
        int localIndex[PIECE], from[PIECE];
        int used = 0;
        bool inRange = true;
        for (int i = 0; i < n && inRange; ++i) {
            const int k = indices[at + i];
            inRange = k >= 0 && k < vertexCount;
            // Looks the vertex up among those this piece already has and adds it when it is new.
            // Indices 8, 9, 10, 10, 9, 11 keep four vertices and become 0, 1, 2, 2, 1, 3.
            int j = 0;
            while (j < used && from[j] != k) ++j;
            if (j == used && inRange) {
                from[used] = k;
                local[used++] = vertices[k];
            }
            localIndex[i] = j;
        }
        // The renderer refuses a list with an index out of range; so is
        // the piece that holds one.
        if (inRange) record(local, used, localIndex, n);
    }
}

void SdlGraphics::DoDrawTriangles(GpuTexture* texture, const GpuVertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    if (texture && !texture->valid()) return;
    texture = Blendable(texture);
    // A target's premultiplied colours need premultiplied vertex colours.
    const bool premultiply = texture && texture->blendMode_ != SDL_BLENDMODE_BLEND;
    // Kept between calls to spare an allocation for each draw. It is shared by all calls, so they
    // have to stay on one thread.
    static std::vector<SDL_Vertex> buffer;
    buffer.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const GpuVertex& v = vertices[i];
        buffer[i].position = {v.x, v.y};
        Color c = v.color;
        // White at alpha 0.5 becomes 0.5 in all four channels, so that the added colour fades
        // along with the alpha.
        if (premultiply) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        buffer[i].color = ToSdl(c);
        buffer[i].tex_coord = {v.u, v.v};
    }
    // SDL draws on top of what the output holds, so an owed clear or copy has to be there first.
    Settle();
    SDL_RenderGeometry(renderer_, texture ? texture->texture_ : nullptr, buffer.data(), vertexCount, indices,
                       indexCount);
}

// Tells whether a scaled draw can go through a copy that was scaled once, in which case a part
// drawn under a clip matches the whole. A target counts although it has no readable pixels of its
// own, because its straight copy supplies them. The source has to lie inside the picture, as
// Scaled refuses any other.
bool SdlGraphics::ScalesExactly(const GpuTexture* texture, const SDL_Rect& src) const {
    return software_ && (texture->hasPixels() || texture->target_) && src.x >= 0 && src.y >= 0 && src.w > 0 &&
           src.h > 0 && src.x + src.w <= texture->width_ && src.y + src.h <= texture->height_;
}

bool SdlGraphics::ScaledCopy(const SDL_Rect& src, const SDL_FRect& dst) {
    // The renderer truncates the destination rectangle.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    // A destination smaller than one pixel truncates to 0 and is not taken as a scaled copy.
    return w > 0 && h > 0 && (w != src.w || h != src.h);
}

// Tries the cheapest way first: a copy scaled beforehand, then the device's own row copying, then
// SDL. The first two know nothing of colour and alpha modulation, so modulated rules them out.
// opaque is the caller's word that the picture has no alpha below 255.
void SdlGraphics::Copy(GpuTexture* texture, const SDL_Rect& src, const SDL_FRect& dst, float degrees, int flip,
                       bool opaque, bool modulated) {
    // The software renderer scales from the edge of the clip, not of the
    // picture, so a scaled copy drawn in parts would not match it drawn
    // whole: it copies a copy scaled once instead, and that only when the
    // picture or the size changes.
    if (software_ && degrees == 0 && !flip && !modulated && ScaledCopy(src, dst)) {
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (GpuTexture* scaled = Scaled(texture, src, w, h)) {
            // Goes round once only, because the copy now has the destination's truncated size and
            // no longer counts as scaled. When no copy could be made, SDL scales the picture
            // itself.
            Copy(scaled, {0, 0, w, h}, {dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)}, 0, 0, opaque);
            return;
        }
    }
    // An opaque picture copied 1:1 replaces what is below: the software
    // renderer then copies rows instead of blending every pixel.
    const bool replace = opaque && software_ && degrees == 0 && !flip && dst.w == static_cast<float>(src.w) &&
                         dst.h == static_cast<float>(src.h);
    if (software_ && degrees == 0 && !flip && !modulated && CopyOwn(texture, src, dst, replace)) return;
    Settle();
    // Blending belongs to the texture in SDL, so it is switched off for this one draw and set back
    // to the texture's own mode after it.
    if (replace) SDL_SetTextureBlendMode(texture->texture_, SDL_BLENDMODE_NONE);
    if (degrees == 0 && !flip)
        SDL_RenderCopyF(renderer_, texture->texture_, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture->texture_, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (replace) SDL_SetTextureBlendMode(texture->texture_, static_cast<SDL_BlendMode>(texture->blendMode_));
}

SDL_Surface* SdlGraphics::OutputSurface() const {
    // A surface given by Attach or CreateHeadless comes first. The window's surface is asked for
    // each time, since SDL replaces it when the window is resized.
    if (outputSurface_) return outputSurface_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// Lends the output's pixels for direct drawing and fills out with the clip as it stands. It
// returns false while a target is bound, for a pixel layout the blending does not match, or when
// the surface needs locking. Callers then leave the drawing to SDL.
bool SdlGraphics::Output(OutputPixels& out) {
    if (!software_ || currentTarget_) return false;
    SDL_Surface* surface = OutputSurface();
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0) return false;
    const uint32_t format = surface->format->format;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || !BlendsAsSdl(format)) return false;
    // Anything owed to a surface that has since been replaced is let go before the new one is
    // used.
    DropStale(surface);
    // The renderer offsets and scales what it draws by its viewport and
    // scale; the game leaves both as they are.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1 || scaleY != 1) return false;
    // SDL may still hold queued draws. They have to reach the surface before pixels are written
    // past the renderer, or they would land on top of them.
    SDL_RenderFlush(renderer_);
    out.pixels = static_cast<uint32_t*>(surface->pixels);
    // Counted in pixels from here on, which is why a pitch that is not a multiple of four was
    // refused above.
    out.pitch = surface->pitch / 4;
    out.surface = surface;
    out.clip = {0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        out.clip = Intersect(out.clip, {clip.x, clip.y, clip.w, clip.h});
    }
    return true;
}

// Notes the clear in owed_ instead of filling at once, so that an opaque picture drawn over all of
// it can spare the fill. A null rect means the whole output, whatever the clip. False means that
// SDL has to do the clearing.
bool SdlGraphics::ClearOwn(Color color, const PixelRect* rect) {
    OutputPixels out;
    if (!Output(out)) return false;
    const SDL_Color c = ToSdl(color);
    const uint32_t value = SDL_MapRGBA(out.surface->format, c.r, c.g, c.b, c.a);
    const PixelRect whole{0, 0, out.surface->w, out.surface->h};
    const PixelRect fill = rect ? Intersect(*rect, whole) : whole;
    // Remembered so that DropStale can tell whether the debt still belongs to the surface in use.
    owedSurface_ = out.surface;
    owed_.Begin(out.pixels, out.pitch, fill.x, fill.y, fill.w, fill.h, value);
    return true;
}

void SdlGraphics::DropStale(const SDL_Surface* surface) {
    // The pixel pointer is compared as well as the surface, as either may have been replaced. The
    // old memory can be gone by then, so the debt is dropped and not written.
    if (owed_.pending() && (!surface || surface != owedSurface_ || surface->pixels != owed_.pixels())) owed_.Drop();
}

// Writes out what is still owed to the output. It has to run before SDL draws there, before pixels
// are read and at the end of a frame.
void SdlGraphics::Settle() {
    if (!owed_.pending()) return;
    DropStale(OutputSurface());
    owed_.Settle();
}

// To be called before a texture's pixels are rewritten or freed. An owed copy keeps only a pointer
// to its source and would otherwise show the new pixels or read freed ones.
void SdlGraphics::Changing(const GpuTexture& t) {
    if (t.argb_ && owed_.ReadsFrom(t.argb_, t.width_ * t.height_)) Settle();
}

// Tries to leave an opaque copy owed. It returns false only when the copy overlaps part of an
// earlier debt, and the caller then copies the rows itself. With columns 0 to 100 owed and the
// rows alike, a copy over 0 to 100 replaces the debt, one over 100 to 200 lies apart, and one over
// 50 to 150 is refused.
bool SdlGraphics::OweCopy(const OutputPixels& out, const PixelRect& shown, const GpuTexture& t, int dx, int dy) {
    // Wholly clipped away, the copy has nothing to do and counts as done.
    if (shown.w <= 0 || shown.h <= 0) return true;
    if (owed_.pending()) {
        const int x1 = shown.x + shown.w, y1 = shown.y + shown.h;
        const bool over = shown.x <= owed_.left() && shown.y <= owed_.top() && x1 >= owed_.right() &&
                          y1 >= owed_.bottom();
        const bool apart = shown.x >= owed_.right() || x1 <= owed_.left() || shown.y >= owed_.bottom() ||
                           y1 <= owed_.top();
        if (!over && !apart) return false;
        // Covered whole, what was owed is never written; apart, it is
        // written as the copy is owed.
        if (over) owed_.Drop();
    }
    owedSurface_ = out.surface;
    // Points at the texel that belongs to the first shown pixel; a step of one row in the source
    // is the texture's width.
    owed_.BeginCopy(out.pixels, out.pitch, shown.x, shown.y, shown.w, shown.h,
                    t.argb_ + static_cast<size_t>(shown.y + dy) * t.width_ + (shown.x + dx), t.width_);
    return true;
}

// Blends test pixels with SDL and with BlendRow and compares the results. The answer is kept for
// the last format asked about, so the test runs again only when the output's format changes. If a
// test surface cannot be made the answer is false, and SDL does the blending.
bool SdlGraphics::BlendsAsSdl(uint32_t format) {
    if (format == blendFormat_) return blendsAsSdl_;
    // Noise with every alpha, over noise, in rows long enough to take the
    // wide blending and short enough to leave a few pixels over; some rows
    // wholly opaque or wholly clear.
    constexpr int W = 45, H = 96;
    // A fixed seed gives the same noise in each run, and so a repeatable answer.
    std::mt19937 random(11);
    std::vector<uint32_t> over(static_cast<size_t>(W) * H), under(over.size());
    for (size_t i = 0; i < over.size(); ++i) {
        const uint32_t row = static_cast<uint32_t>(i / W);
        // Row 90 is wholly opaque and row 91 wholly clear, while the others run through the alphas
        // from 0 to 255 in turn.
        const uint32_t a = row == 90 ? 255 : row == 91 ? 0 : static_cast<uint32_t>(i % 256);
        over[i] = a << 24 | (static_cast<uint32_t>(random()) & 0xFFFFFF);
        under[i] = static_cast<uint32_t>(random());
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(over.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
    bool same = from && to && to->pitch == W * 4 && !SDL_MUSTLOCK(to);
    if (same) {
        std::memcpy(to->pixels, under.data(), under.size() * 4);
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        same = SDL_BlitSurface(from, nullptr, to, nullptr) == 0;
    }
    if (same) {
        for (int y = 0; y < H; ++y) BlendRow(under.data() + y * W, over.data() + y * W, W);
        // What a surface without alpha keeps in its alpha byte is never
        // read back.
        const uint32_t mask = to->format->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
        const uint32_t* sdl = static_cast<const uint32_t*>(to->pixels);
        for (size_t i = 0; same && i < under.size(); ++i) same = ((sdl[i] ^ under[i]) & mask) == 0;
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (same)
        ADV_LOG(Debug) << "software renderer: pictures are blended onto " << SDL_GetPixelFormatName(format)
                       << " by the device";
    else
        ADV_LOG(Info) << "software renderer: pictures are blended by SDL onto " << SDL_GetPixelFormatName(format);
    blendFormat_ = format;
    blendsAsSdl_ = same;
    return same;
}

// Copies or blends an unscaled picture straight into the output. It returns false, having drawn
// nothing, when the texture's pixels cannot be read, the source leaves the picture, the sizes
// differ or the output cannot be lent.
bool SdlGraphics::CopyOwn(const GpuTexture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool replace) {
    if (!texture->argb_ || !InsidePicture({src.x, src.y, src.w, src.h}, texture->width_, texture->height_) ||
        !InRange(dst) || !Unscaled(src.w, src.h, {dst.x, dst.y, dst.w, dst.h}))
        return false;
    OutputPixels out;
    if (!Output(out)) return false;
    // Where the renderer puts it: the destination's corner truncated, as
    // SDL's software renderer does.
    const PixelRect to{static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h};
    const PixelRect shown = Intersect(to, out.clip);
    // Added to an output position these give the texel. With src.x = 10 drawn at 100, dx is -90,
    // and output column 105 shows texel 15.
    const int dx = src.x - to.x, dy = src.y - to.y;
    if (replace && OweCopy(out, shown, *texture, dx, dy)) return true;
    // Blended, a row's clear texels at either end are left out.
    const std::pair<int, int>* spans = replace ? nullptr : ShownSpans(*texture);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        int x = shown.x + dx, n = shown.w;
        if (!Narrow(spans, y + dy, x, n)) continue;
        const uint32_t* from = texture->argb_ + static_cast<size_t>(y + dy) * texture->width_ + x;
        // Narrow may have moved x to the right, so the output column is worked back from it.
        uint32_t* at = out.pixels + static_cast<size_t>(y) * out.pitch + (x - dx);
        if (replace) {
            owed_.Reach(y, x - dx, x - dx + n);
            std::memcpy(at, from, static_cast<size_t>(n) * 4);
            continue;
        }
        // The row may come in several runs, each of k pixels from i. When under is given, it is
        // read as the background of that run in place of the output's own pixels.
        owed_.Over(y, x - dx, x - dx + n, [&](int i, int k, const uint32_t* under) {
            BlendRowOver(at + i, from + i, under ? under : at + i, k);
        });
    }
    return true;
}

// Gives for each row the half-open range between its first and last texel that is not clear, or
// null when the whole rows are to be drawn. The scan is put off until the same contents are
// blended in a second frame, so a picture that changes each frame does not pay for it.
const std::pair<int, int>* SdlGraphics::ShownSpans(const GpuTexture& t) const {
    if (t.opaque_ || !t.argb_) return nullptr;
    if (t.shownOf_ == t.contentId_) return t.shown_.data();
    if (t.blendedOf_ != t.contentId_) {
        // Contents seen for the first time: only the frame is noted.
        t.blendedOf_ = t.contentId_;
        t.blendedIn_ = frame_;
        return nullptr;
    }
    if (t.blendedIn_ == frame_) return nullptr;
    t.shown_.resize(static_cast<size_t>(t.height_));
    for (int y = 0; y < t.height_; ++y) {
        const uint32_t* row = t.argb_ + static_cast<size_t>(y) * t.width_;
        // A row of 8 with texels 2 to 5 visible gives 2 and 6; clear texels between them stay
        // inside. A wholly clear row gives 8 and 8, which Narrow turns into nothing to draw.
        int lo = 0, hi = t.width_;
        while (lo < hi && row[lo] >> 24 == 0) ++lo;
        while (hi > lo && row[hi - 1] >> 24 == 0) --hi;
        t.shown_[static_cast<size_t>(y)] = {lo, hi};
    }
    t.shownOf_ = t.contentId_;
    return t.shown_.data();
}

// Returns a copy of the picture multiplied by the colour packed in key, red in the highest byte
// and alpha in the lowest. One copy is kept per texture, so a draw with another colour makes it
// anew. Null means that it could not be made, and the caller turns to SDL's modulation. The
// texture's pixels have to be readable.
GpuTexture* SdlGraphics::Tinted(GpuTexture* texture, uint32_t key) {
    const bool kept = texture->tinted_ && texture->tinted_->valid() && texture->tintKey_ == key;
    if (kept && texture->tintedOf_ == texture->contentId_) {
        texture->tintedUsed_ = frame_;
        return texture->tinted_.get();
    }
    // The picture changed only in parts since it was tinted: so does the
    // tinted copy.
    const bool inParts = kept && inPlace_ && texture->changedFrom_ && texture->tintedOf_ == texture->changedFrom_;
    const uint32_t cr = key >> 24, cg = key >> 16 & 255, cb = key >> 8 & 255, ca = key & 255;
    if (!texture->tinted_ || !texture->tinted_->valid()) {
        texture->tinted_ = NewTexture(SDL_TEXTUREACCESS_STREAMING, texture->width_, texture->height_,
                                      IsLinear(texture), "tinted copy");
        if (!texture->tinted_) return nullptr;
        // Puts the texture on the list EndFrame walks, so that the copy is freed when it goes
        // unused.
        NoteCopy(texture);
    }
    texture->tintedUsed_ = frame_;
    // Its pixels are readable as well: a tinted picture drawn scaled is
    // scaled from them.
    GpuTexture& tinted = *texture->tinted_;
    const uint32_t* from = texture->argb_;
    const int w = texture->width_;
    const std::vector<PixelRect> parts = ToRedo(*texture, inParts);
    // DoDrawRect does not draw a colour without alpha, so 0 matches no tint in use. Should the
    // write fail, the copy is not taken for a finished one.
    texture->tintKey_ = 0;
    const bool ok = WritePixels(tinted, [&](uint32_t* out) {
        for (const PixelRect& r : parts)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (size_t i = static_cast<size_t>(y) * w + r.x, e = i + static_cast<size_t>(r.w); i < e; ++i) {
                    const uint32_t p = from[i];
                    // Each channel is multiplied and divided with rounding: 200 under a tint of
                    // 128 gives (25600 + 127) / 255 = 100. Colours are not multiplied by alpha,
                    // since the copy is blended as a straight picture.
                    out[i] = ((p >> 24) * ca + 127) / 255 << 24 | ((p >> 16 & 255) * cr + 127) / 255 << 16 |
                             ((p >> 8 & 255) * cg + 127) / 255 << 8 | ((p & 255) * cb + 127) / 255;
                }
    }, inParts);
    if (!ok) return nullptr;
    texture->tintKey_ = key;
    texture->tintedOf_ = texture->contentId_;
    tinted.NewContents(inParts ? &parts : nullptr);
    return &tinted;
}

// Returns a w by h copy of the source rectangle, made with SDL's own stretching. One copy is kept
// per texture, so another size or source replaces it. Null means no readable pixels, a source
// outside the picture or a failure in SDL, and Copy then draws the picture unprepared.
GpuTexture* SdlGraphics::Scaled(GpuTexture* t, const SDL_Rect& src, int w, int h) {
    if (!t->argb_ || src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > t->width_ ||
        src.y + src.h > t->height_)
        return nullptr;
    const PixelRect from{src.x, src.y, src.w, src.h};
    GpuTexture* s = t->scaled_.get();
    const bool sized = s && s->valid() && s->width_ == w && s->height_ == h;
    if (sized && t->scaledOf_ == t->contentId_ && t->scaledSrc_ == from) {
        t->scaledUsed_ = frame_;
        return s;
    }
    // The picture changed only in parts since it was scaled: only the
    // copy's pixels that read those are redone.
    std::vector<PixelRect> parts;
    // Redoing parts needs a linear filter, because that is the scaling ScalesAsSdl compared. It
    // also needs a copy made from exactly the contents the last change started from.
    if (sized && partialScale_ && IsLinear(t) && t->scaledSrc_ == from && t->changedFrom_ &&
        t->scaledOf_ == t->changedFrom_ && Rescale(t, s, src, parts)) {
        s->opaque_ = t->opaque_;
        s->NewContents(&parts);
        t->scaledOf_ = t->contentId_;
        t->scaledUsed_ = frame_;
        return s;
    }
    if (!sized) {
        NoteCopy(t);
        // The filter is nearest, as the copy is only ever drawn at its own size.
        t->scaled_ = NewTexture(SDL_TEXTUREACCESS_STREAMING, w, h, false, "scaled copy");
        s = t->scaled_.get();
        if (!s) {
            DropScaled(t);
            return nullptr;
        }
    }
    void* pixels = nullptr;
    int pitch = 0;
    // The old scaled pixels may still be owed to the output.
    Changing(*s);
    if (SDL_LockTexture(s->texture_, nullptr, &pixels, &pitch) != 0) return nullptr;
    // SDL wants a pointer it could write through, but this surface is only read from.
    SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(t->argb_), t->width_, t->height_, 32, t->width_ * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    int rc = -1;
    if (in && out) {
        SDL_Rect whole{0, 0, w, h};
        rc = IsLinear(t) ? SDL_SoftStretchLinear(in, &src, out, &whole) : SDL_SoftStretch(in, &src, out, &whole);
    }
    if (rc != 0) ADV_LOG(Warn) << "scaling a picture to " << w << "x" << h << ": " << SDL_GetError();
    SDL_FreeSurface(in);
    SDL_FreeSurface(out);
    SDL_UnlockTexture(s->texture_);
    // Where SDL keeps them, the copy's pixels are read in place.
    s->argb_ = inPlace_ && pitch == w * 4 ? static_cast<const uint32_t*>(pixels) : nullptr;
    if (rc != 0) {
        // A copy that failed halfway must not be found again by the next draw.
        DropScaled(t);
        return nullptr;
    }
    s->opaque_ = t->opaque_;
    s->NewContents();
    t->scaledOf_ = t->contentId_;
    t->scaledSrc_ = from;
    t->scaledUsed_ = frame_;
    return s;
}

// Redoes only those pixels of the scaled copy that read changed texels, and lists them in done,
// which then becomes the copy's own list of changes. It counts on the lock giving back the old
// pixels, which is why partialScale_ requires inPlace_.
bool SdlGraphics::Rescale(GpuTexture* t, GpuTexture* scaled, const SDL_Rect& src, std::vector<PixelRect>& done) {
    void* pixels = nullptr;
    int pitch = 0;
    Changing(*scaled);
    if (SDL_LockTexture(scaled->texture_, nullptr, &pixels, &pitch) != 0 || pitch % 4 != 0) return false;
    const LinearScale scale(src.w, src.h, scaled->width_, scaled->height_);
    const uint32_t* from = t->argb_ + static_cast<size_t>(src.y) * t->width_ + src.x;
    for (const PixelRect& r : t->changed_) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The scale works in coordinates of the source rectangle, so its corner is taken off:
        // texel 20 with src.x = 10 is asked for as 10. A change that no pixel of the copy reads is
        // passed over.
        if (!scale.Reading(r.x - src.x, r.y - src.y, r.x + r.w - src.x, r.y + r.h - src.y, x0, y0, x1, y1)) continue;
        scale.Scale(from, t->width_, static_cast<uint32_t*>(pixels), pitch / 4, x0, y0, x1, y1);
        done.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    SDL_UnlockTexture(scaled->texture_);
    return true;
}

// Compares LinearScale with SDL's linear stretching, pixel by pixel, on fixed noise. The result
// decides whether a changed picture's scaled copy may be mended in parts, where a difference would
// show as a seam.
bool SdlGraphics::ScalesAsSdl() {
    // Noise scaled up and down, from a part of a picture as scaled copies
    // are made: one pixel unlike SDL's turns redoing copies in parts off.
    constexpr int W = 61, H = 37;
    std::mt19937 random(7);
    std::vector<uint32_t> in(static_cast<size_t>(W) * H);
    for (uint32_t& p : in) p = static_cast<uint32_t>(random());
    const SDL_Rect src{3, 2, W - 5, H - 4};
    // The source is 56 by 33. The sizes shrink it, enlarge it, keep its width, reduce it to almost
    // nothing, and stretch it one way while squeezing it the other.
    const int sizes[][2] = {{40, 23}, {97, 71}, {56, 80}, {2, 3}, {150, 11}};
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(in.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_ARGB8888);
    bool same = from != nullptr;
    for (const auto& size : sizes) {
        if (!same) break;
        const int w = size[0], h = size[1];
        std::vector<uint32_t> sdl(static_cast<size_t>(w) * h), ours(sdl.size());
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(sdl.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect whole{0, 0, w, h};
        same = to && SDL_SoftStretchLinear(from, &src, to, &whole) == 0;
        SDL_FreeSurface(to);
        LinearScale(src.w, src.h, w, h).Scale(in.data() + src.y * W + src.x, W, ours.data(), w, 0, 0, w, h);
        same = same && sdl == ours;
    }
    SDL_FreeSurface(from);
    if (!same) ADV_LOG(Info) << "software renderer: scaled copies are made again whole when their picture changes";
    return same;
}

void SdlGraphics::NoteCopy(GpuTexture* t) {
    // A texture is listed once however many copies it holds, as the counts below and EndFrame
    // expect. The list keeps plain pointers, and the texture's destructor takes itself off.
    if (std::find(copyHolders_.begin(), copyHolders_.end(), t) == copyHolders_.end()) copyHolders_.push_back(t);
}

// Moves the last entry into the gap, so the list's order is not kept. A texture that is not listed
// is left at that.
void SdlGraphics::ForgetCopies(GpuTexture* t) {
    auto it = std::find(copyHolders_.begin(), copyHolders_.end(), t);
    if (it == copyHolders_.end()) return;
    *it = copyHolders_.back();
    copyHolders_.pop_back();
}

void SdlGraphics::DropScaled(GpuTexture* t) {
    // The copy is held here until the function ends and so dies after the list is up to date. The
    // texture stays listed as long as it has a tinted copy.
    std::unique_ptr<GpuTexture> gone = std::move(t->scaled_);
    if (!t->tinted_) ForgetCopies(t);
}

size_t SdlGraphics::scaledCopies() const {
    return static_cast<size_t>(
        std::count_if(copyHolders_.begin(), copyHolders_.end(), [](const GpuTexture* t) { return t->scaled_ != nullptr; }));
}

size_t SdlGraphics::tintedCopies() const {
    return static_cast<size_t>(
        std::count_if(copyHolders_.begin(), copyHolders_.end(), [](const GpuTexture* t) { return t->tinted_ != nullptr; }));
}

// To be called once a frame: it writes out what is owed, counts the frame and lets go of copies
// that have not been drawn for more than SCALED_COPY_FRAMES frames. The frame number also tells
// ShownSpans when a picture is blended in another frame.
void SdlGraphics::EndFrame() {
    Settle();
    ++frame_;
    // Freed once the list is walked: a copy may hold copies of its own,
    // which leave the list as they die.
    std::vector<std::unique_ptr<GpuTexture>> unused;
    // Walked from the back because a removed entry is replaced by the last one, which has been
    // looked at already. Walking forwards would skip it.
    for (size_t i = copyHolders_.size(); i-- > 0;) {
        GpuTexture* t = copyHolders_[i];
        if (t->scaled_ && frame_ - t->scaledUsed_ > SCALED_COPY_FRAMES) unused.push_back(std::move(t->scaled_));
        if (t->tinted_ && frame_ - t->tintedUsed_ > SCALED_COPY_FRAMES) unused.push_back(std::move(t->tinted_));
        if (t->scaled_ || t->tinted_) continue;
        copyHolders_[i] = copyHolders_.back();
        copyHolders_.pop_back();
    }
}

void SdlGraphics::DrawRect(GpuTexture* texture, const Rect& src, const Rect& dst, float degrees, Color color,
                           bool flipX, bool flipY) {
    if (!record_) return DoDrawRect(texture, src, dst, degrees, color, flipX, flipY);
    // Draws that cannot show are not recorded. The alpha is judged as a byte, so 0.001 becomes 0
    // and counts as invisible.
    if (!texture || !texture->valid() || dst.w <= 0 || dst.h <= 0 || ToSdl(color).a == 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.texture = texture;
    c.src = src;
    c.dst = dst;
    c.degrees = degrees;
    c.color = color;
    c.flipX = flipX;
    c.flipY = flipY;
    const SDL_Rect s = SourcePixels(src);
    // True when drawing only a clipped part gives the same pixels as drawing the whole: for an
    // upright copy that is unscaled, or is scaled once beforehand. Rotated and flipped draws are
    // left to SDL and are not counted as such.
    c.clipExact = degrees == 0 && !flipX && !flipY && (Unscaled(s.w, s.h, dst) || ScalesExactly(texture, s));
    Append(std::move(c), RotatedCover(dst, degrees));
}

// Chooses how the colour is applied: plain white copies the picture as it is, the software
// renderer gets a tinted copy, and the rest goes through SDL's modulation.
void SdlGraphics::DoDrawRect(GpuTexture* texture, const Rect& src, const Rect& dst, float degrees, Color color,
                             bool flipX, bool flipY) {
    if (!texture || !texture->valid() || dst.w <= 0 || dst.h <= 0) return;
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    // From here on texture may be the straight copy of a target, so the opacity, pixels and blend
    // mode looked at below are those of the copy.
    texture = Blendable(texture);
    SDL_Rect s = SourcePixels(src);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (plain) {
        Copy(texture, s, d, degrees, flip, texture->opaque_);
        return;
    }
    // The software renderer blends a colour-modulated texture many times
    // slower than a plain one: it draws a tinted copy instead.
    if (software_ && texture->argb_) {
        const uint32_t key = static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
                             static_cast<uint32_t>(c.b) << 8 | c.a;
        if (GpuTexture* tinted = Tinted(texture, key)) {
            // The copy is opaque only when both the picture and the tint are.
            Copy(tinted, s, d, degrees, flip, texture->opaque_ && c.a == 255);
            return;
        }
    }
    // Premultiplied colours fade with their alpha.
    if (texture->blendMode_ != SDL_BLENDMODE_BLEND) {
        // White at alpha 128 becomes (255 × 128 + 127) / 255 = 128 in each channel.
        c.r = static_cast<Uint8>((c.r * c.a + 127) / 255);
        c.g = static_cast<Uint8>((c.g * c.a + 127) / 255);
        c.b = static_cast<Uint8>((c.b * c.a + 127) / 255);
    }
    SDL_SetTextureColorMod(texture->texture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture->texture_, c.a);
    Copy(texture, s, d, degrees, flip, false, true);
    // Modulation stays with the texture in SDL, and the other draws expect it to be neutral.
    SDL_SetTextureColorMod(texture->texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->texture_, 255);
}

// Draws a picture with a further alpha for each texel, which rowAlpha supplies row by row. It
// returns false when the picture cannot be drawn this way, its pixels being unreadable or src
// reaching outside it. A draw that would show nothing returns true.
bool SdlGraphics::DrawRectAlpha(GpuTexture* texture, const PixelRect& src, const Rect& dst, Color color,
                                const RowAlpha& rowAlpha, uint64_t rowAlphaKey, bool rowsAlike) {
    if (!record_) return DoDrawRectAlpha(texture, src, dst, color, rowAlpha, rowsAlike);
    if (!texture || !texture->valid() || !texture->argb_ ||
        !InsidePicture(src, texture->width_, texture->height_))
        return false;
    if (ToSdl(color).a == 0 || dst.w <= 0 || dst.h <= 0) return true;
    DrawCommand c;
    c.kind = DrawCommand::Kind::RectAlpha;
    c.texture = texture;
    c.srcPixels = src;
    c.dst = dst;
    c.color = color;
    // The function is called when the command is executed and not now, so whatever it refers to
    // has to live until then.
    c.rowAlpha = rowAlpha;
    c.rowAlphaKey = rowAlphaKey;
    c.rowsAlike = rowsAlike;
    c.clipExact = Unscaled(src.w, src.h, dst);
    Append(std::move(c), UprightCover(dst));
    return true;
}

bool SdlGraphics::DoDrawRectAlpha(GpuTexture* texture, const PixelRect& src, const Rect& dst, Color color,
                                  const RowAlpha& rowAlpha, bool rowsAlike) {
    if (!texture || !texture->valid() || !texture->argb_ ||
        !InsidePicture(src, texture->width_, texture->height_))
        return false;
    SDL_Color c = ToSdl(color);
    if (c.a == 0 || dst.w <= 0 || dst.h <= 0) return true;
    static std::vector<float> alpha;
    alpha.resize(static_cast<size_t>(src.w));
    const float ca = c.a / 255.0f;
    const bool white = c.r == 255 && c.g == 255 && c.b == 255;
    const uint32_t* pixels = texture->argb_ + static_cast<size_t>(src.y) * texture->width_ + src.x;
    // The alpha of row y (of src) into alpha.
    auto alphaOf = [&, asked = false](int y) mutable {
        // When the rows are alike the first answer serves for all of them, and rowAlpha is called
        // once for the draw.
        if (asked && rowsAlike) return;
        // Asked in the picture's own coordinates, for src.w values from column src.x on.
        rowAlpha(src.y + y, src.x, src.w, alpha.data());
        asked = true;
    };
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // Unscaled, each row is made and blended over the output at once.
    OutputPixels out;
    // Without this way, for a scaled draw or an output that cannot be lent, the faded texels go
    // through the scratch texture below.
    if (InRange(d) && Unscaled(src.w, src.h, dst) && Output(out)) {
        const PixelRect to{static_cast<int>(d.x), static_cast<int>(d.y), src.w, src.h};
        const PixelRect shown = Intersect(to, out.clip);
        fadedRow_.resize(static_cast<size_t>(shown.w));
        // A row's clear texels at either end are left out.
        const std::pair<int, int>* spans = ShownSpans(*texture);
        for (int y = shown.y; y < shown.y + shown.h; ++y) {
            // x: of the texels of src (and of alpha) from the left.
            int x = src.x + shown.x - to.x, n = shown.w;
            if (!Narrow(spans, src.y + y - to.y, x, n)) continue;
            // Spans count from the picture's left edge, while alpha and pixels start at src.x, so
            // x is turned back into a distance from there.
            x -= src.x;
            alphaOf(y - to.y);
            const uint32_t* in = pixels + static_cast<size_t>(y - to.y) * texture->width_ + x;
            uint32_t* at = out.pixels + static_cast<size_t>(y) * out.pitch + to.x + x;
            // A coloured row is first faded into a buffer of its own. A white one needs no colour
            // and is faded and blended in one pass below.
            if (!white) FadeRow(in, alpha.data() + x, ca, c.r, c.g, c.b, fadedRow_.data(), n);
            owed_.Over(y, to.x + x, to.x + x + n, [&](int i, int k, const uint32_t* under) {
                if (!under) under = at + i;
                if (white) BlendFadedRowOver(at + i, in + i, alpha.data() + x + i, ca, under, k);
                else BlendRowOver(at + i, fadedRow_.data() + i, under, k);
            });
        }
        return true;
    }
    // The scratch texture holds the texels at their own place, so the
    // blocks of one picture never share scratch pixels.
    if (!scratch_ || !scratch_->valid() || scratch_->width_ < texture->width_ || scratch_->height_ < texture->height_) {
        // The scratch texture grows in each direction and does not shrink: after 256 by 64, a
        // picture of 100 by 200 makes it 256 by 200. Pictures of different shapes so do not keep
        // replacing it.
        const int w = std::max(texture->width_, scratch_ && scratch_->valid() ? scratch_->width_ : 0);
        const int h = std::max(texture->height_, scratch_ && scratch_->valid() ? scratch_->height_ : 0);
        scratch_ = NewTexture(SDL_TEXTUREACCESS_STREAMING, w, h, false, "scratch texture");
        if (!scratch_) return false;
    }
    SDL_SetTextureScaleMode(scratch_->texture_, IsLinear(texture) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_Rect s{src.x, src.y, src.w, src.h};
    void* locked = nullptr;
    int pitch = 0;
    // Only the source rectangle is locked, and the loop writes each of its texels, so nothing left
    // from an earlier picture is drawn within it.
    if (SDL_LockTexture(scratch_->texture_, &s, &locked, &pitch) != 0) return false;
    for (int y = 0; y < src.h; ++y) {
        alphaOf(y);
        FadeRow(pixels + static_cast<size_t>(y) * texture->width_, alpha.data(), ca, c.r, c.g, c.b,
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<size_t>(y) * pitch), src.w);
    }
    SDL_UnlockTexture(scratch_->texture_);
    // The owed pixels lie below this picture and have to be written before SDL blends over them.
    Settle();
    SDL_RenderCopyF(renderer_, scratch_->texture_, &s, &d);
    return true;
}

void SdlGraphics::FillRect(const Rect& dst, Color color) {
    if (!record_) return DoFillRect(dst, color);
    if (ToSdl(color).a == 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dst = dst;
    c.color = color;
    // Cover's margin is used even for whole numbers here, so the bounds may be a little larger
    // than the fill.
    Append(std::move(c), Cover(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h));
}

void SdlGraphics::DoFillRect(const Rect& dst, Color color) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    Settle();
    // The renderer's blend mode was set to blending in Adopt, so a colour with alpha below 255
    // lets what is below show through.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &d);
}

// Stretches the whole picture over the whole target, either blended or replacing what is there.
// Recorded, it becomes a Rect command whose blend flag tells Execute which of the two is meant.
void SdlGraphics::Blit(GpuTexture* texture, bool blend) {
    if (!record_) return DoBlit(texture, blend);
    if (!texture || !texture->valid()) return;
    const int w = recordedWidth(), h = recordedHeight();
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.texture = texture;
    c.src = {0, 0, static_cast<float>(texture->width_), static_cast<float>(texture->height_)};
    c.dst = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    c.blend = blend;
    // A replacing blit does not go through the scaled copy, so it matches under a clip only at
    // equal sizes.
    c.clipExact = (texture->width_ == w && texture->height_ == h) ||
                  (blend && ScalesExactly(texture, {0, 0, texture->width_, texture->height_}));
    Append(std::move(c), {0, 0, w, h});
}

void SdlGraphics::DoBlit(GpuTexture* texture, bool blend) {
    if (!texture || !texture->valid()) return;
    if (blend) {
        // Blended, a target's picture goes over as any other; replacing
        // takes its pixels as they are.
        GpuTexture* from = Blendable(texture);
        const SDL_Rect s{0, 0, from->width_, from->height_};
        const SDL_FRect d{0, 0, static_cast<float>(targetWidth()), static_cast<float>(targetHeight())};
        Copy(from, s, d, 0, 0, from->opaque_);
        return;
    }
    Settle();
    // With blending off the pixels are taken over with their alpha, and a target's premultiplied
    // colours stay premultiplied. The texture's own mode is put back afterwards.
    SDL_SetTextureBlendMode(texture->texture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture->texture_, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture->texture_, static_cast<SDL_BlendMode>(texture->blendMode_));
}

// Reads the current target, or the output when none is bound, into rgba with rows packed. The
// width and height are set even when it returns false. A target's colours come out multiplied by
// alpha, as they are stored.
bool SdlGraphics::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = targetWidth();
    height = targetHeight();
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Pixels still owed would be missing from what is read.
    Settle();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4) != 0) {
        ADV_LOG(Error) << "reading pixels: " << SDL_GetError();
        return false;
    }
    return true;
}

} // namespace platform
