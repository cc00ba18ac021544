#pragma once
// The stage-select screen over the sample content: a data folder of the test's own with the master
// tables and a new player's rows, the game clock at a fixed moment, the real stacker with the boxes,
// the overlays and the header, the screen pushed over a stand-in map list with the map's arguments,
// and a stand-in "Battle" that builds its BattleSceneSettings from the arguments it was pushed with,
// as the battle scene does. Sounds are recorded by the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "ContentImport.h"
#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "battle/rules/BattleDataUpdater.h"
#include "battle/rules/BattleSceneSettings.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Audio.h"
#include "engine/Configuration.h"
#include "engine/AssetBundle.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "framework/AudioRequest.h"
#include "framework/OverlayScenes.h"
#include "framework/RealTime.h"
#include "screens/header/HeaderScene.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/roster/RosterWidgets.h"
#include "screens/stage/StageSelectCheckFlow.h"
#include "screens/stage/StageSelectMapAsset.h"
#include "screens/stage/StageSelectScene.h"
#include "screens/stage/StageSelectSceneController.h"
#include "screens/stage/StageSelectScrollSnap.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxScene.h"

namespace game::testing {

// A key made up for the run.
inline const std::string& StageTestKey() {
    static const std::string key = [] {
        std::random_device device;
        std::string text;
        for (int i = 0; i < 48; ++i) text += "abcdefghijklmnopqrstuvwxyz0123456789"[device() % 36];
        return text;
    }();
    return key;
}

// A moment of the UTC+9 zone.
inline engine::DateTime Jst(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return engine::DateTime(year, month, day, hour, minute, second, 0, DatabaseDate::Offset());
}

// A raw statement on the open database (below).
inline void Sql(const std::string& text);

// What the stand-in battle was pushed with, and the settings it read from it.
struct BattleArrival {
    std::shared_ptr<SceneArguments> arguments;
    std::shared_ptr<BattleSceneSettings> settings;
};

inline std::vector<BattleArrival>& BattleArrivals() {
    static std::vector<BattleArrival> arrivals;
    return arrivals;
}

class BattleProbeController : public SceneController {
    ENGINE_COMPONENT(BattleProbeController)

    bool SceneDidLoadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override {
        auto arguments = Arguments() ? Arguments() : std::make_shared<SceneArguments>();
        auto settings = std::make_shared<BattleSceneSettings>();
        if (!arguments->GetBool("InTutorial", false)) settings->ApplyArguments(*arguments);
        BattleArrivals().push_back({arguments, settings});
        co_return;
    }
};

inline void RegisterBattleProbe() {
    engine::SceneRegistry::Instance().Register("Battle", [](engine::Scene&) {
        engine::GameObject* root = test_support::SceneRootWithCanvas("Battle");
        root->AddComponent<BattleProbeController>();
        root->SetActive(true);
    });
}

// The sample bundles of the maps, thumbnails and item icons (content/bundles), read once and handed
// out as built-in resources in place of their bundles, so that the screens show the pictures they
// name without a bundle host. Install it with Asset::Initialize before the stacker starts.
class BundlesAsResources : public Asset::IURIDataConverter {
public:
    static constexpr const char* Folder = "StageTestBundles/";

    BundlesAsResources() {
        const std::filesystem::path bundles = CLIENT_SOURCE_DIR "/content/bundles";
        for (const char* folder : {"Maps", "Thumbnails/Normal", "Items"})
            for (const auto& file : std::filesystem::directory_iterator(bundles / folder))
                if (file.path().extension() == ".json") Register(std::string(folder), file.path());
    }

