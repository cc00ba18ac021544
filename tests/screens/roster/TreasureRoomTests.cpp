// The treasure room over the sample content and fixture progress rows: the percentages, titles,
// stage lines and progress the player reads, the page opened for a given stage, the arrows, the
// swipe and the tabs, and the maps with no or one effect group. Every move is a tap or a drag
// through the UI driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RosterTestSupport.h"
#include "data/MasterStages.h"
#include "engine/Resources.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/SceneArguments.h"
#include "screens/header/HeaderScene.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/roster/TreasureGroupTab.h"
#include "screens/roster/TreasureRoomScene.h"
#include "screens/roster/TreasureRoomSceneController.h"

namespace {

using game::DatabaseAccess;
using game::TreasureRoomSceneController;
using game::TreasureStatus;

class TreasureRoom : public rostertest::RosterRun {
protected:
    void RegisterScreens() override {
        RosterRun::RegisterScreens();
        game::HeaderScene::Register();
        game::TreasureRoomScene::Register();
    }

    static void Progress(int stageId, int level, TreasureStatus status) { AddStageProgress(stageId, level, true, status); }
    static void Sql(const std::string& text) { ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(text)) << text; }

    // The room pushed as the stage select pushes it, until it is up.
    TreasureRoomSceneController* Enter(int stageMapId, std::optional<int> stageId = std::nullopt) {
        auto arguments = std::make_shared<game::SceneArguments>();
        arguments->SetInt(TreasureRoomSceneController::ArgumentsKey::StageMapID, stageMapId);
        if (stageId) arguments->SetInt(TreasureRoomSceneController::ArgumentsKey::StageID, *stageId);
        run->stacker->Push(TreasureRoomSceneController::SceneName, arguments);
        EXPECT_TRUE(run->RunUntil([this] {
            return run->Screens() == std::vector<std::string>{"Management", "TreasureRoom"} && run->Settled();
        }, {300}));
        room = run->stacker->FindSceneController<TreasureRoomSceneController>();
        return room;
    }

    game::TreasureGroupCellView* Page(int index) {
        for (auto* cell : room->scrollerController->scroller->ActiveCells())
            if (cell->dataIndex() == index) return static_cast<game::TreasureGroupCellView*>(cell);
        return nullptr;
    }
    // Each shown line of a page as "stage / treasure / grade".
    std::vector<std::string> Lines(int index) {
        std::vector<std::string> lines;
        game::TreasureGroupCellView* page = Page(index);
        if (!page) return lines;
        for (const auto& view : page->views)
            if (view->gameObject()->activeSelf())
                lines.push_back(view->stageName->text + " / " + view->treasureName->text + " / " +
                                (view->treasureImage->sprite ? view->treasureImage->sprite->name : std::string()));
        return lines;
    }
    game::TreasureGroupTab* Tab(int index) {
        return room->tabsArea->tabController->GetTabComponent<game::TreasureGroupTab>(index);
    }
    std::vector<bool> TabsShown() {
        std::vector<bool> shown;
        for (int i = 0; i < game::TreasureRoomScene::TabCount; ++i) shown.push_back(Tab(i)->gameObject()->activeSelf());
        return shown;
    }
    int SelectedTab() {
        const auto& tabs = room->tabsArea->tabController->TabList();
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i]->Selected()) return static_cast<int>(i);
        return -1;
    }
    std::pair<bool, bool> Arrows() { return {room->leftArrow->activeSelf(), room->rightArrow->activeSelf()}; }
    // A drag across the pager, right to left for the next page (dx < 0).
    void Swipe(float dx) {
        std::optional<engine::Vector2> centre = run->driver.ScreenPointOf(room->scrollerController->gameObject());
        ASSERT_TRUE(centre.has_value());
        run->Drag(*centre, *centre + engine::Vector2{dx, 0}, 10);
        run->Step(30);
    }
    // The shop pushed over the room, as the header opens it, and closed again, until the room is back.
    [[nodiscard]] testing::AssertionResult ShopAndBack() {
        run->stacker->Push("Shop");
        if (!run->RunUntil([this] { return run->Screens().size() == 3 && run->Settled(); }, {300}))
            return testing::AssertionFailure() << "the shop did not come up";
        run->stacker->Pop(2);
        if (!run->RunUntil([this] { return run->Screens().size() == 2 && run->Settled(); }, {300}))
            return testing::AssertionFailure() << "the shop did not close";
        room = run->stacker->FindSceneController<TreasureRoomSceneController>();
        if (!room) return testing::AssertionFailure() << "the room is gone";
        return testing::AssertionSuccess();
    }
    bool Settle() {
        return run->RunUntil([this] { return !room->scrollerController->isJumping; }, {60});
    }

    TreasureRoomSceneController* room = nullptr;
};

