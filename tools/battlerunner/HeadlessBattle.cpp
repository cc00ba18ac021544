/*
 * Plays a whole battle without a screen: it builds the scene in code, replays recorded button taps
 * and keeps the result. The constructor prepares resources, clock and sounds, OpenDatabase fills
 * the tables, and Begin reads them to create the battle, its modules and its soldiers, so they
 * must run in that order. Run then repeats Frame, which performs the due taps and steps the
 * engine, whose update reaches the battle through HeadlessDirector. Events from the soldier
 * manager bring in money, rewards and the outcome. Once the outcome is set, Frame, Tap and the
 * director's callback do nothing more.
 */
#include "HeadlessBattle.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ContentImport.h"
#include "battle/engine/AnimationTimeline.h"
#include "battle/engine/AnimatorTimeline.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/ParticleSystemTimeline.h"
#include "battle/engine/SkeletonPlayerTimeline.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleRulesContent.h"
#include "battle/rules/BattleScoreCalculator.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/Hyakki.h"
#include "battle/rules/HyakkiBackground.h"
#include "battle/rules/HyakkiSoldier.h"
#include "battle/rules/HyakkiSoldierManager.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSkeletonSoldier.h"
#include "battle/rules/BattleSound.h"
#include "battle/rules/Sniper.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "battle/rules/SoldiersBase.h"
#include "battle/scene/AnimationEventReceiver.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/FollowerRules.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/StageRewardAcquisitionChecker.h"
#include "data/UserTables.h"
#include "engine/Animator.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/LegacyAnimation.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/ParticleAliveness.h"
#include "framework/RealTime.h"
#include "framework/SceneArguments.h"
#include "framework/SkeletonPlayer.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Counts the battle's steps; added after the scene's modules, so it sees every step they run.
class StepCounter : public IBattleModule {
public:
    explicit StepCounter(int* counter_ = nullptr) : counter(counter_) {}
    bool ModuleEnabled() const override { return enabled; }
    void SetModuleEnabled(bool value) override { enabled = value; }
    void UpdateBattleModule(float) override {
        // The pointer is null until Begin aims it at the step total, and updates before that count
        // nothing.
        if (counter) ++*counter;
    }
    void ReceiveBattleModuleEvent(Battle*, BattleModuleEvent) override {}
    int* counter = nullptr;

private:
    bool enabled = false;
};

// The director's part of a frame: the battle runs in the frame's Update, before the animations of
// the frame advance.
class HeadlessDirector : public engine::Component {
    ENGINE_COMPONENT(HeadlessDirector)
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// The assets of one bundle source of the content ("bundles/<path>.json"); none when it is missing.
nlohmann::json BundleAssets(const std::string& contentFolder, const std::string& path) {
    // A stream that did not open parses as a discarded value, as broken text does, because
    // exceptions are off. Both cases give an empty array, so callers can loop over the result
    // without a check.
    std::ifstream in(fs::path(contentFolder) / "bundles" / (path + ".json"));
    nlohmann::json bundle = nlohmann::json::parse(in, nullptr, false);
    if (bundle.is_discarded() || !bundle.is_object()) return nlohmann::json::array();
    return bundle.value("assets", nlohmann::json::array());
}

// The game's clock is anchored at one fixed moment, so that a battle does not depend on the day it
// is run.
engine::DateTime FixedNow() { return engine::DateTime(2024, 4, 1, 12, 0, 0, 0, engine::TimeSpan(9, 0, 0)); }

// Folds the bytes into the running hash one at a time, xor before multiply, which is the FNV-1a
// order. The hash passed in is the starting point, so values can be chained and their order
// matters.
std::uint64_t Fnv(std::uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}
// Hashes the bytes of the value as they lie in memory, so T must have no padding. The result
// depends on the width and byte order of the type, and 0.0f and -0.0f hash differently although
// they compare equal.
template <class T>
std::uint64_t Fnv(std::uint64_t hash, T value) {
    return Fnv(hash, &value, sizeof value);
}

// One pairing of an action and its text, used in both directions: for writing recordings and for
// reading them.
struct ActionName {
    HudAction action;
    const char* name;
};
constexpr ActionName kActionNames[] = {
    {HudAction::Dispatch, "dispatch"},     {HudAction::Upgrade, "upgrade"},
    {HudAction::Cannon, "cannon"},         {HudAction::SpeedUpOn, "speedup-on"},
    {HudAction::SpeedUpOff, "speedup-off"}, {HudAction::AutoPlayOn, "autoplay-on"},
    {HudAction::AutoPlayOff, "autoplay-off"}, {HudAction::Pause, "pause"},
    {HudAction::Resume, "resume"},         {HudAction::Retire, "retire"},
    {HudAction::Hyakki, "hyakki"},         {HudAction::SniperOn, "sniper-on"},
    {HudAction::SniperOff, "sniper-off"},
};

}  // namespace

// An action missing from the table gives an empty text. HudActionsText would then write a line
// without a name, which ParseHudActions refuses, so a new action needs its entry in the table.
const char* HudActionName(HudAction action) {
    for (const ActionName& entry : kActionNames)
        if (entry.action == action) return entry.name;
    return "";
}

// The match is exact, including case. An unknown name is returned as no value, not thrown, so that
// ParseHudActions can report it with the line number.
std::optional<HudAction> ParseHudActionName(const std::string& name) {
    for (const ActionName& entry : kActionNames)
        if (name == entry.name) return entry.action;
    return std::nullopt;
}

