// What the director does on the units' events in a real battle: drops by kill index with their icons
// and sounds, reincarnation on either side, the wicked play's last attack, the boss's arrival with its
// gauge and music (held back while the special runs). Stage 1 of the sample content has none of them,
// so each test gives the stage's settings the units it needs before the battle is built.
#include "DirectorFixture.h"

#include <cmath>

#include "battle/hud/BossUI.h"
#include "battle/hud/DispatchButtonController.h"
#include "battle/hud/DispatchButtonUI.h"
#include "battle/rules/Hyakki.h"
#include "battle/scene/DropRewardEffect.h"
#include "battle/scene/SoldierEffect.h"
#include "framework/AudioRequest.h"

namespace game::testing {
namespace {

const std::vector<int> kStrongParty = {1, 4, 7, 10, 13, 15, 2};

class UnitEvents : public DirectorBattle {
protected:
    // Stage 1 with the strong party on auto-play, an enemy base that does not fall and none of the
    // stage's own enemies: the test adds the units it needs.
    void StartStage(const std::vector<int>& party = kStrongParty, int level = 30, bool autoPlay = true) {
        StartEngine();
        if (auto* group = Engine().Get<engine::Resources>().Load<AudioRequestGroup>("AudioRequestGroups/BuiltinSE/BattleSE"))
            AudioPlayer::Instance()->AddRequestGroup(*group);
        ReadSettings(party, level, autoPlay);
        ASSERT_FALSE(settings->enemy.soldierList.empty());
        model = std::make_shared<BattleEnemySoldierSettings>(*settings->enemy.soldierList.front());
        for (const auto& unit : settings->enemy.soldierList) unit->dispatchable = false;
        settings->enemy.soldierBase.hp = 10000000;
        settings->reward.enemyRewards.clear();
        settings->reward.treasureReward = std::make_shared<TreasureRewardDetail>();
    }

    // A stage enemy made from the stage's first one: one hit point, dispatched `count` times from
    // `delay` seconds on, `interval` seconds apart (count 0: not dispatched, only reached by reincarnation).
    std::shared_ptr<BattleEnemySoldierSettings> AddEnemy(int stageEnemyID, int count, float delay = 1.0f,
                                                         float interval = 4.0f) {
        auto unit = std::make_shared<BattleEnemySoldierSettings>(*model);
        unit->stageEnemyID = stageEnemyID;
        unit->hp = 1;
        unit->abilities.clear();
        unit->knockbackCount = 0;
        unit->isBoss = false;
        unit->bossBGMRequestName.clear();
        unit->reincarnatedStageEnemyID = 0;
        unit->dispatchable = count > 0;
        unit->dispatchCondition = {count, delay, 100, interval, interval};
        settings->enemy.soldierList.push_back(unit);
        return unit;
    }

    std::shared_ptr<EnemyRewardDetail> AddDrop(int stageEnemyID, int index, ContentType type, const std::string& icon) {
        auto reward = std::make_shared<EnemyRewardDetail>();
        reward->contentType = type;
        reward->contentTitle = icon;
        reward->quantity = 1;
        reward->iconAssetURI = "assetbundle:///Items/" + icon + "/" + icon;
        reward->stageEnemyID = stageEnemyID;
        reward->stageEnemyIndex = index;
        settings->reward.enemyRewards.push_back(reward);
        return reward;
    }

    // A music request of a long clip under the tag "BGM".
    void AddMusic(const std::string& key) {
        AudioRequest request;
        request.key = key;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = key;
        clip->length = 600;
        request.audioClip = clip;
        request.tags = {"BGM"};
        AudioPlayer::Instance()->AddRequest(request);
    }

    // A next form stands where the first fell: its collision point at the fallen one's, on one of its
    // own dispatch lines below its side's ground line (not shifted by the fallen unit's line).
    void ExpectStandsWhereItFell(const BattleSoldier& next, float fellCollisionAt, bool follower) {
        EXPECT_NEAR(next.CollisionPositionX(), fellCollisionAt, 0.01f) << "the next form stands where the first fell";
        SoldiersBase* base = follower ? director->battleSoldierManager->FollowerSoldiersBase()
                                      : director->battleSoldierManager->EnemySoldiersBase();
        const float ground = base->transform()->position().y;
        const float space = director->battleSoldierManager->spaceYBetweenLine;
        const BattleSoldierSettings& s = *next.Settings();
        const float y = next.transform()->position().y;
        EXPECT_LE(y, ground - static_cast<float>(s.minDispatchLine) * space + 0.001f);
        EXPECT_GE(y, ground - static_cast<float>(s.maxDispatchLine) * space - 0.001f);
    }