    Asset::URIData Convert(std::string_view uri) override {
        const std::string scheme = Asset::URIScheme::AssetBundle;
        for (const char* folder : {"Maps/", "Thumbnails/", "Items/"}) {
            const std::string prefix = scheme + folder;
            if (uri.substr(0, prefix.size()) != prefix) continue;
            Asset::URIData data;
            data.URI = std::string(uri);
            data.Scheme = Asset::URIScheme::Resources;
            data.Path = std::string(Folder) + std::string(uri.substr(scheme.size()));
            return data;
        }
        return Asset::URIConverter().Convert(uri);
    }

private:
    static void Register(const std::string& folder, const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json bundle = nlohmann::json::parse(text.str());
        const std::string directory = std::string(Folder) + folder + "/" + file.stem().string() + "/";
        for (const auto& asset : bundle["assets"]) {
            engine::AssetBundleEntry entry{asset["name"].get<std::string>(), asset["type"].get<std::string>(),
                                           asset["data"].dump()};
            const std::string path = directory + entry.name;
            auto& registry = engine::ResourceRegistry::Instance();
            if (entry.type == "template") {
                registry.RegisterTemplate(path, [entry] {
                    std::string error;
                    return StageSelectMapAsset::ReadTemplate(entry, error);
                });
            } else if (entry.type == "sprite") {
                const nlohmann::json data = asset["data"];
                registry.RegisterAsset(path, [data]() -> std::unique_ptr<engine::Object> {
                    auto sprite = std::make_unique<SpriteResource>();
                    std::string error;
                    if (!sprite->FromJson(data, error)) return nullptr;
                    return sprite;
                });
            } else {
                registry.RegisterAsset(path, [entry]() -> std::unique_ptr<engine::Object> {
                    auto text = std::make_unique<engine::TextAsset>();
                    text->text = entry.data;
                    return text;
                });
            }
        }
    }
};

// Public, so that the cases of a table can drive it.
class StageSelectTest : public ::testing::Test {
public:
    // A Wednesday noon: every schedule of the sample maps 1 and 2 is open.
    static engine::DateTime Now() { return Jst(2026, 1, 7, 12); }

    test_support::TempFolder folder;
    std::unique_ptr<test_support::ScreenRun> run;

    void SetUp() override {
        test_support::ResetScreenServices();
        test_support::Arrivals().clear();
        BattleArrivals().clear();
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, StageTestKey());
        run = std::make_unique<test_support::ScreenRun>();
        run->engine.Get<engine::DataFolder>().SetPath(folder.Path());
        run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
        RealTime::SetReferenceDate(Now());
        DatabaseAccess::Open();
        ContentImport::ImportMasterTables(CLIENT_SOURCE_DIR "/content");
        if (ImportsNewUserRows())
            ContentImport::ImportNewUserRows(CLIENT_SOURCE_DIR "/content", DatabaseDate::ToText(Now()));
        UserPlayingStatus::ReselectShared();
        Prefs::SetBool(StageSelectSceneController::StageSelectTutorialAlreadyReadKey, true);
        // Map 1's opening movie counts as watched.
        Sql("INSERT INTO UserStageMapMovie (movie_id) VALUES (1)");
    }

    // A run whose account comes from the test server gets its first rows from there.
    virtual bool ImportsNewUserRows() const { return true; }

    void TearDown() override {
        run.reset();
        DatabaseAccess::Close();
        test_support::ResetScreenServices();
    }

    // The stacker over the stand-in map list; then nothing changes any more.
    void StartOnMapList(test_support::ScreenRun::StartOptions options = {}) {
        MessageBoxScene::Register();
        OverlayScenes::Register();
        HeaderScene::Register();
        StageSelectScene::Register();
        RosterWidgets::Register();
        test_support::RegisterStandIn("StageGroupSelect");
        RegisterBattleProbe();
        test_support::UseShippedStackSettings(run->engine, run->settings, {"MessageBox", "Transition"});
        ASSERT_TRUE(run->Start("StageGroupSelect", options));
        auto& resources = run->engine.Get<engine::Resources>();
        if (auto* group = resources.Load<AudioRequestGroup>("AudioRequestGroups/BuiltinSE/CommonSE"))
            run->audio->AddRequestGroup(*group);
        if (auto* group = resources.Load<AudioRequestGroup>("AudioRequestGroups/BuiltinBGM/CommonBGM"))
            run->audio->AddRequestGroup(*group);
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
    }

