// The library detail over the sample content, offline: paging with the arrows and swipes through the
// list it was opened with, the four reused pages, the evolution steps, the single-character ways in
// and the preview modes of a loaded character.
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "engine/Graphic.h"
#include "engine/Skeleton.h"
#include "screens/roster/StatusGaugeView.h"
#include "screens/roster/StatusView.h"

namespace librarytest {
namespace {

using Anim = game::LibraryDetailAnimationController::LibraryAnimType;

class LibraryDetail : public LibraryTest {
public:
    // Opens the enemy tab with those enemies met and taps the entry.
    void OpenEnemyEntry(const std::vector<int>& met, int index) {
        MeetEnemies(met);
        OpenList();
        ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
        run->Step(3);
        ASSERT_TRUE(TapSlot(false, index / 6, index % 6));
        ASSERT_TRUE(WaitForDetail());
    }
    // Pushes the detail as the list does, with entries of the met enemies.
    void PushEnemyList(int count, int index) {
        MeetEnemies({101, 102, 103, 104, 105, 106, 107, 108, 109, 110});
        auto entries = game::LibraryEntries::Enemies(game::LibraryListSceneData::Take());
        entries.resize(static_cast<size_t>(count));
        auto arguments = std::make_shared<game::SceneArguments>();
        arguments->SetBool("is_follower", false);
        arguments->SetInt("data_index", index);
        arguments->SetObject("library_data_list", std::make_shared<game::LibraryDataList>(entries));
        arguments->SetObject("library_record_data", std::make_shared<game::LibraryRecordData>());
        run->stacker->Push("LibraryDetail", arguments);
        ASSERT_TRUE(WaitForDetail());
    }

    // Pops the detail pushed straight over the stand-in home screen.
    void CloseDetail() {
        run->stacker->Pop(2);
        ASSERT_TRUE(run->RunUntilScreen("Home"));
    }
    game::ScrollSnap* Snap() { return Detail()->charaScrollView->scrollerSnap.Get(); }
    bool Wraps() { return Snap()->wrapAround; }
    bool LeftArrow() { return Shown("LibraryDetail/LeftArrow"); }
    bool RightArrow() { return Shown("LibraryDetail/RightArrow"); }
    game::LibraryDetailCharaCellView* Page() { return Detail()->charaScrollView->GetCurrentCharaCellView(); }
    // The current page's character's animation track, none without one.
    const engine::TrackEntry* PageTrack() {
        auto* page = Page();
        auto* graphic = page && page->skeletonPlayer ? page->skeletonPlayer->gameObject()->GetComponent<engine::SkeletonGraphic>()
                                                     : nullptr;
        return graphic && graphic->state() ? graphic->state()->GetCurrent(0) : nullptr;
    }
    // What the current page's character plays, empty without one.
    std::string PageAnimation() {
        auto* page = Page();
        auto* graphic = page && page->skeletonPlayer ? page->skeletonPlayer->gameObject()->GetComponent<engine::SkeletonGraphic>()
                                                     : nullptr;
        auto* entry = graphic && graphic->state() ? graphic->state()->GetCurrent(0) : nullptr;
        return entry ? entry->AnimationName() : "";
    }
    bool Shadow() { return Page()->skeletonPlayerShadow->activeSelf(); }

