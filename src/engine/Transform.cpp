#include "engine/Transform.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    double r = degrees * 3.14159265358979323846 / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}
float WorldRotationZ(const Transform* t) {
    float z = 0;
    for (; t; t = t->parent()) z += t->localEulerAngles.z;
    return z;
}
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* g);
}  // namespace

// Access to the hierarchy lists, kept in one place.
struct HierarchyAccess {
    static std::vector<std::unique_ptr<GameObject>>* Siblings(GameObject* g) {
        if (g->parent_) return &g->parent_->children_;
        if (Scene* s = g->scene()) return &s->roots_;
        return nullptr;
    }
    // Moves g to the end of the children of p, or of the roots of the scene when p is null.
    static bool Move(GameObject* g, GameObject* p, Scene* scene) {
        auto* list = Siblings(g);
        if (!list || (!p && !scene)) return false;
        std::unique_ptr<GameObject> owned;
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->get() == g) {
                owned = std::move(*it);
                list->erase(it);
                break;
            }
        if (!owned) return false;
        if (p) {
            g->parent_ = p;
            g->scene_ = nullptr;
            p->children_.push_back(std::move(owned));
        } else {
            g->parent_ = nullptr;
            g->scene_ = scene;
            scene->roots_.push_back(std::move(owned));
        }
        g->RefreshActiveInHierarchy();
        return true;
    }
};

void NotifyActivated(GameObject* g);
void NotifyDeactivated(GameObject* g);

namespace {
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* g) { return HierarchyAccess::Siblings(g); }
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->Parent();
    return p ? p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->Children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->Children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return ch[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(gameObject());
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(gameObject());
    if (!list || list->empty()) return;
    int n = static_cast<int>(list->size());
    if (index < 0) index = 0;
    if (index >= n) index = n - 1;
    int cur = GetSiblingIndex();
    if (cur == index) return;
    auto owned = std::move((*list)[static_cast<size_t>(cur)]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(owned));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& ch : cur->gameObject()->Children())
            if (ch->name == part) {
                next = ch->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
    return s;
}

namespace {
// A transform's world position, scale and z rotation from one walk up its chain, with the sums of
// the recursive definitions (position(), lossyScale(), WorldRotationZ()) in the same order.
struct WorldFrame {
    Vector3 position;
    Vector3 scale;
    float rotationZ;
    bool plain;  // turns by zero and scales by exactly one
};
constexpr int kMaxChain = 32;

// The position relative to the parent: the virtual call only for a laid-out rectangle.
inline Vector3 LocalOf(const Transform* t) { return t->IsRect() ? t->EffectiveLocalPosition() : t->localPosition; }

inline const Transform* ParentOf(const Transform* t) {
    const GameObject* p = t->gameObject()->Parent();
    return p ? p->transform() : nullptr;
}

constexpr uint32_t kOneBits = 0x3f800000u;

// False for a chain deeper than kMaxChain (the recursive forms serve it).
bool FrameOfAnyChain(const Transform* self, WorldFrame& frame);

// Four floats, or their bits, in one register (the compiler's vector extension): arithmetic on them
// is the single-precision arithmetic of each lane on its own, as on four separate floats.
typedef float Lanes __attribute__((vector_size(16)));
typedef uint32_t LaneBits __attribute__((vector_size(16)));

// The local position with the first angle after it, and the z angle with the three scales after it:
// sixteen bytes each, within the transform.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t kPositionOffset = offsetof(Transform, localPosition);
constexpr size_t kAngleZOffset = offsetof(Transform, localEulerAngles) + offsetof(Vector3, z);
static_assert(offsetof(Transform, localEulerAngles) == kPositionOffset + sizeof(Vector3));
static_assert(offsetof(Transform, localScale) == kAngleZOffset + sizeof(float));
static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Lanes) == 4 * sizeof(float));
#pragma GCC diagnostic pop

template <class V>
inline V LoadAt(const Transform* t, size_t offset) {
    V v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(t) + offset, sizeof v);
    return v;
}

