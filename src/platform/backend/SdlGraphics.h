#pragma once
// The drawing device: one SDL renderer, drawing into a window or into an
// off-screen surface (headless). Everything above the backend draws through
// this class and never sees an SDL type; GpuTexture is opaque there.
//
// Colours are straight (not premultiplied) RGBA; pictures are blended with
// straight alpha, the one blend mode every SDL renderer (software included)
// supports. A render target drawn into after a clear to transparent holds
// its colours multiplied by their alpha; it is drawn with the matching
// blend, so its soft edges look as they would drawn directly: the GPU
// renderer blends it premultiplied, the software renderer (which cannot)
// draws a copy with the alpha divided back out.
//
// Drawing calls can be recorded (Record) and drawn later, whole or only
// within some regions of the target (Execute): the frame renderer redraws
// only what changed that way. With the software renderer an upright scaled
// copy is drawn from a copy of the picture scaled once to the size drawn,
// so that drawing it within a region gives the pixels drawing it whole
// gives.
// Upright copies and clears onto the output of the software renderer are
// done here, on the output surface's pixels, with SDL's own blend several
// pixels at a time (PixelBlend); the rest is drawn by SDL.
//
// A render target drawn into only within some regions (SetTarget with the
// regions) remembers them with the contents they changed from, so that its
// straight, tinted and scaled copies are redone there only, and a frame
// that draws it redraws only where those regions land.
#include "platform/backend/PendingFill.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_FRect;
struct SDL_Window;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A point of a triangle: position in target pixels (y down), colour that
// multiplies the texel, texture coordinates 0..1.
struct GpuVertex {
    float x = 0, y = 0;
    Color color;
    float u = 0, v = 0;
};

// A pixel rectangle of the current target (x, y: top-left, y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(PixelRect a, PixelRect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
};

// One texture of the device. Dies quietly when the device it was made on is
// gone (SDL has freed it with the renderer).
class GpuTexture {
public:
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isTarget() const { return target_; }
    // The device keeps a copy of the pixels (software renderer, not a
    // render target).
    bool hasPixels() const { return argb_ != nullptr; }
    // False once the device that made it was replaced.
    bool valid() const;
    // Changes whenever what the texture shows may have changed (new pixels,
    // drawn into, filtering); never the same for two textures.
    uint64_t contentId() const { return contentId_; }
    // The contents before the last change, when that change touched only
    // changedPixels() (texture pixels); 0 when it may have touched any.
    uint64_t changedFrom() const { return changedFrom_; }
    const std::vector<PixelRect>& changedPixels() const { return changed_; }
    // Replaces the pixels (straight RGBA, width x height, rows top first).
    bool Update(const uint8_t* rgba);
    void SetLinear(bool linear);

