/*
 * Runs the screen shown after a lost battle. Show fills it from the stage settings, the player's
 * gems, the boss and the drops, then offers either a continue or just OK. It keeps the two
 * callbacks it is given, and the button handlers call them later, directly or from the button of a
 * message box. Initialize has to run before Show, because it connects the buttons and hides the
 * parts that Show turns on selectively. No gems are spent in this code; pressing through to a
 * continue just runs the callback.
 */
#include "battle/director/ResultLoseUI.h"

#include <cmath>

#include "battle/engine/Soldier.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/BattleSound.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "data/UserTables.h"
#include "engine/TextFormat.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/TextPictograph.h"

namespace game {

// The status is turned into a list index by subtracting one, so status 1 picks picture 0 and
// status 4 picks picture 3. A status of 0 gives -1, which becomes a huge size_t, fails the size
// check and leaves the picture as it was.
void DropRewardIcon::SetTreasureIconSprite(TreasureStatus status) {
    const size_t index = static_cast<size_t>(static_cast<int>(status) - 1);
    if (iconImage && index < treasureIconSprites.size())
        iconImage->sprite = std::const_pointer_cast<engine::Sprite>(treasureIconSprites[index]);
}

void ResultLoseUI::Initialize() {
    if (root) root->SetActive(false);
    if (oKButton) oKButton->onClick.Add([this] { OnOK(); });
    if (yesButton) yesButton->onClick.Add([this] { OnYes(); });
    if (noButton) noButton->onClick.Add([this] { OnNo(); });
    for (auto* g : {continueConfirmationMessageText.Get(), cannotContinueMessageText.Get(), gemShortageMessageText.Get(),
                    dropRewardRoot.Get()})
        if (g) g->SetActive(false);
    if (bossHPText) bossHPText->gameObject()->SetActive(false);
    // The original icon stays hidden for good: it serves as the pattern that Show copies, and the
    // copies are what the player sees.
    if (originalDropRewardIcon) originalDropRewardIcon->gameObject()->SetActive(false);
    dropRewardIconList.clear();
}

void ResultLoseUI::Show(const BattleStageSettings& stageSettings, const BattleAssetPreloader* assetPreloader,
                        const BattleDropData& dropData_, const Soldier* bossSoldier, std::function<void()> onSelectFinish,
                        std::function<void()> onSelectContinue) {
    // The drops and callbacks are stored because the buttons are pressed long after Show has
    // returned; OnNo reads dropData to decide whether to ask first.
    dropData = dropData_;
    onSelectFinishCallback = std::move(onSelectFinish);
    onSelectContinueCallback = std::move(onSelectContinue);
    // Without a status row (the tutorial battle, before any account) the player has no gems.
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    const int gems = status ? status->TotalGem() : 0;
    if (gemText) gemText->SetText(std::to_string(gems));
    if (hintMessageText) hintMessageText->SetText(stageSettings.hintMessage);

    // All messages and buttons go off before one set is chosen, so a second Show that takes
    // another branch leaves nothing over from the first.
    for (auto* g : {continueConfirmationMessageText.Get(), cannotContinueMessageText.Get(), gemShortageMessageText.Get()})
        if (g) g->SetActive(false);
    for (auto* b : {oKButton.Get(), yesButton.Get(), noButton.Get()})
        if (b) b->gameObject()->SetActive(false);
    auto show = [](engine::GameObject* g) {
        if (g) g->SetActive(true);
    };
    // The stage's rule is tested before the gems, so a stage without continues shows its own
    // message even to a player with plenty. Otherwise 29 gems lead to the shortage message with
    // OK, and 30 to the Yes / No pair.
    if (!stageSettings.canContinue) {
        show(cannotContinueMessageText.Get());
        if (oKButton) show(oKButton->gameObject());
    } else if (gems < GemForContinue) {
        show(gemShortageMessageText.Get());
        if (oKButton) show(oKButton->gameObject());
    } else {
        show(continueConfirmationMessageText.Get());
        if (yesButton) show(yesButton->gameObject());
        if (noButton) show(noButton->gameObject());
    }

    if (bossHPText) {
        bossHPText->gameObject()->SetActive(bossSoldier != nullptr);
        // The check on MaxHP avoids a division by zero. The percentage is rounded down, so 299 of
        // 300 HP reads 99, and 1 of 300 reads 0 although the boss is still alive.
        if (bossSoldier && bossSoldier->MaxHP() > 0) {
            const int percent = static_cast<int>(std::floor(static_cast<double>(bossSoldier->HP()) /
                                                            static_cast<double>(bossSoldier->MaxHP()) * 100.0));
            bossHPText->SetText(engine::Format(BossHPFormat, percent));
        }
    }

    if (dropData.ExistsDroppedReward() && originalDropRewardIcon) {
        if (dropRewardRoot) dropRewardRoot->SetActive(true);
        // Icons from an earlier Show are reused. Hiding them all first matters when there are
        // fewer drops now: after five drops, a Show with three leaves the last two hidden.
        for (auto& icon : dropRewardIconList)
            if (icon) icon->gameObject()->SetActive(false);
        std::vector<BattleDropData::GatherDropReward> gathered = dropData.GetGatheredRewards();
        for (size_t i = 0; i < gathered.size(); ++i) {
            // A copy is made just when the list is too short: with two icons and three gathered
            // rewards, the third pass adds one. It goes under the original's parent, next to the
            // others.
            if (i >= dropRewardIconList.size()) {
                engine::GameObject* copy = engine::Instantiate(originalDropRewardIcon->gameObject(),
                                                               originalDropRewardIcon->transform()->parent());
                dropRewardIconList.emplace_back(copy->GetComponent<DropRewardIcon>());
            }
            DropRewardIcon* icon = dropRewardIconList[i].Get();
            if (!icon) continue;
            const BattleDropData::GatherDropReward& drop = gathered[i];
            if (drop.IsTreasure) {
                icon->SetTreasureIconSprite(drop.NewTreasureStatus);
                // A reused icon may still show the count of an item from before, so a treasure has
                // to switch it off.
                if (icon->countText) icon->countText->gameObject()->SetActive(false);
            } else if (drop.ContentType == ContentType::Item) {
                if (assetPreloader && icon->iconImage)
                    icon->iconImage->sprite = std::const_pointer_cast<engine::Sprite>(assetPreloader->Get<engine::Sprite>(drop.AssetURI));
                if (icon->countText) {
                    icon->countText->SetText(std::to_string(drop.Count));
                    icon->countText->gameObject()->SetActive(true);
                }
            }
            icon->gameObject()->SetActive(true);
        }
    } else if (dropRewardRoot) {
        dropRewardRoot->SetActive(false);
    }

    if (root) root->SetActive(true);
    BattleSound::PlaySE(LoseSE);
}

void ResultLoseUI::OnOK() {
    if (onSelectFinishCallback) onSelectFinishCallback();
}

// Yes does not continue at once: it opens a box whose button runs the continue callback. If no box
// can be made, nothing happens and the lose screen stays as it is.
void ResultLoseUI::OnYes() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxOneButton>() : nullptr;
    if (!box) return;
    const std::string gem = TextPictographExtensions::ToPictographTag(TextPictograph::Gem);
    box->SetTitle("");
    box->SetMessage(engine::Format(ContinueQuestion, gem));
    engine::Ref<MessageBoxOneButton> ref(box);
    // The 30 on this button is part of the ContinueButton text, and it also stands in
    // ResultUITemplates::ContinueConfirmationMessage, so both must change together with
    // GemForContinue.
    box->SetButton(MessageBoxButtonData(engine::Format(ContinueButton, gem), [this, ref] {
        if (onSelectContinueCallback) onSelectContinueCallback();
        // The callback has already run at this point and may have taken down the box or the
        // manager, so both are checked again before the box is dismissed.
        if (ref && MessageBoxManager::Instance()) MessageBoxManager::Instance()->Dismiss(ref.Get());
    }));
    manager->Show(box);
}

// Without drops, declining costs the player nothing and finishes like OK. With drops, a box first
// warns that they are lost, and its button runs the finish callback.
void ResultLoseUI::OnNo() {
    if (!dropData.ExistsDroppedReward()) {
        OnOK();
        return;
    }
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxOneButton>() : nullptr;
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(DeclineQuestion);
    engine::Ref<MessageBoxOneButton> ref(box);
    box->SetButton(MessageBoxButtonData(DeclineButton, [this, ref] {
        if (onSelectFinishCallback) onSelectFinishCallback();
        if (ref && MessageBoxManager::Instance()) MessageBoxManager::Instance()->Dismiss(ref.Get());
    }));
    manager->Show(box);
}

void ResultLoseUI::Hide() {
    if (root) root->SetActive(false);
}

}  // namespace game
