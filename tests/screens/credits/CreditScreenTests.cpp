// The staff credits: the parsing of the roll and the follower list, the roll's cells, the run over real
// frames until the screen pops itself, the standstill at time scale 0, leaving early, and the pair
// rotation. Without the test server's bundles no figure's load ever answers, and the roll starts after
// the slots' time limits without them; with those bundles the figures load over loopback, and a figure
// that fails or never comes is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "data/AssetBundle.h"
#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "screens/credits/CreditCharaAnimationController.h"
#include "screens/credits/CreditScene.h"
#include "screens/credits/CreditSceneController.h"
#include "screens/credits/CreditScrollView.h"
#include "support/ContentScreenTest.h"
#include "support/TestServer.h"
#include "support/TestServerBundles.h"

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

    // Pushes the credits over the stand-in home screen; `beforePush` runs once the stacker has started.
    void Open(const std::function<void()>& beforePush = {}) {
        game::CreditScene::Register();
        StartOnHome();
        if (beforePush) beforePush();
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

// Frame by frame through the whole run, every cell on the roll shows its own row (the template of the
// row's type or logo, its text on headings and names) below the rows before it, however the scroller
// recycles its cells; every row that takes height comes by, the last ones at the end.
TEST_F(CreditScreen, TheRollBringsEveryRowByInOrderWithItsOwnCell) {
    Open();
    ASSERT_TRUE(run->RunUntil([this] { return RollStarted(); }, {60 * 30}));
    game::CreditScrollView* view = Screen()->creditScrollView.Get();
    const std::vector<Row> rows = view->Rows();
    ASSERT_GT(rows.size(), 20u);
    std::vector<float> heights;
    for (const Row& row : rows) heights.push_back(view->HeightOf(row));
    std::vector<bool> seen(rows.size(), false);
    std::vector<int> lastShown;
    int wrong = 0;
    while (Screen() && run->Screens() == std::vector<std::string>{"Home", "Credit"}) {
        std::vector<std::pair<int, float>> shown;  // row index, top edge
        for (auto* cell : view->scroller->ActiveCells()) {
            auto* credit = dynamic_cast<game::CreditCellView*>(cell);
            const int index = cell->dataIndex();
            if (!credit || index < 0 || !cell->gameObject()->activeInHierarchy()) continue;
            ASSERT_LT(static_cast<size_t>(index), rows.size());
            const Row& row = rows[static_cast<size_t>(index)];
            seen[static_cast<size_t>(index)] = true;
            shown.emplace_back(index, cell->gameObject()->rectTransform()->anchoredPosition.y);
            const std::string& templateName = view->TemplateOf(row)->gameObject()->name;
            const bool labelled = row.DataType == DataType::POSITION || row.DataType == DataType::NAME;
            if (!cell->gameObject()->name.starts_with(templateName) ||
                (labelled && (!credit->textLbl || credit->textLbl->text != row.Content))) {
                if (++wrong <= 3) {
                    ADD_FAILURE() << "row " << index << " (" << row.Content << ") is shown on "
                                  << cell->gameObject()->name;
                }
            }
        }
        std::sort(shown.begin(), shown.end());
        for (size_t i = 1; i < shown.size(); ++i)
            if (shown[i].second > shown[i - 1].second && ++wrong <= 3) {
                ADD_FAILURE() << "row " << shown[i].first << " sits above row " << shown[i - 1].first;
            }
        lastShown.clear();
        for (const auto& [index, top] : shown) lastShown.push_back(index);
        run->Step();
        ASSERT_LT(run->engine.time(), 400) << "the credits never ended";
    }
    EXPECT_EQ(wrong, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (heights[i] > 0) {
            EXPECT_TRUE(seen[i]) << "row " << i << " (" << rows[i].Content << ") never came by";
        }
    }
    ASSERT_FALSE(lastShown.empty());
    EXPECT_EQ(lastShown.back(), static_cast<int>(rows.size()) - 1) << "the roll did not reach its last row";
    EXPECT_EQ(rows.back(), (Row{DataType::NAME, ImageType::NONE, "Thank you for playing!"}));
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
    ASSERT_TRUE(run->Press("Floating/BackButton"));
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

// ---- The figures, from the test server's bundles ----

class CreditFigures : public CreditScreen {
protected:
    void TearDown() override {
        // A held answer goes on and the faults go, so that nothing of this test waits on the server.
        Server().Admin("POST", "/faults/release");
        Server().Admin("POST", "/faults/clear");
        CreditScreen::TearDown();
    }
    static test_support::TestServer& Server() { return test_support::TestServer::Shared(); }

    // The credits with the asset library on the test server's bundles; `faults` scripts the server
    // before the screen comes.
    void OpenWithFigures(const std::function<void()>& faults = {}) {
        Open([faults] {
            test_support::ServeTestServerBundles();
            if (faults) faults();
        });
    }
    // The request path of the follower's figure bundle.
    static std::string FigureBundlePath(int followerId) {
        auto follower = game::Follower::GetFromID(followerId);
        if (!follower) return {};
        const std::string name = follower->spine_path.substr(follower->spine_path.rfind('/') + 1);
        for (const auto& row : game::AssetBundle::GetAssetBundles())
            if (row->IsSameName(name)) return "/assetbundle/" + row->url;
        return {};
    }
    void HoldOrFail(int followerId, const test_support::ojson& fault) {
        const std::string path = FigureBundlePath(followerId);
        ASSERT_FALSE(path.empty());
        test_support::ojson form = fault;
        form["path"] = path;
        Server().Admin("POST", "/faults", form);
    }

    game::CreditCharaAnimationController* Rotation() { return Screen()->charaAnimationController.Get(); }
    // Left1, Right1, Left2, Right2.
    std::vector<game::CreditCharacter*> Slots() {
        game::CreditCharaAnimationController* r = Rotation();
        return {r->skeletonPlayerLeft1.Get(), r->skeletonPlayerRight1.Get(), r->skeletonPlayerLeft2.Get(),
                r->skeletonPlayerRight2.Get()};
    }
    // The follower (of the list's) whose figure the slot's skeleton shows; 0 for none.
    static int FigureOf(game::CreditCharacter* slot) {
        const auto& shown = slot->graphic->skeletonDataAsset;
        if (!shown || !slot->graphic->valid()) return 0;
        for (const auto& follower : CreditSceneController::CreditCharaDataList()) {
            if (!follower) continue;
            auto* loaded = game::Asset::Get<game::SkeletonDataResource>(
                game::CharacterAssetURI::GetSkeletonDataURI(follower->spine_path));
            if (loaded && loaded->GetSkeletonData() == shown) return follower->id;
        }
        return -1;
    }
    std::vector<int> Figures() {
        std::vector<int> ids;
        for (auto* slot : Slots()) ids.push_back(FigureOf(slot));
        return ids;
    }
    static bool Shown(game::CreditCharacter* slot) { return slot->player->gameObject()->activeInHierarchy(); }
    // How dark the slot's shadow is seen: its picture's alpha under the groups above it.
    static float ShadowSeen(game::CreditCharacter* slot) {
        return engine::CanvasGroup::CombinedAlpha(slot->shadow->gameObject()) * slot->shadow->color.a;
    }
    static std::string Playing(game::CreditCharacter* slot) {
        const engine::TrackEntry* entry = slot->graphic->state() ? slot->graphic->state()->GetCurrent(0) : nullptr;
        return entry ? entry->AnimationName() + (entry->loop ? " looped" : "") : "";
    }
};

// The list is 1, 5, 9, 12, 3, 7, 14, 16.
TEST_F(CreditFigures, TheFiguresLoadOverTheWireAndTheHiddenPairIsReloadedOutOfSight) {
    OpenWithFigures();
    ASSERT_TRUE(run->RunUntil([this] { return RollStarted(); }, {60 * 30}));
    EXPECT_EQ(Figures(), (std::vector<int>{1, 5, 9, 12}));
    const std::vector<game::CreditCharacter*> slots = Slots();
    EXPECT_TRUE(Shown(slots[0]) && Shown(slots[1]));
    EXPECT_FALSE(Shown(slots[2]) || Shown(slots[3]));
    EXPECT_EQ(Playing(slots[0]), "move looped");
    EXPECT_EQ(Playing(slots[1]), "move looped");

    // The first change: pair 2 comes in, and pair 1, hidden, takes the next two followers.
    ASSERT_TRUE(run->RunUntil([this] { return !Rotation()->IsDispChara1(); }, {10 * 30}));
    EXPECT_TRUE(Shown(slots[2]) && Shown(slots[3]));
    EXPECT_FLOAT_EQ(slots[2]->graphic->color.a, 1);
    EXPECT_FLOAT_EQ(slots[3]->shadow->color.a, 1);
    ASSERT_TRUE(run->RunUntil([this] { return Figures() == std::vector<int>{3, 7, 9, 12}; }, {3 * 30}));
    run->Step(3);
    EXPECT_FALSE(Shown(slots[0]) || Shown(slots[1])) << "a figure reloaded behind the scenes came into sight";
    EXPECT_TRUE(Shown(slots[2]) && Shown(slots[3]));

    // The next change brings pair 1 back with its new figures, faded in from clear.
    ASSERT_TRUE(run->RunUntil([this] { return Rotation()->IsDispChara1(); }, {10 * 30}));
    EXPECT_TRUE(Shown(slots[0]) && Shown(slots[1]));
    EXPECT_FALSE(Shown(slots[2]) || Shown(slots[3]));
    EXPECT_FLOAT_EQ(slots[0]->graphic->color.a, 1);
    ASSERT_TRUE(run->RunUntil([this] { return Figures() == std::vector<int>{3, 7, 14, 16}; }, {3 * 30}));
}

// Only the shown pair casts shadows (the hidden pair stands on the same spots), and a shadow is as dark
// after a change as before it.
TEST_F(CreditFigures, OnlyTheShownPairCastsShadowsAndTheyKeepTheirDepthThroughAChange) {
    OpenWithFigures();
    ASSERT_TRUE(run->RunUntil([this] { return RollStarted(); }, {60 * 30}));
    const std::vector<game::CreditCharacter*> slots = Slots();
    const float depth = ShadowSeen(slots[0]);
    EXPECT_GT(depth, 0.1f);
    EXPECT_LT(depth, 0.9f);
    EXPECT_FLOAT_EQ(ShadowSeen(slots[1]), depth);
    EXPECT_FLOAT_EQ(ShadowSeen(slots[2]), 0);
    EXPECT_FLOAT_EQ(ShadowSeen(slots[3]), 0);

    ASSERT_TRUE(run->RunUntil([this] { return !Rotation()->IsDispChara1(); }, {10 * 30}));
    EXPECT_FLOAT_EQ(ShadowSeen(slots[2]), depth);
    EXPECT_FLOAT_EQ(ShadowSeen(slots[3]), depth);
    EXPECT_FLOAT_EQ(ShadowSeen(slots[0]), 0);
    EXPECT_FLOAT_EQ(ShadowSeen(slots[1]), 0);
}

// The third figure does not come: its bundle holds no such figure (the load delivers nothing), the
// server answers its download with an error (which goes to the asset library's download-error handler,
// not to the load), or the server holds its answer back. The slot is left out at once in the first
// case and after its time limit in the others, and the roll starts; the other slots show their figures.
struct FigureFaultCase {
    const char* name;
    // A scripted fault for the figure's bundle; none: the follower's figure is named after another
    // bundle, which does not hold it.
    const char* fault;
    float earliest, latest;
};

class CreditFigureFaults : public CreditFigures, public ::testing::WithParamInterface<FigureFaultCase> {};

TEST_P(CreditFigureFaults, TheThirdFigureIsLeftOutAndTheRollStarts) {
    float pushedAt = 0;
    OpenWithFigures([this, &pushedAt] {
        if (GetParam().fault) {
            HoldOrFail(9, test_support::ojson::parse(GetParam().fault));
        } else {
            game::Follower follower = *game::Follower::GetFromID(9);
            follower.spine_path = "Normal/Character_00009_Thumbnail";
            ASSERT_TRUE(game::DatabaseAccess::Update(follower));
        }
        pushedAt = run->engine.time();
    });
    ASSERT_TRUE(run->RunUntil([this] { return RollStarted(); }, {60 * 30}));
    const float waited = run->engine.time() - pushedAt;
    EXPECT_GE(waited, GetParam().earliest);
    EXPECT_LE(waited, GetParam().latest);
    EXPECT_EQ(Figures(), (std::vector<int>{1, 5, 0, 12}));
    EXPECT_TRUE(Shown(Slots()[0]) && Shown(Slots()[1]));
    EXPECT_EQ(Playing(Slots()[0]), "move looped");
}

constexpr float Limit = game::CreditCharaAnimationController::SlotLoadTimeout;

INSTANTIATE_TEST_SUITE_P(
    Faults, CreditFigureFaults,
    ::testing::Values(FigureFaultCase{"NotInItsBundle", nullptr, 0, 3},
                      FigureFaultCase{"ServerError", R"({"http_status": 500, "count": 5})", Limit, Limit + 3},
                      FigureFaultCase{"HeldBack", R"({"hold": true, "count": 5})", Limit, Limit + 3}),
    [](const ::testing::TestParamInfo<FigureFaultCase>& info) { return std::string(info.param.name); });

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
