// The executable's own wiring, booted as the client boots it: every seam of the start-up (a hook, a
// loader, a connector, a start-up collaborator) is filled, except those whose providers are not built
// yet, which are listed here by name. The seams of the debug tools are filled in a developer build
// (CLIENT_DEBUG_TOOLS) and left empty in a default one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "assets/Asset.h"
#include "assets/AudioRequestAssetLibrary.h"
#include "battle/controller/BattleSceneServices.h"
#include "battle/hud/BattleHudServices.h"
#include "battle/rules/BattleRulesServices.h"
#include "battle/scene/TemporaryEffectIcons.h"
#include "data/DatabaseAccess.h"
#include "data/UserDataServices.h"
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
#include "screens/home/HomeServices.h"
#include "screens/home/MessageBoxHomeMenu.h"
#include "screens/gacha/GachaDirectionServices.h"
#include "screens/roster/ManagementSceneServices.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "screens/shop/ShopSceneServices.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSceneController.h"
#include "ui/TextHelper.h"
#include "ui/URLSchemeController.h"
#include "web/WebViewURL.h"

namespace {

// The seams whose providers are not built yet, with the provider that will fill each. Whoever builds a
// provider installs it and takes its seam off this list: the test fails while a listed seam is filled.
const std::map<std::string, std::string>& PendingSeams() {
    // Each entry maps a seam's name, spelled exactly as in Seams(), to its provider. While the map
    // is empty, every seam of that list must be filled.
    static const std::map<std::string, std::string> pending = {
    };
    // The map is static, so the reference stays valid for callers that keep it.
    return pending;
}

// One row of the check: a printable name and whether something was installed there when the row
// was built. The flag is a snapshot and does not follow later changes.
struct Seam {
    std::string name;
    bool filled;
};

// Every seam, as the wiring and the start-up leave it.
std::vector<Seam> Seams() {
    // These read the services as installed at the moment of the call, so the list means something
    // only after the client has booted.
    const game::SystemStartup& startup = game::SystemManager::Startup();
    const game::UserDataServices& user = game::UserDataServices::Installed();
    const game::BattleRulesServices& battle = game::BattleRulesServices::Installed();
    const game::MainSceneServices& screens = game::MainSceneServices::Installed();
    const game::URLSchemeServices& links = game::URLSchemeServices::Installed();
    const game::DatabaseAccessServices& database = game::DatabaseAccessServices::Installed();
    const game::UserCreatorServices& creator = game::UserCreatorServices::Installed();
    const game::AssetServices& assets = game::AssetServices::Installed();
    const game::TextHelperServices& texts = game::TextHelperServices::Installed();
    const game::HomeServices& home = game::HomeServices::Installed();
    // A callable seam counts as filled when it holds a target, a pointer seam when it is not null.
    // Two kinds of row ask for more: the template rows need a live instance of the player or
    // manager, and the RequestAssets row needs the object to be an AudioRequestAssetLibrary, so a
    // library of another type counts as empty. A new seam is covered only once it has a row here,
    // and its name is the key that the pending list is matched against.
    return {
        {"SystemStartup.serverConfiguration", startup.serverConfiguration != nullptr},
        {"SystemStartup.assetLibrary", startup.assetLibrary != nullptr},
        {"SystemStartup.database", startup.database != nullptr},
        {"SystemStartup.soundPlayer", startup.soundPlayer != nullptr},
        {"SystemStartup.apiManager", startup.apiManager != nullptr},
        {"SystemManager template: AudioPlayer", game::AudioPlayer::Instance() != nullptr},
        {"SystemManager template: APIManager", game::APIManager::Instance() != nullptr},
        {"AudioPlayerServices.RequestAssets (the asset library)",
         dynamic_cast<game::AudioRequestAssetLibrary*>(game::AudioPlayerServices::Installed().RequestAssets.get()) !=
             nullptr},
        {"AssetServices.OnDownloadError", static_cast<bool>(assets.OnDownloadError)},
        {"BattleSceneServices.PlayEndingMovie",
         static_cast<bool>(game::BattleSceneServices::Installed().PlayEndingMovie)},
        {"BattleHudServices.ShowHelpPage", static_cast<bool>(game::BattleHudServices::Installed().ShowHelpPage)},
        {"BattleHudServices.IsWebViewDialogShown",
         static_cast<bool>(game::BattleHudServices::Installed().IsWebViewDialogShown)},
        {"AssetServices.OnExpiredCache", static_cast<bool>(assets.OnExpiredCache)},
        {"APIManagerServices.LoadAPIHost", static_cast<bool>(game::APIManagerServices::Installed().LoadAPIHost)},
        {"WebViewURLServices.StoredWebViewHost",
         static_cast<bool>(game::WebViewURLServices::Installed().StoredWebViewHost)},
        {"SceneStackerServices.SceneFailureHandler",
         static_cast<bool>(game::SceneStackerServices::Installed().SceneFailureHandler)},
        {"LoadingSceneServices.APICallSource", game::LoadingSceneServices::Installed().APICallSource != nullptr},
        {"TextHelperServices.ResourceOfItem", static_cast<bool>(texts.ResourceOfItem)},
        {"TextHelperServices.ResourceOfType", static_cast<bool>(texts.ResourceOfType)},
        {"TemporaryEffectIcons.SpriteLoader", game::TemporaryEffectIcons::HasSpriteLoader()},
        {"UserDataServices.IsSyncServerTime", static_cast<bool>(user.IsSyncServerTime)},
        {"UserDataServices.UpdateStaminaPush", static_cast<bool>(user.UpdateStaminaPush)},
        {"UserDataServices.UpdateDispAdvertisementIcon", static_cast<bool>(user.UpdateDispAdvertisementIcon)},
        {"UserDataServices.TrackUserRank", static_cast<bool>(user.TrackUserRank)},
        {"UserDataServices.TrackLogIn", static_cast<bool>(user.TrackLogIn)},
        {"UserDataServices.ProgressForFollowerChange", static_cast<bool>(user.ProgressForFollowerChange)},
        {"UserDataServices.LoadSprite", static_cast<bool>(user.LoadSprite)},
        {"BattleRulesServices.InitializeMissions", static_cast<bool>(battle.InitializeMissions)},
        {"BattleRulesServices.ProgressForStageEnd", static_cast<bool>(battle.ProgressForStageEnd)},
        {"BattleRulesServices.TrackTutorial", static_cast<bool>(battle.TrackTutorial)},
        {"BattleRulesServices.TrackOfferWallStageClear", static_cast<bool>(battle.TrackOfferWallStageClear)},
        {"BattleRulesServices.TrackAttributionStageClear", static_cast<bool>(battle.TrackAttributionStageClear)},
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
        {"ShopSceneServices.ShowCharacterDetail",
         static_cast<bool>(game::ShopSceneServices::Installed().ShowCharacterDetail)},
        {"ScreenEntryCheckServices.ValidateAll",
         static_cast<bool>(game::ScreenEntryCheckServices::Installed().ValidateAll)},
        {"UserCreatorServices.SetWebViewHostURL", static_cast<bool>(creator.SetWebViewHostURL)},
        {"UserCreatorServices.RegisterOfferWall", static_cast<bool>(creator.RegisterOfferWall)},
        {"DatabaseAccessServices.ShowOneButtonBox", static_cast<bool>(database.ShowOneButtonBox)},
        {"DatabaseAccessServices.ReturnToTitle", static_cast<bool>(database.ReturnToTitle)},
        {"DatabaseAccessServices.IsReachable", static_cast<bool>(database.IsReachable)},
        {"DatabaseAccessServices.UpdateUserData", static_cast<bool>(database.UpdateUserData)},
        {"HomeMenuServices.ShowTermsOfUse", static_cast<bool>(game::HomeMenuServices::Installed().ShowTermsOfUse)},
        {"HomeServices.SetHeaderSceneNameAtKey", static_cast<bool>(home.SetHeaderSceneNameAtKey)},
        {"HomeServices.ProgressForLogin", static_cast<bool>(home.ProgressForLogin)},
        {"HomeServices.ExistsMissionNotification", static_cast<bool>(home.ExistsMissionNotification)},
        {"HomeServices.BuildMissionWindow", static_cast<bool>(home.BuildMissionWindow)},
        {"HomeServices.IsPresentChanceLimitDayCount", static_cast<bool>(home.IsPresentChanceLimitDayCount)},
        {"HomeServices.IsOverNextPresentChanceTime", static_cast<bool>(home.IsOverNextPresentChanceTime)},
        {"HomeServices.NextPresentChanceRemainTimeDisp", static_cast<bool>(home.NextPresentChanceRemainTimeDisp)},
        {"ManagementSceneServices.ProgressForFollowerChange",
         static_cast<bool>(game::ManagementSceneServices::Installed().ProgressForFollowerChange)},
        {"ManagementSceneServices.ProgressForFacilityChange",
         static_cast<bool>(game::ManagementSceneServices::Installed().ProgressForFacilityChange)},
        {"MessageBoxCharacterDetailHelper.ShowEvolutionBox",
         static_cast<bool>(game::MessageBoxCharacterDetailHelper::ShowEvolutionBox())},
        {"GachaDirectionServices.ProgressForFollowerChange",
         static_cast<bool>(game::GachaDirectionServices::Installed().ProgressForFollowerChange)},
        {"GachaDirectionServices.ProgressForFacilityChange",
         static_cast<bool>(game::GachaDirectionServices::Installed().ProgressForFacilityChange)},
    };
}

// The seams that only the debug tools fill.
std::vector<Seam> DeveloperSeams() {
    // Kept apart from Seams() because the expectation turns round with the build: these must be
    // empty in a default build, where an empty row of the other list would fail.
    return {
        {"MessageBoxSceneServices.BuildGalleryTemplate",
         static_cast<bool>(game::MessageBoxSceneServices::Installed().BuildGalleryTemplate)},
    };
}

// Gives each test a client that has finished its start-up. The boot is a separate method taking
// the first scene, so that a derived fixture can start elsewhere and keep the same settings,
// wiring and wait. The tests themselves only inspect what the start-up left behind.
class Wiring : public ::testing::Test {
protected:
    // A fatal failure inside Boot returns from Boot only, but GoogleTest then skips the test body,
    // so no test runs on a client that is half started.
    void SetUp() override { Boot(game::app::FirstScene); }

