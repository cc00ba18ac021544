// The stage carousel and the map behind it, driven by drags, flicks and taps through the UI test
// driver on real frames: where a swipe comes to rest, which cell takes taps, the cells' geometry by
// their distance from the centre, the pins the walking character is sent along, and the legs of its
// walk. The sample maps' templates are served as built-in resources in place of their bundles
// (BundlesAsResources).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "StageTestSupport.h"
#include "assets/Asset.h"
#include "assets/SkeletonDataResource.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Device.h"
#include "engine/Graphic.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "engine/UITestDriver.h"
#include "framework/SkeletonPlayer.h"
#include "net/API.h"
#include "screens/stage/MovingByLerp.h"
#include "screens/stage/StageSelectBackground.h"
#include "screens/stage/StageSelectMapAsset.h"
#include "screens/stage/StageSelectScrollCellView.h"
#include "ui/TextPictograph.h"

namespace game::testing {
namespace {

class StageCarousel : public StageSelectTest {
public:
    void SetUp() override {
        StageSelectTest::SetUp();
        test_support::ScreenRun::StartOptions options;
        options.addSingletons = [](engine::GameObject& system) { system.AddComponent<API>(); };
        options.beforeStacker = [] { Asset::Initialize("", std::make_shared<BundlesAsResources>()); };
        StartOnMapList(options);
    }

    StageSelectScrollSnap* Carousel() { return Screen()->scroller.Get(); }
    float W() { return Carousel()->focusCellSize.x; }

    // Map 1 with its first four stages cleared: five stages on the carousel, focused on `start`.
    void OpenFiveStages(int start) {
        for (int stage = 1; stage <= 4; ++stage) PutUserStage(10, 1, stage, 1, true);
        Prefs::SetInt("SelectedStageIndex1", start);
        OpenMap(1, 10);
        ASSERT_EQ(Carousel()->CellDataList().size(), 5u);
        ASSERT_TRUE(run->RunUntil([this] { return !Screen()->ButtonIsUnactive() && !Carousel()->RequireIsScrolling() &&
                                                  !Carousel()->IsSnapping(); }));
    }

    engine::RectTransform* ButtonRect(int index) {
        engine::GameObject* button = run->driver.Find(CellButton(index));
        return button ? button->rectTransform() : nullptr;
    }
};

// ---- Swipes ----

struct SwipeCase {
    const char* name;
    float slots;  // the finger's way, in cell slots (negative: to the left, towards later stages)
    int frames;   // over so many frames, released without resting
};

class SwipeCases : public StageCarousel, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeCases, TheListComesToRestOnTheCellNearestTheCentreWhenItSlowsUnderTheThreshold) {
    const SwipeCase& c = GetParam();
    OpenFiveStages(2);
    const float scale = CarouselScreenScale();
    auto from = run->driver.ScreenPointOf(run->driver.Find(CellButton(2)));
    ASSERT_TRUE(from.has_value());
    run->driver.Flick(*from, {from->x + c.slots * W() * scale, from->y}, c.frames);

