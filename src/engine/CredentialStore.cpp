#include "engine/CredentialStore.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

std::string CredentialStore::FilePath() {
    if (path_.empty()) path_ = engine_.Get<DataFolder>().FilePath(FileName);
    return path_;
}

void CredentialStore::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    std::string file;
    try {
        file = FilePath();
    } catch (const std::exception& ex) {
        Log::Warning(std::string("credentials are kept in memory only: ") + ex.what());
        return;
    }
    auto text = AtomicFile::Read(file);
    if (!text) {
        if (!AtomicFile::Exists(file)) return;
        Log::Warning("credential file cannot be read; starting with no credentials");
        SetUnreadableFileAside();
        return;
    }
    // A file that others may read is made private again.
    struct stat st;
    if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 0077) != 0) ::chmod(file.c_str(), 0600);
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("credential file is not readable; starting with no credentials");
        SetUnreadableFileAside();
        return;
    }
    bool skipped = false;
    for (auto& [name, value] : j.items()) {
        if (value.is_string()) values_[name] = value.get<std::string>();
        else skipped = true;
    }
    if (skipped) {
        // The entries that could be read go to a new file; the old one, with the rest, is kept.
        Log::Warning("credential file has entries that cannot be read");
        if (SetUnreadableFileAside()) Write();
    }
}

bool CredentialStore::SetUnreadableFileAside() {
    std::string error;
    auto aside = AtomicFile::MoveAside(path_, &error);
    unreadableFileInPlace_ = !aside;
    // The messages name files, never a value.
    if (aside) Log::Warning("the unreadable credential file is kept as " + *aside);
    else Log::Warning("the unreadable credential file is left in place and not written: " + error);
    return aside.has_value();
}

bool CredentialStore::Write() {
    // A file that could not be read is never written over; its move aside is tried again.
    if (unreadableFileInPlace_ && !SetUnreadableFileAside()) {
        Log::Warning("credentials not saved: the unreadable credential file is in the way");
        return false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [name, value] : values_) j[name] = value;
    std::string error;
    bool ok = false;
    try {
        ok = AtomicFile::Write(FilePath(), j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), 0600,
                               &error);
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    // The reason names the file, never a value.
    if (!ok) Log::Warning("credentials not saved: " + error);
    return ok;
}

std::string CredentialStore::Get(std::string_view name) {
    EnsureLoaded();
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

bool CredentialStore::Has(std::string_view name) {
    EnsureLoaded();
    return values_.find(name) != values_.end();
}

bool CredentialStore::Set(std::string_view name, std::string_view value) {
    EnsureLoaded();
    values_[std::string(name)] = std::string(value);
    return Write();
}

bool CredentialStore::Delete(std::string_view name) {
    EnsureLoaded();
    auto it = values_.find(name);
    if (it == values_.end()) return true;
    values_.erase(it);
    return Write();
}

bool CredentialStore::DeleteAll() {
    EnsureLoaded();
    values_.clear();
    return Write();
}

}  // namespace engine
