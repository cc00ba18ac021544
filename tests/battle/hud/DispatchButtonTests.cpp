#include "HudFixture.h"

namespace game::testing {
namespace {

using Style = DispatchButtonUIStyle;

// A tap on a button whose follower is affordable and cooled down dispatches that follower, pays its
// cost, plays the dispatch sound and starts the button's cooldown overlay.
TEST_F(HudBattle, TapOnADispatchButtonDispatchesItsFollowerAndPlaysItsSound) {
    Start();
    ASSERT_EQ(Buttons()->DispatchButtonCount(), 7);
    // The second follower costs 100, the factory's first maximum.
    ASSERT_TRUE(RunUntil([&] { return Tappable(1); }));
    const int onLane = Lane()->FollowerSoldiersCount();
    const int cost = Button(1)->GetSettings().Order->CostInt();
    EXPECT_EQ(Button(1)->costText->text, std::to_string(cost));
    const int sounds = SEPlays(3);
    ASSERT_TRUE(Tap(Button(1)->button));
    EXPECT_TRUE(RunUntil([&] { return Lane()->FollowerSoldiersCount() == onLane + 1; }, 5));
    EXPECT_EQ(SEPlays(3), sounds + 1);
    EXPECT_FALSE(Tappable(1)) << "the button cools down";
    EXPECT_GT(Button(1)->waitingIndicationImage->fillAmount(), 0.9f);
    EXPECT_TRUE(Shown(Button(1)->disableRaycast));
    // The overlay empties as the cooldown runs, frame by frame, until the button can be used again.
    float last = Button(1)->waitingIndicationImage->fillAmount();
    ASSERT_TRUE(RunUntil([&] {
        float now = Button(1)->waitingIndicationImage->fillAmount();
        EXPECT_LE(now, last);
        last = now;
        return now == 0.0f;
    }));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// At the soldier limit a tap that the barrack would allow is refused: no unit, no dispatch sound, the
// refusal sound and the notice, which goes after one second.
TEST_F(HudBattle, TapAtTheSoldierLimitIsRefusedWithTheNoticeForOneSecond) {
    int limit = 0;
    Start(Party(7), [&](BattleSceneSettings& settings) {
        limit = Lane()->FollowerSoldiersCount() + 1;
        settings.follower.soldierBase.maxSoldierCount = limit;
    });
    ASSERT_EQ(hud->SoldiersLimit(), limit);
    ASSERT_TRUE(RunUntil([&] { return Tappable(1); }));
    ASSERT_TRUE(Tap(Button(1)->button));
    ASSERT_EQ(Lane()->FollowerSoldiersCount(), limit);
    EXPECT_FALSE(Shown(hud->reachedSoldiersLimitView));
    ASSERT_TRUE(RunUntil([&] { return Tappable(1); }));
    const int dispatchSounds = SEPlays(3);
    const int refusals = SEPlays(BattleUI::RefusalSE);
    const int money = TheBarrack()->MoneyInt();
    ASSERT_TRUE(Tap(Button(1)->button));
    EXPECT_EQ(Lane()->FollowerSoldiersCount(), limit);
    EXPECT_EQ(SEPlays(3), dispatchSounds);
    EXPECT_EQ(SEPlays(BattleUI::RefusalSE), refusals + 1);
    EXPECT_GE(TheBarrack()->MoneyInt(), money) << "nothing was paid";
    EXPECT_TRUE(Shown(hud->reachedSoldiersLimitView));
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return !Shown(hud->reachedSoldiersLimitView);
    }, 100));
    EXPECT_GE(frames, 28);
    EXPECT_LE(frames, 32);
}

// A follower whose dispatch condition is not met shows the marker and the disable colour and takes no
// tap, whatever the money.
TEST_F(HudBattle, FollowerOutsideTheDispatchConditionCannotBeTapped) {
    Start(Party(7), [](BattleSceneSettings& settings) { settings.follower.soldierList[1]->isDispatchConditionMatched = false; });
    ASSERT_TRUE(RunUntil([&] { return TheBarrack()->CanExecuteOrder(Button(1)->GetSettings().Order); }));
    driver->Step();
    EXPECT_TRUE(Shown(Button(1)->dispatchConditionMismatchView));
    EXPECT_FALSE(Shown(Button(2)->dispatchConditionMismatchView));
    EXPECT_FALSE(Tappable(1));
    EXPECT_EQ(Button(1)->baseImage->color, Button(1)->baseImageColors.DisableColor);
    const int onLane = Lane()->FollowerSoldiersCount();
    const int sounds = SEPlays(3);
    (void)Tap(Button(1)->button);
    driver->Step(3);
    EXPECT_EQ(Lane()->FollowerSoldiersCount(), onLane);
    EXPECT_EQ(SEPlays(3), sounds);
}