    SDL_Texture* sdl() const { return texture_; } // backend only

private:
    friend class SdlGraphics;
    GpuTexture() = default;
    // New contents, differing from the last only within changed (any
    // pixel: null).
    void NewContents(const std::vector<PixelRect>* changed = nullptr);
    SDL_Texture* texture_ = nullptr;
    unsigned generation_ = 0;
    uint64_t contentId_ = 0;
    uint64_t changedFrom_ = 0;
    std::vector<PixelRect> changed_;
    int width_ = 0, height_ = 0;
    bool target_ = false;
    int blendMode_ = 0; // SDL's blend mode for blended drawing
    // With the software renderer: the pixels as the device holds them
    // (0xAARRGGBB, rows of width_), read where SDL keeps them, so that a
    // picture is held once; a copy of them only where SDL does not let
    // them be read (argbCopy_). Whether every one is opaque, and the last
    // tinted copy with its colour and the frame it was last drawn in, so
    // that tints and fades never take SDL's slow colour-modulated blending,
    // with the contents it was made from.
    const uint32_t* argb_ = nullptr;
    std::vector<uint32_t> argbCopy_;
    bool opaque_ = false;
    // Of each row of argb_ (when not opaque_): the texels from the first to
    // the last one that is not clear, worked out for the contents shownOf_
    // once they are blended in a second frame (a picture drawn into every
    // frame never has them); the contents first blended, and in what frame.
    mutable std::vector<std::pair<int, int>> shown_;
    mutable uint64_t shownOf_ = 0;
    mutable uint64_t blendedOf_ = 0, blendedIn_ = 0;
    std::unique_ptr<GpuTexture> tinted_;
    uint32_t tintKey_ = 0;
    uint64_t tintedOf_ = 0;
    uint64_t tintedUsed_ = 0;
    // A render target's colours with the alpha divided out (software
    // renderer), and the contents it was made from.
    std::unique_ptr<GpuTexture> straight_;
    uint64_t straightOf_ = 0;
    size_t seeThrough_ = 0; // of a straight copy: its pixels not opaque
    // The pixels of scaledSrc_ scaled to the scaled copy's size (software
    // renderer), the contents it was made from, and the frame it was last
    // drawn in.
    std::unique_ptr<GpuTexture> scaled_;
    uint64_t scaledOf_ = 0;
    PixelRect scaledSrc_;
    uint64_t scaledUsed_ = 0;
};

// One recorded drawing call: what to draw and the clip it was given, where
// on the target it may change pixels, and a key of everything that decides
// those pixels.
struct DrawCommand {
    enum class Kind : uint8_t { Clear, Fill, Rect, RectAlpha, Triangles };
    Kind kind = Kind::Fill;
    GpuTexture* texture = nullptr;
    Color color;
    Rect src, dst;
    PixelRect srcPixels;
    float degrees = 0;
    bool flipX = false, flipY = false;
    bool blend = true;
    std::vector<GpuVertex> vertices;
    std::vector<int> indices;
    // RectAlpha: gives the alpha of the texels of srcPixels, and a key of
    // everything that decides what it gives.
    std::function<void(int y, int x0, int n, float* alpha)> rowAlpha;
    uint64_t rowAlphaKey = 0;
    bool rowsAlike = false;
    bool clipped = false;
    PixelRect clip;
    PixelRect bounds;
    // Drawing it within any clip changes exactly the pixels that drawing
    // it whole would change there, in the same way. A scaled copy is not
    // so: the software renderer steps through the source from the clip's
    // edge.
    bool clipExact = true;
    uint64_t params = 0; // everything but the texture's contents

    // params and the texture's contents as they are now.
    uint64_t key() const;
    // When the texture's last change touched only some of its pixels and
    // this call draws it upright: the key the call had before that change,
    // and the target pixels where the change can show (within bounds).
    bool KeyBefore(uint64_t& before, std::vector<PixelRect>& where) const;
};

class SdlGraphics {
public:
    // The device in use, or null when there is none yet.
    static SdlGraphics* Instance();
    // Uses a renderer made by the window code (not owned). offscreen: it
    // draws into a surface, whose pixels stay after a frame is shown.
    // surface: the surface a software renderer draws into, when it is not
    // a window's (not owned).
    static SdlGraphics* Attach(SDL_Renderer* renderer, bool offscreen = false, SDL_Surface* surface = nullptr);
    // An off-screen software renderer drawing into a surface of this size;
    // for headless runs and tests. Replaces any earlier device.
    static SdlGraphics* CreateHeadless(int width, int height);
    // Forgets the device (and frees it when headless).
    static void Shutdown();

    ~SdlGraphics();

    // Size of the output (window drawable or surface) in pixels. Asked of
    // SDL once and kept until the window reports a new size.
    int outputWidth() const;
    int outputHeight() const;
    // The window changed size (or went to or from full screen).
    void ForgetOutputSize() { outputKnown_ = false; }
    // Drawing into an off-screen surface (what was drawn stays readable).
    bool headless() const { return offscreen_; }
    // SDL's software renderer (headless, or a window without a GPU).
    bool software() const { return software_; }
    // Grows each time a device replaces the previous one.
    static unsigned generation();

