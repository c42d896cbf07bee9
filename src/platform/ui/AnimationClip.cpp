/*
 * Samples keyed tracks at a given time and writes the results to an object tree. Sample wraps the
 * time for looping clips, finds each track's object and hands both to Apply, which either picks
 * the key in force or interpolates between two keys through ValueAt. No playback position is kept
 * here, so the caller supplies the time on each call.
 */
#include "platform/ui/AnimationClip.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Index of the last key at or before t (0 before the first).
size_t KeyAt(const std::vector<float>& times, float t) {
    // upper_bound gives the first key later than t, so the one before it is wanted: with keys 0,
    // 0.5 and 1, t = 0.5 gives index 1. Of equal times the last wins.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin() - 1);
}

float ValueAt(const ClipTrack& tr, float t) {
    // Lists of unequal length are cut to the shorter one; a track without usable keys reads as 0.
    size_t n = std::min(tr.times.size(), tr.values.size());
    if (n == 0) return 0;
    if (t <= tr.times[0]) return tr.values[0];
    if (t >= tr.times[n - 1]) return tr.values[n - 1];
    // Both ends were handled above, so with ascending times i + 1 is a valid key. Keys 10 at 1 s
    // and 20 at 2 s give 12.5 at 1.25 s.
    size_t i = KeyAt(tr.times, t);
    float t0 = tr.times[i], t1 = tr.times[i + 1];
    float k = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
    return tr.values[i] + (tr.values[i + 1] - tr.values[i]) * k;
}

// Sprite and active tracks return early, as they switch at keys and are not blended. A property
// whose component is absent is skipped without an error.
void Apply(SceneObject& o, const ClipTrack& tr, float t) {
    switch (tr.property) {
    case ClipProperty::Sprite: {
        size_t n = std::min(tr.times.size(), tr.sprites.size());
        if (n == 0) return;
        // KeyAt searches all the times, so the index is clamped in case there are fewer sprites
        // than times.
        if (auto* img = o.GetComponent<Image>()) img->SetSprite(tr.sprites[std::min(KeyAt(tr.times, t), n - 1)]);
        return;
    }
    case ClipProperty::Active: {
        size_t n = std::min(tr.times.size(), tr.values.size());
        if (n == 0) return;
        o.SetActive(tr.values[std::min(KeyAt(tr.times, t), n - 1)] > 0.5f);
        return;
    }
    default:
        break;
    }
    float v = ValueAt(tr, t);
    switch (tr.property) {
    case ClipProperty::Alpha:
        if (auto* g = o.GetComponent<CanvasGroup>()) g->SetAlpha(v);
        else if (auto* gr = o.GetComponent<Graphic>()) gr->SetAlpha(v);
        break;
    case ClipProperty::ColorR:
    case ClipProperty::ColorG:
    case ClipProperty::ColorB:
        if (auto* gr = o.GetComponent<Graphic>()) {
            // Changes one channel of the present colour, so separate red, green and blue tracks
            // can work on the same graphic.
            Color c = gr->color();
            (tr.property == ClipProperty::ColorR ? c.r : tr.property == ClipProperty::ColorG ? c.g : c.b) = v;
            gr->SetColor(c);
        }
        break;
    case ClipProperty::PositionX:
    case ClipProperty::PositionY:
        if (auto* rt = o.GetComponent<RectTransform>()) {
            Vec2 p = rt->anchoredPosition();
            (tr.property == ClipProperty::PositionX ? p.x : p.y) = v;
            rt->SetAnchoredPosition(p);
        } else {
            Vec3 p = o.localPosition();
            (tr.property == ClipProperty::PositionX ? p.x : p.y) = v;
            o.SetLocalPosition(p);
        }
        break;
    case ClipProperty::ScaleX:
    case ClipProperty::ScaleY: {
        Vec3 s = o.localScale();
        (tr.property == ClipProperty::ScaleX ? s.x : s.y) = v;
        o.SetLocalScale(s);
        break;
    }
    case ClipProperty::Rotation:
        o.SetLocalRotation(v);
        break;
    default:
        break;
    }
}

} // namespace

float AnimationClip::length() const {
    float len = 0;
    for (const ClipTrack& t : tracks)
        if (!t.times.empty()) len = std::max(len, t.times.back());
    return len;
}

void AnimationClip::Sample(SceneObject& root, float t) const {
    float len = length();
    // With a length of 2, t = 5 samples at 1 and t = 2 samples at 0, so a loop's end shows its
    // first keys. Negative times count as 0, and an empty length is left out because fmod by zero
    // gives NaN.
    if (loop && len > 0) t = std::fmod(std::max(t, 0.0f), len);
    for (const ClipTrack& tr : tracks) {
        SceneObject* o = tr.path.empty() ? &root : root.Find(tr.path);
        if (o) Apply(*o, tr, t);
    }
}

// Matches the whole name, case included; out is left untouched when nothing matches.
bool AnimationClip::ParseProperty(const std::string& s, ClipProperty& out) {
    static const std::pair<const char*, ClipProperty> names[] = {
        {"alpha", ClipProperty::Alpha},     {"colorR", ClipProperty::ColorR},   {"colorG", ClipProperty::ColorG},
        {"colorB", ClipProperty::ColorB},   {"posX", ClipProperty::PositionX},  {"posY", ClipProperty::PositionY},
        {"scaleX", ClipProperty::ScaleX},   {"scaleY", ClipProperty::ScaleY},   {"rotation", ClipProperty::Rotation},
        {"sprite", ClipProperty::Sprite},   {"active", ClipProperty::Active}};
    for (auto& [n, p] : names)
        if (s == n) {
            out = p;
            return true;
        }
    return false;
}

} // namespace platform
