#pragma once
#include <functional>
#include <memory>

namespace game {

class BattleSceneSettings;

// The battle kept in the settings store while it is fought on a stage that allows continuing, so that
// a battle cut short by the application closing can be taken up again at the next title visit:
// "SuspendedBattleLogRecordID" (its start log), "SuspendedBattleSceneSettings" (the settings as JSON)
// and "SuspendedBattleConsts" (their constants as JSON). The texts are local only.
//
// A stored battle that cannot be used counts as none, and its keys are removed when it is read: a
// text that is missing, empty or does not parse, or settings that name a stage or a start log that
// the database does not have.
class SuspendedBattle {
public:
    static constexpr const char* InquiryMessage = "戦闘中のデータがあります";
    static constexpr const char* ResumeButton = "復帰する";
    static constexpr const char* DeclineButton = "しない";
    // The "Battle" scene's argument that makes it take the stored battle.
    static constexpr const char* IsResumedBattleArgument = "IsResumedBattle";

    SuspendedBattle() = delete;

    // Stores the battle under that start log.
    static void Set(int logRecordID, const BattleSceneSettings& settings);
    // The stored start log's id; 0 when none is stored.
    static int GetLogRecordID();
    // A new settings object read from the stored texts, with a new constants object; null when no
    // usable battle is stored.
    static std::shared_ptr<BattleSceneSettings> GetSettings();
    // Removes the three keys.
    static void Delete();
    // Whether a usable battle is stored.
    static bool Exists();
    // The resume box: "復帰する" rebuilds the stored battle in the "Battle" scene; "しない" settles it
    // as canceled (its items are spent) and then runs onCancel.
    static void InquireResuming(std::function<void()> onCancel = {});
};

}  // namespace game