// The chain of a few plain transforms (no rectangle, no turn, every scale exactly one), the usual
// one, in a single pass; any other chain takes FrameOfAnyChain, which gives such a chain the very
// same sum (root first). The three coordinates are summed side by side in one register (its fourth
// lane, an angle, is summed and dropped). The frame goes to emit(position, scale, rotationZ, plain),
// written by the caller straight where it keeps it.
template <class Emit>
inline bool FrameTo(const Transform* self, Emit&& emit) {
    constexpr int kShort = 8;
    const Transform* chain[kShort];
    int n = 0;
    const Transform* t = self;
    // The bits that differ from a plain transform's: a scale is exactly one only as the bits of 1.0f,
    // an angle is zero as +0 or -0 (the sign bit masked out); a NaN is neither.
    const LaneBits mask = {0x7fffffffu, ~0u, ~0u, ~0u};
    const LaneBits plain = {0, kOneBits, kOneBits, kOneBits};
    LaneBits differ = {0, 0, 0, 0};
    uint32_t rect = 0;
    for (; t && n < kShort; t = ParentOf(t)) {
        differ |= (LoadAt<LaneBits>(t, kAngleZOffset) & mask) ^ plain;
        rect |= static_cast<uint32_t>(t->IsRect());
        chain[n++] = t;
    }
    if (t || (rect | differ[0] | differ[1] | differ[2] | differ[3])) {
        WorldFrame frame;
        if (!FrameOfAnyChain(self, frame)) return false;
        emit(frame.position, frame.scale, frame.rotationZ, frame.plain);
        return true;
    }
    Lanes position = LoadAt<Lanes>(chain[n - 1], kPositionOffset);
    for (int i = n - 2; i >= 0; --i) position += LoadAt<Lanes>(chain[i], kPositionOffset);
    emit(Vector3(position[0], position[1], position[2]), Vector3::one(), 0.0f, true);
    return true;
}

inline bool Frame(const Transform* self, WorldFrame& frame) {
    return FrameTo(self, [&frame](Vector3 position, Vector3 scale, float rotationZ, bool plain) {
        frame = {position, scale, rotationZ, plain};
    });
}

bool FrameOfAnyChain(const Transform* self, WorldFrame& frame) {
    const Transform* chain[kMaxChain];
    // Left uninitialised (a Vector3 array would be zeroed on every call): only the n first are read.
    struct Local {
        float x, y, z;
        operator Vector3() const { return {x, y, z}; }
    } local[kMaxChain];
    int n = 0;
    // The usual chain turns nothing and scales at one place at most: every product of scales below
    // is then that one scale or exactly one, and every sum of angles zero, so one pass gives the very
    // values of the sums below.
    int scaled = -1;
    bool simple = true;
    for (const Transform* t = self; t; t = ParentOf(t)) {
        if (n == kMaxChain) return false;
        if (t->localEulerAngles.z != 0) simple = false;
        const Vector3& s = t->localScale;
        if (s.x != 1 || s.y != 1 || s.z != 1) {
            if (scaled >= 0) simple = false;
            scaled = n;
        }
        const Vector3 v = LocalOf(t);
        local[n] = {v.x, v.y, v.z};
        chain[n++] = t;
    }
    if (simple) {
        Vector3 position = local[n - 1];
        if (scaled < 0) {
            for (int i = n - 2; i >= 0; --i) position = position + Vector3(local[i]);
            frame = {position, Vector3::one(), 0.0f, true};
            return true;
        }
        const Vector3 scale = chain[scaled]->localScale;
        for (int i = n - 2; i >= 0; --i) position = position + (scaled > i ? Vector3::Scale(local[i], scale) : Vector3(local[i]));
        // The one scale that is not one.
        frame = {position, scale, 0.0f, false};
        return true;
    }
    Vector3 position = local[n - 1];
    for (int i = n - 2; i >= 0; --i) {
        // position is chain[i + 1]'s; chain[i + 1]->TransformPoint of chain[i]'s local position.
        Vector3 scale = chain[i + 1]->localScale;
        for (int j = i + 2; j < n; ++j) scale = Vector3::Scale(scale, chain[j]->localScale);
        float z = 0;
        for (int j = i + 1; j < n; ++j) z += chain[j]->localEulerAngles.z;
        position = position + RotateZ(Vector3::Scale(local[i], scale), z);
    }
    Vector3 scale = chain[0]->localScale;
    for (int j = 1; j < n; ++j) scale = Vector3::Scale(scale, chain[j]->localScale);
    float z = 0;
    for (int j = 0; j < n; ++j) z += chain[j]->localEulerAngles.z;
    frame = {position, scale, z, z == 0 && scale.x == 1 && scale.y == 1 && scale.z == 1};
    return true;
}
}  // namespace

