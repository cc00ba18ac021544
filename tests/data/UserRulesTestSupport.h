#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AccessTestSupport.h"
#include "data/DatabaseAccess.h"
#include "data/FollowerRules.h"
#include "data/MasterCharacters.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Resources.h"
#include "framework/RealTime.h"
#include "ui/LocalizedText.h"

namespace game::testing {

// The texts the rules look up, as the localisation resource holds them.
inline const char* const RuleTexts =
    "Exp,経験値\n"
    "GemName,ジェム\n"
    "CountNameKo,個\n"
    "CountNameMai,枚\n"
    "CountNameOther,\n"
    "CountNamePoint,pt\n"
    "CountNameSatsu,冊\n"
    "CountNameTai,体\n"
    "FacilityTypeStamina,スタミナ\n"
    "FacilityTypeBaseHp,本陣\n"
    "FacilityDescriptionStamina,スタミナの上限が上がります。\n"
    "FacilityDescriptionMoneyEarning,戦闘中に魂が貯まる速さが上がります。\n"
    "FacilityDescription12,十二番の施設\n"
    "DefaultPartyName,パーティ{0}\n";

// What the rules asked of the layers above the data layer.
struct HookCalls {
    bool synced = true;
    int staminaPushes = 0;
    int headerRefreshes = 0;
    std::vector<std::pair<int, int>> rankReports;
    std::vector<int> loginReports;
    int missionProgress = 0;
    std::vector<std::string> spriteLoads;
};

// One run of the application with an open database in a temporary folder: the game clock anchored
// at a settable time of the UTC+9 zone that moves only when the test steps the engine, the upper
// layers' hooks recording what they were asked, the rule texts as the localisation resource, and
// every batch of database events (one change-journal entry each) recorded.
class UserRulesTest : public DatabaseAccessTest {
protected:
    static engine::TimeSpan Zone() { return engine::TimeSpan(9, 0, 0); }
    // 2018-04-01 12:00:00 in UTC+9.
    static engine::DateTime Start() { return engine::DateTime(2018, 4, 1, 12, 0, 0, 0, Zone()); }

    void SetUp() override {
        DatabaseAccessTest::SetUp();
        std::filesystem::create_directories(folder / "resources/LocalizedText/Csv");
        std::ofstream(folder / "resources/LocalizedText/Csv/LocalizedTextDict.csv") << RuleTexts;
        app.Get<engine::Resources>().SetRoot(folder / "resources");
        LocalizedText::Reset();

        RealTime::SetReferenceDate(Start());
        UserDataServices hooks;
        hooks.IsSyncServerTime = [this] { return calls.synced; };
        hooks.UpdateStaminaPush = [this] { ++calls.staminaPushes; };
        hooks.UpdateDispAdvertisementIcon = [this] { ++calls.headerRefreshes; };
        hooks.TrackUserRank = [this](int oldRank, int newRank) { calls.rankReports.emplace_back(oldRank, newRank); };
        hooks.TrackLogIn = [this](int count) { calls.loginReports.push_back(count); };
        hooks.ProgressForFollowerChange = [this] { ++calls.missionProgress; };
        hooks.LoadSprite = [this](const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
            calls.spriteLoads.push_back(uri);
            if (done) done(engine::Sprite::Create(uri, 64, 64));
        };
        UserDataServices::Installed() = std::move(hooks);

        DatabaseAccess::Open();
        DatabaseAccess::GetDatabase()->EventSender().EventSending().Add([this](const std::vector<DatabaseEvent>& batch) {
            std::vector<std::string> tables;
            for (const DatabaseEvent& event : batch)
                // The journal's own row goes in the batch it journals.
                if (event.Record && event.TableName != "Change") tables.push_back(event.TableName);
            if (!tables.empty()) batches.push_back(tables);
        });
        // The static lookups of the roster rules follow the tables; the limits are read again.
        FollowersMaxLevelAndPlus::Update();
    }
    void TearDown() override {
        UserDataServices::Installed() = {};
        LocalizedText::Reset();
        DatabaseAccessTest::TearDown();
    }

    // Moves the game clock on by that many seconds of real time.
    void Advance(float seconds) { app.Step(seconds); }
    engine::DateTime Now() const { return RealTime::Now(); }

    // The batches of database events written since the last call, by the table of each record.
    std::vector<std::vector<std::string>> TakeBatches() { return std::exchange(batches, {}); }

    template <Record T>
    static std::vector<T> Rows() {
        return DatabaseAccess::SelectFrom<T>().ToList();
    }
    template <Record T>
    static T Put(T row) {
        DatabaseAccess::Insert(row);
        return row;
    }

    // Master rows.
    static Follower MakeFollower(int id, int group, Rarity rarity = Rarity::R, int cost = 100) {
        Follower f;
        f.id = id;
        f.name = "フォロワー" + std::to_string(id);
        f.spine_path = "Normal/Character_" + std::to_string(id);
        f.rarity = rarity;
        f.follower_tribe_group_id = group;
        f.follower_experience_group_id = group;
        f.follower_sale_content_group_id = group;
        f.dispatch_cost = cost;
        f.hp = 100;
        f.power_of_attack_1 = 10;
        f.power_of_attack_2 = 30;
        f.power_of_attack_3 = 20;
        return f;
    }
    // An evolution group of followers: ids firstId, firstId + 1, ... at steps 1, 2, ...
    static void PutGroup(int group, int firstId, int steps, Rarity rarity = Rarity::R) {
        for (int step = 1; step <= steps; ++step) {
            Put(MakeFollower(firstId + step - 1, group, rarity));
            FollowerTribe tribe;
            tribe.id = group * 100 + step;
            tribe.group_id = group;
            tribe.step = step;
            tribe.follower_id = firstId + step - 1;
            Put(tribe);
        }
    }
    static Item PutItem(int id, ItemType type, int value1 = 0, int value2 = 0, int value3 = 0) {
        Item item;
        item.id = id;
        item.name = "アイテム" + std::to_string(id);
        item.item_resource_id = id;
        item.item_type = type;
        item.value_1 = value1;
        item.value_2 = value2;
        item.value_3 = value3;
        return Put(item);
    }
    static UserItem Hold(int itemId, int quantity) {
        UserItem row;
        row.item_id = itemId;
        row.quantity = quantity;
        return Put(row);
    }
    // A held raiser of the follower limits of one rarity; the limits are read again.
    static void HoldFollowerLimit(int itemId, Rarity rarity, int maxLevel, int maxPlus) {
        PutItem(itemId, ItemType::LevelLimitAllRaiser, static_cast<int>(rarity), maxLevel, 1);
        Hold(itemId, 1);
        PutItem(itemId + 1, ItemType::LevelLimitAllRaiser, static_cast<int>(rarity), maxPlus, 2);
        Hold(itemId + 1, 1);
        FollowersMaxLevelAndPlus::Update();
    }
    static UserPlayingStatus PutStatus(std::int64_t exp = 0, int maxStamina = 100, int stamina = 100) {
        UserPlayingStatus status;
        status.exp = exp;
        status.max_stamina = maxStamina;
        status.updated_stamina = stamina;
        status.stamina_updated_at = Start();
        status.moon_stamina_updated_at = Start();
        status.logged_in_at = Start();
        status = Put(status);
        UserPlayingStatus::ReselectShared();
        return status;
    }
    static UserPlayingStatus StatusRow() { return Rows<UserPlayingStatus>().front(); }

    HookCalls calls;
    std::vector<std::vector<std::string>> batches;
};

}  // namespace game::testing
