#include "data/Prefs.h"

#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"

namespace game {

namespace {
engine::PlayerPrefs& Settings() { return engine::Engine::Current().Get<engine::PlayerPrefs>(); }
engine::CredentialStore& Credentials() { return engine::Engine::Current().Get<engine::CredentialStore>(); }
}  // namespace

bool Prefs::IsCredential(std::string_view key) {
    return key == CredentialNames::AccessToken || key == CredentialNames::Secret ||
           key == CredentialNames::TransferCode || key == CredentialNames::TransferPassword;
}

bool Prefs::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) != 0; }

void Prefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    if (IsCredential(key)) return defaultValue;
    return Settings().GetInt(key, defaultValue);
}

bool Prefs::Save() { return Settings().Save(); }

void Prefs::SetInt(std::string_view key, int value) {
    if (IsCredential(key)) return;
    Settings().SetInt(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    if (IsCredential(key)) return defaultValue;
    return Settings().GetFloat(key, defaultValue);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (IsCredential(key)) return;
    Settings().SetFloat(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (IsCredential(key)) return Credentials().Has(key) ? Credentials().Get(key) : std::string(defaultValue);
    return Settings().GetString(key, defaultValue);
}

void Prefs::SetDateTime(std::string_view key, const engine::DateTime& value) { SetString(key, value.ToIsoString()); }

std::optional<engine::DateTime> Prefs::GetDateTime(std::string_view key, engine::TimeSpan defaultOffset) {
    if (!HasKey(key)) return std::nullopt;
    return engine::DateTime::ParseIso(GetString(key), defaultOffset);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (IsCredential(key)) {
        Credentials().Set(key, value);
        return;
    }
    Settings().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    if (IsCredential(key)) return Credentials().Has(key);
    return Settings().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    if (IsCredential(key)) {
        Credentials().Delete(key);
        return;
    }
    Settings().DeleteKey(key);
}

void Prefs::DeleteAll() { Settings().DeleteAll(); }

}  // namespace game
