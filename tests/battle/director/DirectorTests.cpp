// The director over a real battle of stage 1: the win by auto-play with its screen and settlement, the
// retire, a second end after the first, and the lose screen left without a choice.
#include "DirectorFixture.h"

namespace game::testing {
namespace {

const std::vector<int> kStrongParty = {1, 4, 7, 10, 13, 15, 2};

class Director : public DirectorBattle {
protected:
    // A fresh battle of stage 1 with its start written as the scene writes it.
    void StartStage(const std::vector<int>& party, int level) {
        StartEngine();
        ReadSettings(party, level);
        updater = std::make_unique<BattleDataUpdater>(settings, 0);
        updater->UpdateForBattleBegin();
        BuildScene();
    }

    std::optional<UserStage> StageRow() const {
        for (const UserStage& row : DatabaseAccess::SelectFrom<UserStage>().ToList())
            if (row.stage_id == 1) return row;
        return std::nullopt;
    }

    std::unique_ptr<BattleDataUpdater> updater;
};

TEST_F(Director, AutoPlayWinsStageOneAndTheWinScreenWaitsForTheFanfareThenEachNoticeThenOK) {
    StartStage(kStrongParty, 30);
    ASSERT_TRUE(RunUntil([&] { return director->BattleFinished(); })) << "the battle did not end";
    ASSERT_EQ(ends.size(), 1u);
    const BattleEndRecord& end = ends[0];
    EXPECT_EQ(end.status, StageEndStatus::Cleared);
    EXPECT_GT(end.score, 0);
    EXPECT_FALSE(end.encounteredStageEnemyIDs.empty());
    EXPECT_FALSE(Shown(director->ui->interactiveUIRoot)) << "the HUD's controls hide at the end";

    ResultWinUI* win = director->resultWinUI.Get();
    ASSERT_TRUE(Shown(win->root));
    EXPECT_EQ(SEPlays(ResultWinUI::FanfareSE), 1);
    // While the fanfare plays, neither a notice nor the OK button shows.
    AudioPlayer* player = AudioPlayer::Instance();
    const std::string fanfare = AudioRequestNames::SE(ResultWinUI::FanfareSE);
    int fanfareFrames = 0;
    while (player->IsPlaying(fanfare) && fanfareFrames < 3000) {
        EXPECT_FALSE(Shown(win->rewardNotification->root));
        EXPECT_FALSE(Shown(win->menuRoot));
        driver->Step();
        ++fanfareFrames;
    }
    EXPECT_GT(fanfareFrames, 1) << "the fanfare has a length";
    driver->Step();
    const size_t notices = win->DisplayNotificationInfoList().size();
    EXPECT_GT(notices, 0u) << "stage 1 pays clear rewards";
    for (size_t i = 0; i < notices; ++i) {
        ASSERT_TRUE(Shown(win->rewardNotification->root)) << "notice " << i;
        EXPECT_FALSE(Shown(win->menuRoot));
        EXPECT_EQ(win->rewardNotification->messageText->text, win->DisplayNotificationInfoList()[i].Message);
        ASSERT_TRUE(Tap(win->rewardNotification->closeButton));
    }
    ASSERT_TRUE(Shown(win->menuRoot)) << "OK after the last notice";
    EXPECT_TRUE(directionEnds.empty());
    ASSERT_TRUE(Tap(win->oKButton));
    ASSERT_TRUE(RunUntil([&] { return !directionEnds.empty(); }, 10));
    EXPECT_EQ(directionEnds, std::vector<StageEndStatus>{StageEndStatus::Cleared});

    // The settlement stores what the director reported.
    ASSERT_TRUE(director->EndRecord());
    const BattleEndRecord& record = *director->EndRecord();
    updater->UpdateForBattleEnd(record.status, record.time, record.score, record.didExecuteHyakki,
                                record.encounteredStageEnemyIDs);
    std::optional<UserStage> row = StageRow();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->is_cleared);
    EXPECT_EQ(row->high_score, end.score);
    EXPECT_EQ(row->clear_count, 1);
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserStageClearReward>().ToList().size() > 0,
              !settings->reward.clearRewards.empty());
    EXPECT_FALSE(SuspendedBattle::Exists());
}

TEST_F(Director, RetireFromThePauseBoxEndsOnceAndASecondEndIsIgnored) {
    StartStage(kStrongParty, 30);
    driver->Step(60);
    ASSERT_TRUE(Tap(director->ui->pauseButton));
    ASSERT_TRUE(RunUntil([&] { return director->ui->PauseBox() != nullptr; }, 60));
    EXPECT_EQ(director->Battle()->TimeKeeper()->Scale(), 0.0f) << "the pause stops the battle clock";
    ASSERT_TRUE(Tap(director->ui->PauseBox()->retireButton));
    ASSERT_TRUE(driver->PressButton("はい"));
    driver->Step();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].status, StageEndStatus::Retired);
    EXPECT_EQ(ends[0].score, 0);
    EXPECT_EQ(directionEnds, std::vector<StageEndStatus>{StageEndStatus::Retired});
    EXPECT_TRUE(director->BattleFinished());

    // The player's base falling afterwards is a second end: ignored.
    director->battleSoldierManager->KillSoldierBase(true);
    driver->Step(30);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(directionEnds.size(), 1u);
    EXPECT_FALSE(Shown(director->resultLoseUI->root));
}