// Reads one action per line, such as "120 dispatch 2" or "300 cannon". The text is refused as a
// whole at the first bad line; no partial list is returned.
std::vector<RecordedHudAction> ParseHudActions(const std::string& text) {
    std::vector<RecordedHudAction> actions;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error is the
        // line's place in the text.
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first visible character of a line; after an action it
        // is extra text and is refused.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        RecordedHudAction action;
        std::string name, rest;
        if (!(fields >> action.step >> name) || action.step < 0)
            throw std::invalid_argument("line " + std::to_string(number) + ": expected <step> <action>");
        auto parsed = ParseHudActionName(name);
        if (!parsed) throw std::invalid_argument("line " + std::to_string(number) + ": unknown action " + name);
        action.action = *parsed;
        // Only dispatch takes an index, the position of its button. A number after another action
        // is left unread here and is caught by the next check.
        if (action.action == HudAction::Dispatch && !(fields >> action.index))
            throw std::invalid_argument("line " + std::to_string(number) + ": dispatch needs a button index");
        if (fields >> rest) throw std::invalid_argument("line " + std::to_string(number) + ": extra text");
        // Frame looks only at the next action in the list, so an earlier step placed after a later
        // one would be played late. Equal steps are allowed and run in the order written.
        if (!actions.empty() && action.step < actions.back().step)
            throw std::invalid_argument("line " + std::to_string(number) + ": steps must not go back");
        actions.push_back(action);
    }
    return actions;
}

// Writes the form that ParseHudActions reads: step 120, dispatch and index 2 give "120 dispatch
// 2". The index of other actions is left out, since the parser would refuse it.
std::string HudActionsText(const std::vector<RecordedHudAction>& actions) {
    std::string text;
    for (const RecordedHudAction& a : actions) {
        text += std::to_string(a.step) + " " + HudActionName(a.action);
        if (a.action == HudAction::Dispatch) text += " " + std::to_string(a.index);
        text += "\n";
    }
    return text;
}

const char* HeadlessBattleEndName(HeadlessBattleEnd end) {
    switch (end) {
        case HeadlessBattleEnd::None: return "none";
        case HeadlessBattleEnd::Cleared: return "cleared";
        case HeadlessBattleEnd::Failed: return "failed";
        case HeadlessBattleEnd::Retired: return "retired";
    }
    return "";
}

// The resource root must be set before the first sound group is loaded from it. No database is
// touched here; that is left to OpenDatabase.
HeadlessBattle::HeadlessBattle(const std::string& dataFolder, const std::string& contentFolder_)
    : contentFolder(contentFolder_) {
    fs::create_directories(dataFolder);
    engine.Get<engine::DataFolder>().SetPath(dataFolder);
    engine.Get<engine::Resources>().SetRoot((fs::path(contentFolder) / "resources").string());
    RegisterBattleRulesContentTypes();
    RealTime::SetReferenceDate(FixedNow());
    // The sound player as the game starts it (ten sources), with the battle's built-in effects: the
    // units play their sounds as in the game (nothing is heard).
    engine.Get<engine::AudioSystem>().SetRecordsPlays(false);
    audioObject = engine::GameObject::Create("AudioPlayer");
    auto* audio = audioObject->AddComponent<AudioPlayer>();
    audio->Initialize(10);
    if (auto* group = engine.Get<engine::Resources>().Load<AudioRequestGroup>("AudioRequestGroups/BuiltinSE/BattleSE"))
        audio->AddRequestGroup(*group);
    // Gives the added group up to ten frames of zero time to show up among the player's requests.
    // The loop stops as soon as one is there, and the setup goes on even if none appears.
    for (int frame = 0; frame < 10 && audio->AudioRequests().empty(); ++frame) engine.Step(0);
    // The battle's sounds of the bundles (the units' attack sounds, the battle music), as the
    // scene's preloading registers them, read from the content's bundle sources.
    for (const char* group : {"AudioRequestGroups/AssetBundleSE", "AudioRequestGroups/AssetBundleBGM"}) {
        nlohmann::json groups = BundleAssets(contentFolder, group);
        for (const auto& entry : groups) {
            // Of the groups in these bundles only those whose name begins with "Battle" are taken;
            // the prefix test is rfind with position 0.
            if (entry.value("type", "") != "audio_group" || entry.value("name", "").rfind("Battle", 0) != 0) continue;
            for (const auto& uri : entry["data"].value("requestAssetURIs", nlohmann::json::array())) {
                std::string path = uri.get<std::string>();
                const std::string scheme = "assetbundle:///";
                if (path.rfind(scheme, 0) != 0 || path.rfind('/') <= scheme.size()) continue;
                size_t slash = path.rfind('/');
                std::string bundle = path.substr(scheme.size(), slash - scheme.size());
                std::string name = path.substr(slash + 1);
                for (const auto& asset : BundleAssets(contentFolder, bundle)) {
                    if (asset.value("name", "") != name || asset.value("type", "") != "audio_request") continue;
                    AudioRequest request;
                    std::string error;
                    // A request that cannot be read is left out and the others are still added;
                    // one bad sound does not stop the battle from being set up.
                    if (request.FromJson(asset["data"], error)) audio->AddRequest(request);
                }
            }
        }
    }
}

// The scene is destroyed by hand, while the members that its callbacks reach through this still
// exist, and the database is closed after it. The checks cover a battle that was never begun,
// where only the sound player was created.
HeadlessBattle::~HeadlessBattle() {
    if (battleObject) engine::DestroyImmediate(battleObject);
    if (soldierManagerObject) engine::DestroyImmediate(soldierManagerObject);
    if (troopObject) engine::DestroyImmediate(troopObject);
    if (audioObject) engine::DestroyImmediate(audioObject);
    DatabaseAccess::Close();
}

// The player's rows go in after the master tables, and the three refreshes run last, when the
// imported rows are in place. Begin depends on this having run, because it looks up the stage in
// these tables.
void HeadlessBattle::OpenDatabase() {
    DatabaseAccess::Open();
    ContentImport::ImportMasterTables(contentFolder);
    ContentImport::ImportNewUserRows(contentFolder, DatabaseDate::ToText(FixedNow()));
    UserPlayingStatus::ReselectShared();
    FollowersMaxLevelAndPlus::Update();
    StageRewardAcquisitionChecker::ReloadData();
}

