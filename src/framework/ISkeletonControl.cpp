/*
 * Puts skeleton components of several kinds behind one interface: Create picks the control for an
 * object, Initialize gives it data, and SetAnimation then plays by name. The animator-driven kind
 * passes the name to an animator, the static kind only logs a warning, and the two kinds with an
 * animation state share AnimationStateControl. There, one pair of handlers on the state leads to
 * HandleComplete and HandleEvent, which call the callbacks stored by the latest SetAnimation.
 * Components are held through Ref and fetched anew for each use, and a null one turns the call
 * into a no-op or a null result.
 */
#include "framework/ISkeletonControl.h"

#include "engine/Log.h"

namespace game {

namespace {

// Switches a skeleton component on, gives it the data and rebuilds its skeleton.
void Rebuild(engine::SkeletonComponent* c, std::shared_ptr<const engine::SkeletonData> data) {
    if (!c) return;
    c->SetEnabled(true);
    // The data has to be in place before Initialize, which builds from it.
    c->skeletonDataAsset = std::move(data);
    c->Initialize(true);
}

}  // namespace

// The first match wins: an object with both a SkeletonAnimator and a SkeletonRenderer gets the
// animator-driven control, so the kind that cannot animate is the last resort.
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
    // The speed found at construction is the base for every later time scale; without an animator
    // it stays 1.
    if (engine::Animator* a = animator.Get()) defaultSpeed = a->speed;
}

void AnimatorDrivenControl::Initialize(std::shared_ptr<const engine::SkeletonData> data) {
    Rebuild(component.Get(), std::move(data));
}

void AnimatorDrivenControl::SetAnimation(const std::string& animationName, bool, CompleteCallback onComplete,
                                         EventCallback onEvent) {
    engine::SkeletonAnimator* c = component.Get();
    // Without data there is nothing to play, and the request is dropped rather than kept for a
    // later Initialize.
    if (!c || !c->skeletonDataAsset) return;
    // A callback costs only a warning: it is discarded and the animation still plays, so no caller
    // may wait for it.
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
    // Scales the stored base, not the current speed, so calls do not add up: with a base of 1.5, a
    // scale of 2 gives 3, and a following 1 gives 1.5 again.
    if (engine::Animator* a = animator.Get()) a->speed = defaultSpeed * timeScale;
}

std::shared_ptr<const engine::SkeletonData> AnimatorDrivenControl::GetData() const {
    engine::SkeletonAnimator* c = component.Get();
    return c ? c->skeletonDataAsset : nullptr;
}

// The skeleton belongs to the component; ask again after Initialize, which rebuilds it.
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

AnimationStateControl::~AnimationStateControl() {
    // The handlers call into this control: they leave the state with it.
    engine::SkeletonAnimationBase* c = handlerComponent.Get();
    engine::SkeletonAnimationState* state = c ? c->state() : nullptr;
    // handlerState is only compared, never dereferenced, since the state it points to may be gone.
    // On another state or generation the stored handler numbers no longer apply, so nothing is
    // removed.
    if (!state || state != handlerState || state->Generation() != handlerGeneration) return;
    if (onCompleteDelegate) state->OnComplete.Remove(onCompleteDelegate);
    if (onEventDelegate) state->OnEvent.Remove(onEventDelegate);
}

// Only clears the records and removes nothing from the state, so it fits only where the handlers
// have gone, or are about to go, with their state.
void AnimationStateControl::ForgetHandlers() {
    handlerState = nullptr;
    handlerComponent = nullptr;
    onCompleteDelegate = 0;
    onEventDelegate = 0;
}

void AnimationStateControl::SetAnimation(const std::string& animationName_, bool loop, CompleteCallback onComplete_,
                                         EventCallback onEvent_) {
    engine::SkeletonAnimationBase* c = Component();
    if (!c || !c->skeletonDataAsset) return;
    engine::SkeletonAnimationState* state = c->state();
    if (!state) return;
    // True on the first call, when handlerState is null, and after a rebuild or reset. Otherwise
    // the handlers are already on the state, and adding them again would report each completion
    // twice.
    if (state != handlerState || state->Generation() != handlerGeneration) {
        // Handlers held on a state that has been replaced or reset went with it.
        ForgetHandlers();
        handlerState = state;
        handlerGeneration = state->Generation();
        handlerComponent = c;
        // The handlers capture this, which is why the class cannot be copied and its destructor
        // removes them.
        onCompleteDelegate = state->OnComplete.Add([this](engine::TrackEntry& entry) { HandleComplete(entry); });
        onEventDelegate = state->OnEvent.Add(
            [this](engine::TrackEntry& entry, const engine::SkeletonEvent& e) { HandleEvent(entry, e); });
    }

    // Serial, name and callbacks change before the state is told, so a notice raised from within
    // its SetAnimation is already matched against the new animation.
    ++animationSerial;
    animationName = animationName_;
    onComplete = std::move(onComplete_);
    onEvent = std::move(onEvent_);

    state->SetAnimation(0, animationName_, loop);
    AfterSetAnimation(*c);
}

void AnimationStateControl::HandleComplete(engine::TrackEntry& entry) {
    // Only completions and events of entries of the animation's own name reach its callbacks.
    if (!onComplete || entry.AnimationName() != animationName) return;
    // The callback may set the next animation, which replaces it: it runs from here meanwhile.
    unsigned serial = animationSerial;
    // Moved to a local so that a SetAnimation made by the callback does not destroy the function
    // while it runs.
    CompleteCallback running = std::move(onComplete);
    // A moved-from std::function has an unspecified value; only the explicit null makes the check
    // above reject a completion that arrives during the call.
    onComplete = nullptr;
    running();
    // Put back for the next loop only if no animation was set meanwhile: with serial 4 before the
    // call, a callback that sets one leaves 5, and the old callback is dropped, even if the new
    // one is empty. The control must outlive the call, as its members are read here.
    if (animationSerial == serial) onComplete = std::move(running);
}

// Works as HandleComplete does, under the same serial, so an animation set from either callback
// replaces both. Of the event, only its name is passed on.
void AnimationStateControl::HandleEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
    if (!onEvent || entry.AnimationName() != animationName) return;
    unsigned serial = animationSerial;
    EventCallback running = std::move(onEvent);
    onEvent = nullptr;
    running(e.name);
    if (animationSerial == serial) onEvent = std::move(running);
}

// Sets the value outright, with no base speed as in the animator-driven kind.
void AnimationStateControl::SetTimeScale(float timeScale) {
    if (engine::SkeletonAnimationBase* c = Component()) c->timeScale = timeScale;
}

// Null means either that the component is gone or that it has no data yet.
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
    // Comes after the rebuild, so that the graphic refreshes its material for the new data.
    if (engine::SkeletonGraphic* c = component.Get()) c->SetMaterialDirty();
}

// ---- static

void StaticRendererControl::Initialize(std::shared_ptr<const engine::SkeletonData> data) {
    Rebuild(component.Get(), std::move(data));
}

// The callbacks are dropped uncalled, so a caller that waits for the completion would wait
// forever.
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
