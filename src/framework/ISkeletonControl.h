#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Skeleton.h"

namespace game {

// One way of driving the skeleton component on a skeleton player's object; one implementation per
// component kind.
class ISkeletonControl {
public:
    using CompleteCallback = std::function<void()>;
    using EventCallback = std::function<void(const std::string& eventName)>;

    virtual ~ISkeletonControl() = default;

    // Switches the component on, gives it the data and rebuilds its skeleton from it.
    virtual void Initialize(std::shared_ptr<const engine::SkeletonData> data) = 0;
    // Plays the animation on track 0, replacing what played; the callbacks (either may be empty)
    // hear only of completions and events of entries of that animation's name.
    virtual void SetAnimation(const std::string& animationName, bool loop, CompleteCallback onComplete,
                              EventCallback onEvent) = 0;
    virtual void SetTimeScale(float timeScale) = 0;
    virtual std::shared_ptr<const engine::SkeletonData> GetData() const = 0;
    virtual engine::Skeleton* GetSkeleton() const = 0;

    // The control of the first skeleton kind found on the object, tried in the order
    // animator-driven, world animation, UI graphic, static renderer; null when it carries none.
    static std::unique_ptr<ISkeletonControl> Create(const engine::GameObject& g);
};

// A skeleton whose animations are the states of the engine animator on the same object. It cannot
// report completions or events.
class AnimatorDrivenControl : public ISkeletonControl {
public:
    explicit AnimatorDrivenControl(engine::SkeletonAnimator* component);

    void Initialize(std::shared_ptr<const engine::SkeletonData> data) override;
    void SetAnimation(const std::string& animationName, bool loop, CompleteCallback onComplete,
                      EventCallback onEvent) override;
    void SetTimeScale(float timeScale) override;
    std::shared_ptr<const engine::SkeletonData> GetData() const override;
    engine::Skeleton* GetSkeleton() const override;

private:
    engine::Ref<engine::SkeletonAnimator> component;
    engine::Ref<engine::Animator> animator;
    float defaultSpeed = 1;
};

// What the two kinds that play their own animations share: the completion and event handlers on
// the component's animation state. One pair of handlers stays on the state and hands the notices of
// the animation set last to its callbacks, so that a change of animation adds and removes nothing.
class AnimationStateControl : public ISkeletonControl {
public:
    AnimationStateControl() = default;
    AnimationStateControl(const AnimationStateControl&) = delete;
    AnimationStateControl& operator=(const AnimationStateControl&) = delete;
    ~AnimationStateControl() override;

    void SetAnimation(const std::string& animationName, bool loop, CompleteCallback onComplete,
                      EventCallback onEvent) override;
    void SetTimeScale(float timeScale) override;
    std::shared_ptr<const engine::SkeletonData> GetData() const override;
    engine::Skeleton* GetSkeleton() const override;

protected:
    virtual engine::SkeletonAnimationBase* Component() const = 0;
    // Shows the new animation once it is set (the world kind at once).
    virtual void AfterSetAnimation(engine::SkeletonAnimationBase&) {}
    void InitializeComponent(std::shared_ptr<const engine::SkeletonData> data);

private:
    void ForgetHandlers();
    void HandleComplete(engine::TrackEntry& entry);
    void HandleEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& e);

    // The state the handlers are on, in which generation of it, and the component that holds it.
    const engine::SkeletonAnimationState* handlerState = nullptr;
    unsigned handlerGeneration = 0;
    engine::Ref<engine::SkeletonAnimationBase> handlerComponent;
    int onCompleteDelegate = 0;
    int onEventDelegate = 0;
    // The animation set last and its callbacks; the serial counts the animations set, so that a
    // callback that sets the next animation is not put back over the new one's.
    std::string animationName;
    CompleteCallback onComplete;
    EventCallback onEvent;
    unsigned animationSerial = 0;
};

// A skeleton animated in the world.
class WorldAnimationControl : public AnimationStateControl {
public:
    explicit WorldAnimationControl(engine::SkeletonAnimation* component) : component(component) {}
    void Initialize(std::shared_ptr<const engine::SkeletonData> data) override;

protected:
    engine::SkeletonAnimationBase* Component() const override { return component.Get(); }
    void AfterSetAnimation(engine::SkeletonAnimationBase& c) override;

private:
    engine::Ref<engine::SkeletonAnimation> component;
};

// A skeleton drawn as a UI graphic; a new animation shows at its next update.
class UiGraphicControl : public AnimationStateControl {
public:
    explicit UiGraphicControl(engine::SkeletonGraphic* component) : component(component) {}
    void Initialize(std::shared_ptr<const engine::SkeletonData> data) override;

protected:
    engine::SkeletonAnimationBase* Component() const override { return component.Get(); }

private:
    engine::Ref<engine::SkeletonGraphic> component;
};

// A skeleton shown without animation.
class StaticRendererControl : public ISkeletonControl {
public:
    explicit StaticRendererControl(engine::SkeletonRenderer* component) : component(component) {}

    void Initialize(std::shared_ptr<const engine::SkeletonData> data) override;
    void SetAnimation(const std::string& animationName, bool loop, CompleteCallback onComplete,
                      EventCallback onEvent) override;
    void SetTimeScale(float timeScale) override;
    std::shared_ptr<const engine::SkeletonData> GetData() const override;
    engine::Skeleton* GetSkeleton() const override;

private:
    engine::Ref<engine::SkeletonRenderer> component;
};

}  // namespace game