    [[nodiscard]] testing::AssertionResult Arrow(const char* label) {
        auto result = Tap(label);
        if (!result) return result;
        if (!WaitIdle()) return testing::AssertionFailure() << "the page change did not end";
        return testing::AssertionSuccess();
    }
};

// Five entries: the first opens on page 0 without a left arrow, the last on page 3 without a right
// one; wrapping is off at both.
TEST_F(LibraryDetail, OpensAtTheEndsOfTheListOnTheOuterPages) {
    PushEnemyList(5, 0);
    EXPECT_FALSE(LeftArrow());
    EXPECT_TRUE(RightArrow());
    EXPECT_FALSE(Wraps());
    EXPECT_EQ(Snap()->GetCellIndex(), 0);
    EXPECT_EQ(ShownName(), "ひとつめこぞう");
    CloseDetail();

    auto entries = game::LibraryEntries::Enemies(game::LibraryListSceneData::Take());
    auto arguments = std::make_shared<game::SceneArguments>();
    entries.resize(5);
    arguments->SetBool("is_follower", false);
    arguments->SetInt("data_index", 4);
    arguments->SetObject("library_data_list", std::make_shared<game::LibraryDataList>(entries));
    arguments->SetObject("library_record_data", std::make_shared<game::LibraryRecordData>());
    run->stacker->Push("LibraryDetail", arguments);
    ASSERT_TRUE(WaitForDetail());
    EXPECT_TRUE(LeftArrow());
    EXPECT_FALSE(RightArrow());
    EXPECT_FALSE(Wraps());
    EXPECT_EQ(Snap()->GetCellIndex(), 3);
    EXPECT_EQ(ShownName(), "ひかりだま");
}

// 1, 2, 3, 4 and 10 entries make 1, 2, 3, 4 and 4 pages.
TEST_F(LibraryDetail, MakesAtMostFourPages) {
    for (auto [entries, pages] : std::vector<std::pair<int, size_t>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {10, 4}}) {
        SCOPED_TRACE(entries);
        Sql("DELETE FROM UserEnemyLibrary");
        PushEnemyList(entries, 0);
        EXPECT_EQ(Detail()->charaScrollView->GetCellViewList().size(), pages);
        EXPECT_EQ(Snap()->LayoutElementCount(), static_cast<int>(pages));
        CloseDetail();
    }
}

// Opened from the list on entry 2 of 6: wrapping on; the left arrow leads to entry 1 (wrapping off)
// and entry 0 (no left arrow); the right arrow then walks every entry to the last, each on the page
// in view.
TEST_F(LibraryDetail, ArrowsPageThroughTheListWithWrappingInTheMiddle) {
    OpenEnemyEntry({101, 102, 103, 104, 105, 106}, 2);
    const std::vector<std::string> names = {"ひとつめこぞう", "からかさ", "ちょうちんおばけ", "つのうさぎ", "ひかりだま", "やみいぬ"};
    EXPECT_EQ(ShownName(), names[2]);
    EXPECT_TRUE(Wraps());
    EXPECT_EQ(Snap()->GetCellIndex(), 1);
    ASSERT_TRUE(Arrow("◀"));
    EXPECT_EQ(ShownName(), names[1]);
    EXPECT_FALSE(Wraps());
    EXPECT_TRUE(LeftArrow());
    ASSERT_TRUE(Arrow("◀"));
    EXPECT_EQ(ShownName(), names[0]);
    EXPECT_FALSE(LeftArrow());
    for (int i = 1; i < 6; ++i) {
        ASSERT_TRUE(Arrow("▶")) << i;
        EXPECT_EQ(ShownName(), names[i]);
        EXPECT_EQ(Page()->currentSkeletonResourcePath, "Normal/Character_0010" + std::to_string(i + 1)) << i;
        EXPECT_EQ(Wraps(), i == 2 || i == 3) << i;
    }
    EXPECT_FALSE(RightArrow());
    EXPECT_EQ(Snap()->GetCellIndex(), 3);
}

// A swipe pages like the arrow, and an arrow tapped while the swipe still settles does nothing.
TEST_F(LibraryDetail, ASwipePagesAndBlocksTheArrowsUntilItSettles) {
    OpenEnemyEntry({101, 102, 103, 104, 105, 106}, 0);
    auto centre = run->driver.ScreenPointOf(run->driver.Find("LibraryDetail/Pages"));
    ASSERT_TRUE(centre.has_value());
    run->driver.Flick(*centre, {centre->x - 300, centre->y}, 3);
    EXPECT_FALSE(game::LibraryDetailInputStatus::IsOperation()) << "the pages still glide";
    ASSERT_TRUE(Tap("▶"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ShownName(), "からかさ") << "one page on, not two";
}

// A character whose skeleton cannot be loaded: the page counts as loaded and shows neither the
// character nor its shadow nor the preview buttons; the arrow's page change still ends, and the next
// character is previewed again.
TEST_F(LibraryDetail, ACharacterThatCannotLoadLetsThePagesMoveOn) {
    Sql("UPDATE Enemy SET spine_path = 'Normal/Character_00102_Thumbnail' WHERE id = 102");  // a bundle without skeleton data
    OpenEnemyEntry({101, 102, 103}, 0);
    ASSERT_TRUE(Shown("LibraryDetail/Preview"));
    ASSERT_TRUE(Arrow("▶"));
    EXPECT_EQ(ShownName(), "からかさ");
    EXPECT_FALSE(Page()->IsSkeletonCharaResource());
    EXPECT_FALSE(Page()->skeletonPlayerShadow->activeSelf());
    EXPECT_FALSE(Shown("LibraryDetail/Preview"));
    ASSERT_TRUE(Arrow("▶"));
    EXPECT_EQ(ShownName(), "ちょうちんおばけ");
    EXPECT_TRUE(Page()->IsSkeletonCharaResource());
    EXPECT_TRUE(Page()->skeletonPlayerShadow->activeSelf());
    EXPECT_TRUE(Shown("LibraryDetail/Preview"));
    EXPECT_EQ(PageAnimation(), "wait");
    ASSERT_TRUE(Arrow("◀"));
    EXPECT_EQ(ShownName(), "からかさ");
    EXPECT_FALSE(Page()->IsSkeletonCharaResource());
    EXPECT_FALSE(Shown("LibraryDetail/Preview"));
}

// A follower whose skeleton cannot be loaded stays away when its page comes back to it after the
// hint of a later form: no character, no shadow, no preview buttons.
TEST_F(LibraryDetail, ACharacterThatCannotLoadStaysAwayWhenItsPageComesBack) {
    MarkRead(1);
    Sql("UPDATE Follower SET spine_path = 'Normal/Character_00001_Thumbnail' WHERE id = 1");  // no skeleton data
    OpenList();
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(WaitForDetail());
    ASSERT_FALSE(Page()->IsSkeletonCharaResource());
    ASSERT_FALSE(Shadow());
    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step2"));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(Page()->notGetDispArea->activeInHierarchy());
    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step0"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ShownName(), "ちびおに");
    EXPECT_FALSE(Page()->notGetDispArea->activeInHierarchy());
    EXPECT_FALSE(Page()->IsSkeletonCharaResource());
    EXPECT_FALSE(Shadow()) << "no shadow without its character";
    EXPECT_FALSE(Shown("LibraryDetail/Preview"));
}

// A form chosen again while its character is still on its way counts as loaded only once it has
// arrived, and then takes the preview mode: with the walk on, it walks.
TEST_F(LibraryDetail, AFormChosenAgainWhileItsCharacterIsOnItsWayWaitsForIt) {
    MarkRead(1);
    Register(2, true);
    OpenList();
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(WaitForDetail());
    ASSERT_TRUE(TapObject("LibraryDetail/Preview/MoveToggle"));
    ASSERT_EQ(PageAnimation(), "move");
    HoldDownloads();
    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step1"));
    ASSERT_TRUE(run->RunUntil([this] { return DownloadHeld(); }));
    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step2"));
    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step1"));
    run->Step(3);
    EXPECT_FALSE(Page()->IsCharaLoadComplete) << "its character has not arrived";
    ReleaseDownloads();
    ASSERT_TRUE(DownloadsDone());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ShownName(), "あかおに");
    EXPECT_EQ(Page()->currentResource, "Normal/Character_00002");
    EXPECT_EQ(PageAnimation(), "move");
    EXPECT_TRUE(Shadow());
}

// The back key leaves the detail while its first character is still on its way: the appearance, which
// waits for that character, ends with the screen, and the list comes back and leads on.
TEST_F(LibraryDetail, LeavingWhileTheFirstCharacterLoadsEndsTheAppearanceWithTheScreen) {
    MarkRead(1);
    OpenList();
    ASSERT_TRUE(DownloadsDone());
    HoldDownloads();
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(run->RunUntil([this] { return OnTop("LibraryDetail") && DownloadHeld(); }));
    ASSERT_FALSE(Page()->IsCharaLoadComplete) << "the character is still on its way";
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] { return OnTop("Library") && Detail() == nullptr; }));
    run->Step(5);
    ReleaseDownloads();
    ASSERT_TRUE(DownloadsDone());
    EXPECT_EQ(run->Screens().back(), "Library");
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(WaitForDetail());
    EXPECT_EQ(ShownName(), "ちびおに");
}

