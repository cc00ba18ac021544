#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace engine {

// The protected store of the player's credentials (access token, user secret, transfer code and
// password), kept apart from the settings: its own file "credentials.json" in the data folder, readable
// and writable by the user only (mode 0600), replaced atomically on every change. A file that cannot
// be read, wholly or in some entries, is moved aside when the store loads (AtomicFile::MoveAside) and
// never written over, so no credential is lost to one bad write; the entries that could be read are
// kept. Values never go to the log; messages name only the entry or the file.
class CredentialStore : public Service {
public:
    static constexpr const char* FileName = "credentials.json";

    explicit CredentialStore(Engine& engine) : engine_(engine) {}

    // The value, or the empty text when absent.
    std::string Get(std::string_view name);
    bool Has(std::string_view name);
    // Store and write the file at once; false when the file could not be written (the store in
    // memory has the change all the same, and the next change writes it again).
    bool Set(std::string_view name, std::string_view value);
    bool Delete(std::string_view name);
    bool DeleteAll();

    std::string FilePath();

private:
    void EnsureLoaded();
    bool Write();
    bool SetUnreadableFileAside();

    Engine& engine_;
    bool loaded_ = false;
    bool unreadableFileInPlace_ = false;
    std::string path_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
