#pragma once
// Lays out a label's text in its rectangle: rich-text colour and size tags
// (nested), explicit line breaks, wrapping (between words, and between any
// two CJK characters), line spacing, alignment, vertical truncation and
// best fit. The result is a list of runs of one style each, placed from
// the rectangle's top-left corner; each run is rasterised as one piece.
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace platform {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A stretch of text with one style, as the rich-text tags give it.
struct TextSpan {
    std::string text;
    int size = 0;        // 0: the label's size
    bool hasColor = false;
    Color color;
};

struct TextSettings {
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
};

struct PlacedRun {
    std::string text;
    int size = 0;
    bool hasColor = false;
    Color color;
    float x = 0;   // left edge, from the rectangle's left
    float top = 0; // top of the run's raster, downward from the rectangle's top
    float width = 0;
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    float width = 0;  // widest line
    float height = 0; // all lines (before truncation)
    int lineCount = 0;
    int fontSize = 0; // the size used (best fit may change it)
};

class TextLayout {
public:
    // Splits text at rich-text tags; a tag that is not understood, or a
    // closing tag without its opening one, stays as text.
    static std::vector<TextSpan> Parse(const std::string& text, bool richText);
    // Lays out spans in a rectangle of the given size.
    static TextLayoutResult Build(Font& font, const std::vector<TextSpan>& spans, const TextSettings& settings,
                                  float width, float height);
    // "#RRGGBB" or "#RRGGBBAA" (or a few colour names); false otherwise.
    static bool ParseColor(const std::string& s, Color& out);
};

} // namespace platform