Vector3 Transform::position() const {
    WorldFrame frame;
    if (Frame(this, frame)) return frame.position;
    const Transform* p = parent();
    return p ? p->TransformPoint(LocalOf(this)) : LocalOf(this);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    WorldFrame frame;
    if (Frame(this, frame)) return frame.position + RotateZ(Vector3::Scale(local, frame.scale), frame.rotationZ);
    return position() + RotateZ(Vector3::Scale(local, lossyScale()), WorldRotationZ(this));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    WorldFrame frame;
    Vector3 d, s;
    if (Frame(this, frame)) {
        d = RotateZ(world - frame.position, -frame.rotationZ);
        s = frame.scale;
    } else {
        d = RotateZ(world - position(), -WorldRotationZ(this));
        s = lossyScale();
    }
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

ParentSpace::ParentSpace(const Transform& transform) : parent_(ParentOf(&transform)) {
    if (!parent_) return;
    framed_ = FrameTo(parent_, [this](Vector3 position, Vector3 scale, float rotationZ, bool plain) {
        position_ = position;
        scale_ = scale;
        rotationZ_ = rotationZ;
        // Turning by zero degrees and scaling or dividing by exactly one change no value.
        plain_ = plain;
    });
}

Vector3 ParentSpace::ToWorldOtherwise(Vector3 local) const {
    if (!parent_) return local;
    if (!framed_) return parent_->TransformPoint(local);
    return position_ + RotateZ(Vector3::Scale(local, scale_), rotationZ_);
}

Vector3 ParentSpace::ToLocalOtherwise(Vector3 world) const {
    if (!parent_) return world;
    if (!framed_) return parent_->InverseTransformPoint(world);
    Vector3 d = RotateZ(world - position_, -rotationZ_);
    const Vector3& s = scale_;
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::SetPosition(Vector3 world) {
    // The usual case in one pass: a plain transform under a short plain chain takes its parent's
    // position off at once, as the ParentSpace's ToLocal would.
    if (!isRect_)
        if (const Transform* parent = ParentOf(this)) {
            Vector3 offset;
            bool plain = false;
            if (FrameTo(parent, [&](Vector3 position, Vector3, float, bool framePlain) {
                    offset = position;
                    plain = framePlain;
                }) &&
                plain) {
                localPosition = world - offset;
                return;
            }
        }
    SetPosition(world, ParentSpace(*this));
}

void Transform::SetRectPosition(Vector3 local) {
    Vector3 delta = local - EffectiveLocalPosition();
    auto* rt = static_cast<RectTransform*>(this);
    rt->anchoredPosition += Vector2(delta.x, delta.y);
    localPosition.z += delta.z;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* g = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: an object cannot be put under itself or its descendants");
        return;
    }
    if (newParent && newParent->gameObject()->IsTemplate() != g->IsTemplate()) {
        Log::Error("SetParent: templates and scene objects cannot be mixed");
        return;
    }
    Vector3 worldPos = position();
    Vector3 worldScale = lossyScale();
    bool was = g->activeInHierarchy();
    Scene* scene = g->scene();

    if (!HierarchyAccess::Move(g, newParent ? newParent->gameObject() : nullptr, scene)) return;
    if (worldPositionStays) {
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
        SetPosition(worldPos);
    }
    bool now = g->activeInHierarchy();
    if (was && !now)
        NotifyDeactivated(g);
    else if (!was && now)
        NotifyActivated(g);
}

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) parentSize = p->rect().size();
    Vector2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                 parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::EffectiveLocalPosition() const {
    Vector2 ref;
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) {
        Rect pr = p->rect();
        ref = {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
               pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
    }
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition.z};
}

Rect RectTransform::WorldRect() const {
    Rect r = rect();
    Vector3 a = TransformPoint({r.xMin(), r.yMin(), 0});
    Vector3 b = TransformPoint({r.xMax(), r.yMax(), 0});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Vector2 parentSize;
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) parentSize = p->rect().size();
    if (horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 d = value - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 d = value - offsetMax();
    sizeDelta += d;
    anchoredPosition += Vector2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool farEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEnd ? 1.0f : 0.0f;
    float& aMin = vertical ? anchorMin.y : anchorMin.x;
    float& aMax = vertical ? anchorMax.y : anchorMax.x;
    aMin = aMax = anchor;
    float p = vertical ? pivot.y : pivot.x;
    (vertical ? sizeDelta.y : sizeDelta.x) = size;
    (vertical ? anchoredPosition.y : anchoredPosition.x) = farEnd ? -inset - size * (1 - p) : inset + size * p;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

}  // namespace engine
