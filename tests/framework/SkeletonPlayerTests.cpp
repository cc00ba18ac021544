/*
 * Runs SkeletonPlayer on world, UI, animator-driven and static skeleton components and checks
 * playback, callbacks, sorting, flips and bone lookup. Most tests build an object through
 * MakeCharacter, hand it parsed data with Initialize, then advance the engine by fixed frames and
 * look at the pose, the track or the recorded callbacks. Time moves only through Step and Run, so
 * a check placed before the first of these shows what happens at once and a check after it what
 * needs a frame. The later tests add the components that depend on a player, one copying a bone's
 * placement and one holding a character away while it loads. The last test plays the characters
 * found in the content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/SortingLayer.h"
#include "engine/Transform.h"
#include "framework/SkeletonPlayer.h"
#include "framework/SkeletonPlayerBoneFollower.h"
#include "framework/SkeletonPlayerInitializer.h"

using namespace game;
using engine::Engine;
using engine::GameObject;

namespace {

// Tests count in these single-precision steps, so a duration such as 0.8 s is reached after a
// number of additions, and rounding can decide the exact frame.
constexpr float kFrame = 1.0f / 30;

// A character in the shape the skeletal stand-in reads. The animations are not in name order, so
// that data order shows.
constexpr const char* kCharacter = R"({
  "bones": [{"name": "root"},
            {"name": "body", "parent": "root", "x": 0, "y": 40},
            {"name": "_Collision", "parent": "root", "x": 30, "y": 20, "scaleX": 1.5, "scaleY": 0.5},
            {"name": "shadow", "parent": "root"}],
  "skins": [{"name": "default"}],
  "animations": [
    {"name": "wait", "duration": 1.0},
    {"name": "move", "duration": 0.5, "events": [{"name": "Step", "time": 0.25}]},
    {"name": "attack", "duration": 0.8, "events": [{"name": "Hit_2", "time": 0.6}, {"name": "Hit_1", "time": 0.3}]},
    {"name": "damage", "duration": 0.4, "events": [{"name": "Cry", "time": 0}]}
  ]})";

// Parses the text anew on each call, so no two callers share a data object.
std::shared_ptr<const engine::SkeletonData> Character() {
    return std::make_shared<const engine::SkeletonData>(engine::SkeletonData::FromJsonText(kCharacter));
}

// A character object of one skeleton kind with a player on it.
template <class Kind>
SkeletonPlayer* MakeCharacter(const std::string& name = "Character", engine::Transform* parent = nullptr) {
    // The UI kind needs an object made by CreateUI, the other kinds a plain one. Both branches are
    // compiled for every Kind, which works because they give the same pointer type.
    GameObject* g = std::is_same_v<Kind, engine::SkeletonGraphic> ? GameObject::CreateUI(name, parent)
                                                                  : GameObject::Create(name, parent);
    // The skeleton component goes on before the player, as in the tests below that build their
    // object by hand.
    g->AddComponent<Kind>();
    return g->AddComponent<SkeletonPlayer>();
}

// GoogleTest builds a new fixture for each test, so objects and the frame count start afresh with
// the engine member.
class SkeletonPlayerTest : public testing::Test {
protected:
    // The engine member is constructed before this body runs, so the clearing also drops anything
    // logged while it started. A later Contains check then sees only messages of its own test.
    SkeletonPlayerTest() {
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
    }
    Engine engine;
};

TEST_F(SkeletonPlayerTest, InitializeListsEveryEventKeyInDataOrderAndPlaysTheStartAnimation) {
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>();
    // The start fields are set before Initialize, which is the call that applies them.
    player->startAnimationName = "move";
    player->startingLoop = true;
    player->startingTimeScale = 2;
    EXPECT_FALSE(player->HasInitialized());
    player->Initialize(Character());
    EXPECT_TRUE(player->HasInitialized());

    struct Expected {
        const char* animation;
        float time;
        const char* event;
    };
    // Animations keep their data order (move, attack, damage), while the keys inside one are
    // sorted by time: the data lists Hit_2 at 0.6 before Hit_1 at 0.3, and the list has them the
    // other way round. "wait" has no keys and adds no entry, and a key at time 0 counts like the
    // rest.
    const std::vector<Expected> expected = {
        {"move", 0.25f, "Step"}, {"attack", 0.3f, "Hit_1"}, {"attack", 0.6f, "Hit_2"}, {"damage", 0, "Cry"}};
    const auto& events = player->AnimationEvents();
    // A fatal check, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].AnimationName(), expected[i].animation);
        EXPECT_FLOAT_EQ(events[i].Time(), expected[i].time);
        EXPECT_EQ(events[i].EventName(), expected[i].event);
    }

    auto* component = player->GetComponent<engine::SkeletonAnimation>();
    EXPECT_FLOAT_EQ(component->timeScale, 2.0f);
    engine::TrackEntry* entry = component->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AnimationName(), "move");
    EXPECT_TRUE(entry->loop);
    // The world kind shows the first pose of a new animation in the same frame.
    EXPECT_EQ(component->renderedPose().animation, "move");

    // Initialised again with other data: the list is rebuilt.
    auto other = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::FromJsonText(
        R"({"bones": [{"name": "root"}], "animations": [{"name": "move", "duration": 1}]})"));
    // The new data still has a "move", since startAnimationName is unchanged and is used again.
    // That "move" has no events, hence the empty list, and the bone lookup goes to the new
    // skeleton, which has no "body".
    player->Initialize(other);
    EXPECT_TRUE(player->AnimationEvents().empty());
    EXPECT_EQ(player->FindBone("body"), nullptr);
}

TEST_F(SkeletonPlayerTest, APlayerWithoutAStartAnimationShowsTheSetUpPoseUntilTheFirstSetAnimation) {
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>();
    player->Initialize(Character());
    auto* component = player->GetComponent<engine::SkeletonAnimation>();
    engine.Run(3, kFrame);
    EXPECT_EQ(component->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(component->renderedPose().animation, "");
    // No Step lies between this call and the check, so the world kind has to pose the skeleton
    // within SetAnimation itself.
    player->SetAnimation("wait", true);
    EXPECT_EQ(component->renderedPose().animation, "wait");
}

TEST_F(SkeletonPlayerTest, CompletionsAndEventsArriveFromFrameTimeForTheAnimationPlayedOnly) {
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>();
    player->Initialize(Character());
    std::vector<std::string> heard;
    player->SetAnimation(
        "attack", false, [&] { heard.push_back("complete@" + std::to_string(engine.frameCount())); },
        [&](const std::string& name) { heard.push_back(name + "@" + std::to_string(engine.frameCount())); });
    EXPECT_TRUE(heard.empty());  // nothing at once

    // Set in frame 0: the attack moves from frame 1 on; 0.3 s is reached in frame 9, 0.6 s in frame
    // 18 and 0.8 s in frame 24 (sums of single-precision thirtieths).
    engine.Run(30, kFrame);
    // Repeats the frame additions in the same precision instead of fixing the frame numbers, so
    // rounding next to 0.3, 0.6 and 0.8 falls on the same side in both sums. Zero stands for "not
    // reached yet", which is free because frames count from 1.
    float sum = 0;
    int hit1 = 0, hit2 = 0, end = 0;
    for (int f = 1; f <= 30; ++f) {
        sum += kFrame;
        if (!hit1 && sum >= 0.3f) hit1 = f;
        if (!hit2 && sum >= 0.6f) hit2 = f;
        if (!end && sum >= 0.8f) end = f;
    }
    // Comparing the whole list also proves the order, and that nothing fires twice in the 6 or so
    // frames left after the end.
    EXPECT_EQ(heard, (std::vector<std::string>{"Hit_1@" + std::to_string(hit1), "Hit_2@" + std::to_string(hit2),
                                               "complete@" + std::to_string(end)}));

    // Another animation set on the component itself never reaches the callbacks of "attack".
    heard.clear();
    // "damage" has an event at time 0 and ends after 0.4 s. The 20 frames cover about 0.67 s, so
    // both its event and its completion fall inside the run and would be heard if they were passed
    // on.
    player->GetComponent<engine::SkeletonAnimation>()->state()->SetAnimation(0, "damage", false);
    engine.Run(20, kFrame);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SkeletonPlayerTest, ANewSetAnimationReplacesOrDropsTheHeldHandlers) {
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>();
    player->Initialize(Character());
    int a = 0, b = 0, events = 0;

    // Setting "wait" without handlers must drop those given for "attack". Matching by animation
    // name alone would not be enough, because "attack" is then played again on the component and
    // runs past its 0.8 s within 40 frames.
    player->SetAnimation("attack", false, [&] { ++a; }, [&](const std::string&) { ++events; });
    player->SetAnimation("wait", true);
    // "attack" set again directly: its completion and events no longer reach A.
    player->GetComponent<engine::SkeletonAnimation>()->state()->SetAnimation(0, "attack", false);
    engine.Run(40, kFrame);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(events, 0);

    player->SetAnimation("move", true, [&] { ++a; });
    player->SetAnimation("move", true, [&] { ++b; });
    // 45 frames make 1.5 s. The extra one absorbs rounding, and the fourth pass would end only at
    // 2 s, so the count is exactly 3.
    engine.Run(46, kFrame);  // 1.5 s: three passes of 0.5 s
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
}

TEST_F(SkeletonPlayerTest, ACompletionHandlerMayPlayTheNextAnimation) {
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>();
    player->Initialize(Character());
    int attacks = 0;
    // The inner SetAnimation replaces the held handlers while one of them is running. The player
    // has to cope with that, and must not let the replacement undo "wait" or report the attack a
    // second time in the 2 s run.
    player->SetAnimation("attack", false, [&] {
        ++attacks;
        player->SetAnimation("wait", true);
    });
    engine.Run(60, kFrame);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(player->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0)->AnimationName(), "wait");
}

TEST_F(SkeletonPlayerTest, TheUiKindShowsANewAnimationAtItsNextUpdate) {
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonGraphic>();
    player->Initialize(Character());
    auto* graphic = player->GetComponent<engine::SkeletonGraphic>();
    EXPECT_GT(graphic->materialDirtyCount, 0);
    int done = 0;
    player->SetAnimation("damage", false, [&] { ++done; });
    // Unlike the world kind, the UI kind still shows the old pose right after SetAnimation and
    // changes in the Step below.
    EXPECT_EQ(graphic->renderedPose().animation, "");
    engine.Step(kFrame);
    EXPECT_EQ(graphic->renderedPose().animation, "damage");
    // With the Step above this makes 13 frames, about 0.43 s, one more than the 0.4 s of "damage"
    // needs.
    engine.Run(12, kFrame);
    EXPECT_EQ(done, 1);
    // The UI kind has no renderer: sorting reads no value and sets nothing.
    player->SetSortingLayer("Default", 3);
    // The getters return optionals, so a missing renderer can be told apart from a real layer or
    // order of 0.
    EXPECT_FALSE(player->GetSortingLayerID().has_value());
    EXPECT_FALSE(player->GetSortingOrder().has_value());
    EXPECT_FALSE(player->GetSortingLayerName().has_value());
}

TEST_F(SkeletonPlayerTest, TheAnimatorDrivenKindPlaysStatesAndWarnsAboutCallbacks) {
    GameObject* g = GameObject::Create("Sniper");
    auto* animator = g->AddComponent<engine::Animator>();
    animator->speed = 0.5f;
    // The controller's state names match animation names of the character, because for this kind
    // SetAnimation selects an animator state by that name.
    animator->SetRuntimeAnimatorController(std::make_shared<engine::AnimatorController>(
        engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"defaultState": "wait", "states": [
            {"name": "wait", "length": 1, "loop": true}, {"name": "attack", "length": 0.8}]})"))));
    g->AddComponent<engine::SkeletonAnimator>();
    auto* player = g->AddComponent<SkeletonPlayer>();
    // The time scale multiplies the animator's own speed and does not replace it: 0.5 * 3 = 1.5.
    player->startingTimeScale = 3;
    player->Initialize(Character());
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);  // the speed it had, times the time scale

    // The handlers are empty because merely passing them brings the warnings. The state change
    // still goes through, as the check after the Step shows.
    player->SetAnimation("attack", false, [] {}, [](const std::string&) {});
    EXPECT_TRUE(engine::Log::Contains("cannot report the end"));
    EXPECT_TRUE(engine::Log::Contains("cannot report the events"));
    engine.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "attack");
}

TEST_F(SkeletonPlayerTest, TheStaticKindOnlyWarnsWhenAskedToAnimate) {
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonRenderer>();
    player->Initialize(Character());
    EXPECT_TRUE(player->HasInitialized());
    // Cleared after Initialize, so the warning found below can only come from the two calls that
    // follow.
    engine::Log::Clear();
    player->SetAnimation("wait", true);
    player->SetTimeScale(2);
    EXPECT_TRUE(engine::Log::Contains("does not play animations"));
    EXPECT_NE(player->FindBone("body"), nullptr);
}

TEST_F(SkeletonPlayerTest, SortingFlipsAndBonesGoToTheRendererAndTheSkeleton) {
    engine::SortingLayer::SetLayers({"Character", "Effect"});
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>();
    player->Initialize(Character());
    // SetSortingLayer takes a layer name here and a layer ID further down. Both forms must end up
    // in the same renderer values.
    player->SetSortingLayer("Character", 12);
    EXPECT_EQ(player->GetSortingLayerName(), "Character");
    EXPECT_EQ(player->GetSortingOrder(), 12);
    player->SetSortingLayer(engine::SortingLayer::NameToID("Effect"), 4);
    EXPECT_EQ(player->GetSortingLayerID(), engine::SortingLayer::NameToID("Effect"));
    EXPECT_EQ(player->GetComponent<engine::Renderer>()->sortingOrder, 4);

    EXPECT_FALSE(player->GetFlipX());
    player->SetFlipX(true);
    player->SetFlipY(true);
    EXPECT_TRUE(player->GetFlipX());
    EXPECT_TRUE(player->GetFlipY());
    // The flips read back at once, but the bone's world position is read after a Step, which
    // updates the skeleton. "_Collision" sits at (30, 20) under an unmoved root, so both flips
    // give (-30, -20).
    engine.Step(kFrame);
    engine::Bone* collision = player->FindBone("_Collision");
    ASSERT_NE(collision, nullptr);
    EXPECT_FLOAT_EQ(collision->worldX, -30.0f);  // mirrored by the flips
    EXPECT_FLOAT_EQ(collision->worldY, -20.0f);
    EXPECT_EQ(player->FindBone("tail"), nullptr);
    // The layers were set by a static call and not on the fixture's engine, so the test empties
    // the list itself.
    engine::SortingLayer::SetLayers({});
}

TEST_F(SkeletonPlayerTest, SkeletonDataIsReadFromTheBuiltInResourcesOrFromTheComponent) {
    // The process ID in the name keeps test processes running side by side from sharing or
    // deleting each other's folder.
    const auto folder = std::filesystem::path(testing::TempDir()) / ("skeleton-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Skeletons");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before Initialize reads it.
    std::ofstream(folder / "Skeletons" / "Sample.json") << kCharacter;
    engine.Get<engine::Resources>().SetRoot(folder.string());

    SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>("FromFile");
    // The path is relative to the root set above and leaves out the ".json" extension.
    player->Initialize(std::string("resources:///Skeletons/Sample"));
    EXPECT_TRUE(player->HasInitialized());
    EXPECT_EQ(player->AnimationEvents().size(), 4u);

    // Data already set on the component.
    GameObject* g = GameObject::Create("Preset");
    // The object stays inactive while it is put together, so the data asset is already in place
    // when the components become active.
    g->SetActive(false);
    g->AddComponent<engine::SkeletonAnimation>()->skeletonDataAsset = Character();
    auto* preset = g->AddComponent<SkeletonPlayer>();
    g->SetActive(true);
    preset->Initialize();
    EXPECT_TRUE(preset->HasInitialized());
    EXPECT_EQ(preset->AnimationEvents().size(), 4u);

    // Missing data leaves the player as it was.
    SkeletonPlayer* missing = MakeCharacter<engine::SkeletonAnimation>("Missing");
    missing->Initialize(std::string("resources:///Skeletons/None"));
    EXPECT_FALSE(missing->HasInitialized());
    std::filesystem::remove_all(folder);
}

// ---- bone follower

TEST_F(SkeletonPlayerTest, AWorldBoneFollowerTakesTheFlaggedAxesScaleAndSortingOnceThePlayerIsReady) {
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>();
    // Sorting is set before Initialize and must survive it, as the follower later picks up the 7.
    player->SetSortingLayer(0, 7);
    GameObject* follower = GameObject::Create("HpGauge");
    follower->transform()->localPosition = {1, 2, 3};
    auto* sprite = follower->AddComponent<engine::SpriteRenderer>();
    auto* bf = follower->AddComponent<SkeletonPlayerBoneFollower>();
    bf->skeletonPlayer = player;
    bf->boneName = "_Collision";
    bf->SetFollowPositionY(false);

    engine.Run(2, kFrame);  // not initialised: nothing moves
    EXPECT_EQ(follower->transform()->localPosition, engine::Vector3(1, 2, 3));
    EXPECT_EQ(sprite->sortingOrder, 0);

    player->Initialize(Character());
    engine.Step(kFrame);
    // X comes from the bone (30). Y keeps its 2 because its flag is off, and Z keeps its 3 because
    // the follower leaves depth alone.
    EXPECT_EQ(follower->transform()->localPosition, engine::Vector3(30, 2, 3));
    EXPECT_EQ(follower->transform()->localScale, engine::Vector3(1.5f, 0.5f, 1));
    EXPECT_EQ(sprite->sortingOrder, 7);

    bf->SetFollowSortingOrder(false);
    bf->SetFollowScaleX(false);
    player->SetSortingLayer(0, 9);
    // With the X flag off, X keeps the 2 set here while Y is overwritten with the bone's 0.5. Z is
    // not followed, so it stays 2, and the sprite keeps order 7 although the player now has 9.
    follower->transform()->localScale = {2, 2, 2};
    engine.Step(kFrame);
    EXPECT_EQ(sprite->sortingOrder, 7);
    EXPECT_EQ(follower->transform()->localScale, engine::Vector3(2, 0.5f, 2));
}

TEST_F(SkeletonPlayerTest, AUiBoneFollowerIsPlacedThroughTheCanvasAndIgnoresItsPositionFlags) {
    // The screen size is set and the canvases updated before anything is placed, because the
    // expected position is derived from this size.
    engine.Get<engine::Device>().SetScreen(640, 1136);
    auto* canvasObject = GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::Canvas::ForceUpdateCanvases();
    SkeletonPlayer* player = MakeCharacter<engine::SkeletonGraphic>("Character", canvasObject->transform());
    GameObject* follower = GameObject::CreateUI("Badge", canvasObject->transform());
    auto* bf = follower->AddComponent<SkeletonPlayerBoneFollower>();
    bf->skeletonPlayer = player;
    bf->boneName = "body";
    bf->canvas = canvas;
    bf->SetFollowPositionX(false);
    bf->SetFollowPositionY(false);
    player->Initialize(Character());
    engine.Step(kFrame);

    // The bone's point (0, 40) is a screen pixel of the overlay canvas, whose rectangle is the
    // screen around its centre.
    EXPECT_TRUE(bf->isGraphic);
    // Half the screen is taken off each axis: 0 - 640 / 2 = -320 and 40 - 1136 / 2 = -528. Both
    // position flags are off, yet the follower is moved.
    EXPECT_EQ(follower->transform()->EffectiveLocalPosition(), engine::Vector3(-320, -528, 0));
    EXPECT_EQ(follower->transform()->localScale, engine::Vector3(1, 1, 1));
}

// ---- initializer

TEST_F(SkeletonPlayerTest, TheInitializerParksTheCharacterForTwoFrameUpdates) {
    GameObject* g = GameObject::Create("Character");
    g->transform()->localPosition = {10, -4, 0};
    g->AddComponent<engine::SkeletonAnimation>();
    auto* player = g->AddComponent<SkeletonPlayer>();
    auto* initializer = g->AddComponent<SkeletonPlayerInitializer>();
    initializer->player = player;
    engine.Step(kFrame);

    // Initialises the player at once and moves the object to the parking place in the same call.
    // The first Step leaves it there, and the second restores the local position it had before and
    // reports the load as complete.
    initializer->Initialize(Character());
    EXPECT_TRUE(player->HasInitialized());
    EXPECT_FALSE(initializer->IsLoadComplete());
    EXPECT_EQ(g->transform()->position(), engine::Vector3(5000, 5000, 1));
    engine.Step(kFrame);
    EXPECT_FALSE(initializer->IsLoadComplete());
    EXPECT_EQ(g->transform()->position(), engine::Vector3(5000, 5000, 1));
    engine.Step(kFrame);
    EXPECT_TRUE(initializer->IsLoadComplete());
    EXPECT_EQ(g->transform()->localPosition, engine::Vector3(10, -4, 0));
}

// ---- the game's characters

TEST_F(SkeletonPlayerTest, EveryCharacterOfTheContentPlaysItsAnimationsAndHits) {
    namespace fs = std::filesystem;
    int characters = 0;
    for (const auto& file : fs::directory_iterator(fs::path(CLIENT_SOURCE_DIR) / "content/bundles/Characters/Normal")) {
        // ordered_json keeps the keys in file order, whereas the default json type sorts them, so
        // the text dumped below has the same order as the content.
        auto source = nlohmann::ordered_json::parse(std::ifstream(file.path()));
        for (const auto& asset : source["assets"]) {
            if (asset["type"] != "skeleton") continue;
            // Adds the asset's name to a failure message, which would otherwise not tell which
            // character failed.
            SCOPED_TRACE(asset["name"].get<std::string>());
            ++characters;
            // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of
            // its own.
            std::shared_ptr<const engine::SkeletonData> data;
            ASSERT_NO_THROW(data = std::make_shared<const engine::SkeletonData>(
                                engine::SkeletonData::FromJsonText(asset["data"].dump())));
            SkeletonPlayer* player = MakeCharacter<engine::SkeletonAnimation>();
            player->Initialize(data);
            for (const char* bone : {"root", "body", "_Collision", "shadow"}) EXPECT_NE(player->FindBone(bone), nullptr);
            int hits = 0, done = 0;
            // The comparison adds 1 or 0, so other events are ignored and "Hit_1" must come
            // exactly once.
            player->SetAnimation("attack", false, [&] { ++done; }, [&](const std::string& e) { hits += e == "Hit_1"; });
            // 90 frames are 3 s, so an attack in the content has to finish within that time for
            // its completion to be counted.
            engine.Run(90, kFrame);
            EXPECT_EQ(hits, 1);
            EXPECT_EQ(done, 1);
            for (const char* name : {"wait", "move", "damage"}) EXPECT_NE(data->FindAnimation(name), nullptr);
            engine::Destroy(player->gameObject());
        }
    }
    // Without this check, a folder with no skeleton assets would let the test pass without having
    // tested a character.
    EXPECT_GT(characters, 0);
}

}  // namespace
