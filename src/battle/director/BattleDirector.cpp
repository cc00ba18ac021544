/*
 * Runs one battle from its settings to its reported end. Initialize must come first, because it
 * stores the settings and subscribes to the soldier and HUD events; BeginBattle then builds the
 * modules and UpdateBattle steps them. From there much of the control arrives through events:
 * deaths feed money, kill counts and drops, and the end comes through FinishBattle or
 * RetireBattle, where battleFinished lets only the first one in. A loss stays open until the lose
 * screen's callbacks either report the failure or continue the battle, which clears that flag
 * again.
 */
#include "battle/director/BattleDirector.h"

#include <algorithm>
#include <cmath>

#include "battle/director/ResultLoseUI.h"
#include "battle/director/ResultWinUI.h"
#include "battle/engine/AnimationTimeline.h"
#include "battle/engine/AnimatorTimeline.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleCamera.h"
#include "battle/engine/BattleCameraInput.h"
#include "battle/engine/ParticleSystemTimeline.h"
#include "battle/engine/SkeletonPlayerTimeline.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/hud/BattleUI.h"
#include "battle/hud/DispatchButtonUISwapInput.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/BattleResultData.h"
#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/BattleScoreCalculator.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/BattleSound.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/Hyakki.h"
#include "battle/rules/HyakkiBackground.h"
#include "battle/rules/HyakkiSoldierManager.h"
#include "battle/rules/Sniper.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "battle/rules/SoldiersBase.h"
#include "battle/rules/SuspendedBattle.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "battle/scene/BattleEffect.h"
#include "battle/scene/StretchableBackground.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/LegacyAnimation.h"
#include "engine/ParticleSystem.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "framework/SkeletonPlayer.h"
#include "net/API.h"
#include "net/Endpoints.h"

