/*
 * Wipes the account's local state step by step; the credentials go last, once the database has
 * been reopened.
 */
#include "net/LocalData.h"

#include <filesystem>
#include <system_error>

#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "net/APIManager.h"

namespace game {

void LocalData::RecreateDatabase() {
    // Closed first, so that no open connection holds the files removed below.
    DatabaseAccess::Close();
    std::error_code ignored;
    std::filesystem::remove(DatabaseAccess::DatabasePath(), ignored);
    std::filesystem::remove(DatabaseAccess::DatabasePath() + "-journal", ignored);
    DatabaseAccess::Open();
}

void LocalData::ForgetCredentials() {
    // Without an API manager there is no token in memory to clear, and only the stored credentials
    // go.
    if (APIManager* manager = APIManager::Instance()) manager->UpdateAccessToken("");
    engine::Engine::Current().Get<engine::CredentialStore>().DeleteAll();
}

void LocalData::Reset() {
    RecreateDatabase();
    Prefs::DeleteAll();
    ForgetCredentials();
}

}  // namespace game
