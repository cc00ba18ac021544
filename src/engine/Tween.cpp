/*
 * Moves positions, scales, alphas and plain numbers over time. A factory builds one core, puts it
 * in the system's list and returns a handle to that same core, so settings chained afterwards
 * reach the running tween. The system's step advances the listed cores, reads the start value once
 * the delay has passed, writes eased values and ends with the completion callback. Killing or
 * finishing only sets flags; the step drops flagged cores after its loop. Fades go through a
 * lookup that finds how a component exposes its alpha, and the named component builds an ordinary
 * tween from its own fields.
 */
#include "engine/Tween.h"

#include "engine/Canvas.h"
#include "engine/Graphic.h"

#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MediaSystem.h"
#include "engine/Rendering.h"

namespace engine {

// ---- eases ----

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas joined where each reaches 1, so the curve has no jumps. For t = 0.5 the second
// applies: 0.5 - 1.5/2.75 is about -0.04545, its square times 7.5625 is 0.015625, plus 0.75 gives
// 0.765625.
float OutBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are pinned because some formulas miss them: InExpo at 0 would give 2^-10, not 0.
    // Between the ends the result may leave 0..1; OutBack at 0.5 gives about 1.088.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    const float c4 = (2 * kPi) / 3, c5 = (2 * kPi) / 4.5f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos((t * kPi) / 2);
        case Ease::OutSine: return std::sin((t * kPi) / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The InOut forms run the In shape at half size up to 0.5 and its mirror image after it:
        // at 0.75 this is 1 - 0.5^2 / 2 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - std::pow(2 * t, 2.0f))) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        // OutBounce played backwards and upside down. InOutBounce joins both halves: at 0.25 it is
        // (1 - OutBounce(0.5)) / 2, about 0.117.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

// Names must match exactly, case included; an unknown or empty name gives Linear without a
// warning. std::less<> lets the string_view be looked up without building a std::string.
Ease EaseFromName(std::string_view name) {
    static const std::map<std::string, Ease, std::less<>> names = {
        {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},     {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    };
    auto it = names.find(name);
    return it == names.end() ? Ease::Linear : it->second;
}

// ---- alpha access ----

namespace {
struct AlphaAccess {
    TweenAlpha::Getter get;
    TweenAlpha::Setter set;
};
// The map is built on the first call, so Register can be called from static initializers in any
// order. std::map keeps its elements in place, so pointers handed out by AlphaOf survive later
// registrations.
std::map<std::string, AlphaAccess, std::less<>>& AlphaRegistry() {
    static std::map<std::string, AlphaAccess, std::less<>> r = [] {
        std::map<std::string, AlphaAccess, std::less<>> m;
        m["SpriteRenderer"] = AlphaAccess{
            [](const Component& c) { return static_cast<const SpriteRenderer&>(c).color.a; },
            [](Component& c, float a) { static_cast<SpriteRenderer&>(c).color.a = a; }};
        return m;
    }();
    return r;
}
}  // namespace

// Registering a name again replaces its accessors, the built-in SpriteRenderer entry included. The
// setter and getter receive whatever component reports this type name, so their casts must suit
// it.
void TweenAlpha::Register(const std::string& typeName, Getter get, Setter set) {
    AlphaRegistry()[typeName] = AlphaAccess{std::move(get), std::move(set)};
}

namespace {
// Every UI graphic and canvas group fades through its alpha, whatever its concrete type.
const AlphaAccess* AlphaOf(const Component* c) {
    // The static_casts here and in the group entry hold because these accessors are returned only
    // after the matching dynamic_cast has succeeded.
    static const AlphaAccess graphic{
        [](const Component& x) { return static_cast<const Graphic&>(x).color.a; },
        [](Component& x, float a) { static_cast<Graphic&>(x).color.a = a; }};
    static const AlphaAccess group{
        [](const Component& x) { return static_cast<const CanvasGroup&>(x).alpha; },
        [](Component& x, float a) { static_cast<CanvasGroup&>(x).alpha = a; }};
    if (!c) return nullptr;
    // The registry is asked first, so an entry for a concrete type name takes precedence over the
    // general Graphic and CanvasGroup handling.
    auto it = AlphaRegistry().find(c->GetTypeName());
    if (it != AlphaRegistry().end()) return &it->second;
    if (dynamic_cast<const Graphic*>(c)) return &graphic;
    if (dynamic_cast<const CanvasGroup*>(c)) return &group;
    return nullptr;
}
}  // namespace

bool TweenAlpha::Has(const Component* c) { return AlphaOf(c) != nullptr; }

// Gives 0 both for a component without alpha and for a fully transparent one; Has tells them
// apart.
float TweenAlpha::Get(const Component* c) {
    const AlphaAccess* a = AlphaOf(c);
    return a ? a->get(*c) : 0.0f;
}

void TweenAlpha::Set(Component* c, float alpha) {
    if (const AlphaAccess* a = AlphaOf(c)) a->set(*c, alpha);
}

// ---- tweens ----

namespace detail {
enum class TweenKind { Move, LocalMove, AnchorPos, Scale, Fade, Value };

// The state of one tween, shared by the system's list and the handles. It starts pending, becomes
// started after the delay, and ends as either killed or complete.
struct TweenCore {
    TweenKind kind;
    Ref<Component> target;
    // Tells a tween that never had a target from one whose target has since been destroyed, as the
    // reference is empty in both cases.
    bool hasTarget = false;
    // The object Tweens::Kill matches; the target's own object unless SetId changes it.
    Ref<GameObject> id;
    // Fade and Value use x alone.
    Vector3 from, to;
    // When set, from was given in advance and is not read from the target at the start.
    bool hasFrom = false;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    // Takes precedence over ease while it is set.
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    // Counts from the first step and includes the delay.
    float elapsed = 0;
    bool started = false;
    bool complete = false;
    bool killed = false;
    long long startFrame = 0;

    // Needs a live target for all kinds but Value, so callers check TargetGone first. The casts
    // rely on the typed factories having paired each kind with a fitting component.
    Vector3 Read() const {
        Component* c = target.Get();
        switch (kind) {
            case TweenKind::Move: return static_cast<Transform*>(c)->position();
            case TweenKind::LocalMove: return static_cast<Transform*>(c)->localPosition;
            case TweenKind::AnchorPos: return Vector3(static_cast<RectTransform*>(c)->anchoredPosition);
            case TweenKind::Scale: return static_cast<Transform*>(c)->localScale;
            case TweenKind::Fade: return Vector3(TweenAlpha::Get(c), 0, 0);
            case TweenKind::Value: return from;
        }
        return {};
    }
    // The factor is not clamped, so an overshooting ease passes the goal: from 10 to 20 with e =
    // 1.088 writes 20.88.
    void Write(float e) {
        Vector3 v(from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, from.z + (to.z - from.z) * e);
        Apply(v);
    }
    void Apply(Vector3 v) {
        Component* c = target.Get();
        switch (kind) {
            case TweenKind::Move: static_cast<Transform*>(c)->SetPosition(v); break;
            case TweenKind::LocalMove: static_cast<Transform*>(c)->localPosition = v; break;
            case TweenKind::AnchorPos: static_cast<RectTransform*>(c)->anchoredPosition = Vector2(v.x, v.y); break;
            case TweenKind::Scale: static_cast<Transform*>(c)->localScale = v; break;
            case TweenKind::Fade: TweenAlpha::Set(c, v.x); break;
            case TweenKind::Value:
                if (onUpdate) onUpdate(v.x);
                break;
        }
    }
    float Eased(float t) const { return curve ? curve->Evaluate(t) : EaseValue(ease, t); }
    // A Value tween without an owner is never gone; one with an owner ends when the owner does.
    bool TargetGone() const { return hasTarget && !target; }
};
}  // namespace detail

namespace {
using detail::TweenCore;
using detail::TweenKind;

class TweenSystem : public Service {
public:
    explicit TweenSystem(Engine& e) {
        // The step captures this, so the system must live as long as the step can run.
        e.Get<MediaSystem>().AddStep(MediaSystem::Tweens, [this] { Run(); });
    }
    std::vector<std::shared_ptr<TweenCore>> active;

    void Run() {
        // Callbacks run inside the loop may start tweens and grow active, which would invalidate
        // iterators into it. The copy also keeps the cores alive; tweens added meanwhile get their
        // first step in the next run.
        auto batch = active;
        for (auto& t : batch) {
            // Checked here as well as in the final sweep, because a callback earlier in this batch
            // may have killed or finished this tween.
            if (t->killed || t->complete) continue;
            if (t->TargetGone()) {
                // A vanished target ends the tween without its completion callback.
                t->killed = true;
                continue;
            }
            t->elapsed += MediaSystem::FrameDelta(t->startFrame, t->unscaled);
            if (t->elapsed < t->delay) continue;
            if (!t->started) {
                t->started = true;
                // Reading after the delay rather than at creation lets a delayed tween start from
                // wherever the target is by then.
                if (!t->hasFrom) t->from = t->Read();
            }
            float end = t->delay + t->duration;
            // With a duration of 0 the end equals the delay, so this branch is taken and the
            // division below never sees zero.
            if (t->elapsed >= end) {
                Finish(*t);
            } else {
                // With delay 0.5, duration 2 and elapsed 1.5, p is 0.5; OutQuad turns it into
                // 0.75, so a move from 0 to 10 writes 7.5.
                float p = (t->elapsed - t->delay) / t->duration;
                if (p > 1) p = 1;
                t->Write(t->Eased(p));
            }
        }
        std::erase_if(active, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->complete; });
    }

    // Also called by Kill(true), possibly before the delay is over, so the start value may still
    // have to be read. If the target is gone nothing is written, yet the callback still runs.
    static void Finish(TweenCore& t) {
        if (!t.started) {
            t.started = true;
            if (!t.hasFrom && !t.TargetGone()) t.from = t.Read();
        }
        // A curve need not end at 1, so its own last value decides: one ending at 0 leaves the
        // target at from. Without a curve, to is written exactly, free of rounding.
        if (!t.TargetGone()) t.Apply(t.curve ? Vector3(t.from.x + (t.to.x - t.from.x) * t.Eased(1),
                                                       t.from.y + (t.to.y - t.from.y) * t.Eased(1),
                                                       t.from.z + (t.to.z - t.from.z) * t.Eased(1))
                                             : t.to);
        // Set before the callback, so a Kill on this tween from inside it does nothing instead of
        // finishing twice.
        t.complete = true;
        if (t.onComplete) {
            // The copy also keeps the function alive if the callback replaces onComplete through a
            // handle.
            auto cb = t.onComplete;  // the callback may start new tweens
            cb();
        }
    }
};

std::shared_ptr<TweenCore> NewCore(TweenKind kind, Component* target, Vector3 to, float duration) {
    auto c = std::make_shared<TweenCore>();
    c->kind = kind;
    c->target = Ref<Component>(target);
    c->hasTarget = target != nullptr;
    if (target) c->id = Ref<GameObject>(target->gameObject());
    c->to = to;
    // A negative duration counts as 0: the tween jumps to its end at the first step past the
    // delay.
    c->duration = duration < 0 ? 0 : duration;
    c->startFrame = MediaSystem::CurrentFrame();
    return c;
}
}  // namespace

// Without a target only Value is accepted. Other kinds get an empty handle, on which the chained
// setters do nothing, so callers need no check.
Tween Tween::Make(std::shared_ptr<TweenCore> core) {
    if (core->kind != TweenKind::Value && !core->hasTarget) {
        Log::Warning("Tween: no target");
        return Tween();
    }
    Engine::Current().Get<TweenSystem>().active.push_back(core);
    return Tween(std::move(core));
}

Tween Tween::Move(Transform* target, Vector3 to, float duration) {
    return Make(NewCore(TweenKind::Move, target, to, duration));
}
Tween Tween::LocalMove(Transform* target, Vector3 to, float duration) {
    return Make(NewCore(TweenKind::LocalMove, target, to, duration));
}
Tween Tween::AnchorPos(RectTransform* target, Vector2 to, float duration) {
    return Make(NewCore(TweenKind::AnchorPos, target, Vector3(to), duration));
}
Tween Tween::Scale(Transform* target, Vector3 to, float duration) {
    return Make(NewCore(TweenKind::Scale, target, to, duration));
}
Tween Tween::Fade(Component* target, float to, float duration) {
    // A null target passes through here and is reported by Make.
    if (target && !TweenAlpha::Has(target)) {
        Log::Warning(std::string("Tween.Fade: no alpha for ") + target->GetTypeName());
        return Tween();
    }
    return Make(NewCore(TweenKind::Fade, target, Vector3(to, 0, 0), duration));
}
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate, Component* owner) {
    auto c = NewCore(TweenKind::Value, owner, Vector3(to, 0, 0), duration);
    c->from = Vector3(from, 0, 0);
    // There is no component to read a number from, so the start must count as given.
    c->hasFrom = true;
    c->onUpdate = std::move(onUpdate);
    return Make(std::move(c));
}

Tween& Tween::SetDelay(float seconds) {
    // Progress is measured from the delay, so changing it on a running tween shifts its position:
    // elapsed 1 of duration 2 is halfway with no delay, a quarter with 0.5.
    if (core_) core_->delay = seconds < 0 ? 0 : seconds;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // A curve left in place would override the ease just chosen.
        core_->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
    if (core_) core_->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core_) core_->unscaled = ignoreTimeScale;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}