TEST_F(TreasureRoom, ShowsEachGroupsShareTitleLinesAndTheProgress) {
    // Stage 1 holds Great at level 2 over Bad at level 1: the best row counts.
    Progress(1, 1, TreasureStatus::Bad);
    Progress(1, 2, TreasureStatus::Great);
    Progress(2, 1, TreasureStatus::Normal);
    Progress(3, 1, TreasureStatus::Bad);
    Progress(4, 1, TreasureStatus::Not);
    ASSERT_NE(Enter(1), nullptr);

    EXPECT_EQ(room->tabsArea->chapterName->text, "はじまりの道");
    EXPECT_EQ(room->tabsArea->treasureProgressTitle->text, "最高のお宝");
    EXPECT_EQ(room->tabsArea->treasureProgress->text, "1/5");
    EXPECT_EQ(TabsShown(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(SelectedTab(), 0);

    // (3 + 2 + 1) / 9 rounds up to 67 %.
    ASSERT_NE(Page(0), nullptr);
    EXPECT_EQ(Page(0)->treasureEffectTitle->text, "魂の壺  <color=yellow>67%発動</color>");
    EXPECT_EQ(Page(0)->treasureEffectDescription->text, "魂がたまるスピードが上がる");
    EXPECT_EQ(Page(0)->treasureEffectImage->color, engine::Color::white());
    EXPECT_EQ(Lines(0), (std::vector<std::string>{"村の入り口 / 村の入り口のお宝 / TreasureGreat",
                                                  "田んぼ道 / 田んぼ道のお宝 / TreasureNormal",
                                                  "古い神社 / 古い神社のお宝 / TreasureBad"}));
    EXPECT_TRUE(Tab(0)->PercentageHolder->activeSelf());
    EXPECT_EQ(Tab(0)->Percentage->text, "67");
    EXPECT_EQ(Tab(0)->TreasureEffectImage->color, engine::Color::white());
    // A stage without treasure yet, and one never played: the effect is not active.
    EXPECT_FALSE(Tab(1)->PercentageHolder->activeSelf());
    EXPECT_EQ(Tab(1)->Percentage->text, "");
    EXPECT_EQ(Tab(1)->TreasureEffectImage->color, engine::Color::black());
    EXPECT_EQ(Arrows(), std::make_pair(false, true));

    // A swipe to the second page selects its tab.
    Swipe(-400);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 1);
    EXPECT_EQ(SelectedTab(), 1);
    EXPECT_EQ(Arrows(), std::make_pair(true, false));
    ASSERT_NE(Page(1), nullptr);
    EXPECT_EQ(Page(1)->treasureEffectTitle->text, "？？？");
    EXPECT_EQ(Page(1)->treasureEffectImage->color, engine::Color::black());
    const std::string stage4 = game::DatabaseAccess::SelectFrom<game::Stage>().ToList().at(3).name;
    EXPECT_EQ(Lines(1), (std::vector<std::string>{stage4 + " / ？？？ / TreasureNot", "？？？ / ？？？ / TreasureNot"}));

    // A short drag springs back; a tap on the first tab goes back to it.
    Swipe(-10);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 1);
    ASSERT_TRUE(run->driver.Press(Tab(0)->gameObject()));
    run->Step();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 0);
    EXPECT_EQ(Arrows(), std::make_pair(false, true));
}

TEST_F(TreasureRoom, TheTabsWaitForAJumpToEndAndASwipeRightGoesBack) {
    ASSERT_NE(Enter(1), nullptr);
    ASSERT_TRUE(Settle());
    // A tap on the second tab glides there; the first tab, tapped while it glides, is not taken.
    ASSERT_TRUE(run->driver.Press(Tab(1)->gameObject()));
    run->Step();
    ASSERT_TRUE(room->scrollerController->isJumping);
    EXPECT_TRUE(run->driver.Press(Tab(0)->gameObject()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 1);
    EXPECT_EQ(SelectedTab(), 1);
    EXPECT_EQ(Arrows(), std::make_pair(true, false));

    // A drag to the right goes back to the first page and its tab.
    Swipe(400);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 0);
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(Arrows(), std::make_pair(false, true));
    EXPECT_NE(Page(0), nullptr) << "the first page is in view";
}

struct StageJump {
    const char* name;
    std::optional<int> stageId;
    int index;
};

void PrintTo(const StageJump& c, std::ostream* out) { *out << c.name; }

class TreasureRoomJump : public TreasureRoom, public testing::WithParamInterface<StageJump> {};

