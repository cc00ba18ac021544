#pragma once
// A real battle of the sample content with the HUD over it: the battle is built as the headless
// runner builds it, the message-box scene runs on the application's stacker, and the HUD is made from
// its template, wired to a stand-in of the battle director (time scale, inputs, boss, retire) and
// refreshed every frame after the battle's steps. Taps and drags go through the engine's UI driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessBattle.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleCamera.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/hud/BattleUI.h"
#include "battle/hud/BattleUITemplates.h"
#include "battle/hud/DispatchButtonUISwapInput.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/Cannon.h"
#include "data/DatabaseTestSupport.h"
#include "data/Prefs.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Configuration.h"
#include "engine/TextFormat.h"
#include "support/BattleStackTest.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxScene.h"

namespace game::testing {

class HudBattle : public BattleStackTest {
protected:
    static constexpr int kFrameCap = 3000;

    BattleAssetPreloader preloader;
    BattleUI* hud = nullptr;
    BattleCamera* camera = nullptr;
    float cameraPivotBeforeReset = 0;

    // The director's stand-in.
    bool speedUp = false;
    bool paused = false;
    int pauses = 0;
    int resumes = 0;
    int retires = 0;
    std::vector<bool> speedUpChanges;
    std::vector<bool> autoPlayChanges;

    void TearDown() override {
        hud = nullptr;
        BattleStackTest::TearDown();
    }

    // The setup's party (several followers by default) on stage 1 without auto-play; `adjust` may
    // change the battle's settings before the HUD reads them.
    void Start(HeadlessBattleSetup setup = Party(7),
               const std::function<void(BattleSceneSettings&)>& adjust = {}) {
        StartBattleStack([] { BattleUITemplates::Register(); });
        if (HasFatalFailure()) return;
        engine::Engine& engine = headless->Engine();

        headless->Begin(setup);
        BattleSceneSettings& settings = *headless->Settings();
        if (adjust) adjust(settings);
        speedUp = settings.speedUpEnabled;
        StorePictures(settings);

        engine::GameObject* cameraObject = engine::GameObject::Create("BattleCamera");
        auto* view = cameraObject->AddComponent<engine::Camera>();
        view->orthographic = true;
        view->orthographicSize = 5;
        camera = cameraObject->AddComponent<BattleCamera>();
        camera->Setup(-settings.stage.fieldLength, 0);
        cameraPivotBeforeReset = camera->ZoomPivotY();

        auto* templ = engine.Get<engine::Resources>().Load<engine::GameObject>(BattleUITemplates::BattleUIPath);
        ASSERT_NE(templ, nullptr);
        hud = engine::Instantiate(templ)->GetComponent<BattleUI>();
        ASSERT_NE(hud, nullptr);
        hud->battleCamera = camera;
        hud->Initialize();
        WireDirector();
        hud->Reset(headless->Battle(), settings, &preloader);
        hud->Refresh();
        engine::GameObject* hook = engine::GameObject::Create("HudRefresh");
        hook->AddComponent<FrameHook>()->onUpdate = [this] {
            if (hud) hud->Refresh();
        };
        driver->Step();
    }

    static HeadlessBattleSetup Party(int members) {
        HeadlessBattleSetup setup;
        setup.autoPlay = false;
        const int followers[] = {1, 4, 7, 10, 13, 15, 2, 5, 8, 11};
        for (int i = 0; i < members; ++i) setup.party.push_back({followers[i], 1, 0});
        return setup;
    }

    // What the director does with the HUD's events.
    void WireDirector() {
        hud->OnPause.Add([this] {
            ++pauses;
            paused = true;
            headless->PauseTimeScale();
            SwapInput()->SetEnabled(false);
        });
        hud->OnResume.Add([this] {
            ++resumes;
            paused = false;
            headless->Battle()->TimeKeeper()->SetScale(speedUp ? 2.0f : 1.0f);
            SwapInput()->SetEnabled(true);
        });
        hud->OnChangeSpeedUpEnabled.Add([this](bool enabled) {
            speedUpChanges.push_back(enabled);
            speedUp = enabled;
            if (!paused) headless->Battle()->TimeKeeper()->SetScale(speedUp ? 2.0f : 1.0f);
        });
        hud->OnChangeAutoPlayEnabled.Add([this](bool enabled) {
            autoPlayChanges.push_back(enabled);
            headless->Battle()->GetModule<AutoPlayAgent>()->SetModuleEnabled(enabled);
        });
        hud->OnRetireBattle.Add([this] { ++retires; });
    }

    // The preloaded pictures the HUD shows: the followers' thumbnails, the item icons, the bosses'
    // cut-ins (the preloader itself is not under test here).
    void StorePictures(BattleSceneSettings& settings) {
        auto store = [this](const std::string& uri) {
            if (uri.empty() || preloader.Contains(uri)) return;
            preloader.Store<engine::Sprite>(uri, "", engine::Sprite::Create(uri.substr(uri.rfind('/') + 1), 64, 64));
        };
        for (const auto& unit : settings.follower.soldierList)
            if (unit) store(unit->thumbnailAssetURI);
        for (const auto& unit : settings.enemy.soldierList)
            if (unit) store(unit->bossCutinAssetURI);
        for (const auto& item : settings.item.GetEnableItems()) store(BattleUI::ItemIconAssetURI(item->item_resource_id));
    }

    // ---- what the player sees and does

    DispatchButtonUI* Buttons() const { return hud->dispatchButtonUI.Get(); }
    DispatchButtonController* Button(int index) const { return Buttons()->GetDispatchButton(index); }
    DispatchButtonUISwapInput* SwapInput() const { return Buttons()->GetComponent<DispatchButtonUISwapInput>(); }
    Barrack* TheBarrack() const { return headless->Barrack(); }
    Cannon* TheCannon() const { return headless->Battle()->GetModule<Cannon>(); }
    SoldierManager* Lane() const { return headless->Battle()->GetModule<SoldierManager>(); }
    float ScaledTime() const { return headless->ScaledTime(); }

    // Taps the object's centre (two frames) and says whether the touch reached it.

    bool RunUntil(const std::function<bool()>& condition, int cap = kFrameCap) {
        for (int frame = 0; !condition(); ++frame) {
            if (frame >= cap) return false;
            driver->Step();
        }
        return true;
    }

    // How many times effect sound n has started (its clip is named "NNN_...").
    int SEPlays(int n) const {
        std::string prefix = engine::Format("{0:D3}_", n);
        int count = 0;
        for (const auto& play : headless->Engine().Get<engine::AudioSystem>().Played())
            if (play.clip.rfind(prefix, 0) == 0) ++count;
        return count;
    }

    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& r) {
        if constexpr (std::is_same_v<T, engine::GameObject>) return r && r->activeInHierarchy();
        else return r && r->gameObject()->activeInHierarchy();
    }

    // The button is tappable now (in front, executable): a tap would reach its handler.
    bool Tappable(int index) const { return Button(index)->button->IsInteractable(); }

    std::vector<test_support::BoxView> Boxes() const { return test_support::OpenBoxes(); }
};

}  // namespace game::testing
