#pragma once
// The map list ("StageGroupSelect"): three category tabs (Main, Legend, Event) with their notice
// badges, the blurred capture of the screen below as background, and the list of open maps; a
// chosen map opens "StageSelect" with its map, category, level and schedule, a Main map's treasure
// button "TreasureRoom".
#include <memory>
#include <string>
#include <vector>

#include "data/Enumerations.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "ui/MainSceneController.h"

namespace engine {
class GameObject;
class RawImage;
class RenderTexture;
}  // namespace engine

namespace game {

class SceneArguments;
class StageGroupSelectScroll;
class UITab;
class UITabController;

class StageGroupSelectSceneController : public MainSceneController {
    ENGINE_COMPONENT(StageGroupSelectSceneController)

public:
    static constexpr const char* SceneName = "StageGroupSelect";
    static constexpr const char* StageSelectSceneName = "StageSelect";
    static constexpr const char* TreasureRoomSceneName = "TreasureRoom";
    static constexpr int Music = 3;

    engine::Ref<UITab> tabMain, tabLegend, tabEvent;
    engine::Ref<UITabController> tabController;
    // The badge marks of the tabs.
    engine::Ref<engine::GameObject> badgeMain, badgeLegend, badgeEvent;
    engine::Ref<StageGroupSelectScroll> scroll;
    StageCategory nowCategory = StageCategory::Main;
    engine::Ref<engine::RawImage> rawImageBackground;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillUnload() override;
    void SceneUpdate(float deltaTime) override;

    engine::Task<> PreloadAssets();
    void UnloadAssets();
    engine::Task<> DoEnterStageSelect(std::shared_ptr<SceneArguments> args);
    engine::Task<> DoEnterTreasureRoom(std::shared_ptr<SceneArguments> args);
    void OnTabEvent(int index);
    void InitTab();
    void InitNotice();

    const std::vector<std::string>& LoadedAssetURIs() const { return loadedAssetURIs; }

private:
    engine::Task<> CaptureAndPush(std::string sceneName, std::shared_ptr<SceneArguments> args);
    std::shared_ptr<engine::RenderTexture> renderTextureBackground;
    std::vector<std::string> loadedAssetURIs;
};

}  // namespace game
