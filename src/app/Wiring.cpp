/*
 * Joins the client's libraries into one program. Wire registers the scenes, fills the slots
 * through which one library calls another, and gives SystemManager its start-up collaborators and
 * the system object's template. The slots sit in objects reached through Installed(), and the
 * lambdas put there look up their controllers when they are called, because no scene is running
 * yet while the wiring is done. The boot is used only at the end, for the hooks that set all this
 * going.
 */
#include "app/Wiring.h"

#include <memory>
#include <string>

#include "app/Placeholders.h"
#ifdef CLIENT_DEBUG_TOOLS
#include "debug/Debugger.h"
#include "debug/MessageBoxSceneDebug.h"
#endif
#include "assets/AfterTitleAssetLibrary.h"
#include "assets/AssetLibraryStartup.h"
#include "battle/controller/BattleScene.h"
#include "battle/hud/BattleHudServices.h"
#include "battle/hud/BattleUITemplates.h"
#include "battle/rules/BattleRulesServices.h"
#include "battle/scene/TemporaryEffectIcons.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "engine/Boot.h"
#include "engine/GameObject.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioPlayerStartup.h"
#include "framework/OverlayScenes.h"
#include "framework/SceneStacker.h"
#include "framework/SystemManager.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/APIScreenHooks.h"
#include "net/ChangeUpload.h"
#include "net/DataUpdateValidator.h"
#include "net/ServerConfigStartup.h"
#include "screens/download/AssetDownloadErrorHandler.h"
#include "screens/download/AssetDownloadScene.h"
#include "screens/gacha/GachaDirectionScene.h"
#include "screens/gacha/GachaDirectionServices.h"
#include "screens/gacha/GachaScene.h"
#include "screens/gacha/GachaSceneController.h"
#include "screens/header/HeaderScene.h"
#include "screens/home/AnalyticsScene.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/home/AttributionConnector.h"
#include "screens/home/HomeBoxTemplates.h"
#include "screens/home/MessageBoxHomeMenu.h"
#include "screens/home/HomeDrawerScene.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeServices.h"
#include "screens/home/LocalNotificationController.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/library/LibraryScenes.h"
#include "screens/missions/MissionManager.h"
#include "screens/missions/MissionWindow.h"
#include "screens/presentchance/PresentChanceController.h"
#include "screens/presentchance/PresentChanceScene.h"
#include "screens/roster/EvolutionScenes.h"
#include "screens/roster/ManagementScene.h"
#include "screens/roster/MessageBoxEvolution.h"
#include "screens/roster/TreasureRoomScene.h"
#include "screens/roster/EvolutionMaterialPoolScene.h"
#include "screens/roster/PoolScene.h"
#include "screens/roster/ManagementSceneServices.h"
#include "screens/roster/RosterWidgets.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "screens/shop/ShopScene.h"
#include "screens/shop/ShopSceneController.h"
#include "screens/shop/ShopSceneServices.h"
#include "screens/title/DamagedDatabase.h"
#include "screens/title/LogoScene.h"
#include "screens/title/MessageBoxUserPolicy.h"
#include "screens/title/PrologueScene.h"
#include "screens/title/TitleScene.h"
#include "screens/stage/StageGroupSelectScene.h"
#include "screens/stage/StageSelectScene.h"
#include "screens/theater/TheaterScene.h"
#include "screens/credits/CreditScene.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"
#include "ui/SceneFailureBox.h"
#include "web/WebViewScene.h"
#include "web/WebViewSceneController.h"
#include "web/WebViewURL.h"