    // Frame by frame until the tween has ended: the position, and the speed the next frame's snap reads.
    std::vector<float> positions{Carousel()->ScrollPosition()};
    std::vector<float> speeds{std::fabs(Carousel()->scroller->scrollRect()->velocity().x)};
    const float released = positions.front();
    ASSERT_TRUE(run->RunUntil(
        [this] { return !Carousel()->IsSnapping() && !Carousel()->RequireIsScrolling(); }, {300}, [&] {
            positions.push_back(Carousel()->ScrollPosition());
            speeds.push_back(std::fabs(Carousel()->scroller->scrollRect()->velocity().x));
        }));
    // The snap starts in the frame after the speed fell under the threshold; its target is the cell the
    // layout pass of that frame found nearest, from the position the frame before.
    size_t slow = 0;
    while (slow < speeds.size() && speeds[slow] >= Carousel()->snapVelocityThreshold) ++slow;
    ASSERT_LT(slow, speeds.size());
    const float at = positions[slow == 0 ? 0 : slow - 1];
    const int expected = std::clamp(static_cast<int>(std::lround(at / W())), 0, 4);
    EXPECT_EQ(Carousel()->CurrentIndex(), expected) << "released at " << released << ", slowed at " << at;
    EXPECT_FLOAT_EQ(Carousel()->ScrollPosition(), expected * W());
    EXPECT_EQ(ShownStageName(), Carousel()->CellDataList()[static_cast<size_t>(expected)].Title());
    // A fast flick coasts on after the release, a slow drag does not.
    if (std::string(c.name).find("Fast") != std::string::npos) {
        EXPECT_GT(std::fabs(at - released), W() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SwipeCases,
                         ::testing::Values(SwipeCase{"SlowShortDragStays", -0.3f, 20},
                                           SwipeCase{"SlowDragPastHalfASlot", -0.7f, 25},
                                           SwipeCase{"SlowDragBack", 0.8f, 25},
                                           SwipeCase{"FastFlickToTheLeft", -0.5f, 3},
                                           SwipeCase{"FastFlickToTheRight", 0.4f, 2}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) { return info.param.name; });

// ---- Taps ----

TEST_F(StageCarousel, OnlyTheFocusedCellTakesTapsAndOnlyWhileTheListStandsStill) {
    OpenFiveStages(2);
    // The neighbours' buttons do not take the tap.
    ASSERT_TRUE(TapCell(1));
    ASSERT_TRUE(TapCell(3));
    run->Step(3);
    EXPECT_EQ(Flow()->NowStatus(), StageSelectCheckFlow::FlowStatus::None);
    EXPECT_EQ(Carousel()->CurrentIndex(), 2);

    // While the list still coasts after a flick, the focused cell does not take it either: the touch
    // stops the list, and the snap that follows still counts as moving when the finger comes up.
    auto centre = run->driver.ScreenPointOf(run->driver.Find(CellButton(2)));
    run->driver.Flick(*centre, {centre->x - 0.8f * W() * CarouselScreenScale(), centre->y}, 2);
    ASSERT_GE(std::fabs(Carousel()->scroller->scrollRect()->velocity().x), 2 * Carousel()->snapVelocityThreshold);
    ASSERT_TRUE(Carousel()->RequireIsScrolling());
    run->driver.Tap(*run->driver.ScreenPointOf(run->driver.Find(CellButton(Carousel()->CurrentIndex()))));
    run->Step();
    EXPECT_EQ(Flow()->NowStatus(), StageSelectCheckFlow::FlowStatus::None);
    EXPECT_TRUE(BattleArrivals().empty());

    // At rest, the focused cell starts the checks.
    ASSERT_TRUE(run->RunUntil([this] { return !Carousel()->RequireIsScrolling() && !Carousel()->IsSnapping() &&
                                              !Screen()->ButtonIsUnactive(); }));
    ASSERT_TRUE(TapCell(Carousel()->CurrentIndex()));
    ASSERT_TRUE(RunFlow());
    EXPECT_EQ(BattleArrivals().size(), 1u);
}

// ---- Geometry ----

TEST_F(StageCarousel, CellsShrinkShiftAndDarkenByTheirDistanceFromTheCentre) {
    OpenFiveStages(2);
    struct Expected {
        int index;
        float scale, x;
        bool dark;
    };
    // Focused: full size at the centre; one slot away 0.75 and 25.5 further out; two slots 11.5 further.
    for (const Expected& e : {Expected{2, 1, 0, false}, Expected{1, 0.75f, -25.5f, true}, Expected{3, 0.75f, 25.5f, true},
                              Expected{0, 0.75f, -11.5f, true}, Expected{4, 0.75f, 11.5f, true}}) {
        engine::RectTransform* rect = ButtonRect(e.index);
        ASSERT_NE(rect, nullptr) << e.index;
        EXPECT_NEAR(rect->localScale.x, e.scale, 1e-4) << e.index;
        EXPECT_NEAR(rect->anchoredPosition.x, e.x, 1e-3) << e.index;
        EXPECT_NEAR(rect->anchoredPosition.y, -0.5f * Carousel()->focusCellSize.y * e.scale, 1e-3) << e.index;
        auto* view = run->driver.Find(CellButton(e.index))->transform()->parent()->gameObject()->GetComponent<StageSelectScrollCellView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->imgBlackBase->color.a > 0, e.dark) << e.index;
    }
    // Between two cells (half a slot dragged and held) both are alike.
    auto from = run->driver.ScreenPointOf(run->driver.Find(CellButton(2)));
    run->driver.Drag(*from, {from->x - 0.5f * W() * CarouselScreenScale(), from->y}, 10);
    ASSERT_TRUE(run->RunUntil([this] { return !Carousel()->IsSnapping() && !Carousel()->RequireIsScrolling(); }));
    EXPECT_NEAR(ButtonRect(Carousel()->CurrentIndex())->localScale.x, 1, 1e-4);
}

// ---- The cells' widgets ----

// The four treasure icons the screen preloads, each a sprite of its own size, so that a cell's icon
// tells which one it took.
class StageCarouselCells : public StageCarousel {
public:
    static std::string IconPath(int k) { return "Textures/TreasureIcon/Icon_Treasure_" + std::to_string(k); }