    static int StageEnemyIDOf(const BattleSoldier* soldier) {
        auto* s = soldier ? dynamic_cast<const BattleEnemySoldierSettings*>(soldier->Settings()) : nullptr;
        return s ? s->stageEnemyID : 0;
    }

    // The active effect of the list standing at x (the effects are placed at their unit).
    template <class T>
    static T* ActiveEffectAt(const std::vector<engine::Ref<T>>& list, float x) {
        for (const auto& effect : list)
            if (effect && effect->gameObject()->activeSelf() && std::abs(effect->transform()->position().x - x) < 0.05f)
                return effect.Get();
        return nullptr;
    }
    template <class T>
    static int ActiveCount(const std::vector<engine::Ref<T>>& list) {
        int n = 0;
        for (const auto& effect : list)
            if (effect && effect->gameObject()->activeSelf()) ++n;
        return n;
    }

    // The drop sounds started since the play record's entry `from`.
    std::set<int> DropSoundsSince(size_t from) {
        std::set<int> out;
        const auto& played = Engine().Get<engine::AudioSystem>().Played();
        for (size_t i = from; i < played.size(); ++i)
            for (int n : {BattleDirector::OtherDropSE, BattleDirector::FollowerDropSE, BattleDirector::TreasureDropSE})
                if (played[i].clip.rfind(engine::Format("{0:D3}_", n), 0) == 0) out.insert(n);
        return out;
    }
    size_t PlayCount() { return Engine().Get<engine::AudioSystem>().Played().size(); }