namespace game::app {
namespace {

// Passes the database step of the start-up on to DamagedDatabase and holds no state of its own.
class DatabaseStartup : public SystemStartup::Database {
public:
    // A file that cannot be opened is set aside for the title's repair.
    void Open() override { DamagedDatabase::Open(); }
};

// The battle HUD's help page and its check for a web dialog, over the web-view overlay.
void InstallBattleHudServices() {
    // Looks the controller up afresh at each call instead of keeping a pointer, since neither the
    // stacker nor the web-view scene need exist at wiring time. Without a stacker the result is
    // null, and both users below test for null.
    auto webView = [] {
        SceneStacker* stacker = SceneStacker::Instance();
        return stacker ? stacker->FindSceneController<WebViewSceneController>() : nullptr;
    };
    // A reference, so that the assignments below reach the installed services themselves.
    BattleHudServices& hud = BattleHudServices::Installed();
    // Each slot holds its own copy of the lookup, which captures nothing and so stays usable after
    // this function returns. Without a controller the request for the help page does nothing.
    hud.ShowHelpPage = [webView] {
        if (WebViewSceneController* controller = webView())
            controller->Show(WebViewURL::Help());
    };
    // Without a controller the answer is false: no overlay means no dialog.
    hud.IsWebViewDialogShown = [webView] {
        WebViewSceneController* controller = webView();
        return controller && controller->IsMessageBoxShow();
    };
}

// The shop's description button: the roster's character detail box of the follower, without level-up.
void InstallShopServices() {
    // The shop hands over a bare ID, and the follower is looked up here. The lambda is no
    // coroutine itself: it returns the helper's task as it is, for the shop to await.
    ShopSceneServices::Installed().ShowCharacterDetail = [](int followerId) -> engine::Task<> {
        return MessageBoxCharacterDetailHelper::ShowFollowerDetail(Follower::GetFromID(followerId));
    };
}

}  // namespace

// main calls this after it has constructed the engine and before boot.Configure and boot.Start, so
// the first scene finds its builder registered and the hooks are in place when the boot starts. A
// new scene is registered in the first block, above the placeholders.
void Wire(engine::Boot& boot) {
    MessageBoxScene::Register();
    OverlayScenes::Register();
    WebViewScene::Register();
    AfterTitleOverlayScenes::Register();
    AssetDownloadScene::Register();
    AnalyticsScene::Register();
    HomeBoxTemplates::Register();
    HomeScene::Register();
    HomeDrawerScene::Register();
    HeaderScene::Register();
    StageSelectScene::Register();
    RosterWidgets::Register();
    ManagementScene::Register();
    EvolutionScenes::Register();
    TreasureRoomScene::Register();
    PoolScene::Register();
    EvolutionMaterialPoolScene::Register();
    StageGroupSelectScene::Register();
    GachaScene::Register();
    ShopScene::Register();
    GachaDirectionScene::Register();
    LibraryScenes::Register();
    PresentChanceScene::Register();
    BattleUITemplates::Register();
    BattleScene::Register();
    LogoScene::Register();
    PrologueScene::Register();
    TitleScene::Register();
    TheaterScene::Register();
    CreditScene::Register();
    // Stays behind the registrations above, because it passes over the names they have taken.
    // Called first, it would find those names free and claim them for empty scenes.
    RegisterPlaceholderScenes();
    GachaSceneController::Install();
    ShopSceneController::Install();
    // Each library that serves others through a seam fills it in its Install().
    DataUpdateValidator::Install();
    WebViewURL::Install();
    InstallBattleHudServices();
    InstallShopServices();
    MessageBoxEvolution::Install();
    ServerConfigStartup::Install();
    // ShowTermsOfUse fits the slot as it is, so its address is stored without a lambda around it.
    HomeMenuServices::Installed().ShowTermsOfUse = &MessageBoxUserPolicy::ShowTermsOfUse;
    // The header is looked up when home sets a key. When there is none, the key is dropped and not
    // kept for a header that appears later.
    HomeServices::Installed().SetHeaderSceneNameAtKey = [](const std::string& key) {
        if (HeaderSceneController* header = HeaderSceneController::Find()) header->SetSceneNameAtKey(key);
    };
    // Only function addresses are stored here, so these lines may stand before
    // MissionManager::Install() further down; nothing of the missions runs until a slot is called.
    HomeServices::Installed().ExistsMissionNotification = &MissionManager::ExistsNotification;
    HomeServices::Installed().ProgressForLogin = &MissionManager::ProgressForLogin;
    // The declared return type turns the pointer that Build gives into the general
    // BaseDrawerView*, so the slot does not depend on the mission window's own type.
    HomeServices::Installed().BuildMissionWindow = [](engine::GameObject* drawer) -> BaseDrawerView* {
        return MissionWindow::Build(drawer);
    };
    // The roster's management and the gacha direction get the same two functions, so a follower or
    // facility change reported by either reaches the missions by one path.
    ManagementSceneServices::Installed().ProgressForFollowerChange = &MissionManager::ProgressForFollowerChange;
    ManagementSceneServices::Installed().ProgressForFacilityChange = &MissionManager::ProgressForFacilityChange;
    GachaDirectionServices::Installed().ProgressForFollowerChange = &MissionManager::ProgressForFollowerChange;
    GachaDirectionServices::Installed().ProgressForFacilityChange = &MissionManager::ProgressForFacilityChange;

    // Collects the collaborators, which SetStartup takes as a whole further down; the fields are
    // therefore filled before that call.
    SystemStartup startup;
    startup.database = std::make_shared<DatabaseStartup>();
    startup.soundPlayer = std::make_shared<AudioPlayerStartup>();
    // ServerConfigStartup serves twice: its static Install() has run above, and this instance is
    // the start-up's own configuration step.
    startup.serverConfiguration = std::make_shared<ServerConfigStartup>();
    // Failed bundle downloads go to the download scene's handler, missing cached bundles to the version
    // check's repair box.
    startup.assetLibrary = std::make_shared<AssetLibraryStartup>(&AssetDownloadErrorHandler::OnDownloadError,
                                                                 &DataUpdateValidator::ShowAssetBundleErrorMB);
    startup.apiManager = std::make_shared<APIManagerStartup>();
    DatabaseAccessBoxes::Install();
    SceneFailureBox::Install();
    ChangeUpload::Install();
    APIScreenHooks::Install();
    AfterTitleAssetLibrary::Install();
    AttributionConnector::Install();
    HeaderScene::Install();
    LocalNotificationController::Install();
    MissionManager::Install();
    OfferWallConnector::Install();
    PresentChanceController::Install();
    TemporaryEffectIcons::Install();
    TheaterScene::Install();
    // The collaborators and the template below are set before the boot gets its hook, so OnLoad
    // has both at hand whenever it runs.
    SystemManager::SetStartup(startup);
    // Runs on the system object it is given, not now. The sound player becomes a component of that
    // object, and the API singletons are added to the same one.
    SystemManager::RegisterTemplate([](engine::GameObject& system) {
        system.AddComponent<AudioPlayer>();
        APIManagerStartup::AddSingletons(system);
    });
    // Hands over the function without calling it; main starts the boot only after Wire has
    // returned.
    boot.AddStartupHook(&SystemManager::OnLoad);
#ifdef CLIENT_DEBUG_TOOLS
    // A developer build has the debug menu from the start, over every scene, and the message-box
    // scene's gallery when that scene is the first scene.
    Debugging::MessageBoxSceneDebug::Install();
    // The debugger is registered at once, but its loading waits for a start-up hook, since the
    // boot has not started yet.
    Debugging::Debugger::Register();
    boot.AddStartupHook([] { Debugging::Debugger::LoadDebugger(); });
#endif
}

}  // namespace game::app
