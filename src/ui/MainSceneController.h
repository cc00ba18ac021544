#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "framework/SceneController.h"

namespace game {

class LoadingSceneController;
class SubSceneRequirement;
class TransitionSceneController;

// The asset library's loads as the after-title preparation uses them (the library lives above the UI
// layer and installs itself in MainSceneServices).
class AfterTitleAssets {
public:
    virtual ~AfterTitleAssets() = default;
    // Starts loading the asset at the URI and calls back on the main thread with it, or with null when
    // it could not be loaded. Each load takes one reference.
    virtual void LoadAsync(const std::string& uri, std::function<void(engine::Object* asset)> onLoaded) = 0;
    // The same for an inline-sprite asset.
    virtual void LoadSpriteAssetAsync(const std::string& uri,
                                      std::function<void(std::shared_ptr<engine::SpriteAsset> asset)> onLoaded) = 0;
    // Whether any load is still in progress.
    virtual bool IsLoading() const = 0;
    // Gives back one reference of the URI.
    virtual void Unload(const std::string& uri) = 0;
};

// What the full screens' base needs of the layers above the UI layer. Each layer installs its part at
// start-up (MainSceneServices::Installed().IsReachable = ...); a part left empty does nothing: no
// upload, no hand-over to the local notifications, no start of the missions, no loads from bundles.
struct MainSceneServices {
    // Whether the API client sees the network (API.IsReachable).
    std::function<bool()> IsReachable;
    // Starts the upload of the pending changes of the player's data (DatabaseAccess.UpdateUserData);
    // does not wait for it.
    std::function<void()> UpdateUserData;
    // The local notifications' steps when the application goes to the background and comes back
    // (LocalNotificationController.ApplicationPauseAction / ApplicationResumeAction).
    std::function<void()> ApplicationPauseAction;
    std::function<void()> ApplicationResumeAction;
    // The mission service (MissionManager.Hasnitialized / MissionManager.Initialize).
    std::function<bool()> MissionHasInitialized;
    std::function<void()> MissionInitialize;
    // Reads the mission service's copies of the tables afresh and rebuilds the missions, after the master
    // data has been replaced (MissionManager.ReloadMissionRecordCache, then ReloadMissions).
    std::function<void()> MissionReload;
    // Reports a step of the first-play tutorial to the offer wall (OfferWallConnector.TrackTutorial).
    std::function<void(int step)> TrackTutorial;
    // The asset library.
    std::shared_ptr<AfterTitleAssets> Assets;

    // The services in force.
    static MainSceneServices& Installed() {
        static MainSceneServices services;
        return services;
    }
};

// The base of every full screen: a scene on stack 2 (logo, title, home, download, stage selection,
// battle, management, pools, evolution, treasure room, gacha, shop, present chance, library, theater,
// credits).
//
// Before the screen appears it brings up or removes the shared layers it wants (its
// SubSceneRequirement, awaited: the layers are in place before its objects are activated and before
// the change of stack 2 ends). When it has gone away it starts the upload of the pending changes of
// the player's data, when the screen allows it and the network is reachable, without waiting for it.
// While it is the active full screen it hands the application's pause and resume to the local
// notifications. It also offers the quit box, cached access to the transition and loading overlays
// and the one-time preparation that runs after the title.
class MainSceneController : public SceneController {
    ENGINE_COMPONENT(MainSceneController)

    // The scenes that the after-title preparation pushes, each onto the stack that the settings give it.
    static constexpr const char* PopUISceneName = "PopUI";
    static constexpr const char* TooltipSceneName = "Tooltip";
    static constexpr const char* BluredScreenCapturerSceneName = "BluredScreenCapturer";
    static constexpr const char* PictographSpriteAssetURI = "assetbundle:///Pictographs/Vx_Pictograph";
    static constexpr const char* CommonBGMRequestGroupURI = "assetbundle:///AudioRequestGroups/AssetBundleBGM/CommonBGM";
    static constexpr const char* CommonSERequestGroupURI = "assetbundle:///AudioRequestGroups/AssetBundleSE/CommonSE";
    static constexpr const char* QuitMessage = "ゲームを終了します。\nよろしいですか？";
    static constexpr const char* QuitYes = "はい";
    static constexpr const char* QuitNo = "いいえ";

    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidDisappearEnabled() const override { return true; }
    // The base step, then the layers of the screen's SubSceneRequirement, awaited.
    engine::Task<> SceneWillAppear() override;
    // Starts the upload of the pending changes when CanUpdateUserData and the network is reachable;
    // ends at once.
    engine::Task<> SceneDidDisappear() override;

    // Whether leaving this screen uploads the player's pending changes ("Logo" and "Title" say no).
    virtual bool CanUpdateUserData() const { return true; }
    // The application went to the background (true) or came back (false) while this is the active
    // full screen: the local notifications are handed over or taken back.
    virtual void OnPauseChanged(bool paused);

    // The overlays, looked up on first use and kept (looked up again once the kept one is destroyed).
    TransitionSceneController* Transition();
    LoadingSceneController* Loading();

    // Cleared by the version check before it sends the player to the download scene, so that the
    // preparation runs again with the new bundles.
    static void SetHasForAfterTitlePreparationFinished(bool value) { hasForAfterTitlePreparationFinished = value; }
    static bool HasForAfterTitlePreparationFinished() { return hasForAfterTitlePreparationFinished; }

    // The one-time preparation after the title: the mission service, the shared pictograph sprites and
    // sounds from the bundles, and the pop-up, tooltip and blur overlay scenes; behind the loading
    // overlay. Once done (in this process, since the flag was last cleared) it only calls onFinish.
    engine::Task<> PrepareForAfterTitle(std::function<void()> onFinish = {});

    // The quit box: "はい" quits the application, "いいえ" closes the box; not cancelable.
    void QuitApplication();

protected:
    void OnApplicationPause(bool paused) override { OnPauseChanged(paused); }

private:
    game::SubSceneRequirement* Requirement();

    engine::Ref<game::SubSceneRequirement> subSceneRequirement;
    engine::Ref<TransitionSceneController> transition;
    engine::Ref<LoadingSceneController> loading;

    static inline bool hasForAfterTitlePreparationFinished = false;
};

}  // namespace game