// Makes party number 1 consist of exactly the given members and selects it. The old slots are
// deleted, but followers the player already owns stay, and each member gets a new owned row, even
// when the same follower is owned already.
void HeadlessBattle::WriteParty(const std::vector<HeadlessBattleSetup::Member>& party) {
    DatabaseAccess::RunInTransaction([&] {
        std::optional<UserParty> target;
        for (const UserParty& row : DatabaseAccess::SelectFrom<UserParty>().ToList())
            if (row.number == 1) target = row;
        if (!target) {
            UserParty row;
            row.name = "party";
            row.number = 1;
            row.is_active = true;
            DatabaseAccess::Insert(row);
            // Copied after Insert, so that the target is the row as it was stored; the slots below
            // refer to it by its record_id.
            target = row;
        }
        for (const UserPartyFollower& slot : DatabaseAccess::SelectFrom<UserPartyFollower>().ToList())
            if (slot.user_party_record_id == target->record_id) DatabaseAccess::Delete(slot);
        for (size_t i = 0; i < party.size(); ++i) {
            std::shared_ptr<const Follower> follower = Follower::GetFromID(party[i].followerID);
            if (!follower) throw std::runtime_error("no follower " + std::to_string(party[i].followerID));
            UserFollower owned;
            owned.follower_id = follower->id;
            owned.display_follower_id = follower->id;
            owned.follower_tribe_group_id = follower->follower_tribe_group_id;
            owned.level = party[i].level;
            owned.plus = party[i].plus;
            DatabaseAccess::Insert(owned);
            UserPartyFollower slot;
            slot.user_party_record_id = target->record_id;
            // Places count from 0 in the order of the given party.
            slot.place = static_cast<int>(i);
            slot.user_follower_record_id = owned.record_id;
            slot.display_follower_id = follower->id;
            DatabaseAccess::Insert(slot);
        }
    });
    // Set only after the transaction, so an unknown follower, which throws inside it, leaves the
    // selection as it was.
    Prefs::Set(PrefsKeys::SelectedPartyNumber, 1);
}

