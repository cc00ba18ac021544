// The theater over the sample content: the rows of the seen movies, the looped play of the chosen
// movie on the video player, the change of movie through the drawer, and the skippable projector as
// the stage-map opening and the battle's ending use it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/controller/BattleSceneServices.h"
#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/VideoPlayer.h"
#include "framework/FloatingSceneController.h"
#include "framework/SubSceneRequirement.h"
#include "screens/theater/SkippableTheaterProjector.h"
#include "screens/theater/TheaterContent.h"
#include "screens/theater/TheaterScene.h"
#include "screens/theater/TheaterSceneController.h"
#include "support/ContentScreenTest.h"

namespace {

using game::SkippableTheaterProjector;
using game::TheaterContent;
using game::TheaterSceneController;

// Drives the theater through its real screens, stepping frames until a condition holds. Seen
// stores movie rows before Open pushes the screen over Home, since what the drawer lists and the
// projector loads depends on them; the other helpers look up the screen, its rows and its videos
// afresh at each call. Two further fixtures play movies without the theater screen: one awaits a
// skippable projector in a coroutine hosted by Home and watches that task end, the other loads two
// movies into a looping projector and switches between them.
class TheaterScreen : public test_support::ContentScreenTest {
protected:
    // Call this before Open, so that the rows are in the database when the screen comes up. The
    // ids are not checked against the sample content, which lets a case store a movie that no map
    // names.
    void Seen(const std::vector<int>& movies) {
        for (int id : movies) {
            game::UserStageMapMovie row;
            row.movie_id = id;
            game::DatabaseAccess::Insert(row);
        }
    }

    // A failed assertion in here only returns from this helper, so the calling test goes on; tests
    // that use the projector directly therefore check it for null first.
    void Open() {
        game::TheaterScene::Register();
        StartOnHome();
        run->stacker->Push("Theater");
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Screens() == std::vector<std::string>{"Home", "Theater"} && run->Settled();
        }));
        run->Step(2);
    }

    TheaterSceneController* Screen() { return run->stacker->FindSceneController<TheaterSceneController>(); }
    // Null while the theater is not on the stack, so wait conditions can poll it during a scene
    // change.
    game::TheaterProjector* Projector() { return Screen() ? Screen()->projector.Get() : nullptr; }

    // The drawer's rows as the player reads them, top to bottom.
    std::vector<std::string> RowTexts() {
        std::vector<std::string> texts;
        engine::GameObject* rows = run->driver.Find("Theater/Drawer/Rows");
        if (!rows) return texts;
        for (const auto& child : rows->Children()) {
            // Inactive rows and rows already marked as destroyed can still be among the children,
            // but the player does not see them.
            if (!child->activeSelf() || child->IsDestroyed()) continue;
            if (auto* label = child->GetComponentInChildren<engine::Text>()) texts.push_back(label->text);
        }
        return texts;
    }

    // The movie ids whose content is shown, and those that play.
    std::set<int> Shown() {
        std::set<int> ids;
        // Only the sample content's three movies are probed. A movie that was never loaded has no
        // content and counts as not shown.
        for (int id : {1, 2, 3})
            if (TheaterContent* content = Projector() ? Projector()->Content(id) : nullptr)
                if (content->gameObject()->activeInHierarchy()) ids.insert(id);
        return ids;
    }
    engine::VideoPlayer* Video(int id) {
        TheaterContent* content = Projector() ? Projector()->Content(id) : nullptr;
        // The true argument makes the search include inactive objects, so the video of a hidden
        // movie can still be asked whether it has stopped.
        return content ? content->gameObject()->GetComponentInChildren<engine::VideoPlayer>(true) : nullptr;
    }

    // The chosen movie is the only one shown and playing; the one before it has stopped, video too.
    void ExpectOnlyPlaying(int chosen, int before) {
        EXPECT_EQ(Screen()->PlayingContentID(), chosen);
        EXPECT_EQ(Shown(), std::set<int>{chosen});
        // Both movies must already be loaded, as their contents and videos are used here without a
        // null check.
        EXPECT_FALSE(Projector()->Content(before)->IsPlaying());
        EXPECT_FALSE(Video(before)->isPlaying());
        EXPECT_TRUE(Projector()->Content(chosen)->IsPlaying());
    }

    // Opens the drawer with its toggle when it is closed and taps the row at that index of the drawer.
    void ChooseRow(size_t index) {
        engine::GameObject* toggle = run->driver.Find("Theater/Drawer/DrawerToggle");
        ASSERT_NE(toggle, nullptr);
        // Pressing the toggle of an open drawer would close it, so it is pressed only when off;
        // the 15 frames give the drawer half a second to open.
        if (!toggle->GetComponent<engine::Toggle>()->isOn()) {
            ASSERT_TRUE(run->driver.Press(toggle));
            run->Step(15);
        }
        engine::GameObject* rows = run->driver.Find("Theater/Drawer/Rows");
        ASSERT_NE(rows, nullptr);
        std::vector<engine::GameObject*> shown;
        // The index counts the map headings too. With movies 1 and 2 seen, row 0 is the map's
        // name, row 1 the opening and row 2 the ending.
        for (const auto& child : rows->Children())
            if (child->activeSelf() && !child->IsDestroyed()) shown.push_back(child.get());
        ASSERT_LT(index, shown.size());
        ASSERT_TRUE(run->driver.Press(shown[index]));
        run->Step();
    }
};

