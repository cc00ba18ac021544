#pragma once
#include <memory>
#include <string>

#include "battle/scene/AnimationEventReceiver.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/SkeletonPlayer.h"
#include "ui/MainSceneController.h"

namespace game {

// The full screen "EvolutionDirection", pushed by the evolution box after an evolution was written.
// In order:
//   1. On load: the last blurred capture of the screen becomes the background (the scene owns the
//      copy); OK is bound to popping this scene; every event of the direction animation plays sound
//      effect 45; the animation's object is switched off; both forms' names and skeletons are set
//      (the skeletons load from the bundles and idle in "wait"); the load waits for the assets.
//   2. On appearing: the animation's object is switched on, so the direction starts.
//   3. OK pops the scene at any time; on unloading the background copy is released.
// A development start of this scene alone shows followers 10 and 11 and loads sound 45 itself.
// A skeleton or capture that does not load leaves that part empty; the scene goes on.
class EvolutionDirectionSceneController : public MainSceneController {
    ENGINE_COMPONENT(EvolutionDirectionSceneController)

    static constexpr const char* SceneName = "EvolutionDirection";
    static constexpr const char* BeforeEvolutionFollowerIdKey = "BeforeEvolutionFollowerId";
    static constexpr const char* AfterEvolutionFollowerIdKey = "AfterEvolutionFollowerId";
    static constexpr int DirectionSoundEffectId = 45;
    static constexpr int InitialSceneBeforeFollowerId = 10;
    static constexpr int InitialSceneAfterFollowerId = 11;
    static constexpr int StackNumber = 2;
    static constexpr const char* WaitAnimationName = "wait";

    // Set in the scene.
    engine::Ref<engine::RawImage> background;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> beforeEvolutionFollowerName;
    engine::Ref<SkeletonPlayer> beforeEvolutionFollowerSkeletonPlayer;
    engine::Ref<engine::Text> afterEvolutionFollowerName;
    engine::Ref<SkeletonPlayer> afterEvolutionFollowerSkeletonPlayer;
    engine::Ref<AnimationEventReceiver> animationEventReceiver;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillUnload() override;

    // The follower's name on the label and its skeleton, once loaded, on the player, idling.
    void SetViewData(int followerId, engine::Text* label, SkeletonPlayer* skeletonPlayer);

    const std::shared_ptr<engine::RenderTexture>& BackgroundTexture() const { return backgroundTexture; }

private:
    std::shared_ptr<engine::RenderTexture> backgroundTexture;
};

}  // namespace game
