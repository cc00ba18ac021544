// The figures of the follower stock pool as a player sees and handles them: dragged with a finger
// they follow it and stay inside the pool area, a drag is no tap and stops a walk, left alone they
// wait and walk about the area at their follower's speed, facing where they go (or, for a follower
// that stays still, only stand), and the lower a figure stands the more to the front it is drawn and
// touched. Every touch goes through the engine's input; the random source is seeded.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PoolTestSupport.h"
#include "engine/Canvas.h"
#include "engine/RectTransformUtility.h"
#include "engine/Skeleton.h"

namespace {

// Followers of the sample: ちびおに (1), こぎつね (10) and てんぐ (13) walk about, each at its own
// speed; こだま (4), もりのこだま (5) and おおこだま (6) stay where they are put.
constexpr int Chibioni = 1;
constexpr int Kogitsune = 10;
constexpr int Tengu = 13;
constexpr int Kodama = 4;
constexpr int MoriNoKodama = 5;
constexpr int OoKodama = 6;

// How far a position may be off a point it is meant to be at, in the area's units.
constexpr float kNear = 0.5f;

class PoolFigures : public pooltest::PoolRun {
protected:
    engine::RectTransform* Area() { return Pool()->poolContentArea.Get(); }
    engine::Rect AreaRect() { return Area()->rect(); }
    float FrameSeconds() const { return run->driver.frameTime; }

    // Where the figure stands, in the area's own coordinates.
    engine::Vector2 PlaceOf(const game::PoolContent* figure) {
        const engine::Vector3 p = Area()->InverseTransformPoint(figure->transform()->position());
        return {p.x, p.y};
    }
    // The screen point over a point of the area.
    engine::Vector2 ScreenPointAt(engine::Vector2 place) {
        engine::Canvas::ForceUpdateCanvases();
        engine::Canvas* canvas = engine::Canvas::Of(Area()->gameObject());
        return engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr,
                                                                Area()->TransformPoint({place.x, place.y, 0}));
    }
    // The figure whose touch area a finger at that point of the area touches first, or null.
    game::PoolContent* TouchedAt(engine::Vector2 place) {
        for (engine::GameObject* hit : run->driver.HitsAt(ScreenPointAt(place))) {
            for (engine::GameObject* g = hit; g; g = g->Parent())
                if (auto* figure = g->GetComponent<game::PoolContent>()) return figure;
            return nullptr;
        }
        return nullptr;
    }
    static std::string Playing(const game::PoolContent* figure) {
        auto* graphic = figure->skeletonPlayer->gameObject()->GetComponent<engine::SkeletonGraphic>();
        const engine::TrackEntry* entry = graphic && graphic->state() ? graphic->state()->GetCurrent(0) : nullptr;
        return entry ? entry->AnimationName() : std::string();
    }
    // The shown figures' followers in drawing order, back to front.
    std::vector<int> DrawOrder() {
        std::vector<int> order;
        engine::Transform* area = Area()->transform();
        for (int i = 0; i < area->childCount(); ++i)
            if (auto* figure = area->GetChild(i)->gameObject()->GetComponent<game::PoolContent>())
                if (figure->gameObject()->activeSelf()) order.push_back(figure->ContentData->UserStockContent.content_id);
        return order;
    }

