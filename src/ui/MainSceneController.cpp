#include "ui/MainSceneController.h"

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/LoadingSceneController.h"
#include "framework/PopUISceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SubSceneRequirement.h"
#include "framework/TooltipSceneController.h"
#include "framework/TransitionSceneController.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/TextGlobalSpriteAsset.h"

namespace game {

namespace {

template <class T>
T* FindKept(engine::Ref<T>& kept) {
    if (T* t = kept.Get()) return t;
    if (SceneStacker* stacker = SceneStacker::Instance()) kept = stacker->FindSceneController<T>();
    return kept.Get();
}

// A request group from the bundles joins the sound player when it arrives.
void AddRequestGroup(engine::Object* asset) {
    auto* group = dynamic_cast<AudioRequestGroup*>(asset);
    if (!group) return;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->AddRequestGroup(*group);
}

}  // namespace

game::SubSceneRequirement* MainSceneController::Requirement() {
    if (!subSceneRequirement) subSceneRequirement = GetComponent<game::SubSceneRequirement>();
    return subSceneRequirement.Get();
}

engine::Task<> MainSceneController::SceneWillAppear() {
    co_await SceneController::SceneWillAppear();
    game::SubSceneRequirement* requirement = Requirement();
    if (!requirement) {
        engine::Log::Error("the full screen \"" + gameObject()->name + "\" carries no SubSceneRequirement");
        co_return;
    }
    co_await requirement->Require();
}

engine::Task<> MainSceneController::SceneDidDisappear() {
    const MainSceneServices& services = MainSceneServices::Installed();
    if (CanUpdateUserData() && services.IsReachable && services.UpdateUserData && services.IsReachable())
        services.UpdateUserData();
    co_return;
}

void MainSceneController::OnPauseChanged(bool paused) {
    const MainSceneServices& services = MainSceneServices::Installed();
    const auto& action = paused ? services.ApplicationPauseAction : services.ApplicationResumeAction;
    if (action) action();
}

TransitionSceneController* MainSceneController::Transition() { return FindKept(transition); }

LoadingSceneController* MainSceneController::Loading() { return FindKept(loading); }

// PrepareForAfterTitle(onFinish):
//   1. already done: onFinish, the end
//   2. the loading overlay shown
//   3. the mission service initialised when it is not yet
//   4. (the engine's bundle cache is usable from start-up: nothing to wait for)
//   5. three loads started: the pictograph sprites (made the texts' inline sprites on arrival), then the
//      common music and the common effects (each added to the sound player on arrival)
//   6. wait until the asset library has no load in progress
//   7. the two request-group assets released
//   8. "PopUI", "Tooltip", "BluredScreenCapturer", each pushed and awaited unless a controller of its
//      kind is on a stack
//   9. the loading overlay hidden
//  10. done; onFinish
// The loads are not checked: the preparation only waits until none is in progress.
engine::Task<> MainSceneController::PrepareForAfterTitle(std::function<void()> onFinish) {
    if (hasForAfterTitlePreparationFinished) {
        if (onFinish) onFinish();
        co_return;
    }
    if (LoadingSceneController* overlay = Loading()) overlay->Show();

    const MainSceneServices& services = MainSceneServices::Installed();
    if (services.MissionInitialize && !(services.MissionHasInitialized && services.MissionHasInitialized()))
        services.MissionInitialize();

    if (std::shared_ptr<AfterTitleAssets> assets = services.Assets) {
        assets->LoadSpriteAssetAsync(PictographSpriteAssetURI, [](std::shared_ptr<engine::SpriteAsset> sprites) {
            if (sprites) TextGlobalSpriteAsset::SetSpriteAsset(std::move(sprites));
        });
        assets->LoadAsync(CommonBGMRequestGroupURI, AddRequestGroup);
        assets->LoadAsync(CommonSERequestGroupURI, AddRequestGroup);
        engine::WaitWhile loads([&assets] { return assets->IsLoading(); });
        co_await loads;
        assets->Unload(CommonBGMRequestGroupURI);
        assets->Unload(CommonSERequestGroupURI);
    }

    if (SceneStacker* stacker = SceneStacker::Instance(); stacker && !stacker->FindSceneController<PopUISceneController>())
        co_await stacker->PushCoroutine(PopUISceneName, nullptr);
    if (SceneStacker* stacker = SceneStacker::Instance(); stacker && !stacker->FindSceneController<TooltipSceneController>())
        co_await stacker->PushCoroutine(TooltipSceneName, nullptr);
    if (SceneStacker* stacker = SceneStacker::Instance();
        stacker && !stacker->FindSceneController<BluredScreenCapturerSceneController>())
        co_await stacker->PushCoroutine(BluredScreenCapturerSceneName, nullptr);

    if (LoadingSceneController* overlay = Loading()) overlay->Hide();
    hasForAfterTitlePreparationFinished = true;
    if (onFinish) onFinish();
}

void MainSceneController::QuitApplication() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    if (!manager) return;
    auto* box = manager->Create<MessageBoxMultipleButton>();
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(QuitMessage);
    // The application ends with the box still open.
    box->AddButton(MessageBoxButtonData(QuitYes, [] { engine::Engine::Current().Get<engine::Device>().Quit(); }));
    engine::Ref<MessageBox> self(box);
    box->AddButton(MessageBoxButtonData(QuitNo, [self] {
        MessageBox* b = self.Get();
        MessageBoxManager* m = MessageBoxManager::Instance();
        if (b && m) m->Dismiss(b);
    }));
    box->SetCancelable(false);
    manager->Show(box);
}

}  // namespace game
