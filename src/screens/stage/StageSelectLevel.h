#pragma once
// The level window of a map: up to four levels, each a row of stars; a level opens when every stage
// of the map is cleared at the level before it. Choosing an open level changes the screen's level;
// choosing a closed one says why not.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class StageSelectData;
class StageSelectSceneController;

class StageSelectLevel : public ComponentBase {
    ENGINE_COMPONENT(StageSelectLevel)

public:
    static constexpr const char* LockedMessage =
        "このレベルのプレイには１つ前のステージレベルの\n            クリアが必要です。";
    static const std::string DefaultLevelTexts[5];
    static const std::string LockLevelTexts[5];

    engine::Ref<engine::GameObject> textClearButton;
    engine::Ref<engine::GameObject> objLevelPop;
    // One cell per level (level n in cell n - 1), with its stars, clear mark, lock mark and button.
    std::vector<engine::Ref<engine::GameObject>> buildCells;
    std::vector<engine::Ref<engine::Text>> textLevelCells;
    std::vector<engine::Ref<engine::GameObject>> textClearCells;
    std::vector<engine::Ref<engine::GameObject>> textLockCells;

    void Awake() override;

    void Initialize(const StageSelectData& data);
    void Refresh(const StageSelectData& data);
    void RefreshButtonClear(int level);
    void ShowLevelWindow(bool show);
    void OnTriggerLevelWindow();
    bool CheckNewLevelUnlock();
    void OnClickLevelCell(int level);
    bool IsLevelWindowShown() const;

private:
    engine::Ref<StageSelectSceneController> controller;
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<bool> isLocks;
    std::vector<bool> lastLocks;
    bool hasOnceHint = false;
};

}  // namespace game