// Builds the whole scene from the setup and starts the battle. Call it once per object, after
// OpenDatabase: the order lists and scene objects are added without clearing those of an earlier
// call.
void HeadlessBattle::Begin(const HeadlessBattleSetup& setup) {
    // Seeded before anything else in the setup, so that later draws from this generator follow
    // from the setup's seed alone. The party and stamina are written next because the settings are
    // made afterwards.
    random.InitState(setup.seed);
    if (!setup.party.empty()) WriteParty(setup.party);
    // A negative number keeps the stamina already in the database; 0 is a real value and is
    // written.
    if (setup.moonStamina >= 0) WriteMoonStamina(setup.moonStamina);

    int scheduleID = setup.stageMapScheduleID;
    // Without a given schedule, the one with the lowest id for the stage's map is taken: ids 12, 7
    // and 9 give 7. If the map has no schedule, the id stays 0 and is passed on like that.
    if (scheduleID == 0) {
        std::optional<Stage> stage;
        for (const Stage& row : DatabaseAccess::SelectFrom<Stage>().ToList())
            if (row.id == setup.stageID) stage = row;
        if (!stage) throw std::runtime_error("no stage " + std::to_string(setup.stageID));
        for (const StageMapSchedule& row : DatabaseAccess::SelectFrom<StageMapSchedule>().ToList())
            if (row.stage_map_id == stage->stage_map_id && (scheduleID == 0 || row.id < scheduleID)) scheduleID = row.id;
    }

    SceneArguments arguments;
    arguments.SetInt("StageID", setup.stageID);
    arguments.SetInt("StageLevel", setup.stageLevel);
    arguments.SetInt("StageMapScheduleID", scheduleID);
    arguments.SetBool("SpeedUpEnabled", setup.speedUp);
    arguments.SetBool("AutoPlayEnabled", setup.autoPlay);
    // The argument names count from 1, so the first item becomes "UseItemID_1". Items after the
    // fourth are ignored.
    for (size_t i = 0; i < setup.useItemIDs.size() && i < 4; ++i)
        arguments.SetInt("UseItemID_" + std::to_string(i + 1), setup.useItemIDs[i]);
    settings = std::make_shared<BattleSceneSettings>();
    settings->SetConsts(BattleConstsAsset::Load());
    // Checked here because PrepareHyakki and PrepareSniper read the constants later without a
    // check of their own.
    if (!settings->consts) throw std::runtime_error("no battle constants in the content's resources");
    settings->ApplyArguments(arguments);
    // ApplyArguments gives no result to test, so a stage that could not be loaded is recognised by
    // its id differing from the one asked for.
    if (settings->stage.id != setup.stageID) throw std::runtime_error("stage " + std::to_string(setup.stageID) + " cannot be loaded");

    // The scene: the battle with the director's frame, and the game-side soldier manager holding the
    // content's body and base templates.
    battleObject = engine::GameObject::Create("Battle");
    auto* battle = battleObject->AddComponent<game::Battle>();
    // Only UpdateBattle is timed, so battleSeconds leaves out the engine's other work in the
    // frame. The test of the outcome also stops the battle if the engine is stepped further after
    // the end.
    battleObject->AddComponent<HeadlessDirector>()->onUpdate = [this, battle] {
        if (end != HeadlessBattleEnd::None) return;
        auto start = std::chrono::steady_clock::now();
        battle->UpdateBattle();
        battleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    soldierManagerObject = engine::GameObject::Create("BattleSoldierManager");
    auto* soldiers = soldierManagerObject->AddComponent<BattleSoldierManager>();
    auto& resources = engine.Get<engine::Resources>();
    engine::GameObject* body = resources.Load<engine::GameObject>("Battle/BattleSkeletonSoldier");
    engine::GameObject* base = resources.Load<engine::GameObject>("Battle/SoldiersBase");
    if (!body || !base) throw std::runtime_error("no soldier templates in the content's resources");
    soldiers->originalSoldier =
        engine::Instantiate(body, soldierManagerObject->transform())->GetComponent<BattleSoldier>();
    soldiers->originalSoldiersBase =
        engine::Instantiate(base, soldierManagerObject->transform())->GetComponent<SoldiersBase>();
    soldiers->soldierSpawnCount = setup.soldierSpawnCount;
    soldiers->spaceYBetweenLine = 0.25f;
    // The preloader must be filled before it is handed to the soldier manager's Prepare below.
    PrepareAssets();

    soldiers->Initialize();
    // The callbacks are attached before the battle is prepared and begun, so that dispatches,
    // damage and deaths are noted from the first step on.
    WireEvents();

    battle->Prepare(settings->stage.fieldLength);
    TimeKeeper* keeper = battle->TimeKeeper();
    // Each rule pairs an engine component with the kind of timeline that drives it by the battle
    // clock. They are set before the cannon's objects are added as targets further down.
    keeper->AddTimelineAddingRule<engine::Animator, AnimatorTimeline>();
    keeper->AddTimelineAddingRule<engine::Animation, AnimationTimeline>();
    keeper->AddTimelineAddingRule<engine::ParticleSystem, ParticleSystemTimeline>();
    keeper->AddTimelineAddingRule<SkeletonPlayer, SkeletonPlayerTimeline>();
    soldiers->Prepare(battle, &preloader, settings->follower, settings->enemy);

    // Must follow the soldier manager's Prepare, because the troop is placed by the position of
    // the follower base.
    PrepareHyakki();

    game::BarrackSetup factory = game::AddBarrack(*battle, settings->barrack);
    barrack = factory.barrack;
    upgradeOrder = factory.upgradeOrder;

    std::vector<std::shared_ptr<SoldierDispatchOrder>> autoPlayOrders;
    for (const auto& unit : settings->follower.soldierList) {
        // Units without a dispatch button are left out, so a button index is not the position in
        // the soldier list: if the second of three units is hidden, the third is button 1.
        if (!unit || !unit->canDisplayDispatchUI) continue;
        auto order = soldiers->CreateSoldierDispatchOrder(unit);
        barrack->AddOrder(order);
        dispatchOrders.push_back(order);
        // Kept in step with dispatchOrders: the same index names the same button in both lists,
        // and Tap relies on that. The auto play agent gets only the orders whose condition is met.
        dispatchConditionMatched.push_back(unit->isDispatchConditionMatched);
        if (unit->isDispatchConditionMatched) autoPlayOrders.push_back(order);
    }
    soldiersLimit = settings->follower.soldierBase.maxSoldierCount;

    autoPlayAgent = battle->AddModule<AutoPlayAgent>();
    autoPlayAgent->SetModuleEnabled(settings->autoPlayEnabled);
    autoPlayAgent->Initialize(autoPlayOrders, soldiersLimit);

    // The cannon's shot as the scene holds it: a legacy animation that relays "Hit" half a second in
    // and follows the battle clock, and the ground effect of the hit.
    cannon = battle->AddModule<game::Cannon>();
    engine::GameObject* shot = engine::GameObject::Create("Cannon", battleObject->transform());
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Shot";
    clip->length = 1.0f;
    clip->events = {{0.5f, "SendEvent", "Hit"}};
    engine::Animation* animation = shot->AddComponent<engine::Animation>();
    animation->SetClip(clip);
    animation->playAutomatically = false;
    auto* receiver = shot->AddComponent<AnimationEventReceiver>();
    shot->AddComponent<AnimationTimeline>();
    engine::GameObject* groundEffect = engine::GameObject::Create("CannonGroundEffect", battleObject->transform());
    auto* particles = groundEffect->AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = 1;
    particles->main.startLifetime = 1;
    // The targets are added while the shot is still active, since the clock collects the timelines
    // of active objects only. Hiding the shot first would leave its animation off the battle
    // clock.
    keeper->AddTarget(shot->transform(), false);
    keeper->AddTarget(groundEffect->transform(), false);
    shot->SetActive(false);
    cannon->Initialize(settings->cannon.power, settings->cannon.cooldownSeconds, receiver, groundEffect);

    speedUpEnabled = settings->speedUpEnabled;
    if (settings->item.MoneyMaxEnabled())
        for (int i = upgradeOrder->SettingsIndex(); i < upgradeOrder->SettingsLength(); ++i) upgradeOrder->Execute(*barrack);
    if (settings->item.SniperEnabled()) PrepareSniper();

    auto* counter = battle->AddModule<StepCounter>();
    // This total decides when recorded actions are due, limits Run and enters the state hash.
    counter->counter = &steps;

    ResetTimeScale();
    battle->Begin();
}

// Returns the first skeleton asset in the bundle, and throws if the file is unreadable or holds
// none: a missing figure stops the setup, whereas a missing sound bundle does not. The ordered
// JSON type keeps the keys in file order when the data is turned back into text.
std::shared_ptr<engine::SkeletonData> HeadlessBattle::CharacterSkeleton(const std::string& skeletonPath) const {
    fs::path file = fs::path(contentFolder) / "bundles" / "Characters" / (skeletonPath + ".json");
    std::ifstream in(file);
    auto bundle = nlohmann::ordered_json::parse(in, nullptr, false);
    if (bundle.is_discarded()) throw std::runtime_error("cannot read " + file.string());
    for (const auto& asset : bundle.value("assets", nlohmann::ordered_json::array()))
        if (asset.value("type", "") == "skeleton")
            return std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJsonText(asset["data"].dump()));
    throw std::runtime_error(file.string() + " holds no skeleton");
}

void HeadlessBattle::PrepareAssets() {
    // Every unit's skeleton from its character bundle; the bases' looks are empty templates.
    auto store = [this](BattleSoldierSettings& unit) {
        // Units that share a skeleton have the same URI, so it is read from disk once. A unit
        // without a skeleton path needs no entry.
        if (unit.skeletonPath.empty() || preloader.Contains(unit.SkeletonDataAssetURI())) return;
        preloader.Store<engine::SkeletonData>(unit.SkeletonDataAssetURI(), "", CharacterSkeleton(unit.skeletonPath));
    };
    for (const auto& unit : settings->follower.soldierList)
        if (unit) store(*unit);
    for (const auto& unit : settings->enemy.soldierList)
        if (unit) store(*unit);
    auto base = [this](const std::string& uri, const char* name) {
        preloader.Store(uri, "", engine::GameObject::CreateTemplate(name));
    };
    base(BattleSoldierManager::FollowerBaseAssetURI(settings->follower.soldierBase.resourceID), "FollowerBase");
    base(BattleSoldierManager::EnemyBaseAssetURI(settings->enemy.soldierBase.resourceID), "EnemyBase");
}