    std::shared_ptr<BattleEnemySoldierSettings> model;
};

// What one kill showed: its kill index, the drops recorded so far, the icons its death effect flies
// and the drop sounds it started.
struct Kill {
    int index = 0;
    size_t drops = 0;
    std::vector<std::string> icons;
    std::set<int> sounds;
    bool deathShown = false;
};

TEST_F(UnitEvents, EachKillDropsTheRewardsOfItsIndexWithTheirIconsAndOneSoundEach) {
    StartStage();
    AddEnemy(901, 4);
    AddDrop(901, 0, ContentType::Item, "item_first");
    AddDrop(901, 1, ContentType::Follower, "follower_second");
    AddDrop(901, 1, ContentType::Item, "item_second_a");
    AddDrop(901, 1, ContentType::Item, "item_second_b");
    settings->reward.treasureReward->holdStageEnemyID = 901;
    settings->reward.treasureReward->holdStageEnemyIndex = 2;
    settings->reward.treasureReward->iconAssetURI = "assetbundle:///Items/treasure/treasure";
    BuildScene();

    std::vector<Kill> kills;
    size_t mark = PlayCount();
    director->battleSoldierManager->OnDeathEnemySoldier.Add([&](BattleSoldier* soldier, BattleEnemySoldierSettings* s) {
        if (!s || s->stageEnemyID != 901) return;
        Kill kill;
        kill.index = director->StageEnemyKillCounts().at(901) - 1;
        kill.drops = director->DropData().droppedRewards.size();
        kill.sounds = DropSoundsSince(mark);
        mark = PlayCount();
        if (auto* death = ActiveEffectAt(director->effect->DeathEffects(), soldier->transform()->position().x)) {
            kill.deathShown = true;
            for (const auto& icon : death->DropRewardEffects())
                if (icon && icon->gameObject()->activeSelf() && icon->IconRenderer() && icon->IconRenderer()->sprite)
                    kill.icons.push_back(icon->IconRenderer()->sprite->name);
        }
        kills.push_back(kill);
    });
    ASSERT_TRUE(RunUntil([&] { return kills.size() == 4; })) << "kills: " << kills.size();

    const std::vector<std::vector<std::string>> icons = {
        {"item_first"}, {"follower_second", "item_second_a", "item_second_b"}, {"treasure"}, {}};
    const std::vector<std::set<int>> sounds = {{28}, {28, 29}, {30}, {}};
    const std::vector<size_t> drops = {1, 4, 5, 5};
    for (size_t i = 0; i < kills.size(); ++i) {
        EXPECT_EQ(kills[i].index, static_cast<int>(i));
        EXPECT_TRUE(kills[i].deathShown) << "kill " << i;
        EXPECT_EQ(kills[i].icons, icons[i]) << "kill " << i;
        EXPECT_EQ(kills[i].sounds, sounds[i]) << "kill " << i;
        EXPECT_EQ(kills[i].drops, drops[i]) << "kill " << i;
    }
    EXPECT_EQ(director->DropData().droppedRewards.back(), settings->reward.treasureReward);
}

// A reincarnating enemy becomes its next form where it fell: the form is dispatched (and so
// encountered), the reincarnation effect shows instead of the death effect, and a drop it held is
// recorded without its icons and sounds.
TEST_F(UnitEvents, AnEnemyReincarnatesWhereItFellAndItsDropCountsUnseen) {
    StartStage();
    auto first = AddEnemy(902, 1);
    first->abilities = {{AbilityType::Reincarnation, {0, 0, 0, 0}}};
    first->reincarnatedStageEnemyID = 903;
    AddEnemy(903, 0);
    AddDrop(902, 0, ContentType::Item, "item_held");
    BuildScene();

    float fellAt = 0;
    float fellCollisionAt = 0;
    int deathEffectsAtFall = -1;
    size_t mark = 0;
    std::set<int> soundsAtFall;
    BattleSoldier* next = nullptr;
    std::vector<int> dispatched;
    director->OnDispatchSoldier.Add([&](BattleSoldier* soldier) { dispatched.push_back(StageEnemyIDOf(soldier)); });
    director->battleSoldierManager->OnDispatchEnemySoldier.Add([&](BattleSoldier* soldier, BattleEnemySoldierSettings* s) {
        if (s && s->stageEnemyID == 903) next = soldier;
    });
    director->battleSoldierManager->OnDamageSoldier.Add([&](Soldier* victim, const AttackData&) {
        if (victim->HP() == 0 && StageEnemyIDOf(dynamic_cast<BattleSoldier*>(victim)) == 902) mark = PlayCount();
    });
    director->battleSoldierManager->OnDeathEnemySoldier.Add([&](BattleSoldier* soldier, BattleEnemySoldierSettings* s) {
        if (!s || s->stageEnemyID != 902) return;
        fellAt = soldier->transform()->position().x;
        fellCollisionAt = soldier->CollisionPositionX();
        deathEffectsAtFall = ActiveEffectAt(director->effect->DeathEffects(), fellAt) ? 1 : 0;
        soundsAtFall = DropSoundsSince(mark);
    });
    ASSERT_TRUE(RunUntil([&] { return next != nullptr; })) << "the first form never fell";
    ExpectStandsWhereItFell(*next, fellCollisionAt, false);
    EXPECT_EQ(deathEffectsAtFall, 0) << "no death effect for a unit that reincarnates";
    EXPECT_NE(ActiveEffectAt(director->effect->ReincarnateEffects(), fellCollisionAt), nullptr);
    EXPECT_EQ(SEPlays(BattleEffect::ReincarnateSE), 1);
    EXPECT_TRUE(soundsAtFall.empty()) << "the held drop's sound is not played";
    ASSERT_EQ(director->DropData().droppedRewards.size(), 1u) << "the held drop still counts";
    EXPECT_EQ(std::count(dispatched.begin(), dispatched.end(), 903), 1) << "the next form is a dispatch";

    // The next form dies as a plain unit.
    ASSERT_TRUE(RunUntil([&] { return director->StageEnemyKillCounts().count(903) > 0; }));
    ASSERT_TRUE(director->EndRecord() == std::nullopt);
    director->RetireBattle();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].encounteredStageEnemyIDs, (std::vector<int>{902, 903}));
}

// A reincarnating follower becomes the follower setting it names, where it fell.
TEST_F(UnitEvents, AFollowerReincarnatesIntoTheSettingItNames) {
    StartStage({1, 4}, 1, false);
    ASSERT_GE(settings->follower.soldierList.size(), 2u);
    auto& first = settings->follower.soldierList[0];
    auto& second = settings->follower.soldierList[1];
    first->hp = 1;
    first->dispatchCost = 10;
    first->abilities = {{AbilityType::Reincarnation, {0, 0, 0, 0}}};
    first->reincarnatedFollowerSoldierSettingsID = second->settingsID;
    second->isDispatchConditionMatched = false;  // auto-play sends only the first
    AddEnemy(904, 0);
    auto attacker = AddEnemy(905, 20, 0.5f, 3.0f);
    attacker->hp = 100000;
    BuildScene();

    float fellCollisionAt = 0;
    int falls = 0;
    bool deathShown = false;
    BattleSoldier* next = nullptr;
    director->battleSoldierManager->OnDeathFollowerSoldier.Add([&](BattleSoldier* soldier, BattleFollowerSoldierSettings* s) {
        if (s != first.get()) return;
        ++falls;
        fellCollisionAt = soldier->CollisionPositionX();
        deathShown = ActiveEffectAt(director->effect->DeathEffects(), soldier->transform()->position().x) != nullptr;
    });
    int dispatchedSecond = 0;
    director->battleSoldierManager->OnDispatchFollowerSoldier.Add([&](BattleSoldier* soldier, BattleFollowerSoldierSettings* s) {
        if (s != second.get()) return;
        ++dispatchedSecond;
        next = soldier;
    });
    // The first follower is sent by its dispatch button as soon as it can be paid.
    DispatchButtonController* button = director->ui->dispatchButtonUI->GetDispatchButton(0);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(RunUntil([&] { return button->button->IsInteractable(); }, 6000)) << "never affordable";
    ASSERT_TRUE(Tap(button->button));
    ASSERT_TRUE(RunUntil([&] { return next != nullptr; })) << "the follower never fell";
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(dispatchedSecond, 1);
    ExpectStandsWhereItFell(*next, fellCollisionAt, true);
    EXPECT_FALSE(deathShown);
    EXPECT_NE(ActiveEffectAt(director->effect->ReincarnateEffects(), fellCollisionAt), nullptr);
}

