/*
 * Saves a running battle to the preferences, reads it back with validation, and offers the player
 * the choice to resume or decline it. The log id, settings and constants lie under three separate
 * keys that are only useful together, so they are written and deleted as a group. Reading goes
 * through GetSettings, which parses the texts, checks them against the database and deletes the
 * group when either step fails. Exists and the decline button rely on that same path.
 */
#include "battle/rules/SuspendedBattle.h"

#include "battle/rules/BattleDataUpdater.h"
#include "battle/rules/BattleRulesServices.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/RecordLookup.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"

namespace game {
namespace {

// The stored battle, or null when the texts are missing, empty or unreadable.
std::shared_ptr<BattleSceneSettings> ReadTexts() {
    std::string settingsText = Prefs::Get(PrefsKeys::SuspendedBattleSceneSettings);
    std::string constsText = Prefs::Get(PrefsKeys::SuspendedBattleConsts);
    if (settingsText.empty() || constsText.empty()) return nullptr;
    // With exceptions switched off, a malformed text yields a discarded value, which is not an
    // object and so fails the check below.
    const ojson settingsJson = ojson::parse(settingsText, nullptr, false);
    const ojson constsJson = ojson::parse(constsText, nullptr, false);
    if (!settingsJson.is_object() || !constsJson.is_object()) {
        engine::Log::Warning("the suspended battle does not read: a text is not a JSON object");
        return nullptr;
    }
    try {
        auto settings = std::make_shared<BattleSceneSettings>();
        FromJson(settingsJson, *settings);
        auto consts = std::make_shared<BattleConsts>();
        FromJson(constsJson, *consts);
        // The constants are stored apart from the settings and must be joined to them before the
        // object is handed out.
        settings->SetConsts(std::move(consts));
        return settings;
    } catch (const JsonFieldError& failure) {
        engine::Log::Warning(std::string("the suspended battle does not read: ") + failure.what());
        return nullptr;
    }
}

// Whether the rows the battle names are there: its stage and its start log.
bool NamesExistingRows(const BattleSceneSettings& settings, int logRecordID) {
    int stageID = settings.stage.id;
    // Id 0 is refused without reading the table; the start log is looked up only once the stage is
    // found.
    if (stageID == 0 || !records::ById<Stage>(stageID)) return false;
    return records::Any<UserStageStartLog>([&](const UserStageStartLog& row) { return row.record_id == logRecordID; });
}

void DismissBox(const engine::Ref<MessageBoxMultipleButton>& box) {
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    if (boxes && box) boxes->Dismiss(box.Get());
}

}  // namespace

void SuspendedBattle::Set(int logRecordID, const BattleSceneSettings& settings) {
    Prefs::Set(PrefsKeys::SuspendedBattleLogRecordID, logRecordID);
    Prefs::Set(PrefsKeys::SuspendedBattleSceneSettings, ToJsonText(settings));
    Prefs::Set(PrefsKeys::SuspendedBattleConsts, ToJsonText(settings.consts));
}

int SuspendedBattle::GetLogRecordID() { return Prefs::Get(PrefsKeys::SuspendedBattleLogRecordID); }

std::shared_ptr<BattleSceneSettings> SuspendedBattle::GetSettings() {
    // Noted before reading, so an empty store returns null quietly, while leftover keys cause the
    // warning and the removal.
    bool anyKey = Prefs::HasKey(PrefsKeys::SuspendedBattleLogRecordID.Name) ||
                  Prefs::HasKey(PrefsKeys::SuspendedBattleSceneSettings.Name) ||
                  Prefs::HasKey(PrefsKeys::SuspendedBattleConsts.Name);
    std::shared_ptr<BattleSceneSettings> settings = ReadTexts();
    if (settings && NamesExistingRows(*settings, GetLogRecordID())) return settings;
    if (anyKey) {
        engine::Log::Warning("the suspended battle cannot be used and is removed");
        Delete();
    }
    return nullptr;
}

void SuspendedBattle::Delete() {
    Prefs::DeleteKey(PrefsKeys::SuspendedBattleLogRecordID.Name);
    Prefs::DeleteKey(PrefsKeys::SuspendedBattleSceneSettings.Name);
    Prefs::DeleteKey(PrefsKeys::SuspendedBattleConsts.Name);
}

// Not a pure query: GetSettings may delete an unusable battle. An id of 0 answers false first,
// without parsing or deleting anything.
bool SuspendedBattle::Exists() { return GetLogRecordID() != 0 && GetSettings() != nullptr; }

void SuspendedBattle::InquireResuming(std::function<void()> onCancel) {
    // Captured when the box is built, so declining settles the battle under the id that was stored
    // at that moment.
    const int logRecordID = GetLogRecordID();
    auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(InquiryMessage);
    if (!box) return;
    // The button callbacks keep a Ref, not the raw pointer, so DismissBox can tell whether the box
    // still exists.
    engine::Ref<MessageBoxMultipleButton> boxRef(box);
    box->AddButton(MessageBoxButtonData(ResumeButton, [boxRef] {
        DismissBox(boxRef);
        if (const auto& initialize = BattleRulesServices::Installed().InitializeMissions) initialize();
        auto arguments = std::make_shared<SceneArguments>();
        // Only this flag is passed on; the settings themselves stay in the store for the scene to
        // take.
        arguments->SetBool(IsResumedBattleArgument, true);
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ClearAndPush("Battle", arguments);
    }));
    box->AddButton(MessageBoxButtonData(DeclineButton, [boxRef, logRecordID, onCancel] {
        DismissBox(boxRef);
        // The battle is read again at the press. If it is no longer usable, the settlement is
        // skipped, but onCancel still runs so the caller can continue.
        if (std::shared_ptr<BattleSceneSettings> settings = GetSettings()) {
            BattleDataUpdater updater(settings, logRecordID);
            updater.UpdateForBattleEnd(StageEndStatus::Canceled, 0, 0, false, {});
        }
        if (onCancel) onCancel();
    }));
    MessageBoxManager::Instance()->Show(box);
}

}  // namespace game
