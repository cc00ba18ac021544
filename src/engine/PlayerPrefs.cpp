/*
 * Keeps typed values in a map in memory and mirrors them to a JSON file in the data folder. The
 * getters, setters and deletes first go through EnsureLoaded, which reads the file once. A change
 * then only sets dirty_, and the end-of-frame hook, the destructor or a direct Save writes the
 * whole map. lastSaveFailed_ and unreadableFileInPlace_ carry the outcome of one attempt to the
 * next, so a failed write is tried again without a warning each frame.
 */
#include "engine/PlayerPrefs.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

namespace {
// A float as JSON: a number, or a text for the values that JSON has no number for.
nlohmann::json FloatToJson(float f) {
    // The library would dump a NaN or an infinity as null, which FloatFromJson refuses, so the
    // value would be lost at the next load.
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return f;
}
// Reverses FloatToJson. Whole numbers are accepted too, so 2 loads as 2.0f; out is left unwritten
// when the result is false.
bool FloatFromJson(const nlohmann::json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j == "nan") out = std::nanf("");
    else if (j == "inf") out = INFINITY;
    else if (j == "-inf") out = -INFINITY;
    else return false;
    return true;
}
}  // namespace

PlayerPrefs::PlayerPrefs(Engine& engine) : engine_(engine) {
    // However many values change in one frame, the hook writes the file once.
    hook_ = engine_.AddFrameHook(FramePhase::EndOfFrame, [this] {
        if (dirty_) Save();
    });
}

PlayerPrefs::~PlayerPrefs() {
    // The hook holds this object's address, so it has to go before the members do.
    engine_.RemoveFrameHook(hook_);
    if (dirty_) Save();
}

std::string PlayerPrefs::FilePath() {
    // If getting the folder throws, path_ stays empty and the next call asks again.
    if (path_.empty()) path_ = engine_.Get<DataFolder>().FilePath(FileName);
    return path_;
}

void PlayerPrefs::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a load that fails is not repeated and a later read cannot overwrite
    // values set in memory.
    loaded_ = true;
    std::string file;
    try {
        file = FilePath();
    } catch (const std::exception& ex) {
        Log::Warning(std::string("settings are kept in memory only: ") + ex.what());
        return;
    }
    auto text = AtomicFile::Read(file);
    if (!text) {
        if (!AtomicFile::Exists(file)) return;  // a first start: no settings yet
        Log::Warning("settings file cannot be read: " + file);
        SetUnreadableFileAside();
        return;
    }
    // Exceptions are turned off: malformed text gives a discarded value, which is not an object,
    // so the check below covers both bad syntax and a wrong top-level type.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("settings file is not readable; starting with no settings: " + file);
        SetUnreadableFileAside();
        return;
    }
    bool skipped = false;
    for (auto& [key, entry] : j.items()) {
        bool read = false;
        // An entry wraps its value in an object whose one member names the type, as in "volume":
        // {"float": 0.5}.
        if (entry.is_object() && entry.size() == 1) {
            auto first = entry.begin();
            const std::string type = first.key();
            const nlohmann::json& v = first.value();
            // A whole number such as 3000000000 does not fit an int, so its entry counts as unread
            // instead of being cut down.
            if (type == "int" && v.is_number_integer() && v >= INT_MIN && v <= INT_MAX) {
                values_[key] = v.get<int>();
                read = true;
            } else if (type == "float") {
                float f;
                if (FloatFromJson(v, f)) {
                    values_[key] = f;
                    read = true;
                }
            } else if (type == "string" && v.is_string()) {
                values_[key] = v.get<std::string>();
                read = true;
            }
        }
        skipped = skipped || !read;
    }
    if (skipped) {
        // The entries that could be read go to a new file; the old one, with the rest, is kept.
        Log::Warning("settings file has entries that cannot be read: " + file);
        SetUnreadableFileAside();
        // Once the old file is moved there is no file at path_. Marking the store as changed gets
        // the entries that were read written even if no setter is called.
        dirty_ = true;
    }
}

// Uses path_ directly, so FilePath must have succeeded before. EnsureLoaded sees to that, and Save
// comes here only after an earlier move failed.
void PlayerPrefs::SetUnreadableFileAside() {
    std::string error;
    auto aside = AtomicFile::MoveAside(path_, &error);
    // While this is true Save refuses to write, and each Save with pending changes tries the move
    // again.
    unreadableFileInPlace_ = !aside;
    if (aside) Log::Warning("the unreadable settings file is kept as " + *aside);
    else if (!lastSaveFailed_) Log::Warning("the unreadable settings file is left in place and not written: " + error);
}

void PlayerPrefs::Changed() { dirty_ = true; }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    EnsureLoaded();
    // Assignment replaces the whole variant, so a key that held a string becomes an int.
    values_[std::string(key)] = value;
    Changed();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    EnsureLoaded();
    // The map's std::less<> lets find take the string_view without building a std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Types are not converted: a key stored as the float 3.0 gives the default here, not 3.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    values_[std::string(key)] = value;
    Changed();
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    values_[std::string(key)] = std::string(value);
    Changed();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    // Deleting an absent key leaves dirty_ alone and so causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    Changed();
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    // The file is not deleted; the next Save writes an empty object to it.
    values_.clear();
    Changed();
}

bool PlayerPrefs::Save() {
    // Must come before the test of dirty_, because loading can itself set it when entries were
    // skipped.
    EnsureLoaded();
    if (!dirty_) return true;
    // A file that could not be read is never written over; its move aside is tried again.
    if (unreadableFileInPlace_) SetUnreadableFileAside();
    if (unreadableFileInPlace_) {
        lastSaveFailed_ = true;
        return false;
    }
    // Starting from an object makes an empty map come out as {}; a null would be refused by
    // EnsureLoaded.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) j[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) j[key] = {{"float", FloatToJson(*f)}};
        else j[key] = {{"string", std::get<std::string>(value)}};
    }
    std::string error;
    bool ok = false;
    // FilePath can throw when there is no data folder; that counts as a failed save like any
    // other.
    try {
        // Bytes that are not UTF-8 cannot be JSON text; they are written as U+FFFD.
        ok = AtomicFile::Write(FilePath(), j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), 0600,
                               &error);
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    if (!ok) {
        // dirty_ stays set, so the hook tries again each frame; only the first failure in a row is
        // logged.
        if (!lastSaveFailed_) Log::Warning("settings not saved: " + error);
        lastSaveFailed_ = true;
        return false;
    }
    lastSaveFailed_ = false;
    dirty_ = false;
    return true;
}

}  // namespace engine
