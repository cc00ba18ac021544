#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/engine/BattleRandom.h"
#include "battle/rules/BattleDropData.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "data/Enumerations.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace engine {
class SkeletonData;
}

namespace game {

class AutoPlayAgent;
class Barrack;
class BarrackUpgradeOrder;
class Battle;
class BattleSoldier;
class BattleSoldierManager;
class Cannon;
class Hyakki;
class HyakkiSoldierManager;
class Sniper;
class SniperBulletSoldier;
class SoldierDispatchOrder;
struct AttackData;
class Soldier;

// A tap on the battle's HUD, as the player makes it between two frames.
enum class HudAction {
    Dispatch,     // the dispatch button `index` (0 = the first button)
    Upgrade,      // the factory upgrade
    Cannon,       // the cannon
    SpeedUpOn,
    SpeedUpOff,
    AutoPlayOn,
    AutoPlayOff,
    Pause,
    Resume,
    Retire,
    Hyakki,      // the special's button: once per battle, when the special is available
    SniperOn,    // the sniper's switch (shown only with the sniper item)
    SniperOff,
};

const char* HudActionName(HudAction action);
std::optional<HudAction> ParseHudActionName(const std::string& name);

// One recorded tap: made before the first frame that starts once the battle has run `step` steps.
struct RecordedHudAction {
    int step = 0;
    HudAction action = HudAction::Dispatch;
    int index = 0;
};

// A list of taps as text: one per line, "<step> <action> [<button index>]", blank lines and lines
// starting with '#' ignored. Throws std::invalid_argument naming the line at a fault.
std::vector<RecordedHudAction> ParseHudActions(const std::string& text);
std::string HudActionsText(const std::vector<RecordedHudAction>& actions);

// What a battle is built from besides the database: the stage, the party, the items, the switches
// and the seed of every draw (the reward lottery, the lines, the chance rolls, the auto-play's
// choices).
struct HeadlessBattleSetup {
    int stageID = 1;
    int stageLevel = 1;
    int stageMapScheduleID = 0;  // 0: the first schedule of the stage's map
    struct Member {
        int followerID = 0;
        int level = 1;
        int plus = 0;
    };
    // Written as party 1, the selected party; empty: the database's selected party as it is.
    std::vector<Member> party;
    std::vector<int> useItemIDs;
    bool autoPlay = true;
    bool speedUp = false;
    // The player's moon stamina, written before the battle is read (the special needs 100); below
    // 0: the database's as it is.
    int moonStamina = -1;
    std::uint64_t seed = 1;
    int soldierSpawnCount = 64;  // bodies in the soldier pool
};

// How a battle ended.
enum class HeadlessBattleEnd { None, Cleared, Failed, Retired };
const char* HeadlessBattleEndName(HeadlessBattleEnd end);

// One battle of the game without a screen: built from the master data of the open application
// database and the settings' constants, with the modules, orders and reactions that the battle scene
// gives it (the special with its troop, the sniper with its figure and bullet when the item is
// used), and stepped frame by frame at a delta the caller chooses. The visuals (camera, background,
// effects, the special's background) are left out: they do not change the battle's course.
//
// One per process at a time: it owns the engine the battle lives in.
class HeadlessBattle {
public:
    // The engine over the data folder (the database file "A" and the settings) and the content
    // folder (master data, bundles, built-in resources). The database key comes from the global
    // configuration.
    HeadlessBattle(const std::string& dataFolder, const std::string& contentFolder);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Opens the database; fills the master tables from the content when they are empty, and the new
    // player's rows when the player has no party yet. Throws on a failure.
    void OpenDatabase();

    // Reads the settings of the battle from the database (the reward lottery draws from the seed)
    // and builds the battle: the soldier side, the factory, the dispatch orders, auto-play, the
    // cannon; then begins it. Throws std::runtime_error when the stage cannot be fought.
    void Begin(const HeadlessBattleSetup& setup);

    // The taps to make as their steps come (in step order; ties in list order).
    void SetRecordedActions(std::vector<RecordedHudAction> actions);
    // One frame of dt seconds: the recorded taps now due first, then the engine's frame, in whose
    // Update the battle runs its steps. Nothing once the battle has ended.
    void Frame(float dt);
    // Frames until the battle ends or has run maxSteps steps.
    void Run(float dt, int maxSteps);
    // Makes one tap at once; false when the HUD would refuse it (not affordable, cooling down, at
    // the unit limit, a button that does not exist).
    bool Tap(HudAction action, int index = 0);