namespace game {

namespace {
// Picks out the modules that ShowWin leaves enabled when it turns the others off.
bool IsSoldierManagerOrHyakki(IBattleModule* module) {
    return dynamic_cast<game::SoldierManager*>(module) || dynamic_cast<game::Hyakki*>(module);
}
}  // namespace

// Stores what BeginBattle reads later and hooks up the events before the battle is built. The
// settings are shared, but the preloader is kept as a raw pointer and has to stay alive as long as
// the director uses it.
void BattleDirector::Initialize(std::shared_ptr<BattleSceneSettings> settings_, BattleAssetPreloader* assetPreloader_) {
    settings = std::move(settings_);
    assetPreloader = assetPreloader_;
    // Both scene objects start hidden. PrepareSniper shows the figure again, while the bullet
    // template stays hidden and only its copy is ever fired.
    if (sniperSkeletonPlayer) sniperSkeletonPlayer->gameObject()->SetActive(false);
    if (originalSniperBullet) originalSniperBullet->gameObject()->SetActive(false);

    BattleSoldierManager* soldiers = battleSoldierManager.Get();
    soldiers->Initialize();
    soldiers->OnFinishBattle.Add([this](bool win) { FinishBattle(win); });
    soldiers->OnDispatchFollowerSoldier.Add(
        [this](BattleSoldier* s, BattleFollowerSoldierSettings* f) { OnDispatchFollowerSoldier(s, f); });
    soldiers->OnDeathFollowerSoldier.Add(
        [this](BattleSoldier* s, BattleFollowerSoldierSettings* f) { OnDeathFollowerSoldier(s, f); });
    soldiers->OnDispatchEnemySoldier.Add(
        [this](BattleSoldier* s, BattleEnemySoldierSettings* e) { OnDispatchEnemySoldier(s, e); });
    soldiers->OnDeathEnemySoldier.Add([this](BattleSoldier* s, BattleEnemySoldierSettings* e) { OnDeathEnemySoldier(s, e); });
    soldiers->OnDamageSoldier.Add([this](Soldier* s, const AttackData& a) { OnDamageSoldier(s, a); });
    soldiers->OnDispatchBoss.Add([this](BattleSoldier* s) { OnDispatchBoss(s); });
    soldiers->OnDeathBoss.Add([this](BattleSoldier*) {
        if (ui) ui->HideBossUI();
    });

    if (ui) {
        ui->Initialize();
        ui->OnRetireBattle.Add([this] { RetireBattle(); });
        ui->OnChangeSpeedUpEnabled.Add([this](bool enabled) { OnChangeSpeedUpEnabled(enabled); });
        ui->OnChangeAutoPlayEnabled.Add([this](bool enabled) { OnChangeAutoPlayEnabled(enabled); });
        // Pausing works through the clock's scale alone: UpdateBattle keeps running and the HUD
        // keeps refreshing.
        ui->OnPause.Add([this] { PauseTimeScale(); });
        ui->OnResume.Add([this] { ResetTimeScale(); });
    }
    if (resultWinUI) resultWinUI->Initialize();
    if (resultLoseUI) resultLoseUI->Initialize();
    if (effect) effect->Initialize();
}

// Builds the battle in an order that later steps rely on: the soldier side comes before the
// modules that take soldierManager, the background before the special's background that is
// initialized with it, and the factory before the orders added to it. Begin() comes near the end
// because UpdateBattle does nothing until HasBegun() holds.
void BattleDirector::BeginBattle() {
    game::Battle* b = battle.Get();
    // 1. The engine over the field, its clock taking every kind of timeline.
    b->Prepare(settings->stage.fieldLength);
    // Each rule pairs a component type with the timeline class for it, so the rules are in place
    // before the first AddTarget hands objects to the clock.
    TimeKeeper* keeper = b->TimeKeeper();
    keeper->AddTimelineAddingRule<engine::Animator, AnimatorTimeline>();
    keeper->AddTimelineAddingRule<engine::Animation, AnimationTimeline>();
    keeper->AddTimelineAddingRule<engine::ParticleSystem, ParticleSystemTimeline>();
    keeper->AddTimelineAddingRule<SkeletonPlayer, SkeletonPlayerTimeline>();
    if (effect) keeper->AddTarget(effect->transform(), false);

    // 2. The soldier side: bases, pools, the enemy schedules.
    BattleSoldierManager* soldiers = battleSoldierManager.Get();
    soldiers->Prepare(b, assetPreloader, settings->follower, settings->enemy);
    soldierManager = soldiers->SoldierManager();

    // 3. The camera opens on the player's base.
    const float right = spaceOfBaseBack;
    // The field extends to the left of the player's base. With a fieldLength of 20, right is 3 and
    // left is -23, which leaves 3 units behind each base.
    const float left = -settings->stage.fieldLength - right;
    if (battleCamera) {
        battleCamera->Setup(left, right);
        battleCamera->SetMinOrhographicSize();
        battleCamera->ScrollTo(battleCamera->RightEdge());
    }

    // 4. and 5. The stage background stretched over the field, and its weather.
    const float width = (right - left) + backgroundMargin;
    // Half the span counted from the left edge: with right 3 and left -23 that is 13 - 23 = -10,
    // the centre of a field 20 long. backgroundMargin widens the picture without moving this
    // centre.
    const float middle = (right - left) * 0.5f + (battleCamera ? battleCamera->LeftEdge() : left);
    // A background from an earlier BeginBattle is removed before its replacement is made.
    if (background) engine::Destroy(background.Get());
    // The ID is padded with zeros to five digits, so background 12 is looked up as
    // BG_00012/BG_00012.
    const std::string backgroundURI =
        engine::Format("assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}", settings->stage.backgroundID, settings->stage.backgroundID);
    if (engine::GameObject* templ = assetPreloader ? assetPreloader->Get<engine::GameObject>(backgroundURI) : nullptr) {
        engine::GameObject* g = engine::Instantiate(templ, b->transform());
        background = g;
        auto* stretch = g->GetComponent<StretchableBackground>();
        if (!stretch) stretch = g->AddComponent<StretchableBackground>();
        stretch->Stretch(width);
        g->transform()->localScale = engine::Vector3(1, 1, 1);
        engine::Vector3 p = g->transform()->position();
        // Only x is replaced; height and depth stay as the instance has them.
        g->transform()->SetPosition(engine::Vector3(middle, p.y, p.z));
    }
    // An ID of 0 stands for a stage without weather.
    if (settings->stage.backgroundWeatherID != 0 && assetPreloader) {
        const std::string weatherURI = engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Weather_{1:D3}",
                                                      settings->stage.backgroundWeatherID, settings->stage.backgroundWeatherID);
        if (engine::GameObject* templ = assetPreloader->Get<engine::GameObject>(weatherURI)) {
            engine::GameObject* g = engine::Instantiate(templ, b->transform());
            weather = g;
            if (auto* stretch = g->GetComponent<StretchableBackground>()) stretch->Stretch(width);
            g->transform()->localScale = engine::Vector3(1, 1, 1);
            // The weather sits exactly where the background is; without one it falls back to the
            // middle of the field at height and depth 0.
            engine::Vector3 at = background ? background->transform()->position() : engine::Vector3(middle, 0, 0);
            g->transform()->SetPosition(at);
            keeper->AddTarget(g->transform(), true);
        }
    }