// An attack that is still playing when the page changes lets the next character attack to its end:
// the first character's attack ending meanwhile does not cut it short.
TEST_F(LibraryDetail, TheNextCharacterAttacksToTheEndOfItsOwnAttack) {
    OpenEnemyEntry({101, 102, 103}, 0);
    ASSERT_TRUE(Tap("攻撃"));
    ASSERT_EQ(PageAnimation(), "attack");
    ASSERT_TRUE(Arrow("▶"));
    ASSERT_EQ(ShownName(), "からかさ");
    ASSERT_EQ(PageAnimation(), "attack");
    float played = 0, duration = 0;
    ASSERT_TRUE(run->RunUntil([this] { return PageAnimation() == "wait"; }, {300}, [&] {
        if (const engine::TrackEntry* track = PageTrack(); track && track->AnimationName() == "attack") {
            played = track->trackTime;
            duration = track->animation->duration;
        }
    }));
    EXPECT_GT(duration, 0);
    EXPECT_GE(played, duration - 1.0f / 30) << "the attack played to its end";
    EXPECT_EQ(Detail()->animationController->attackAnimationBtnImg->color, Detail()->animationController->defaultBtnColor);
}

// Group 1 with its first form read and its second unread: the step row shows the first form in its
// own colours, the second with NEW, the third as the hidden character; offline, choosing the second
// shows it without a request and keeps its NEW; the third shows its how-to-get hint and no preview.
TEST_F(LibraryDetail, StepThumbnailsFollowTheLibraryRows) {
    MarkRead(1);
    Register(2, false);
    OpenList();
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(WaitForDetail());
    auto* info = Detail()->charaInfoView.Get();
    EXPECT_EQ(Look(info->GetLibraryThumbnail(0)), (Thumb{true, false, false, false}));
    EXPECT_EQ(Look(info->GetLibraryThumbnail(1)), (Thumb{true, false, false, true}));
    EXPECT_EQ(Look(info->GetLibraryThumbnail(2)), (Thumb{true, true, false, false}));
    EXPECT_EQ(info->GetLibraryThumbnail(3), nullptr);
    EXPECT_TRUE(Shown("LibraryDetail/Preview"));

    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step1"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ShownName(), "あかおに");
    EXPECT_EQ(Page()->currentSkeletonResourcePath, "Normal/Character_00002");
    EXPECT_TRUE(Look(info->GetLibraryThumbnail(1)).isNew);
    EXPECT_FALSE(Detail()->IsRewardPending());

    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step2"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ShownName(), "おおおに");
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->notGetDispArea->activeInHierarchy()) << "the page in view shows the hint";
    EXPECT_FALSE(Page()->charaSkeletonArea->activeSelf());
    EXPECT_EQ(Page()->getPlaceLbl->text, "ガチャやステージで手に入る");
    EXPECT_FALSE(Shown("LibraryDetail/Preview"));

    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step2"));
    run->Step(2);
    EXPECT_EQ(ShownName(), "おおおに") << "the same step again changes nothing";
}