    void SetUp() override {
        for (int k = 0; k <= 3; ++k)
            engine::ResourceRegistry::Instance().RegisterAsset(IconPath(k), [k]() -> std::unique_ptr<engine::Object> {
                auto sprite = std::make_unique<SpriteResource>();
                std::string error;
                if (!sprite->FromJson({{"width", 10 + k}, {"height", 10}}, error)) return nullptr;
                return sprite;
            });
        StageCarousel::SetUp();
    }
    void TearDown() override {
        StageCarousel::TearDown();
        for (int k = 0; k <= 3; ++k) engine::ResourceRegistry::Instance().Unregister(IconPath(k));
    }
    engine::GameObject* InCell(int index, const std::string& path) { return run->driver.Find(CellButton(index) + "/" + path); }
    std::string TextIn(int index, const std::string& path) {
        engine::GameObject* object = InCell(index, path);
        auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "<hidden>";
    }
};

TEST_F(StageCarouselCells, EachCellShowsItsStagesCostDifficultyDispatchLimitTreasureAndMarks) {
    // Map 1, focused on stage 3: stage 5 made the hardest, stages 3 and 4 given a dispatch limit at
    // level 1, stage 2 made one that does not allow continuing; a half-stamina event on the map.
    Sql("UPDATE Stage SET difficulty = 7 WHERE id = 5");
    Sql("UPDATE Stage SET stage_dispatch_condition_id_of_level_1 = 2 WHERE id IN (3, 4)");
    Sql("UPDATE Stage SET continue_enabled = 0 WHERE id = 2");
    PutDailyEvent(94, 1, StageMapEventType::HalfStamina);
    const TreasureStatus treasures[] = {TreasureStatus::Great, TreasureStatus::Bad, TreasureStatus::Normal,
                                        TreasureStatus::Not};
    for (int stage = 1; stage <= 4; ++stage) PutUserStage(10, 1, stage, 1, true, treasures[stage - 1]);
    Prefs::SetInt("SelectedStageIndex1", 2);

    struct Expected {
        const char* place;
        int stamina, halfStamina;
        const char* difficulty;  // nullptr: no badge
        const char* condition;   // nullptr: no dispatch-limit label
        int treasureIcon;        // the icon's number, -1 when hidden
        bool clear, noContinue;
    };
    const Expected cells[] = {
        {"村の入り口", 5, 2, nullptr, nullptr, 3, true, false},
        {"田んぼ道", 5, 2, nullptr, nullptr, 1, true, true},
        {"古い神社", 6, 3, "上級", "出撃コスト1000以下のキャラのみ", 2, true, false},  // focused
        {"竹やぶ", 6, 3, "上級", "出撃制限アリ", -1, true, false},
        {"村はずれの大岩", 8, 4, "超地獄級", nullptr, -1, false, false},
    };
    const std::string pictograph = TextPictographExtensions::ToPictographTag(TextPictograph::Stamina);
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "with the half-stamina event" : "offline, without it");
        run->engine.Get<engine::Device>().internetReachability =
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
        OpenMap(1, 10);
        ASSERT_TRUE(run->RunUntil([this] { return !Carousel()->RequireIsScrolling() && !Carousel()->IsSnapping(); }));
        ASSERT_EQ(Carousel()->CurrentIndex(), 2);
        for (int i = 0; i < 5; ++i) {
            const Expected& e = cells[i];
            SCOPED_TRACE(e.place);
            EXPECT_EQ(TextIn(i, "Place"), e.place);
            EXPECT_EQ(TextIn(i, "Stamina"), pictograph + std::to_string(online ? e.halfStamina : e.stamina));
            EXPECT_EQ(TextIn(i, "Difficulty"), e.difficulty ? e.difficulty : "<hidden>");
            EXPECT_EQ(TextIn(i, "Condition"), e.condition ? e.condition : "<hidden>");
            engine::GameObject* icon = InCell(i, "Treasure");
            EXPECT_EQ(icon != nullptr, e.treasureIcon >= 0);
            if (icon && e.treasureIcon >= 0) {
                auto* loaded = Asset::Get<SpriteResource>("resources:///" + IconPath(e.treasureIcon));
                ASSERT_NE(loaded, nullptr);
                EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, loaded->GetSprite());
            }
            EXPECT_EQ(InCell(i, "Clear") != nullptr, e.clear);
            EXPECT_EQ(InCell(i, "NoContinue") != nullptr, e.noContinue);
        }
        ASSERT_TRUE(Tap("戻る"));
        ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    }
}

// ---- Pins ----

TEST_F(StageCarousel, ThePinsFollowTheCarouselInTheOrderOfTheCellsPassed) {
    OpenFiveStages(0);
    StageSelectBackground* map = Screen()->background.Get();
    ASSERT_EQ(map->GetMapAssetPinCount(), 5);
    const std::vector<int> pins = Carousel()->CurrentPinIndexs();
    ASSERT_EQ(pins.size(), 5u);
    EXPECT_EQ(map->ShownPins(), pins);
    EXPECT_EQ(map->CharacterPin(), pins[0]);

    // Two slots to the left and one back: the character is sent to the pins of cells 1, 2 and then 1.
    SwipeBySlots(-2, 40);
    ASSERT_EQ(Carousel()->CurrentIndex(), 2);
    SwipeBySlots(1, 30);
    ASSERT_EQ(Carousel()->CurrentIndex(), 1);
    EXPECT_EQ(map->WalkedPins(), (std::vector<int>{pins[1], pins[2], pins[1]}));
    ASSERT_TRUE(run->RunUntil([map] { return !map->IsMoving(); }, {200}));
    ASSERT_TRUE(run->RunUntil([map] { return map->playerMoving->IsIdle(); }, {200}));
    engine::Vector3 at = map->playerMoving->transform()->position();
    engine::Vector3 pin = map->mapAsset->GetPinPosAtIndex(pins[1]);
    EXPECT_NEAR(at.x, pin.x, 1e-3);
    EXPECT_NEAR(at.y, pin.y, 1e-3);
}

