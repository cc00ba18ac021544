// The staff credits: the parsing of the roll and the follower list, the roll's cells, the run over real
// frames until the screen pops itself, the standstill at time scale 0, leaving early, and the pair
// rotation (the figures' data is not available here, so every slot's load fails and the roll starts
// without them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "screens/credits/CreditCharaAnimationController.h"
#include "screens/credits/CreditScene.h"
#include "screens/credits/CreditSceneController.h"
#include "screens/credits/CreditScrollView.h"
#include "support/ContentScreenTest.h"

namespace {

using game::CreditDataConfig;
using game::CreditSceneController;
using DataType = CreditDataConfig::DataType;
using ImageType = CreditDataConfig::ImageType;
using Row = CreditDataConfig::CellData;

struct ParseCase {
    std::string text;
    std::vector<Row> rows;
};

class CreditParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CreditParsing, LinesBecomeRowsByTheirFirstField) {
    EXPECT_EQ(CreditSceneController::ParseCreditData(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CreditParsing,
    ::testing::Values(
        ParseCase{"name|相沢 健一|extra", {{DataType::NAME, ImageType::NONE, "相沢 健一"}}},
        ParseCase{"name", {}},
        ParseCase{"Name|Someone", {{DataType::NONE, ImageType::NONE, "Someone"}}},
        ParseCase{"position|ディレクター\r\nspace|\rimage|Quisto_logo\nimage|quisto_logo",
                  {{DataType::POSITION, ImageType::NONE, "ディレクター"},
                   {DataType::SPACE, ImageType::NONE, ""},
                   {DataType::IMAGE, ImageType::QUISTO, "Quisto_logo"},
                   {DataType::IMAGE, ImageType::NONE, "quisto_logo"}}},
        ParseCase{" name|padded\n\nimage|tavrin_logo", {{DataType::NONE, ImageType::NONE, "padded"},
                                                      {DataType::IMAGE, ImageType::TAVRIN, "tavrin_logo"}}}));

TEST(CreditCharacterList, NumbersOneALineAndZeroForWhatDoesNotParse) {
    EXPECT_EQ(CreditSceneController::ParseCreditCharaIDs("1\n12\r\nabc\n\n7x\n16"), (std::vector<int>{1, 12, 0, 0, 0, 16}));
}

class CreditScreen : public test_support::ContentScreenTest {
protected:
    void SetUp() override {
        ContentScreenTest::SetUp();
        CreditSceneController::ResetLists();
    }

    void Open() {
        game::CreditScene::Register();
        StartOnHome();
        run->stacker->Push("Credit");
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Screens() == std::vector<std::string>{"Home", "Credit"} && run->Settled();
        }));
    }
    CreditSceneController* Screen() { return run->stacker->FindSceneController<CreditSceneController>(); }
    engine::ScrollRect* Roll() { return Screen()->creditScrollView->GetScrollRect(); }
    bool RollStarted() { return Screen() && Screen()->IsScrolling(); }
};

TEST_F(CreditScreen, TheRollShowsItsRowsAndLogosAndTakesNoHeightForRowsWithoutContent) {
    Open();
    game::CreditScrollView* view = Screen()->creditScrollView.Get();
    const std::vector<Row>& rows = view->Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), (Row{DataType::IMAGE, ImageType::TAVRIN, "tavrin_logo"}));
    EXPECT_FLOAT_EQ(view->HeightOf(Row{DataType::IMAGE, ImageType::NONE, "unknown_logo"}), 0);
    EXPECT_EQ(view->TemplateOf(Row{DataType::IMAGE, ImageType::NONE, "unknown_logo"}), view->spaceCell.Get());
    EXPECT_FLOAT_EQ(view->HeightOf(Row{DataType::NONE, ImageType::NONE, "x"}), 0);
    EXPECT_GT(view->HeightOf(Row{DataType::NAME, ImageType::NONE, "x"}), 0);
    for (int logo = 1; logo <= 6; ++logo)
        EXPECT_EQ(view->TemplateOf(Row{DataType::IMAGE, static_cast<ImageType>(logo), ""}),
                  view->logoCells[static_cast<size_t>(logo - 1)].Get());
    // The first cells on the screen: the first logo, a spacer, then the producer's heading and name.
    std::vector<std::string> texts;
    for (auto* cell : view->scroller->ActiveCells())
        if (auto* shown = dynamic_cast<game::CreditCellView*>(cell); shown && shown->textLbl)
            texts.push_back(shown->textLbl->text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "プロデューサー");
    EXPECT_EQ(texts[1], "相沢 健一");
    EXPECT_TRUE(run->audio->IsPlaying("BGM_007"));
}

