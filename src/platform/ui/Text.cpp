/*
 * Caches a laid-out form of the label's string and draws it run by run. Setters that really change
 * something call Dirty, which drops the cache; Layout rebuilds it on the next request, and Draw
 * places the resulting runs in the rectangle. The preferred sizes build separate layouts with
 * altered settings and leave the cache alone.
 */
#include "platform/ui/Text.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/Draw2D.h"
#include "platform/render/TextRunCache.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

void Text::Dirty() {
    layoutValid_ = false;
    Changed();
}

void Text::SetText(std::string t) {
    if (text_ == t) return;
    text_ = std::move(t);
    Dirty();
}

// The default font is stored on first use, so later calls return the same one until SetFont
// replaces it.
const std::shared_ptr<Font>& Text::font() {
    if (!font_) font_ = Font::Default();
    return font_;
}

void Text::SetFont(std::shared_ptr<Font> f) {
    if (font_ == f) return;
    font_ = std::move(f);
    Dirty();
}

// Each generated setter ignores an unchanged value, which keeps the cached layout alive when
// callers assign the same setting repeatedly.
#define ADV_TEXT_SETTER(Name, field, Type)  \
    void Text::Name(Type v) {               \
        if (settings_.field == v) return;   \
        settings_.field = v;                \
        Dirty();                            \
    }
ADV_TEXT_SETTER(SetFontSize, fontSize, int)
ADV_TEXT_SETTER(SetAlignment, alignment, TextAnchor)
ADV_TEXT_SETTER(SetLineSpacing, lineSpacing, float)
ADV_TEXT_SETTER(SetSupportRichText, richText, bool)
ADV_TEXT_SETTER(SetHorizontalOverflow, horizontalOverflow, HorizontalWrapMode)
ADV_TEXT_SETTER(SetVerticalOverflow, verticalOverflow, VerticalWrapMode)
ADV_TEXT_SETTER(SetResizeTextForBestFit, bestFit, bool)
ADV_TEXT_SETTER(SetResizeTextMinSize, minSize, int)
ADV_TEXT_SETTER(SetResizeTextMaxSize, maxSize, int)
#undef ADV_TEXT_SETTER

const TextLayoutResult& Text::Layout() {
    RectTransform* rt = rectTransform();
    Vec2 size = rt ? rt->size() : Vec2{};
    Font* f = font().get();
    uint64_t fid = f ? f->id() : 0;
    // Size and font are compared here because the rectangle can change without any setter of this
    // class running.
    if (layoutValid_ && size.x == layoutW_ && size.y == layoutH_ && fid == layoutFont_) return layout_;
    layout_ = {};
    if (f) layout_ = TextLayout::Build(*f, TextLayout::Parse(text_, settings_.richText), settings_, size.x, size.y);
    layoutValid_ = true;
    layoutW_ = size.x;
    layoutH_ = size.y;
    layoutFont_ = fid;
    return layout_;
}

float Text::preferredWidth() {
    Font* f = font().get();
    if (!f) return 0;
    TextSettings s = settings_;
    // Without wrapping the width of 0 passed below has no effect on line breaks; explicit newlines
    // still split the text, so the result is the widest line.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;
    return TextLayout::Build(*f, TextLayout::Parse(text_, s.richText), s, 0, 0).width;
}

float Text::preferredHeight() {
    Font* f = font().get();
    RectTransform* rt = rectTransform();
    if (!f) return 0;
    TextSettings s = settings_;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;
    float w = rt ? rt->size().x : 0;
    return TextLayout::Build(*f, TextLayout::Parse(text_, s.richText), s, w, 0).height;
}

void Text::Draw(const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Font* f = font().get();
    if (!rt || !f || text_.empty()) return;
    const TextLayoutResult& lay = Layout();
    Rect r = rt->rect();
    float alpha = ctx.alpha;
    Outline* outline = GetComponent<Outline>();
    // A disabled outline is treated as absent.
    if (outline && !outline->enabled()) outline = nullptr;
    auto drawRuns = [&](Vec2 offset, const Color* overrideColor) {
        for (const PlacedRun& run : lay.runs) {
            GpuTexture* tex = TextRunCache::Instance().Get(*f, run.size, run.text);
            if (!tex) continue;
            Color base = drawColor();
            // A colour tag replaces the label's own colour but is still multiplied by the tint,
            // and its alpha by the label's alpha.
            Color c = run.hasColor ? Color{run.color.r * tint_.r, run.color.g * tint_.g, run.color.b * tint_.b,
                                           run.color.a * base.a}
                                   : base;
            if (overrideColor) {
                Color o = *overrideColor;
                if (outline->useGraphicAlpha()) o.a *= c.a;
                c = o;
            }
            c.a *= alpha;
            float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
            // Layout offsets run downward while the rectangle's y runs upward: with r.y = 10, r.h
            // = 40 and run.top = 5 the top is 45, and a texture 20 high starts at y = 25.
            float top = r.y + r.h - run.top + offset.y;
            Rect local{r.x + run.x + offset.x, top - th, tw, th};
            Draw2D::TexturedRect(tex, {0, 0, tw, th}, local, ctx.toTarget, c);
        }
    };
    if (outline) {
        Vec2 d = outline->effectDistance();
        Color oc = outline->effectColor();
        // Four diagonal copies form the outline. They are drawn before the text so that it covers
        // their middle.
        for (Vec2 o : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) drawRuns(o, &oc);
    }
    drawRuns({0, 0}, nullptr);
}

} // namespace platform
