/*
 * Checks the settings of the cannon and of the hyakki special on their two ways in: from stored
 * JSON and from the player's database. The JSON test needs no database, while the others run on
 * fixtures that supply one, with a clock that the test can move. Each case loads into a fresh
 * settings object, so no value is carried over from the case before.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/rules/BattleCannonSettings.h"
#include "battle/rules/BattleHyakkiSettings.h"
#include "data/RulesTestSupport.h"
#include "data/UserRulesTestSupport.h"

namespace game::testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(SpecialsSettings, StoredWithTheirFieldNamesInFieldOrderAndReadBackWithDefaultsForMissingKeys) {
    BattleCannonSettings cannon;
    // 27.5, like 12.5 below, has an exact binary form, so the float prints without a tail of
    // digits and compares equal after reading back.
    cannon.SetPower(250);
    cannon.SetCooldownSeconds(27.5f);
    const Json cannonJson = ToJson(cannon);
    EXPECT_EQ(cannonJson.dump(), R"({"power":250,"cooldownSeconds":27.5})");
    BattleCannonSettings cannonBack;
    FromJson(cannonJson, cannonBack);
    EXPECT_EQ(cannonBack.Power(), 250);
    EXPECT_EQ(cannonBack.CooldownSeconds(), 27.5f);

    BattleHyakkiSettings hyakki;
    hyakki.SetExecutable(true);
    hyakki.SetDuration(12.5f);
    const Json hyakkiJson = ToJson(hyakki);
    // requiredMoonStamina was not set above, yet its default of 100 is written too.
    EXPECT_EQ(hyakkiJson.dump(), R"({"executable":true,"duration":12.5,"requiredMoonStamina":100})");
    BattleHyakkiSettings hyakkiBack;
    FromJson(hyakkiJson, hyakkiBack);
    EXPECT_TRUE(hyakkiBack.Executable());
    EXPECT_EQ(hyakkiBack.Duration(), 12.5f);
    EXPECT_EQ(hyakkiBack.RequiredMoonStamina(), 100);

    BattleHyakkiSettings partial;
    FromJson(Json::parse(R"({"duration": 3})"), partial);
    EXPECT_FALSE(partial.Executable());
    EXPECT_EQ(partial.Duration(), 3.0f);
    EXPECT_EQ(partial.RequiredMoonStamina(), 100);
}

class SpecialsSettingsFromDatabase : public RulesTest {};

TEST_F(SpecialsSettingsFromDatabase, TheCannonTakesThePlayersPowerAndChargeTime) {
    // Without facilities or treasures: the level-one cannon.
    BattleCannonSettings cannon;
    cannon.LoadFromDatabase();
    EXPECT_EQ(cannon.Power(), 100);
    EXPECT_EQ(cannon.CooldownSeconds(), 60.0f);
}

class HyakkiSettingsFromDatabase : public UserRulesTest {
protected:
    // The player's moon stamina: `stored` points stored now, then `recovered` points regained.
    void MoonStamina(int stored, int recovered) {
        UserPlayingStatus status = StatusRow();
        status.updated_moon_stamina = stored;
        // Stamped before the clock moves, because points are regained from this moment on.
        status.moon_stamina_updated_at = Now();
        DatabaseAccess::Update(status);
        // Makes the shared status take over the row just written.
        UserPlayingStatus::ReselectShared();
        // One point comes back in each MoonStaminaRecoverSeconds, so moving on by `recovered` such
        // spans regains that many.
        Advance(static_cast<float>(UserPlayingStatus::MoonStaminaRecoverSeconds * recovered));
    }
};

TEST_F(HyakkiSettingsFromDatabase, TheSpecialIsOfferedOnlyWithAHundredMoonStaminaAtSetup) {
    struct Case {
        int stored, recovered;
        bool executable;
    };
    // MoonStamina updates the player's row, so the row has to exist first.
    PutStatus();
    // The limit is 100 points: 99 is refused, while 99 stored and 1 regained pass, so the regained
    // points count as well.
    for (Case c : {Case{99, 0, false}, Case{100, 0, true}, Case{99, 1, true}, Case{250, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.recovered));
        MoonStamina(c.stored, c.recovered);
        BattleHyakkiSettings settings;
        settings.LoadFromDatabase();
        EXPECT_EQ(settings.Executable(), c.executable);
        EXPECT_EQ(settings.RequiredMoonStamina(), 100);
        EXPECT_EQ(settings.Duration(), 10.0f) << "10 s without treasures";
    }
}

TEST_F(HyakkiSettingsFromDatabase, WithoutAPlayerStatusTheSpecialIsNotOffered) {
    // PutStatus is not called here, so loading has to cope with a player who has no status row.
    BattleHyakkiSettings settings;
    settings.LoadFromDatabase();
    EXPECT_FALSE(settings.Executable());
}

}  // namespace
}  // namespace game::testing
