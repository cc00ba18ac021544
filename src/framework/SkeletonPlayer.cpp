/*
 * Drives the object's skeleton component through a control that is made on first need. The three
 * Initialize overloads meet in the one taking data, which builds the event list and starts
 * playback. Calls on animation, speed, flips and bones pass through the control and have no effect
 * while there is none. The sorting calls use the object's renderer instead, so they do not depend
 * on initialisation.
 */
#include "framework/SkeletonPlayer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SortingLayer.h"

namespace game {

// The control, renderer, data, event list and initialised flag keep their defaults. Copying the
// shared control would make the clone play its animations on the template's skeleton.
SkeletonPlayer::SkeletonPlayer(const SkeletonPlayer& other)
    : ComponentBase(other),
      startAnimationName(other.startAnimationName),
      startingLoop(other.startingLoop),
      startingTimeScale(other.startingTimeScale) {}

bool SkeletonPlayer::MakeControl() {
    // A control once made is kept. After a failure the next call tries again, and logs again if
    // the object still has no skeleton component.
    if (!control && gameObject()) control = ISkeletonControl::Create(*gameObject());
    if (!control)
        engine::Log::Error("SkeletonPlayer on \"" + (gameObject() ? gameObject()->name : std::string()) +
                           "\": the object carries no skeleton component");
    return control != nullptr;
}

void SkeletonPlayer::Initialize() {
    if (!MakeControl()) return;
    // The control must exist before its data can be read. The overload's own MakeControl call then
    // finds it already made.
    Initialize(control->GetData());
}

void SkeletonPlayer::Initialize(std::shared_ptr<const engine::SkeletonData> data) {
    if (!MakeControl()) return;
    // Returning here leaves an earlier initialisation intact, including its event list and running
    // animation.
    if (!data) {
        engine::Log::Warning("SkeletonPlayer on \"" + gameObject()->name + "\": no skeleton data to initialise with");
        return;
    }
    // The list is made once per data: a pooled character initialised again with the same data at
    // every dispatch keeps it.
    if (data != skeletonData || !hasInitialized_) {
        // The data is compared by pointer, not by content. Initialize(path) parses a new object on
        // every successful call, so it rebuilds the list even for the same path.
        animationEvents_.clear();
        // Events are grouped by animation, then by timeline, and are not sorted by time. An
        // animation with one timeline keyed at 0.2 and 0.8 and another at 0.5 gives 0.2, 0.8, 0.5.
        for (const auto& animation : data->animations)
            for (const auto& timeline : animation.eventTimelines)
                for (const auto& key : timeline.keys) animationEvents_.emplace_back(animation.name, key.time, key.name);
    }
    // Holding the data also keeps its address from being reused, which the pointer comparison
    // above relies on.
    skeletonData = data;

    // The component is initialised first, so that the time scale and the start animation apply to
    // the new data.
    control->Initialize(data);
    control->SetTimeScale(startingTimeScale);
    if (!startAnimationName.empty()) control->SetAnimation(startAnimationName, startingLoop, nullptr, nullptr);
    hasInitialized_ = true;
}

void SkeletonPlayer::Initialize(const std::string& path) {
    auto* text = engine::Engine::Current().Get<engine::Resources>().Load<engine::TextAsset>(path);
    std::shared_ptr<const engine::SkeletonData> data;
    if (text) {
        try {
            data = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::FromJsonText(text->text));
        } catch (const std::exception& e) {
            // The data stays null after a parse error, as it does when the asset is not found, and
            // the call below then refuses it.
            engine::Log::Warning("skeleton data \"" + path + "\" cannot be read: " + e.what());
        }
    }
    Initialize(data);
}

void SkeletonPlayer::SetAnimation(const std::string& animationName, bool loop) {
    SetAnimation(animationName, loop, nullptr, nullptr);
}

void SkeletonPlayer::SetAnimation(const std::string& animationName, bool loop,
                                  ISkeletonControl::CompleteCallback onComplete) {
    SetAnimation(animationName, loop, std::move(onComplete), nullptr);
}

void SkeletonPlayer::SetAnimation(const std::string& animationName, bool loop,
                                  ISkeletonControl::CompleteCallback onComplete,
                                  ISkeletonControl::EventCallback onEvent) {
    // Without a control the request is dropped together with its callbacks, so code waiting for
    // onComplete is not called back.
    if (control) control->SetAnimation(animationName, loop, std::move(onComplete), std::move(onEvent));
}

void SkeletonPlayer::SetTimeScale(float timeScale) {
    if (control) control->SetTimeScale(timeScale);
}

void SkeletonPlayer::SetSortingLayer(const std::string& sortingLayerName, int orderInLayer) {
    if (engine::Renderer* r = FindRenderer()) {
        r->SetSortingLayerName(sortingLayerName);
        r->sortingOrder = orderInLayer;
    }
}

void SkeletonPlayer::SetSortingLayer(int sortingLayerID, int orderInLayer) {
    if (engine::Renderer* r = FindRenderer()) {
        r->sortingLayerID = sortingLayerID;
        r->sortingOrder = orderInLayer;
    }
}

// An empty result means there is no renderer, which keeps that case apart from a layer whose ID is
// 0.
std::optional<int> SkeletonPlayer::GetSortingLayerID() {
    if (engine::Renderer* r = FindRenderer()) return r->sortingLayerID;
    return std::nullopt;
}

std::optional<int> SkeletonPlayer::GetSortingOrder() {
    if (engine::Renderer* r = FindRenderer()) return r->sortingOrder;
    return std::nullopt;
}

std::optional<std::string> SkeletonPlayer::GetSortingLayerName() {
    if (engine::Renderer* r = FindRenderer()) return r->sortingLayerName();
    return std::nullopt;
}

// False also stands for a missing skeleton.
bool SkeletonPlayer::GetFlipX() const {
    engine::Skeleton* s = skeleton();
    return s && s->flipX;
}

void SkeletonPlayer::SetFlipX(bool value) {
    // A flip set while there is no skeleton is not remembered for later.
    if (engine::Skeleton* s = skeleton()) s->flipX = value;
}

bool SkeletonPlayer::GetFlipY() const {
    engine::Skeleton* s = skeleton();
    return s && s->flipY;
}

void SkeletonPlayer::SetFlipY(bool value) {
    if (engine::Skeleton* s = skeleton()) s->flipY = value;
}

// The pointer leads into the skeleton's own bone vector, so it should not be kept across a change
// of skeleton or of that vector.
engine::Bone* SkeletonPlayer::FindBone(const std::string& boneName) const {
    engine::Skeleton* s = skeleton();
    return s ? s->FindBone(boneName) : nullptr;
}

}  // namespace game