// The character detail dialog's way in with an evolved form: one page, no thumbnails, no arrows, the
// rarity shown. The enemy detail box's way in: the enemy background, no rarity, no level note.
TEST_F(LibraryDetail, OneCharacterWaysIn) {
    Register(2, true);
    OpenDetailFor(2, true);
    EXPECT_EQ(ShownName(), "あかおに");
    EXPECT_EQ(Detail()->charaScrollView->GetCellViewList().size(), 1u);
    EXPECT_FALSE(Shown("LibraryDetail/InfoPanel/Steps"));
    EXPECT_FALSE(LeftArrow());
    EXPECT_FALSE(RightArrow());
    // The rarity reads as the roster writes it.
    EXPECT_TRUE(Shown("LibraryDetail/InfoPanel/Rarity/Rarity1"));
    ASSERT_NE(run->driver.Find("LibraryDetail/InfoPanel/Rarity/Rarity1"), nullptr);
    EXPECT_EQ(run->driver.Find("LibraryDetail/InfoPanel/Rarity/Rarity1")->GetComponent<engine::Text>()->text, "ノーマル");
    for (const char* other : {"Rarity2", "Rarity3", "Rarity4", "Rarity5"})
        EXPECT_FALSE(Shown(std::string("LibraryDetail/InfoPanel/Rarity/") + other)) << other;
    EXPECT_TRUE(Shown("LibraryDetail/FollowerBg"));
    EXPECT_TRUE(Shown("LibraryDetail/StatusPanel/CharaLevelHelp"));
    CloseDetail();

    OpenDetailFor(103, false);
    EXPECT_EQ(ShownName(), "ちょうちんおばけ");
    EXPECT_TRUE(Shown("LibraryDetail/EnemyBg"));
    EXPECT_FALSE(Shown("LibraryDetail/FollowerBg"));
    EXPECT_FALSE(Shown("LibraryDetail/InfoPanel/Rarity"));
    EXPECT_FALSE(Shown("LibraryDetail/StatusPanel/CharaLevelHelp"));
    EXPECT_FALSE(Shown("LibraryDetail/InfoPanel/Steps"));
    EXPECT_TRUE(Shown("LibraryDetail/Preview")) << "a met enemy's character is previewed";
}

