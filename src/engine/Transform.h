#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// Position, rotation (degrees about each axis; only z turns positions) and scale relative to the
// parent, and the hierarchy: parent, ordered children, sibling indexes.
class ParentSpace;

class Transform : public Component {
    ENGINE_COMPONENT(Transform)

    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::one();

    Transform* parent() const;
    // Moves the object under a new parent (null: to the root of its scene), as the last child.
    // With worldPositionStays the world position and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // A descendant by a path of names separated by '/', e.g. "Panel/Button".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    // Maps a point from local space to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // The same as position() and SetPosition(world), with the parent's frame worked out once by the
    // caller for both (see ParentSpace). Inline (below): a plain transform is a few additions.
    inline Vector3 position(const ParentSpace& space) const;
    inline void SetPosition(Vector3 world, const ParentSpace& space);

    // The position relative to the parent that layout gives; localPosition for a plain transform.
    virtual Vector3 EffectiveLocalPosition() const { return localPosition; }
    // A RectTransform (laid out in its parent's rectangle).
    bool IsRect() const { return isRect_; }

protected:
    bool isRect_ = false;

private:
    // SetPosition(world, space) of a laid-out rectangle.
    void SetRectPosition(Vector3 local);
};

// The world frame of a transform's parent, worked out from one walk up the chain: maps a position in
// the parent's space to the world and back as TransformPoint and InverseTransformPoint of the parent
// would (the world itself at the root). Valid while nothing above the transform moves.
class ParentSpace {
public:
    explicit ParentSpace(const Transform& transform);
    Vector3 ToWorld(Vector3 local) const { return plain_ ? position_ + local : ToWorldOtherwise(local); }
    Vector3 ToLocal(Vector3 world) const { return plain_ ? world - position_ : ToLocalOtherwise(world); }

private:
    Vector3 ToWorldOtherwise(Vector3 local) const;
    Vector3 ToLocalOtherwise(Vector3 world) const;

    const Transform* parent_ = nullptr;
    bool framed_ = false;  // false: a chain too deep for one walk (the parent's own forms serve)
    bool plain_ = false;   // framed, turning nothing and scaling by one: a plain shift
    Vector3 position_;
    Vector3 scale_;
    float rotationZ_ = 0;
};

inline Vector3 Transform::position(const ParentSpace& space) const {
    return space.ToWorld(isRect_ ? EffectiveLocalPosition() : localPosition);
}

inline void Transform::SetPosition(Vector3 world, const ParentSpace& space) {
    const Vector3 local = space.ToLocal(world);
    if (isRect_)
        SetRectPosition(local);
    else
        localPosition = local;
}

// A rectangle laid out inside its parent's rectangle: anchors (fractions of the parent), pivot
// (fraction of itself), anchored position (pivot relative to the anchor point) and size delta.
class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)

    RectTransform() { isRect_ = true; }
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // The rectangle in world space (positions and scales of the ancestors applied).
    Rect WorldRect() const;
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The edges of the rectangle relative to the anchors: offsetMin is the lower-left corner minus
    // the lower-left anchor point, offsetMax the upper-right corner minus the upper-right anchor point.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // The anchored position with the local z.
    Vector3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPosition.z}; }
    void SetAnchoredPosition3D(Vector3 value) {
        anchoredPosition = {value.x, value.y};
        localPosition.z = value.z;
    }

    enum class Edge { Left, Right, Top, Bottom };
    // Anchors the rectangle to one edge of its parent, `inset` away from it, with the given size
    // along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The four corners (bottom-left, top-left, top-right, bottom-right) in local and world space.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The pivot's place in the parent: the anchor reference point plus anchoredPosition (z from
    // localPosition). Under a plain transform the anchors refer to a zero-sized parent.
    Vector3 EffectiveLocalPosition() const override;
};

}  // namespace engine