struct RowsCase {
    std::vector<int> seen;
    // Expected texts from top to bottom, each map's name standing before its movies.
    std::vector<std::string> rows;
};

class TheaterRows : public TheaterScreen, public ::testing::WithParamInterface<RowsCase> {};

// Map 1 has the opening 1 and the ending 2, map 2 only the ending 3; movie 9 is named by no map.
TEST_P(TheaterRows, TheDrawerListsTheSeenMoviesUnderTheirMaps) {
    Seen(GetParam().seen);
    Open();
    EXPECT_EQ(RowTexts(), GetParam().rows);
}

// The cases cover a map with both movies, one with only its ending seen, two maps, and an unknown
// movie. {3, 1} is stored in reverse to show that the list follows the maps and not the order of
// the rows; in {9, 3} movie 9 adds nothing, and map 1 gets no heading because none of its movies
// was seen.
INSTANTIATE_TEST_SUITE_P(
    SeenMovies, TheaterRows,
    ::testing::Values(RowsCase{{1, 2}, {"はじまりの道", "オープニング", "エンディング"}},
                      RowsCase{{2}, {"はじまりの道", "エンディング"}},
                      RowsCase{{3, 1}, {"はじまりの道", "オープニング", "まよいの森", "エンディング"}},
                      RowsCase{{9, 3}, {"まよいの森", "エンディング"}}));

TEST_F(TheaterScreen, WithoutSeenMoviesNothingIsListedLoadedOrPlayed) {
    Open();
    EXPECT_TRUE(RowTexts().empty());
    ASSERT_NE(Projector(), nullptr);
    EXPECT_FALSE(Projector()->IsPlaying());
    // Loaded movies would be children of the projector, so a count of 0 means that none was
    // loaded.
    EXPECT_EQ(Projector()->transform()->childCount(), 0);
    // The screen's own layers were never asked for: the floating back button is not brought up.
    EXPECT_EQ(run->stacker->FindSceneController<game::FloatingSceneController>(), nullptr);
}

TEST_F(TheaterScreen, TheFirstRowPlaysLoopedOnTheVideoPlayerUntilAnotherRowIsChosen) {
    Seen({1, 2});
    Open();
    ASSERT_NE(Projector(), nullptr);
    // One tab for each movie; the map's heading is a row in the drawer but not a tab.
    EXPECT_EQ(Screen()->drawerContentCellsTabController->tabList.size(), 2u);
    EXPECT_EQ(Shown(), std::set<int>{1});
    EXPECT_TRUE(Projector()->IsPlaying());
    EXPECT_EQ(Screen()->PlayingContentID(), 1);
    ASSERT_NE(Video(1), nullptr);
    ASSERT_TRUE(run->RunUntil([this] { return Video(1)->isPlaying(); }));
    EXPECT_TRUE(run->audio->IsPlaying("BGM_002"));

    // The 6-second movie ends and starts again from the beginning, video included.
    double latest = 0;
    bool restarted = false;
    // 8 * 30 frames are 8 s, enough for the 6-second movie to end once. A restart shows as an
    // elapsed time smaller than the one of the frame before.
    for (int frame = 0; frame < 8 * 30 && !restarted; ++frame) {
        run->Step();
        const double now = Projector()->Content(1)->ElapsedPlayingTime();
        restarted = now < latest;
        latest = now;
    }
    ASSERT_TRUE(restarted);
    // The loop stops in the frame that saw the restart, so latest already holds the new pass's
    // time, which must be close to 0.
    EXPECT_LT(latest, 0.1);
    EXPECT_TRUE(Projector()->IsPlaying());
    EXPECT_EQ(Shown(), std::set<int>{1});
    run->Step(3);
    EXPECT_TRUE(Video(1)->isPlaying());
    EXPECT_LT(Video(1)->time(), 0.5);

    // Choosing the ending stops and hides the opening at once.
    ChooseRow(2);
    ExpectOnlyPlaying(2, 1);
    ASSERT_TRUE(run->RunUntil([this] { return Video(2)->isPlaying(); }));
}

