#pragma once
#include <string>
#include <vector>

#include "battle/rules/BattleResultData.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"

namespace game {

// One notice of the win screen: a title, a message and a sub-message (an empty text hides its line),
// and the sound played when it shows.
class ResultWinRewardNotification : public ComponentBase {
    ENGINE_COMPONENT(ResultWinRewardNotification)

    struct NotificationInfo {
        std::string Title;
        std::string Message;
        std::string SubMessage;
        std::string SERequestName;
    };

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> subMessageText;
    engine::Event<> OnHide;

    void Initialize();
    void Show(const NotificationInfo& info);
    void Hide();

private:
    int closeListener = 0;
};

// The win screen: the experience gained (with the bonus badge), the score and the high-score badge
// on score-attack stages, the fanfare, then one notice per reward and special event, then OK.
class ResultWinUI : public ComponentBase {
    ENGINE_COMPONENT(ResultWinUI)

    static constexpr int FanfareSE = 14;

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> experienceText;
    engine::Ref<engine::GameObject> experienceBonusBadge;
    engine::Ref<engine::Text> experienceBonusBadgeText;
    engine::Ref<ResultWinRewardNotification> rewardNotification;
    engine::Ref<engine::GameObject> scoreRoot;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::GameObject> hiScoreBadge;
    engine::Ref<engine::GameObject> menuRoot;
    engine::Ref<engine::Button> oKButton;

    void Initialize();
    // Ends when the player has pressed OK.
    engine::Task<> Show(BattleResultData result);
    void Hide();

    // The notices of a result, in the order they are shown.
    static std::vector<ResultWinRewardNotification::NotificationInfo> NotificationsOf(const BattleResultData& result);
    const std::vector<ResultWinRewardNotification::NotificationInfo>& DisplayNotificationInfoList() const {
        return displayNotificationInfoList;
    }

private:
    void ShowNextNotification();

    BattleResultData result;
    int displayNotificationIndex = 0;
    std::vector<ResultWinRewardNotification::NotificationInfo> displayNotificationInfoList;
    bool hasOKButtonClicked = false;
    std::string fanfareRequestName;
};

}  // namespace game