// A unit with the wicked play strikes once more as it falls: a last hit of a0 % of its first attack's
// power over [a1, a2] hundredths of a world unit ahead, and the effect of id a3 where it stood.
TEST_F(UnitEvents, AWickedEnemyStrikesOnceMoreAsItFalls) {
    StartStage();
    auto wicked = AddEnemy(906, 1);
    wicked->abilities = {{AbilityType::WickedPlay, {250, 0, 100000, 2}}};
    BuildScene();

    BattleSoldier* victim = nullptr;
    int firstPower = 0;
    int maxHits = 0;
    float fellCollisionAt = 0;
    std::vector<AttackData> lastHits;
    director->battleSoldierManager->OnDamageSoldier.Add([&](Soldier* hit, const AttackData& attack) {
        auto* soldier = dynamic_cast<BattleSoldier*>(hit);
        if (!victim && soldier && StageEnemyIDOf(soldier) == 906 && hit->HP() == 0) {
            victim = soldier;
            fellCollisionAt = soldier->CollisionPositionX();
            ASSERT_FALSE(soldier->AttackSchedules().empty());
            firstPower = soldier->AttackSchedules().front().power;
            maxHits = soldier->AttackSchedules().front().maxHitCount;
        }
        if (victim && attack.owner.Get() == victim && hit->IsFollower()) lastHits.push_back(attack);
    });
    ASSERT_TRUE(RunUntil([&] { return !lastHits.empty(); }, 6000)) << (victim ? "the last hit struck nobody" : "it never fell");
    EXPECT_EQ(lastHits[0].power, static_cast<int>(std::floor(firstPower * 2.5f)));
    EXPECT_EQ(lastHits[0].flags, 0);
    EXPECT_EQ(lastHits[0].maxHitCount, maxHits);
    EXPECT_NEAR(lastHits[0].rangePositionX.max - lastHits[0].rangePositionX.min, 1000.0f, 0.01f);
    auto* effect = ActiveEffectAt(director->effect->WickedPlayEffects(), fellCollisionAt);
    ASSERT_NE(effect, nullptr);
    ASSERT_GE(effect->CurrentEffectPattern(), 0);
    EXPECT_EQ(effect->effectPatterns[static_cast<size_t>(effect->CurrentEffectPattern())].ID, 2);
    EXPECT_EQ(SEPlays(BattleEffect::WickedPlaySE), 1);
}

// The boss's arrival: the boss widget with its gauge in stocks, and its music, at once or, while the
// special runs, when the special ends; the widget goes when the boss falls.
struct BossCase {
    const char* name;
    bool specialRunning;
};

class BossArrival : public UnitEvents, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossArrival, ShowsTheGaugeAndPlaysTheBossMusicUnlessTheSpecialRuns) {
    const bool special = GetParam().specialRunning;
    StartStage();
    auto boss = AddEnemy(907, 1, 3.0f);
    boss->isBoss = true;
    boss->hp = 1200;
    boss->bossHPBarSplitCount = 4;
    boss->bossBGMRequestName = "BGM_010";
    settings->hyakki.executable = true;
    settings->hyakki.duration = 8;
    settings->stage.bgmRequestName = "BGM_011";
    const std::string stageMusic = settings->stage.bgmRequestName;
    const std::string specialMusic = AudioRequestNames::BGM(Hyakki::kBGM);
    for (const std::string& key : {stageMusic, specialMusic, boss->bossBGMRequestName}) AddMusic(key);
    AudioPlayer* player = AudioPlayer::Instance();
    player->SetTagLimit("BGM", 1, TagLimitType::Override);  // one music at a time, as the game sets it
    BuildScene();
    ASSERT_TRUE(player->IsPlaying(stageMusic));
    Hyakki* hyakki = director->Battle()->GetModule<Hyakki>();
    if (special) {
        ASSERT_TRUE(Tap(director->ui->hyakkiButton));
        ASSERT_TRUE(hyakki->IsDoing());
    }

