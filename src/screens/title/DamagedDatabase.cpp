#include "screens/title/DamagedDatabase.h"

#include <filesystem>
#include <optional>
#include <string>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/AtomicFile.h"
#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

void DamagedDatabase::Open() {
    try {
        DatabaseAccess::Open();
        return;
    } catch (const DatabaseException& failure) {
        engine::Log::Error(std::string("the database cannot be opened: ") + failure.what());
    }
    DatabaseAccess::Close();
    const std::string path = DatabaseAccess::DatabasePath();
    std::string error;
    std::optional<std::string> aside = engine::AtomicFile::MoveAside(path, &error);
    if (!aside) throw DatabaseException("the damaged database could not be moved aside: " + error);
    // Its rollback journal belongs to it: left in place it would be played back into the new file.
    std::error_code exists;
    if (std::filesystem::exists(path + "-journal", exists)) {
        std::error_code moved;
        std::filesystem::rename(path + "-journal", *aside + "-journal", moved);
        if (moved) std::filesystem::remove(path + "-journal", moved);
    }
    // Without an account there is nothing to bring back: the device starts as a first launch.
    if (engine::Engine::Current().Get<engine::CredentialStore>().Has(CredentialNames::AccessToken)) {
        Prefs::Set(IsRepairRequired, true);
        Prefs::Save();
    }
    DatabaseAccess::Open();
}

}  // namespace game
