/*
 * Drives a picture's wipe by writing an offset and a multiplier per axis into its material,
 * computed afresh from the progress passed in. DrawInit or EraseInit comes first and Draw or Erase
 * then steps the wipe; a one-axis step writes just its own axis and relies on the init for the
 * other. The wipe's state lives in the material, and Reset reuses EraseInit to restore an image.
 */
#include "adv/stage/effects/StageWipe.h"

#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Adv {
namespace {

platform::Material* MaterialOf(platform::Graphic* picture) {
    return picture ? picture->material().get() : nullptr;
}

void Set(platform::Material& m, const char* name, float v) { m.SetFloat(name, v); }

} // namespace

void StageWipe::DrawInit(platform::Graphic* picture, int type) {
    platform::Material* m = MaterialOf(picture);
    if (!m) return;
    // The circle moves through the R values, so X already gets the 1 of EraseInit's shown state
    // while R starts at 0; the other types start the other way round.
    Set(*m, "_OffsetX", type == CIRCLE ? 1.0f : 0.0f);
    Set(*m, "_MultipleX", 0);
    Set(*m, "_OffsetY", 0);
    Set(*m, "_MultipleY", 0);
    if (m->HasProperty("_OffsetR")) {
        Set(*m, "_OffsetR", type == CIRCLE ? 0.0f : 1.0f);
        Set(*m, "_MultipleR", 0);
        Set(*m, "_MultipleR2", 1);
    }
}

void StageWipe::Draw(platform::Graphic* picture, int type, float t, float m) {
    platform::Material* mat = MaterialOf(picture);
    if (!mat) return;
    // b runs from 0 to m + 1 and c from -m to 1: with m = 1 and t = 0.5, b is 1 and c is 0.
    const float b = (m + 1) * t;
    const float c = b - m;
    auto x = [&](float o, float k) {
        Set(*mat, "_OffsetX", o);
        Set(*mat, "_MultipleX", k);
    };
    auto y = [&](float o, float k) {
        Set(*mat, "_OffsetY", o);
        Set(*mat, "_MultipleY", k);
    };
    switch (type) {
    case 2: x(b, -m); break;
    case 3: x(c, m); break;
    case 4: y(c, m); break;
    case 5: y(b, -m); break;
    case 6: x(c, m), y(c, m); break;
    case 7: x(c, m), y(b, -m); break;
    case 8: x(b, -m), y(b, -m); break;
    case 9: x(b, -m), y(c, m); break;
    case CIRCLE: {
        Set(*mat, "_OffsetR", b);
        Set(*mat, "_MultipleR", m);
        float ratio = 1;
        if (platform::RectTransform* rt = picture->rectTransform()) {
            platform::Rect r = rt->rect();
            // A zero width would divide by zero, so the ratio stays 1 then.
            if (r.w > 0) ratio = r.h / r.w;
        }
        Set(*mat, "_MultipleR2", ratio * ratio);
        break;
    }
    default: break;
    }
}

void StageWipe::EraseInit(platform::Graphic* picture, int type) {
    platform::Material* m = MaterialOf(picture);
    if (!m) return;
    const bool vertical = type == 4 || type == 5;
    Set(*m, "_OffsetX", vertical ? 0.0f : 1.0f);
    Set(*m, "_MultipleX", 0);
    Set(*m, "_OffsetY", vertical ? 1.0f : 0.0f);
    Set(*m, "_MultipleY", 0);
    if (m->HasProperty("_OffsetR")) {
        Set(*m, "_OffsetR", 1);
        Set(*m, "_MultipleR", 0);
        Set(*m, "_MultipleR2", 1);
    }
}

void StageWipe::Erase(platform::Graphic* picture, int type, float t, float m) {
    platform::Material* mat = MaterialOf(picture);
    if (!mat) return;
    // e and a are Draw's c and b at progress 1 - t, so an erase retraces the draw of the opposite
    // direction: type 2 here runs through the values of draw type 3 backwards.
    const float e = 1 - (m + 1) * t;
    const float a = (1 - t) * (m + 1);
    auto x = [&](float o, float k) {
        Set(*mat, "_OffsetX", o);
        Set(*mat, "_MultipleX", k);
    };
    auto y = [&](float o, float k) {
        Set(*mat, "_OffsetY", o);
        Set(*mat, "_MultipleY", k);
    };
    switch (type) {
    case 2: x(e, m); break;
    case 3: x(a, -m); break;
    case 4: y(a, -m); break;
    case 5: y(e, m); break;
    case 6: x(a, -m), y(a, -m); break;
    case 7: x(a, -m), y(e, m); break;
    case 8: x(e, m), y(e, m); break;
    case 9: x(e, m), y(a, -m); break;
    default: break;
    }
}

void StageWipe::Reset(platform::Image* picture, bool nativeSize, bool toOrigin) {
    if (!picture) return;
    picture->SetAlpha(1);
    if (nativeSize) picture->SetNativeSize();
    if (toOrigin)
        if (platform::RectTransform* rt = picture->rectTransform()) rt->SetAnchoredPosition({0, 0});
    EraseInit(picture, 0);
}

} // namespace Adv