// Creates the troop and its module, and needs a prepared battle and soldier manager. The module is
// added even when the special cannot be used; Tap then refuses it because the module is disabled.
void HeadlessBattle::PrepareHyakki() {
    // The special's troop as the scene holds it: five soldiers a little apart in front of the follower
    // base, one per line, each with the figure of the constants' unit, its collision mark on the
    // figure's collision bone, and a vanishing effect of half a second that follows the battle clock.
    constexpr int kTroopSize = 5;
    game::Battle* battle = Battle();
    TimeKeeper* keeper = battle->TimeKeeper();
    const std::shared_ptr<BattleSoldierSettings>& unit = settings->consts->Hyakki().soldier;
    std::shared_ptr<engine::SkeletonData> figureData =
        unit->skeletonPath.empty() ? nullptr : CharacterSkeleton(unit->skeletonPath);
    // Without a figure or without the collision bone, the index is negative and the collision mark
    // stays at x 0.
    int collisionBone = figureData ? figureData->FindBoneIndex(BattleSkeletonSoldier::kCollisionBoneName) : -1;
    float collisionX = collisionBone >= 0 ? figureData->bones[static_cast<size_t>(collisionBone)].x : 0.0f;
    troopObject = engine::GameObject::Create("HyakkiSoldierManager");
    auto* troop = troopObject->AddComponent<game::HyakkiSoldierManager>();
    for (int i = 0; i < kTroopSize; ++i) {
        engine::GameObject* g = engine::GameObject::Create("HyakkiSoldier" + std::to_string(i), troopObject->transform());
        auto* soldier = g->AddComponent<HyakkiSoldier>();
        engine::GameObject* character = engine::GameObject::Create("Character", g->transform());
        engine::GameObject* figure = engine::GameObject::Create("Figure", character->transform());
        figure->AddComponent<engine::MeshRenderer>();
        figure->AddComponent<engine::SkeletonAnimation>()->skeletonDataAsset = figureData;
        figure->AddComponent<SkeletonPlayer>();
        figure->AddComponent<SkeletonPlayerTimeline>();
        engine::GameObject* collision = engine::GameObject::Create("Collision", g->transform());
        collision->transform()->localPosition = engine::Vector3(collisionX, 0, 0);
        engine::GameObject* dead = engine::GameObject::Create("DeadEffect", g->transform());
        auto* particles = dead->AddComponent<engine::ParticleSystem>();
        particles->main.loop = false;
        particles->main.duration = 0.2f;
        particles->main.startLifetime = 0.5f;
        // Nothing is emitted over time; one burst of 5 particles at time 0 makes the whole effect,
        // so it is over when their lifetime of half a second has passed.
        particles->emission.rateOverTime = 0;
        particles->emission.bursts = {{0, 5}};
        dead->AddComponent<ParticleSystemTimeline>();
        auto* aliveness = dead->AddComponent<ParticleAliveness>();
        aliveness->particles = {particles};
        soldier->collision = collision->transform();
        soldier->characterRoot = character;
        soldier->deadEffectRoot = dead;
        soldier->deadEffect = aliveness;
        soldier->fixedDispatchLine = i;
        // The five soldiers get offsets of 0, -20, -40, -60 and -80, so that they do not start
        // side by side.
        soldier->dispatchOffsetX = -20.0f * static_cast<float>(i);
        troop->soldiers.emplace_back(soldier);
        // Registered one by one: the clock collects the timelines of active objects only.
        for (Timeline* timeline : g->GetComponentsInChildren<Timeline>(true)) keeper->AddTimeline(timeline);
    }
    BattleSoldierManager* soldiers = SoldierManager();
    troop->Initialize(soldiers->SoldierManager(), soldiers->FollowerSoldiersBase()->transform()->position(), unit);

    hyakki = battle->AddModule<game::Hyakki>();
    hyakki->SetModuleEnabled(settings->hyakki.executable);
    hyakki->Initialize(settings->hyakki.duration, settings->hyakki.requiredMoonStamina, nullptr, troop);
    // Set when the special reports that it was executed, which is separate from hyakkiUsed, set at
    // the moment of the tap.
    hyakki->OnExecute.Add([this] { didExecuteHyakki = true; });
}