TEST_F(CreditScreen, TheRollRunsForItsWholeLengthThenThePopReturnsHomeOnce) {
    Open();
    // The figures never load here; the roll starts all the same.
    ASSERT_TRUE(run->RunUntil([this] { return RollStarted(); }, {60 * 30}));
    EXPECT_TRUE(Screen()->charaAnimationController->IsInitSkeletonDataLoadComplete);
    const float start = run->engine.time();
    EXPECT_FLOAT_EQ(Roll()->verticalNormalizedPosition(), 1);
    run->Step(52 * 30);  // 2 s of waiting and half of the scroll
    EXPECT_NEAR(Roll()->verticalNormalizedPosition(), 0.5f, 0.02f);
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Home"} && run->Settled(); },
                              {60 * 30}));
    const float length = run->engine.time() - start;
    EXPECT_GE(length, 104);
    EXPECT_LE(length, 106);
    run->Step(10 * 30);
    EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});
}

TEST_F(CreditScreen, AtTimeScaleZeroTheRollAndTheRotationStandStill) {
    Open();
    ASSERT_TRUE(run->RunUntil([this] { return RollStarted(); }, {60 * 30}));
    run->Step(10 * 30);
    const float position = Roll()->verticalNormalizedPosition();
    const float shown = Screen()->charaAnimationController->CurrentCharaDispTime();
    const bool pair1 = Screen()->charaAnimationController->IsDispChara1();
    run->engine.SetTimeScale(0);
    run->Step(200 * 30);
    EXPECT_FLOAT_EQ(Roll()->verticalNormalizedPosition(), position);
    EXPECT_FLOAT_EQ(Screen()->charaAnimationController->CurrentCharaDispTime(), shown);
    EXPECT_EQ(Screen()->charaAnimationController->IsDispChara1(), pair1);
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Credit"}));
    run->engine.SetTimeScale(1);
}

TEST_F(CreditScreen, LeavingDuringTheRollReturnsOnceAndASecondVisitReusesTheParsedLists) {
    Open();
    ASSERT_TRUE(run->RunUntil([this] { return RollStarted(); }, {60 * 30}));
    run->Step(5 * 30);
    const int parses = CreditSceneController::ParseCount();
    EXPECT_EQ(parses, 2);
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Home"} && run->Settled(); }));
    run->Step(110 * 30);
    EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});

    run->stacker->Push("Credit");
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Home", "Credit"} && run->Settled();
    }));
    EXPECT_EQ(CreditSceneController::ParseCount(), parses);
    EXPECT_EQ(Screen()->creditScrollView->Rows(), CreditSceneController::CreditDataList());
    // The rotation starts again at the first follower.
    game::CreditCharaAnimationController* rotation = Screen()->charaAnimationController.Get();
    ASSERT_TRUE(run->RunUntil([rotation] { return rotation->FollowerOf(rotation->skeletonPlayerLeft1.Get()) != nullptr; }));
    EXPECT_EQ(rotation->FollowerOf(rotation->skeletonPlayerLeft1.Get()), CreditSceneController::CreditCharaDataList()[0]);
}

// ---- The rotation, on four slots of its own ----

class CreditRotation : public test_support::ContentScreenTest {
protected:
    game::CreditCharaAnimationController* rotation = nullptr;
    std::vector<game::CreditCharacter*> slots;  // Left1, Right1, Left2, Right2