    // A hash (FNV-1a, 64 bits) of the battle's state: the step count, the scaled and unscaled
    // battle times, the money and its maximum, the factory level, the cannon's charge, and every
    // unit on the lane in the soldier manager's order with its id, side, status, HP and position.
    std::uint64_t StateHash() const;

    HeadlessBattleEnd End() const { return end; }
    int Score() const { return score; }
    int Steps() const { return steps; }
    int Frames() const { return frames; }
    float ScaledTime() const;
    // The wall-clock seconds spent so far in the battle's own part of the frames (its steps with
    // every module), for the benchmark.
    double BattleSeconds() const { return battleSeconds; }
    bool DidExecuteHyakki() const { return didExecuteHyakki; }
    const std::vector<int>& EncounteredStageEnemyIDs() const { return encounteredStageEnemyIDs; }
    const BattleDropData& DropData() const { return dropData; }
    const std::shared_ptr<BattleSceneSettings>& Settings() const { return settings; }
    int DispatchButtonCount() const { return static_cast<int>(dispatchOrders.size()); }

    engine::Engine& Engine() { return engine; }
    game::Battle* Battle() const;
    game::BattleSoldierManager* SoldierManager() const;
    game::Barrack* Barrack() const { return barrack; }
    game::Hyakki* Hyakki() const { return hyakki; }
    game::HyakkiSoldierManager* HyakkiSoldierManager() const;
    // Null without the sniper item.
    game::Sniper* Sniper() const { return sniper; }
    SniperBulletSoldier* SniperBullet() const { return sniperBullet; }
    // The sniper's shots so far.
    int SniperShots() const { return sniperShots; }

    // The time scale of the speed switch: 2 when on, else 1.
    void ResetTimeScale();
    void PauseTimeScale();

private:
    void PrepareAssets();
    std::shared_ptr<engine::SkeletonData> CharacterSkeleton(const std::string& skeletonPath) const;
    void PrepareHyakki();
    void PrepareSniper();
    void FireSniperBullet(engine::Vector3 position);
    void WriteMoonStamina(int moonStamina);
    void WireEvents();
    void FinishBattle(bool win);
    void OnDeathEnemySoldier(BattleSoldier* soldier, BattleEnemySoldierSettings* settings);
    void OnDeathFollowerSoldier(BattleSoldier* soldier, BattleFollowerSoldierSettings* settings);
    void OnDamageSoldier(Soldier* soldier, const AttackData& attackData);
    void Reincarnate(BattleSoldier* dead, bool isFollower, std::shared_ptr<BattleSoldierSettings> next);
    void WriteParty(const std::vector<HeadlessBattleSetup::Member>& party);

    engine::Engine engine;
    std::string contentFolder;
    engine::Random random;
    EngineBattleRandom battleRandom{random};
    ScopedBattleRandom randomScope{battleRandom};

    std::shared_ptr<BattleSceneSettings> settings;
    BattleAssetPreloader preloader;
    engine::GameObject* audioObject = nullptr;
    engine::GameObject* battleObject = nullptr;
    engine::GameObject* soldierManagerObject = nullptr;
    game::Barrack* barrack = nullptr;
    BarrackUpgradeOrder* upgradeOrder = nullptr;
    std::vector<std::shared_ptr<SoldierDispatchOrder>> dispatchOrders;
    std::vector<bool> dispatchConditionMatched;
    AutoPlayAgent* autoPlayAgent = nullptr;
    game::Cannon* cannon = nullptr;
    engine::GameObject* troopObject = nullptr;
    game::Hyakki* hyakki = nullptr;
    bool hyakkiUsed = false;
    bool didExecuteHyakki = false;
    game::Sniper* sniper = nullptr;
    engine::GameObject* sniperFigure = nullptr;
    SniperBulletSoldier* sniperBullet = nullptr;
    int sniperShots = 0;
    int soldiersLimit = 0;
    bool speedUpEnabled = false;

    BattleDropData dropData;
    std::map<int, int> stageEnemyKillCounts;
    std::vector<int> encounteredStageEnemyIDs;
    std::set<int> encountered;
    HeadlessBattleEnd end = HeadlessBattleEnd::None;
    int score = 0;
    int steps = 0;
    int frames = 0;
    double battleSeconds = 0;
    std::vector<RecordedHudAction> recordedActions;
    size_t nextAction = 0;
};

}  // namespace game