    // A finger goes down on the figure's touch area, moves evenly to the point `to` of the area over
    // ten frames, stays there `holdFrames` frames (`whileHeld` runs after each) and lifts.
    [[nodiscard]] testing::AssertionResult DragFigure(game::PoolContent* figure, engine::Vector2 to, int holdFrames = 1,
                                                      const std::function<void()>& whileHeld = {}) {
        if (!figure || !figure->HasTouchArea()) return testing::AssertionFailure() << "no figure with a touch area";
        // A point of the touch area where no other figure covers it.
        const engine::Rect touch = figure->colliderRect->rect();
        std::optional<engine::Vector2> from;
        for (engine::Vector2 f : {engine::Vector2{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}}) {
            const engine::Vector3 world = figure->colliderRect->TransformPoint(
                {touch.xMin() + touch.width * f.x, touch.yMin() + touch.height * f.y, 0});
            const engine::Vector3 local = Area()->InverseTransformPoint(world);
            if (TouchedAt({local.x, local.y}) == figure) {
                from = ScreenPointAt({local.x, local.y});
                break;
            }
        }
        if (!from) return testing::AssertionFailure() << "the figure is covered where it can be touched";
        engine::Input& input = run->driver.input();
        const engine::Vector2 target = ScreenPointAt(to);
        input.BeginTouch(0, *from);
        run->Step();
        for (int i = 1; i <= 10; ++i) {
            input.MoveTouch(0, *from + (target - *from) * (static_cast<float>(i) / 10));
            run->Step();
        }
        for (int i = 0; i < holdFrames; ++i) {
            run->Step();
            if (whileHeld) whileHeld();
        }
        input.EndTouch(0);
        run->Step();
        return testing::AssertionSuccess();
    }
    // Lets frames run until the figure stands away from `place`; the frames that took, or nothing
    // when it was still there after `cap` frames.
    std::optional<int> FramesUntilItLeaves(const game::PoolContent* figure, engine::Vector2 place, int cap) {
        for (int frames = 0; frames <= cap; ++frames) {
            if (engine::Vector2::Distance(PlaceOf(figure), place) > 1e-3f) return frames;
            if (frames < cap) run->Step();
        }
        return std::nullopt;
    }
    // A follower of the sample walking at `unitsPerSecond` of the area.
    static void SetWalkingSpeed(int followerId, float unitsPerSecond) {
        for (game::Follower row : game::DatabaseAccess::SelectFrom<game::Follower>().ToList())
            if (row.id == followerId) {
                row.move_distance_per_second = unitsPerSecond / 100;
                ASSERT_TRUE(game::DatabaseAccess::Update(row));
            }
        ASSERT_FLOAT_EQ(game::Follower::GetFromID(followerId)->move_distance_per_second * 100, unitsPerSecond);
    }
    static float WalkingSpeed(const game::PoolContent* figure) {
        return figure->ContentData->Follower->move_distance_per_second * 100;
    }
};

#define EXPECT_NEAR_PLACE(actual, expected)                                                       \
    do {                                                                                          \
        const engine::Vector2 a_ = (actual), e_ = (expected);                                     \
        EXPECT_LE(engine::Vector2::Distance(a_, e_), kNear)                                       \
            << "at (" << a_.x << ", " << a_.y << "), not (" << e_.x << ", " << e_.y << ")";       \
    } while (0)

// ---- Dragging

struct DragCase {
    const char* name;
    // Where the finger lifts and where the figure ends up, in halves of the area's width and height
    // from its centre (1 is the right or the upper edge).
    engine::Vector2 drop;
    engine::Vector2 placed;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.name; }

const DragCase kDragCases[] = {
    {"InsideTheArea", {0.3f, -0.4f}, {0.3f, -0.4f}},
    {"PastTheRightEdge", {1.12f, 0.3f}, {1, 0.3f}},
    {"PastTheTop", {-0.2f, 1.3f}, {-0.2f, 1}},
    {"PastTheLowerLeftCorner", {-1.12f, -1.25f}, {-1, -1}},
};

class PoolDrag : public PoolFigures, public testing::WithParamInterface<DragCase> {
protected:
    engine::Vector2 InArea(engine::Vector2 halves) {
        const engine::Rect r = AreaRect();
        return r.center() + engine::Vector2{halves.x * r.width / 2, halves.y * r.height / 2};
    }
};

TEST_P(PoolDrag, TheFigureFollowsTheFingerAndStaysInsideTheArea) {
    const DragCase& c = GetParam();
    AddStock(Kodama, 2);
    ASSERT_TRUE(OpenPool());
    game::PoolContent* figure = FigureOf(Kodama);
    ASSERT_NE(figure, nullptr);
    std::vector<engine::Vector2> held;
    ASSERT_TRUE(DragFigure(figure, InArea(c.drop), 3, [&] { held.push_back(PlaceOf(figure)); }));
    for (engine::Vector2 place : held) EXPECT_NEAR_PLACE(place, InArea(c.placed));
    EXPECT_NEAR_PLACE(PlaceOf(figure), InArea(c.placed));
    // The finger lifted over the figure: a drag is no tap.
    run->Step(5);
    EXPECT_FALSE(Panel()->Visible());
    // A follower that stays still stays where it was put.
    run->Step(200);
    EXPECT_NEAR_PLACE(PlaceOf(figure), InArea(c.placed));
    EXPECT_FALSE(figure->IsMirrored());
}

