/*
 * Declares the header state for refilling stamina, with the ids, amounts and texts its boxes use.
 * Enter picks the full notice or the select box, and from there control moves through button
 * callbacks to a confirmation and a closing notice. The moon state also reads UseLabel and
 * CountFormat, so a change to them shows in both.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/header/HeaderState.h"
#include "screens/header/MessageBoxUseItems.h"

namespace game {

// The stamina box: items 20 and 21, the gem refill and, when offered, the advertisement refill; or
// the full-stamina notice.
class RecoverStaminaHeaderState : public HeaderState {
public:
    static constexpr int SmallItemId = 20;
    static constexpr int LargeItemId = 21;
    // With 45 gems owned, the confirmation shows 45 → 25.
    static constexpr int GemConsumption = 20;
    // Used for the confirmation texts; the stamina itself is set by the server.
    static constexpr int GemRecoverValue = 100;
    static constexpr const char* Title = "統率力回復";
    static constexpr const char* SelectMessage = "どのアイテムで回復しますか？";
    static constexpr const char* FullMessage = "統率力は満タンです。";
    static constexpr const char* FinishMessage = "統率力を回復しました！";
    static constexpr const char* GemName = "虹水晶";
    // The 20 here and the 100 in GemDescription are literal text, to be kept in step with
    // GemConsumption and GemRecoverValue.
    static constexpr const char* GemDispName = "虹水晶20";
    static constexpr const char* GemDescription = "統率力を100回復";
    static constexpr const char* UseLabel = "使う";
    static constexpr const char* ShopLabel = "ショップへ";
    static constexpr const char* CountFormat = "{0}個";
    // The home music, stopped while the advertisement plays.
    static constexpr int MusicNumber = 3;

    using HeaderState::HeaderState;

    void Enter() override;
    void Exit() override;

    // Also called from the confirmation when the stamina has filled up before the press.
    void ShowFull();
    void ShowSelectUseItem();
    MessageBoxUseItemData CreateUseItemData(const HeaderSceneController::UseItemDataModel& useItemModel,
                                            int recoverValue);
    MessageBoxUseItemAdvertisementData CreateUseAdvertisementData(std::function<void()> callback,
                                                                  const std::string& advertisementMessage);
    void ShowConfimation(const HeaderSceneController::UseItemDataModel& itemModel, int recoverValue);
    void ShowFinish(const HeaderSceneController::UseItemDataModel& itemModel, int recoverValue);
    void GoToIdle();
    // Applies the refill without asking whether it is still offered, so it belongs after the
    // advertisement's callback.
    void AdvertisementStaminaRecover();

    MessageBoxUseItems* UseItemMessageBox() const { return useItemMessageBox.Get(); }

private:
    void OnAdvertisementRow();
    // Null until the select box is made and again after Exit; the full notice never sets it.
    engine::Ref<MessageBoxUseItems> useItemMessageBox;
};

}  // namespace game
