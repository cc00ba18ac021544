/*
 * Boots the application in two phases that share one set of collaborators held in a static. The
 * static hook sets frame rate, clock and asset library, then creates the persistent system object;
 * that object's start step opens the database and sets up sound, API and scene stacks. The
 * collaborators must be installed before the hook runs, because it reads them at once. A missing
 * collaborator costs only the steps that need it.
 */
#include "framework/SystemManager.h"

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/RealTime.h"
#include "framework/ReferenceTimeZone.h"
#include "framework/SafeArea.h"
#include "framework/SceneStacker.h"
#include "framework/SceneStackSettings.h"
#include "framework/TargetFrameRate.h"

namespace game {

using engine::Engine;

namespace {

// Gives the raw pointer, or null after logging the error, so a caller can test and use it in one
// condition; the shared pointer in the static keeps the object alive.
template <class C>
C* Collaborator(const std::shared_ptr<C>& c, const char* what) {
    if (!c) engine::Log::Error(std::string("start-up: no ") + what + " is installed");
    return c.get();
}

}  // namespace

SystemStartup& SystemManager::StartupStorage() {
    // Built on the first call, so collaborators can be installed even during static
    // initialisation.
    static SystemStartup startup;
    return startup;
}

// Replaces the whole set: a member left null in the new one drops that collaborator, even if it
// was installed earlier.
void SystemManager::SetStartup(SystemStartup startup) { StartupStorage() = std::move(startup); }

const SystemStartup& SystemManager::Startup() { return StartupStorage(); }

void SystemManager::OnLoad() {
    Engine& engine = Engine::Current();
    const SystemStartup& startup = Startup();

    TargetFrameRate::Set30();

    // The zone is set before the clock, which is anchored on the time read in that zone: at 00:00
    // UTC it reads 09:00.
    ReferenceTimeZone::SetTimeZone(TimeZoneInfo::CreateCustomTimeZone("Vx Time", engine::TimeSpan(9, 0, 0),
                                                                      "(GMT+09:00) Vx Time", "Vx Time"));
    RealTime::SetReferenceDate(ReferenceTimeZone::GetNowTime());

    auto* serverConfiguration = Collaborator(startup.serverConfiguration, "server configuration");
    if (auto* assets = Collaborator(startup.assetLibrary, "asset library")) {
        // Without a server configuration the library is still initialised, with an empty host.
        assets->Initialize(serverConfiguration ? serverConfiguration->LoadAssetBundleHost() : std::string());
        assets->SetAssetBundleVersionCode(engine.Get<engine::PlayerPrefs>().GetInt("AssetBundleVersionCode", 0));
        assets->InstallDownloadErrorHandler();
        assets->InstallExpiredCacheHandler();
    }

    engine::Log::SetEnabled(false);

    engine::GameObject* templ = engine.Get<engine::Resources>().Load<engine::GameObject>(TemplatePath);
    // Without the template no system object is created here, so the steps in Start have nothing to
    // run on.
    if (!templ) return;
    engine::GameObject* system = engine::Instantiate(templ);
    system->name = "SystemManager";
    engine.DontDestroyOnLoad(system);
}

void SystemManager::Start() {
    Engine& engine = Engine::Current();
    const SystemStartup& startup = Startup();

    if (auto* database = Collaborator(startup.database, "database")) database->Open();

    if (auto* sound = Collaborator(startup.soundPlayer, "sound player")) {
        auto& prefs = engine.Get<engine::PlayerPrefs>();
        sound->Initialize(10);
        sound->SetTagVolume("BGM", prefs.GetFloat("BgmVolume", 1));
        sound->SetTagVolume("SE", prefs.GetFloat("SeVolume", 1));
        sound->SetTagLimit("BGM", 1, SystemStartup::TagLimitType::Override);
        sound->SetTagLimit("BattleHit", 10, SystemStartup::TagLimitType::CancelNewRequest);
        sound->AddRequestGroup(BgmRequestGroupPath);
        sound->AddRequestGroup(SeRequestGroupPath);
    }

    if (auto* api = Collaborator(startup.apiManager, "API manager")) api->Initialize();

    const auto* settings = engine.Get<engine::Resources>().Load<SceneStackSettings>(SceneStackSettings::ResourcePath);
    if (SceneStacker* stacker = SceneStacker::Instance()) StartCoroutine(stacker->Initialize(settings));

    auto& device = engine.Get<engine::Device>();
    if (device.sdkInt >= 21) {
        device.SetNavigationBarColor(0);
        device.SetStatusBarColor(0);
    }
}

void SystemManager::RegisterTemplate(std::function<void(engine::GameObject&)> addSingletons) {
    // The builder can run after this call has returned, so it holds its own copy of the callback.
    engine::ResourceRegistry::Instance().RegisterTemplate(
        std::string(engine::Resources::StripScheme(TemplatePath)), [addSingletons]() -> engine::GameObject* {
            engine::GameObject* root = engine::GameObject::CreateTemplate("SystemManager");
            auto* system = root->AddComponent<SystemManager>();
            root->AddComponent<SceneStacker>();
            engine::GameObject* letterBox = engine::GameObject::CreateUI("LetterBox", root->transform());
            letterBox->AddComponent<engine::Canvas>();
            // The 16:9 design area that the battle looks up under the letter box.
            engine::GameObject::CreateUI("SafeArea", letterBox->transform())->AddComponent<SafeArea>();
            system->letterBox = letterBox;
            // Called last, with the tree complete; the test is needed because calling an empty
            // std::function throws.
            if (addSingletons) addSingletons(*root);
            return root;
        });
}

}  // namespace game