INSTANTIATE_TEST_SUITE_P(Drops, PoolDrag, testing::ValuesIn(kDragCases),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(PoolFigures, ADragEndsAWalkAndTheFigureSetsOffAgainFromWhereItWasDropped) {
    // Slow enough to be caught walking.
    constexpr float speed = 100;
    SetWalkingSpeed(Chibioni, speed);
    AddStock(Chibioni, 1);
    ASSERT_TRUE(OpenPool());
    game::PoolContent* figure = FigureOf(Chibioni);
    ASSERT_NE(figure, nullptr);
    const float step = speed * FrameSeconds();

    // A short drag, caught in a walk: it stands where it was dropped until its wait, which began
    // when the drag did, is over, and walks on from there.
    ASSERT_TRUE(FramesUntilItLeaves(figure, PlaceOf(figure), 200).has_value()) << "the figure never set off";
    const engine::Vector2 drop{-200, 150};
    const int dragFrames = 13;
    ASSERT_TRUE(DragFigure(figure, drop));
    EXPECT_NEAR_PLACE(PlaceOf(figure), drop);
    EXPECT_EQ(Playing(figure), "wait");
    std::optional<int> still = FramesUntilItLeaves(figure, drop, 200);
    ASSERT_TRUE(still.has_value()) << "the figure did not set off again";
    EXPECT_GE((*still + dragFrames + 2) * FrameSeconds(), 1.5f);
    EXPECT_LE(*still * FrameSeconds(), 5 + 2 * FrameSeconds());
    EXPECT_LE(engine::Vector2::Distance(PlaceOf(figure), drop), step + kNear) << "it set off from somewhere else";
    EXPECT_EQ(Playing(figure), "move");

    // A drag held longer than any wait: the figure stays under the finger, waiting, and sets off from
    // the drop at once when the finger lifts.
    run->Step(3);
    ASSERT_GT(engine::Vector2::Distance(PlaceOf(figure), drop), step) << "the figure is not walking";
    const engine::Vector2 secondDrop{250, -300};
    int frame = 0;
    ASSERT_TRUE(DragFigure(figure, secondDrop, 6 * 30, [&] {
        if (frame++ % 10) return;
        EXPECT_NEAR_PLACE(PlaceOf(figure), secondDrop);
        EXPECT_EQ(Playing(figure), "wait");
    }));
    still = FramesUntilItLeaves(figure, secondDrop, 3);
    ASSERT_TRUE(still.has_value()) << "the figure waited again after a long hold";
    EXPECT_LE(engine::Vector2::Distance(PlaceOf(figure), secondDrop), step + kNear);
    EXPECT_FALSE(Panel()->Visible());
}

TEST_F(PoolFigures, AFigureHeldFromTheStartStaysUnderTheFingerUntilItIsDropped) {
    AddStock(Chibioni, 1);
    ASSERT_TRUE(OpenPool());
    game::PoolContent* figure = FigureOf(Chibioni);
    ASSERT_NE(figure, nullptr);
    // Held longer than the first wait can last: the walk that would follow it waits for the drop.
    const engine::Vector2 drop{120, -80};
    int off = 0;
    ASSERT_TRUE(DragFigure(figure, drop, 6 * 30, [&] {
        if (engine::Vector2::Distance(PlaceOf(figure), drop) > kNear) ++off;
    }));
    EXPECT_EQ(off, 0) << "frames the held figure was away from the finger";
    std::optional<int> still = FramesUntilItLeaves(figure, drop, 3);
    ASSERT_TRUE(still.has_value()) << "the figure did not set off when dropped";
    EXPECT_LE(engine::Vector2::Distance(PlaceOf(figure), drop), WalkingSpeed(figure) * FrameSeconds() + kNear);
}

// ---- Wandering

TEST_F(PoolFigures, LeftAloneTheFiguresWaitAndWalkInsideTheAreaFacingWhereTheyGo) {
    const std::vector<int> followers{Chibioni, Kogitsune, Tengu, Kodama};
    for (int id : followers) AddStock(id, 1);
    ASSERT_TRUE(OpenPool());
    struct Seen {
        engine::Vector2 place;
        bool mirrored;
        std::string playing;
    };
    std::vector<game::PoolContent*> figures;
    for (int id : followers) {
        figures.push_back(FigureOf(id));
        ASSERT_NE(figures.back(), nullptr);
    }
    std::vector<std::vector<Seen>> seen(figures.size());
    const auto look = [&] {
        for (size_t i = 0; i < figures.size(); ++i)
            seen[i].push_back({PlaceOf(figures[i]), figures[i]->IsMirrored(), Playing(figures[i])});
    };
    look();
    const int frames = 45 * 30;
    for (int f = 0; f < frames; ++f) {
        run->Step();
        look();
    }

    const engine::Rect area = AreaRect();
    const float dt = FrameSeconds();
    std::set<int> quarters;  // where the walks ended, as quarters of the area
    for (size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(figures[i]->ContentData->Follower->name);
        const std::vector<Seen>& s = seen[i];
        for (const Seen& at : s) {
            EXPECT_GE(at.place.x, area.xMin() - 1e-3f);
            EXPECT_LE(at.place.x, area.xMax() + 1e-3f);
            EXPECT_GE(at.place.y, area.yMin() - 1e-3f);
            EXPECT_LE(at.place.y, area.yMax() + 1e-3f);
        }
        if (figures[i]->ContentData->Follower->is_still_in_pool) {
            for (const Seen& at : s) {
                EXPECT_NEAR_PLACE(at.place, s.front().place);
                EXPECT_FALSE(at.mirrored);
                EXPECT_EQ(at.playing, "wait");
            }
            continue;
        }
        // Frames the figure stood still, in runs between its walks; the steps of each walk.
        const float perFrame = WalkingSpeed(figures[i]) * dt;
        std::vector<int> stills{0};
        std::vector<std::vector<float>> walks;
        for (size_t f = 1; f < s.size(); ++f) {
            const engine::Vector2 d = s[f].place - s[f - 1].place;
            const bool moved = d.magnitude() > 1e-3f;
            if (!moved) {
                if (!walks.empty() && stills.size() == walks.size()) {
                    // A walk has just ended: where it ended.
                    const engine::Vector2 end = s[f].place;
                    quarters.insert((end.x > area.center().x ? 1 : 0) + (end.y > area.center().y ? 2 : 0));
                    stills.push_back(0);
                }
                ++stills.back();
                EXPECT_EQ(s[f].playing, "wait") << "frame " << f;
                continue;
            }
            if (walks.size() < stills.size()) walks.emplace_back();
            walks.back().push_back(d.magnitude());
            EXPECT_EQ(s[f].playing, "move") << "frame " << f;
            if (std::fabs(d.x) > 1e-3f) {
                EXPECT_EQ(s[f].mirrored, d.x > 0) << "frame " << f << ", going " << d.x;
            }
        }
        ASSERT_GE(walks.size(), 7u) << "45 seconds of waits of at most 5 seconds";
        // The first wait is up to 5 seconds, the later ones 1.5 to 5; the last is cut by the test's end.
        EXPECT_LE(stills.front() * dt, 5 + 2 * dt);
        std::set<int> lengths;
        for (size_t w = 1; w + 1 < stills.size(); ++w) {
            EXPECT_GE(stills[w] * dt, 1.5f - 2 * dt) << "wait " << w;
            EXPECT_LE(stills[w] * dt, 5 + 2 * dt) << "wait " << w;
            lengths.insert(stills[w]);
        }
        EXPECT_GT(lengths.size(), 1u) << "every wait took as long";
        // A walk goes at the follower's speed: every step but its last is one frame of it.
        for (size_t w = 0; w + 1 < walks.size(); ++w)
            for (size_t k = 0; k < walks[w].size(); ++k) {
                EXPECT_LE(walks[w][k], perFrame * 1.001f + 1e-3f) << "walk " << w << " step " << k;
                if (k + 1 < walks[w].size()) {
                    EXPECT_NEAR(walks[w][k], perFrame, perFrame * 1e-3f) << "walk " << w;
                }
            }
    }
    EXPECT_EQ(quarters.size(), 4u) << "the walks went to one part of the area only";
}

// A follower of no walking speed: each walk it would take leaves it where it stands, waiting.
TEST_F(PoolFigures, AFollowerWithoutAWalkingSpeedStaysWhereItStands) {
    SetWalkingSpeed(Chibioni, 0);
    AddStock(Chibioni, 1);
    ASSERT_TRUE(OpenPool());
    game::PoolContent* figure = FigureOf(Chibioni);
    ASSERT_NE(figure, nullptr);
    const engine::Vector2 start = PlaceOf(figure);
    const bool mirrored = figure->IsMirrored();
    // Longer than four waits of at most 5 seconds.
    int away = 0;
    int moving = 0;
    int turned = 0;
    for (int f = 0; f < 21 * 30; ++f) {
        run->Step();
        if (engine::Vector2::Distance(PlaceOf(figure), start) > kNear) ++away;
        if (Playing(figure) != "wait") ++moving;
        if (figure->IsMirrored() != mirrored) ++turned;
    }
    EXPECT_EQ(away, 0) << "frames the figure stood elsewhere";
    EXPECT_EQ(moving, 0) << "frames the figure played another animation than \"wait\"";
    EXPECT_EQ(turned, 0) << "frames the figure faced the other way";
}

// ---- Depth order

// A finger tap at a point of the area; what the panel then opens on (closing it again), or null.
class PoolDepth : public PoolFigures {
protected:
    game::PoolContent* TapOpens(engine::Vector2 place) {
        run->driver.Tap(ScreenPointAt(place));
        if (!run->RunUntil([this] { return Panel()->Visible(); }, {30})) return nullptr;
        game::PoolContent* opened = Panel()->Content();
        EXPECT_TRUE(run->driver.PressButton("Pool/Detail/Window/Close"));
        run->Step();
        return opened;
    }
};

TEST_F(PoolDepth, TheLowerFigureIsDrawnAndTouchedInFront) {
    AddStock(Kodama, 1);
    AddStock(MoriNoKodama, 1);
    AddStock(OoKodama, 1);
    ASSERT_TRUE(OpenPool());
    game::PoolContent* kodama = FigureOf(Kodama);
    game::PoolContent* mori = FigureOf(MoriNoKodama);
    game::PoolContent* oo = FigureOf(OoKodama);
    ASSERT_TRUE(kodama && mori && oo);
    const engine::Rect area = AreaRect();
    // A touch area reaches from a figure's feet to 160 above them, 60 to each side.
    struct Step {
        const char* what;
        std::vector<std::pair<game::PoolContent*, engine::Vector2>> drops;
        std::vector<int> backToFront;
        engine::Vector2 tap;  // where two figures overlap
        game::PoolContent* opened;
    };
    const Step steps[] = {
        {"もりのこだま below こだま", {{kodama, {0, 100}}, {mori, {0, 40}}, {oo, {300, -300}}},
         {Kodama, MoriNoKodama, OoKodama}, {0, 150}, mori},
        {"こだま dropped below もりのこだま", {{kodama, {0, -20}}}, {MoriNoKodama, Kodama, OoKodama}, {0, 90}, kodama},
        // Both held at the lower edge: the one listed first stays in front.
        {"もりのこだま and おおこだま on the lower edge",
         {{oo, {60, area.yMin() - 80}}, {mori, {0, area.yMin() - 80}}},
         {Kodama, OoKodama, MoriNoKodama}, {30, area.yMin() + 80}, mori},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (const auto& [figure, place] : s.drops) ASSERT_TRUE(DragFigure(figure, place));
        run->Step();
        EXPECT_EQ(DrawOrder(), s.backToFront);
        EXPECT_EQ(TapOpens(s.tap), s.opened);
    }
}

}  // namespace
