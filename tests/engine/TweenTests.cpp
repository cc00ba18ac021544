/*
 * Runs tweens through an Engine and checks their values and callbacks at known frames. A static
 * maker such as Tween::LocalMove starts a tween, chained setters adjust it, and Step advances it
 * until it ends, is killed or loses its target. Tweens counts and kills the active ones, and
 * NamedTweenAnimation plays a tween from a component's fields. Steps of 0.25 s are exact in
 * binary, so durations such as 0.5 s end precisely on a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Rendering.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

using namespace engine;

TEST(Tween, MovesAlongTheEaseAndCallsBackOnceAtItsEnd) {
    Engine e;
    Transform* t = GameObject::Create("Logo")->transform();
    t->SetPosition({1, 0, 0});
    std::vector<long long> calls;
    Tween tw = Tween::Move(t, {5, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back(Time::frameCount()); });
    EXPECT_TRUE(tw.IsActive());
    t->SetPosition({2, 0, 0});  // the start is taken when the tween starts moving
    e.Step(0.25f);
    // The start is 2, so a quarter of the way to 5 is 2 + 0.25 * 3 = 2.75. A start taken at
    // creation would give 1 + 0.25 * 4 = 2.
    EXPECT_FLOAT_EQ(t->position().x, 2.75f);
    e.Run(2, 0.25f);
    EXPECT_FLOAT_EQ(t->position().x, 4.25f);
    EXPECT_TRUE(calls.empty());
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(t->position().x, 5.0f);
    // The callback comes in the same frame that reaches the end value, the fourth step of 0.25 s.
    EXPECT_EQ(calls, (std::vector<long long>{4}));
    EXPECT_TRUE(tw.IsComplete());
    e.Run(4, 0.25f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Tween, AMadeDuringAFrameTweenCountsFromTheNextFrame) {
    Engine e;
    e.Step(0.25f);
    Transform* t = GameObject::Create("Drawer")->transform();
    bool done = false;
    long long at = 0;
    // Two steps long. The frame already run must not count towards it, or it would end in frame 2.
    Tween::LocalMove(t, {0, 10, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
        at = Time::frameCount();
    });
    // Frame 1 already stepped: the tween gets frames 2 and 3.
    e.Run(2, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(at, 3);
    EXPECT_FLOAT_EQ(t->localPosition.y, 10.0f);
}

TEST(Tween, DelayWaitsBeforeTheStartValueIsTaken) {
    Engine e;
    Transform* t = GameObject::Create("Icon")->transform();
    int calls = 0;
    Tween::Scale(t, {2, 2, 2}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    e.Step(0.25f);
    // Changed during the delay: the tween must pick up this zero, not the scale it was created
    // with.
    t->localScale = {0, 0, 0};
    e.Step(0.25f);  // delay over: starts from zero
    EXPECT_FLOAT_EQ(t->localScale.x, 0.0f);
    // Movement begins in the frame after the delay runs out: halfway from 0 to 2 gives 1, and the
    // next step gives 2.
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(t->localScale.x, 1.0f);
    e.Step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(t->localScale.x, 2.0f);
}

TEST(Tween, UnscaledTweensRunWhileTheGameIsPaused) {
    Engine e;
    Transform* a = GameObject::Create("Scaled")->transform();
    Transform* b = GameObject::Create("Unscaled")->transform();
    e.SetTimeScale(0);
    Tween::LocalMove(a, {1, 0, 0}, 0.5f);
    // SetUpdate(true) counts unscaled time. With a time scale of 0 the other tween gets no time at
    // all, while this one ends after two of the three steps.
    Tween::LocalMove(b, {1, 0, 0}, 0.5f).SetUpdate(true);
    e.Run(3, 0.25f);
    EXPECT_FLOAT_EQ(a->localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(b->localPosition.x, 1.0f);
}

TEST(Tween, KillingStopsWithOrWithoutTheCallback) {
    Engine e;
    GameObject* g = GameObject::Create("Panel");
    int silent = 0, completed = 0, byObject = 0;
    Tween a = Tween::LocalMove(g->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++silent; });
    e.Step(0.25f);
    a.Kill();
    // Two seconds, well past the killed tween's end, so a callback left behind would have fired.
    e.Run(8, 0.25f);
    EXPECT_EQ(silent, 0);
    EXPECT_FALSE(a.IsActive());

    Tween b = Tween::LocalMove(g->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    // Kill(true) finishes the tween inside the call: the target jumps to its end value and the
    // callback runs, without a Step.
    b.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(g->transform()->localPosition.x, 4.0f);

    Tween::Scale(g->transform(), {3, 3, 3}, 1.0f).OnComplete([&] { ++byObject; });
    Tween::LocalMove(GameObject::Create("Other")->transform(), {1, 1, 1}, 1.0f);
    // The tween was made on the Transform, yet killing by GameObject finds it. The count of 1
    // leaves out the tween on the other object and the two that ended earlier.
    EXPECT_EQ(Tweens::Kill(g), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    e.Run(8, 0.25f);
    EXPECT_EQ(byObject, 0);
}

TEST(Tween, ATweenWhoseTargetIsDestroyedEndsSilently) {
    Engine e;
    GameObject* g = GameObject::Create("Gone");
    int calls = 0;
    Tween tw = Tween::LocalMove(g->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    e.Step(0.25f);
    Destroy(g);  // gone at the end of the next frame
    // Five steps in all exceed the 1 s duration, so the callback would have run had the tween
    // outlived its target.
    e.Run(4, 0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw.IsActive());
}

TEST(Tween, FadesAndValues) {
    Engine e;
    auto* sprite = GameObject::Create("Black")->AddComponent<SpriteRenderer>();
    sprite->color.a = 0;
    Tween::Fade(sprite, 1.0f, 0.5f).SetEase(Ease::Linear);
    std::vector<float> seen;
    Tween::Value(10, 20, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    // The setter is called once per step with the new value; the starting 10 is never passed to
    // it.
    EXPECT_EQ(seen, (std::vector<float>{15, 20}));

    // A fade needs an alpha it knows.
    auto* plain = GameObject::Create("NoAlpha")->AddComponent<MeshRenderer>();
    // An unsupported target gives back a handle that is not valid, rather than an exception.
    EXPECT_FALSE(Tween::Fade(plain, 0, 1).valid());
}

TEST(Tween, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators being consecutive; an ease declared after InOutBounce would not be
    // covered.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0) << i;
        EXPECT_FLOAT_EQ(EaseValue(ease, 1), 1) << i;
    }
    // OutQuad is 1 - (1 - t)^2, so 0.5 gives 0.75, while InQuad is t^2 and gives 0.25.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);  // overshoots
    EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
    // An unknown name falls back to Linear without an error.
    EXPECT_EQ(EaseFromName("Nonsense"), Ease::Linear);
}

TEST(Tween, CurveEaseFollowsTheCurve) {
    Engine e;
    Transform* t = GameObject::Create("Arc")->transform();
    Tween::LocalMove(t, {0, 4, 0}, 1.0f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    // Half of the duration: the symmetric curve gives 0.5 there, so y is 0.5 * 4 = 2.
    e.Run(2, 0.25f);
    EXPECT_FLOAT_EQ(t->localPosition.y, 2.0f);
}

TEST(NamedTweenAnimation, FoundByNameRaisesItsCompletionOncePerPlay) {
    Engine e;
    GameObject* logo = GameObject::Create("Logo");
    auto* open = logo->AddComponent<NamedTweenAnimation>();
    open->animationName = "open";
    open->tweenType = NamedTweenType::Scale;
    open->useFrom = true;
    open->from = {0, 0, 0};
    open->to = {1, 1, 1};
    open->duration = 0.5f;
    auto* close = logo->AddComponent<NamedTweenAnimation>();
    close->animationName = "close";
    close->tweenType = NamedTweenType::Scale;
    close->to = {0, 0, 0};
    close->duration = 0.5f;

    NamedTweenAnimation* found = nullptr;
    // Both animations are components of one type on one object, so only the name tells them apart.
    for (auto* n : logo->GetComponents<NamedTweenAnimation>())
        if (n->animationName == "close") found = n;
    ASSERT_EQ(found, close);

    std::vector<std::string> log;
    open->OnComplete += [&] {
        log.push_back("open @" + std::to_string(Time::frameCount()));
        // Starting another tween from a completion handler must work. It counts from the next
        // frame: open ends in frame 2, close runs in frames 3 and 4.
        close->Play();
    };
    close->OnComplete += [&] { log.push_back("close @" + std::to_string(Time::frameCount())); };
    open->Play();
    EXPECT_TRUE(open->IsPlaying());
    e.Run(6, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"open @2", "close @4"}));
    EXPECT_FLOAT_EQ(logo->transform()->localScale.x, 0.0f);

    // Cancelling everything on the object: no completion.
    open->Play();
    e.Step(0.25f);
    EXPECT_EQ(Tweens::Kill(logo), 1);
    e.Run(4, 0.25f);
    // Still the two earlier entries: the killed open neither reported its end nor started close
    // again.
    EXPECT_EQ(log.size(), 2u);
}

TEST(NamedTweenAnimation, ClonesKeepTheirSettingsAndTweenTheirOwnObject) {
    Engine e;
    GameObject* t = GameObject::CreateTemplate("Row");
    auto* n = t->AddComponent<NamedTweenAnimation>();
    n->animationName = "slide";
    n->tweenType = NamedTweenType::LocalMove;
    n->to = {100, 0, 0};
    n->duration = 0.25f;
    n->playOnEnable = true;
    GameObject* row = Instantiate(t);
    auto* clone = row->GetComponent<NamedTweenAnimation>();
    EXPECT_EQ(clone->animationName, "slide");
    // Instantiate has already enabled the clone, so playOnEnable started it before any Step.
    EXPECT_TRUE(clone->IsPlaying());
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(row->transform()->localPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(t->transform()->localPosition.x, 0.0f);
}

TEST(Tween, FadesAnyUiGraphicAndCanvasGroup) {
    engine::Engine e;
    auto* g = engine::GameObject::CreateUI("Faded");
    auto* image = g->AddComponent<engine::Image>();
    auto* group = g->AddComponent<engine::CanvasGroup>();
    engine::Tween::Fade(image, 0.0f, 0.1f);
    engine::Tween::Fade(group, 0.25f, 0.1f);
    // 0.05f is not exact, so the loop runs well past the two steps that 0.1 s should take.
    for (int i = 0; i < 5; ++i) e.Step(0.05f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}
