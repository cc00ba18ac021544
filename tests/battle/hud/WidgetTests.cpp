#include "HudFixture.h"

#include "battle/rules/BattleSoldier.h"
#include "battle/rules/Hyakki.h"
#include "battle/rules/Sniper.h"
#include "engine/LegacyAnimation.h"

namespace game::testing {
namespace {

std::string Number(int value) { return std::to_string(value); }

// The factory button follows the factory frame by frame: the level counted from 1, the next level's
// price, lit and blinking exactly while it can be bought. A tap buys it with its sound; a tap it
// cannot pay plays the refusal and buys nothing.
TEST_F(HudBattle, FactoryButtonFollowsTheFactoryAndBuysItsLevels) {
    Start();
    FactoryUpgradeButtonController* factory = hud->factoryUpgradeButton.Get();
    BarrackUpgradeOrder* order = TheBarrack()->GetOrders<BarrackUpgradeOrder>().front().get();
    auto matches = [&] {
        bool clickable = TheBarrack()->CanExecuteOrder(order);
        EXPECT_EQ(factory->levelText->text, Number(order->SettingsIndex() + 1));
        EXPECT_EQ(factory->costText->text, Number(order->CostInt()));
        EXPECT_EQ(Shown(factory->blinkingObject), clickable);
        EXPECT_EQ(factory->Progress(), clickable ? 1.0f : 0.0f);
        EXPECT_EQ(factory->levelText->color, clickable ? factory->levelTextActiveGradient : factory->levelTextInactiveGradient);
        EXPECT_EQ(hud->moneyText->text, Number(TheBarrack()->MoneyInt()));
        EXPECT_EQ(hud->maxMoneyText->text, Number(TheBarrack()->MaxMoneyInt()));
        return clickable;
    };
    const int refusals = SEPlays(BattleUI::RefusalSE);
    ASSERT_FALSE(TheBarrack()->CanExecuteOrder(order));
    ASSERT_TRUE(Tap(factory->Button()->gameObject()));
    EXPECT_EQ(order->SettingsIndex(), 0);
    EXPECT_EQ(SEPlays(BattleUI::RefusalSE), refusals + 1);

    ASSERT_TRUE(RunUntil(matches));
    const int upgrades = SEPlays(BattleUI::UpgradeSE);
    const int maxBefore = TheBarrack()->MaxMoneyInt();
    ASSERT_TRUE(Tap(factory->Button()->gameObject()));
    EXPECT_EQ(order->SettingsIndex(), 1);
    EXPECT_EQ(SEPlays(BattleUI::UpgradeSE), upgrades + 1);
    EXPECT_GT(TheBarrack()->MaxMoneyInt(), maxBefore);
    EXPECT_EQ(factory->levelText->text, "2");
    EXPECT_FALSE(matches()) << "the next level is not affordable at once";
    for (int frame = 0; frame < 60; ++frame) {
        driver->Step();
        matches();
    }
}

// With the money-max item the factory starts at its top level: the max-level view, no price, dark,
// no blinking; a tap is refused.
TEST_F(HudBattle, FactoryButtonAtTheTopLevelShowsMaxLevelDarkWithoutBlinking) {
    HeadlessBattleSetup setup = Party(3);
    setup.useItemIDs = {2};
    Start(setup);
    FactoryUpgradeButtonController* factory = hud->factoryUpgradeButton.Get();
    BarrackUpgradeOrder* order = TheBarrack()->GetOrders<BarrackUpgradeOrder>().front().get();
    ASSERT_FALSE(order->Enabled()) << "the item raised the factory to its top";
    driver->Step(30);
    EXPECT_TRUE(Shown(factory->maxLevelView));
    EXPECT_FALSE(Shown(factory->costView));
    EXPECT_FALSE(Shown(factory->blinkingObject));
    EXPECT_EQ(factory->Progress(), 0.0f);
    EXPECT_EQ(factory->levelText->text, Number(order->SettingsLength() + 1));
    EXPECT_TRUE(Shown(hud->itemRoot));
    ASSERT_EQ(hud->ItemIconList().size(), 1u);
    EXPECT_EQ(hud->ItemIconList()[0]->iconImage->sprite->name, "item_002");
    const int refusals = SEPlays(BattleUI::RefusalSE);
    ASSERT_TRUE(Tap(factory->Button()->gameObject()));
    EXPECT_EQ(SEPlays(BattleUI::RefusalSE), refusals + 1);
}

// The cannon button shows the charge frame by frame; a tap before it is full is refused and fires
// nothing; a tap when ready fires with its sound; while firing it shows the waiting label.
TEST_F(HudBattle, CannonButtonFollowsTheChargeAndFiresOnlyWhenReady) {
    Start();
    CannonButtonController* button = hud->cannonButton.Get();
    Cannon* cannon = TheCannon();
    auto matches = [&] {
        EXPECT_FLOAT_EQ(button->Progress(), cannon->CooldownElapsedSeconds() / cannon->CooldownSeconds());
        bool ready = !cannon->IsFiring() && cannon->CooldownElapsedSeconds() >= cannon->CooldownSeconds();
        EXPECT_EQ(Shown(button->readyLabelObject), ready);
        EXPECT_EQ(Shown(button->waitingLabelObject), !ready);
        EXPECT_EQ(Shown(button->blinkingObject), ready);
        return ready;
    };
    EXPECT_FALSE(matches());
    const int refusals = SEPlays(BattleUI::RefusalSE);
    ASSERT_TRUE(Tap(button->Button()->gameObject()));
    EXPECT_FALSE(cannon->IsFiring());
    EXPECT_EQ(SEPlays(BattleUI::RefusalSE), refusals + 1);
    EXPECT_EQ(SEPlays(BattleUI::CannonSE), 0);

    ASSERT_TRUE(RunUntil(matches, 30 * 120));
    ASSERT_TRUE(Tap(button->Button()->gameObject()));
    EXPECT_EQ(SEPlays(BattleUI::CannonSE), 1);
    ASSERT_TRUE(cannon->IsFiring());
    EXPECT_TRUE(Shown(button->waitingLabelObject));
    EXPECT_FALSE(Shown(button->readyLabelObject));
    const int again = SEPlays(BattleUI::RefusalSE);
    ASSERT_TRUE(Tap(button->Button()->gameObject()));
    EXPECT_EQ(SEPlays(BattleUI::RefusalSE), again + 1) << "a tap while firing is refused";
    EXPECT_EQ(SEPlays(BattleUI::CannonSE), 1);
    ASSERT_TRUE(RunUntil([&] { return !cannon->IsFiring(); }, 300));
    for (int frame = 0; frame < 30; ++frame) {
        driver->Step();
        matches();
    }
}

// ---- the boss gauge

struct GaugePoint {
    int hp;
    float slider;
    int icons;
};

struct BossGaugeCase {
    const char* name;
    int maxHP;
    int split;
    int quantity;
    std::vector<GaugePoint> points;  // in falling HP
};

class BossGauge : public HudBattle, public ::testing::WithParamInterface<BossGaugeCase> {};

// A boss enters with its cut-in and gauge; every damage updates the slider and the stock icons.
TEST_P(BossGauge, FollowsTheBossHP) {
    const BossGaugeCase& c = GetParam();
    HeadlessBattleSetup setup = Party(3);
    setup.stageID = 5;
    Start(setup);
    std::shared_ptr<BattleEnemySoldierSettings> bossSettings;
    for (const auto& unit : headless->Settings()->enemy.soldierList)
        if (unit && unit->isBoss) bossSettings = std::make_shared<BattleEnemySoldierSettings>(*unit);
    ASSERT_NE(bossSettings, nullptr) << "stage 5 has a boss";
    bossSettings->bossHPBarSplitCount = c.split;
    BattleSoldier* boss = headless->SoldierManager()->PrepareSoldier(false, bossSettings);
    ASSERT_NE(boss, nullptr);
    boss->SetMaxHP(c.maxHP);
    boss->SetHP(c.maxHP);
    hud->ShowBossUI(boss);
    BossUI* ui = hud->bossUI.Get();
    EXPECT_TRUE(Shown(ui->cutinRoot));
    EXPECT_TRUE(Shown(ui->hpGaugeRoot));
    for (const auto& text : ui->nameTexts) EXPECT_EQ(text->text, bossSettings->name);
    ASSERT_NE(ui->cutinImage->sprite, nullptr);
    EXPECT_EQ(ui->HPGaugeQuantity(), c.quantity);
    for (const GaugePoint& point : c.points) {
        if (boss->HP() != point.hp) {
            AttackData hit;
            hit.power = boss->HP() - point.hp;
            boss->Damage(hit, false);
        }
        ASSERT_EQ(boss->HP(), point.hp);
        EXPECT_NEAR(ui->hpGauge->value(), point.slider, 1e-6f) << "at " << point.hp << " HP";
        EXPECT_EQ(ui->ShownStockIconCount(), point.icons) << "at " << point.hp << " HP";
    }
    // The cut-in goes when its animation ends; the gauge stays until the boss dies.
    EXPECT_TRUE(RunUntil([&] { return !Shown(ui->cutinRoot); }, 200));
    EXPECT_TRUE(Shown(ui->hpGaugeRoot));
    hud->HideBossUI();
    EXPECT_FALSE(Shown(ui->hpGaugeRoot));
}

INSTANTIATE_TEST_SUITE_P(
    HudBattle, BossGauge,
    ::testing::Values(
        BossGaugeCase{"FourStocks", 1000, 4, 250,
                      {{1000, 1.0f, 3}, {999, 249.0f / 250, 3}, {750, 1.0f, 2}, {1, 0.01f, 0}, {0, 0.01f, 0}}},
        BossGaugeCase{"RemainderFirst", 1001, 4, 250, {{1001, 0.01f, 4}, {1000, 1.0f, 3}}},
        BossGaugeCase{"NoSplit", 600, 0, 600, {{600, 1.0f, 0}, {300, 0.5f, 0}, {0, 0.01f, 0}}},
        BossGaugeCase{"NegativeSplit", 600, -3, 600, {{600, 1.0f, 0}, {150, 0.25f, 0}}},
        BossGaugeCase{"LessHPThanStocks", 3, 4, 3, {{3, 1.0f, 0}, {2, 2.0f / 3, 0}, {1, 1.0f / 3, 0}, {0, 0.01f, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- switches and items

// Without items the item row is hidden and the sniper switch too; the speed-up and auto-play switches
// report their new state; the zoom switch zooms the camera and shows on at the widest view.
TEST_F(HudBattle, SwitchesReportTheirStateAndZoomFollowsTheCamera) {
    Start();
    EXPECT_FALSE(Shown(hud->itemRoot));
    EXPECT_FALSE(Shown(hud->sniperButton));
    EXPECT_TRUE(Shown(hud->speedUpButton));
    ASSERT_TRUE(Tap(hud->speedUpButton));
    EXPECT_EQ(speedUpChanges, std::vector<bool>{true});
    EXPECT_EQ(headless->Battle()->TimeKeeper()->Scale(), 2.0f);
    ASSERT_TRUE(Tap(hud->speedUpButton));
    EXPECT_EQ(speedUpChanges, (std::vector<bool>{true, false}));
    ASSERT_TRUE(Tap(hud->autoPlayButton));
    EXPECT_EQ(autoPlayChanges, std::vector<bool>{true});
    EXPECT_TRUE(headless->Battle()->GetModule<AutoPlayAgent>()->ModuleEnabled());

    ASSERT_TRUE(Shown(hud->zoomButton));
    ASSERT_FALSE(camera->IsMaxOrthographicSize());
    ASSERT_TRUE(Tap(hud->zoomButton));
    EXPECT_TRUE(camera->IsScaling());
    ASSERT_TRUE(RunUntil([&] { return !camera->IsScaling(); }, 30));
    EXPECT_TRUE(camera->IsMaxOrthographicSize());
    EXPECT_TRUE(hud->zoomButton->IsOn());
    ASSERT_TRUE(Tap(hud->zoomButton));
    ASSERT_TRUE(RunUntil([&] { return !camera->IsScaling(); }, 30));
    EXPECT_TRUE(camera->IsMinOrthographicSize());
    EXPECT_FALSE(hud->zoomButton->IsOn());
}

// With the sniper item the switch shows on; a tap turns the sniper off.
TEST_F(HudBattle, SniperSwitchShowsWithTheItemAndTurnsTheSniper) {
    HeadlessBattleSetup setup = Party(3);
    setup.useItemIDs = {4};
    Start(setup);
    ASSERT_NE(headless->Sniper(), nullptr);
    EXPECT_TRUE(Shown(hud->sniperButton));
    EXPECT_TRUE(hud->sniperButton->IsOn());
    ASSERT_TRUE(Tap(hud->sniperButton));
    EXPECT_FALSE(hud->sniperButton->IsOn());
    EXPECT_FALSE(headless->Sniper()->ModuleEnabled());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The special's button: its sound, the moon-stamina animation (which hides itself when it ends), the
// button gone for the rest of the battle and the special running. The decorative animations stop
// while paused and play again on resume.
TEST_F(HudBattle, HyakkiButtonBeginsTheSpecialOnce) {
    HeadlessBattleSetup setup = Party(3);
    setup.moonStamina = 100;
    Start(setup);
    ASSERT_TRUE(Shown(hud->hyakkiButton));
    engine::Animation* glow = hud->uiAnimations.front().Get();
    EXPECT_TRUE(glow->isPlaying());
    ASSERT_TRUE(Tap(hud->pauseButton));
    EXPECT_FALSE(glow->isPlaying());
    ASSERT_TRUE(Tap(hud->PauseBox()->frameCancelButton));
    EXPECT_TRUE(glow->isPlaying());

    ASSERT_TRUE(Tap(hud->hyakkiButton));
    EXPECT_EQ(SEPlays(BattleUI::HyakkiSE), 1);
    EXPECT_TRUE(headless->Hyakki()->IsDoing());
    EXPECT_FALSE(Shown(hud->hyakkiButton));
    EXPECT_TRUE(Shown(hud->moonStaminaReducingAnimation));
    EXPECT_TRUE(RunUntil([&] { return !Shown(hud->moonStaminaReducingAnimation); }, 100));
    EXPECT_FALSE(Shown(hud->hyakkiButton));
}

// Without moon stamina for the special its button is not shown.
TEST_F(HudBattle, HyakkiButtonIsHiddenWithoutTheSpecial) {
    HeadlessBattleSetup setup = Party(3);
    setup.moonStamina = 0;
    Start(setup);
    EXPECT_FALSE(Shown(hud->hyakkiButton));
}

// Auto-play that uses a button of the rear group brings that group to the front.
TEST_F(HudBattle, AutoPlayBringsTheGroupOfItsOrderToTheFront) {
    // The cheap followers sit in the second group.
    HeadlessBattleSetup setup;
    setup.autoPlay = false;
    for (int follower : {7, 10, 13, 15, 8, 4, 1}) setup.party.push_back({follower, 1, 0});
    Start(setup);
    ASSERT_TRUE(Tap(hud->autoPlayButton));
    ASSERT_TRUE(RunUntil([&] { return SEPlays(DispatchButtonUI::SwapSE) > 0; }, 30 * 300));
    ASSERT_TRUE(RunUntil([&] { return !Buttons()->IsSwapping(); }, 60));
    EXPECT_TRUE(Button(5)->IsFront());
    EXPECT_FALSE(Button(0)->IsFront());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The boss of stage 5 arrives by its schedule: the director shows its widget, the gauge follows its HP
// frame by frame through the fight, and the widget goes when the boss dies.
TEST_F(HudBattle, BossWidgetFollowsTheScheduledBossThroughTheFight) {
    HeadlessBattleSetup setup = Party(7);
    for (auto& member : setup.party) member.level = 40;
    setup.stageID = 5;
    setup.autoPlay = true;
    setup.speedUp = true;
    Start(setup);
    BattleSoldier* boss = nullptr;
    BattleSoldierManager* soldiers = headless->SoldierManager();
    soldiers->OnDispatchEnemySoldier.Add([&](BattleSoldier* soldier, BattleEnemySoldierSettings* settings) {
        if (settings && settings->isBoss) {
            boss = soldier;
            hud->ShowBossUI(soldier);
        }
    });
    soldiers->OnDeathEnemySoldier.Add([&](BattleSoldier* soldier, BattleEnemySoldierSettings*) {
        if (soldier == boss) hud->HideBossUI();
    });
    ASSERT_TRUE(RunUntil([&] { return boss != nullptr || headless->End() != HeadlessBattleEnd::None; }, 30 * 120));
    ASSERT_NE(boss, nullptr) << "the boss came before the battle ended; at " << ScaledTime() << " s, end "
                             << HeadlessBattleEndName(headless->End());
    BossUI* ui = hud->bossUI.Get();
    EXPECT_TRUE(Shown(ui->cutinRoot));
    const int q = ui->HPGaugeQuantity();
    EXPECT_EQ(q, boss->MaxHP() / 3);
    int changes = 0;
    int last = boss->HP();
    RunUntil([&] {
        if (!Shown(ui->hpGaugeRoot)) return true;
        const int hp = boss->HP();
        if (hp != last) ++changes;
        last = hp;
        const int r = hp % q;
        const float expected = hp == 0 ? 0.01f : r == 0 ? 1.0f : std::max(0.01f, static_cast<float>(r) / q);
        EXPECT_NEAR(ui->hpGauge->value(), expected, 1e-6f) << "at " << hp << " HP";
        EXPECT_EQ(ui->ShownStockIconCount(), hp / q - (r == 0 ? 1 : 0)) << "at " << hp << " HP";
        return changes >= 5 && headless->End() != HeadlessBattleEnd::None;
    }, 30 * 120);
    EXPECT_GE(changes, 5) << "the boss was hit during the fight";
}

}  // namespace
}  // namespace game::testing
