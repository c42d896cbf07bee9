#pragma once
// The rectangle of a UI object in its parent's rectangle: anchors (fractions
// of the parent's rectangle), pivot (fraction of its own), anchored position
// (the pivot's offset from the anchor point) and size delta (its size beyond
// the anchors' span). The object's local position follows from these; when
// code moves the object's local position directly, the anchored position
// follows it instead, so both ways of placing an object agree.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class RectTransform : public Cloneable<RectTransform> {
public:
    const char* TypeName() const override { return "RectTransform"; }

    // The one of an object, or null.
    static RectTransform* Of(const SceneObject* object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition();
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Edges relative to the anchors (lower-left and upper-right).
    Vec2 offsetMin();
    Vec2 offsetMax();
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the width (axis 0) or height (axis 1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the object's own space: lower-left corner relative
    // to the pivot, and the size.
    Rect rect() const;
    Vec2 size() const;
    // The parent's rectangle in the parent's space (no parent rectangle:
    // empty at the origin).
    Rect ParentRect() const;

    // Brings the object's local position in line with the anchored
    // position (or the reverse, when the local position was moved). The
    // renderer and the pointer input call it before using the transform.
    void Refresh();

    // Layout point (in the space of this object's canvas root) of a point
    // of the object's own space, and back.
    Affine2D ToCanvasMatrix() const;

private:
    Vec2 AnchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchored_{};
    Vec2 written_{};
    bool hasWritten_ = false;
};

} // namespace platform
