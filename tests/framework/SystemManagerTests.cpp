/*
 * Boots an engine through SystemManager's load hook and checks the collaborator calls it makes,
 * their order and the state it leaves behind. The fixture installs one recorder in all five
 * collaborator roles, so calls to different roles land in a single list and can be compared for
 * order. Start-up has two phases: Boot::Start runs the load hook, and the first frame stepped
 * afterwards runs the start step. Collaborators, templates and stored settings therefore have to
 * be in place before Start is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StackTestSupport.h"
#include "engine/Boot.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioPlayerStartup.h"
#include "framework/RealTime.h"
#include "framework/ReferenceTimeZone.h"
#include "framework/SafeArea.h"
#include "framework/SceneStacker.h"
#include "framework/SystemManager.h"

using namespace stacktest;
using game::SystemManager;
using game::SystemStartup;

namespace {

using Calls = std::vector<std::string>;

// Records every start-up call, with what the engine looked like when it came.
struct Recorder : SystemStartup::ServerConfiguration,
                  SystemStartup::AssetLibrary,
                  SystemStartup::Database,
                  SystemStartup::SoundPlayer,
                  SystemStartup::ApiManager {
    // Runs parallel to logOn: entry i of one belongs to entry i of the other until a test clears
    // just one of them.
    Calls calls;
    std::vector<bool> logOn;

    // Reads the logging switch at the moment of the call, which lets a test tell which calls came
    // before logging was turned off.
    void Note(std::string call) {
        calls.push_back(std::move(call));
        logOn.push_back(engine::Log::Enabled());
    }
    std::string LoadAssetBundleHost() override {
        Note("ServerConfig.Load");
        return "https://bundles.test/";
    }
    // The three Initialize overloads come from different roles and differ only in their
    // parameters: a host for the assets, a source count for the sound, nothing for the API
    // manager.
    void Initialize(const std::string& host) override { Note("Asset.Initialize " + host); }
    void SetAssetBundleVersionCode(int code) override { Note("Asset.VersionCode " + std::to_string(code)); }
    void InstallDownloadErrorHandler() override { Note("Asset.DownloadError"); }
    void InstallExpiredCacheHandler() override { Note("Asset.ExpiredCache"); }
    void Open() override { Note("Database.Open"); }
    void Initialize(int sources) override { Note("Audio.Initialize " + std::to_string(sources)); }
    void SetTagVolume(const std::string& tag, float volume) override {
        // Format writes 1 as "1" and 0.25 as "0.25", the form the expectations use; std::to_string
        // would give "1.000000".
        Note("Audio.TagVolume " + tag + " " + engine::Format("{0}", volume));
    }
    void SetTagLimit(const std::string& tag, int limit, SystemStartup::TagLimitType type) override {
        Note("Audio.TagLimit " + tag + " " + std::to_string(limit) +
             (type == SystemStartup::TagLimitType::Override ? " Override" : " CancelNewRequest"));
    }
    void AddRequestGroup(const std::string& path) override { Note("Audio.AddGroup " + path); }
    void Initialize() override { Note("APIManager.Initialize"); }
};

// Shows where the template's own singletons are created.
class ExtraSingleton : public engine::Component {
    ENGINE_COMPONENT(ExtraSingleton)
    Recorder* recorder = nullptr;

protected:
    void Awake() override {
        // The pointer is assigned only after AddComponent has returned, so the note is made only
        // when Awake runs later than that, on an object activated after the template was filled.
        if (recorder) recorder->Note("singletons created");
    }
};

// Prepares everything the load hook needs but does not boot, so each test can still change
// settings or collaborators first.
class StartUp : public StackTest {
protected:
    StartUp() {
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        engine.Get<engine::Resources>().SetRoot(std::string(CLIENT_SOURCE_DIR) + "/content/resources");
        // A fixed clock makes the reference time predictable: 00:30 here becomes 09:30 in the
        // +09:00 zone that start-up sets.
        engine.SetWallClock([] { return engine::DateTime(2018, 4, 1, 0, 30, 0); });
        // Logo is the first scene the tests ask for; the other five are the overlays the stacker
        // starts by itself.
        for (const char* name : {"Logo", "MessageBox", "Transition", "Loading", "WebView", "Analytics"})
            RegisterScene(name);
        recorder = std::make_shared<Recorder>();
        SystemStartup startup;
        startup.serverConfiguration = recorder;
        startup.assetLibrary = recorder;
        startup.database = recorder;
        startup.soundPlayer = recorder;
        startup.apiManager = recorder;
        SystemManager::SetStartup(startup);
        // The template captures a plain pointer, so it may be applied only while this fixture's
        // recorder is alive.
        Recorder* r = recorder.get();
        SystemManager::RegisterTemplate([r](engine::GameObject& g) { g.AddComponent<ExtraSingleton>()->recorder = r; });
        engine.Get<engine::Boot>().AddStartupHook(&SystemManager::OnLoad);
    }
    ~StartUp() override {
        // The start-up set and the logging switch are static and outlive the engine. Emptying the
        // set releases the recorder, and logging has to come back on because the load hook leaves
        // it off.
        SystemManager::SetStartup({});
        engine::Log::SetEnabled(true);
    }

    TempFolder folder;
    std::shared_ptr<Recorder> recorder;
};

}  // namespace

TEST_F(StartUp, TheLoadHookAndTheStartStepCallTheirCollaboratorsInOrder) {
    engine::Scene* first = engine.Get<engine::Boot>().Start("Logo");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine.targetFrameRate(), 30);
    EXPECT_EQ(engine.vSyncCount(), 0);
    EXPECT_EQ(game::ReferenceTimeZone::GetTimeZone().Id(), "Vx Time");
    EXPECT_EQ(game::ReferenceTimeZone::GetTimeZone().DisplayName(), "(GMT+09:00) Vx Time");
    EXPECT_EQ(game::ReferenceTimeZone::GetTimeZone().StandardName(), "Vx Time");
    EXPECT_EQ(game::ReferenceTimeZone::GetTimeZone().BaseUtcOffset(), engine::TimeSpan(9, 0, 0));
    EXPECT_TRUE(game::RealTime::IsSetReferenceDate());
    // EqualsExact compares the offset as well as the instant, so 00:30 UTC with a zero offset
    // would not pass.
    EXPECT_TRUE(game::RealTime::Now().EqualsExact(engine::DateTime(2018, 4, 1, 9, 30, 0, 0, engine::TimeSpan(9, 0, 0))));
    EXPECT_FALSE(engine::Log::Enabled());
    // With no stored version code the hook passes 0. No database, sound or API call may appear
    // yet, since those belong to the start step.
    EXPECT_EQ(recorder->calls, (Calls{"ServerConfig.Load", "Asset.Initialize https://bundles.test/",
                                      "Asset.VersionCode 0", "Asset.DownloadError", "Asset.ExpiredCache",
                                      "singletons created"}));
    // Logging goes off after the asset library and before the system object is made.
    EXPECT_EQ(recorder->logOn, (std::vector<bool>{true, true, true, true, true, false}));

    SystemManager* system = SystemManager::Instance();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->gameObject()->name, "SystemManager");
    EXPECT_EQ(system->gameObject()->scene(), engine.DontDestroyOnLoadScene());
    ASSERT_NE(system->LetterBox(), nullptr);
    EXPECT_EQ(system->LetterBox()->Parent(), system->gameObject());
    EXPECT_NE(system->LetterBox()->GetComponentInChildren<game::SafeArea>(), nullptr);
    EXPECT_EQ(game::SceneStacker::Instance(), system->GetComponent<game::SceneStacker>());

    // Only the calls are emptied, so the next comparison sees the start step alone; logOn keeps
    // its older entries and no longer lines up.
    recorder->calls.clear();
    Frames(1);  // the start step runs before the system object's first frame
    // Both volumes are 1 because nothing is stored. The database opens first and the API manager
    // comes last, after the sound set-up.
    EXPECT_EQ(recorder->calls,
              (Calls{"Database.Open", "Audio.Initialize 10", "Audio.TagVolume BGM 1", "Audio.TagVolume SE 1",
                     "Audio.TagLimit BGM 1 Override", "Audio.TagLimit BattleHit 10 CancelNewRequest",
                     "Audio.AddGroup resources:///AudioRequestGroups/BuiltinBGM/CommonBGM",
                     "Audio.AddGroup resources:///AudioRequestGroups/BuiltinSE/CommonSE", "APIManager.Initialize"}));
}

TEST_F(StartUp, TheStackerStartsTheRequiredOverlaysAndThenTheFirstScene) {
    bool initial = false;
    // The behaviour is set before booting because DidLoad runs during the frames below. The flag
    // is captured by reference and must outlive them.
    Behaviour("Logo").onStep = [&](game::SceneController& c, const std::string& step) {
        if (step == "DidLoad") initial = c.Arguments()->GetBool(game::SceneArguments::IsInitialScene, false);
    };
    engine.Get<engine::Boot>().Start("Logo");
    // Thirty frames of 1/30 s give one simulated second for the overlays and the first scene to
    // finish appearing.
    Frames(30);
    auto* stacker = game::SceneStacker::Instance();
    ASSERT_NE(stacker, nullptr);
    // The stack settings resource places the overlays above the layer stacks.
    std::vector<std::pair<int, std::string>> tops;
    // Empty stacks have no top and are skipped, so the list holds just the occupied stacks, in the
    // order the stacker keeps them.
    for (const auto& stack : stacker->Stacks())
        if (auto top = stack->Peek()) tops.emplace_back(stack->StackNumber(), top->SceneName());
    EXPECT_EQ(tops, (std::vector<std::pair<int, std::string>>{
                        {15, "Loading"}, {13, "WebView"}, {12, "MessageBox"}, {11, "Transition"}, {8, "Analytics"}, {2, "Logo"}}));
    EXPECT_TRUE(initial);
    // Being the last trace entry shows that Logo finished appearing after every traced step of the
    // overlays.
    EXPECT_EQ(trace().back(), "Logo.DidAppear on");
    EXPECT_EQ(engine.Get<engine::SceneManager>().GetActiveScene()->name(), "Root");
}

TEST_F(StartUp, StoredSettingsGiveTheVolumesAndTheVersionCode) {
    auto& prefs = engine.Get<engine::PlayerPrefs>();
    // Stored before Start because the load hook already reads the version code; the volumes are
    // read one frame later.
    prefs.SetFloat("BgmVolume", 0.25f);
    prefs.SetFloat("SeVolume", 0.5f);
    prefs.SetInt("AssetBundleVersionCode", 42);
    engine.Get<engine::Boot>().Start("Logo");
    Frames(1);
    // Looks for a call anywhere in the list, as the order is covered by the first test.
    auto has = [&](const std::string& call) {
        return std::find(recorder->calls.begin(), recorder->calls.end(), call) != recorder->calls.end();
    };
    EXPECT_TRUE(has("Asset.VersionCode 42"));
    EXPECT_TRUE(has("Audio.TagVolume BGM 0.25"));
    EXPECT_TRUE(has("Audio.TagVolume SE 0.5"));
}

TEST_F(StartUp, TheBarColoursAreSetFromSdkLevel21OnNavigationBarFirst) {
    using Change = engine::Device::BarColorChange;
    struct Case {
        int sdk;
        bool set;
    };
    // 20 and 21 are the two sides of the threshold; 19 and 33 check that the result holds further
    // away from it.
    for (Case c : {Case{19, false}, Case{20, false}, Case{21, true}, Case{33, true}}) {
        SCOPED_TRACE(c.sdk);
        // Each case boots an engine of its own, so barColorChanges holds only the changes made for
        // that SDK level.
        engine::Engine own;
        own.Get<engine::DataFolder>().SetPath(folder.Path());
        own.Get<engine::Resources>().SetRoot(std::string(CLIENT_SOURCE_DIR) + "/content/resources");
        auto& device = own.Get<engine::Device>();
        device.sdkInt = c.sdk;
        own.Get<engine::Boot>().AddStartupHook(&SystemManager::OnLoad);
        own.Get<engine::Boot>().Start("Logo");
        own.Step(kFrame);
        if (!c.set) {
            EXPECT_TRUE(device.barColorChanges.empty());
            EXPECT_FALSE(device.statusBarColor || device.navigationBarColor);
        } else {
            ASSERT_EQ(device.barColorChanges.size(), 2u);
            EXPECT_EQ(device.barColorChanges[0].bar, engine::SystemBar::Navigation);
            EXPECT_EQ(device.barColorChanges[1].bar, engine::SystemBar::Status);
            for (const Change& change : device.barColorChanges) EXPECT_EQ(change.argb, 0u);
        }
    }
}

TEST_F(StartUp, AMissingCollaboratorIsReportedAndItsStepsLeftOut) {
    // Replaces the fixture's recorder in every role. The template still holds it, so the
    // singleton's note is the only call left.
    SystemManager::SetStartup({});
    engine.Get<engine::Boot>().Start("Logo");
    EXPECT_TRUE(recorder->calls == Calls{"singletons created"});
    ASSERT_NE(SystemManager::Instance(), nullptr);
    // The load hook leaves logging off, so it is turned on again before the frame whose report is
    // checked.
    engine::Log::SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains("start-up: no database is installed"));
}

TEST_F(StartUp, TheRealSoundPlayerGetsTenSourcesTheStoredVolumesAndTheBuiltInGroups) {
    // Works on a copy of the installed set, so only the sound player is replaced and the other
    // roles stay with the recorder.
    SystemStartup startup = SystemManager::Startup();
    startup.soundPlayer = std::make_shared<game::AudioPlayerStartup>();
    SystemManager::SetStartup(startup);
    SystemManager::RegisterTemplate([](engine::GameObject& g) { g.AddComponent<game::AudioPlayer>(); });
    engine.Get<engine::PlayerPrefs>().SetFloat("SeVolume", 0.5f);
    engine.Get<engine::Boot>().Start("Logo");
    Frames(2);
    game::AudioPlayer* player = game::AudioPlayer::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->AudioSourceDataList().size(), 10u);
    // BGM has no stored volume and falls back to 1, while SE takes the stored 0.5.
    EXPECT_FLOAT_EQ(player->GetTagVolume("BGM"), 1.0f);
    EXPECT_FLOAT_EQ(player->GetTagVolume("SE"), 0.5f);
    // Groups are looked up by their own names, not by the resource paths under which start-up adds
    // them.
    EXPECT_TRUE(player->HasRequestGroup("BuiltinCommonBGM"));
    EXPECT_TRUE(player->HasRequestGroup("BuiltinCommonSE"));
}
