/*
 * Plays the evolution scene through three coroutine hooks, each awaiting its base class and then
 * testing a reference to itself, because the component may be gone when it resumes. Loading reads
 * both follower ids from the scene arguments, starts the asset loads and attaches the handlers
 * while the animation object is off. Appearing switches that object on, so no animation event
 * arrives before its sound handler exists. Unloading drops the background texture taken while
 * loading.
 */
#include "screens/roster/EvolutionDirectionSceneController.h"

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "data/MasterCharacters.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"

namespace game {

engine::Task<> EvolutionDirectionSceneController::SceneDidLoad() {
    engine::Ref<EvolutionDirectionSceneController> self(this);
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
    if (!self) co_return;
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        backgroundTexture = capturer->CopyCapturedTexture();
        if (backgroundTexture && background) background->texture = backgroundTexture;
    }

    // Without arguments both ids stay 0; an id that finds no follower leaves its label and player
    // untouched.
    int beforeId = Arguments() ? Arguments()->GetInt(BeforeEvolutionFollowerIdKey, 0) : 0;
    int afterId = Arguments() ? Arguments()->GetInt(AfterEvolutionFollowerIdKey, 0) : 0;
    // The substitute ids are also written back, so a later reader of the arguments sees the same
    // pair that is shown.
    if (Arguments() && Arguments()->GetBool(SceneArguments::IsInitialScene, false)) {
        beforeId = InitialSceneBeforeFollowerId;
        afterId = InitialSceneAfterFollowerId;
        Arguments()->SetInt(BeforeEvolutionFollowerIdKey, beforeId);
        Arguments()->SetInt(AfterEvolutionFollowerIdKey, afterId);
        Asset::LoadAsync<AudioRequest>(
            AssetURI::AudioRequests::SE_Arg0_SE_Arg1(DirectionSoundEffectId, DirectionSoundEffectId),
            [](AudioRequest* request) {
                if (AudioPlayer* audio = AudioPlayer::Instance())
                    if (request) audio->AddRequest(*request);
            });
    }

    // The handler captures nothing, so it does not depend on this component still being alive.
    if (okButton) okButton->onClick += [] {
            if (SceneStacker* scenes = SceneStacker::Instance()) scenes->Pop(StackNumber);
        };
    if (animationEventReceiver) {
        animationEventReceiver->OnReceive += [](const std::string&) {
            if (AudioPlayer* audio = AudioPlayer::Instance())
                audio->Play(AudioRequestNames::SE(DirectionSoundEffectId), false);
        };
        animationEventReceiver->gameObject()->SetActive(false);
    }
    SetViewData(beforeId, beforeEvolutionFollowerName.Get(), beforeEvolutionFollowerSkeletonPlayer.Get());
    SetViewData(afterId, afterEvolutionFollowerName.Get(), afterEvolutionFollowerSkeletonPlayer.Get());
    // This must follow both SetViewData calls, which start the skeleton loads. The test is not
    // tied to these requests: it holds the scene while Asset reports any loading.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

void EvolutionDirectionSceneController::SetViewData(int followerId, engine::Text* label, SkeletonPlayer* skeletonPlayer) {
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerId);
    if (!follower) return;
    if (label) label->text = follower->name;
    // The callback can run after the player was destroyed, so it holds a Ref it can test instead
    // of the raw pointer.
    engine::Ref<SkeletonPlayer> player(skeletonPlayer);
    Asset::LoadAsync<SkeletonDataResource>(CharacterAssetURI::GetSkeletonDataURI(follower->spine_path),
                                           [player](SkeletonDataResource* data) {
                                               if (!player || !data || !data->GetSkeletonData()) return;
                                               // Initialize comes first because the animation is
                                               // looked up in the skeleton data it hands over.
                                               player->Initialize(data->GetSkeletonData());
                                               player->SetAnimation(WaitAnimationName, true);
                                           });
}

engine::Task<> EvolutionDirectionSceneController::SceneDidAppear() {
    engine::Ref<EvolutionDirectionSceneController> self(this);
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
    if (self && animationEventReceiver) animationEventReceiver->gameObject()->SetActive(true);
}

engine::Task<> EvolutionDirectionSceneController::SceneWillUnload() {
    engine::Ref<EvolutionDirectionSceneController> self(this);
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
    if (!self) co_return;
    // The image and this scene both refer to the texture; both have to let go before the copy can
    // be freed.
    if (background) background->texture = nullptr;
    backgroundTexture.reset();
}

}  // namespace game
