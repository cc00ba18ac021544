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