    // 6. and 7. The special's troop, background and module.
    if (hyakkiSoldierManager)
        hyakkiSoldierManager->Initialize(soldierManager, soldiers->FollowerSoldiersBase()->transform()->position(),
                                         settings->consts->Hyakki().soldier);
    if (hyakkiBackground) {
        hyakkiBackground->Initialize(background.Get());
        hyakkiBackground->Stretch(width, middle);
        keeper->AddTarget(hyakkiBackground->transform(), false);
    }
    hyakki = b->AddModule<game::Hyakki>();
    // The module is added even when the settings do not allow the special; only its enabled state
    // differs, so hyakki can be used below without a check.
    hyakki->SetModuleEnabled(settings->hyakki.executable);
    hyakki->Initialize(settings->hyakki.duration, settings->hyakki.requiredMoonStamina, hyakkiBackground.Get(),
                       hyakkiSoldierManager.Get());
    // Remembered for the end report, which may be raised long after the special is over.
    hyakki->OnExecute.Add([this] { didExecuteHyakki = true; });
    // Plays whichever track is current by then. A boss that arrived during the special has only
    // changed the stored name, so its music starts here.
    hyakki->OnComplete.Add([this] { PlayCurrentBGM(true); });

    // 8. The factory and its upgrade steps.
    BarrackSetup factory = AddBarrack(*b, settings->barrack);
    barrack = factory.barrack;
    upgradeOrder = factory.upgradeOrder;

    // 9. One dispatch order per follower shown on a button, in list order.
    std::vector<std::shared_ptr<SoldierDispatchOrder>> autoPlayOrders;
    dispatchOrders.clear();
    for (const auto& unit : settings->follower.soldierList) {
        // Units without a button are skipped, so positions in dispatchOrders are not those in
        // soldierList: if the second of three units is hidden, the third one's order has index 1.
        if (!unit || !unit->canDisplayDispatchUI) continue;
        auto order = soldiers->CreateSoldierDispatchOrder(unit);
        order->Cooldown().OnFinish.Add([] { BattleSound::PlaySE(DispatchReadySE); });
        barrack->AddOrder(order);
        // Kept for ContinueBattle, which finishes every one of these cooldowns.
        dispatchOrders.push_back(order);
        // Auto-play gets a narrower list than the HUD: a follower whose dispatch condition is not
        // matched still has an order, but the agent never receives it.
        if (unit->isDispatchConditionMatched) autoPlayOrders.push_back(order);
    }

    // 10. Auto-play.
    autoPlayAgent = b->AddModule<game::AutoPlayAgent>();
    autoPlayAgent->SetModuleEnabled(settings->autoPlayEnabled);
    autoPlayAgent->Initialize(autoPlayOrders, settings->follower.soldierBase.maxSoldierCount);

    // 11. The cannon.
    cannon = b->AddModule<game::Cannon>();
    cannon->Initialize(settings->cannon.power, settings->cannon.cooldownSeconds, cannonAnimationEventReceiver.Get(),
                       cannonGroundEffect.Get());
    if (cannonAnimationEventReceiver) keeper->AddTarget(cannonAnimationEventReceiver->transform(), false);
    if (cannonGroundEffect) keeper->AddTarget(cannonGroundEffect->transform(), false);

    // 12. and 13. The speed switch, and the money-max item's factory at its top level, unpaid.
    speedUpEnabled = settings->speedUpEnabled;
    // Runs one Execute per remaining step: from index 2 with a length of 5 it runs three times.
    // The start index is read once, so a change of SettingsIndex() inside Execute does not alter
    // the count.
    if (settings->item.MoneyMaxEnabled())
        for (int i = upgradeOrder->SettingsIndex(); i < upgradeOrder->SettingsLength(); ++i) upgradeOrder->Execute(*barrack);

    // 14. The sniper item.
    if (settings->item.SniperEnabled()) PrepareSniper();

