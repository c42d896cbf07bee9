#pragma once
// A text label: font, size, colour, alignment, line spacing, rich-text tags,
// wrapping and overflow, best fit. The layout is redone only when the text,
// a setting or the rectangle changed; each run is rasterised once and
// reused from the run cache.
#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <string>

namespace platform {

class Text : public Cloneable<Text, Graphic> {
public:
    const char* TypeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    // The label's font; the game's default font when none was set.
    const std::shared_ptr<Font>& font();
    void SetFont(std::shared_ptr<Font> f);
    int fontSize() const { return settings_.fontSize; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor a);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return settings_.richText; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return settings_.bestFit; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return settings_.minSize; }
    int resizeTextMaxSize() const { return settings_.maxSize; }
    void SetResizeTextMinSize(int s);
    void SetResizeTextMaxSize(int s);

    // Width of the text on one line (no wrapping), and height of the text
    // wrapped to the current width.
    float preferredWidth() override;
    float preferredHeight() override;
    // The layout for the current rectangle (runs placed from its top-left).
    const TextLayoutResult& Layout();

    void Draw(const UiDrawContext& ctx) override;

private:
    void Dirty();

    std::string text_;
    std::shared_ptr<Font> font_;
    TextSettings settings_;
    // Cached layout and the inputs it was made from.
    TextLayoutResult layout_;
    bool layoutValid_ = false;
    float layoutW_ = -1, layoutH_ = -1;
    uint64_t layoutFont_ = 0;
};

} // namespace platform
