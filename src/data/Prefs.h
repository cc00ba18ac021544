#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace game {

// A settings key with the value its readers get while it is absent.
template <class T>
struct PrefsKey {
    std::string Name;
    T Default{};
};

// Typed access to the engine's settings store (engine::PlayerPrefs): small values that live outside
// the database and survive restarts and database repairs. Every write reaches the store at once.
// A bool is stored as the int 1 or 0, and any stored int other than 0 reads as true.
//
// Credentials are not settings: the names "AccessToken", "Secret", "TransferCode" and
// "TransferPassword" belong to the credential store (engine::CredentialStore). Given to Prefs, they
// are read, written and deleted there as texts; an int, float or bool write of one is refused, so a
// credential can never reach the settings file. DeleteAll leaves the credentials alone.
class Prefs {
public:
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    // A moment kept as invariant ISO-8601 text with its offset and milliseconds
    // ("2026-05-01T12:30:00.750+09:00"), so that it reads back as the same instant whatever the
    // device's locale. Reading gives none for an absent key and for text that is not such a date;
    // text without an offset takes defaultOffset.
    static void SetDateTime(std::string_view key, const engine::DateTime& value);
    static std::optional<engine::DateTime> GetDateTime(std::string_view key, engine::TimeSpan defaultOffset = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Removes every setting.
    static void DeleteAll();
    // Writes the pending changes to the store's file now, for a value that must survive the process
    // being killed in this frame; false when the file could not be written.
    static bool Save();

    // The keys of the table below, with their defaults.
    static bool Get(const PrefsKey<bool>& key) { return GetBool(key.Name, key.Default); }
    static int Get(const PrefsKey<int>& key) { return GetInt(key.Name, key.Default); }
    static float Get(const PrefsKey<float>& key) { return GetFloat(key.Name, key.Default); }
    static std::string Get(const PrefsKey<std::string>& key) { return GetString(key.Name, key.Default); }
    static void Set(const PrefsKey<bool>& key, bool value) { SetBool(key.Name, value); }
    static void Set(const PrefsKey<int>& key, int value) { SetInt(key.Name, value); }
    static void Set(const PrefsKey<float>& key, float value) { SetFloat(key.Name, value); }
    static void Set(const PrefsKey<std::string>& key, std::string_view value) { SetString(key.Name, value); }

    // Whether the name is one of the four credentials.
    static bool IsCredential(std::string_view key);
};

// Every settings key of the application. A key followed by an id is made by a function of the id.
// A date is stored as text; the keys marked "absent" have no default that a reader relies on:
// readers ask HasKey first.
namespace PrefsKeys {

// Volumes, 0 to 1.
inline const PrefsKey<float> BgmVolume{"BgmVolume", 1.0f};
inline const PrefsKey<float> SeVolume{"SeVolume", 1.0f};
inline const PrefsKey<int> DispatchButtonUIStyle{"DispatchButtonUIStyle", 0};
// Version codes of the downloaded content; 0 means none.
inline const PrefsKey<int> MasterDataBundleVersionCode{"MasterDataBundleVersionCode", 0};
inline const PrefsKey<int> AssetBundleVersionCode{"AssetBundleVersionCode", 0};
// The server environment as JSON.
inline const PrefsKey<std::string> ServerConfig{"ServerConfig", ""};
inline const PrefsKey<std::string> TransferExpirationAt{"TransferExpirationAt", ""};
inline const PrefsKey<bool> IsTransferProcessing{"IsTransferProcessing", false};
inline const PrefsKey<bool> DidAcceptUserPolicy{"DidAcceptUserPolicy", false};
inline const PrefsKey<bool> IsFirstDownloadStarted{"IsFirstDownloadStarted", false};
inline const PrefsKey<bool> IsFirstDownloadFinished{"IsFirstDownloadFinished", false};
inline const PrefsKey<bool> GachaTutorialAlreadyRead{"GachaTutorialAlreadyRead", false};
// Set to 1 when the gacha tutorial is shown; never read.
inline const PrefsKey<int> GachaScheduleIsAlreadyRead{"GachaScheduleIsAlreadyRead", 0};
inline const PrefsKey<bool> StageSelectTutorialAlreadyRead{"StageSelectTutorialAlreadyRead", false};
inline const PrefsKey<bool> MissionTutorialAlreadyRead{"MissionTutorialAlreadyRead", false};
inline const PrefsKey<bool> ExistsMissionNotification{"ExistsMissionNotification", false};
inline const PrefsKey<bool> ExistsInboxNotification{"ExistsInboxNotification", false};
inline const PrefsKey<bool> DidShowRegisterForNotification{"DidShowRegisterForNotification", false};
inline const PrefsKey<bool> IsStaminaFullPushSetting{"IsStaminaFullPushSetting", true};
// Dates (absent): when the local notifications are scheduled for.
inline const PrefsKey<std::string> AndroidNotificationStaminaFullTime{"AndroidNotificationStaminaFullTime", ""};
inline const PrefsKey<std::string> AndroidNotificationHyakkiTime{"AndroidNotificationHyakkiTime", ""};
inline const PrefsKey<std::string> AndroidNotificationEventTime{"AndroidNotificationEventTime", ""};
// Offline stamina counters.
inline const PrefsKey<int> TimeRecoverStamina{"TimeRecoverStamina", 0};
inline const PrefsKey<int> TimeRecoverMoonStamina{"TimeRecoverMoonStamina", 0};
inline const PrefsKey<bool> IsNotSyncServerTimeRecoverStamina{"IsNotSyncServerTimeRecoverStamina", false};
inline const PrefsKey<bool> IsNotSyncServerTimeRecoverMoonStamina{"IsNotSyncServerTimeRecoverMoonStamina", false};
// The party editor reads it with the default 0.
inline const PrefsKey<int> SelectedPartyNumber{"SelectedPartyNumber", 1};
// The suspended battle: present means a battle is suspended.
inline const PrefsKey<int> SuspendedBattleLogRecordID{"SuspendedBattleLogRecordID", 0};
inline const PrefsKey<std::string> SuspendedBattleSceneSettings{"SuspendedBattleSceneSettings", ""};
inline const PrefsKey<std::string> SuspendedBattleConsts{"SuspendedBattleConsts", ""};
// The stage select's item toggles; only the value 2 is read back, as kept switched on.
inline const PrefsKey<int> AutoPlayEnabled{"AutoPlayEnabled", 0};
inline const PrefsKey<int> SpeedUpEnabled{"SpeedUpEnabled", 0};
inline const PrefsKey<int> ItemSniper{"ItemSniper", 0};
inline const PrefsKey<int> ItemExpBonus{"ItemExpBonus", 0};
inline const PrefsKey<int> ItemMoneyMax{"ItemMoneyMax", 0};
inline const PrefsKey<int> ItemTreasureRadar{"ItemTreasureRadar", 0};
inline PrefsKey<int> SelectedStageLevel(int stageMapId) {
    return {"SelectedStageLevel" + std::to_string(stageMapId), 0};
}
inline PrefsKey<int> SelectedStageIndex(int stageMapId) {
    return {"SelectedStageIndex" + std::to_string(stageMapId), 0};
}
// Absent: "{0:D06}-{1}", the chosen stage's id in six digits, "-" and the date it was chosen.
inline PrefsKey<std::string> TargetStageTreasureFestival(int eventScheduleId) {
    return {"TargetStageTreasureFestival" + std::to_string(eventScheduleId), ""};
}
// 1 while the shop's tab shows its mark for a new shop.
inline PrefsKey<int> IsNewShop(int shopId) { return {"IsNewShop" + std::to_string(shopId), 1}; }
inline PrefsKey<bool> EvolutionMaterialDisplayableItem(int itemId) {
    return {"EvolutionMaterialDisplayableItem" + std::to_string(itemId), false};
}
// Absent before the first material, true while the notice is due, false once shown.
inline const PrefsKey<bool> EvolutionMaterialIsFirstNotice{"EvolutionMaterialIsFirstNotice", false};
// Dates (absent).
inline const PrefsKey<std::string> PresentChanceNextTime{"PresentChanceNextTime", ""};
inline const PrefsKey<std::string> AdvertisementRecoverNextTime{"AdvertisementRecoverNextTime", ""};
inline const PrefsKey<bool> DidRegisterOfferWall{"DidRegisterOfferWall", false};
inline const PrefsKey<bool> BattleDebugMode{"BattleDebugMode", false};

}  // namespace PrefsKeys

// The names of the credentials in the credential store; each reads as the empty text when absent.
namespace CredentialNames {
inline constexpr std::string_view AccessToken = "AccessToken";
inline constexpr std::string_view Secret = "Secret";
inline constexpr std::string_view TransferCode = "TransferCode";
inline constexpr std::string_view TransferPassword = "TransferPassword";
}  // namespace CredentialNames

}  // namespace game