// Only stored: the target keeps its present value until the delay has passed and the first step
// writes.
Tween& Tween::From(Vector3 from) {
    if (core_) {
        core_->from = from;
        core_->hasFrom = true;
    }
    return *this;
}
Tween& Tween::From(float from) { return From(Vector3(from, 0, 0)); }
Tween& Tween::SetId(GameObject* id) {
    if (core_) core_->id = Ref<GameObject>(id);
    return *this;
}

// Kill(false) leaves the target at the last written value and skips the callback. Kill(true)
// writes the end value and runs the callback before returning. A second call has no effect.
void Tween::Kill(bool complete) {
    if (!core_ || core_->killed || core_->complete) return;
    if (complete) {
        TweenSystem::Finish(*core_);
    } else {
        core_->killed = true;
    }
}

bool Tween::IsActive() const { return core_ && !core_->killed && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
// False during the delay, while IsActive is already true.
bool Tween::IsPlaying() const { return IsActive() && core_->started; }
float Tween::Elapsed() const { return core_ ? core_->elapsed : 0.0f; }
float Tween::Duration() const { return core_ ? core_->duration : 0.0f; }

int Tweens::Kill(GameObject* id, bool complete) {
    if (!id) return 0;
    // A copy, since finishing a tween runs its callback, which may add to the list. Tweens started
    // that way are not killed by this call.
    auto batch = Engine::Current().Get<TweenSystem>().active;
    int n = 0;
    for (auto& t : batch)
        if (!t->killed && !t->complete && t->id.Get() == id) {
            Tween(t).Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::KillAll(bool complete) {
    auto batch = Engine::Current().Get<TweenSystem>().active;
    int n = 0;
    for (auto& t : batch)
        if (!t->killed && !t->complete) {
            Tween(t).Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::ActiveCount() {
    int n = 0;
    // Ended tweens stay listed until the next step sweeps them, so the list's size would count too
    // many.
    for (auto& t : Engine::Current().Get<TweenSystem>().active)
        if (!t->killed && !t->complete) ++n;
    return n;
}

// ---- named tweens ----

NamedTweenAnimation::NamedTweenAnimation(const NamedTweenAnimation& other)
    : Component(other),
      animationName(other.animationName),
      tweenType(other.tweenType),
      target(other.target),
      useFrom(other.useFrom),
      from(other.from),
      to(other.to),
      duration(other.duration),
      delay(other.delay),
      ease(other.ease),
      ignoreTimeScale(other.ignoreTimeScale),
      playOnEnable(other.playOnEnable) {}

void NamedTweenAnimation::Play() {
    // A replay drops the previous run where it stands, without its completion callback.
    tween_.Kill(false);
    Component* t = target.Get();
    GameObject* g = gameObject();
    if (!g) return;
    if (!t) {
        // With no target set, a fade takes the object's first component that has an alpha; the
        // other types take the object's transform.
        if (tweenType == NamedTweenType::Fade) {
            for (auto& c : g->Components())
                if (TweenAlpha::Has(c.get())) {
                    t = c.get();
                    break;
                }
        } else {
            t = transform();
        }
    }
    if (!t) {
        Log::Warning("NamedTweenAnimation '" + animationName + "': nothing to tween");
        return;
    }
    Tween tw;
    switch (tweenType) {
        case NamedTweenType::Move:
            if (auto* tr = dynamic_cast<Transform*>(t)) tw = Tween::Move(tr, to, duration);
            break;
        case NamedTweenType::LocalMove:
            if (auto* tr = dynamic_cast<Transform*>(t)) tw = Tween::LocalMove(tr, to, duration);
            break;
        case NamedTweenType::AnchorPos:
            // A plain Transform fails this cast, leaving tw empty and leading to the warning
            // below.
            if (auto* rt = dynamic_cast<RectTransform*>(t)) tw = Tween::AnchorPos(rt, Vector2(to.x, to.y), duration);
            break;
        case NamedTweenType::Scale:
            if (auto* tr = dynamic_cast<Transform*>(t)) tw = Tween::Scale(tr, to, duration);
            break;
        case NamedTweenType::Fade: tw = Tween::Fade(t, to.x, duration); break;
    }
    if (!tw.valid()) {
        Log::Warning("NamedTweenAnimation '" + animationName + "': the target cannot be tweened this way");
        return;
    }
    // The callback holds a reference rather than a bare pointer, so it does nothing if this
    // component is gone by then.
    Ref<NamedTweenAnimation> self(this);
    // The id is this component's object, so Tweens::Kill on it finds the tween even when the
    // target belongs to another object.
    tw.SetDelay(delay).SetEase(ease).SetUpdate(ignoreTimeScale).SetId(g).OnComplete([self] {
        if (NamedTweenAnimation* me = self.Get()) me->OnComplete();
    });
    if (useFrom) tw.From(from);
    tween_ = tw;
}

void NamedTweenAnimation::Kill(bool complete) { tween_.Kill(complete); }

// Counts the delay as playing, unlike Tween::IsPlaying.
bool NamedTweenAnimation::IsPlaying() const { return tween_.IsActive(); }

void NamedTweenAnimation::OnEnable() {
    // Each enabling restarts the animation from the beginning.
    if (playOnEnable) Play();
}

void NamedTweenAnimation::OnDestroy() { tween_.Kill(false); }

}  // namespace engine
