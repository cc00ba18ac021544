/*
 * Drives full screens on stack 2 through the real stacker and checks what a screen change sets
 * off: layers loaded or dropped, user data uploaded, pauses forwarded, the quit box and the
 * preparation after the title. Scenes, stack callbacks and the fake asset library write lines into
 * one shared trace, and most order checks compare a filtered copy of it. Screen setups and
 * services are put in place before StartUp, which builds the first scene, waits for the stacks to
 * settle and clears the trace. After that a test requests a change, calls Settle or steps frames,
 * and then reads the results.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FullScreenTestSupport.h"
#include "engine/Device.h"
#include "engine/Graphic.h"
#include "framework/LoadingSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxSceneController.h"
#include "ui/TextGlobalSpriteAsset.h"

using namespace screentest;
using game::MainSceneController;
using game::MainSceneServices;

namespace {

class FullScreen : public FullScreenTest {
protected:
    // Must run before StartUp, because a screen's scene reads its entry while it is being built.
    // Home and Gacha have no entry here: Setups() creates one on first access with every wish true
    // and uploads allowed.
    void SetUp() override {
        // canUpdateUserData is left out and so keeps its default of true, as for Shop below; Title
        // and Logo turn it off.
        Setups()["Battle"] = {.floating = false, .header = false, .deviceInformation = false};
        Setups()["Shop"] = {.floating = false, .header = true, .deviceInformation = false};
        Setups()["Title"] = {.floating = false, .header = false, .deviceInformation = true, .canUpdateUserData = false};
        Setups()["Logo"] = {.floating = false, .header = false, .deviceInformation = false, .canUpdateUserData = false};
    }
    // The stack changes, loads, unloads and activations of the trace.
    Trace Changes() { return Only({"begin", "end", "+", "-", "Home on", "Shop on", "Gacha on", "Battle on", "Title on"}); }
};

}  // namespace

TEST_F(FullScreen, TheLayersAreClearedAndPushedInOrderBeforeTheNewScreenIsActive) {
    StartUp("Home");
    ASSERT_TRUE(stacker->HasLoaded("Floating") && stacker->HasLoaded("Header") && stacker->HasLoaded("DeviceInformation"));

    // Home wants all three layers, Battle none.
    stacker->PopAndPush("Battle");
    Settle();
    // The new scene is loaded but stays inactive while stacks 3, 6 and 7 change one after another,
    // and stack 2 ends last. Only Header shows "-" among the layers, since it is the one layer
    // registered here with a probe.
    EXPECT_EQ(Changes(), (Trace{"begin 2 (Home,Battle)", "-Home", "+Battle",
                                "begin 3 (Floating,null)", "end 3",
                                "begin 6 (Header,null)", "-Header", "end 6",
                                "begin 7 (DeviceInformation,null)", "end 7",
                                "Battle on", "end 2"}));

    trace().clear();
    stacker->PopAndPush("Home");
    Settle();
    // The same order in reverse roles: the layers come back before "Home on". Changes() does not
    // pass on "Header on" lines, so Header's return shows as "+Header" only.
    EXPECT_EQ(Changes(), (Trace{"begin 2 (Battle,Home)", "-Battle", "+Home",
                                "begin 3 (null,Floating)", "end 3",
                                "begin 6 (null,Header)", "+Header", "end 6",
                                "begin 7 (null,DeviceInformation)", "end 7",
                                "Home on", "end 2"}));
}

TEST_F(FullScreen, ALayerThatIsWantedAndLoadedIsLeftAlone) {
    StartUp("Home");
    // Gacha wants all three, like Home: no layer changes at all.
    stacker->Push("Gacha");
    Settle();
    // There is no "-Home", because Push leaves the covered screen loaded where PopAndPush removes
    // it.
    EXPECT_EQ(Changes(), (Trace{"begin 2 (Home,Gacha)", "+Gacha", "Gacha on", "end 2"}));

    // Shop wants only the header: the other two go, the header stays loaded as it is.
    trace().clear();
    stacker->Push("Shop");
    Settle();
    EXPECT_EQ(Changes(), (Trace{"begin 2 (Gacha,Shop)", "+Shop", "begin 3 (Floating,null)", "end 3",
                                "begin 7 (DeviceInformation,null)", "end 7", "Shop on", "end 2"}));
}

TEST_F(FullScreen, LeavingAScreenUploadsOnlyWhenTheScreenAllowsItAndTheNetworkIsReachable) {
    int uploads = 0;
    bool reachable = true;
    // Both services capture the locals by reference, so a later change of reachable takes effect
    // without installing them again.
    MainSceneServices::Installed().IsReachable = [&] { return reachable; };
    MainSceneServices::Installed().UpdateUserData = [&] { ++uploads; };
    StartUp("Logo");

    // One screen change: the network state while it runs and the running total of uploads after
    // it, not the number added by that step.
    struct Step {
        const char* next;
        bool reachable;
        int uploads;  // after leaving the screen below
    };
    // Logo -> Title -> Home -> Shop -> Gacha -> Home -> Title
    const Step steps[] = {
        {"Title", true, 0},   // leaving "Logo" never uploads
        {"Home", true, 0},    // nor does leaving "Title"
        {"Shop", false, 0},   // Home is left while offline
        {"Gacha", true, 1},   // Shop is left while online
        {"Home", true, 2},
        {"Title", true, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.next);
        // Set before the change is requested, since the old screen is left while Settle runs.
        // Leaving Home offline keeps the total at 0; leaving Shop, Gacha and Home online then
        // brings it to 1, 2 and 3.
        reachable = step.reachable;
        stacker->PopAndPush(step.next);
        Settle();
        EXPECT_EQ(uploads, step.uploads);
    }
    // A screen that is covered by the next one goes away too.
    stacker->PopAndPush("Home");
    Settle();
    // Title was left here, which does not allow uploads, so the total stays at 3 although the
    // network is still reachable.
    EXPECT_EQ(uploads, 3);
    stacker->Push("Shop");
    Settle();
    EXPECT_EQ(uploads, 4);
}

TEST_F(FullScreen, OnlyTheActiveFullScreenHandsThePauseToTheNotifications) {
    Trace calls;
    MainSceneServices::Installed().ApplicationPauseAction = [&] { calls.push_back("pause"); };
    MainSceneServices::Installed().ApplicationResumeAction = [&] { calls.push_back("resume"); };
    StartUp("Home");
    // Home stays loaded under Shop, so two screens exist when the pause arrives. If both forwarded
    // it, the list would hold each call twice.
    stacker->Push("Shop");
    Settle();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(calls, (Trace{"pause", "resume"}));
}

TEST_F(FullScreen, TheQuitBoxAsksBeforeQuittingAndOnlyItsNoButtonClosesIt) {
    StartUp("Home");
    auto* manager = game::MessageBoxManager::Instance();
    Screen("Home")->QuitApplication();
    ASSERT_EQ(manager->ActiveMessageBoxCount(), 1);
    // Gives null when the box at index 0 is of another type, and the assertion then stops the test
    // before the pointer is used.
    auto* box = dynamic_cast<game::MessageBoxMultipleButton*>(manager->GetMessageBoxAtIndex(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), "");
    EXPECT_EQ(box->Message(), "ゲームを終了します。\nよろしいですか？");
    EXPECT_FALSE(box->Cancelable());
    driver.Step();

    // Neither the back key nor a tap on the dim background closes it.
    driver.PressBackKey();
    // The dim background belongs to the message-box scene and not to the box, so it is reached
    // through that scene's controller.
    auto* boxScene = stacker->FindSceneController<game::MessageBoxSceneController>();
    ASSERT_NE(boxScene, nullptr);
    driver.Press(boxScene->Background());
    driver.Step();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
    EXPECT_EQ(engine.Get<engine::Device>().quitCount, 0);

    // "はい" quits and leaves the box open.
    ASSERT_TRUE(driver.PressButton("はい"));
    // Quitting only raises a counter on the test's device, so the run goes on and the box can
    // still be answered with "いいえ".
    EXPECT_EQ(engine.Get<engine::Device>().quitCount, 1);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
    ASSERT_TRUE(driver.PressButton("いいえ"));
    driver.Step();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    // Still 1: the second button closes the box without asking to quit again.
    EXPECT_EQ(engine.Get<engine::Device>().quitCount, 1);
}

TEST_F(FullScreen, TheOverlaysAreFoundOnceAndKept) {
    StartUp("Home");
    MainSceneController* home = Screen("Home");
    ASSERT_NE(home->Transition(), nullptr);
    ASSERT_NE(home->Loading(), nullptr);
    // Compared by address: the screen must hand out the very controllers the stacker holds. Both
    // scenes are required ones, so they exist once StartUp has returned.
    EXPECT_EQ(home->Transition(), stacker->FindSceneController<game::TransitionSceneController>());
    EXPECT_EQ(home->Loading(), stacker->FindSceneController<game::LoadingSceneController>());
}

namespace {

// The asset library's side of the preparation: every load finishes `frames` frames after it began,
// with the asset the test gave for its URI.
class Assets : public game::AfterTitleAssets {
public:
    explicit Assets(engine::Engine& e) : engine(e) {}

    // Never calls back from inside the call; the load waits in the queue until Tick finds it due.
    // Begun at frame 10 with frames = 3, it finishes at frame 13.
    void LoadAsync(const std::string& uri, std::function<void(engine::Object*)> onLoaded) override {
        trace().push_back("load " + uri);
        pending.push_back({uri, std::move(onLoaded), engine.frameCount() + frames});
    }
    void LoadSpriteAssetAsync(const std::string& uri,
                              std::function<void(std::shared_ptr<engine::SpriteAsset>)> onLoaded) override {
        trace().push_back("load " + uri);
        // Wrapped to fit the queue's callback type. The object argument is ignored, and
        // spriteAsset is read when the load finishes, so the test may set it after the request.
        pending.push_back({uri, [this, onLoaded = std::move(onLoaded)](engine::Object*) { onLoaded(spriteAsset); },
                           engine.frameCount() + frames});
    }
    bool IsLoading() const override { return !pending.empty(); }
    void Unload(const std::string& uri) override { trace().push_back("unload " + uri); }

    // Run once a frame by the test.
    void Tick() {
        // Looks only at the front, which is enough while frames stays constant, because loads are
        // then queued in order of their due frame. Loads begun in the same frame also finish in
        // the same frame.
        while (!pending.empty() && pending.front().due <= engine.frameCount()) {
            // Taken off the queue before its callback runs, so the callback may start another
            // load, and IsLoading() is already false during the last one.
            Load load = std::move(pending.front());
            pending.pop_front();
            trace().push_back("loaded " + load.uri);
            // A URI the test gave no asset for finishes with null; the count check keeps the
            // lookup from adding an entry to the map.
            load.onLoaded(assets.count(load.uri) ? assets[load.uri] : nullptr);
        }
    }

    struct Load {
        std::string uri;
        std::function<void(engine::Object*)> onLoaded;
        long long due;
    };
    engine::Engine& engine;
    int frames = 3;
    std::deque<Load> pending;
    // Not owned: the pointers refer to the request groups the fixture holds in bgm and se, so
    // Unload has nothing to free and only leaves a trace line.
    std::map<std::string, engine::Object*> assets;
    std::shared_ptr<engine::SpriteAsset> spriteAsset;
};

// Ticks the fake asset library once a frame.
class AssetTicker : public engine::Component {
    // The library must be assigned before the first frame after the component is added, since
    // Update uses it without a check.
    ENGINE_COMPONENT(AssetTicker)
    std::shared_ptr<Assets> assets;

protected:
    void Update() override { assets->Tick(); }
};

class AfterTitle : public FullScreen {
protected:
    // Services are installed before StartUp and the ticker is added after it. The assets are
    // filled in last, which is early enough because no load is requested until Prepare.
    void SetUp() override {
        FullScreen::SetUp();
        assets = std::make_shared<Assets>(engine);
        auto& services = MainSceneServices::Installed();
        services.Assets = assets;
        services.MissionHasInitialized = [this] { return missionsReady; };
        services.MissionInitialize = [this] {
            trace().push_back("missions");
            missionsReady = true;
        };
        StartUp("Title");
        engine::GameObject::Create("Ticker")->AddComponent<AssetTicker>()->assets = assets;
        // The bundles' request groups, made of built-in requests.
        bgm = std::make_unique<game::AudioRequestGroup>("AssetBundleCommonBGM",
                                                        std::vector<std::string>{"resources:///AudioRequests/BGM_003/BGM_003"});
        se = std::make_unique<game::AudioRequestGroup>("AssetBundleCommonSE",
                                                       std::vector<std::string>{"resources:///AudioRequests/SE_013/SE_013"});
        assets->spriteAsset = std::make_shared<engine::SpriteAsset>();
        assets->spriteAsset->name = "Vx_Pictograph";
        // The sprite asset is global state, so it is cleared here to make sure that what a test
        // finds later was set by its own preparation.
        game::TextGlobalSpriteAsset::SetSpriteAsset(nullptr);
        assets->assets[MainSceneController::CommonBGMRequestGroupURI] = bgm.get();
        assets->assets[MainSceneController::CommonSERequestGroupURI] = se.get();
        loading = stacker->FindSceneController<game::LoadingSceneController>();
        ASSERT_NE(loading, nullptr);
    }
    // The global would otherwise carry this test's sprite asset over into the next one.
    void TearDown() override { game::TextGlobalSpriteAsset::SetSpriteAsset(nullptr); }
    // Runs the preparation from the title screen until it calls back.
    void Prepare() {
        bool finished = false;
        MainSceneController* title = Screen("Title");
        engine::TaskHandle task = title->StartCoroutine(title->PrepareForAfterTitle([&] {
            trace().push_back(std::string("finished, loading ") + (loading->root->activeSelf() ? "shown" : "hidden"));
            finished = true;
        }));
        // Gives up after 300 frames, ten seconds at 1/30 s each, so a preparation that never calls
        // back fails instead of hanging.
        for (int i = 0; i < 300 && !finished; ++i) {
            // The overlay has no event of its own in the trace, so it is polled between frames and
            // noted the first time it is seen. Loads that last three frames leave time to see it
            // before the first "loaded" line.
            if (loading->root->activeSelf() && std::find(trace().begin(), trace().end(), "shown") == trace().end())
                trace().push_back("shown");
            driver.Step();
        }
        ASSERT_TRUE(finished);
        // The callback is the preparation's last act: the coroutine must have ended by the time
        // the loop sees the flag.
        ASSERT_TRUE(task.IsDone());
    }

    std::shared_ptr<Assets> assets;
    bool missionsReady = false;
    game::LoadingSceneController* loading = nullptr;
    std::unique_ptr<game::AudioRequestGroup> bgm, se;
};

}  // namespace

TEST_F(AfterTitle, ThePreparationLoadsTheSharedAssetsAndPushesTheSharedOverlaysOnceBehindTheLoadingOverlay) {
    // The flag is static and not part of the fixture, so the test first makes sure that it starts
    // out clear.
    ASSERT_FALSE(MainSceneController::HasForAfterTitlePreparationFinished());
    Prepare();
    const std::string bgmUri = MainSceneController::CommonBGMRequestGroupURI;
    const std::string seUri = MainSceneController::CommonSERequestGroupURI;
    // The two request groups are unloaded only after the three loads are done, the pictographs are
    // not unloaded, and the overlays go up in the order 10, 14, 9. The loading overlay is already
    // hidden when the callback runs.
    EXPECT_EQ(Only({"shown", "missions", "load", "loaded", "unload", "begin", "end", "finished"}),
              (Trace{"missions",
                     std::string("load ") + MainSceneController::PictographSpriteAssetURI, "load " + bgmUri, "load " + seUri,
                     "shown",
                     std::string("loaded ") + MainSceneController::PictographSpriteAssetURI,
                     "loaded " + bgmUri, "loaded " + seUri,
                     "unload " + bgmUri, "unload " + seUri,
                     "begin 10 (null,PopUI)", "end 10", "begin 14 (null,Tooltip)", "end 14",
                     "begin 9 (null,BluredScreenCapturer)", "end 9",
                     "finished, loading hidden"}));
    EXPECT_TRUE(MainSceneController::HasForAfterTitlePreparationFinished());
    // The pictographs are every label's inline sprites now, and the bundles' sounds joined the player.
    EXPECT_EQ(game::TextGlobalSpriteAsset::spriteAsset, assets->spriteAsset);
    // The player must still know both groups although their URIs were unloaded before.
    EXPECT_TRUE(player->HasRequestGroup("AssetBundleCommonBGM"));
    EXPECT_TRUE(player->HasRequestGroup("AssetBundleCommonSE"));

    // A second call in the same process only calls back, at once and without the loading overlay.
    trace().clear();
    bool finishedAtOnce = false;
    MainSceneController* title = Screen("Title");
    // StartCoroutine runs the body up to its first wait. No frame is stepped before the checks, so
    // they pass only if the call back comes without waiting.
    engine::TaskHandle again = title->StartCoroutine(title->PrepareForAfterTitle([&] { finishedAtOnce = true; }));
    EXPECT_TRUE(finishedAtOnce);
    EXPECT_TRUE(again.IsDone());
    EXPECT_FALSE(loading->root->activeSelf());
    EXPECT_TRUE(trace().empty());
}

TEST_F(AfterTitle, APreparationRunAgainAfterTheVersionCheckSkipsWhatIsThere) {
    Prepare();
    trace().clear();
    // The version check clears the flag before the download scene; the missions stay initialised and
    // the overlays stay loaded.
    MainSceneController::SetHasForAfterTitlePreparationFinished(false);
    Prepare();
    EXPECT_TRUE(Only({"missions", "begin"}).empty());
    // The trailing space keeps "loaded" lines out of the count. The three assets are requested
    // again, unlike the missions and the overlays.
    EXPECT_EQ(Only({"load "}).size(), 3u);
    for (const char* scene : {"PopUI", "Tooltip", "BluredScreenCapturer"}) {
        int count = 0;
        // Counts the scene's entries over the whole of the stacks; an overlay pushed a second time
        // would give 2.
        for (const auto& s : stacker->Stacks())
            for (const auto& d : s->DataToArray()) count += d->SceneName() == scene;
        EXPECT_EQ(count, 1) << scene;
    }
}
