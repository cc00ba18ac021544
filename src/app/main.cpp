// The executable: loads the configuration, wires the libraries into start-up, boots the engine with
// the build's first scene and runs frames.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "app/Placeholders.h"
#include "assets/AfterTitleAssetLibrary.h"
#include "assets/AssetLibraryStartup.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "engine/Boot.h"
#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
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
#include "net/ScreenEntryCheck.h"
#include "net/ServerConfig.h"
#include "net/ServerConfigStartup.h"
#include "net/UserCreator.h"
#include "screens/download/AssetDownloadErrorHandler.h"
#include "screens/download/AssetDownloadScene.h"
#include "screens/home/AttributionConnector.h"
#include "screens/home/LocalNotificationController.h"
#include "screens/missions/MissionManager.h"
#include "screens/gacha/GachaSceneController.h"
#include "screens/shop/ShopSceneController.h"
#include "ui/MessageBoxScene.h"
#include "ui/SceneFailureBox.h"
#include "web/WebViewScene.h"
#include "web/WebViewURL.h"

namespace {

struct Options {
    int frames = 90;
    bool paced = true;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--frames" && i + 1 < argc) o.frames = std::atoi(argv[++i]);
        if (a == "--fast") o.paced = false;
    }
    return o;
}

class DatabaseStartup : public game::SystemStartup::Database {
public:
    void Open() override { game::DatabaseAccess::Open(); }
};

void Wire() {
    game::MessageBoxScene::Register();
    game::OverlayScenes::Register();
    game::WebViewScene::Register();
    game::AfterTitleOverlayScenes::Register();
    game::AssetDownloadScene::Register();
    game::app::RegisterPlaceholderScenes();
    game::GachaSceneController::Install();
    game::ShopSceneController::Install();
    // The version check of the entry checks, and the web-page host of the stored server configuration
    // and of account creation.
    game::ScreenEntryCheck::Installed().ValidateAll = [](std::function<void()> action) {
        game::DataUpdateValidator::ValidateAll(std::move(action));
    };
    game::WebViewURL::StoredWebViewHost() = [] { return game::ServerConfig::Load().WebViewHost(); };
    game::UserCreator::InstalledServices().SetWebViewHostURL = [](const std::string& host) {
        game::WebViewURL::SetHostURL(host);
    };

    game::SystemStartup startup;
    startup.database = std::make_shared<DatabaseStartup>();
    startup.soundPlayer = std::make_shared<game::AudioPlayerStartup>();
    startup.serverConfiguration = std::make_shared<game::ServerConfigStartup>();
    // Failed bundle downloads go to the download scene's handler, missing cached bundles to the version
    // check's repair box.
    startup.assetLibrary = std::make_shared<game::AssetLibraryStartup>(
        &game::AssetDownloadErrorHandler::OnDownloadError, &game::DataUpdateValidator::ShowAssetBundleErrorMB);
    // The API host is the stored server configuration's.
    game::APIManager::LoadAPIHost() = [] { return game::ServerConfig::Load().APIHost(); };
    startup.apiManager = std::make_shared<game::APIManagerStartup>();
    game::DatabaseAccessBoxes::Install();
    game::SceneFailureBox::Install();
    game::ChangeUpload::Install();
    game::APIScreenHooks::Install();
    game::AfterTitleAssetLibrary::Install();
    game::AttributionConnector::Install();
    game::LocalNotificationController::Install();
    game::MissionManager::Install();
    game::SystemManager::SetStartup(startup);
    game::SystemManager::RegisterTemplate([](engine::GameObject& system) {
        system.AddComponent<game::AudioPlayer>();
        game::APIManagerStartup::AddSingletons(system);
    });
}

void Report(engine::Engine& engine, long long frames) {
    std::printf("client: %lld frames at %d fps, %.2f s of frame time\n", frames, engine.targetFrameRate(),
                engine.time());
    std::printf("client: database %s at %s\n", game::DatabaseAccess::IsOpen() ? "open" : "closed",
                game::DatabaseAccess::DatabasePath().c_str());
    if (auto* audio = game::AudioPlayer::Instance())
        std::printf("client: sound player with %zu sources\n", audio->AudioSourceDataList().size());
    if (auto* stacker = game::SceneStacker::Instance()) {
        for (const auto& stack : stacker->Stacks())
            if (auto top = stack->Peek())
                std::printf("client: stack %d shows \"%s\"\n", stack->StackNumber(), top->SceneName().c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    std::string error;
    if (!engine::Configuration::Global().Load(argc, argv, &error)) {
        std::fprintf(stderr, "client: %s\n", error.c_str());
        return 1;
    }

    try {
        engine::Engine engine;
        Wire();
        auto& boot = engine.Get<engine::Boot>();
        boot.Configure(argc, argv);
        boot.AddStartupHook(&game::SystemManager::OnLoad);
        if (!boot.Start("Logo")) {
            std::fprintf(stderr, "client: the first scene cannot be loaded\n");
            return 1;
        }
        long long frames = boot.Run(options.frames, options.paced);
        Report(engine, frames);
    } catch (const std::exception& failure) {
        // A start-up that cannot go on (a missing setting, a database that cannot be opened) ends the
        // run with its reason instead of an abort.
        std::fprintf(stderr, "client: %s\n", failure.what());
        return 1;
    }
    return 0;
}
