// The stage-select model's rules over the sample content and fixture rows: all clear by level and the
// reopen filter, stamina with half-stamina events on and offline, the dispatch condition of a party,
// the texts, the stored festival target, and the carousel's entries, pins and links.
#include <gtest/gtest.h>

#include "StageTestSupport.h"
#include "data/MasterStages.h"
#include "net/API.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectScrollData.h"
#include "screens/stage/StageSelectScrollSnap.h"

namespace game::testing {
namespace {

// Builds on the shared stage-select fixture with an API object, a switch for network reachability
// and a factory for synced models. Tests put their rows in the database first and then call Model,
// so that the sync sees them.
class StageSelectDataTest : public StageSelectTest {
protected:
    void SetUp() override {
        // The base fixture goes first because it prepares the run whose engine the helpers use.
        // TearDown undoes the two steps in reverse order.
        StageSelectTest::SetUp();
        apiObject = engine::GameObject::Create("API");
        apiObject->AddComponent<API>();
    }
    void TearDown() override {
        // The pointer stays null until SetUp has created the object, and gtest calls TearDown even
        // after a fatal failure in SetUp.
        if (apiObject) engine::DestroyImmediate(apiObject);
        StageSelectTest::TearDown();
    }
    // Online is stood for by a local network connection. Call this before the code under test,
    // since it sets the state at that moment and notifies nobody.
    void SetReachable(bool reachable) {
        run->engine.Get<engine::Device>().internetReachability =
            reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable;
    }
    // Fills in the selection, then syncs, and hands the model back by value. The ids, category and
    // level have to be set before SyncData, which takes no arguments. A test that needs another
    // MaxStages changes it on the returned model.
    StageSelectData Model(int mapID, int scheduleID, int category = 1, int level = 1) {
        StageSelectData data;
        data.StageMapID = mapID;
        data.StageMapScheduleID = scheduleID;
        data.StageCategory = category;
        data.StageLevel = level;
        data.MaxStages = 5;
        data.NextIndex = -1;
        data.SyncData();
        return data;
    }
    // Owned by the fixture as a raw pointer, from SetUp to TearDown.
    engine::GameObject* apiObject = nullptr;
};

// ---- All clear by level ----

struct AllClearCase {
    const char* name;
    std::vector<std::pair<int, int>> cleared;  // (stage, level) cleared on map 1 under schedule 10
    std::vector<std::pair<int, int>> played;   // (stage, level) played, not cleared
    // Level 0 asks for all three levels at once: clears at levels 1 and 2 alone give false, and
    // adding level 3 gives true.
    int level;
    bool expected;
};

class AllClear : public StageSelectDataTest, public ::testing::WithParamInterface<AllClearCase> {};

TEST_P(AllClear, EveryStageOfTheMapClearedAtTheLevel) {
    for (auto [stage, level] : GetParam().cleared) PutUserStage(10, 1, stage, level, true);
    // A played row exists in the table but is not cleared, which tells a check of the clear flag
    // from a mere check that a row is there.
    for (auto [stage, level] : GetParam().played) PutUserStage(10, 1, stage, level, false);
    StageSelectData data = Model(1, 10);
    // The same question is put twice, once with the model's own records and once with map and
    // schedule ids. Both ways must agree for each case.
    EXPECT_EQ(data.RequireIsAllClear(data.RecordStageMap(), data.RecordStageMapSchedule(), GetParam().level),
              GetParam().expected);
    EXPECT_EQ(data.RequireIsLevelAllClear(1, 10, GetParam().level), GetParam().expected);
}

// Pairs stages 1 to 5 with each given level, one level after the other, so {1, 2} yields ten rows
// from (1, 1) to (5, 2). The five is fixed here and has to match the stages that map 1 holds.
std::vector<std::pair<int, int>> AllStages(std::initializer_list<int> levels) {
    std::vector<std::pair<int, int>> rows;
    for (int level : levels)
        for (int stage = 1; stage <= 5; ++stage) rows.emplace_back(stage, level);
    return rows;
}

// FourOfFive leaves stage 5 played but not cleared, so one unfinished stage is enough to fail.
// LevelTwoNotPlayed shows that clears at level 1 do not count for level 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllClear,
    ::testing::Values(AllClearCase{"NeverPlayed", {}, {}, 1, false},
                      AllClearCase{"AllFiveAtLevelOne", AllStages({1}), {}, 1, true},
                      AllClearCase{"LevelTwoNotPlayed", AllStages({1}), {}, 2, false},
                      AllClearCase{"FourOfFive", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {{5, 1}}, 1, false},
                      AllClearCase{"EveryLevelNeedsAllThree", AllStages({1, 2}), {}, 0, false},
                      AllClearCase{"EveryLevelOfThree", AllStages({1, 2, 3}), {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers three things that treat an old row differently: the all-clear check leaves it out, the
// count of great treasures keeps it, and the reset wipes it.
TEST_F(StageSelectDataTest, AReopenedMapCountsOnlyRowsOfTheCurrentOpening) {
    // A daily schedule of the event map, which resets on reopening.
    Sql("INSERT INTO StageMapSchedule VALUES (39, 3, '2024-01-01T00:00:00.000+09:00', 1, "
        "'2099-12-31T23:59:59.000+09:00', 0, 0, 0, 0, 0, 24)");
    PutUserStage(39, 3, 11, 1, true, TreasureStatus::Great, Jst(2026, 1, 7, 8));
    PutUserStage(39, 3, 12, 1, true, TreasureStatus::Great, Jst(2026, 1, 7, 8));
    PutUserStage(39, 3, 13, 1, true, TreasureStatus::Great, Jst(2026, 1, 6, 8));  // yesterday's opening
    StageSelectData data = Model(3, 39, 3);
    // Stage 13 is cleared in the table, yet its row dates from January 6, so it does not help the
    // map to be all clear in the opening of January 7.
    EXPECT_FALSE(data.RequireIsAllClear(data.RecordStageMap(), data.RecordStageMapSchedule(), 1));
    // The treasure count does not apply the reopen filter: the row of January 6 is counted with
    // the other two, which gives 3.
    EXPECT_EQ(data.RequireStagesGreatTreasureStatus(data.RecordStageMap(), data.RecordStageMapSchedule()), 3);

    // The reset works on the rows held by the model, so the loop below reads them from the model
    // and not from the database.
    data.ResetUserStage(*data.RecordStageMap(), *data.RecordStageMapSchedule(), false);
    for (const UserStage& row : data.RecordUserStages()) {
        // Only the row from before the current opening loses its clear and its treasure. Stages 11
        // and 12 must come through untouched.
        const bool reset = row.stage_id == 13;
        EXPECT_EQ(row.is_cleared, !reset) << row.stage_id;
        EXPECT_EQ(row.treasure_status, reset ? TreasureStatus::Not : TreasureStatus::Great) << row.stage_id;
        if (reset) {
            // Exact equality needs a clock that does not move between the reset and this check.
            EXPECT_EQ(row.reset_at, RealTime::Now());
        }
    }
}

// ---- Stamina ----

struct StaminaCase {
    const char* name;
    // Without a value, no event is put in the table and the full cost applies.
    std::optional<StageMapEventType> event;
    bool online;
    // The stage's own flag. It matters for the targeted event; the general half-stamina event
    // halves the cost even where the flag is off.
    bool stageHalfEnabled;
    int stageCost;
    int stamina;
    bool expected;
};

class Stamina : public StageSelectDataTest, public ::testing::WithParamInterface<StaminaCase> {};

// Rewrites the cost and flag of stage 1 in the database before the check. The function under test
// is static and gets no model, so everything the case varies has to be in place beforehand.
TEST_P(Stamina, PaysTheFullOrHalvedCost) {
    const StaminaCase& c = GetParam();
    if (c.event) PutDailyEvent(90, 1, *c.event);
    Sql("UPDATE Stage SET stamina = " + std::to_string(c.stageCost) +
        ", half_stamina_enabled = " + (c.stageHalfEnabled ? "1" : "0") + " WHERE id = 1");
    SetStamina(c.stamina);
    SetReachable(c.online);
    EXPECT_EQ(StageSelectData::RequireCheckUserStamina(1, 1), c.expected);
}

// Halving rounds down: a cost of 5 becomes 2, so 2 stamina pays and 1 does not, and a cost of 1
// becomes 0, which even an empty gauge pays. Offline, the event is ignored and 2 stamina falls
// short of the full 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stamina,
    ::testing::Values(StaminaCase{"FullCostPaid", std::nullopt, true, false, 5, 5, true},
                      StaminaCase{"FullCostShort", std::nullopt, true, false, 5, 4, false},
                      StaminaCase{"HalvedFiveCostsTwo", StageMapEventType::HalfStamina, true, false, 5, 2, true},
                      StaminaCase{"HalvedFiveNotOne", StageMapEventType::HalfStamina, true, false, 5, 1, false},
                      StaminaCase{"HalvedOneCostsNothing", StageMapEventType::HalfStamina, true, false, 1, 0, true},
                      StaminaCase{"OfflineNoEventCounts", StageMapEventType::HalfStamina, false, false, 5, 2, false},
                      StaminaCase{"TargetedOnEnabledStage", StageMapEventType::TargetStageHalfStamina, true, true, 5,
                                  2, true},
                      StaminaCase{"TargetedOnOtherStage", StageMapEventType::TargetStageHalfStamina, true, false, 5, 2,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageSelectDataTest, AMissingStageNeverPays) {
    // Fifty is ten times the highest cost used in the cases above, so the refusal comes from the
    // missing stage and not from a lack of stamina.
    SetStamina(50);
    EXPECT_FALSE(StageSelectData::RequireCheckUserStamina(999, 1));
}

// ---- Dispatch condition ----

// Party 1 with seven members whose rows stand in the table in the reverse order of their slots:
// slot 0 holds follower 10 (SR, cost 900), slot 1 follower 4 (N, 100), slot 2 follower 13 (UR, 1500),
// slot 3 follower 7 (R, 400), slot 4 follower 1 (N, 150), slot 5 follower 15 (EX, 3000), slot 6
// follower 2 (N, 187).
class Dispatch : public StageSelectDataTest {
protected:
    void SetUp() override {
        StageSelectDataTest::SetUp();
        // Clears the party rows already there, so that the seven members below are the whole
        // party.
        Sql("DELETE FROM UserPartyFollower");
        // Pairs of slot and follower id. Going from slot 6 down to 0 makes insertion order the
        // opposite of slot order, so code that reads the rows unsorted gives a visibly different
        // list.
        const std::pair<int, int> slots[] = {{6, 2}, {5, 15}, {4, 1}, {3, 7}, {2, 13}, {1, 4}, {0, 10}};
        for (auto [place, followerID] : slots) {
            // Zero means that the player does not own this follower yet. An owned follower is
            // reused, so no second copy is added.
            int recordID = 0;
            for (const UserFollower& owned : DatabaseAccess::SelectFrom<UserFollower>().ToList())
                if (owned.follower_id == followerID) recordID = owned.record_id;
            if (recordID == 0) {
                Sql("INSERT INTO UserFollower (follower_id, display_follower_id, follower_tribe_group_id, level, plus, "
                    "is_new) VALUES (" + std::to_string(followerID) + ", " + std::to_string(followerID) + ", " +
                    std::to_string(100 + followerID) + ", 1, 0, 0)");
                // The insert names no record id, so the table is read again to learn which one the
                // new row received.
                for (const UserFollower& owned : DatabaseAccess::SelectFrom<UserFollower>().ToList())
                    if (owned.follower_id == followerID) recordID = owned.record_id;
            }
            // The party row refers to the owned follower by its record id. The follower id goes
            // only into the display column.
            Sql("INSERT INTO UserPartyFollower (user_party_record_id, place, user_follower_record_id, "
                "display_follower_id) VALUES (1, " + std::to_string(place) + ", " + std::to_string(recordID) + ", " +
                std::to_string(followerID) + ")");
        }
    }
    // Runs the dispatch check and returns the ids of the allowed followers in the order the check
    // gave them. No condition id means a null condition; an id that has no row ends up as null
    // too, so a test must name an existing one to see a limit.
    std::vector<int> Allowed(std::optional<int> conditionID, int party = 1) {
        std::optional<StageDispatchCondition> condition;
        if (conditionID)
            for (const StageDispatchCondition& row : DatabaseAccess::SelectFrom<StageDispatchCondition>().ToList())
                if (row.id == *conditionID) condition = row;
        std::vector<std::shared_ptr<const Follower>> allowed;
        // The condition is passed as a pointer into the local optional, which outlives the call.
        // The result arrives in the last argument.
        StageSelectData::CheckStageDispatch(condition ? &*condition : nullptr, party, allowed);
        std::vector<int> ids;
        for (const auto& follower : allowed) ids.push_back(follower->id);
        return ids;
    }
};

TEST_F(Dispatch, WithoutAConditionEveryMemberGoesInSlotOrder) {
    // Slot order, though the rows were inserted as 2, 15, 1, 7, 13, 4, 10.
    EXPECT_EQ(Allowed(std::nullopt), (std::vector<int>{10, 4, 13, 7, 1, 15, 2}));
}

TEST_F(Dispatch, TheFirstFiveAreTheFirstFiveSlotsAsThePlayerSeesThem) {
    // Condition 3: only the first five members may go out.
    EXPECT_EQ(Allowed(3), (std::vector<int>{10, 4, 13, 7, 1}));
}

TEST_F(Dispatch, RarityAndCostLimits) {
    // The N followers stand in slots 1, 4 and 6, and the filter keeps that order.
    EXPECT_EQ(Allowed(1), (std::vector<int>{4, 1, 2}));          // normal followers only
    // Costs 900, 100, 400, 150 and 187 pass; follower 13 at 1500 and follower 15 at 3000 drop out.
    EXPECT_EQ(Allowed(2), (std::vector<int>{10, 4, 7, 1, 2}));   // cost 1000 or less
}

// All party rows belong to party 1, so party 7 has no members. Even with no condition to limit it,
// the result is an empty list and not an error.
TEST_F(Dispatch, ANumberWithoutAPartyAllowsNobody) { EXPECT_EQ(Allowed(std::nullopt, 7), std::vector<int>{}); }

// ---- Texts ----

TEST(StageSelectTexts, DropChanceAndLimit) {
    // Each band is probed at its edges: 21 to 99, 6 to 20, 3 to 5, and 1 to 2. The top text needs
    // more than 100, since 100 itself gets the "often" wording.
    const std::pair<int, const char*> percents[] = {{101, "必ずドロップ"}, {100, "よくドロップ"}, {99, "たまにドロップ"},
                                                    {21, "たまにドロップ"}, {20, "稀にドロップ"},  {6, "稀にドロップ"},
                                                    {5, "極稀にドロップ"},  {3, "極稀にドロップ"}, {2, "奇跡的にドロップ"},
                                                    {1, "奇跡的にドロップ"}, {0, ""},             {-3, ""}};
    for (auto [percent, text] : percents) EXPECT_EQ(StageSelectData::GetTextDropPercent(percent), text) << percent;
    // Types 2, 3 and 4 share the "once only" text. The values 0 and 5 probe just outside that
    // range and its neighbour 1, which is why plain ints are cast to the enum.
    const std::pair<int, const char*> limits[] = {{1, "何回でも"}, {2, "一度きり"}, {3, "一度きり"},
                                                  {4, "一度きり"}, {0, ""},         {5, ""}};
    for (auto [type, text] : limits)
        EXPECT_EQ(StageSelectData::GetTextDropLimit(static_cast<DropCountLimitType>(type)), text) << type;
    EXPECT_EQ(StageSelectData::GetTextAcquired(), "取得済み");
    // The second colour wraps the score and the first one is restored after it. A channel of 0.5
    // is 127.5 of 255 and rounds up to 128, hence the 80 in FF8000.
    EXPECT_EQ(StageSelectData::GetTextScoreCondition(12000, engine::Color(1, 1, 1), engine::Color(1, 0.5f, 0)),
              "スコア<#FF8000>12000<#FFFFFF>達成");
}

struct StarCase {
    const char* name;
    std::vector<int> clearedLevels;  // levels at which every stage of map 1 is cleared
    // The chosen level sets how many stars are drawn large: with level 2 on the screen, the first
    // two are size 36 and the third is 20.
    int level;
    // Picks the set of sizes: 36 and 20 on the stage-select screen, 48 and 30 on the map list.
    bool isStageSelect;
    std::string expected;
};

const std::string Lit = "<sprite name=Star>";
// The same sprite as the lit star, tinted with half-transparent black.
const std::string Dark = "<sprite color=#00000096 name=Star>";

class Stars : public StageSelectDataTest, public ::testing::WithParamInterface<StarCase> {};

// Clears all of map 1 at the listed levels before the model syncs, then compares the full markup,
// so sizes, order and brightness are checked together. The 3 is the number of levels, and so of
// stars.
TEST_P(Stars, BrightOnlyWhenItAndEveryLowerLevelIsAllCleared) {
    for (int level : GetParam().clearedLevels)
        for (int stage = 1; stage <= 5; ++stage) PutUserStage(10, 1, stage, level, true);
    StageSelectData data = Model(1, 10);
    EXPECT_EQ(data.GetTextStageLevel(1, 10, GetParam().level, 3, GetParam().isStageSelect), GetParam().expected);
}

// In the last case level 3 is all cleared but level 2 is not, so the run of lit stars ends after
// the first. In the third case level 2 is chosen but not cleared: its star grows to 36 and stays
// dark, so size and brightness are independent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stars,
    ::testing::Values(
        StarCase{"NothingClearedOnTheScreen", {}, 1, true, "<size=36>" + Dark + "<size=20>" + Dark + "<size=20>" + Dark},
        StarCase{"NothingClearedOnTheMapList", {}, 1, false, ""},
        StarCase{"LevelOneClearedLevelTwoChosen", {1}, 2, true,
                 "<size=36>" + Lit + "<size=36>" + Dark + "<size=20>" + Dark},
        StarCase{"LevelThreeWithoutTwoStaysDark", {1, 3}, 1, false,
                 "<size=48>" + Lit + "<size=30>" + Dark + "<size=30>" + Dark}),
    [](const auto& info) { return std::string(info.param.name); });

// The fourth argument is the number of levels; with a single level there is nothing to choose
// between.
TEST_F(StageSelectDataTest, OneLevelShowsNoStars) { EXPECT_EQ(Model(1, 10).GetTextStageLevel(1, 10, 1, 1, true), ""); }

// ---- Stored selections ----

TEST_F(StageSelectDataTest, StoredLevelOutsideOneToFourReadsAsOne) {
    // Tries both ends of the accepted range and the values just beyond, plus a negative one. An
    // out-of-range value falls back to 1 and is not clamped to the nearest end: 5 reads as 1, not
    // 4.
    for (auto [stored, read] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {4, 4}, {5, 1}, {-2, 1}}) {
        Prefs::SetInt("SelectedStageLevel2", stored);
        EXPECT_EQ(StageSelectData::ImportStageLevel(2), read) << stored;
    }
    // The argument of the import functions is the number at the end of the key.
    Prefs::SetInt("SelectedStageIndex2", 7);
    EXPECT_EQ(StageSelectData::ImportStageIndex(2), 7);
    // The reset takes no argument, yet it must remove the numbered keys and not merely set them to
    // a default.
    StageSelectData::ResetPrefsKey();
    EXPECT_FALSE(Prefs::HasKey("SelectedStageLevel2"));
    EXPECT_FALSE(Prefs::HasKey("SelectedStageIndex2"));
}

class FestivalTarget : public StageSelectDataTest {
protected:
    // Puts the festival event in the table and reads it back, so the tests work with the row as
    // the database returns it. Its id, 77, is the end of the preference key used below.
    StageMapEventSchedule Event() {
        PutDailyEvent(77, 3, StageMapEventType::TargetStageTreasureFestival);
        for (const StageMapEventSchedule& row : DatabaseAccess::SelectFrom<StageMapEventSchedule>().ToList())
            if (row.id == 77) return row;
        return {};
    }
};

TEST_F(FestivalTarget, StoredAsInvariantTextAndReadBackWhateverTheLengthOfTheId) {
    const StageMapEventSchedule event = Event();
    // 12 is padded to 000012, while 1234567 is longer than the six-digit padding. Reading a fixed
    // six characters would cut the second id short.
    for (int stageID : {12, 1234567}) {
        // A choice already stored for the current opening wins over a new one, so without this the
        // second id would not be written.
        Prefs::DeleteKey("TargetStageTreasureFestival77");
        StageSelectData::ExportTargetStageTreasureFestival(&event, stageID);
        const std::string stored = Prefs::GetString("TargetStageTreasureFestival77");
        EXPECT_EQ(stored, engine::Format("{0:D06}-{1}", stageID, DatabaseDate::ToText(RealTime::Now())));
        EXPECT_EQ(StageSelectData::ImportTargetStageTreasureFestival(&event), stageID) << stored;
    }
}

TEST_F(FestivalTarget, AChoiceStandsForTheOpeningAndLapsesWithIt) {
    const StageMapEventSchedule event = Event();
    StageSelectData::ExportTargetStageTreasureFestival(&event, 12);
    // The second export has no effect, because the choice of 12 still belongs to the current
    // opening.
    StageSelectData::ExportTargetStageTreasureFestival(&event, 13);
    EXPECT_EQ(StageSelectData::ImportTargetStageTreasureFestival(&event), 12);

    // Writes the text directly, since an export would stamp it with the current time. The id is
    // the same as before and only the date is a day older.
    Prefs::SetString("TargetStageTreasureFestival77", "000012-" + DatabaseDate::ToText(Jst(2026, 1, 6, 12)));
    EXPECT_EQ(StageSelectData::ImportTargetStageTreasureFestival(&event), 0) << "yesterday's choice";
    // Once the old choice has lapsed, a new one is accepted in its place.
    StageSelectData::ExportTargetStageTreasureFestival(&event, 13);
    EXPECT_EQ(StageSelectData::ImportTargetStageTreasureFestival(&event), 13);
    // A stored text with no date, or with one that cannot be parsed, reads as no choice (0) and
    // does not throw.
    for (const char* broken : {"", "000012", "000012-not a date"}) {
        Prefs::SetString("TargetStageTreasureFestival77", broken);
        EXPECT_EQ(StageSelectData::ImportTargetStageTreasureFestival(&event), 0) << broken;
    }
}

// ---- Entries ----

class Entries : public StageSelectDataTest {
protected:
    // Lets a temporary carousel build its entries from the model and returns them. The list is
    // copied before the object is destroyed, because the component that supplies it goes away with
    // the object.
    std::vector<StageSelectScrollData> Build(StageSelectData& data) {
        engine::GameObject* object = engine::GameObject::CreateUI("Carousel");
        auto* snap = object->AddComponent<StageSelectScrollSnap>();
        snap->SyncData(data);
        std::vector<StageSelectScrollData> entries = snap->CellDataList();
        engine::DestroyImmediate(object);
        return entries;
    }
    static std::vector<int> Ids(const std::vector<StageSelectScrollData>& entries) {
        std::vector<int> ids;
        for (const auto& entry : entries) ids.push_back(entry.StageID());
        return ids;
    }
};

TEST_F(Entries, AStageIsListedOnceTheStageBeforeItIsClearedAtTheLevel) {
    PutUserStage(10, 1, 1, 1, true);
    // Stage 2 is played but not cleared, so it is listed itself, thanks to the clear of stage 1,
    // but does not open stage 3.
    PutUserStage(10, 1, 2, 1, false);
    StageSelectData levelOne = Model(1, 10);
    std::vector<StageSelectScrollData> entries = Build(levelOne);
    EXPECT_EQ(Ids(entries), (std::vector<int>{1, 2}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].NextStageIndex, 1);
    // Links point to positions within the list, and -1 marks an entry with no listed successor.
    EXPECT_EQ(entries[1].NextStageIndex, -1);
    EXPECT_TRUE(entries[0].IsClear());
    EXPECT_FALSE(entries[1].IsClear());

    // The clear of stage 1 was at level 1 and does not carry over. At level 2 only the first
    // stage, which has none before it, is listed.
    StageSelectData levelTwo = Model(1, 10, 1, 2);
    EXPECT_EQ(Ids(Build(levelTwo)), std::vector<int>{1});
}

TEST_F(Entries, PinsAndLinksFollowTheChainNotTheIds) {
    // Map 50: stage 507 (pin 5) unlocks 504 (no pin), which unlocks 502 (no pin), which unlocks 509 (pin 9).
    Sql("INSERT INTO StageMap SELECT 50, 'テスト', 2, 1, division, 509, 0, NULL, NULL, 0, 0, 1, display_color, 1, "
        "NULL, NULL, NULL, NULL, NULL, NULL, 50 FROM StageMap WHERE id = 1");
    Sql("INSERT INTO StageMapSchedule SELECT 50, 50, display_start_at, display_forever, display_end_at, 0, 0, 0, 0, 0, 24 "
        "FROM StageMapSchedule WHERE id = 10");
    // Each tuple is stage id, previous stage and pin, with 0 for no previous stage or no pin. The
    // ids run against the chain on purpose, so sorting by id cannot pass for following the links.
    const std::tuple<int, int, int> chain[] = {{507, 0, 5}, {504, 507, 0}, {502, 504, 0}, {509, 502, 9}};
    // Copies the remaining columns from stage 1, so only the id, the map, the pin and the previous
    // stage matter to this test.
    for (auto [id, prev, pin] : chain)
        Sql("INSERT INTO Stage SELECT " + std::to_string(id) + ", 50, name, " + std::to_string(pin) + ", " +
            std::to_string(prev) + ", stamina, stage_background_resource_id, background_weather_id, "
            "enemy_base_resource_id, bgm_request_id, difficulty, coop_play_enabled, continue_enabled, field_length, "
            "max_enemy_count, NULL, NULL, NULL, NULL, enemy_base_hp, 1, 1, 1, 1, treasure_name, "
            "clear_reward_max_lottery_count, experience, NULL, video_url, 0, 0, NULL FROM Stage WHERE id = 1");
    // Stage 509 is left uncleared. It is still listed, because 502 before it is cleared.
    for (int id : {507, 504, 502}) PutUserStage(50, 2, id, 1, true);
    StageSelectData data = Model(50, 50, 2);
    // Raises the 5 set by Model before the entries are built. A cap of 5 would put 509 on index 4,
    // the same pin as 507.
    data.MaxStages = 6;
    std::vector<StageSelectScrollData> entries = Build(data);
    // The entries come in id order, not chain order. Asserting it first also guards the indexing
    // below.
    ASSERT_EQ(Ids(entries), (std::vector<int>{502, 504, 507, 509}));
    // Pins: 502 and 504 take the pin of their place among the shown stages; 509's pin 9 is capped at 6.
    EXPECT_EQ(entries[0].PinIndex, 0);
    EXPECT_EQ(entries[1].PinIndex, 1);
    // Pin numbers count from 1 and the index from 0, so pin 5 becomes 4.
    EXPECT_EQ(entries[2].PinIndex, 4);
    EXPECT_EQ(entries[3].PinIndex, 5);
    // Links: 507 -> 504 -> 502 -> 509.
    EXPECT_EQ(entries[2].NextStageIndex, 1);
    // The values are positions in the id-sorted list: 504 at position 1 links back to 502 at
    // position 0, which in turn links forward to 509 at position 3.
    EXPECT_EQ(entries[1].NextStageIndex, 0);
    EXPECT_EQ(entries[0].NextStageIndex, 3);
    EXPECT_EQ(entries[3].NextStageIndex, -1);
}

TEST_F(Entries, TheRecommendedRewardPrefersAClearRewardNotYetGot) {
    // No user rows are added for map 1, so the first entry is stage 1 and its clear reward is
    // still open.
    StageSelectData data = Model(1, 10);
    std::vector<StageSelectScrollData> entries = Build(data);
    ASSERT_FALSE(entries.empty());
    // Stage 1's feature clear reward (50 %, once per stage) is not got yet.
    EXPECT_EQ(entries[0].recommendedRewardPrecent, 50);
    EXPECT_EQ(entries[0].recommendedRewardScore, -1);
}

TEST_F(Entries, HalfStaminaOnlyWhileTheServerIsReachable) {
    // Put once, outside the loop, so that reachability is the only thing that differs between the
    // two passes.
    PutDailyEvent(91, 1, StageMapEventType::HalfStamina);
    for (bool online : {true, false}) {
        SetReachable(online);
        // Model and entries are built anew after each switch, so each pass reflects the
        // reachability just set.
        StageSelectData data = Model(1, 10);
        std::vector<StageSelectScrollData> entries = Build(data);
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0].IsValidHalfStamina, online);
    }
}

}  // namespace
}  // namespace game::testing