// A movie left halfway for another row starts again from its beginning, video and music included, when
// its row is chosen again; the other movie stops and goes out of sight.
TEST_F(TheaterScreen, AMovieChosenAgainStartsFromItsBeginning) {
    Seen({1, 2});
    Open();
    ASSERT_TRUE(run->RunUntil([this] { return Video(1) && Video(1)->isPlaying(); }));
    run->Step(3 * 30);
    // Being well past 2.5 s here is what makes the later reading below 0.2 s proof of a restart
    // and not of a resume.
    ASSERT_GT(Video(1)->time(), 2.5);
    ChooseRow(2);
    ASSERT_TRUE(run->RunUntil([this] { return Video(2)->isPlaying(); }));
    run->Step(30);
    // With the music silenced, BGM_002 can be heard at the end only if choosing the movie again
    // started it.
    run->audio->StopTag("BGM");

    ChooseRow(1);
    ExpectOnlyPlaying(1, 2);
    EXPECT_LT(Projector()->Content(1)->ElapsedPlayingTime(), 0.1);
    ASSERT_TRUE(run->RunUntil([this] { return Video(1)->isPlaying(); }));
    EXPECT_LT(Video(1)->time(), 0.2);
    EXPECT_TRUE(run->audio->IsPlaying("BGM_002"));
}

TEST_F(TheaterScreen, TheFloatingBackButtonLeavesTheTheater) {
    Seen({1});
    Open();
    auto* requirement = run->driver.Find("Theater")->GetComponent<game::SubSceneRequirement>();
    ASSERT_NE(requirement, nullptr);
    EXPECT_TRUE(requirement->Floating());
    // False means that the screen leaves the key unhandled. This test checks only these two
    // conditions; the next one actually leaves the theater.
    EXPECT_FALSE(Screen()->InputAndroidBackKey());
}