    // Boots the client with that first scene (its --first-scene) and steps until the stacker has started.
    void Boot(const std::string& firstScene) {
        // The build's settings as the client reads them (CLIENT_CONFIG).
        const char* argv[] = {"client"};
        // Receives the reason from Load, which the assertion prints when the settings cannot be
        // read.
        std::string error;
        ASSERT_TRUE(engine::Configuration::Global().Load(1, argv, &error)) << error;
        // The data folder and the resource root are set before the wiring and the start, so that
        // everything started below finds the test's own folder.
        engine.Get<engine::DataFolder>().SetPath(data.Path());
        engine.Get<engine::Resources>().SetRoot(CLIENT_SOURCE_DIR "/content/resources");
        auto& boot = engine.Get<engine::Boot>();
        // The same wiring function as the application's is used, with nothing filled in by the
        // test; otherwise the seam checks would prove nothing about the client.
        game::app::Wire(boot);
        // Has to come before Start. Start is still handed the application's usual first scene, as
        // in a normal launch, and the wait below asks for the scene chosen here: booted with the
        // message-box scene, the fixture is ready only when that one has loaded.
        boot.SetFirstScene(firstScene);
        ASSERT_NE(boot.Start(game::app::FirstScene), nullptr);
        // Until the stacker has started: the required scenes and the first screen are on their stacks.
        const auto started = [firstScene] {
            // Looked up anew on each call, because the stacker may not exist yet in the first
            // frames.
            game::SceneStacker* stacker = game::SceneStacker::Instance();
            // The order of these tests matters: the stacker is checked before its settings are
            // asked for, and the settings before the loop below reads the scene names from them. A
            // stack still in motion also counts as not started, even if its scenes are already
            // loaded.
            if (!stacker || !stacker->Settings() || stacker->IsAnyStackInProcessOfStacking()) return false;
            // One required scene that has not loaded is enough to keep the client waiting; with no
            // required scenes only the first screen counts.
            for (const std::string& name : stacker->Settings()->requireSceneNames)
                if (!stacker->HasLoaded(name)) return false;
            return stacker->HasLoaded(firstScene);
        };
        // Stops at the first frame that finds the client started. The limit of 300 steps of 1/30
        // second is 10 seconds of engine time, not of real time, so a slow machine does not
        // shorten it.
        for (int frame = 0; frame < 300 && !started(); ++frame) engine.Step(1.0f / 30.0f);
        // Asks again instead of trusting the loop, which also ends when its frames run out; a
        // start completed by the 300th step still passes.
        ASSERT_TRUE(started()) << "the client did not get through its start-up";
    }