    // 15. to 18.
    dropData = BattleDropData();
    if (ui) ui->Reset(b, *settings, assetPreloader);
    currentBGMRequestName = settings->stage.bgmRequestName;
    PlayCurrentBGM(false);
    // Emptied before Begin(), so that kill numbering starts at 0 for each stage enemy;
    // OnDeathEnemySoldier compares those numbers with the rewards' indices.
    stageEnemyKillCounts.clear();
    encounteredStageEnemyIDs.clear();
    encountered.clear();
    battleFinished = false;
    endRecord.reset();

    // 19.
    ResetTimeScale();
    // The clock's scale is already set at this point, so the battle starts at the chosen speed.
    b->Begin();
    if (ui) ui->Refresh();
}

// Builds nothing when the scene lacks the figure or the bullet template. Otherwise it adds the
// module that decides when to fire and a single hidden bullet, which OnFireSnipersBullet uses
// again for every shot.
void BattleDirector::PrepareSniper() {
    if (!sniperSkeletonPlayer || !originalSniperBullet) return;
    const BattleConsts::FollowerConsts& follower = settings->consts->follower;
    sniper = battle->AddModule<game::Sniper>();
    sniper->SetModuleEnabled(true);
    // The condition passed in holds from two counted enemies upwards; with a count of one it is
    // false.
    sniper->Initialize(sniperSkeletonPlayer.Get(), follower.sniperAttackCooldownSeconds,
                       [this] { return soldierManager && soldierManager->EnemySoldiersCount() > 1; });
    sniper->OnFire.Add([this](engine::Vector3 position) { OnFireSnipersBullet(position); });

    // The one bullet of the battle: 1 HP, never hit, a twentieth of the follower base's HP on the first
    // unit it reaches; then it dies without knockback and goes back under the figure, hidden.
    engine::Transform* figure = sniperSkeletonPlayer->transform();
    engine::GameObject* copy = engine::Instantiate(originalSniperBullet->gameObject(), figure);
    copy->SetActive(false);
    SniperBulletSoldier* bullet = copy->GetComponent<SniperBulletSoldier>();
    sniperBullet = bullet;
    bullet->SetMaxHP(1);
    bullet->SetHP(1);
    bullet->SetMoveSpeedPerSeconds(follower.sniperBulletMoveSpeedPerSeconds);
    // The player's base is at the right end of the field, so a shot at the enemy side travels
    // left.
    bullet->SetGotoLeft(true);
    bullet->SetIsIgnoring(true);
    bullet->SetCollisionOffsetX(1);
    bullet->SetDetectableRange(Range(0, 1));
    bullet->SetAttackRange(Range(0, 1));
    // The power is worked out once from the settings: a follower base with 10000 HP gives a shot
    // of 500, whatever damage the base has taken since.
    bullet->SetAttackSchedules(
        {{0.001f, Range(0, 1), settings->follower.soldierBase.hp / 20, 1, ToInt(AttackDataFlags::Sniper)}});
    bullet->SetAttackTargetAttributeFlags(ToInt(BattleSoldierAttribute::All));
    // Ends the attack first and then kills the bullet. The handler below reacts to the Dead status
    // by taking it off the lane and hiding it, so no clean-up is done here.
    bullet->OnAttack.Add([this](Soldier*, int) {
        if (!sniperBullet) return;
        sniperBullet->FinishAttacking();
        sniperBullet->Kill(false);
    });
    // Other status changes pass through untouched. The references are checked again because this
    // can run at any later point of the battle.
    bullet->OnStatusChanged.Add([this](Soldier*, SoldierStatus, SoldierStatus status) {
        if (status != SoldierStatus::Dead || !sniperBullet || !soldierManager || !sniperSkeletonPlayer) return;
        soldierManager->Deregister(sniperBullet.Get(), sniperSkeletonPlayer->transform());
        sniperBullet->gameObject()->SetActive(false);
    });
    battle->TimeKeeper()->AddTarget(figure, true);
    sniperSkeletonPlayer->gameObject()->SetActive(true);
}

void BattleDirector::OnFireSnipersBullet(engine::Vector3 position) {
    if (!sniperBullet || !soldierManager) return;
    // There is one bullet: a shot while it still flies takes it off the lane and fires it anew.
    const std::vector<Soldier*>& followers = soldierManager->FollowerSoldierList();
    // The bullet is registered as a follower, so finding it in this list means the last shot has
    // not ended. It must leave the list before it is registered again below.
    if (std::find(followers.begin(), followers.end(), sniperBullet.Get()) != followers.end())
        soldierManager->Deregister(sniperBullet.Get(), sniperSkeletonPlayer->transform());
    // The previous shot ended in Kill(), so the HP goes back to its maximum of 1 before the bullet
    // returns to the lane.
    sniperBullet->SetHP(sniperBullet->MaxHP());
    sniperBullet->transform()->SetPosition(position);
    sniperBullet->gameObject()->SetActive(true);
    soldierManager->Register(sniperBullet.Get(), true);
    sniperBullet->SetIsIgnoring(true);
}

