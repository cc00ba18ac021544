#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/header/MessageBoxUseItems.h"

namespace game {

class MessageBoxUseItems;
struct Item;

// A mode of the header. The header runs Exit of the state it leaves and Enter of the state it
// enters, and Update of the running state each frame.
class HeaderState {
public:
    explicit HeaderState(HeaderSceneController* controller) : controller(controller) {}
    virtual ~HeaderState() = default;
    HeaderState(const HeaderState&) = delete;
    HeaderState& operator=(const HeaderState&) = delete;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}

protected:
    HeaderSceneController* controller;
};

// The buttons act: the two recovery boxes, the shop (gems and experience) and the owned items.
class IdleHeaderState : public HeaderState {
public:
    explicit IdleHeaderState(HeaderSceneController* controller);

    void OnStaminaButton();
    void OnMoonButton();
    void OnGemButton();
    void OnExpButton();
    void OnPossessionItemListButton();

private:
    // Idle is running and the buttons are not locked.
    bool CanAct() const;
};

// The stamina box: items 20 and 21, the gem refill and, when offered, the advertisement refill; or
// the full-stamina notice.
class RecoverStaminaHeaderState : public HeaderState {
public:
    static constexpr int SmallItemId = 20;
    static constexpr int LargeItemId = 21;
    static constexpr int GemConsumption = 20;
    static constexpr int GemRecoverValue = 100;
    static constexpr const char* Title = "統率力回復";
    static constexpr const char* SelectMessage = "どのアイテムで回復しますか？";
    static constexpr const char* FullMessage = "統率力は満タンです。";
    static constexpr const char* FinishMessage = "統率力を回復しました！";
    static constexpr const char* GemName = "虹水晶";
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

    void ShowFull();
    void ShowSelectUseItem();
    MessageBoxUseItemData CreateUseItemData(const HeaderSceneController::UseItemDataModel& useItemModel,
                                            int recoverValue);
    MessageBoxUseItemAdvertisementData CreateUseAdvertisementData(std::function<void()> callback,
                                                                  const std::string& advertisementMessage);
    void ShowConfimation(const HeaderSceneController::UseItemDataModel& itemModel, int recoverValue);
    void ShowFinish(const HeaderSceneController::UseItemDataModel& itemModel, int recoverValue);
    void GoToIdle();
    void AdvertisementStaminaRecover();

    MessageBoxUseItems* UseItemMessageBox() const { return useItemMessageBox.Get(); }

private:
    void OnAdvertisementRow();
    engine::Ref<MessageBoxUseItems> useItemMessageBox;
};

// The moon-stamina box: item 30 with a live countdown to the next point.
class RecoverMoonHeaderState : public HeaderState {
public:
    static constexpr int MoonItemId = 30;
    // The use is offered only up to this moon stamina, as the box opens.
    static constexpr int UsableMoonMax = 200;
    static constexpr const char* Title = "月スタミナ回復";
    static constexpr const char* CountdownMessage = "あと{0}で1回復\n\nアイテムを使用して100回復しますか？";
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
    engine::Ref<MessageBoxUseItems> useItemMessageBox;
    std::string useItemMessage;
};

// The owned-items box.
class PossessionItemListHeaderState : public HeaderState {
public:
    using HeaderState::HeaderState;

    void Enter() override;
    void Exit() override { HeaderState::Exit(); }
};

}  // namespace game
