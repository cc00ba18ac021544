/*
 * Runs the settings facade Prefs against real storage in a temporary folder and reads back what
 * was written. The Prefs calls take no engine, so each test builds an AppRun on the folder before
 * making them. Where persistence matters, the first run ends with its scope and a second AppRun
 * opens the same folder, so the values checked there come from storage and not from memory. Some
 * tests also go beneath the facade, through PlayerPrefs or the credential store, to see where a
 * value was kept and in what form.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <variant>

#include "DatabaseTestSupport.h"
#include "data/Prefs.h"
#include "engine/CredentialStore.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"

namespace game::testing {
namespace {

// One run of the application over the test's data folder.
struct AppRun {
    // The engine member is already constructed when this body runs. The folder is set here, ahead
    // of the first use of Settings(), so the run's settings belong to the test's folder.
    explicit AppRun(const TempFolder& folder) { engine.Get<engine::DataFolder>().SetPath(folder.Path()); }
    engine::PlayerPrefs& Settings() { return engine.Get<engine::PlayerPrefs>(); }
    engine::Engine engine;
};

// Binary mode returns the bytes as they are on disk, without newline translation. A file that
// cannot be opened gives an empty string rather than an error, so a caller that checks for missing
// text should first check for text known to be there.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Prefs, EveryKeyReadsItsDefaultWhileAbsent) {
    TempFolder folder;
    AppRun run(folder);
    using Default = std::variant<bool, int, float, std::string>;
    using Named = std::pair<std::string, Default>;
    // Pairs the key's name with the value Get returns. The variant keeps the type as well as the
    // value: false and 0 are different alternatives, so a bool key whose table row says 0 fails
    // even though the two look alike. The written return type is what lets keys of different value
    // types share one table.
    auto read = [](const auto& key) -> Named { return {key.Name, Prefs::Get(key)}; };
    // What the code reads, and the key's name and default as the settings table gives them.
    std::vector<std::pair<Named, Named>> cases = {
        {read(PrefsKeys::BgmVolume), {"BgmVolume", 1.0f}},
        {read(PrefsKeys::SeVolume), {"SeVolume", 1.0f}},
        {read(PrefsKeys::DispatchButtonUIStyle), {"DispatchButtonUIStyle", 0}},
        {read(PrefsKeys::MasterDataBundleVersionCode), {"MasterDataBundleVersionCode", 0}},
        {read(PrefsKeys::AssetBundleVersionCode), {"AssetBundleVersionCode", 0}},
        {read(PrefsKeys::ServerConfig), {"ServerConfig", std::string()}},
        {read(PrefsKeys::TransferExpirationAt), {"TransferExpirationAt", std::string()}},
        {read(PrefsKeys::IsTransferProcessing), {"IsTransferProcessing", false}},
        {read(PrefsKeys::DidAcceptUserPolicy), {"DidAcceptUserPolicy", false}},
        {read(PrefsKeys::IsFirstDownloadStarted), {"IsFirstDownloadStarted", false}},
        {read(PrefsKeys::IsFirstDownloadFinished), {"IsFirstDownloadFinished", false}},
        {read(PrefsKeys::GachaTutorialAlreadyRead), {"GachaTutorialAlreadyRead", false}},
        {read(PrefsKeys::GachaScheduleIsAlreadyRead), {"GachaScheduleIsAlreadyRead", 0}},
        {read(PrefsKeys::StageSelectTutorialAlreadyRead), {"StageSelectTutorialAlreadyRead", false}},
        {read(PrefsKeys::MissionTutorialAlreadyRead), {"MissionTutorialAlreadyRead", false}},
        {read(PrefsKeys::ExistsMissionNotification), {"ExistsMissionNotification", false}},
        {read(PrefsKeys::ExistsInboxNotification), {"ExistsInboxNotification", false}},
        {read(PrefsKeys::DidShowRegisterForNotification), {"DidShowRegisterForNotification", false}},
        {read(PrefsKeys::IsStaminaFullPushSetting), {"IsStaminaFullPushSetting", true}},
        {read(PrefsKeys::AndroidNotificationStaminaFullTime), {"AndroidNotificationStaminaFullTime", std::string()}},
        {read(PrefsKeys::AndroidNotificationHyakkiTime), {"AndroidNotificationHyakkiTime", std::string()}},
        {read(PrefsKeys::AndroidNotificationEventTime), {"AndroidNotificationEventTime", std::string()}},
        {read(PrefsKeys::TimeRecoverStamina), {"TimeRecoverStamina", 0}},
        {read(PrefsKeys::TimeRecoverMoonStamina), {"TimeRecoverMoonStamina", 0}},
        {read(PrefsKeys::IsNotSyncServerTimeRecoverStamina), {"IsNotSyncServerTimeRecoverStamina", false}},
        {read(PrefsKeys::IsNotSyncServerTimeRecoverMoonStamina), {"IsNotSyncServerTimeRecoverMoonStamina", false}},
        {read(PrefsKeys::SelectedPartyNumber), {"SelectedPartyNumber", 1}},
        {read(PrefsKeys::SuspendedBattleLogRecordID), {"SuspendedBattleLogRecordID", 0}},
        {read(PrefsKeys::SuspendedBattleSceneSettings), {"SuspendedBattleSceneSettings", std::string()}},
        {read(PrefsKeys::SuspendedBattleConsts), {"SuspendedBattleConsts", std::string()}},
        {read(PrefsKeys::AutoPlayEnabled), {"AutoPlayEnabled", 0}},
        {read(PrefsKeys::SpeedUpEnabled), {"SpeedUpEnabled", 0}},
        {read(PrefsKeys::ItemSniper), {"ItemSniper", 0}},
        {read(PrefsKeys::ItemExpBonus), {"ItemExpBonus", 0}},
        {read(PrefsKeys::ItemMoneyMax), {"ItemMoneyMax", 0}},
        {read(PrefsKeys::ItemTreasureRadar), {"ItemTreasureRadar", 0}},
        {read(PrefsKeys::SelectedStageLevel(30)), {"SelectedStageLevel30", 0}},
        {read(PrefsKeys::SelectedStageIndex(30)), {"SelectedStageIndex30", 0}},
        {read(PrefsKeys::TargetStageTreasureFestival(4)), {"TargetStageTreasureFestival4", std::string()}},
        {read(PrefsKeys::IsNewShop(12)), {"IsNewShop12", 1}},
        {read(PrefsKeys::EvolutionMaterialDisplayableItem(501)), {"EvolutionMaterialDisplayableItem501", false}},
        {read(PrefsKeys::EvolutionMaterialIsFirstNotice), {"EvolutionMaterialIsFirstNotice", false}},
        {read(PrefsKeys::PresentChanceNextTime), {"PresentChanceNextTime", std::string()}},
        {read(PrefsKeys::AdvertisementRecoverNextTime), {"AdvertisementRecoverNextTime", std::string()}},
        {read(PrefsKeys::DidRegisterOfferWall), {"DidRegisterOfferWall", false}},
        {read(PrefsKeys::BattleDebugMode), {"BattleDebugMode", false}},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual.first, expected.first);
        EXPECT_EQ(actual.second, expected.second) << expected.first;
        // Every key was read while the table was being built, so this also shows that reading a
        // default does not store it.
        EXPECT_FALSE(Prefs::HasKey(expected.first)) << expected.first;
    }
}

// A process locale whose numbers group thousands and write a decimal comma, as some devices' do.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one character of value 3, not the digit: groups of three. A stream using
    // this locale would write the year 2026 as 2.026, which is how a locale-dependent date writer
    // would show itself.
    std::string do_grouping() const override { return "\3"; }
};

// Moments are kept as invariant ISO-8601 text and read back as the very instant, with its offset,
// whatever the locale of the process; text that is not such a date reads as none.
TEST(Prefs, DateTimesAreStoredAsInvariantIsoTextAndReadBackExactly) {
    TempFolder folder;
    const engine::DateTime moment(2026, 12, 3, 21, 4, 5, 750, engine::TimeSpan(9, 0, 0));
    // Installed before the run starts, so writing and reading both happen under it. The new locale
    // owns the facet and deletes it; the previous locale is kept to be put back.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    {
        AppRun run(folder);
        Prefs::SetDateTime("AndroidNotificationStaminaFullTime", moment);
        EXPECT_EQ(run.Settings().GetString("AndroidNotificationStaminaFullTime"), "2026-12-03T21:04:05.750+09:00");
        // Written past SetDateTime as plain text, to give the reader below a stored value that is
        // not ISO-8601.
        run.Settings().SetString("AdvertisementRecoverNextTime", "12/03/2026 21:04:05");
    }
    AppRun restarted(folder);
    std::optional<engine::DateTime> read = Prefs::GetDateTime("AndroidNotificationStaminaFullTime");
    // Put back before the ASSERT, which leaves the test at once when it fails and would otherwise
    // pass this locale on to later tests.
    std::locale::global(before);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->EqualsExact(moment));
    EXPECT_FALSE(Prefs::GetDateTime("AdvertisementRecoverNextTime").has_value());
    EXPECT_FALSE(Prefs::GetDateTime("Absent").has_value());
    // Text without an offset takes the one given.
    Prefs::SetString("AndroidNotificationEventTime", "2026-12-03T21:04:05");
    EXPECT_TRUE(Prefs::GetDateTime("AndroidNotificationEventTime", engine::TimeSpan(9, 0, 0))
                    ->EqualsExact(engine::DateTime(2026, 12, 3, 21, 4, 5, 0, engine::TimeSpan(9, 0, 0))));
}

TEST(Prefs, BoolsAreStoredAsOneAndZeroAndAnyOtherIntReadsTrue) {
    TempFolder folder;
    {
        AppRun run(folder);
        Prefs::SetBool("DidAcceptUserPolicy", true);
        Prefs::SetBool("BattleDebugMode", false);
        // The fallback -1 is neither 1 nor 0, so an absent key cannot pass for a stored bool.
        EXPECT_EQ(run.Settings().GetInt("DidAcceptUserPolicy", -1), 1);
        EXPECT_EQ(run.Settings().GetInt("BattleDebugMode", -1), 0);
        // SetBool writes just 1 and 0, so other numbers have to be planted directly. Using both 2
        // and -1 rules out a reader that tests for equality with 1 or for values above zero.
        run.Settings().SetInt("ExistsMissionNotification", 2);
        run.Settings().SetInt("ExistsInboxNotification", -1);
    }
    AppRun restarted(folder);
    EXPECT_TRUE(Prefs::GetBool("DidAcceptUserPolicy"));
    // With true as the fallback, false can come only from the stored 0.
    EXPECT_FALSE(Prefs::GetBool("BattleDebugMode", true));
    EXPECT_TRUE(Prefs::GetBool("ExistsMissionNotification"));
    EXPECT_TRUE(Prefs::GetBool("ExistsInboxNotification"));
    EXPECT_TRUE(Prefs::GetBool("Absent", true));
    EXPECT_FALSE(Prefs::GetBool("Absent"));
    EXPECT_TRUE(Prefs::Get(PrefsKeys::IsStaminaFullPushSetting));
}

// The default here is 1, so a stored 0 must stay distinct from an absent key. Shop 3 stores 0 and
// keeps it across the restart, while shop 4, never written, still reads 1 because the number is
// part of the key's name.
TEST(Prefs, ANewShopStaysNotNewOnceItsTabStoredZero) {
    TempFolder folder;
    {
        AppRun run(folder);
        EXPECT_EQ(Prefs::Get(PrefsKeys::IsNewShop(3)), 1);
        Prefs::Set(PrefsKeys::IsNewShop(3), 0);
    }
    AppRun restarted(folder);
    EXPECT_EQ(Prefs::Get(PrefsKeys::IsNewShop(3)), 0);
    EXPECT_EQ(Prefs::Get(PrefsKeys::IsNewShop(4)), 1);
}

TEST(Prefs, DeleteAllStartsEverySettingOverAndKeepsTheCredentials) {
    TempFolder folder;
    AppRun run(folder);
    Prefs::Set(PrefsKeys::BgmVolume, 0.25f);
    Prefs::Set(PrefsKeys::SelectedPartyNumber, 4);
    Prefs::Set(PrefsKeys::ServerConfig, "{}");
    // Goes through the same facade as the settings above, yet must outlive DeleteAll, which clears
    // the settings and leaves credentials alone.
    Prefs::SetString(CredentialNames::AccessToken, "token");
    Prefs::DeleteAll();
    EXPECT_FLOAT_EQ(Prefs::Get(PrefsKeys::BgmVolume), 1.0f);
    EXPECT_EQ(Prefs::Get(PrefsKeys::SelectedPartyNumber), 1);
    EXPECT_FALSE(Prefs::HasKey("ServerConfig"));
    EXPECT_EQ(Prefs::GetString(CredentialNames::AccessToken), "token");

    // Deleting one key also brings back its default: the result is 1, neither the 2 just stored
    // nor the 4 from before DeleteAll.
    Prefs::Set(PrefsKeys::SelectedPartyNumber, 2);
    Prefs::DeleteKey("SelectedPartyNumber");
    EXPECT_EQ(Prefs::Get(PrefsKeys::SelectedPartyNumber), 1);
}

TEST(Prefs, CredentialsNeverReachTheSettingsFile) {
    TempFolder folder;
    const std::vector<std::pair<std::string_view, std::string>> credentials = {
        {CredentialNames::AccessToken, "access-token-7f3a"},
        {CredentialNames::Secret, "user-secret-91bc"},
        {CredentialNames::TransferCode, "transfer-code-55de"},
        {CredentialNames::TransferPassword, "transfer-password-0a12"},
    };
    std::string settingsFile;
    {
        AppRun run(folder);
        Prefs::Set(PrefsKeys::BgmVolume, 0.5f);
        for (const auto& [name, value] : credentials) {
            Prefs::SetString(name, value);
            // The string is stored first and the three typed writes follow under the same name.
            // The checks below expect them to have no effect: the string is unchanged, and GetInt
            // gives its fallback -1 instead of the 5 written here.
            Prefs::SetInt(name, 5);
            Prefs::SetFloat(name, 5);
            Prefs::SetBool(name, true);
            EXPECT_EQ(Prefs::GetString(name), value);
            EXPECT_TRUE(Prefs::HasKey(name));
            EXPECT_EQ(Prefs::GetInt(name, -1), -1);
        }
        // Saved explicitly so that there is a file to inspect, and its path is copied out because
        // the run ends with this scope.
        ASSERT_TRUE(run.Settings().Save());
        settingsFile = run.Settings().FilePath();
    }
    std::string settings = FileText(settingsFile);
    // Must hold before the absence checks mean anything: an empty or unread file would contain no
    // credentials either.
    EXPECT_NE(settings.find("BgmVolume"), std::string::npos);
    for (const auto& [name, value] : credentials) {
        // The names are kept out of the file as well as the values.
        EXPECT_EQ(settings.find(name), std::string::npos) << name;
        EXPECT_EQ(settings.find(value), std::string::npos) << name;
    }

    // They live in the credential store, across a restart.
    AppRun restarted(folder);
    for (const auto& [name, value] : credentials) {
        // Asks the store directly and then through Prefs, so the value is shown both to live there
        // and to be reachable by the facade.
        EXPECT_EQ(restarted.engine.Get<engine::CredentialStore>().Get(name), value);
        EXPECT_EQ(Prefs::GetString(name), value);
    }
    // DeleteKey reaches into the credential store too, after which the name reads as an empty
    // string like any absent one.
    Prefs::DeleteKey(CredentialNames::Secret);
    EXPECT_FALSE(restarted.engine.Get<engine::CredentialStore>().Has(CredentialNames::Secret));
    EXPECT_EQ(Prefs::GetString(CredentialNames::Secret), "");
}

}  // namespace
}  // namespace game::testing
