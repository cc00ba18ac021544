/*
 * Checks skeleton data, playback and bones with one small figure described in JSON. A component
 * builds its skeleton and animation state from the shared data; each frame moves the state's track
 * entries, which raise events and completions, and the pose to be drawn follows from them. Most
 * playback tests record these notices with their frame number, so the expected lines follow from
 * step length, time scale and key times. Timing is checked down to single float values, because a
 * loop must end neither a step early nor late.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"

using namespace engine;

namespace {
// Animations deliberately not in alphabetical order.
const char* kSoldier = R"({
  "skeleton": {"name": "soldier"},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 1, "y": 2},
    {"name": "_Collision", "parent": "body", "x": 0.3, "y": 0.1, "scaleX": 2}
  ],
  "skins": [{"name": "default", "attachments": {"body": {"body": {}, "body_hurt": {}}}}, {"name": "gold"}],
  "events": {"Hit_1": {"int": 7}, "Hit_2": {}, "step": {}},
  "animations": {
    "wait": {"duration": 1.0},
    "attack": {"duration": 0.8, "events": [{"time": 0.5, "name": "Hit_2"}, {"time": 0.2, "name": "Hit_1"}]},
    "move": {"duration": 1.0, "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step"}]},
    "damage": {"bones": {"body": {"translate": [{"time": 0}, {"time": 0.4, "x": 3}]}},
               "events": [{"time": 0, "name": "step"}]}
  }
})";

// Parsed on the first call and then shared by every figure. The data is const, so what one test
// does to its skeleton cannot reach another.
std::shared_ptr<const SkeletonData> Soldier() {
    static auto data = std::make_shared<const SkeletonData>(SkeletonData::FromJsonText(kSoldier));
    return data;
}

// Writes every notice of a state with its frame.
struct Recorder {
    std::vector<std::string> lines;
    // The handlers hold this, so the recorder must stay in place while the state can still raise
    // notices. A line reads like "move:step@3": animation, event, frame.
    void Attach(SkeletonAnimationState* s) {
        s->OnEvent += [this](TrackEntry& e, const SkeletonEvent& ev) {
            lines.push_back(e.AnimationName() + ":" + ev.name + "@" + std::to_string(Time::frameCount()));
        };
        s->OnComplete += [this](TrackEntry& e) {
            lines.push_back(e.AnimationName() + ":complete@" + std::to_string(Time::frameCount()));
        };
    }
};

// The object is inactive while the asset is assigned, so that the component already has its data
// when it wakes. The callers rely on this: they use state() and skeleton() straight away, without
// calling Initialize.
SkeletonAnimation* MakeFigure(const char* name = "Figure") {
    auto* g = GameObject::Create(name);
    g->SetActive(false);
    auto* s = g->AddComponent<SkeletonAnimation>();
    s->skeletonDataAsset = Soldier();
    g->SetActive(true);
    return s;
}

// Runs a test's code during the Update of a frame, which calls made between steps cannot do. The
// check is needed because calling an empty std::function throws.
class Hook : public Component {
    ENGINE_COMPONENT(Hook)
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

using Lines = std::vector<std::string>;
}  // namespace

TEST(SkeletonData, KeepsTheOrderOfAnimationsAndTheirEventKeys) {
    auto d = Soldier();
    EXPECT_EQ(d->name, "soldier");
    std::vector<std::string> listing;
    // to_string writes six decimals, so the first four characters of "0.200000" give "0.20".
    for (auto& a : d->animations)
        for (auto& timeline : a.eventTimelines)
            for (auto& k : timeline.keys) listing.push_back(a.name + " " + k.name + " " + std::to_string(k.time).substr(0, 4));
    // Animations keep the order of the document, while the keys within one are sorted by time:
    // attack lists 0.5 before 0.2. The animation "wait" has no events and so does not show up
    // here.
    EXPECT_EQ(listing, (Lines{"attack Hit_1 0.20", "attack Hit_2 0.50", "move step 0.25", "move step 0.75", "damage step 0.00"}));
    EXPECT_EQ(d->animations.front().name, "wait");
    EXPECT_FLOAT_EQ(d->FindAnimation("attack")->duration, 0.8f);
    EXPECT_FLOAT_EQ(d->FindAnimation("damage")->duration, 0.4f);  // from its latest key
    // The key gives no value of its own, so it takes the 7 from the definition of Hit_1.
    EXPECT_EQ(d->FindAnimation("attack")->eventTimelines[0].keys[0].intValue, 7);
    ASSERT_EQ(d->skins.size(), 2u);
    // Each entry joins the outer and the inner name of the attachments table.
    EXPECT_EQ(d->skins[0].attachments, (Lines{"body/body", "body/body_hurt"}));
    // Parents are stored as indices into bones: "body" is number 1.
    EXPECT_EQ(d->bones[2].parent, 1);
    EXPECT_EQ(d->FindAnimation("run"), nullptr);
}

TEST(SkeletonAnimation, LoopCompletesOncePerPassWithItsEventsInOrder) {
    struct Case {
        float timeScale;
        Lines expected;
    };
    // Twelve steps of 0.25 make 3 seconds, three passes of "move" with steps at 0.25 and 0.75. At
    // scale 0.5 a frame is worth 0.125, so the first step comes in frame 2, the pass ends in frame
    // 8, and the step at 1.75 is not reached. At scale 0 nothing moves.
    Case cases[] = {
        {1.0f,
         {"move:step@1", "move:step@3", "move:complete@4", "move:step@5", "move:step@7", "move:complete@8",
          "move:step@9", "move:step@11", "move:complete@12"}},
        {0.5f, {"move:step@2", "move:step@6", "move:complete@8", "move:step@10"}},
        {0.0f, {}},
    };
    for (auto& c : cases) {
        // A new engine for each case makes the frame numbers start again.
        Engine e;
        SkeletonAnimation* s = MakeFigure();
        s->timeScale = c.timeScale;
        Recorder r;
        r.Attach(s->state());
        s->state()->SetAnimation(0, "move", true);
        e.Run(12, 0.25f);
        EXPECT_EQ(r.lines, c.expected) << "time scale " << c.timeScale;
    }
}

// A looped entry's time within its animation is the remainder of its time by the duration, to the
// bit, in every pass and at the edges between passes.
TEST(SkeletonAnimation, LoopTimeIsTheExactRemainderAtEveryPass) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    for (const char* name : {"attack", "move"}) {
        TrackEntry* entry = s->state()->SetAnimation(0, name, true);
        ASSERT_NE(entry, nullptr);
        const float d = entry->animation->duration;
        const float times[] = {0.0f, -0.0f, 0.3f, std::nextafter(d, 0.0f), d, d + 0.1f, 1.7f,
                               std::nextafter(2 * d, 0.0f), 2 * d, std::nextafter(2 * d, 10.0f), 3 * d + 0.01f,
                               30.7f, 1e7f, -0.3f, -d};
        for (float t : times) {
            // Set directly, so the exact value is tested without rounding from added steps.
            entry->trackTime = t;
            const float expected = std::fmod(t, d);
            const float got = entry->AnimationTime();
            // Compared as bits because == takes 0.0 and -0.0 as equal. fmod keeps the sign of the
            // time, so -d must give -0.0.
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected))
                << name << " at " << t << ": " << got << " instead of " << expected;
        }
    }
}

// The same remainder to the bit for many durations (tiny, subnormal, odd and large ones) far into a
// loop: at whole passes and the floats next to them, halfway through passes, and at times spread
// over the first two million passes, where the quotient rounds in either direction.
TEST(SkeletonAnimation, LoopTimeIsTheExactRemainderFarIntoTheLoop) {
    const float durations[] = {0.8f, 1.0f, 0.1f, 1.0f / 3.0f, 0.033333335f, 7.7f, 1e-3f, 1e-30f, 1e-40f, 123456.7f};
    const double passes[] = {2, 3, 7, 1000, 65535, 1048575, 1048576, 1048577, 5e6};
    uint32_t seed = 12345;
    // A fixed seed gives the same times on every run, and unsigned overflow wraps by definition.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (float d : durations) {
        std::vector<float> times;
        for (double k : passes) {
            // Multiplied as double and rounded once, so this is the float nearest to the end of
            // the pass.
            const float whole = static_cast<float>(k * d);
            times.insert(times.end(), {whole, std::nextafter(whole, 0.0f), std::nextafter(whole, INFINITY),
                                       static_cast<float>((k + 0.5) * d)});
        }
        // The shift leaves 24 bits, at most 16777215; divided by 8 that is just under 2097152
        // passes, in steps of an eighth.
        for (int i = 0; i < 2000; ++i) times.push_back(static_cast<float>((2.0 + (next() >> 8) / 8.0) * d));
        for (float t : times) {
            const float expected = std::fmod(t, d);
            const float got = TrackEntry::LoopTime(t, d);
            // Stops at the first mismatch, as a broken remainder could otherwise print up to 10 *
            // (36 + 2000) = 20360 failures.
            ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected))
                << "duration " << d << " at " << t << ": " << got << " instead of " << expected;
        }
    }
}

// A loop completes when its time reaches the duration, not a moment before, however the time got
// there: in one step from zero, or over several.
TEST(SkeletonAnimation, LoopCompletesExactlyAtItsDuration) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    const float justBelow = std::nextafter(1.0f, 0.0f);
    // All these sums are exact in float: 0.5 + (justBelow - 0.5) is justBelow, and the last step
    // adds just what is missing to 1. The completion therefore belongs to the last step alone.
    for (const std::vector<float>& steps : {std::vector<float>{justBelow, 1.0f - justBelow},
                                            std::vector<float>{0.5f, justBelow - 0.5f, 1.0f - justBelow}}) {
        // Setting the animation again gives an entry that starts at time 0 with no completions.
        TrackEntry* entry = s->state()->SetAnimation(0, "move", true);
        ASSERT_NE(entry, nullptr);
        for (size_t i = 0; i < steps.size(); ++i) {
            // Updates the state itself rather than running frames, so no frame time or scale
            // alters the steps.
            s->state()->Update(steps[i]);
            EXPECT_EQ(entry->completions, i + 1 == steps.size() ? 1 : 0) << "after step " << i;
        }
    }
}

TEST(SkeletonAnimation, OneShotCompletesOnceAndHoldsItsEnd) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    Recorder r;
    r.Attach(s->state());
    TrackEntry* entry = s->state()->SetAnimation(0, "attack", false);
    ASSERT_NE(entry, nullptr);
    // 1.6 seconds, twice the length of "attack". The key at 0.5 lies between frames 2 and 3, so it
    // is raised in frame 3, and the time then stays at 0.8.
    e.Run(8, 0.2f);
    EXPECT_EQ(r.lines, (Lines{"attack:Hit_1@1", "attack:Hit_2@3", "attack:complete@4"}));
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.8f);
    EXPECT_TRUE(entry->IsComplete());
}

TEST(SkeletonAnimation, ReplacingAnAnimationEndsTheOldEntryAndItsCompletionNeverComes) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    Recorder r;
    r.Attach(s->state());
    Lines life;
    s->state()->OnStart += [&](TrackEntry& t) { life.push_back("start " + t.AnimationName()); };
    s->state()->OnEnd += [&](TrackEntry& t) { life.push_back("end " + t.AnimationName()); };
    s->state()->SetAnimation(0, "attack", false);
    e.Step(0.25f);
    s->state()->SetAnimation(0, "wait", true);
    // The old entry ends before the new one starts.
    EXPECT_EQ(life, (Lines{"start attack", "end attack", "start wait"}));
    e.Run(8, 0.25f);
    // "wait" is set after frame 1 and lasts four frames, so it completes in frames 5 and 9. Hit_2
    // and the completion of "attack" must not appear.
    EXPECT_EQ(r.lines, (Lines{"attack:Hit_1@1", "wait:complete@5", "wait:complete@9"}));
}

TEST(SkeletonAnimation, ACompletionHandlerCanSetTheNextAnimation) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    Recorder r;
    r.Attach(s->state());
    s->state()->OnComplete += [&](TrackEntry& t) {
        // Replaces the very entry whose completion is being raised, so the state has to allow
        // changes from inside its own notices.
        if (t.AnimationName() == "attack") s->state()->SetAnimation(0, "move", true);
    };
    s->state()->SetAnimation(0, "attack", false);
    e.Run(6, 0.2f);
    // Move is set inside the step of frame 4 and first moves in frame 5.
    EXPECT_EQ(r.lines, (Lines{"attack:Hit_1@1", "attack:Hit_2@3", "attack:complete@4", "move:step@6"}));
}

TEST(SkeletonAnimation, ZeroAdvanceShowsTheFirstMomentAtOnceWithoutRepeatingIt) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    Recorder r;
    r.Attach(s->state());
    auto* hook = GameObject::Create("Hook")->AddComponent<Hook>();
    hook->onUpdate = [&] {
        if (Time::frameCount() == 2) {
            s->state()->SetAnimation(0, "damage", false);
            // Raises the event at time 0 at once. The figure's own step later in frame 2 must not
            // raise it again.
            s->Advance(0);
        }
    };
    e.Step(0.1f);
    e.Step(0.1f);
    EXPECT_EQ(r.lines, (Lines{"damage:step@2"}));
    EXPECT_EQ(s->renderedPose().animation, "damage");
    EXPECT_FLOAT_EQ(s->renderedPose().time, 0.0f);  // set in frame 2: moves from frame 3
    e.Run(4, 0.1f);
    // "damage" lasts 0.4, so it takes the four frames 3 to 6.
    EXPECT_EQ(r.lines, (Lines{"damage:step@2", "damage:complete@6"}));
}

TEST(SkeletonAnimation, SetInAnUpdateRaisesTimeZeroEventsInThatFrame) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    Recorder r;
    r.Attach(s->state());
    auto* hook = GameObject::Create("Hook")->AddComponent<Hook>();
    hook->onUpdate = [&] {
        // No Advance here: the figure's own step in the same frame has to raise the event.
        if (Time::frameCount() == 3) s->state()->SetAnimation(0, "damage", false);
    };
    e.Run(3, 0.1f);
    EXPECT_EQ(r.lines, (Lines{"damage:step@3"}));
}

TEST(SkeletonAnimation, PausedObjectsAndUnknownNamesDoNothing) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    Recorder r;
    r.Attach(s->state());
    Log::Clear();
    // An unknown name gives null, so callers have to check the entry before using it.
    EXPECT_EQ(s->state()->SetAnimation(0, "fly", true), nullptr);
    EXPECT_TRUE(Log::Contains("fly"));
    s->state()->SetAnimation(0, "move", true);
    s->gameObject()->SetActive(false);
    e.Run(8, 0.25f);
    EXPECT_TRUE(r.lines.empty());
    s->gameObject()->SetActive(true);
    e.Run(1, 0.25f);
    // The eight inactive frames count for the engine but not for the animation, so the key at 0.25
    // is reached in the first active frame, number 9.
    EXPECT_EQ(r.lines, (Lines{"move:step@9"}));
}

TEST(Skeleton, BonesByNameWithWorldPositionsAndFlips) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    Bone* b = s->skeleton()->FindBone("_Collision");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->x(), 0.3f);
    // The parents' offsets add up: 0 + 1 + 0.3 across and 0 + 2 + 0.1 up.
    EXPECT_FLOAT_EQ(b->worldX, 1.3f);
    EXPECT_FLOAT_EQ(b->worldY, 2.1f);
    EXPECT_FLOAT_EQ(b->WorldScaleX(), 2.0f);
    s->skeleton()->flipX = true;
    // World values are stored, so a changed flip shows only after this call. The bone's own x
    // stays as it was.
    s->skeleton()->UpdateWorldTransform();
    EXPECT_FLOAT_EQ(b->worldX, -1.3f);
    EXPECT_FLOAT_EQ(b->x(), 0.3f);
    EXPECT_EQ(s->skeleton()->FindBone("_Bullet"), nullptr);
    EXPECT_TRUE(s->skeleton()->SetSkin("gold"));
    EXPECT_FALSE(s->skeleton()->SetSkin("silver"));
    // The failed change to "silver" keeps the skin that was set before.
    EXPECT_EQ(s->skeleton()->skin()->name, "gold");
}

// World values are worked out again after every change of what they come from (the offset, the flips,
// the bones of a skeleton rebuilt in place from other data) and stay as they are otherwise.
TEST(Skeleton, WorldValuesFollowOffsetsFlipsAndRebuiltBones) {
    Engine e;
    SkeletonAnimation* s = MakeFigure();
    Skeleton* skeleton = s->skeleton();
    // Looked up anew each time, since Reset rebuilds the bones and a pointer kept from before need
    // not hold.
    auto collision = [&] { return skeleton->FindBone("_Collision"); };
    ASSERT_NE(collision(), nullptr);
    skeleton->x = 5;
    skeleton->UpdateWorldTransform();
    // The skeleton's offset is added to the bone's position: 5 + 1.3.
    EXPECT_FLOAT_EQ(collision()->worldX, 6.3f);
    skeleton->flipY = true;
    skeleton->UpdateWorldTransform();
    EXPECT_FLOAT_EQ(collision()->worldY, -2.1f);
    e.Run(2, 0.25f);  // standing still
    EXPECT_FLOAT_EQ(collision()->worldX, 6.3f);
    EXPECT_FLOAT_EQ(collision()->worldY, -2.1f);

    // Offset and flips back as a rebuilt skeleton has them, so that only the bones differ.
    skeleton->x = 0;
    skeleton->flipY = false;
    skeleton->UpdateWorldTransform();
    auto other = std::make_shared<const SkeletonData>(SkeletonData::FromJsonText(
        R"({"bones": [{"name": "root"}, {"name": "_Collision", "parent": "root", "x": 4, "y": -1}]})"));
    // The same Skeleton object takes the new data. With offset and flips unchanged, values kept
    // from the old bones would show as 1.3 and 2.1 instead of 4 and -1.
    skeleton->Reset(other);
    skeleton->UpdateWorldTransform();
    ASSERT_NE(collision(), nullptr);
    EXPECT_FLOAT_EQ(collision()->x(), 4.0f);
    EXPECT_FLOAT_EQ(collision()->worldX, 4.0f);
    EXPECT_FLOAT_EQ(collision()->worldY, -1.0f);
}

TEST(SkeletonComponents, KindsRenderersInitialisationAndClones) {
    Engine e;
    // World kind draws through a mesh renderer; the UI kind has none.
    SkeletonAnimation* world = MakeFigure();
    EXPECT_NE(world->GetComponent<Renderer>(), nullptr);
    auto* ui = GameObject::Create("Gacha")->AddComponent<SkeletonGraphic>();
    EXPECT_EQ(ui->GetComponent<Renderer>(), nullptr);
    // This object was active before it had an asset, so it needs the explicit Initialize below.
    EXPECT_FALSE(ui->valid());
    ui->skeletonDataAsset = Soldier();
    ui->startingAnimation = "move";
    ui->startingLoop = true;
    ui->Initialize(true);
    ui->SetMaterialDirty();
    ASSERT_TRUE(ui->valid());
    EXPECT_EQ(ui->state()->GetCurrent(0)->AnimationName(), "move");
    e.Run(4, 0.25f);
    // Four steps of 0.25 are exactly one pass of "move".
    EXPECT_EQ(ui->state()->GetCurrent(0)->completions, 1);
    EXPECT_EQ(ui->renderedPose().animation, "move");

    // A clone has its own skeleton and state.
    GameObject* t = GameObject::CreateTemplate("SoldierTemplate");
    auto* ts = t->AddComponent<SkeletonAnimation>();
    ts->skeletonDataAsset = Soldier();
    ts->startingAnimation = "wait";
    ts->startingLoop = true;
    // The clones wake with the asset already assigned, so they are valid without Initialize.
    auto* a = Instantiate(t)->GetComponent<SkeletonAnimation>();
    auto* b = Instantiate(t)->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(a->valid());
    ASSERT_TRUE(b->valid());
    EXPECT_NE(a->skeleton(), b->skeleton());
    a->state()->SetAnimation(0, "attack", false);
    // Both clones share the data only; a change of animation on one must not show on the other.
    EXPECT_EQ(b->state()->GetCurrent(0)->AnimationName(), "wait");

    // The static kind has no animation state.
    auto* still = GameObject::Create("Still")->AddComponent<SkeletonRenderer>();
    still->skeletonDataAsset = Soldier();
    still->Initialize(true);
    EXPECT_TRUE(still->valid());
    EXPECT_NE(still->GetComponent<MeshRenderer>(), nullptr);
}

TEST(SkeletonComponents, AnimatorDrivenKindShowsTheAnimatorState) {
    Engine e;
    auto* g = GameObject::Create("Driven");
    auto* animator = g->AddComponent<Animator>();
    nlohmann::json j = {{"states", {{{"name", "wait"}, {"length", 1.0}, {"loop", true}},
                                    {{"name", "attack"}, {"length", 0.5}}}}};
    animator->SetRuntimeAnimatorController(std::make_shared<AnimatorController>(AnimatorController::FromJson(j)));
    auto* s = g->AddComponent<SkeletonAnimator>();
    s->skeletonDataAsset = Soldier();
    s->Initialize(true);
    // Finds the Animator on its own object, which is why that was added first.
    EXPECT_EQ(s->animator(), animator);
    e.Step(0.25f);
    EXPECT_EQ(s->renderedPose().animation, "wait");
    animator->Play("attack");
    animator->speed = 2;
    e.Run(2, 0.25f);
    EXPECT_EQ(s->renderedPose().animation, "attack");
    // Two frames of 0.25 at speed 2 give 1.0, past the state's length of 0.5. The state does not
    // loop, so its time stays at 0.5; the 0.8 in the skeleton's data plays no part.
    EXPECT_FLOAT_EQ(s->renderedPose().time, 0.5f);
}