// The theater has no back-key operation of its own: the floating layer's key and its button take the
// player back, and the movie's music goes on.
TEST_F(TheaterScreen, TheBackKeyAndTheFloatingBackButtonReturnHomeWithTheMusicLeftPlaying) {
    Seen({1});
    Open();
    ASSERT_TRUE(run->RunUntil([this] { return run->audio->IsPlaying("BGM_002"); }));
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Home"} && run->Settled(); }));
    EXPECT_TRUE(run->audio->IsPlaying("BGM_002"));

    // The second visit pushes the screen directly, because Open would start on Home again. The
    // seen row is still stored, so movie 1 plays once more.
    run->stacker->Push("Theater");
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Home", "Theater"} && run->Settled();
    }));
    ASSERT_TRUE(run->RunUntil([this] { return Projector() && Projector()->IsPlaying(); }));
    ASSERT_TRUE(run->Press("Floating/BackButton"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Home"} && run->Settled(); }));
    EXPECT_TRUE(run->audio->IsPlaying("BGM_002"));
}

// ---- The skippable projector ----

class SkippableProjector : public test_support::ContentScreenTest {
protected:
    // The coroutine that awaits the movie, standing in for a caller such as the battle; it is done
    // when that caller's wait is over.
    engine::TaskHandle task;

    // Only for movies that load and start: the last wait needs a playing projector, so a uri that
    // fails to load would fail here.
    void PlayMovie(const std::string& uri) {
        StartOnHome();
        engine::GameObject* home = run->driver.Find("Home");
        ASSERT_NE(home, nullptr);
        auto* host = home->GetComponent<test_support::ArrivalController>();
        ASSERT_NE(host, nullptr);
        task = host->StartCoroutine(SkippableTheaterProjector::PlayMovie(home->transform(), uri));
        ASSERT_TRUE(run->RunUntil([this] { return Projector() && Projector()->IsPlaying(); }));
    }
    // Searched anew each time, so it turns null once the projector has gone and no test holds on
    // to a removed object.
    SkippableTheaterProjector* Projector() {
        engine::GameObject* object = run->driver.Find("Home/SkippableTheaterProjector");
        return object ? object->GetComponent<SkippableTheaterProjector>() : nullptr;
    }
};

TEST_F(SkippableProjector, AMovieEndsAfterItsClipsLengthAndTheProjectorGoes) {
    PlayMovie("resources:///Theater/Contents/StageMapMovie_002");
    engine::VideoPlayer* video = Projector()->GetComponentInChildren<engine::VideoPlayer>(true);
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(run->RunUntil([video] { return video->isPlaying(); }));
    // The clock starts once the video runs, which keeps the frames spent on loading and preparing
    // out of the measured length of about 5 s.
    const float start = run->engine.time();
    ASSERT_TRUE(run->RunUntil([this] { return task.IsDone(); }, {10 * 30}));
    const float played = run->engine.time() - start;
    EXPECT_GE(played, 4.9f);
    EXPECT_LE(played, 5.2f);
    EXPECT_EQ(Projector(), nullptr);
    // Unlike the theater screen, whose music goes on after leaving, this projector leaves no BGM
    // behind.
    EXPECT_TRUE(run->audio->FindPlayingRequestsByTag("BGM").empty());
}

TEST_F(SkippableProjector, SkipEndsTheCallersWaitInTheNextFrame) {
    PlayMovie("resources:///Theater/Contents/StageMapMovie_001");
    run->Step(30);
    ASSERT_FALSE(task.IsDone());
    ASSERT_TRUE(run->driver.PressButton(SkippableTheaterProjector::SkipLabel));
    run->Step();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(Projector(), nullptr);
    EXPECT_TRUE(run->audio->FindPlayingRequestsByTag("BGM").empty());
}

TEST_F(SkippableProjector, AMovieWithoutLengthPlaysUntilSkipped) {
    engine::ResourceRegistry::Instance().RegisterTemplate("Theater/Contents/StageMapMovie_900", [] {
        engine::GameObject* movie = engine::GameObject::CreateTemplate("StageMapMovie_900", true);
        // This movie has music but no video and no duration set, so nothing gives it an end.
        movie->AddComponent<TheaterContent>()->bgmID = 3;
        return movie;
    });
    PlayMovie("resources:///Theater/Contents/StageMapMovie_900");
    // 20 s, far longer than the 5 and 6 seconds of the sample movies.
    run->Step(20 * 30);
    EXPECT_FALSE(task.IsDone());
    EXPECT_TRUE(Projector()->IsPlaying());
    ASSERT_TRUE(run->driver.PressButton(SkippableTheaterProjector::SkipLabel));
    run->Step();
    EXPECT_TRUE(task.IsDone());
    // The registry is a shared instance, so the template would otherwise stay registered for later
    // tests.
    engine::ResourceRegistry::Instance().Unregister("Theater/Contents/StageMapMovie_900");
}

TEST_F(SkippableProjector, AMovieThatDoesNotLoadEndsTheWaitAtOnce) {
    StartOnHome();
    engine::GameObject* home = run->driver.Find("Home");
    auto* host = home->GetComponent<test_support::ArrivalController>();
    // Started by hand, since the PlayMovie helper would wait for a projector that never plays.
    task = host->StartCoroutine(
        SkippableTheaterProjector::PlayMovie(home->transform(), "resources:///Theater/Contents/StageMapMovie_404"));
    ASSERT_TRUE(run->RunUntil([this] { return task.IsDone(); }, {30}));
    EXPECT_EQ(Projector(), nullptr);
}

TEST_F(SkippableProjector, TheBattlesEndingSeamPlaysTheEndingOnTheSkippableProjector) {
    game::TheaterScene::Install();
    const auto& play = game::BattleSceneServices::Installed().PlayEndingMovie;
    ASSERT_TRUE(static_cast<bool>(play));
    StartOnHome();
    engine::GameObject* home = run->driver.Find("Home");
    auto* host = home->GetComponent<test_support::ArrivalController>();
    // The seam is given only the parent and the movie's id; finding the content for id 3 is its
    // own work, which the clip's name below confirms.
    engine::Task<> ending = play(home->transform(), 3);
    task = host->StartCoroutine(std::move(ending));
    ASSERT_TRUE(run->RunUntil([this] { return Projector() && Projector()->IsPlaying(); }));
    TheaterContent* content = Projector()->PlayingContent();
    ASSERT_NE(content, nullptr);
    engine::VideoPlayer* video = content->gameObject()->GetComponentInChildren<engine::VideoPlayer>(true);
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->clip, nullptr);
    EXPECT_EQ(video->clip->name, "StageMap02Ending");
    ASSERT_TRUE(run->driver.PressButton(SkippableTheaterProjector::SkipLabel));
    run->Step();
    EXPECT_TRUE(task.IsDone());
    // Installed() is shared as well, so the hook is cleared to keep later tests from finding it
    // set.
    game::BattleSceneServices::Installed().PlayEndingMovie = nullptr;
}

