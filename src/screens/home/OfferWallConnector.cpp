#include "screens/home/OfferWallConnector.h"

#include <array>

#include "engine/Analytics.h"
#include "engine/Engine.h"
#include "engine/TextFormat.h"
#include "battle/rules/BattleRulesServices.h"
#include "ui/MainSceneController.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 19> TutorialStepNames = {
    "利用規約確認開始",
    "利用規約確認完了",
    "オープニング再生完了",
    "ステージ選択完了",
    "戦闘開始",
    "勝利条件メッセージ表示完了",
    "キャラ出撃方法・魂の説明メッセージ表示完了",
    "キャラ出撃メッセージ表示完了",
    "魂レベル上昇の説明メッセージ表示完了",
    "大妖術の説明メッセージ表示完了",
    "百鬼夜行の説明メッセージ表示完了",
    "戦闘終了",
    "戦闘終了時通知メッセージ表示完了",
    "ユーザー作成完了",
    "初回ダウンロード開始",
    "初回ダウンロード完了",
    "初回ステージ2戦闘開始",
    "初回ステージ2戦闘終了",
    "初回ステージ2戦闘終了",
};

}  // namespace

std::string_view OfferWallConnector::TutorialStepName(int step) {
    if (step < 1 || step > static_cast<int>(TutorialStepNames.size())) return {};
    return TutorialStepNames[static_cast<size_t>(step - 1)];
}

void OfferWallConnector::TrackEvent(const std::string& eventName, const std::optional<std::string>& parameter1,
                                    const std::optional<std::string>& parameter2) {
    engine::Engine::Current().Get<engine::OfferWallService>().TrackEvent(eventName, parameter1, parameter2,
                                                                          std::nullopt, 0);
}

void OfferWallConnector::TrackTutorial(int step) {
    std::optional<std::string> parameter1;
    if (step == 18) parameter1 = TutorialWin;
    if (step == 19) parameter1 = TutorialNotWin;
    TrackEvent(engine::Format(TutorialEventFormat, TutorialStepName(step)), parameter1, std::nullopt);
}

void OfferWallConnector::Install() {
    MainSceneServices::Installed().TrackTutorial = [](int step) { TrackTutorial(step); };
    BattleRulesServices::Installed().TrackTutorial = [](int step) { TrackTutorial(step); };
}

}  // namespace game
