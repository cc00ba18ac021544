#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Engine.h"

namespace engine {

// The engine's key-value settings store: small typed values (int, float, string) that outlive the
// process, in the one file "prefs.json" of the data folder. A key holds one value of one type; a
// getter of another type, like a getter of an absent key, gives its default. Changes take effect in
// the store at once and reach the file at the end of the frame (and on Save and when the store
// closes); the file is replaced atomically, so a crash never leaves it half-written. A file that
// cannot be read, wholly or in some entries, is moved aside at start-up (AtomicFile::MoveAside) and
// never written over; the entries that could be read are kept. Credentials do not belong here: they
// go to the CredentialStore.
class PlayerPrefs : public Service {
public:
    static constexpr const char* FileName = "prefs.json";

    explicit PlayerPrefs(Engine& engine);
    ~PlayerPrefs() override;

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0);
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0);
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now when something changed since the last write; false when it could not be
    // written (the change stays pending and is tried again at the end of the next frame).
    bool Save();
    // The store's file (the data folder is made on first use).
    std::string FilePath();

private:
    using Value = std::variant<int, float, std::string>;
    void EnsureLoaded();
    void Changed();
    void SetUnreadableFileAside();

    Engine& engine_;
    int hook_ = 0;
    bool loaded_ = false;
    bool dirty_ = false;
    bool lastSaveFailed_ = false;
    bool unreadableFileInPlace_ = false;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
