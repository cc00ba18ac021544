#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Skeleton.h"
#include "framework/ComponentBase.h"
#include "framework/ISkeletonControl.h"

namespace game {

// The one way the game drives a skeletal character: it initialises the skeleton component on its
// object (any of the four kinds, see ISkeletonControl) from skeleton data, lists the data's
// animation events, plays named animations with optional completion and event callbacks, and sets
// the speed, the sorting and the flips. Usable after its first Initialize.
class SkeletonPlayer : public ComponentBase {
    ENGINE_COMPONENT(SkeletonPlayer)

    // One event key of the data: the animation, the key's time in seconds, the event's name.
    class AnimationEventData {
    public:
        AnimationEventData(std::string animationName, float time, std::string eventName)
            : animationName_(std::move(animationName)), time_(time), eventName_(std::move(eventName)) {}
        const std::string& AnimationName() const { return animationName_; }
        float Time() const { return time_; }
        const std::string& EventName() const { return eventName_; }

    private:
        std::string animationName_;
        float time_;
        std::string eventName_;
    };

    SkeletonPlayer() = default;
    // A clone takes the template's settings; it makes its own control when it is initialised.
    SkeletonPlayer(const SkeletonPlayer& other);

    // From the template.
    std::string startAnimationName;
    bool startingLoop = false;
    float startingTimeScale = 1;

    // With the data already set on the skeleton component.
    void Initialize();
    // Makes the control when there is none, lists the animation events in data order, initialises
    // the component, sets the starting time scale and plays the start animation when one is set.
    // Without data it warns and changes nothing.
    void Initialize(std::shared_ptr<const engine::SkeletonData> data);
    // With skeleton data read from the built-in resources at the path (a JSON text).
    void Initialize(const std::string& path);

    void SetAnimation(const std::string& animationName, bool loop);
    void SetAnimation(const std::string& animationName, bool loop, ISkeletonControl::CompleteCallback onComplete);
    void SetAnimation(const std::string& animationName, bool loop, ISkeletonControl::CompleteCallback onComplete,
                      ISkeletonControl::EventCallback onEvent);
    void SetTimeScale(float timeScale);

    // The renderer of the player's object; nothing (or no value) without one.
    void SetSortingLayer(const std::string& sortingLayerName, int orderInLayer);
    void SetSortingLayer(int sortingLayerID, int orderInLayer);
    std::optional<int> GetSortingLayerID();
    std::optional<int> GetSortingOrder();
    std::optional<std::string> GetSortingLayerName();
    // The renderer itself, or null: one look-up for those that read several of its values (inline: a
    // bone follower asks at every frame).
    engine::Renderer* FindRenderer() {
        if (!renderer) renderer = GetComponent<engine::Renderer>();
        return renderer.Get();
    }

    bool GetFlipX() const;
    void SetFlipX(bool value);
    bool GetFlipY() const;
    void SetFlipY(bool value);
    // The skeleton's bone of that name, or null.
    engine::Bone* FindBone(const std::string& boneName) const;
    // The skeleton instance of the component (null before the first Initialize).
    engine::Skeleton* Skeleton() const { return skeleton(); }

    const std::vector<AnimationEventData>& AnimationEvents() const { return animationEvents_; }
    bool HasInitialized() const { return hasInitialized_; }

private:
    // The skeleton instance of the component (null before the first Initialize).
    engine::Skeleton* skeleton() const { return control ? control->GetSkeleton() : nullptr; }
    bool MakeControl();

    std::shared_ptr<ISkeletonControl> control;
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<const engine::SkeletonData> skeletonData;
    std::vector<AnimationEventData> animationEvents_;
    bool hasInitialized_ = false;
};

}  // namespace game
