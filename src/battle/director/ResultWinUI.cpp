/*
 * Runs the win screen as a sequence: figures and fanfare, then the reward notices one at a time,
 * then the OK menu. Show is a coroutine that starts the chain and waits for OK; in between,
 * closing a notice raises OnHide, which brings up the next one. Initialize must run first, as it
 * makes the OK and OnHide connections that this chain depends on.
 */
#include "battle/director/ResultWinUI.h"

#include "battle/rules/BattleSound.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"

namespace game {

namespace {
void ShowLine(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->gameObject()->SetActive(!value.empty());
    text->SetText(value);
}
}  // namespace

void ResultWinRewardNotification::Initialize() {
    if (root) root->SetActive(false);
    if (closeButton) {
        // Initialize may run more than once, so the former listener is removed first. Two
        // listeners would call Hide twice per press and skip a notice.
        if (closeListener) closeButton->onClick.Remove(closeListener);
        closeListener = closeButton->onClick.Add([this] { Hide(); });
    }
}

void ResultWinRewardNotification::Show(const NotificationInfo& info) {
    ShowLine(titleText.Get(), info.Title);
    ShowLine(messageText.Get(), info.Message);
    ShowLine(subMessageText.Get(), info.SubMessage);
    if (root) root->SetActive(true);
    if (!info.SERequestName.empty()) BattleSound::Play(info.SERequestName);
}

void ResultWinRewardNotification::Hide() {
    if (root) root->SetActive(false);
    // The panel must be off before the event is raised: the listener may show the next notice at
    // once, and hiding afterwards would wipe it out.
    OnHide.Invoke();
}

void ResultWinUI::Initialize() {
    hasOKButtonClicked = false;
    for (auto* g : {root.Get(), scoreRoot.Get(), hiScoreBadge.Get(), menuRoot.Get(), experienceBonusBadge.Get()})
        if (g) g->SetActive(false);
    // The press just sets a flag, which the wait at the end of Show polls.
    if (oKButton) oKButton->onClick.Add([this] { hasOKButtonClicked = true; });
    if (rewardNotification) {
        rewardNotification->Initialize();
        rewardNotification->OnHide.Add([this] { ShowNextNotification(); });
    }
}

std::vector<ResultWinRewardNotification::NotificationInfo> ResultWinUI::NotificationsOf(const BattleResultData& result) {
    using Info = ResultWinRewardNotification::NotificationInfo;
    std::vector<Info> list;
    // Gives one notice per reward, with a sound of its own for followers, and a second when the
    // reward joins the party. That second one has an empty title and sound name, so it shows
    // without a title line and plays nothing.
    auto reward = [&list](const std::string& title, const RewardDetail& detail) {
        list.push_back({title, detail.contentTitle, "ゲット!!",
                        AudioRequestNames::SE(detail.contentType == ContentType::Follower ? 29 : 28)});
        if (detail.willInsertToParty) list.push_back({"", detail.contentTitle, "を編成に追加しました!!", ""});
    };
    for (const auto& detail : result.scoreRewardDetails)
        if (detail) reward("スコア報酬", *detail);
    for (const auto& detail : result.enemyRewardDetails)
        if (detail) reward("ドロップ報酬", *detail);
    if (result.hasGetTreasureReward && result.treasureRewardDetail) {
        const TreasureRewardDetail& treasure = *result.treasureRewardDetail;
        list.push_back({"", treasure.contentTitle, "ゲット!", AudioRequestNames::SE(30)});
        if (treasure.willActivateTreasureEffect)
            list.push_back({"お宝効果", engine::Format("「{0}」", treasure.activatedTreasureEffectName), "発動!",
                            AudioRequestNames::SE(31)});
    }
    for (const auto& detail : result.clearRewardDetails)
        if (detail) reward("クリア報酬", *detail);
    // The final stage's rewards share one notice, their titles joined with "と": A and B give
    // "AとB".
    if (result.hasGetFinalStageReward) {
        std::string joined;
        for (size_t i = 0; i < result.finalStageRewards.size(); ++i) {
            if (i) joined += "と";
            if (result.finalStageRewards[i]) joined += result.finalStageRewards[i]->contentTitle;
        }
        list.push_back({"ラストステージ報酬", joined, "ゲット!", AudioRequestNames::SE(28)});
    }
    return list;
}

engine::Task<> ResultWinUI::Show(BattleResultData result_) {
    // The result is taken by value and kept in the member, so it is still valid after the waits
    // below, whatever the caller does with its own copy.
    result = std::move(result_);
    if (experienceText) experienceText->SetText(std::to_string(result.experience));
    if (result.experienceBonusEnabled) {
        if (experienceBonusBadgeText)
            experienceBonusBadgeText->SetText(engine::Format("{0:F1}倍!!", result.experienceBonusRate));
        if (experienceBonusBadge) experienceBonusBadge->SetActive(true);
    }
    if (result.isScoreAttackStage) {
        if (scoreText) scoreText->SetText(std::to_string(result.score));
        if (scoreRoot) scoreRoot->SetActive(true);
        if (hiScoreBadge) hiScoreBadge->SetActive(result.isHiScore);
    }
    if (menuRoot) menuRoot->SetActive(false);
    if (root) root->SetActive(true);
    fanfareRequestName = AudioRequestNames::SE(FanfareSE);
    BattleSound::PlaySE(FanfareSE);
    // The fanfare plays out before the first notice.
    co_await engine::WaitWhile([this] {
        // Without an audio player the condition is false and the notices start at once.
        AudioPlayer* player = AudioPlayer::Instance();
        return player && player->IsPlaying(fanfareRequestName);
    });
    displayNotificationInfoList = NotificationsOf(result);
    displayNotificationIndex = 0;
    ShowNextNotification();
    // Show ends here with the screen still visible; taking it down is left to Hide.
    co_await engine::WaitUntil([this] { return hasOKButtonClicked; });
}

// The index moves on before the notice is closed, so it always names the next one. With two
// notices, Show displays 0, the first close displays 1, and the second finds index 2 equal to the
// size and opens the menu. With no notices or no panel the menu opens straight away, so OK stays
// reachable.
void ResultWinUI::ShowNextNotification() {
    if (displayNotificationIndex < static_cast<int>(displayNotificationInfoList.size()) && rewardNotification) {
        rewardNotification->Show(displayNotificationInfoList[static_cast<size_t>(displayNotificationIndex++)]);
        return;
    }
    if (menuRoot) menuRoot->SetActive(true);
}

void ResultWinUI::Hide() {
    if (root) root->SetActive(false);
}

}  // namespace game