// Called by Begin only when the sniper item is in use; otherwise the sniper stays null and Tap
// refuses its switch. The figure is kept inactive while the module and the bullet are connected,
// and is shown at the end.
void HeadlessBattle::PrepareSniper() {
    // The sniper's figure as the scene holds it, a little in front of the follower base.
    game::Battle* battle = Battle();
    sniperFigure = engine::GameObject::Create("Sniper", battleObject->transform());
    sniperFigure->transform()->localPosition = engine::Vector3(-30, 0, 0);
    sniperFigure->AddComponent<engine::MeshRenderer>();
    sniperFigure->AddComponent<engine::SkeletonAnimation>()->skeletonDataAsset =
        std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJsonText(kSniperFigureSkeleton));
    auto* player = sniperFigure->AddComponent<SkeletonPlayer>();
    auto* timeline = sniperFigure->AddComponent<SkeletonPlayerTimeline>();
    sniperFigure->SetActive(false);

    const BattleConsts::FollowerConsts& follower = settings->consts->follower;
    sniper = battle->AddModule<game::Sniper>();
    // The third argument is a condition asked during the battle: it holds while more than one
    // enemy is registered, and is false without a manager.
    sniper->Initialize(player, follower.sniperAttackCooldownSeconds, [this] {
        game::SoldierManager* manager = SoldierManager()->SoldierManager();
        return manager && manager->EnemySoldiersCount() > 1;
    });
    sniper->OnFire.Add([this](engine::Vector3 position) { FireSniperBullet(position); });

    // The one bullet: 1 HP, flying towards the enemy, never hit; a twentieth of the follower base's
    // HP on the first unit it reaches, then it dies and goes back under the figure.
    engine::GameObject* bulletObject = engine::GameObject::Create("SniperBullet", sniperFigure->transform());
    bulletObject->SetActive(false);
    sniperBullet = bulletObject->AddComponent<SniperBulletSoldier>();
    sniperBullet->SetMaxHP(1);
    sniperBullet->SetHP(1);
    sniperBullet->SetMoveSpeedPerSeconds(follower.sniperBulletMoveSpeedPerSeconds);
    sniperBullet->SetGotoLeft(true);
    sniperBullet->SetCollisionOffsetX(1);
    sniperBullet->SetDetectableRange(Range(0, 1));
    sniperBullet->SetAttackRange(Range(0, 1));
    // The power comes from the follower base and not from the target: a base with 1000 HP gives a
    // shot of 1000 / 20 = 50.
    sniperBullet->SetAttackSchedules({{0.001f, Range(0, 1), settings->follower.soldierBase.hp / 20, 1,
                                       ToInt(AttackDataFlags::Sniper)}});
    sniperBullet->SetAttackTargetAttributeFlags(ToInt(BattleSoldierAttribute::All));
    // The attack is finished before the bullet is killed. Its change to the Dead status then
    // reaches the handler below, which takes it out of the soldier manager, ready for the next
    // shot.
    sniperBullet->OnAttack.Add([this](Soldier*, int) {
        sniperBullet->FinishAttacking();
        sniperBullet->Kill(false);
    });
    sniperBullet->OnStatusChanged.Add([this](Soldier*, SoldierStatus, SoldierStatus status) {
        if (status != SoldierStatus::Dead) return;
        if (game::SoldierManager* manager = SoldierManager()->SoldierManager())
            manager->Deregister(sniperBullet, sniperFigure->transform());
    });

    sniperFigure->SetActive(true);
    battle->TimeKeeper()->AddTimeline(timeline);
}

// Called by the sniper module for each shot, with the position the bullet starts from. A shot is
// counted even when it replaces one still in flight.
void HeadlessBattle::FireSniperBullet(engine::Vector3 position) {
    game::SoldierManager* manager = SoldierManager()->SoldierManager();
    if (!manager || !sniperBullet) return;
    ++sniperShots;
    // There is one bullet: a shot while it still flies takes it off the lane and fires it anew.
    const std::vector<Soldier*>& followers = manager->FollowerSoldierList();
    // A dead bullet has already been deregistered by its status handler, so the list is searched
    // first. Registering it while it is still listed would enter the same soldier twice.
    if (std::find(followers.begin(), followers.end(), sniperBullet) != followers.end())
        manager->Deregister(sniperBullet, sniperFigure->transform());
    // The last shot ended with the bullet's death, so its HP is restored before it is registered
    // again. It is set to be ignored after each registration, which keeps enemies from hitting it.
    sniperBullet->SetHP(sniperBullet->MaxHP());
    sniperBullet->transform()->SetPosition(position);
    manager->Register(sniperBullet, true);
    sniperBullet->SetIsIgnoring(true);
}

// The update time is the same fixed moment the game's clock is anchored to, so the stamina does
// not depend on the day of the run. The shared status is read again afterwards, because the rows
// were changed beneath it.
void HeadlessBattle::WriteMoonStamina(int moonStamina) {
    DatabaseAccess::RunInTransaction([&] {
        for (UserPlayingStatus row : DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList()) {
            row.updated_moon_stamina = moonStamina;
            row.moon_stamina_updated_at = FixedNow();
            DatabaseAccess::Update(row);
        }
    });
    UserPlayingStatus::ReselectShared();
}

game::HyakkiSoldierManager* HeadlessBattle::HyakkiSoldierManager() const {
    return troopObject ? troopObject->GetComponent<game::HyakkiSoldierManager>() : nullptr;
}

void HeadlessBattle::WireEvents() {
    BattleSoldierManager* soldiers = SoldierManager();
    soldiers->OnFinishBattle.Add([this](bool win) { FinishBattle(win); });
    soldiers->OnDispatchEnemySoldier.Add([this](BattleSoldier*, BattleEnemySoldierSettings* s) {
        // The insert succeeds only the first time an id is seen, so the list holds each enemy
        // once, in order of first appearance.
        if (s && encountered.insert(s->stageEnemyID).second) encounteredStageEnemyIDs.push_back(s->stageEnemyID);
    });
    soldiers->OnDeathEnemySoldier.Add(
        [this](BattleSoldier* soldier, BattleEnemySoldierSettings* s) { OnDeathEnemySoldier(soldier, s); });
    soldiers->OnDeathFollowerSoldier.Add(
        [this](BattleSoldier* soldier, BattleFollowerSoldierSettings* s) { OnDeathFollowerSoldier(soldier, s); });
    soldiers->OnDamageSoldier.Add([this](Soldier* soldier, const AttackData& a) { OnDamageSoldier(soldier, a); });
}

// Puts a new soldier where the dead one stands. It goes straight to the soldier manager and not
// through a dispatch order, so it costs no money and is not held back by the unit limit. Nothing
// happens when the next unit is unknown or no body is available.
void HeadlessBattle::Reincarnate(BattleSoldier* dead, bool isFollower, std::shared_ptr<BattleSoldierSettings> next) {
    BattleSoldierManager* soldiers = SoldierManager();
    if (!next || !soldiers) return;
    BattleSoldier* body = soldiers->UseBattleSoldier();
    if (!body) return;
    body->PrepareDispatching(isFollower, dead->transform()->position(), std::move(next));
    soldiers->SoldierManager()->Register(body, isFollower);
}

void HeadlessBattle::OnDeathFollowerSoldier(BattleSoldier* soldier, BattleFollowerSoldierSettings* s) {
    if (s && s->HasAbility(AbilityType::Reincarnation))
        Reincarnate(soldier, true, settings->follower.FindFollowerSoldierSettings(s->reincarnatedFollowerSoldierSettingsID));
}

