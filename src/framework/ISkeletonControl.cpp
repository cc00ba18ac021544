#include "framework/ISkeletonControl.h"

#include "engine/Log.h"

namespace game {

namespace {

// Switches a skeleton component on, gives it the data and rebuilds its skeleton.
void Rebuild(engine::SkeletonComponent* c, std::shared_ptr<const engine::SkeletonData> data) {
    if (!c) return;
    c->SetEnabled(true);
    c->skeletonDataAsset = std::move(data);
    c->Initialize(true);
}

}  // namespace

std::unique_ptr<ISkeletonControl> ISkeletonControl::Create(const engine::GameObject& g) {
    if (auto* c = g.GetComponent<engine::SkeletonAnimator>()) return std::make_unique<AnimatorDrivenControl>(c);
    if (auto* c = g.GetComponent<engine::SkeletonAnimation>()) return std::make_unique<WorldAnimationControl>(c);
    if (auto* c = g.GetComponent<engine::SkeletonGraphic>()) return std::make_unique<UiGraphicControl>(c);
    if (auto* c = g.GetComponent<engine::SkeletonRenderer>()) return std::make_unique<StaticRendererControl>(c);
    return nullptr;
}

// ---- animator-driven

AnimatorDrivenControl::AnimatorDrivenControl(engine::SkeletonAnimator* c)
    : component(c), animator(c ? c->GetComponent<engine::Animator>() : nullptr) {
    if (engine::Animator* a = animator.Get()) defaultSpeed = a->speed;
}

void AnimatorDrivenControl::Initialize(std::shared_ptr<const engine::SkeletonData> data) {
    Rebuild(component.Get(), std::move(data));
}

void AnimatorDrivenControl::SetAnimation(const std::string& animationName, bool, CompleteCallback onComplete,
                                         EventCallback onEvent) {
    engine::SkeletonAnimator* c = component.Get();
    if (!c || !c->skeletonDataAsset) return;
    if (onComplete)
        engine::Log::Warning("a skeleton driven by an animator cannot report the end of the animation \"" +
                             animationName + "\"");
    if (onEvent)
        engine::Log::Warning("a skeleton driven by an animator cannot report the events of the animation \"" +
                             animationName + "\"");
    // The state's own setting decides whether it loops.
    if (engine::Animator* a = animator.Get()) a->Play(animationName);
}

void AnimatorDrivenControl::SetTimeScale(float timeScale) {
    if (engine::Animator* a = animator.Get()) a->speed = defaultSpeed * timeScale;
}

std::shared_ptr<const engine::SkeletonData> AnimatorDrivenControl::GetData() const {
    engine::SkeletonAnimator* c = component.Get();
    return c ? c->skeletonDataAsset : nullptr;
}

engine::Skeleton* AnimatorDrivenControl::GetSkeleton() const {
    engine::SkeletonAnimator* c = component.Get();
    return c ? c->skeleton() : nullptr;
}

// ---- the kinds with an animation state

void AnimationStateControl::InitializeComponent(std::shared_ptr<const engine::SkeletonData> data) {
    // The rebuilt component has a new animation state without our handlers.
    ForgetHandlers();
    Rebuild(Component(), std::move(data));
}

void AnimationStateControl::ForgetHandlers() {
    handlerState = nullptr;
    onCompleteDelegate = 0;
    onEventDelegate = 0;
}

void AnimationStateControl::SetAnimation(const std::string& animationName, bool loop, CompleteCallback onComplete,
                                         EventCallback onEvent) {
    engine::SkeletonAnimationBase* c = Component();
    if (!c || !c->skeletonDataAsset) return;
    engine::SkeletonAnimationState* state = c->state();
    if (!state) return;
    if (state != handlerState) {
        // Handlers held on a state that has been replaced went with it.
        ForgetHandlers();
        handlerState = state;
    }

    if (onCompleteDelegate) state->OnComplete.Remove(onCompleteDelegate);
    onCompleteDelegate = 0;
    if (onComplete)
        onCompleteDelegate = state->OnComplete.Add([animationName, onComplete](engine::TrackEntry& entry) {
            if (entry.AnimationName() == animationName) onComplete();
        });

    if (onEventDelegate) state->OnEvent.Remove(onEventDelegate);
    onEventDelegate = 0;
    if (onEvent)
        onEventDelegate = state->OnEvent.Add(
            [animationName, onEvent](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
                if (entry.AnimationName() == animationName) onEvent(e.name);
            });

    state->SetAnimation(0, animationName, loop);
    AfterSetAnimation(*c);
}

void AnimationStateControl::SetTimeScale(float timeScale) {
    if (engine::SkeletonAnimationBase* c = Component()) c->timeScale = timeScale;
}

std::shared_ptr<const engine::SkeletonData> AnimationStateControl::GetData() const {
    engine::SkeletonAnimationBase* c = Component();
    return c ? c->skeletonDataAsset : nullptr;
}

engine::Skeleton* AnimationStateControl::GetSkeleton() const {
    engine::SkeletonAnimationBase* c = Component();
    return c ? c->skeleton() : nullptr;
}

void WorldAnimationControl::Initialize(std::shared_ptr<const engine::SkeletonData> data) {
    InitializeComponent(std::move(data));
}

void WorldAnimationControl::AfterSetAnimation(engine::SkeletonAnimationBase& c) {
    // The first pose of the new animation shows in this frame.
    c.Advance(0);
    c.RenderUpdate();
}

void UiGraphicControl::Initialize(std::shared_ptr<const engine::SkeletonData> data) {
    InitializeComponent(std::move(data));
    if (engine::SkeletonGraphic* c = component.Get()) c->SetMaterialDirty();
}

// ---- static

void StaticRendererControl::Initialize(std::shared_ptr<const engine::SkeletonData> data) {
    Rebuild(component.Get(), std::move(data));
}

void StaticRendererControl::SetAnimation(const std::string& animationName, bool, CompleteCallback, EventCallback) {
    engine::Log::Warning("a skeleton renderer does not play animations (\"" + animationName + "\" asked)");
}

void StaticRendererControl::SetTimeScale(float) {
    engine::Log::Warning("a skeleton renderer does not play animations (time scale asked)");
}

std::shared_ptr<const engine::SkeletonData> StaticRendererControl::GetData() const {
    engine::SkeletonRenderer* c = component.Get();
    return c ? c->skeletonDataAsset : nullptr;
}

engine::Skeleton* StaticRendererControl::GetSkeleton() const {
    engine::SkeletonRenderer* c = component.Get();
    return c ? c->skeleton() : nullptr;
}

}  // namespace game