// The walking character with a skeleton of the test's own: its shadow bone stands off a shifted
// root, so that the bone's skeleton-space place differs from its local one, and is scaled unevenly.
class StageCarouselWithCharacter : public StageCarousel {
public:
    static constexpr const char* CharacterPath =
        "IncludeClientResource/Characters/Normal/Character_00010/Character_00010_SkeletonData";

    void SetUp() override {
        engine::ResourceRegistry::Instance().RegisterAsset(CharacterPath, []() -> std::unique_ptr<engine::Object> {
            auto resource = std::make_unique<SkeletonDataResource>();
            std::string error;
            const nlohmann::json data = nlohmann::json::parse(R"({
                "bones": [{"name": "root", "x": 4, "y": 2},
                          {"name": "body", "parent": "root", "y": 40},
                          {"name": "_Shadow", "parent": "root", "x": 12, "y": -6, "scaleX": 1.5, "scaleY": 0.5}],
                "skins": [{"name": "default"}],
                "animations": [{"name": "wait", "duration": 1.0}, {"name": "move", "duration": 0.8}]})");
            if (!resource->FromJson(data, error)) return nullptr;
            return resource;
        });
        StageCarousel::SetUp();
    }
    void TearDown() override {
        StageCarousel::TearDown();
        engine::ResourceRegistry::Instance().Unregister(CharacterPath);
    }
    std::string PlayerAnimation() {
        auto* skeleton = Screen()->background->playerSkeleton->GetComponent<engine::SkeletonAnimation>();
        engine::TrackEntry* entry = skeleton && skeleton->state() ? skeleton->state()->GetCurrent(0) : nullptr;
        return entry ? entry->AnimationName() : std::string();
    }
};

