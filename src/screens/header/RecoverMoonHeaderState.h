/*
 * Declares a header state that offers one item against moon stamina and keeps the message of its
 * box current on every frame. Enter opens the box, Update refreshes it and Exit lets go of it.
 */
#pragma once
#include <string>

#include "engine/Object.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/header/HeaderState.h"
#include "screens/header/MessageBoxUseItems.h"

namespace game {

struct Item;

// The moon-stamina box: item 30 with a live countdown to the next point.
class RecoverMoonHeaderState : public HeaderState {
public:
    // The key for Item::GetFromID; the value_1 of that item is the amount restored.
    static constexpr int MoonItemId = 30;
    // The use is offered only up to this moon stamina, as the box opens.
    static constexpr int UsableMoonMax = 200;
    static constexpr const char* Title = "月スタミナ回復";
    // {0} takes the minutes and seconds left. The 100 is literal text, whereas the amount added is
    // read from the item.
    static constexpr const char* CountdownMessage = "あと{0}で1回復\n\nアイテムを使用して100回復しますか？";
    // Replaces the countdown while the server time is not synced.
    static constexpr const char* OfflineMessage = "非通信時は時間経過による回復は行われません";
    static constexpr const char* FullMessage = "月スタミナは満タンです\n\nアイテムを使用できません";
    static constexpr const char* FinishMessage = "回復しました！";

    using HeaderState::HeaderState;

    void Enter() override;
    void Exit() override;
    void Update() override;

    void ShowSelectUseItem();
    void UpdateSelectUseItemMsg();
    MessageBoxUseItemData CreateUseItemData(const HeaderSceneController::UseItemDataModel& useItemModel,
                                            const Item& masterItemModel);
    void ShowConfimation(const HeaderSceneController::UseItemDataModel& itemModel, int recoverValue);
    void ShowFinish(const HeaderSceneController::UseItemDataModel& itemModel, int recoverValue);
    void GoToIdle();

    MessageBoxUseItems* UseItemMessageBox() const { return useItemMessageBox.Get(); }

private:
    // Null until the box is made and again after Exit, so users test it first.
    engine::Ref<MessageBoxUseItems> useItemMessageBox;
    // Rebuilt on each refresh, then compared with the text in the box.
    std::string useItemMessage;
};

}  // namespace game