// Pays out money, hands out the rewards tied to this kill and brings in the next form, if there is
// one. It does nothing for a soldier without enemy settings.
void HeadlessBattle::OnDeathEnemySoldier(BattleSoldier* soldier, BattleEnemySoldierSettings* s) {
    if (!s) return;
    // The amount is rounded down after the rate is applied: 35 money at a rate of 1.5 is 52.5 and
    // pays 52.
    if (barrack) barrack->IncreaseMoney(std::floor(static_cast<float>(s->dropMoney) * soldier->DropMoneyRate()));
    // The count before this kill is the zero-based index of the dead enemy among those with the
    // same id. On the third kill k is 2, so a reward with stageEnemyIndex 2 drops then.
    int k = stageEnemyKillCounts[s->stageEnemyID]++;
    for (const auto& reward : settings->reward.enemyRewards)
        if (reward && reward->stageEnemyID == s->stageEnemyID && reward->stageEnemyIndex == k) dropData.AddDroppedReward(reward);
    const auto& treasure = settings->reward.treasureReward;
    // An id of 0 means that no enemy carries the treasure, so it is ruled out before the
    // comparison.
    if (treasure && treasure->holdStageEnemyID != 0 && treasure->holdStageEnemyID == s->stageEnemyID &&
        treasure->holdStageEnemyIndex == k)
        dropData.AddDroppedReward(treasure);
    if (s->HasAbility(AbilityType::Reincarnation))
        Reincarnate(soldier, false, settings->enemy.FindEnemySoldierSettings(s->reincarnatedStageEnemyID));
}

// Gives a soldier with the WickedPlay ability one last attack when damage brings its HP to 0.
// Victims that are not battle soldiers, or that have no settings or no attack of their own, are
// passed over.
void HeadlessBattle::OnDamageSoldier(Soldier* victim, const AttackData&) {
    if (!victim || victim->HP() != 0) return;
    auto* soldier = dynamic_cast<BattleSoldier*>(victim);
    if (!soldier || !soldier->Settings()) return;
    const auto* ability = soldier->Settings()->FindAbility(AbilityType::WickedPlay);
    if (!ability || soldier->AttackSchedules().empty()) return;
    const Soldier::AttackSchedule& first = soldier->AttackSchedules().front();
    // The ability's numbers are hundredths: Arg(0) scales the power of the first attack, and
    // Arg(1) and Arg(2) bound the range. A power of 250 with Arg(0) at 40 gives 100, and bounds of
    // 50 and 150 give 0.5 to 1.5.
    AttackData last = soldier->CreateAttackData(
        Range(static_cast<float>(ability->Arg(1)) / 100.0f, static_cast<float>(ability->Arg(2)) / 100.0f),
        static_cast<int>(std::floor(static_cast<float>(first.power) * static_cast<float>(ability->Arg(0)) / 100.0f)),
        first.maxHitCount, 0);
    if (game::SoldierManager* manager = SoldierManager()->SoldierManager()) manager->AddAttackData(last, soldier->IsFollower());
}

// Only the first result counts. The outcome is set before the remaining soldiers are killed, so a
// further finish event caused by those deaths returns at once and cannot turn a win into a loss.
void HeadlessBattle::FinishBattle(bool win) {
    if (end != HeadlessBattleEnd::None) return;
    game::Battle* battle = Battle();
    if (win) {
        end = HeadlessBattleEnd::Cleared;
        // A win ends the special first.
        if (hyakki && hyakki->IsDoing()) hyakki->End();
        // Every other module is switched off before the soldiers are killed. The soldier manager,
        // the special and the step counter keep their state.
        for (IBattleModule* module : battle->AllModules())
            if (!dynamic_cast<game::SoldierManager*>(module) && !dynamic_cast<game::Hyakki*>(module) &&
                !dynamic_cast<StepCounter*>(module))
                module->SetModuleEnabled(false);
        SoldierManager()->KillSoldiers(false);
        // The score is worked out from the battle clock's scaled time, not from the time the
        // program took. A lost or retired battle scores 0.
        score = BattleScoreCalculator::Calculate(ScaledTime());
    } else {
        end = HeadlessBattleEnd::Failed;
        SoldierManager()->KillSoldiers(true);
        score = 0;
    }
}

// Sets the scale from the speed switch, 2 or 1, whatever it was before. The same call therefore
// serves the start, a change of speed and the end of a pause.
void HeadlessBattle::ResetTimeScale() {
    if (game::Battle* battle = Battle()) battle->TimeKeeper()->SetScale(speedUpEnabled ? 2.0f : 1.0f);
}

void HeadlessBattle::PauseTimeScale() {
    if (game::Battle* battle = Battle()) battle->TimeKeeper()->SetScale(0);
}