    std::unique_ptr<GpuTexture> CreateTexture(int width, int height, const uint8_t* rgba, bool linear = true);
    std::unique_ptr<GpuTexture> CreateTarget(int width, int height, bool linear = true);

    // Draws into target (null: the output). Clears the clip. changed: the
    // only pixels of target that the drawing from now on may change (the
    // caller draws within them); null: any.
    void SetTarget(GpuTexture* target, const std::vector<PixelRect>* changed = nullptr);
    GpuTexture* target() const { return currentTarget_; }
    int targetWidth() const;
    int targetHeight() const;
    // Fills the whole target (clip ignored), alpha included.
    void Clear(Color color);
    // Limits drawing to a rectangle of the target; null: no limit.
    void SetClip(const PixelRect* clip);
    // The clip in force; false when there is none.
    bool GetClip(PixelRect& clip) const;

    // Textured (or, with null, plain) triangles with per-vertex colour.
    void DrawTriangles(GpuTexture* texture, const GpuVertex* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // A textured rectangle: src in texture pixels, dst in target pixels,
    // rotated about the dst centre by degrees (clockwise on screen), with
    // a uniform colour; the fast path for upright pictures.
    void DrawRect(GpuTexture* texture, const Rect& src, const Rect& dst, float degrees, Color color,
                  bool flipX = false, bool flipY = false);
    // Fills the alpha of the texels x0 .. x0 + n - 1 of texel row y.
    using RowAlpha = std::function<void(int y, int x0, int n, float* alpha)>;
    // An upright, unflipped textured rectangle whose every texel's alpha is
    // also multiplied by rowAlpha: src in whole texels. False (nothing
    // drawn) when the device keeps no pixels of the texture to do so; the
    // caller then draws another way. While recording, rowAlpha is kept and
    // called when the call is drawn: it must hold what it reads, and
    // rowAlphaKey must change whenever what it gives changes. rowsAlike:
    // it gives every row the same, and is asked for one.
    bool DrawRectAlpha(GpuTexture* texture, const PixelRect& src, const Rect& dst, Color color,
                       const RowAlpha& rowAlpha, uint64_t rowAlphaKey, bool rowsAlike = false);
    // A plain filled rectangle.
    void FillRect(const Rect& dst, Color color);
    // Stretches a whole texture over the whole current target, blended or
    // replacing what is there.
    void Blit(GpuTexture* texture, bool blend);

    // Straight RGBA of the current target, rows top first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // From now on, the drawing calls above (Clear, FillRect, DrawRect,
    // DrawRectAlpha, DrawTriangles, Blit) are appended to list, each with
    // the clip in force, instead of drawn; null draws at once again. Returns
    // the list set before, so that recordings can nest. width x height:
    // the size of the target the calls will be drawn into, when it is not
    // the current one.
    std::vector<DrawCommand>* Record(std::vector<DrawCommand>* list, int width = 0, int height = 0);
    bool recording() const { return record_ != nullptr; }
    // A frame was drawn: scaled and tinted copies not drawn in the last
    // SCALED_COPY_FRAMES frames are freed.
    void EndFrame();
    static constexpr uint64_t SCALED_COPY_FRAMES = 120;
    // How many textures hold a scaled or a tinted copy now.
    size_t scaledCopies() const;
    size_t tintedCopies() const;
    // Whether the pixels of textures are read where SDL keeps them, not
    // from a copy (the software renderer).
    bool readsInPlace() const { return inPlace_; }
    // Whether a scaled copy is redone only where its picture changed (this
    // SDL scales the way ScaleLinear does).
    bool rescalesInParts() const { return partialScale_; }
    // Whether what is drawn onto the output now is blended by the device
    // itself, as SDL's software renderer would blend it, many pixels at a
    // time.
    bool blendsOutput() {
        OutputPixels out;
        return Output(out);
    }
    // Draws a recorded call into the current target now, limited to region
    // as well when one is given.
    void Execute(const DrawCommand& command, const PixelRect* region = nullptr);
    // Writes what a clear of the output, or an opaque copy onto it, still
    // owes to pixels no drawing has written yet (with the software renderer
    // both are written only once drawing needs them). Done at the end of a
    // frame and before SDL draws onto the output, reads it or shows it.
    void Settle();

    SDL_Renderer* sdl() const { return renderer_; } // backend only

private:
    friend class GpuTexture; // drops its copies as it dies
    SdlGraphics() = default;
    static SdlGraphics*& Slot();

    void Adopt(SDL_Renderer* renderer);
    // An ARGB texture of the given SDL access kind, blended; null (logged as
    // what) when SDL cannot make it.
    std::unique_ptr<GpuTexture> NewTexture(int access, int width, int height, bool linear, const char* what);
    static bool IsLinear(const GpuTexture* texture);
    // The texture's copy tinted by c (r, g, b, a packed), made when c
    // changes.
    GpuTexture* Tinted(GpuTexture* texture, uint32_t c);
    // The texture's src pixels scaled to w x h, made when they change; null
    // when the device keeps no pixels of it.
    GpuTexture* Scaled(GpuTexture* texture, const SDL_Rect& src, int w, int h);
    // Redoes the scaled copy's pixels that read the changed pixels of t.
    bool Rescale(GpuTexture* t, GpuTexture* scaled, const SDL_Rect& src, std::vector<PixelRect>& done);
    // Whether ScaleLinear gives SDL's pixels.
    bool ScalesAsSdl();
    // Whether the software renderer copies src to dst scaled.
    static bool ScaledCopy(const SDL_Rect& src, const SDL_FRect& dst);
    // Whether a scaled copy of src drawn within a clip gives exactly the
    // pixels drawing it whole gives there.
    bool ScalesExactly(const GpuTexture* texture, const SDL_Rect& src) const;
    void DropScaled(GpuTexture* texture);
    // Stops keeping track of the texture's scaled and tinted copies.
    void ForgetCopies(GpuTexture* texture);
    void NoteCopy(GpuTexture* texture);
    // Sets the texture's width x height pixels (0xAARRGGBB) by fill, given
    // where to write them; with the software renderer they are kept
    // readable (argb_). False when SDL refuses them.
    // keep: fill changes only some of the pixels, and the others must stay
    // (false, nothing done, where the pixels are not read in place).
    template <typename Fill> bool WritePixels(GpuTexture& texture, Fill fill, bool keep = false);
    // Whether this SDL's software renderer hands out a streaming texture's
    // own pixels when it is locked, rows packed, and keeps them.
    bool LockGivesOwnPixels();
    // modulated: the texture's colour or alpha modulation is set.
    void Copy(GpuTexture* texture, const SDL_Rect& src, const SDL_FRect& dst, float degrees, int flip,
              bool opaque, bool modulated = false);
    // The output's pixels, where the software renderer draws them and they
    // are blended here as SDL blends them, rather than by SDL's one pixel
    // at a time: rows of pitch pixels, and the rectangle the clip lets be
    // drawn. What SDL has queued is drawn first. False: draw through SDL.
    struct OutputPixels {
        uint32_t* pixels = nullptr;
        int pitch = 0;
        PixelRect clip;
        SDL_Surface* surface = nullptr;
    };
    bool Output(OutputPixels& out);
    // The surface the software renderer draws the output into (null: none).
    SDL_Surface* OutputSurface() const;
    // Forgets what is owed unless it is owed to the pixels of surface (the
    // output's now): those of a surface the window no longer has are gone.
    void DropStale(const SDL_Surface* surface);
    // Sets the output's pixels within rect (all of them: null) to color, as
    // SDL's software renderer would: owed (owed_) until drawing reads them
    // or the clear is settled, and never written where opaque copies cover
    // them first. False where Output gives none.
    bool ClearOwn(Color color, const PixelRect* rect);
    // Whether BlendRow gives the pixels SDL's blitter gives onto a surface
    // of this SDL pixel format (checked once per format).
    bool BlendsAsSdl(uint32_t format);
    // An upright copy of the texture's src pixels to where SDL's software
    // renderer puts dst, blended or replacing, done by Output. False (nothing
    // drawn) where it cannot be.
    bool CopyOwn(const GpuTexture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool replace);
    // An opaque copy of texture's texels (the one for pixel x, y at x + dx,
    // y + dy) onto the shown pixels of out, owed instead of written where
    // it covers all that is owed or lies apart from it. False: write it.
    bool OweCopy(const OutputPixels& out, const PixelRect& shown, const GpuTexture& texture, int dx, int dy);
    // The texture's pixels are about to change or go: what is owed from
    // them is written first.
    void Changing(const GpuTexture& texture);
    // Of each row of a picture the device keeps the pixels of: the span
    // from its first to its last texel that is not clear (null: opaque).
    const std::pair<int, int>* ShownSpans(const GpuTexture& texture) const;

    // What blended drawing of texture draws from: itself, or with the
    // software renderer a render target's straight copy.
    GpuTexture* Blendable(GpuTexture* texture);
    void DoClear(Color color);
    void DoSetClip(const PixelRect* clip);
    void DoDrawTriangles(GpuTexture* texture, const GpuVertex* vertices, int vertexCount, const int* indices,
                         int indexCount);
    void DoDrawRect(GpuTexture* texture, const Rect& src, const Rect& dst, float degrees, Color color, bool flipX,
                    bool flipY);
    bool DoDrawRectAlpha(GpuTexture* texture, const PixelRect& src, const Rect& dst, Color color,
                         const RowAlpha& rowAlpha, bool rowsAlike);
    void DoFillRect(const Rect& dst, Color color);
    void DoBlit(GpuTexture* texture, bool blend);
    // Adds a command to the recording with the clip in force, bounded by
    // the target and the clip.
    void Append(DrawCommand&& command, const PixelRect& bounds);

    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::unique_ptr<GpuTexture> scratch_; // streaming, for DrawRectAlpha
    SDL_Surface* surface_ = nullptr; // owned when headless
    SDL_Surface* outputSurface_ = nullptr; // drawn into when not a window's
    uint32_t blendFormat_ = 0; // the pixel format BlendsAsSdl checked last
    bool blendsAsSdl_ = false;
    std::vector<uint32_t> fadedRow_; // one row of DrawRectAlpha's pixels
    // A clear of the output, or an opaque copy onto it, not written yet, and
    // the surface it is owed to.
    PendingFill owed_;
    SDL_Surface* owedSurface_ = nullptr;
    bool ownsRenderer_ = false;
    bool offscreen_ = false;
    mutable bool outputKnown_ = false;
    mutable int outputW_ = 0, outputH_ = 0;
    void LearnOutputSize() const;
    GpuTexture* currentTarget_ = nullptr;
    std::vector<DrawCommand>* record_ = nullptr;
    bool clipSet_ = false; // the clip given while recording
    PixelRect clip_;
    int premultipliedBlend_ = 0; // SDL's blend mode for render targets (GPU)
    uint64_t frame_ = 0;
    bool inPlace_ = false;
    bool partialScale_ = false;
    // The size of the target that the calls being recorded will be drawn
    // into (0: the current target's).
    int recordWidth_ = 0, recordHeight_ = 0;
    int recordedWidth() const { return recordWidth_ > 0 ? recordWidth_ : targetWidth(); }
    int recordedHeight() const { return recordHeight_ > 0 ? recordHeight_ : targetHeight(); }
    // Textures holding a scaled or a tinted copy.
    std::vector<GpuTexture*> copyHolders_;
};

} // namespace platform