// Does nothing before the battle has begun. While the lose screen waits for a choice the battle
// itself is not stepped, yet the HUD and the effects are still updated. The effects take the
// clock's scaled delta, so the speed switch affects them as well.
void BattleDirector::UpdateBattle() {
    game::Battle* b = battle.Get();
    if (!b || !b->HasBegun()) return;
    if (!isContinueConfirming) b->UpdateBattle();
    if (ui) ui->Refresh();
    if (effect) effect->UpdateEffects(b->TimeKeeper()->ScaledDeltaTime());
}

void BattleDirector::SetInputsEnabled(bool enabled) {
    if (battleCameraInput) battleCameraInput->SetEnabled(enabled);
    if (dispatchButtonUISwapInput) dispatchButtonUISwapInput->SetEnabled(enabled);
}

// Serves as the start, the resume and the way a new speed is applied: the scale becomes 2 with the
// speed-up and 1 without it, and the inputs are turned on in either case.
void BattleDirector::ResetTimeScale() {
    if (battle && battle->TimeKeeper()) battle->TimeKeeper()->SetScale(speedUpEnabled ? 2.0f : 1.0f);
    SetInputsEnabled(true);
}

// speedUpEnabled is left alone, so ResetTimeScale can return to the speed chosen before the pause.
void BattleDirector::PauseTimeScale() {
    if (battle && battle->TimeKeeper()) battle->TimeKeeper()->SetScale(0);
    SetInputsEnabled(false);
}

void BattleDirector::OnChangeSpeedUpEnabled(bool enabled) {
    speedUpEnabled = enabled;
    ResetTimeScale();
}

void BattleDirector::OnChangeAutoPlayEnabled(bool enabled) {
    if (autoPlayAgent) autoPlayAgent->SetModuleEnabled(enabled);
}

// An empty request name leaves the music as it is. skipIntro is true only when the track is taken
// up again after the special.
void BattleDirector::PlayCurrentBGM(bool skipIntro) {
    if (currentBGMRequestName.empty()) return;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(currentBGMRequestName, skipIntro);
}

// The event goes out before the settings are checked, so listeners hear of every dispatch reported
// here. An effect ID of 0 means none is played.
void BattleDirector::OnDispatchFollowerSoldier(BattleSoldier* soldier, BattleFollowerSoldierSettings* s) {
    OnDispatchSoldier.Invoke(soldier);
    if (s && s->dispatchEffectID != 0 && effect) effect->PlayDispatch(soldier);
}

void BattleDirector::OnDispatchEnemySoldier(BattleSoldier* soldier, BattleEnemySoldierSettings* s) {
    OnDispatchSoldier.Invoke(soldier);
    if (!s) return;
    if (s->dispatchEffectID != 0 && effect) effect->PlayDispatch(soldier);
    // The set filters out repeats while the vector keeps the order of first appearance for the end
    // report: dispatches of 7, 3, 7 are recorded as 7, 3.
    if (encountered.insert(s->stageEnemyID).second) encounteredStageEnemyIDs.push_back(s->stageEnemyID);
}

// Puts a fresh body with the next form's settings on the side of the fallen unit. Returns null and
// changes no lane when those settings were not found or no body is available. The settings are
// moved into the body, so next is spent after the dispatch is prepared.
BattleSoldier* BattleDirector::Reincarnate(BattleSoldier* dead, bool isFollower, std::shared_ptr<BattleSoldierSettings> next) {
    if (!next || !battleSoldierManager) return nullptr;
    BattleSoldier* body = battleSoldierManager->UseBattleSoldier();
    if (!body) return nullptr;
    // A dispatch places a unit's collision point at the given x and its dispatch line below the given
    // ground line: the next form takes the fallen unit's collision point on its side's ground line.
    SoldiersBase* base = isFollower ? battleSoldierManager->FollowerSoldiersBase() : battleSoldierManager->EnemySoldiersBase();
    // Taken for its z only: the next form keeps the fallen unit's depth, while x and y come from
    // the collision point and the base.
    const engine::Vector3 fell = dead->transform()->position();
    body->PrepareDispatching(isFollower,
                             engine::Vector3(dead->CollisionPositionX(), base ? base->transform()->position().y : 0, fell.z),
                             std::move(next));
    soldierManager->Register(body, isFollower);
    if (effect) effect->PlayReincarnate(dead);
    return body;
}