TEST_P(TreasureRoomJump, OpensAtTheGroupOfTheStage) {
    // A third group on map 1 listing stages 5 and 1: stage 5 is found first in the second group.
    Sql("INSERT INTO StageMapTreasureEffect (id, stage_map_id, name, description, treasure_effect_resource_id, stage_id_1, "
        "stage_id_2, treasure_effect_type, treasure_effect_value) VALUES (9, 1, '試しの鏡', 'テスト', 3, 5, 1, 1, 1)");
    ASSERT_NE(Enter(1, GetParam().stageId), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(room->scrollerController->CurrentIndex(), GetParam().index);
    EXPECT_EQ(SelectedTab(), GetParam().index);
    ASSERT_NE(Page(GetParam().index), nullptr) << "the page of the group is in view";
    const std::pair<bool, bool> arrows[] = {{false, true}, {true, true}, {true, false}};
    EXPECT_EQ(Arrows(), arrows[GetParam().index]);
    // Stage 1 is listed twice and counted twice.
    EXPECT_EQ(room->tabsArea->treasureProgress->text, "0/7");
}

INSTANTIATE_TEST_SUITE_P(Stages, TreasureRoomJump,
                         testing::Values(StageJump{"FirstGroup", 2, 0}, StageJump{"SecondGroup", 5, 1},
                                         StageJump{"UnlistedStage", 42, 0}, StageJump{"NoStage", std::nullopt, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreasureRoom, AMapWithOneGroupHidesBothArrowsAndTakesNoSwipe) {
    ASSERT_NE(Enter(3), nullptr);
    EXPECT_EQ(room->tabsArea->chapterName->text, "週末の宝島");
    EXPECT_EQ(TabsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Arrows(), std::make_pair(false, false));
    Swipe(-400);
    run->Step(30);
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 0);
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(Arrows(), std::make_pair(false, false));
}

TEST_F(TreasureRoom, AnUnknownMapShowsAnEmptyChapterAndNoGroups) {
    ASSERT_NE(Enter(99, 1), nullptr);
    EXPECT_EQ(room->tabsArea->chapterName->text, "");
    EXPECT_EQ(room->tabsArea->treasureProgress->text, "0/0");
    EXPECT_EQ(TabsShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(room->scrollerController->scroller->ActiveCells().empty());
    EXPECT_EQ(Arrows(), std::make_pair(false, false));
    Swipe(-400);
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 0);
}

TEST_F(TreasureRoom, ShowsACopyOfTheCaptureUnderTheHeaderTitleWithItsMusicAndDropsTheCopyOnLeaving) {
    auto* music = Engine().Get<engine::Resources>().Load<game::AudioRequest>("resources:///AudioRequests/BGM_003/BGM_003");
    ASSERT_NE(music, nullptr);
    run->audio->AddRequest(*music);
    game::BluredScreenCapturerSceneController* capturer = StartCapturer();
    ASSERT_NE(capturer, nullptr);
    // The capture the stage select takes before it pushes the room.
    const std::shared_ptr<engine::RenderTexture> captured = Capture(capturer);
    ASSERT_TRUE(captured && captured->IsCreated());

    ASSERT_NE(Enter(1), nullptr);
    auto shown = std::dynamic_pointer_cast<engine::RenderTexture>(room->background->texture);
    ASSERT_NE(shown, nullptr) << "the capture is not the background";
    EXPECT_NE(shown, captured) << "the background is the capturer's own texture, not a copy";
    EXPECT_TRUE(shown->IsCreated());
    auto* header = run->stacker->FindSceneController<game::HeaderSceneController>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->SceneName(), "お宝");
    EXPECT_TRUE(run->audio->IsPlaying("BGM_003"));

    const std::weak_ptr<engine::RenderTexture> copy = shown;
    shown.reset();
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Management"} && run->Settled(); }, {300}));
    const std::shared_ptr<engine::RenderTexture> left = copy.lock();
    EXPECT_TRUE(!left || !left->IsCreated()) << "the room's copy outlived it";
    EXPECT_TRUE(captured->IsCreated()) << "leaving released the capturer's result";
}

TEST_F(TreasureRoom, AScreenOverItLeavesTheSameGroupsAndProgress) {
    Progress(1, 1, TreasureStatus::Great);
    ASSERT_NE(Enter(1, 4), nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ShopAndBack());
    EXPECT_EQ(room->tabsArea->treasureProgress->text, "1/5");
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 1);
    EXPECT_NE(Page(1), nullptr) << "the current page is the one in view";
    EXPECT_EQ(Arrows(), std::make_pair(true, false));
}

TEST_F(TreasureRoom, AScreenOverItLeavesThePageThePlayerMovedToAfterOpeningAtAStage) {
    // Opened at stage 4's group, the second; the player goes back to the first before the shop.
    ASSERT_NE(Enter(1, 4), nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(room->scrollerController->CurrentIndex(), 1);
    Swipe(400);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(room->scrollerController->CurrentIndex(), 0);
    ASSERT_TRUE(ShopAndBack());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(room->scrollerController->CurrentIndex(), 0);
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_NE(Page(0), nullptr) << "the current page is the one in view";
    EXPECT_EQ(Arrows(), std::make_pair(false, true));
}

}  // namespace