TEST_F(Director, ALossAfterAWinIsIgnored) {
    StartStage(kStrongParty, 30);
    ASSERT_TRUE(RunUntil([&] { return director->BattleFinished(); }));
    ASSERT_EQ(ends.size(), 1u);
    director->battleSoldierManager->KillSoldierBase(true);
    driver->Step(30);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(Shown(director->resultLoseUI->root));
    EXPECT_FALSE(director->IsContinueConfirming());
}

// Without a player-status row (the tutorial battle, before any account) the lose screen reads 0 gems and
// offers no continue; a battle left while its lose screen is open keeps its suspension and has no end.
TEST_F(Director, LoseScreenWithoutPlayerStatusReadsNoGemsAndLeavingItKeepsTheSuspension) {
    StartEngine();
    ReadSettings({1}, 1);
    settings->stage.canContinue = true;
    updater = std::make_unique<BattleDataUpdater>(settings, 0);
    updater->UpdateForBattleBegin();
    ASSERT_TRUE(SuspendedBattle::Exists());
    DatabaseAccess::RunInTransaction([] {
        for (const UserPlayingStatus& row : DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList()) DatabaseAccess::Delete(row);
    });
    UserPlayingStatus::ReselectShared();
    BuildScene();
    director->battleSoldierManager->KillSoldierBase(true);
    ASSERT_TRUE(RunUntil([&] { return director->IsContinueConfirming(); }, 60));
    ResultLoseUI* lose = director->resultLoseUI.Get();
    ASSERT_TRUE(Shown(lose->root));
    EXPECT_EQ(lose->gemText->text, "0");
    EXPECT_TRUE(Shown(lose->gemShortageMessageText));
    EXPECT_TRUE(Shown(lose->oKButton));
    EXPECT_FALSE(Shown(lose->yesButton));
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(director->EndRecord()) << "no end is recorded while the player chooses";
    EXPECT_TRUE(SuspendedBattle::Exists()) << "the suspension is kept until the player has chosen";

    // The scene is left with the screen open: nothing half-settled remains.
    engine::DestroyImmediate(director->gameObject()->transform()->parent()->gameObject());
    director = nullptr;
    driver->Step(5);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(SuspendedBattle::Exists());
    EXPECT_NE(SuspendedBattle::GetSettings(), nullptr) << "the stored battle can be resumed or settled";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Which offer the lose screen makes: exactly 30 gems allow the continue, 29 do not, and a stage without
// the continue offers none whatever the gems.
struct LoseOfferCase {
    const char* name;
    int gems;
    bool canContinue;
    const char* message;  // which fixed message shows
    bool offersContinue;
};

class LoseOffer : public DirectorBattle, public ::testing::WithParamInterface<LoseOfferCase> {};

TEST_P(LoseOffer, ShowsOneMessageAndTheMatchingButtons) {
    const LoseOfferCase& c = GetParam();
    StartEngine();
    DatabaseAccess::RunInTransaction([&] {
        for (UserPlayingStatus row : DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList()) {
            row.free_gem = c.gems;
            row.android_pay_gem = 0;
            DatabaseAccess::Update(row);
        }
    });
    UserPlayingStatus::ReselectShared();
    ReadSettings({1}, 1);
    settings->stage.canContinue = c.canContinue;
    BuildScene();
    director->battleSoldierManager->KillSoldierBase(true);
    ASSERT_TRUE(RunUntil([&] { return director->IsContinueConfirming(); }, 60));
    ResultLoseUI* lose = director->resultLoseUI.Get();
    EXPECT_EQ(lose->gemText->text, std::to_string(c.gems));
    const std::string shownMessage = Shown(lose->continueConfirmationMessageText) ? "confirmation"
                                     : Shown(lose->gemShortageMessageText)        ? "shortage"
                                     : Shown(lose->cannotContinueMessageText)     ? "cannot"
                                                                                  : "none";
    EXPECT_EQ(shownMessage, c.message);
    EXPECT_EQ(Shown(lose->yesButton), c.offersContinue);
    EXPECT_EQ(Shown(lose->noButton), c.offersContinue);
    EXPECT_EQ(Shown(lose->oKButton), !c.offersContinue);

    // Without drops the way out ends the battle at once, without a second question.
    ASSERT_FALSE(director->DropData().ExistsDroppedReward());
    ASSERT_TRUE(Tap(c.offersContinue ? lose->noButton : lose->oKButton));
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].status, StageEndStatus::Failed);
    EXPECT_EQ(ends[0].score, 0);
    EXPECT_EQ(directionEnds, std::vector<StageEndStatus>{StageEndStatus::Failed});
}