    BattleSoldier* shown = nullptr;
    director->battleSoldierManager->OnDispatchBoss.Add([&](BattleSoldier* soldier) { shown = soldier; });
    ASSERT_TRUE(RunUntil([&] { return shown != nullptr; }, 600)) << "no boss";
    BossUI* widget = director->ui->bossUI.Get();
    EXPECT_TRUE(Shown(widget->hpGaugeRoot));
    EXPECT_EQ(widget->HPGaugeQuantity(), 300);
    EXPECT_EQ(widget->ShownStockIconCount(), 3) << "full HP: three stocks beyond the one being worn down";
    EXPECT_EQ(director->CurrentBGMRequestName(), "BGM_010");
    EXPECT_EQ(player->IsPlaying("BGM_010"), !special);
    EXPECT_EQ(player->IsPlaying(specialMusic), special) << "the special's music goes on under the boss";
    EXPECT_FALSE(player->IsPlaying(stageMusic));
    EXPECT_EQ(hyakki->IsDoing(), special);

    if (special) {
        ASSERT_TRUE(RunUntil([&] { return !hyakki->IsDoing(); }, 1000));
        EXPECT_TRUE(player->IsPlaying("BGM_010")) << "the boss's music comes when the special ends";
        EXPECT_FALSE(player->IsPlaying(specialMusic));
    }

    // The gauge follows the boss's hits: the stock being worn down, and the stocks beyond it.
    ASSERT_TRUE(RunUntil([&] { return shown->HP() < 1200 && shown->HP() > 0 && shown->HP() % 300 != 0; }, 3000))
        << "the boss was not hit";
    const int hp = shown->HP();
    EXPECT_FLOAT_EQ(widget->hpGauge->value(), static_cast<float>(hp % 300) / 300.0f);
    EXPECT_EQ(widget->ShownStockIconCount(), hp / 300);

    ASSERT_TRUE(RunUntil([&] { return director->StageEnemyKillCounts().count(907) > 0; })) << "the boss did not fall";
    EXPECT_FALSE(Shown(widget->hpGaugeRoot));
    director->RetireBattle();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].didExecuteHyakki, special);
}

// A second boss takes the gauge over: hits on the first boss, still on the field, no longer move it.
TEST_F(UnitEvents, TheGaugeFollowsOnlyTheBossThatArrivedLast) {
    StartStage();
    auto first = AddEnemy(907, 1, 1.0f);
    first->isBoss = true;
    first->hp = 1000000;
    first->bossHPBarSplitCount = 4;
    auto second = AddEnemy(908, 1, 6.0f);
    second->isBoss = true;
    second->hp = 1000000;
    second->bossHPBarSplitCount = 5;
    BuildScene();

    std::vector<BattleSoldier*> bosses;
    director->battleSoldierManager->OnDispatchBoss.Add([&](BattleSoldier* soldier) { bosses.push_back(soldier); });
    BossUI* widget = director->ui->bossUI.Get();
    int hitsOnFirst = 0;
    director->battleSoldierManager->OnDamageSoldier.Add([&](Soldier* hit, const AttackData&) {
        if (bosses.size() == 2 && hit == bosses[0]) ++hitsOnFirst;
    });
    // After each frame the gauge shows the second boss's HP, whoever was hit.
    int wrongGauges = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (bosses.size() != 2) return false;
        const int hp = bosses[1]->HP();
        const int q = widget->HPGaugeQuantity();
        const float expected = hp % q == 0 ? 1.0f : static_cast<float>(hp % q) / static_cast<float>(q);
        if (std::abs(widget->hpGauge->value() - expected) > 1e-6f) ++wrongGauges;
        return hitsOnFirst >= 3;
    }, 6000)) << "bosses " << bosses.size() << ", hits on the first " << hitsOnFirst;
    EXPECT_EQ(widget->HPGaugeQuantity(), 200000) << "the second boss's stocks";
    EXPECT_EQ(wrongGauges, 0) << "the gauge showed the first boss's HP";
}

INSTANTIATE_TEST_SUITE_P(Special, BossArrival,
                         ::testing::Values(BossCase{"Idle", false}, BossCase{"Running", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
