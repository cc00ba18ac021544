#include "screens/title/TitleDataModel.h"

#include <vector>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "engine/Log.h"
#include "net/ClientVersion.h"

namespace game {

TitleDataModel::TitleDataModel() {
    RepairDataMsg.SetTitle(RepairDataTitle);
    RepairDataMsg.SetBody(RepairDataBody);
    RepairDataMsg.SetButtonTxt(RepairDataButton);
    Sync();
    Version = std::string(ClientVersion);
}

bool TitleDataModel::IsAccept() const { return Prefs::Get(PrefsKeys::DidAcceptUserPolicy); }

void TitleDataModel::SetIsAccept(bool value) { Prefs::Set(PrefsKeys::DidAcceptUserPolicy, value); }

void TitleDataModel::Sync() {
    try {
        std::vector<User> users = DatabaseAccess::SelectFrom<User>().ToList();
        if (users.empty())
            userData.reset();
        else
            userData = users.front();
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The title could not read the user table: ") + failure.what());
        userData.reset();
    }
}

}  // namespace game