    // Declared before the engine and so destroyed after it: the folder object outlives whatever
    // the engine still holds at its end.
    TempFolder data;
    engine::Engine engine;
};

// Holds the seams and the pending list to each other in both directions, so neither can drift
// unnoticed. The checks do not stop at the first failure, and one run reports every mismatch.
TEST_F(Wiring, LeavesNoSeamOfTheStartUpEmptyButThoseWhoseProvidersAreNotBuilt) {
    // Confirms that the start-up really got as far as opening the database before any seam is
    // judged.
    ASSERT_TRUE(game::DatabaseAccess::IsOpen());
    const std::vector<Seam> seams = Seams();
    const auto& pending = PendingSeams();
    for (const Seam& seam : seams) {
        // Of the four combinations two pass: filled and not listed, or empty and listed. An empty
        // seam that is not listed fails the first expectation below; a filled one that is still
        // listed fails the second.
        const bool listed = pending.count(seam.name) > 0;
        EXPECT_TRUE(seam.filled || listed) << seam.name << " is left empty";
        EXPECT_FALSE(seam.filled && listed) << seam.name << " is filled now: take it off the list of pending seams";
    }
    for (const auto& [name, provider] : pending) {
        // Catches a listed name that matches no row, such as a misspelled one or one whose seam
        // was renamed. The loop above cannot see it, as it only looks up names that come from the
        // seams.
        const bool known = std::any_of(seams.begin(), seams.end(), [&](const Seam& s) { return s.name == name; });
        EXPECT_TRUE(known) << "the pending seam " << name << " (" << provider << ") is not a seam of the start-up";
    }
}

// The build setting decides which of the two expectations is compiled, so one build proves one
// half only; it takes a build of each kind to cover both.
TEST_F(Wiring, FillsTheSeamsOfTheDebugToolsInADeveloperBuildOnly) {
    for (const Seam& seam : DeveloperSeams()) {
#ifdef CLIENT_DEBUG_TOOLS
        EXPECT_TRUE(seam.filled) << seam.name << " is left empty in a developer build";
#else
        EXPECT_FALSE(seam.filled) << seam.name << " is filled in a default build, which has no debug tools";
#endif
    }
}

// The client started with the message-box scene first (client --first-scene MessageBox).
class WiringOnTheBoxScene : public Wiring {
protected:
    // Replaces the base SetUp without calling it, because that would boot the client a first time
    // with the usual first scene.
    void SetUp() override { Boot(game::MessageBoxScene::SceneName); }
};

TEST_F(WiringOnTheBoxScene, ShowsTheBoxGalleryInADeveloperBuildOnly) {
    // The stacker needs no null check here: SetUp passed only because it existed and had loaded
    // this scene.
    auto* scene = game::SceneStacker::Instance()->FindSceneController<game::MessageBoxSceneController>();
    ASSERT_NE(scene, nullptr);
    // The gallery is looked for as a child of the scene's debug root, so the list of children
    // tells whether it was built.
    const auto& children = scene->debugUIRoot->gameObject()->Children();
#ifdef CLIENT_DEBUG_TOOLS
    // Fatal, because the next line reads the first child and an empty list has none.
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.front()->name, "MessageBoxSceneDebug(Clone)");
#else
    // Without the debug tools the scene must still load, as the assertions above require, but with
    // nothing under its debug root.
    EXPECT_TRUE(children.empty());
#endif
}

}  // namespace
