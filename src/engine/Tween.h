#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

// Easing functions: each maps progress 0..1 to an eased value, 0 at 0 and 1 at 1.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
float EaseValue(Ease ease, float t);
// The ease of a name ("OutQuad"); Linear for an unknown name.
Ease EaseFromName(std::string_view name);

// How a fade reads and writes the alpha of a component type (registered by the code that owns the
// type; SpriteRenderer is registered by the engine).
class TweenAlpha {
public:
    using Getter = std::function<float(const Component&)>;
    using Setter = std::function<void(Component&, float)>;
    static void Register(const std::string& typeName, Getter get, Setter set);
    static bool Has(const Component* c);
    static float Get(const Component* c);
    static void Set(Component* c, float alpha);
};

namespace detail {
struct TweenCore;
}

// A tween: moves a value from where it is (or a given start) to a target over a duration, after an
// optional delay, along an ease, then calls back once.
//
// Timing (see MediaSystem): tweens advance in the media step of each frame (PostUpdate), by the
// frame's scaled delta (unscaled after SetUpdate(true)); a tween made during frame N gets 0 in the
// step of frame N and the delta of frame N+1 in the next step. The start value is taken in the step
// in which the delay has run out. The tween ends in the step of the first frame in which the time
// summed since its start (single precision) reaches delay + duration: the target gets exactly the
// end value and the completion callback runs, once. A tween whose target is destroyed ends
// without its callback; Kill(false) ends it without its callback, Kill(true) jumps to the end
// and calls back.
class Tween {
public:
    Tween() = default;

    static Tween Move(Transform* target, Vector3 to, float duration);       // world position
    static Tween LocalMove(Transform* target, Vector3 to, float duration);  // local position
    static Tween AnchorPos(RectTransform* target, Vector2 to, float duration);
    static Tween Scale(Transform* target, Vector3 to, float duration);      // local scale
    // Alpha of a component whose type is registered with TweenAlpha.
    static Tween Fade(Component* target, float to, float duration);
    // A value handed to a callback each step; it ends with the owner when one is given.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                       Component* owner = nullptr);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& OnComplete(std::function<void()> callback);
    // The start value instead of the target's value when the delay runs out.
    Tween& From(Vector3 from);
    Tween& From(float from);
    // The object the tween belongs to for Tweens::Kill (the target's object by default).
    Tween& SetId(GameObject* id);

    void Kill(bool complete = false);
    bool valid() const { return static_cast<bool>(core_); }
    bool IsActive() const;    // neither ended nor killed
    bool IsComplete() const;  // reached its end
    bool IsPlaying() const;   // active and past its delay
    float Elapsed() const;    // seconds since it started, delay included
    float Duration() const;

private:
    friend struct Tweens;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    static Tween Make(std::shared_ptr<detail::TweenCore> core);
    std::shared_ptr<detail::TweenCore> core_;
};

struct Tweens {
    // Kills the tweens that belong to the object; returns how many.
    static int Kill(GameObject* id, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();
};

enum class NamedTweenType { Move, LocalMove, AnchorPos, Scale, Fade };

// A tween set up on an object template: a name, what it moves, its values and timing, and a
// completion event. Play starts it from the beginning (a running one of the same component is
// killed first); it belongs to its object, so Tweens::Kill(gameObject) cancels it.
class NamedTweenAnimation : public Component {
    ENGINE_COMPONENT(NamedTweenAnimation)

    NamedTweenAnimation() = default;
    NamedTweenAnimation(const NamedTweenAnimation& other);

    std::string animationName;
    NamedTweenType tweenType = NamedTweenType::LocalMove;
    // What it moves: null means the object's own transform (for a fade, the first component of the
    // object whose type has a registered alpha).
    Ref<Component> target;
    bool useFrom = false;
    Vector3 from;
    Vector3 to;  // for a fade, x is the alpha
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    bool playOnEnable = false;

    // Raised once each time a play reaches its end.
    Event<> OnComplete;

    void Play();
    void Kill(bool complete = false);
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Tween tween_;
};

}  // namespace engine
