/*
 * Drives pooled effects through one cycle: Initialize resolves targets by name and hooks the
 * particle watchers, PrepareEffect, where an effect has one, picks the pattern for an id,
 * PlayEffect resets the clock and shows the object, and UpdateEffect advances it. The ending
 * differs by type: the dispatch effect compares its elapsed time with its pattern, while the
 * others end from a watcher's OnDead callback. Both ways go through FinishEffect, which hides the
 * object again.
 */
#include "battle/scene/SoldierEffect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/rules/BattleSoldier.h"
#include "battle/rules/BattleSound.h"
#include "battle/scene/DropRewardEffect.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game {
namespace {

// The object of that name below root (root itself excluded, inactive ones included), or null.
engine::GameObject* FindBelow(engine::Transform* root, const std::string& name) {
    // Depth-first: a child's whole subtree is searched before its next sibling, so among objects
    // of the same name the first in hierarchy order is found. An empty name matches nothing, even
    // an unnamed object.
    if (!root || name.empty()) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child->gameObject();
        if (engine::GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

ParticleAliveness* WatcherBelow(engine::Transform* root, const std::string& name) {
    engine::GameObject* target = FindBelow(root, name);
    return target ? target->GetComponent<ParticleAliveness>() : nullptr;
}

// Does nothing on null or when the object already has the wanted state, so showing a shown object
// does not enable its components again. Callers that need a restart must hide first.
void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

// ---- SoldierEffect

void SoldierEffect::PlayEffect(engine::Vector3 position) {
    // The clock, the flag and the position are set before the object is activated, so components
    // enabled by the activation already find the effect in its new place.
    elapsedSeconds = 0;
    isPlaying = true;
    transform()->SetPosition(position);
    gameObject()->SetActive(true);
}

void SoldierEffect::UpdateEffect(float deltaTime) {
    elapsedSeconds += deltaTime;
    FollowClock(ClockScale(deltaTime));
}

void SoldierEffect::FinishEffect() {
    isPlaying = false;
    gameObject()->SetActive(false);
}

// A scaled delta of 0.04 over an engine frame of 0.02 gives 2, and a delta of 0 gives 0. When the
// engine's frame time is 0 there is no ratio to take, so the battle counts as running at normal
// speed if its delta is positive, otherwise as paused.
float SoldierEffect::ClockScale(float deltaTime) {
    float frame = engine::Engine::Current().deltaTime();
    if (frame > 0) return deltaTime / frame;
    return deltaTime > 0 ? 1.0f : 0.0f;
}

// The template speeds are read once, before the first scaling, and each later pace is computed
// from them. A template speed of 1.5 becomes 3 at scale 2, 0 at a pause and 1.5 again at scale 1;
// scaling the current speed instead would stay at 0 after a pause.
void SoldierEffect::FollowClock(float scale) {
    if (!pacedCollected) {
        // The systems of an effect are those of its template; the template's speeds are the pace at
        // a scale of 1.
        for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>(true))
            paced.push_back({system, system->main.simulationSpeed});
        pacedCollected = true;
    }
    for (Paced& p : paced)
        if (p.system) p.system->main.simulationSpeed = p.templateSpeed * scale;
}

// Each call adds one more handler to the watcher, so it belongs in one-time initialisation, not in
// every play. The handler holds a Ref and tests it before finishing the effect.
void SoldierEffect::FinishWhenDead(ParticleAliveness* watcher) {
    if (!watcher) return;
    if (watcher->particles.empty())
        for (engine::ParticleSystem* system : watcher->GetComponentsInChildren<engine::ParticleSystem>(true))
            watcher->particles.emplace_back(system);
    engine::Ref<SoldierEffect> self(this);
    watcher->OnDead.Add([self](ParticleAliveness*) {
        if (self) self->FinishEffect();
    });
}

// ---- hit and reincarnation

void SoldierHitEffect::Initialize() {
    if (!particle) particle = GetComponentInChildren<ParticleAliveness>(true);
    FinishWhenDead(particle.Get());
}

void SoldierReincarnateEffect::Initialize() {
    if (!particle) particle = GetComponentInChildren<ParticleAliveness>(true);
    FinishWhenDead(particle.Get());
}

// ---- death

void SoldierDeathEffect::Initialize(int spawnDropRewardEffectCount) {
    // The name is looked up only where the template has set no target. A pattern whose target is
    // not found stays in the list with a null target, and the code that shows patterns skips it.
    for (ParticlePattern& pattern : particlePatterns) {
        if (!pattern.Target) pattern.Target = WatcherBelow(transform(), pattern.TargetName);
        FinishWhenDead(pattern.Target.Get());
    }
    // This search has to come before the cloning below, because clones become children of the same
    // effect and would be candidates too. The original serves only as the source of clones: it is
    // hidden and is not put in dropRewardEffects.
    if (!originalDropRewardEffect) originalDropRewardEffect = GetComponentInChildren<DropRewardEffect>(true);
    if (!dropMoneyEffect) dropMoneyEffect = FindBelow(transform(), "DropMoneyEffect");
    if (originalDropRewardEffect) SetShown(originalDropRewardEffect->gameObject(), false);
    dropRewardEffects.clear();
    for (int i = 0; i < spawnDropRewardEffectCount; ++i) CloneDropRewardEffect();
    SetShown(dropMoneyEffect.Get(), false);
}

DropRewardEffect* SoldierDeathEffect::CloneDropRewardEffect() {
    if (!originalDropRewardEffect) return nullptr;
    engine::GameObject* clone = engine::Instantiate(originalDropRewardEffect->gameObject(), transform());
    SetShown(clone, false);
    auto* drop = clone->GetComponent<DropRewardEffect>();
    dropRewardEffects.emplace_back(drop);
    return drop;
}

void SoldierDeathEffect::PrepareEffect(int id, const std::vector<std::shared_ptr<const engine::Sprite>>* dropRewardSprites,
                                       const std::vector<std::string>* seRequestNames, bool isMoneyUpgrade) {
    // Every pattern with the id is shown here, so several patterns may share one id and play
    // together. The dispatch and wicked-play effects take just the first match.
    for (ParticlePattern& pattern : particlePatterns)
        if (pattern.Target) SetShown(pattern.Target->gameObject(), pattern.ID == id);
    SetShown(dropMoneyEffect.Get(), isMoneyUpgrade);
    size_t shown = 0;
    if (dropRewardSprites) {
        for (const auto& sprite : *dropRewardSprites) {
            // Icons are reused by index and cloned when the list runs out. With 2 icons and 3
            // sprites, the third sprite gets a new clone appended at index 2, which keeps the
            // count and the list in step. Without an original to clone, the loop stops.
            DropRewardEffect* drop = shown < dropRewardEffects.size() ? dropRewardEffects[shown].Get() : CloneDropRewardEffect();
            if (!drop) break;
            drop->SetSprite(sprite);
            // DropRewardEffect::Play takes the current local position as the start of the flight,
            // so the icon must be back at the effect's origin before it is shown, or it would
            // start from its last landing point.
            drop->transform()->localPosition = engine::Vector3::zero();
            // Hidden first, so that showing it starts its flight anew.
            SetShown(drop->gameObject(), false);
            SetShown(drop->gameObject(), true);
            ++shown;
        }
    }
    // Icons left from an earlier death with more rewards are hidden, not destroyed, and wait for
    // the next use.
    for (size_t i = shown; i < dropRewardEffects.size(); ++i)
        if (dropRewardEffects[i]) SetShown(dropRewardEffects[i]->gameObject(), false);
    if (seRequestNames)
        for (const std::string& name : *seRequestNames) BattleSound::Play(name);
}

bool SoldierDeathEffect::ExistsEffect(int id) const {
    return std::any_of(particlePatterns.begin(), particlePatterns.end(), [id](const ParticlePattern& p) { return p.ID == id; });
}

// Drop icons run on their own clock rather than on a particle system's speed, so the scale is
// handed to them separately; at 0 they stop in mid-flight.
void SoldierDeathEffect::FollowClock(float scale) {
    SoldierEffect::FollowClock(scale);
    for (auto& drop : dropRewardEffects)
        if (drop) drop->SetTimeScale(scale);
}

// ---- dispatch

BattleSoldier* SoldierDispatchEffect::Soldier() const { return soldier.Get(); }

void SoldierDispatchEffect::Initialize() {
    for (EffectPattern& pattern : effectPatterns) {
        if (!pattern.Target) pattern.Target = FindBelow(transform(), pattern.TargetName);
        SetShown(pattern.Target.Get(), false);
    }
}

void SoldierDispatchEffect::PrepareEffect(int id, BattleSoldier* soldier_) {
    currentEffectPattern = -1;
    for (size_t i = 0; i < effectPatterns.size(); ++i) {
        // The test for a negative index makes the first match win: with ids 3, 5, 5 and a request
        // for 5, index 1 is shown and index 2 hidden.
        bool current = effectPatterns[i].ID == id && currentEffectPattern < 0;
        if (current) currentEffectPattern = static_cast<int>(i);
        SetShown(effectPatterns[i].Target.Get(), current);
    }
    soldier = soldier_;
    if (soldier) {
        soldier->SetIsIgnoring(true);
        soldier->Hide();
    }
}

bool SoldierDispatchEffect::ExistsEffect(int id) const {
    return std::any_of(effectPatterns.begin(), effectPatterns.end(), [id](const EffectPattern& p) { return p.ID == id; });
}

// Clearing the flag lets a reused effect release its next unit.
void SoldierDispatchEffect::PlayEffect(engine::Vector3 position) {
    SoldierEffect::PlayEffect(position);
    hasSoldierDispatched = false;
}

void SoldierDispatchEffect::UpdateEffect(float deltaTime) {
    SoldierEffect::UpdateEffect(deltaTime);
    if (currentEffectPattern < 0) {
        FinishEffect();
        return;
    }
    const EffectPattern& pattern = effectPatterns[static_cast<size_t>(currentEffectPattern)];
    // The release is checked before the end, so a single long step can do both. With a release at
    // 0.5 and a duration of 2, a jump from 0.4 to 2.1 frees the unit and then finishes the effect.
    // The flag keeps the release to once per play.
    if (!hasSoldierDispatched && elapsedSeconds >= pattern.DispatchSeconds) {
        if (soldier) {
            soldier->SetIsIgnoring(false);
            soldier->CancelHiding();
        }
        hasSoldierDispatched = true;
    }
    if (elapsedSeconds >= pattern.EffectDuration) FinishEffect();
}

// ---- wicked play

void SoldierWickedPlayEffect::Initialize() {
    for (EffectPattern& pattern : effectPatterns) {
        if (!pattern.Target) pattern.Target = WatcherBelow(transform(), pattern.TargetName);
        FinishWhenDead(pattern.Target.Get());
        if (pattern.Target) SetShown(pattern.Target->gameObject(), false);
    }
}

void SoldierWickedPlayEffect::PrepareEffect(int effectPatternID, bool isFollower) {
    currentEffectPattern = -1;
    for (size_t i = 0; i < effectPatterns.size(); ++i) {
        EffectPattern& pattern = effectPatterns[i];
        bool current = pattern.ID == effectPatternID && currentEffectPattern < 0;
        if (current) {
            currentEffectPattern = static_cast<int>(i);
            // An x scale of -1 mirrors the pattern for a unit that is not a follower. It is set on
            // each prepare because a pooled effect may have served the other side before.
            if (pattern.Target) pattern.Target->transform()->localScale = engine::Vector3(isFollower ? 1.0f : -1.0f, 1, 1);
        }
        if (pattern.Target) SetShown(pattern.Target->gameObject(), current);
    }
}

bool SoldierWickedPlayEffect::ExistsEffect(int effectPatternID) const {
    return std::any_of(effectPatterns.begin(), effectPatterns.end(),
                       [effectPatternID](const EffectPattern& p) { return p.ID == effectPatternID; });
}

// ---- template data

void from_json(const nlohmann::json& j, SoldierDeathEffect::ParticlePattern& pattern) {
    // Only the target's name is read here; Initialize turns it into a reference. A missing key
    // makes at() throw instead of leaving a default.
    pattern.ID = j.at("ID").get<int>();
    pattern.TargetName = j.at("Target").get<std::string>();
}

void from_json(const nlohmann::json& j, SoldierDispatchEffect::EffectPattern& pattern) {
    pattern.ID = j.at("ID").get<int>();
    pattern.DispatchSeconds = j.at("DispatchSeconds").get<float>();
    pattern.EffectDuration = j.at("EffectDuration").get<float>();
    pattern.TargetName = j.at("Target").get<std::string>();
}

void from_json(const nlohmann::json& j, SoldierWickedPlayEffect::EffectPattern& pattern) {
    pattern.ID = j.at("ID").get<int>();
    pattern.TargetName = j.at("Target").get<std::string>();
}

}  // namespace game