// Reincarnation forms in the follower list get no button and do not shift the thumbnails of the
// buttons after them.
TEST_F(HudBattle, ReincarnationFormsGetNoButtonAndShiftNoThumbnail) {
    std::vector<std::string> thumbnails;
    Start(Party(3), [&](BattleSceneSettings& settings) {
        std::vector<std::shared_ptr<BattleFollowerSoldierSettings>> withForm;
        for (const auto& unit : settings.follower.soldierList) {
            thumbnails.push_back(unit->thumbnailAssetURI);
            withForm.push_back(unit);
            if (withForm.size() > 1) continue;
            // A reincarnation form right after the first follower.
            auto form = std::make_shared<BattleFollowerSoldierSettings>(*unit);
            form->canDisplayDispatchUI = false;
            form->thumbnailAssetURI = "assetbundle:///Thumbnails/Normal/Character_00000_Thumbnail/Character_00000_Thumbnail";
            withForm.push_back(form);
        }
        settings.follower.soldierList = withForm;
    });
    ASSERT_EQ(Buttons()->DispatchButtonCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Button(i)->thumbnailImage->sprite, nullptr);
        EXPECT_EQ(Button(i)->thumbnailImage->sprite->name, thumbnails[static_cast<size_t>(i)].substr(thumbnails[static_cast<size_t>(i)].rfind('/') + 1))
            << "button " << i;
    }
}

// ---- the two groups

constexpr engine::Vector2 kDragStart{540, 1100};

// In one row with more than five buttons a vertical drag of at least the threshold swaps the groups
// once: the swap sound plays once, the second group comes to the front and the first one's buttons
// take no taps any more; a drag the other way brings them back.
TEST_F(HudBattle, VerticalDragSwapsTheGroupsOncePerDrag) {
    Start(Party(7));
    ASSERT_EQ(Buttons()->Style(), Style::SingleRow);
    ASSERT_TRUE(RunUntil([&] { return Tappable(1); }));
    EXPECT_TRUE(Buttons()->IsDispatchButtonDisplayed(1));
    EXPECT_FALSE(Buttons()->IsDispatchButtonDisplayed(5));
    const int swaps = SEPlays(DispatchButtonUI::SwapSE);
    // Far beyond the threshold, and longer than the swap's animation: still one swap.
    driver->Drag(kDragStart, kDragStart + engine::Vector2(0, 8 * SwapInput()->swapThreshold), 30);
    ASSERT_TRUE(RunUntil([&] { return !Buttons()->IsSwapping(); }, 60));
    EXPECT_EQ(SEPlays(DispatchButtonUI::SwapSE), swaps + 1);
    EXPECT_TRUE(Buttons()->IsDispatchButtonDisplayed(5));
    EXPECT_FALSE(Buttons()->IsDispatchButtonDisplayed(1));
    EXPECT_TRUE(Button(5)->IsFront());
    EXPECT_FALSE(Button(1)->IsFront());
    EXPECT_FALSE(Tappable(1)) << "the rear group takes no taps, whatever the money";
    EXPECT_EQ(Button(1)->baseImage->color, Button(1)->baseImageColors.RearNormalColor);

    driver->Drag(kDragStart, kDragStart - engine::Vector2(0, 2 * SwapInput()->swapThreshold), 6);
    ASSERT_TRUE(RunUntil([&] { return !Buttons()->IsSwapping(); }, 60));
    EXPECT_EQ(SEPlays(DispatchButtonUI::SwapSE), swaps + 2);
    EXPECT_TRUE(Buttons()->IsDispatchButtonDisplayed(1));
    EXPECT_TRUE(RunUntil([&] { return Tappable(1); }));
}

