// The executable's own wiring, booted as the client boots it: every seam of the start-up (a hook, a
// loader, a connector, a start-up collaborator) is filled, except those whose providers are not built
// yet, which are listed here by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "assets/Asset.h"
#include "assets/AudioRequestAssetLibrary.h"
#include "battle/hud/BattleHudServices.h"
#include "battle/rules/BattleRulesHooks.h"
#include "battle/scene/TemporaryEffectIcons.h"
#include "data/DatabaseAccess.h"
#include "data/UserDataHooks.h"
#include "engine/Boot.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "framework/AudioPlayer.h"
#include "framework/LoadingSceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SystemManager.h"
#include "net/APIManager.h"
#include "net/ScreenEntryCheck.h"
#include "net/UserCreator.h"
#include "ui/MainSceneController.h"
#include "ui/TextHelper.h"
#include "ui/URLSchemeController.h"
#include "web/WebViewURL.h"

namespace {

// The seams whose providers are not built yet, with the provider that will fill each. Whoever builds a
// provider installs it and takes its seam off this list: the test fails while a listed seam is filled.
const std::map<std::string, std::string>& PendingSeams() {
    static const std::map<std::string, std::string> pending = {
        {"UserDataHooks.UpdateStaminaPush", "the full-stamina push of the local notifications"},
        {"UserDataHooks.UpdateDispAdvertisementIcon", "the header scene's advertisement icon"},
        {"UserDataHooks.TrackLogIn", "the attribution connector's login report"},
        {"UserDataHooks.ProgressForFollowerChange", "the mission rules' follower missions"},
        {"BattleRulesHooks.ProgressForStageEnd", "the mission rules' stage missions"},
        {"BattleRulesHooks.TrackOfferWallStageClear", "the offer-wall connector's stage report"},
        {"BattleRulesHooks.TrackAttributionStageClear", "the attribution connector's stage report"},
        {"UserCreator.RegisterOfferWall", "the offer-wall connector's registration of the user"},
    };
    return pending;
}

struct Seam {
    std::string name;
    bool filled;
};

// Every seam, as the wiring and the start-up leave it.
std::vector<Seam> Seams() {
    const game::SystemStartup& startup = game::SystemManager::Startup();
    const game::UserDataHooks& user = game::UserDataHooks::Installed();
    const game::BattleRulesHooks& battle = game::BattleRulesHooks::Installed();
    const game::MainSceneServices& screens = game::MainSceneController::Services();
    const game::URLSchemeServices& links = game::URLSchemeController::Services();
    const game::DatabaseAccessHooks& database = game::DatabaseAccess::Hooks();
    const auto& creator = game::UserCreator::InstalledServices();
    return {
        {"SystemStartup.serverConfiguration", startup.serverConfiguration != nullptr},
        {"SystemStartup.assetLibrary", startup.assetLibrary != nullptr},
        {"SystemStartup.database", startup.database != nullptr},
        {"SystemStartup.soundPlayer", startup.soundPlayer != nullptr},
        {"SystemStartup.apiManager", startup.apiManager != nullptr},
        {"SystemManager template: AudioPlayer", game::AudioPlayer::Instance() != nullptr},
        {"SystemManager template: APIManager", game::APIManager::Instance() != nullptr},
        {"AudioPlayer.RequestAssets (the asset library)",
         dynamic_cast<game::AudioRequestAssetLibrary*>(&game::AudioPlayer::RequestAssets()) != nullptr},
        {"Asset.OnDownloadErrorCallback", static_cast<bool>(game::Asset::OnDownloadErrorCallback())},
        {"BattleHudServices.ShowHelpPage", static_cast<bool>(game::BattleHudServices::Installed().ShowHelpPage)},
        {"BattleHudServices.IsWebViewDialogShown",
         static_cast<bool>(game::BattleHudServices::Installed().IsWebViewDialogShown)},
        {"Asset.OnExpiredCache", static_cast<bool>(game::Asset::OnExpiredCache())},
        {"APIManager.LoadAPIHost", static_cast<bool>(game::APIManager::LoadAPIHost())},
        {"WebViewURL.StoredWebViewHost", static_cast<bool>(game::WebViewURL::StoredWebViewHost())},
        {"SceneStacker.SceneFailureHandler", static_cast<bool>(game::SceneStacker::SceneFailureHandler())},
        {"LoadingSceneController.APICallSource", game::LoadingSceneController::HasAPICallSource()},
        {"TextHelper.ItemTable", game::TextHelper::HasItemTable()},
        {"TemporaryEffectIcons.SpriteLoader", game::TemporaryEffectIcons::HasSpriteLoader()},
        {"UserDataHooks.IsSyncServerTime", static_cast<bool>(user.IsSyncServerTime)},
        {"UserDataHooks.UpdateStaminaPush", static_cast<bool>(user.UpdateStaminaPush)},
        {"UserDataHooks.UpdateDispAdvertisementIcon", static_cast<bool>(user.UpdateDispAdvertisementIcon)},
        {"UserDataHooks.TrackUserRank", static_cast<bool>(user.TrackUserRank)},
        {"UserDataHooks.TrackLogIn", static_cast<bool>(user.TrackLogIn)},
        {"UserDataHooks.ProgressForFollowerChange", static_cast<bool>(user.ProgressForFollowerChange)},
        {"UserDataHooks.LoadSprite", static_cast<bool>(user.LoadSprite)},
        {"BattleRulesHooks.InitializeMissions", static_cast<bool>(battle.InitializeMissions)},
        {"BattleRulesHooks.ProgressForStageEnd", static_cast<bool>(battle.ProgressForStageEnd)},
        {"BattleRulesHooks.TrackTutorial", static_cast<bool>(battle.TrackTutorial)},
        {"BattleRulesHooks.TrackOfferWallStageClear", static_cast<bool>(battle.TrackOfferWallStageClear)},
        {"BattleRulesHooks.TrackAttributionStageClear", static_cast<bool>(battle.TrackAttributionStageClear)},
        {"MainSceneServices.IsReachable", static_cast<bool>(screens.IsReachable)},
        {"MainSceneServices.UpdateUserData", static_cast<bool>(screens.UpdateUserData)},
        {"MainSceneServices.ApplicationPauseAction", static_cast<bool>(screens.ApplicationPauseAction)},
        {"MainSceneServices.ApplicationResumeAction", static_cast<bool>(screens.ApplicationResumeAction)},
        {"MainSceneServices.MissionHasInitialized", static_cast<bool>(screens.MissionHasInitialized)},
        {"MainSceneServices.MissionInitialize", static_cast<bool>(screens.MissionInitialize)},
        {"MainSceneServices.MissionReload", static_cast<bool>(screens.MissionReload)},
        {"MainSceneServices.TrackTutorial", static_cast<bool>(screens.TrackTutorial)},
        {"MainSceneServices.Assets", screens.Assets != nullptr},
        {"URLSchemeServices.GachaCheckTransitionable", static_cast<bool>(links.GachaCheckTransitionable)},
        {"URLSchemeServices.ShopCheckTransitionable", static_cast<bool>(links.ShopCheckTransitionable)},
        {"ScreenEntryCheck.ValidateAll", static_cast<bool>(game::ScreenEntryCheck::Installed().ValidateAll)},
        {"UserCreator.SetWebViewHostURL", static_cast<bool>(creator.SetWebViewHostURL)},
        {"UserCreator.RegisterOfferWall", static_cast<bool>(creator.RegisterOfferWall)},
        {"DatabaseAccessHooks.ShowOneButtonBox", static_cast<bool>(database.ShowOneButtonBox)},
        {"DatabaseAccessHooks.ReturnToTitle", static_cast<bool>(database.ReturnToTitle)},
        {"DatabaseAccessHooks.IsReachable", static_cast<bool>(database.IsReachable)},
        {"DatabaseAccessHooks.UpdateUserData", static_cast<bool>(database.UpdateUserData)},
    };
}

class Wiring : public ::testing::Test {
protected:
    void SetUp() override {
        // The build's settings as the client reads them (CLIENT_CONFIG).
        const char* argv[] = {"client"};
        std::string error;
        ASSERT_TRUE(engine::Configuration::Global().Load(1, argv, &error)) << error;
        engine.Get<engine::DataFolder>().SetPath(data.Path());
        engine.Get<engine::Resources>().SetRoot(CLIENT_SOURCE_DIR "/content/resources");
        auto& boot = engine.Get<engine::Boot>();
        game::app::Wire(boot);
        ASSERT_NE(boot.Start(game::app::FirstScene), nullptr);
        // Until the stacker has started: the required scenes and the first screen are on their stacks.
        const auto started = [] {
            game::SceneStacker* stacker = game::SceneStacker::Instance();
            if (!stacker || !stacker->Settings() || stacker->IsAnyStackInProcessOfStacking()) return false;
            for (const std::string& name : stacker->Settings()->requireSceneNames)
                if (!stacker->HasLoaded(name)) return false;
            return stacker->HasLoaded(game::app::FirstScene);
        };
        for (int frame = 0; frame < 300 && !started(); ++frame) engine.Step(1.0f / 30.0f);
        ASSERT_TRUE(started()) << "the client did not get through its start-up";
    }

    TempFolder data;
    engine::Engine engine;
};

TEST_F(Wiring, LeavesNoSeamOfTheStartUpEmptyButThoseWhoseProvidersAreNotBuilt) {
    ASSERT_TRUE(game::DatabaseAccess::IsOpen());
    const std::vector<Seam> seams = Seams();
    const auto& pending = PendingSeams();
    for (const Seam& seam : seams) {
        const bool listed = pending.count(seam.name) > 0;
        EXPECT_TRUE(seam.filled || listed) << seam.name << " is left empty";
        EXPECT_FALSE(seam.filled && listed) << seam.name << " is filled now: take it off the list of pending seams";
    }
    for (const auto& [name, provider] : pending) {
        const bool known = std::any_of(seams.begin(), seams.end(), [&](const Seam& s) { return s.name == name; });
        EXPECT_TRUE(known) << "the pending seam " << name << " (" << provider << ") is not a seam of the start-up";
    }
}

}  // namespace