// The status panel: a follower's numbers at level 30, whatever level the player's own follower has,
// with its dispatch cost and cooldown; an enemy's numbers as recorded, without either.
TEST_F(LibraryDetail, TheStatusPanelShowsFollowersAtLevelThirtyAndEnemiesAsRecorded) {
    OpenDetailFor(1, true);
    game::StatusView* status = Detail()->charaStatusView->charaStatusView.Get();
    EXPECT_EQ(status->hpGaugeView->valueText->text, "2040") << "300 at level 1";
    EXPECT_EQ(status->maxPowerGaugeView->valueText->text, "272") << "40 at level 1";
    EXPECT_TRUE(status->dispatchCostViewRoot->activeSelf());
    EXPECT_EQ(status->dispatchCostValueText->text, "150");
    EXPECT_TRUE(status->dispatchCooldownSecondsGaugeView->viewRoot->activeSelf());
    CloseDetail();

    OpenDetailFor(103, false);
    status = Detail()->charaStatusView->charaStatusView.Get();
    EXPECT_EQ(status->hpGaugeView->valueText->text, "200");
    EXPECT_EQ(status->maxPowerGaugeView->valueText->text, "30");
    EXPECT_FALSE(status->dispatchCostViewRoot->activeSelf());
    EXPECT_FALSE(status->dispatchCooldownSecondsGaugeView->viewRoot->activeSelf());
}

// Attack plays once and ends in wait, switching the walk off first; damage loops for three seconds;
// with the walk on, the next character walks too.
TEST_F(LibraryDetail, PreviewModesCarryOverToTheNextCharacter) {
    OpenEnemyEntry({101, 102, 103}, 0);
    auto* animation = Detail()->animationController.Get();
    ASSERT_EQ(PageAnimation(), "wait");
    ASSERT_TRUE(TapObject("LibraryDetail/Preview/MoveToggle"));
    EXPECT_EQ(PageAnimation(), "move");
    EXPECT_TRUE(animation->isMoveIconRotate);

    ASSERT_TRUE(Tap("攻撃"));
    EXPECT_EQ(PageAnimation(), "attack");
    EXPECT_FALSE(animation->moveAnimationToggle->isOn()) << "the walk is switched off";
    EXPECT_FALSE(animation->isMoveIconRotate);
    EXPECT_EQ(animation->attackAnimationBtnImg->color, animation->animationPlayingBtnColor);
    ASSERT_TRUE(run->RunUntil([this] { return PageAnimation() == "wait"; }, {300}));
    EXPECT_EQ(animation->attackAnimationBtnImg->color, animation->defaultBtnColor);

    ASSERT_TRUE(Tap("ダメージ"));
    EXPECT_EQ(PageAnimation(), "damage");
    run->Step(80);
    EXPECT_EQ(PageAnimation(), "damage") << "still within three seconds";
    run->Step(15);
    EXPECT_EQ(PageAnimation(), "wait");

    ASSERT_TRUE(TapObject("LibraryDetail/Preview/MoveToggle"));
    ASSERT_TRUE(Arrow("▶"));
    EXPECT_EQ(ShownName(), "からかさ");
    EXPECT_EQ(PageAnimation(), "move");
    EXPECT_EQ(animation->CurrentAnimType, Anim::MOVE);
}

}  // namespace
}  // namespace librarytest