// A drag that starts while the groups are still swapping changes nothing; a drag shorter than the
// threshold swaps nothing.
TEST_F(HudBattle, DragDuringASwapAndShortDragsDoNothing) {
    Start(Party(7));
    const int swaps = SEPlays(DispatchButtonUI::SwapSE);
    const float threshold = SwapInput()->swapThreshold;
    driver->Drag(kDragStart, kDragStart + engine::Vector2(0, threshold - 5), 4);
    EXPECT_EQ(SEPlays(DispatchButtonUI::SwapSE), swaps);
    EXPECT_FALSE(Buttons()->IsSwapping());

    engine::Input& input = driver->input();
    input.BeginTouch(0, kDragStart);
    driver->Step();
    input.MoveTouch(0, kDragStart + engine::Vector2(0, threshold));
    driver->Step();
    input.EndTouch(0);
    driver->Step();
    ASSERT_TRUE(Buttons()->IsSwapping());
    input.BeginTouch(0, kDragStart);
    driver->Step();
    input.MoveTouch(0, kDragStart - engine::Vector2(0, 2 * threshold));
    driver->Step();
    input.EndTouch(0);
    driver->Step();
    ASSERT_TRUE(RunUntil([&] { return !Buttons()->IsSwapping(); }, 60));
    EXPECT_EQ(SEPlays(DispatchButtonUI::SwapSE), swaps + 1);
    EXPECT_TRUE(Button(5)->IsFront()) << "the second drag did not swap back";
}

// Exactly five buttons fill the first group; the second is shown empty and nothing swaps.
TEST_F(HudBattle, FiveButtonsMakeOneGroupAndNoSwap) {
    Start(Party(5));
    ASSERT_EQ(Buttons()->DispatchButtonCount(), 5);
    EXPECT_EQ(Buttons()->groups[0]->DispatchButtonList().size(), 5u);
    EXPECT_TRUE(Shown(Buttons()->groups[1]));
    EXPECT_TRUE(Buttons()->groups[1]->DispatchButtonList().empty());
    const int swaps = SEPlays(DispatchButtonUI::SwapSE);
    driver->Drag(kDragStart, kDragStart + engine::Vector2(0, 300), 8);
    driver->Step(15);
    EXPECT_EQ(SEPlays(DispatchButtonUI::SwapSE), swaps);
    EXPECT_TRUE(Button(0)->IsFront());
}

// The stored style is applied when the battle begins: two rows show every button in front with the
// two-row zoom pivot and ignore drags; a value that is no style leaves the groups and the pivot as the
// scene placed them.
struct StoredStyleCase {
    const char* name;
    int stored;
    bool everyButtonInFront;
    bool allDisplayed;
};

class StoredStyle : public HudBattle, public ::testing::WithParamInterface<StoredStyleCase> {};

TEST_P(StoredStyle, IsAppliedWhenTheBattleBegins) {
    const StoredStyleCase& c = GetParam();
    engine::Vector3 placed1, placed2;
    float placedPivot = 0;
    Start(Party(7), [&](BattleSceneSettings&) { Prefs::Set(PrefsKeys::DispatchButtonUIStyle, c.stored); });
    auto* templ = headless->Engine().Get<engine::Resources>().Load<engine::GameObject>(BattleUITemplates::BattleUIPath);
    const DispatchButtonUI* authored = templ->GetComponent<BattleUI>()->dispatchButtonUI.Get();
    placed1 = authored->groups[0]->transform()->EffectiveLocalPosition();
    placed2 = authored->groups[1]->transform()->EffectiveLocalPosition();
    placedPivot = cameraPivotBeforeReset;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Button(i)->IsFront(), c.everyButtonInFront || i < 5) << "button " << i;
        EXPECT_EQ(Buttons()->IsDispatchButtonDisplayed(i), c.allDisplayed) << "button " << i;
    }
    const int swaps = SEPlays(DispatchButtonUI::SwapSE);
    driver->Drag(kDragStart, kDragStart + engine::Vector2(0, 300), 8);
    driver->Step(15);
    EXPECT_EQ(SEPlays(DispatchButtonUI::SwapSE), swaps);
    engine::Vector3 at1 = Buttons()->groups[0]->transform()->EffectiveLocalPosition();
    engine::Vector3 at2 = Buttons()->groups[1]->transform()->EffectiveLocalPosition();
    if (c.stored == 1) {
        EXPECT_EQ(at1, Buttons()->anchorForTwoRowsStyle[0]->EffectiveLocalPosition());
        EXPECT_EQ(at2, Buttons()->anchorForTwoRowsStyle[1]->EffectiveLocalPosition());
        EXPECT_FLOAT_EQ(camera->ZoomPivotY(), hud->zoomPivotYForTwoRowsStyle);
    } else {
        EXPECT_EQ(at1, placed1);
        EXPECT_EQ(at2, placed2);
        EXPECT_FLOAT_EQ(camera->ZoomPivotY(), placedPivot);
    }
}

INSTANTIATE_TEST_SUITE_P(HudBattle, StoredStyle,
                         ::testing::Values(StoredStyleCase{"TwoRows", 1, true, true},
                                           StoredStyleCase{"NoStyle", 7, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