    void SetUp() override {
        ContentScreenTest::SetUp();
        StartOnHome();
        engine::GameObject* root = engine::GameObject::CreateUI("Rotation", run->driver.Find("Home")->transform());
        rotation = root->AddComponent<game::CreditCharaAnimationController>();
        for (const char* name : {"Left1", "Right1", "Left2", "Right2"}) {
            engine::GameObject* slotObject = engine::GameObject::CreateUI(name, root->transform());
            auto* slot = slotObject->AddComponent<game::CreditCharacter>();
            engine::GameObject* figure = engine::GameObject::CreateUI("Figure", slotObject->transform());
            slot->graphic = figure->AddComponent<engine::SkeletonGraphic>();
            slot->player = figure->AddComponent<game::SkeletonPlayer>();
            slot->initializer = slotObject->AddComponent<game::SkeletonPlayerInitializer>();
            slot->initializer->player = slot->player;
            slots.push_back(slot);
        }
        rotation->skeletonPlayerLeft1 = slots[0];
        rotation->skeletonPlayerRight1 = slots[1];
        rotation->skeletonPlayerLeft2 = slots[2];
        rotation->skeletonPlayerRight2 = slots[3];
    }

    static std::vector<std::shared_ptr<const game::Follower>> Followers(const std::vector<int>& ids) {
        std::vector<std::shared_ptr<const game::Follower>> list;
        for (int id : ids) list.push_back(game::Follower::GetFromID(id));
        return list;
    }
    std::vector<int> SlotFollowers() {
        std::vector<int> ids;
        for (auto* slot : slots) {
            auto follower = rotation->FollowerOf(slot);
            ids.push_back(follower ? follower->id : 0);
        }
        return ids;
    }
    bool Shown(int slot) { return slots[static_cast<size_t>(slot)]->player->gameObject()->activeSelf(); }

    void LoadAndStart(const std::vector<int>& ids) {
        rotation->Initialize(Followers(ids));
        rotation->SkeletonDataLoad();
        ASSERT_TRUE(run->RunUntil([this] { return rotation->IsInitSkeletonDataLoadComplete; }, {60 * 30}));
        rotation->CharaAnimationStart();
    }
};

TEST_F(CreditRotation, ThreeFollowersFillTheSlotsInOrderAndEachChangeLoadsTheNextTwo) {
    LoadAndStart({4, 8, 11});
    EXPECT_EQ(SlotFollowers(), (std::vector<int>{4, 8, 11, 4}));
    EXPECT_TRUE(Shown(0) && Shown(1));
    EXPECT_FALSE(Shown(2) || Shown(3));

    // A pair stays 5 s; the change takes 1 s out and 1 s in.
    run->Step(5 * 30 - 3);
    EXPECT_TRUE(rotation->IsDispChara1());
    EXPECT_FLOAT_EQ(slots[0]->graphic->color.a, 1);
    run->Step(3 + 15);
    EXPECT_TRUE(Shown(2) && Shown(3));
    EXPECT_GT(slots[0]->graphic->color.a, 0.2f);
    EXPECT_LT(slots[0]->graphic->color.a, 0.8f);
    ASSERT_TRUE(run->RunUntil([this] { return !rotation->IsDispChara1(); }, {3 * 30}));
    EXPECT_FALSE(Shown(0) || Shown(1));
    EXPECT_TRUE(Shown(2) && Shown(3));
    EXPECT_FLOAT_EQ(slots[2]->graphic->color.a, 1);
    EXPECT_EQ(SlotFollowers(), (std::vector<int>{8, 11, 11, 4}));

    // The next change brings pair 1 back and wraps around the list for pair 2.
    ASSERT_TRUE(run->RunUntil([this] { return rotation->IsDispChara1(); }, {8 * 30}));
    EXPECT_EQ(SlotFollowers(), (std::vector<int>{8, 11, 4, 8}));
}

TEST_F(CreditRotation, AnEmptyListGivesAnEmptyRotation) {
    LoadAndStart({});
    EXPECT_EQ(SlotFollowers(), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_TRUE(run->RunUntil([this] { return !rotation->IsDispChara1(); }, {8 * 30}));
    ASSERT_TRUE(run->RunUntil([this] { return rotation->IsDispChara1(); }, {8 * 30}));
    EXPECT_EQ(rotation->CurrentCharaDataNum(), 0);
}

}  // namespace