INSTANTIATE_TEST_SUITE_P(
    Gems, LoseOffer,
    ::testing::Values(LoseOfferCase{"ThirtyGems", 30, true, "confirmation", true},
                      LoseOfferCase{"TwentyNineGems", 29, true, "shortage", false},
                      LoseOfferCase{"StageWithoutContinue", 300, false, "cannot", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The win screen's notices of a result: score, drop, treasure (with its effect), clear and last-stage
// rewards in that order; a follower that joins the party adds a silent second notice.
TEST(WinNotices, FollowTheResultInOrderWithTheirTitlesAndSounds) {
    BattleResultData result;
    auto score = std::make_shared<ScoreRewardDetail>();
    score->contentTitle = "小判";
    score->contentType = ContentType::Item;
    result.scoreRewardDetails = {score};
    auto drop = std::make_shared<EnemyRewardDetail>();
    drop->contentTitle = "河童";
    drop->contentType = ContentType::Follower;
    drop->willInsertToParty = true;
    result.enemyRewardDetails = {drop};
    result.hasGetTreasureReward = true;
    result.treasureRewardDetail = std::make_shared<TreasureRewardDetail>();
    result.treasureRewardDetail->contentTitle = "宝玉";
    result.treasureRewardDetail->willActivateTreasureEffect = true;
    result.treasureRewardDetail->activatedTreasureEffectName = "体力アップ";
    auto clear = std::make_shared<ClearRewardDetail>();
    clear->contentTitle = "経験値";
    clear->contentType = ContentType::Experience;
    result.clearRewardDetails = {clear};
    result.hasGetFinalStageReward = true;
    auto a = std::make_shared<RewardDetail>();
    a->contentTitle = "甲";
    auto b = std::make_shared<RewardDetail>();
    b->contentTitle = "乙";
    result.finalStageRewards = {a, b};

    using Info = ResultWinRewardNotification::NotificationInfo;
    std::vector<Info> list = ResultWinUI::NotificationsOf(result);
    const std::vector<std::vector<std::string>> expected = {
        {"スコア報酬", "小判", "ゲット!!", "SE_028"},
        {"ドロップ報酬", "河童", "ゲット!!", "SE_029"},
        {"", "河童", "を編成に追加しました!!", ""},
        {"", "宝玉", "ゲット!", "SE_030"},
        {"お宝効果", "「体力アップ」", "発動!", "SE_031"},
        {"クリア報酬", "経験値", "ゲット!!", "SE_028"},
        {"ラストステージ報酬", "甲と乙", "ゲット!", "SE_028"},
    };
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{list[i].Title, list[i].Message, list[i].SubMessage, list[i].SERequestName}),
                  expected[i])
            << "notice " << i;
    EXPECT_TRUE(ResultWinUI::NotificationsOf(BattleResultData()).empty());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class DirectorItems : public DirectorBattle {};

// The sniper item: the figure fires while an enemy besides the base is on the lane; the one bullet hits
// once for a twentieth of the follower base's HP and leaves the lane.
TEST_F(DirectorItems, TheSniperFiresItsOneBulletForATwentiethOfTheBaseHP) {
    StartEngine();
    ReadSettings({1}, 1, false, {4});
    ASSERT_TRUE(settings->item.SniperEnabled());
    BuildScene();
    ASSERT_NE(director->Sniper(), nullptr);
    int shots = 0;
    std::vector<int> sniperHits;
    director->Sniper()->OnFire.Add([&](engine::Vector3) { ++shots; });
    director->battleSoldierManager->OnDamageSoldier.Add([&](Soldier*, const AttackData& attack) {
        if (attack.flags & ToInt(AttackDataFlags::Sniper)) sniperHits.push_back(attack.power);
    });
    ASSERT_TRUE(RunUntil([&] { return !sniperHits.empty(); }, 6000)) << "shots: " << shots;
    EXPECT_GE(shots, 1);
    EXPECT_EQ(sniperHits[0], settings->follower.soldierBase.hp / 20);
    driver->Step(2);
    const std::vector<Soldier*>& followers = director->Battle()->GetModule<SoldierManager>()->FollowerSoldierList();
    EXPECT_EQ(std::find(followers.begin(), followers.end(), director->SniperBullet()), followers.end())
        << "the bullet is gone from the lane after its hit";
}

// The money-max item: the factory starts at its last step, nothing paid.
TEST_F(DirectorItems, MoneyMaxStartsTheFactoryAtItsTopLevelWithoutPaying) {
    StartEngine();
    ReadSettings({1}, 1, false, {2});
    ASSERT_TRUE(settings->item.MoneyMaxEnabled());
    BuildScene();
    BarrackUpgradeOrder* upgrade = director->Barrack()->GetOrder<BarrackUpgradeOrder>(0);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->SettingsIndex(), upgrade->SettingsLength());
    EXPECT_EQ(director->Barrack()->Money(), 0.0f);
    ASSERT_FALSE(settings->barrack.upgradeSettingsList.empty());
    EXPECT_EQ(director->Barrack()->MaxMoney(), static_cast<float>(settings->barrack.upgradeSettingsList.back().maxMoney));
}

}  // namespace
}  // namespace game::testing
