#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/SingletonComponent.h"
#include "framework/SystemStartup.h"

namespace game {

// The persistent system object and the entry of the application.
//
// OnLoad, the start-up hook that the engine runs once, right after it has loaded the build's first
// scene:
//   1. 30 frames per second (TargetFrameRate::Set30)
//   2. the reference zone "Vx Time", +09:00, "(GMT+09:00) Vx Time", no daylight saving
//   3. the clock anchored on the device's current time in that zone
//   4. the asset library initialised with the stored server configuration's asset-bundle host
//   5. its asset-bundle version code: the setting "AssetBundleVersionCode" (default 0)
//   6. its download-error callback, 7. its expired-cache callback
//   8. the engine's log switched off
//   9. the template "resources:///SystemManager" instantiated as "SystemManager", kept across scene
//      unloads; the singletons it carries are created with it
//
// Start step, run by the engine once before the system object's first frame:
//   1. the database opened
//   2. the sound player with ten sources; 3. tag volumes "BGM" = "BgmVolume", "SE" = "SeVolume"
//      (default 1); 4. tag limits "BGM" 1 Override, "BattleHit" 10 CancelNewRequest; 5. the request
//      groups CommonBGM, then CommonSE
//   6. the API manager initialised
//   7. the stack settings loaded and SceneStacker::Initialize started as a task of this object (its
//      first step runs at once, the rest over the next frames)
//   8. from platform SDK level 21 on, the navigation-bar and then the status-bar colour set to 0
//      (transparent); below 21 the bars are left alone
class SystemManager : public SingletonComponent<SystemManager> {
    ENGINE_COMPONENT(SystemManager)

    static constexpr const char* TemplatePath = "resources:///SystemManager";
    static constexpr const char* BgmRequestGroupPath = "resources:///AudioRequestGroups/BuiltinBGM/CommonBGM";
    static constexpr const char* SeRequestGroupPath = "resources:///AudioRequestGroups/BuiltinSE/CommonSE";

    // The letter-box object of the system object (set in its template).
    engine::Ref<engine::GameObject> letterBox;
    engine::GameObject* LetterBox() const { return letterBox.Get(); }

    static void OnLoad();

    // The collaborators that start-up calls; installed by the executable (and by tests) before the
    // engine boots. A missing one is reported in the log and its steps are left out.
    static void SetStartup(SystemStartup startup);
    static const SystemStartup& Startup();

    // Registers the builder of the template "resources:///SystemManager": an object carrying
    // SystemManager and SceneStacker, with the letter-box object "LetterBox" (a canvas) below it and
    // the design area "SafeArea" (a SafeArea) below that;
    // `addSingletons` adds the singletons built in other libraries (sound player, API client and
    // manager) to the same object.
    static void RegisterTemplate(std::function<void(engine::GameObject&)> addSingletons = {});

protected:
    void Start() override;

private:
    static SystemStartup& StartupStorage();
};

}  // namespace game