// A follower that reincarnates is replaced instead of getting the death effect. Fallen followers
// carry no drops, hence the null lists.
void BattleDirector::OnDeathFollowerSoldier(BattleSoldier* soldier, BattleFollowerSoldierSettings* s) {
    if (s && s->HasAbility(AbilityType::Reincarnation)) {
        Reincarnate(soldier, true, settings->follower.FindFollowerSoldierSettings(s->reincarnatedFollowerSoldierSettingsID));
        return;
    }
    if (effect) effect->PlayDeath(soldier, nullptr, nullptr, false);
}

// Books money, kill number and drops in that order, and only then looks at reincarnation, so an
// enemy that comes back in another form has already paid out for this one.
void BattleDirector::OnDeathEnemySoldier(BattleSoldier* soldier, BattleEnemySoldierSettings* s) {
    if (!s) return;
    // Rounded down after the rate is applied: 15 money at a rate of 1.5 is 22.5 and pays 22.
    if (barrack) barrack->IncreaseMoney(std::floor(static_cast<float>(s->dropMoney) * soldier->DropMoneyRate()));
    // k is the number of earlier kills of the same stage enemy, because the count is raised after
    // it is read. The third such kill gets k = 2 and matches rewards whose stageEnemyIndex is 2.
    const int k = stageEnemyKillCounts[s->stageEnemyID]++;

    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    std::vector<std::string> sounds;
    // Gathers what the death effect shows and plays. Icons are added per reward, but a sound
    // already in the list is not added again: two drops with the same sound give two icons and one
    // sound.
    auto collect = [&](const RewardDetail& reward, int se) {
        if (assetPreloader && !reward.iconAssetURI.empty())
            if (auto sprite = assetPreloader->Get<engine::Sprite>(reward.iconAssetURI)) sprites.push_back(sprite);
        std::string sound = AudioRequestNames::SE(se);
        if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end()) sounds.push_back(sound);
    };
    // The loop goes on after a match, so several rewards can drop from the same kill.
    for (const auto& reward : settings->reward.enemyRewards) {
        if (!reward || reward->stageEnemyID != s->stageEnemyID || reward->stageEnemyIndex != k) continue;
        dropData.AddDroppedReward(reward);
        collect(*reward, reward->contentType == ContentType::Follower ? FollowerDropSE : OtherDropSE);
    }
    const auto& treasure = settings->reward.treasureReward;
    // A holder ID of 0 means that no enemy carries the treasure; it is tested first so that 0 is
    // never compared as a real ID.
    if (treasure && treasure->holdStageEnemyID != 0 && treasure->holdStageEnemyID == s->stageEnemyID &&
        treasure->holdStageEnemyIndex == k) {
        dropData.AddDroppedReward(treasure);
        collect(*treasure, TreasureDropSE);
    }
    if (s->HasAbility(AbilityType::Reincarnation)) {
        Reincarnate(soldier, false, settings->enemy.FindEnemySoldierSettings(s->reincarnatedStageEnemyID));
        return;
    }
    // The last argument tells the effect that this enemy paid more than its normal money, that is,
    // at a rate above 1.
    if (effect) effect->PlayDeath(soldier, &sprites, &sounds, soldier->DropMoneyRate() > 1);
}

// Every reported hit gets its effect, but the rest applies only to a blow that leaves the victim
// at 0 HP. A BattleSoldier with the WickedPlay ability then makes one last attack, built from its
// own first attack schedule.
void BattleDirector::OnDamageSoldier(Soldier* victim, const AttackData&) {
    if (!victim) return;
    if (effect) effect->PlayHit(victim);
    if (victim->HP() != 0) return;
    auto* soldier = dynamic_cast<BattleSoldier*>(victim);
    if (!soldier || !soldier->Settings()) return;
    const auto* ability = soldier->Settings()->FindAbility(AbilityType::WickedPlay);
    // Without a schedule there is no power to scale, so the unit falls without a last attack.
    if (!ability || soldier->AttackSchedules().empty()) return;
    const Soldier::AttackSchedule& first = soldier->AttackSchedules().front();
    // The arguments are percentages: Arg(0) scales the power, Arg(1) and Arg(2) give the range in
    // hundredths. A power of 250 with arguments 150, 50 and 400 becomes an attack of 375 over a
    // range of 0.5 to 4. Arg(3) goes only to the effect.
    AttackData last = soldier->CreateAttackData(
        Range(static_cast<float>(ability->Arg(1)) / 100.0f, static_cast<float>(ability->Arg(2)) / 100.0f),
        static_cast<int>(std::floor(static_cast<float>(first.power) * static_cast<float>(ability->Arg(0)) / 100.0f)),
        first.maxHitCount, 0);
    // The attack is entered for the fallen unit's own side.
    soldierManager->AddAttackData(last, soldier->IsFollower());
    if (effect) effect->PlayWickedPlay(soldier, ability->Arg(3));
}