TEST_F(StageCarouselWithCharacter, TheShadowTakesThePlaceAndScaleOfTheShadowBoneAndWalksWithTheCharacter) {
    OpenFiveStages(0);
    StageSelectBackground* map = Screen()->background.Get();
    ASSERT_NE(map->shadowRenderer.Get(), nullptr);
    engine::Transform* shadow = map->shadowRenderer->transform();
    engine::Transform* player = map->playerMoving->transform();
    // The bone's place (4 + 12, 2 - 6) in the character's space, at the map view's depth.
    auto expectShadowOnTheBone = [&] {
        const engine::Vector3 at = player->InverseTransformPoint(shadow->position());
        EXPECT_NEAR(at.x, 16, 1e-3);
        EXPECT_NEAR(at.y, -4, 1e-3);
        EXPECT_NEAR(shadow->position().z, map->transform()->position().z, 1e-3);
    };
    expectShadowOnTheBone();
    EXPECT_FLOAT_EQ(shadow->localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(shadow->localScale.y, 0.5f);
    EXPECT_FLOAT_EQ(shadow->localScale.z, 1);
    // Drawn in the character's order.
    auto order = map->playerSkeleton->GetSortingOrder();
    ASSERT_TRUE(order.has_value());
    EXPECT_NE(*order, 0);
    EXPECT_EQ(map->shadowRenderer->sortingOrder, *order);

    // A walk plays "move" and ends on "wait"; the shadow goes along.
    std::set<std::string> played;
    Screen()->RequireStageSelectData().NextIndex = 2;
    ASSERT_TRUE(run->RunUntil(
        [this, map] { return Screen()->RequireStageSelectData().NextIndex == -1 && map->playerMoving->IsIdle(); }, {300},
        [this, &played] { played.insert(PlayerAnimation()); }));
    EXPECT_EQ(map->CharacterPin(), Carousel()->CurrentPinIndexs()[2]);
    EXPECT_TRUE(played.count("move"));
    EXPECT_EQ(PlayerAnimation(), "wait");
    expectShadowOnTheBone();
}

TEST_F(StageCarousel, AGlideToTheNextStageReportsOnceAndWalksEveryPinOnTheWay) {
    OpenFiveStages(0);
    StageSelectBackground* map = Screen()->background.Get();
    const std::vector<int> pins = Carousel()->CurrentPinIndexs();
    Screen()->RequireStageSelectData().NextIndex = 4;
    ASSERT_TRUE(run->RunUntil([this] { return Screen()->RequireStageSelectData().NextIndex == -1; }, {200}));
    EXPECT_EQ(Carousel()->CurrentIndex(), 4);
    EXPECT_FLOAT_EQ(Carousel()->ScrollPosition(), 4 * W());
    EXPECT_EQ(map->WalkedPins(), (std::vector<int>{pins[1], pins[2], pins[3], pins[4]}));
    EXPECT_EQ(ShownStageName(), Carousel()->CellDataList()[4].Title());
}

// The event notice of a targeted festival glides the carousel to the target stage. Tapped while a
// flick still coasts, the glide waits for the flick's snap and then goes on from where the flick came
// to rest: the list ends on the target, each pin on the way is walked once, and the glide reports once.
TEST_F(StageCarousel, AGlideAskedForWhileAFlickStillCoastsWaitsForItsSnapAndEndsOnTheTarget) {
    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    PutDailyEvent(93, 1, StageMapEventType::TargetStageTreasureFestival);
    OpenFiveStages(4);
    ASSERT_TRUE(run->RunUntil([this] { return run->driver.Find("StageSelect/EventNotice") != nullptr; }));
    StageSelectBackground* map = Screen()->background.Get();
    const std::vector<int> pins = Carousel()->CurrentPinIndexs();
    ASSERT_TRUE(map->WalkedPins().empty());

    // A fast flick towards the first stage; the festival's target is the first stage without Great.
    auto from = run->driver.ScreenPointOf(run->driver.Find(CellButton(4)));
    ASSERT_TRUE(from.has_value());
    const size_t sounds = SoundCount();
    run->driver.Flick(*from, {from->x + 0.4f * W() * CarouselScreenScale(), from->y}, 2);
    ASSERT_GE(std::fabs(Carousel()->scroller->scrollRect()->velocity().x), 2 * Carousel()->snapVelocityThreshold);
    ASSERT_TRUE(run->Press("StageSelect/EventNotice"));
    ASSERT_TRUE(Carousel()->IsSnapping()) << "the notice was tapped after the flick had come to rest";
    ASSERT_NE(Screen()->RequireStageSelectData().NextIndex, -1);

    // Frame by frame: the index the glide reports from, taken in the frame it starts.
    int restedOn = -1;
    ASSERT_TRUE(run->RunUntil(
        [this] { return Screen()->RequireStageSelectData().NextIndex == -1 && !Carousel()->IsSnapping(); }, {300},
        [&] {
            if (restedOn == -1 && !Carousel()->IsSnapping()) restedOn = Carousel()->CurrentIndex();
        }));
    run->Step(5);
    EXPECT_EQ(Carousel()->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(Carousel()->ScrollPosition(), 0);
    EXPECT_EQ(ShownStageName(), Carousel()->CellDataList()[0].Title());
    // Every pin from the start to the target, once each and in order.
    EXPECT_EQ(map->WalkedPins(), (std::vector<int>{pins[3], pins[2], pins[1], pins[0]}));
    EXPECT_EQ(map->CharacterPin(), pins[0]);
    // The carousel's sound: once per cell the flick passed, and once for the whole glide.
    ASSERT_GT(restedOn, 0);
    ASSERT_LT(restedOn, 4);
    char scrollSound[8];
    std::snprintf(scrollSound, sizeof scrollSound, "%03d", StageSelectSceneController::ScrollChangedSound);
    const std::vector<std::string> played = SoundsSince(sounds);
    EXPECT_EQ(std::count(played.begin(), played.end(), scrollSound), 4 - restedOn + 1);
}

TEST_F(StageCarousel, LineExceptionsNameOneBasedPinsInOneDirection) {
    EXPECT_EQ(StageSelectBackground::ParseLineExceptions("3-4"), (std::set<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(StageSelectBackground::ParseLineExceptions("1-2, x; 5-6\n"), (std::set<std::pair<int, int>>{{0, 1}, {4, 5}}));
    EXPECT_TRUE(StageSelectBackground::ParseLineExceptions("none").empty());
}

// ---- The map view ----

// A side-story map of three levels, 70, with seven stages 701 to 707 in a row, one pin each, on a
// map of its own (background 9): seven pins, and line exceptions naming the segment from the second
// pin to the third and the one from the fifth back to the fourth.
class StageMapView : public StageCarousel {
public:
    static constexpr const char* MapPath = "StageTestBundles/Maps/StageBG_009/StageBG_009";
    static constexpr const char* LinesPath = "StageTestBundles/Maps/StageBG_009/DontDrawLine";

    void SetUp() override {
        auto& registry = engine::ResourceRegistry::Instance();
        registry.RegisterTemplate(MapPath, [] {
            // Legs of 0.4, 0.3, 0.5, 2, 0.6 and 0.7 units between neighbours.
            nlohmann::json pins = nlohmann::json::array();
            for (auto [x, y] : {std::pair{0.0f, 0.0f}, {0.4f, 0.0f}, {0.4f, 0.3f}, {0.9f, 0.3f}, {0.9f, 2.3f},
                                {1.5f, 2.3f}, {1.5f, 1.6f}})
                pins.push_back({{"x", x}, {"y", y}});
            engine::AssetBundleEntry entry{"StageBG_009", "template",
                                           nlohmann::json{{"kind", "StageMap"}, {"pins", pins}}.dump()};
            std::string error;
            return StageSelectMapAsset::ReadTemplate(entry, error);
        });
        registry.RegisterAsset(LinesPath, []() -> std::unique_ptr<engine::Object> {
            auto text = std::make_unique<engine::TextAsset>();
            text->text = "2-3 / 5-4";
            return text;
        });
        StageCarousel::SetUp();
        Sql("INSERT INTO StageMap SELECT 70, 'ルートの地図', 2, 3, division, 707, 0, NULL, NULL, 0, 0, 9, display_color, 1, "
            "NULL, NULL, NULL, NULL, NULL, NULL, 70 FROM StageMap WHERE id = 1");
        Sql("INSERT INTO StageMapSchedule SELECT 70, 70, display_start_at, display_forever, display_end_at, 0, 0, 0, 0, "
            "0, 24 FROM StageMapSchedule WHERE id = 10");
        for (int k = 1; k <= 7; ++k)
            Sql("INSERT INTO Stage SELECT " + std::to_string(700 + k) + ", 70, 'ルート" + std::to_string(k) + "', " +
                std::to_string(k) + ", " + std::to_string(k == 1 ? 0 : 699 + k) +
                ", stamina, stage_background_resource_id, background_weather_id, enemy_base_resource_id, "
                "bgm_request_id, difficulty, coop_play_enabled, continue_enabled, field_length, max_enemy_count, NULL, "
                "NULL, NULL, NULL, enemy_base_hp, 1, 1, 1, 1, treasure_name, clear_reward_max_lottery_count, experience, "
                "NULL, video_url, 1, 0, NULL FROM Stage WHERE id = 1");
    }
    void TearDown() override {
        StageCarousel::TearDown();
        engine::ResourceRegistry::Instance().Unregister(MapPath);
        engine::ResourceRegistry::Instance().Unregister(LinesPath);
    }

    StageSelectBackground* Map() { return Screen()->background.Get(); }
    // Stages 701 to 700 + n cleared at the level, the first `great` of them with the best treasure.
    void Clear(int n, int level = 1, int great = 0) {
        for (int k = 1; k <= n; ++k)
            PutUserStage(70, 2, 700 + k, level, true, k <= great ? TreasureStatus::Great : TreasureStatus::Bad);
    }
    void OpenRouteMap(int level = 1) {
        OpenMap(70, 70, 2, level, 3);
        ASSERT_TRUE(run->RunUntil([this] { return !Carousel()->RequireIsScrolling() && !Carousel()->IsSnapping(); }));
    }
    // The pins that carry a shown line, each with the two pins its line joins.
    std::map<int, std::pair<int, int>> ShownLines() {
        std::map<int, std::pair<int, int>> lines;
        StageSelectMapAsset* asset = Map()->mapAsset.Get();
        auto pinAt = [asset](engine::Vector3 p) {
            for (int i = 0; i < asset->PinCount(); ++i) {
                const engine::Vector3 q = asset->GetPinPosAtIndex(i);
                if (std::fabs(p.x - q.x) < 1e-4f && std::fabs(p.y - q.y) < 1e-4f) return i;
            }
            return -1;
        };
        for (int i = 0; i < asset->PinCount(); ++i)
            for (const auto& child : asset->GetPinAtIndex(i)->Children())
                if (child->name == "Line" && child->activeSelf()) {
                    auto* line = child->GetComponent<StageRouteLine>();
                    if (line && line->rendererEnabled && line->positions.size() == 2)
                        lines[i] = {pinAt(line->positions[0]), pinAt(line->positions[1])};
                    else
                        lines[i] = {-1, -1};
                }
        return lines;
    }
    std::vector<bool> PinSprites() {
        std::vector<bool> shown;
        StageSelectMapAsset* asset = Map()->mapAsset.Get();
        for (int i = 0; i < asset->PinCount(); ++i)
            shown.push_back(asset->GetPinAtIndex(i)->GetComponent<engine::SpriteRenderer>()->enabled());
        return shown;
    }
};

TEST_F(StageMapView, RouteLinesJoinTheUnlockedStagesPinsExceptTheSegmentsTheMapExcludesInTheirDirection) {
    // Level 1 all cleared, level 2 up to its second stage.
    Clear(7, 1);
    Clear(2, 2);
    OpenRouteMap();
    ASSERT_EQ(Map()->GetMapAssetPinCount(), 7);
    ASSERT_EQ(Carousel()->CurrentPinIndexs(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(PinSprites(), std::vector<bool>(7, true));
    // Each segment under its start pin; "2-3" leaves out 1 -> 2, "5-4" names 4 -> 3 and so not 3 -> 4.
    EXPECT_EQ(ShownLines(), (std::map<int, std::pair<int, int>>{{0, {0, 1}}, {2, {2, 3}}, {3, {3, 4}}, {4, {4, 5}},
                                                                 {5, {5, 6}}}));
    // The template itself is never shown.
    EXPECT_FALSE(Map()->render->gameObject()->activeSelf());

    // Level 2, with three stages unlocked: the lines and pins of level 1 go, those of level 2 come.
    ASSERT_TRUE(Tap("StageSelect/LevelArea"));
    ASSERT_TRUE(Tap("StageSelect/LevelWindow/LevelCell2"));
    ASSERT_EQ(Screen()->RequireStageLevel(), 2);
    ASSERT_EQ(Carousel()->CurrentPinIndexs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PinSprites(), (std::vector<bool>{true, true, true, false, false, false, false}));
    EXPECT_EQ(ShownLines(), (std::map<int, std::pair<int, int>>{{0, {0, 1}}}));

    // Back to level 1: the same lines as before, on the children made the first time.
    ASSERT_TRUE(Tap("StageSelect/LevelArea"));
    ASSERT_TRUE(Tap("StageSelect/LevelWindow/LevelCell1"));
    EXPECT_EQ(PinSprites(), std::vector<bool>(7, true));
    EXPECT_EQ(ShownLines().size(), 5u);
    int children = 0;
    for (int i = 0; i < 7; ++i)
        for (const auto& child : Map()->mapAsset->GetPinAtIndex(i)->Children()) children += child->name == "Line";
    EXPECT_EQ(children, 5);
}

TEST_F(StageMapView, ASingleUnlockedStageShowsItsPinAndNoLine) {
    OpenRouteMap();
    ASSERT_EQ(Carousel()->CurrentPinIndexs(), std::vector<int>{0});
    EXPECT_EQ(PinSprites(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_TRUE(ShownLines().empty());
    // The carousel's one cell: full size at the centre, without an overlay.
    engine::RectTransform* rect = ButtonRect(0);
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->localScale.x, 1);
    EXPECT_NEAR(rect->anchoredPosition.x, 0, 1e-3);
    auto* view = run->driver.Find(CellButton(0))->transform()->parent()->gameObject()->GetComponent<StageSelectScrollCellView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->imgBlackBase->color.a, 0);
}

// The event notice of a targeted festival glides the carousel from the first stage to the first one
// without the best treasure: four stages on, each leg takes its length in seconds (at most one); six
// stages on, every leg takes no time. The character walks on the segments between the pins all along.
TEST_F(StageMapView, AGlideWalksEachLegInItsLengthUpToASecondAndAJumpOfFiveOrMorePinsAtOnce) {
    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    struct Case {
        int great;   // stages with the best treasure, from the first
        int target;  // the carousel index the notice glides to
        std::vector<float> legs;
    };
    const std::vector<Case> cases{{4, 4, {0.4f, 0.3f, 0.5f, 1.0f}}, {6, 6, {0, 0, 0, 0, 0, 0}}};
    int eventID = 95;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Sql("DELETE FROM UserStage");
        Sql("DELETE FROM StageMapEventSchedule");
        PutDailyEvent(++eventID, 70, StageMapEventType::TargetStageTreasureFestival);
        Clear(7, 1, c.great);
        Prefs::SetInt("SelectedStageIndex70", 0);
        OpenRouteMap();
        ASSERT_TRUE(run->RunUntil([this] { return run->driver.Find("StageSelect/EventNotice") != nullptr; }));
        MovingByLerp* mover = Map()->playerMoving.Get();
        engine::Transform* player = mover->transform();
        ASSERT_EQ(mover->speed, 1);
        ASSERT_EQ(mover->limitRoutes, 5);
        std::vector<engine::Vector3> route;
        for (int pin = 0; pin <= c.target; ++pin) route.push_back(Map()->mapAsset->GetPinPosAtIndex(pin));
        ASSERT_NEAR(player->position().x, route[0].x, 1e-4);
        ASSERT_NEAR(player->position().y, route[0].y, 1e-4);

        // Frame by frame from the tap (its own frames too): the time, and where the character is.
        float time = 0, step = 0;
        std::vector<std::pair<float, engine::Vector3>> track;
        const int hook = run->engine.AddFrameHook(engine::FramePhase::PostLateUpdate, [&] {
            step = run->engine.deltaTime();
            time += step;
            track.push_back({time, player->position()});
        });
        ASSERT_TRUE(run->Press("StageSelect/EventNotice"));
        const bool ended = run->RunUntil(
            [&] { return mover->IsIdle() && Screen()->RequireStageSelectData().NextIndex == -1; }, {400});
        run->engine.RemoveFrameHook(hook);
        ASSERT_TRUE(ended);
        EXPECT_EQ(Carousel()->CurrentIndex(), c.target);
        // The time each pin was first reached after the one before.
        std::vector<float> reached;
        size_t next = 1;
        for (const auto& [t, at] : track)
            if (next < route.size() && std::fabs(at.x - route[next].x) < 1e-4f && std::fabs(at.y - route[next].y) < 1e-4f) {
                reached.push_back(t);
                ++next;
            }
        ASSERT_EQ(reached.size(), c.legs.size());
        for (size_t i = 1; i < reached.size(); ++i)
            EXPECT_NEAR(reached[i] - reached[i - 1], std::max(c.legs[i], step), 1.01f * step) << "leg " << i;
        // Never outside the box of the route's pins (a walk that started from a stale place would be).
        float left = route[0].x, right = left, bottom = route[0].y, top = bottom;
        for (const engine::Vector3& p : route) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
        const auto outside = std::count_if(track.begin(), track.end(), [&](const auto& frame) {
            const engine::Vector3& at = frame.second;
            return at.x < left - 1e-3f || at.x > right + 1e-3f || at.y < bottom - 1e-3f || at.y > top + 1e-3f;
        });
        EXPECT_EQ(outside, 0) << "of " << track.size() << " frames";
        ASSERT_TRUE(Tap("戻る"));
        ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    }
}

// In the tutorial the map is the built-in one, never the bundle's of the same number, and no line is
// drawn.
TEST_F(StageCarousel, TheTutorialShowsTheBuiltInMapWithoutLines) {
    auto& registry = engine::ResourceRegistry::Instance();
    auto map = [](int pins) {
        return [pins] {
            nlohmann::json points = nlohmann::json::array();
            for (int i = 0; i < pins; ++i) points.push_back({{"x", 10.0f * i}, {"y", 0.0f}});
            engine::AssetBundleEntry entry{"StageBG_101", "template",
                                           nlohmann::json{{"kind", "StageMap"}, {"pins", points}}.dump()};
            std::string error;
            return StageSelectMapAsset::ReadTemplate(entry, error);
        };
    };
    registry.RegisterTemplate("IncludeClientResource/Maps/StageBG_101/StageBG_101", map(3));
    registry.RegisterTemplate("StageTestBundles/Maps/StageBG_101/StageBG_101", map(6));
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetBool("InTutorial", true);
    run->stacker->Push("StageSelect", arguments);
    const bool up = run->RunUntil(
        [this] { return Screen() && Screen()->IsTutorial() && run->Settled() && !Screen()->InOpening(); }, {300});
    run->Step(5);
    StageSelectBackground* background = up ? Screen()->background.Get() : nullptr;
    if (background) {
        EXPECT_EQ(background->GetMapAssetPinCount(), 3);
        EXPECT_EQ(background->ShownPins(), std::vector<int>{0});
        int lines = 0;
        for (int i = 0; i < background->GetMapAssetPinCount(); ++i)
            for (const auto& child : background->mapAsset->GetPinAtIndex(i)->Children()) lines += child->name == "Line";
        EXPECT_EQ(lines, 0);
    }
    registry.Unregister("IncludeClientResource/Maps/StageBG_101/StageBG_101");
    registry.Unregister("StageTestBundles/Maps/StageBG_101/StageBG_101");
    ASSERT_TRUE(up);
    ASSERT_NE(background, nullptr);
}

// ---- The walk ----

// A mover on its own object, stepped by real frames of 1/30 s.
class Walk : public ::testing::Test {
public:
    engine::Engine engine;
    engine::UITestDriver driver{engine};
    engine::GameObject* object = engine::GameObject::Create("Walker");
    MovingByLerp* mover = object->AddComponent<MovingByLerp>();
    std::vector<int> begins, completes;

    void SetUp() override {
        mover->OnBegin = [this](int v) { begins.push_back(v); };
        mover->OnComplete = [this](int v) { completes.push_back(v); };
        driver.Step();
    }
    // The frames each leg takes, from the frame its end point was reached.
    std::vector<int> LegFrames(const std::vector<engine::Vector3>& points) {
        std::vector<int> frames;
        int count = 0;
        size_t next = 0;
        for (int i = 0; i < 300 && next < points.size(); ++i) {
            driver.Step();
            ++count;
            const engine::Vector3 at = object->transform()->position();
            if (std::fabs(at.x - points[next].x) < 1e-4f && std::fabs(at.y - points[next].y) < 1e-4f &&
                (next == 0 || mover->Index() > static_cast<int>(next))) {
                frames.push_back(count);
                count = 0;
                ++next;
            }
        }
        return frames;
    }
};

TEST_F(Walk, LegsTakeTheirLengthInSecondsUpToOneSecond) {
    const std::vector<engine::Vector3> points{{0.4f, 0, 0}, {0.4f, 2.0f, 0}, {1.1f, 2.0f, 0}};
    for (const auto& p : points) mover->AddRoute(p);
    mover->StartMoving();
    ASSERT_EQ(begins, std::vector<int>{0});
    const std::vector<int> frames = LegFrames(points);
    ASSERT_EQ(frames.size(), 3u);
    // 0.4 s, 1 s and 0.7 s at 30 frames a second, give or take the frame the walk starts in.
    EXPECT_NEAR(frames[0], 0.4 * 30 + 1, 1);
    EXPECT_NEAR(frames[1], 30, 1);
    EXPECT_NEAR(frames[2], 0.7 * 30, 1);
    driver.Step(2);
    EXPECT_EQ(completes, std::vector<int>{3});
    EXPECT_TRUE(mover->IsIdle());
}

TEST_F(Walk, FromFivePointsInOneWalkEveryLegTakesNoTime) {
    std::vector<engine::Vector3> points;
    for (int i = 1; i <= 6; ++i) points.push_back({static_cast<float>(i), 0, 0});
    for (const auto& p : points) mover->AddRoute(p);
    mover->StartMoving();
    driver.Step(2);  // the start, then one leg per late step
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(object->transform()->position().x, points[i].x, 1e-4) << i;
        driver.Step();
    }
    EXPECT_EQ(completes, std::vector<int>{6});
}

TEST_F(Walk, SetRouteDuringAWalkKeepsTheQueuedPoints) {
    mover->AddRoute({1, 0, 0});
    mover->AddRoute({1, 1, 0});
    mover->StartMoving();
    driver.Step(5);
    mover->SetRoute({5, 5, 0});
    EXPECT_NEAR(object->transform()->position().x, 5, 1e-4);
    ASSERT_TRUE(test_support::RunFramesUntil(engine, [this] { return mover->IsIdle(); }, {200}));
    EXPECT_NEAR(object->transform()->position().x, 1, 1e-4);
    EXPECT_NEAR(object->transform()->position().y, 1, 1e-4);
}

}  // namespace
}  // namespace game::testing