// Stands for one press of a battle button. The result tells whether the press was accepted; a
// refused one changes nothing, and so does any press before Begin or after the end.
bool HeadlessBattle::Tap(HudAction action, int index) {
    if (end != HeadlessBattleEnd::None || !Battle()) return false;
    switch (action) {
        case HudAction::Dispatch: {
            if (index < 0 || index >= DispatchButtonCount()) return false;
            SoldierDispatchOrder* order = dispatchOrders[static_cast<size_t>(index)].get();
            // A button that cannot run its order cannot be tapped; the unit limit refuses the tap.
            if (!dispatchConditionMatched[static_cast<size_t>(index)] || !barrack->CanExecuteOrder(order)) return false;
            // Units already on the field are counted at the moment of the tap: with a limit of 10,
            // a tenth unit can be sent and an eleventh is refused.
            if (SoldierManager()->SoldierManager()->FollowerSoldiersCount() >= soldiersLimit) return false;
            barrack->ExecuteOrder(order);
            // A dispatch by hand also withdraws the order that the auto play agent had next, as a
            // cannon shot does; an upgrade leaves it in place.
            autoPlayAgent->RevokeNextOrder();
            return true;
        }
        case HudAction::Upgrade:
            if (!barrack->CanExecuteOrder(upgradeOrder)) return false;
            barrack->ExecuteOrder(upgradeOrder);
            return true;
        case HudAction::Cannon:
            // The cooldown is compared as a fraction: 15 of 30 seconds is 0.5 and is refused, 30
            // of 30 is 1 and fires.
            if (cannon->IsFiring() || cannon->CooldownElapsedSeconds() / cannon->CooldownSeconds() < 1) return false;
            cannon->Fire();
            autoPlayAgent->RevokeNextOrder();
            return true;
        case HudAction::SpeedUpOn:
        case HudAction::SpeedUpOff:
            // Asking for the speed already in use is still accepted, unlike with the sniper switch
            // below. The same holds for auto play.
            if (!settings->speedUpSwitchable) return false;
            speedUpEnabled = action == HudAction::SpeedUpOn;
            ResetTimeScale();
            return true;
        case HudAction::AutoPlayOn:
        case HudAction::AutoPlayOff:
            if (!settings->autoPlaySwitchable) return false;
            autoPlayAgent->SetModuleEnabled(action == HudAction::AutoPlayOn);
            return true;
        case HudAction::Pause:
            PauseTimeScale();
            return true;
        case HudAction::Resume:
            ResetTimeScale();
            return true;
        case HudAction::Retire:
            // Retiring only sets the outcome. The soldiers stay as they are, and the battle stands
            // still because no later frame updates it.
            end = HeadlessBattleEnd::Retired;
            score = 0;
            return true;
        case HudAction::Hyakki:
            // The button shows only when the special is available, and hides for good once tapped.
            if (!hyakki || !hyakki->ModuleEnabled() || hyakkiUsed) return false;
            hyakkiUsed = true;
            BattleSound::PlaySE(48);
            hyakki->Begin();
            return true;
        case HudAction::SniperOn:
        case HudAction::SniperOff: {
            // The switch shows only with the sniper item; a tap turns it to the other state.
            bool on = action == HudAction::SniperOn;
            if (!sniper || sniper->ModuleEnabled() == on) return false;
            sniper->SetSniperEnabled(on);
            return true;
        }
    }
    return false;
}

// Replaces the recording and starts it from the top. If the battle is already under way, actions
// whose step has passed are all tapped in the next frame.
void HeadlessBattle::SetRecordedActions(std::vector<RecordedHudAction> actions) {
    recordedActions = std::move(actions);
    nextAction = 0;
}

void HeadlessBattle::Frame(float dt) {
    if (end != HeadlessBattleEnd::None) return;
    // An action is due once the step total has reached its step; the comparison allows for totals
    // that jump, so if 119 is followed by 121, an action for 120 runs at 121. Actions for step 0
    // run before the first engine step. A refused tap is used up and not tried again.
    while (nextAction < recordedActions.size() && recordedActions[nextAction].step <= steps) {
        const RecordedHudAction& a = recordedActions[nextAction++];
        Tap(a.action, a.index);
    }
    // Tested again because a recorded retire may just have ended the battle; the engine is then
    // not stepped and the frame is not counted.
    if (end != HeadlessBattleEnd::None) return;
    engine.Step(dt);
    ++frames;
}

// Plays frames of dt seconds until the battle ends or a limit is reached; in the latter case the
// outcome is still None. Both limits apply to totals since the start, so a second call needs a
// higher maxSteps to go on. A maxSteps of 600 allows 7000 frames.
void HeadlessBattle::Run(float dt, int maxSteps) {
    // A paused battle makes no steps: the frames are bounded as well.
    const long long maxFrames = 10LL * maxSteps + 1000;
    while (end == HeadlessBattleEnd::None && steps < maxSteps && frames < maxFrames) Frame(dt);
}

// Null until Begin has created the object, which is why callers that can run earlier test the
// result.
game::Battle* HeadlessBattle::Battle() const {
    return battleObject ? battleObject->GetComponent<game::Battle>() : nullptr;
}

BattleSoldierManager* HeadlessBattle::SoldierManager() const {
    return soldierManagerObject ? soldierManagerObject->GetComponent<BattleSoldierManager>() : nullptr;
}

float HeadlessBattle::ScaledTime() const {
    game::Battle* battle = Battle();
    return battle ? battle->TimeKeeper()->ScaledTime() : 0;
}

// Reduces the state of the battle to one number, so that two runs can be compared step by step.
// Floats enter with their exact bits, so the smallest difference in a position or a time changes
// the hash. The special, the sniper and auto play are not hashed themselves; they show only
// through the values below.
std::uint64_t HeadlessBattle::StateHash() const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    game::Battle* battle = Battle();
    // Before Begin the result is the plain starting value of the hash.
    if (!battle) return h;
    h = Fnv(h, steps);
    h = Fnv(h, battle->TimeKeeper()->ScaledTime());
    h = Fnv(h, battle->TimeKeeper()->Time());
    h = Fnv(h, static_cast<int>(end));
    h = Fnv(h, score);
    if (barrack) {
        h = Fnv(h, barrack->Money());
        h = Fnv(h, barrack->MaxMoney());
    }
    if (upgradeOrder) h = Fnv(h, upgradeOrder->SettingsIndex());
    if (cannon) {
        h = Fnv(h, cannon->CooldownElapsedSeconds());
        h = Fnv(h, cannon->IsFiring());
    }
    if (game::SoldierManager* manager = SoldierManager() ? SoldierManager()->SoldierManager() : nullptr) {
        for (const std::vector<Soldier*>* list : {&manager->FollowerSoldierList(), &manager->EnemySoldierList()}) {
            // The length goes in before the soldiers, so the border between the two lists is part
            // of the hash. The soldiers follow in list order, and the same units in another order
            // give another number.
            h = Fnv(h, list->size());
            for (const Soldier* s : *list) {
                h = Fnv(h, s->ID());
                h = Fnv(h, s->IsFollower());
                h = Fnv(h, static_cast<int>(s->Status()));
                h = Fnv(h, s->HP());
                h = Fnv(h, s->CachedPosition().x);
                h = Fnv(h, s->CachedPosition().y);
            }
        }
    }
    return h;
}

}  // namespace game