void BattleDirector::OnDispatchBoss(BattleSoldier* soldier) {
    auto* s = soldier ? dynamic_cast<BattleEnemySoldierSettings*>(soldier->Settings()) : nullptr;
    if (s && !s->bossBGMRequestName.empty()) {
        // The name is replaced even if playback has to wait for the special to end. ContinueBattle
        // plays the stored name too, so the boss track returns after a continue.
        currentBGMRequestName = s->bossBGMRequestName;
        if (!hyakki || !hyakki->IsDoing()) PlayCurrentBGM(false);
    }
    if (ui) ui->ShowBossUI(soldier);
}

// The record is stored before the event is raised, so a listener that asks for EndRecord() already
// sees this end. Without a clock the time is reported as 0.
void BattleDirector::RaiseBattleEnd(StageEndStatus status, int score) {
    const float time = battle && battle->TimeKeeper() ? battle->TimeKeeper()->ScaledTime() : 0;
    endRecord = BattleEndRecord{status, time, score, didExecuteHyakki, encounteredStageEnemyIDs};
    OnBattleEnd.Invoke(status, time, score, didExecuteHyakki, encounteredStageEnemyIDs);
}

// The flag is set before anything else, so a second finish or a retire during the closing steps is
// ignored. A win reports its end at once in ShowWin, while a loss reports nothing until the player
// gives up.
void BattleDirector::FinishBattle(bool win) {
    if (battleFinished) return;
    battleFinished = true;
    if (ui) ui->HideInteractiveUI();
    if (AudioPlayer* player = AudioPlayer::Instance()) player->StopTag("BGM");
    if (win) {
        StartCoroutine(ShowWin());
        return;
    }
    // The suspension stays stored while the player chooses: a battle left with its lose screen open
    // can still be resumed or settled at the next start. Only the log id is kept for the continue.
    temporaryLogRecordID = SuspendedBattle::GetLogRecordID();
    ShowLose();
}

engine::Task<> BattleDirector::ShowWin() {
    SetInputsEnabled(false);
    // Ended explicitly, because the loop below leaves the special's module enabled.
    if (hyakki && hyakki->IsDoing()) hyakki->End();
    // UpdateBattle keeps stepping the battle behind the win screen. Turning off modules such as
    // the cannon and auto-play keeps them from acting there, while the soldiers and the special
    // can still play out.
    for (IBattleModule* module : battle->AllModules())
        if (!IsSoldierManagerOrHyakki(module)) module->SetModuleEnabled(false);
    battleSoldierManager->KillSoldiers(false);

    const int score = BattleScoreCalculator::Calculate(battle->TimeKeeper()->ScaledTime());
    // Equalling the old score is not a new high score.
    const bool isHiScore = score > settings->stage.score;
    std::vector<std::shared_ptr<ScoreRewardDetail>> scoreRewards;
    // Takes the rewards whose threshold was crossed by this win. With an old score of 3000 and a
    // new one of 5000, thresholds of 4000 and 5000 count, but 3000 does not, as it had been
    // reached before.
    for (const auto& reward : settings->reward.scoreRewards)
        if (reward && reward->score > settings->stage.score && reward->score <= score) scoreRewards.push_back(reward);
    // Highest threshold first; rewards with equal thresholds keep their order from the settings.
    std::stable_sort(scoreRewards.begin(), scoreRewards.end(),
                     [](const auto& a, const auto& b) { return a->score > b->score; });

    // Reported before the win screen opens, so the result does not depend on the player closing
    // it. OnDirectionEnd follows only once the screen is done.
    RaiseBattleEnd(StageEndStatus::Cleared, score);
    // Started as a coroutine of its own, so the camera moves while the win screen is being shown.
    StartCoroutine(MoveCameraForWin());

    BattleResultData result =
        BattleResultData::Create(settings->stage, settings->item, settings->reward, score, isHiScore, scoreRewards);
    if (resultWinUI) co_await resultWinUI->Show(std::move(result));
    OnDirectionEnd.Invoke(StageEndStatus::Cleared);
}

