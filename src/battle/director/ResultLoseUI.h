#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/rules/BattleDropData.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

class BattleAssetPreloader;
class BattleStageSettings;
class Soldier;

// One icon of the lose screen's drops: the picture and the count.
class DropRewardIcon : public ComponentBase {
    ENGINE_COMPONENT(DropRewardIcon)

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;
    // One picture per treasure grade (Not, Bad, Normal, Great).
    std::vector<std::shared_ptr<const engine::Sprite>> treasureIconSprites;

    void SetTreasureIconSprite(TreasureStatus status);
};

// The lose screen: the stage's hint, the player's gems, the boss's remaining HP, the drops so far, and
// either the continue for 30 gems (Yes / No) or only OK.
class ResultLoseUI : public ComponentBase {
    ENGINE_COMPONENT(ResultLoseUI)

    static constexpr int GemForContinue = 30;
    static constexpr int LoseSE = 15;
    static constexpr const char* ContinueQuestion = "{0}を消費して復活しますか？";
    static constexpr const char* ContinueButton = "復活する！\n{0}30";
    static constexpr const char* DeclineQuestion = "お宝はクリアしないと獲得できません\n本当に復活しなくていいですか？";
    static constexpr const char* DeclineButton = "復活しない！";
    static constexpr const char* BossHPFormat = "【ボス残り体力…{0}%】";

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> oKButton;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Text> hintMessageText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::GameObject> continueConfirmationMessageText;
    engine::Ref<engine::GameObject> cannotContinueMessageText;
    engine::Ref<engine::GameObject> gemShortageMessageText;
    engine::Ref<engine::Text> bossHPText;
    engine::Ref<engine::GameObject> dropRewardRoot;
    engine::Ref<DropRewardIcon> originalDropRewardIcon;

    void Initialize();
    void Show(const BattleStageSettings& stageSettings, const BattleAssetPreloader* assetPreloader,
              const BattleDropData& dropData, const Soldier* bossSoldier, std::function<void()> onSelectFinish,
              std::function<void()> onSelectContinue);
    void Hide();

    const std::vector<engine::Ref<DropRewardIcon>>& DropRewardIconList() const { return dropRewardIconList; }

private:
    void OnOK();
    void OnYes();
    void OnNo();

    std::function<void()> onSelectFinishCallback;
    std::function<void()> onSelectContinueCallback;
    BattleDropData dropData;
    std::vector<engine::Ref<DropRewardIcon>> dropRewardIconList;
};

}  // namespace game
