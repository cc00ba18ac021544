// The battle kept in the settings store to be taken up again: its settings text and its constants
// text (the input's two parts, split at the first NUL byte) read as the title's resume check reads
// them, and a battle that reads written back and read again.
#include "FuzzSupport.h"
#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/SuspendedBattle.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "framework/JsonFields.h"

namespace {

using game::Prefs;
namespace keys = game::PrefsKeys;

// Stages 1 to 3 and the start log of each, so that a text naming one of them counts as usable.
void PutRows() {
    static bool put = false;
    if (put) return;
    put = true;
    for (int id = 1; id <= 3; ++id) {
        game::Stage stage;
        stage.id = id;
        game::DatabaseAccess::Insert(stage);
        game::UserStageStartLog log;
        log.stage_id = id;
        game::DatabaseAccess::Insert(log);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App::Get(true);
    PutRows();
    auto [settingsText, constsText] = fuzz::SplitAtNul(fuzz::Text(data, size));
    Prefs::Set(keys::SuspendedBattleLogRecordID, 1);
    Prefs::Set(keys::SuspendedBattleSceneSettings, settingsText);
    Prefs::Set(keys::SuspendedBattleConsts, constsText);

    std::shared_ptr<game::BattleSceneSettings> read = game::SuspendedBattle::GetSettings();
    if (!read) {
        if (Prefs::HasKey(keys::SuspendedBattleSceneSettings.Name)) fuzz::Fail("an unusable battle was kept");
        return 0;
    }
    if (!read->consts) fuzz::Fail("a battle read without its constants");
    // What is stored again reads back as the same battle.
    game::SuspendedBattle::Set(1, *read);
    std::shared_ptr<game::BattleSceneSettings> again = game::SuspendedBattle::GetSettings();
    if (!again) fuzz::Fail("a stored battle does not read back");
    if (game::ToJson(*read) != game::ToJson(*again)) fuzz::Fail("a stored battle reads back differently");
    if (game::ToJson(*read->consts) != game::ToJson(*again->consts))
        fuzz::Fail("stored constants read back differently");
    game::SuspendedBattle::Delete();
    return 0;
}