// A projector that loops, over two movies of its own.
class LoopingProjector : public test_support::ContentScreenTest {
protected:
    game::TheaterProjector* projector = nullptr;

    // The base SetUp must come first, as StartOnHome and the lookups need its run. Both movies are
    // loaded before a test begins, so Play finds slots 1 and 2 filled.
    void SetUp() override {
        ContentScreenTest::SetUp();
        StartOnHome();
        engine::GameObject* object = engine::GameObject::CreateUI("Projector", run->driver.Find("Home")->transform());
        projector = object->AddComponent<game::TheaterProjector>();
        projector->Loop = true;
        auto* host = run->driver.Find("Home")->GetComponent<test_support::ArrivalController>();
        engine::TaskHandle loads = host->StartCoroutine(Load());
        ASSERT_TRUE(run->RunUntil([&loads] { return loads.IsDone(); }));
        ASSERT_NE(projector->Content(1), nullptr);
        ASSERT_NE(projector->Content(2), nullptr);
    }
    // Loads one after the other, the second starting only when the first is complete. The number
    // passed with each uri is the slot that Play and Content use later.
    engine::Task<> Load() {
        engine::Task<> first = projector->LoadContent("resources:///Theater/Contents/StageMapMovie_001", 1);
        co_await first;
        engine::Task<> second = projector->LoadContent("resources:///Theater/Contents/StageMapMovie_002", 2);
        co_await second;
    }
};

// A looping projector that is told to play another movie finishes the playing one for good: it does
// not start again behind the new one.
TEST_F(LoopingProjector, PlayingAnotherMovieEndsThePlayingOneWithoutItsLoop) {
    int finishes = 0;
    projector->OnFinish += [&finishes] { ++finishes; };
    projector->Play(1);
    // One second into a 6-second movie, so the switch comes in the middle and not at its natural
    // end.
    run->Step(30);
    projector->Play(2);
    // Two frames give a wrongly looped first movie the chance to show itself again.
    run->Step(2);
    EXPECT_FALSE(projector->Content(1)->IsPlaying());
    EXPECT_FALSE(projector->Content(1)->gameObject()->activeSelf());
    EXPECT_TRUE(projector->Content(2)->IsPlaying());
    EXPECT_EQ(projector->PlayingContent(), projector->Content(2));
    // Being replaced does not count as finishing, so listeners of OnFinish hear nothing of the
    // change.
    EXPECT_EQ(finishes, 0);
    // Playing an empty slot changes nothing; stop hides the movie and keeps it current.
    projector->Play(7);
    EXPECT_TRUE(projector->Content(2)->IsPlaying());
    projector->Stop();
    EXPECT_FALSE(projector->IsPlaying());
    EXPECT_FALSE(projector->Content(2)->gameObject()->activeSelf());
    EXPECT_EQ(projector->PlayingContent(), projector->Content(2));
}

}  // namespace