// Zooms out and scrolls towards the enemy base until the zoom is over and the left edge is in
// view; both must hold before it stops.
engine::Task<> BattleDirector::MoveCameraForWin() {
    if (!battleCamera) co_return;
    battleCamera->SetMinOrhographicSize(0.2f);
    // The camera reference is tested on every pass, since the object may be gone after a frame's
    // wait.
    while (battleCamera && (battleCamera->IsScaling() || !battleCamera->ContainsLeftEdge())) {
        // The speed grows with the view size: at size 5 it is 100 units a second, or 2 units in a
        // frame of 0.02 seconds. The engine's delta is used, so the battle clock's scale has no
        // part in it.
        battleCamera->ScrollBy(-20.0f * battleCamera->OrchographicSize() * engine::Engine::Current().deltaTime());
        co_await engine::NextFrame();
    }
}

// Stops the stepping of the battle through isContinueConfirming and leaves the outcome to the two
// callbacks: giving up reports the failure, continuing sends the request.
void BattleDirector::ShowLose() {
    battleSoldierManager->KillSoldiers(true);
    isContinueConfirming = true;
    if (!resultLoseUI) return;
    resultLoseUI->Show(settings->stage, assetPreloader, dropData, battleSoldierManager->BossSoldier(),
                       [this] {
                           RaiseBattleEnd(StageEndStatus::Failed, 0);
                           OnDirectionEnd.Invoke(StageEndStatus::Failed);
                       },
                       [this] { CallContinueAPI(); });
}

// The battle resumes only when the request completes; until then it stays halted. The handler
// holds a Ref instead of a plain this, because the director may be gone by the time the answer
// arrives.
void BattleDirector::CallContinueAPI() {
    auto request = UserStageContinueAPI::CreateRequest();
    engine::Ref<BattleDirector> self(this);
    request->OnComplete += [self](UserStageContinueAPI::Request&) {
        if (self) self->ContinueBattle();
    };
    if (API* api = API::Instance()) api->Call(request);
}

// Takes back what the loss set up and strengthens the player's side. Kill counts, drops,
// encountered enemies and the clock are not reset here, so the next end report covers the whole
// battle. The flags are cleared after the lanes and the factory are ready, and stepping resumes
// from there.
void BattleDirector::ContinueBattle() {
    // 1. The battle is stored again under its first log id.
    if (temporaryLogRecordID != 0) SuspendedBattle::Set(temporaryLogRecordID, *settings);
    // 2. The followers leave the lane; the enemies go back to their base, their effects cleared.
    battleSoldierManager->UnregisterSoldiers(true);
    battleSoldierManager->BackToBaseSoldiers(false);
    battleSoldierManager->ClearSoldiersTemporaryEffects(false);
    // 3. The factory at its top level, unpaid; no money.
    if (upgradeOrder)
        for (int i = upgradeOrder->SettingsIndex(); i < upgradeOrder->SettingsLength(); ++i) upgradeOrder->Execute(*barrack);
    // Takes away exactly the amount held, which leaves 0.
    if (barrack) barrack->DecreaseMoney(barrack->Money());
    // 4. Cannon charged, base at full HP, every dispatch ready.
    if (cannon) cannon->WaitImmediately();
    battleSoldierManager->ResetFollowerBase();
    for (const auto& order : dispatchOrders) order->Cooldown().Finish();
    // 5.
    PlayCurrentBGM(false);
    // From here on FinishBattle and RetireBattle are accepted again, so a continued battle can be
    // won, lost or retired like the first time.
    battleFinished = false;
    isContinueConfirming = false;
    if (resultLoseUI) resultLoseUI->Hide();
    if (ui) ui->ShowInteractiveUI();
}

// Does nothing once the battle has finished, which includes the time a loss waits on its lose
// screen. No result screen is shown, so both events are raised directly one after the other.
void BattleDirector::RetireBattle() {
    if (battleFinished) return;
    battleFinished = true;
    RaiseBattleEnd(StageEndStatus::Retired, 0);
    OnDirectionEnd.Invoke(StageEndStatus::Retired);
}

}  // namespace game