    // Pushes the stage select with a map's arguments, as the map list does.
    void PushMap(int mapID, int scheduleID, int category = 1, int level = 1, int maxLevel = 1) {
        auto arguments = std::make_shared<SceneArguments>();
        arguments->SetInt("StageMapID", mapID);
        arguments->SetInt("StageCategory", category);
        arguments->SetInt("StageLevel", level);
        arguments->SetInt("StageMaxLevel", maxLevel);
        arguments->SetInt("StageMapScheduleID", scheduleID);
        run->stacker->Push("StageSelect", arguments);
    }
    // The same, waiting until the screen is up.
    void OpenMap(int mapID, int scheduleID, int category = 1, int level = 1, int maxLevel = 1) {
        PushMap(mapID, scheduleID, category, level, maxLevel);
        ASSERT_TRUE(WaitForStageSelect());
    }

    bool WaitForStageSelect() {
        return run->RunUntil([this] {
            return run->Screens().size() >= 2 && run->Screens().back() == "StageSelect" && run->Settled() &&
                   Screen() && !Screen()->ButtonIsUnactive() && !Screen()->InOpening() &&
                   !run->driver.Find("StageSelect/OpeningWait");
        });
    }

    StageSelectSceneController* Screen() { return run->stacker->FindSceneController<StageSelectSceneController>(); }
    HeaderSceneController* Header() { return run->stacker->FindSceneController<HeaderSceneController>(); }
    StageSelectCheckFlow* Flow() { return Screen() ? Screen()->checkFlow.Get() : nullptr; }

    // The path of the carousel cell's button for an entry.
    static std::string CellButton(int index) { return "StageSelect/StageCarousel/Cells/Cell" + std::to_string(index) + "/Button"; }
    // The stage names of the carousel's cells, as the player reads them.
    std::vector<std::string> CellLabels() {
        std::vector<std::string> labels;
        for (int i = 0;; ++i) {
            engine::Button* button = run->driver.FindButton(CellButton(i));
            if (!button) break;
            auto* label = button->GetComponentInChildren<engine::Text>();
            labels.push_back(label ? label->text : "");
        }
        return labels;
    }
    // Canvas units per screen pixel along the carousel: two neighbouring cells' slots are one slot apart.
    float CarouselScreenScale() {
        engine::GameObject* a = run->driver.Find("StageSelect/StageCarousel/Cells/Cell0");
        engine::GameObject* b = run->driver.Find("StageSelect/StageCarousel/Cells/Cell1");
        if (!a || !b) return 1;
        auto pa = run->driver.ScreenPointOf(a), pb = run->driver.ScreenPointOf(b);
        const float slot = Screen()->scroller->focusCellSize.x;
        return pa && pb && pb->x != pa->x ? std::fabs(pb->x - pa->x) / slot : 1;
    }
    // Taps an entry's cell on its half towards the centre (the overlays at the screen's edges may
    // cover its outer half); false when the topmost object there is not the cell's.
    [[nodiscard]] ::testing::AssertionResult TapCell(int index) {
        engine::GameObject* button = run->driver.Find(CellButton(index));
        if (!button) return ::testing::AssertionFailure() << "no cell " << index;
        auto point = run->driver.ScreenPointOf(button);
        auto centre = run->driver.ScreenPointOf(run->driver.Find("StageSelect/StageCarousel"));
        if (!point || !centre) return ::testing::AssertionFailure() << "cell " << index << " is off the screen";
        const float inward = 0.3f * Screen()->scroller->focusCellSize.x * Screen()->scroller->unfocusScale * CarouselScreenScale();
        if (point->x < centre->x - 1) point->x += inward;
        else if (point->x > centre->x + 1) point->x -= inward;
        auto hits = run->driver.HitsAt(*point);
        if (hits.empty() || !(hits.front() == button || hits.front()->transform()->IsChildOf(button->transform())))
            return ::testing::AssertionFailure() << "cell " << index << " is covered by " << (hits.empty() ? "nothing" : hits.front()->name);
        run->driver.Tap(*point);
        run->Step();
        return ::testing::AssertionSuccess();
    }
    // Drags the carousel by `slots` cell slots (positive: to the right, towards the first stage) over
    // `frames` frames from the focused cell, rests and releases; then lets it settle.
    void SwipeBySlots(float slots, int frames = 20) {
        const float scale = CarouselScreenScale();
        engine::GameObject* focused = run->driver.Find(CellButton(Screen()->scroller->CurrentIndex()));
        ASSERT_NE(focused, nullptr);
        auto from = run->driver.ScreenPointOf(focused);
        ASSERT_TRUE(from.has_value());
        const float dx = slots * Screen()->scroller->focusCellSize.x * scale;
        run->Drag(*from, {from->x + dx, from->y}, frames);
        ASSERT_TRUE(run->RunUntil([this] { return !Screen()->RequireIsScrolling() && !Screen()->scroller->IsSnapping(); }));
    }
    std::string ShownStageName() {
        auto* object = run->driver.Find("StageSelect/StageName");
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }

    [[nodiscard]] ::testing::AssertionResult Tap(const std::string& labelOrPath) { return run->Press(labelOrPath); }
    // Holds a finger on the object for 1.5 s.
    void LongPress(const std::string& path) {
        engine::GameObject* object = run->driver.Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto point = run->driver.ScreenPointOf(object);
        ASSERT_TRUE(point.has_value());
        run->driver.Drag(*point, *point, 45);
    }

    // Effects and music started since `from`, by request number ("032" for SE_032), in order.
    std::vector<std::string> SoundsSince(size_t from) {
        std::vector<std::string> sounds;
        const auto& played = run->engine.Get<engine::AudioSystem>().Played();
        for (size_t i = from; i < played.size(); ++i) sounds.push_back(played[i].clip.substr(0, 3));
        return sounds;
    }
    size_t SoundCount() { return run->engine.Get<engine::AudioSystem>().Played().size(); }

    // Runs the flow to its end: until "Battle" arrives or the flow is back at rest.
    bool RunFlow() {
        return run->RunUntil([this] {
            return !BattleArrivals().empty() || (Flow() && Flow()->NowStatus() == StageSelectCheckFlow::FlowStatus::None &&
                                                 !Screen()->InBattle());
        });
    }
};

}  // namespace game::testing

namespace game::testing {

// Fixture rows written straight into the tables, without journal rows.
inline void Sql(const std::string& text) { ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(text)) << text; }

inline UserStage PutUserStage(int scheduleID, int category, int stageID, int level, bool cleared,
                              TreasureStatus treasure = TreasureStatus::Not,
                              engine::DateTime resetAt = Jst(2026, 1, 7, 9)) {
    UserStage row;
    row.stage_map_schedule_id = scheduleID;
    row.stage_category = static_cast<StageCategory>(category);
    row.stage_id = stageID;
    row.stage_level = level;
    row.is_cleared = cleared;
    row.treasure_status = treasure;
    row.clear_count = cleared ? 1 : 0;
    row.reset_at = resetAt;
    DatabaseAccess::Insert(row);
    return row;
}

// The player's stamina now (no recovery under way) and its maximum.
inline void SetStamina(int stamina, int maxStamina = 50) {
    Sql("UPDATE UserPlayingStatus SET updated_stamina = " + std::to_string(stamina) +
        ", max_stamina = " + std::to_string(maxStamina) + ", stamina_updated_at = '" +
        DatabaseDate::ToText(RealTime::Now()) + "'");
    UserPlayingStatus::ReselectShared();
}

inline void GiveItem(int itemID, int quantity) {
    Sql("INSERT INTO UserItem (item_id, quantity) VALUES (" + std::to_string(itemID) + ", " +
        std::to_string(quantity) + ")");
}

inline int HeldItem(int itemID) {
    for (const UserItem& row : DatabaseAccess::SelectFrom<UserItem>().ToList())
        if (row.item_id == itemID) return row.quantity;
    return 0;
}

// A map event of that type open every day, all day.
inline void PutDailyEvent(int id, int mapID, StageMapEventType type) {
    Sql("INSERT INTO StageMapEventSchedule (id, stage_map_id, stage_map_event_type, display_start_at, display_forever, "
        "display_end_at, display_condition_day_of_week, display_condition_month, display_condition_day, "
        "display_condition_every_two_weeks, opening_hour, opening_period_hours) VALUES (" +
        std::to_string(id) + ", " + std::to_string(mapID) + ", " + std::to_string(static_cast<int>(type)) +
        ", '2024-01-01T00:00:00.000+09:00', 1, '2099-12-31T23:59:59.000+09:00', 0, 0, 0, 0, 0, 24)");
}

}  // namespace game::testing
