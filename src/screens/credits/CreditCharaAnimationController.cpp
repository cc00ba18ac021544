/*
 * Runs two pairs of figures in turns and refills the hidden pair from a list of followers. Update
 * counts the display time and starts CharaChangeAnimation, which fades one pair out, requests its
 * next figures, fades the other in and then restarts the timer. All loads share one list position
 * and one state record per slot. Loads finish asynchronously, so each carries a generation number,
 * and a result is used only while it is still the slot's latest. Initialize must supply the list
 * before figures are loaded, and CharaAnimationStart sets the timer going.
 */
#include "screens/credits/CreditCharaAnimationController.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

namespace {

void SetActive(CreditCharacter* slot, bool active) {
    if (!slot) return;
    // It is the player's game object that is switched, not the slot's own.
    if (SkeletonPlayer* player = slot->Player()) player->gameObject()->SetActive(active);
}

// Figure and shadow get the same alpha so that they fade together; a slot lacking either part
// still fades the other.
void SetAlpha(CreditCharacter* slot, float alpha) {
    if (!slot) return;
    if (engine::SkeletonGraphic* graphic = slot->Graphic()) graphic->color.a = alpha;
    if (engine::Graphic* shadow = slot->Shadow()) shadow->color.a = alpha;
}

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// Finds the slot's record, adding an Idle one on first use. The reference points into a vector
// that can grow, so look the record up again after a wait or in a callback instead of keeping it.
CreditCharaAnimationController::SlotState& CreditCharaAnimationController::State(const CreditCharacter* slot) {
    for (SlotState& state : slots)
        if (state.slot.Get() == slot) return state;
    SlotState state;
    state.slot = const_cast<CreditCharacter*>(slot);
    slots.push_back(std::move(state));
    return slots.back();
}

// Unlike State, this adds no record: an unknown slot simply gives null.
std::shared_ptr<const Follower> CreditCharaAnimationController::FollowerOf(const CreditCharacter* slot) const {
    for (const SlotState& state : slots)
        if (state.slot.Get() == slot) return state.follower;
    return nullptr;
}

void CreditCharaAnimationController::Initialize(std::vector<std::shared_ptr<const Follower>> list) {
    isDispChara1 = true;
    // Rewinds the list position, so the next slot loaded gets the first follower. Loading itself
    // is left to SkeletonDataLoad.
    currentCharaDataNum = 0;
    creditCharaDataList = std::move(list);
    DispCharaInit();
}

void CreditCharaAnimationController::DispCharaInit() {
    ChangeActiveChara1(true);
    ChangeActiveChara2(false);
}

void CreditCharaAnimationController::ChangeActiveChara1(bool active) {
    SetActive(skeletonPlayerLeft1.Get(), active);
    SetActive(skeletonPlayerRight1.Get(), active);
}

void CreditCharaAnimationController::ChangeActiveChara2(bool active) {
    SetActive(skeletonPlayerLeft2.Get(), active);
    SetActive(skeletonPlayerRight2.Get(), active);
}

void CreditCharaAnimationController::SetChara1Alpha(float alpha) {
    SetAlpha(skeletonPlayerLeft1.Get(), alpha);
    SetAlpha(skeletonPlayerRight1.Get(), alpha);
}

void CreditCharaAnimationController::SetChara2Alpha(float alpha) {
    SetAlpha(skeletonPlayerLeft2.Get(), alpha);
    SetAlpha(skeletonPlayerRight2.Get(), alpha);
}

void CreditCharaAnimationController::SetDispCharacter(CreditCharacter* slot) {
    if (!slot) return;
    SetActive(slot, true);
    // A slot whose figure has no skeleton yet is still activated, but no animation is set on it.
    if (SkeletonPlayer* player = slot->Player())
        if (player->Skeleton()) player->SetAnimation(MOVE_ANIMATION_NAME, true);
}

void CreditCharaAnimationController::CharaAnimationStart() {
    isDispChara1 = true;
    SetDispCharacter(skeletonPlayerLeft1.Get());
    SetDispCharacter(skeletonPlayerRight1.Get());
    // The timer starts from zero here, whereas Chara1AnimationStart and Chara2AnimationStart leave
    // both the timer and its switch alone.
    currentCharaDispTime = 0;
    IsCharaChangeAnimationPlay = true;
}

void CreditCharaAnimationController::Chara1AnimationStart() {
    isDispChara1 = true;
    SetDispCharacter(skeletonPlayerLeft1.Get());
    SetDispCharacter(skeletonPlayerRight1.Get());
}

void CreditCharaAnimationController::Chara2AnimationStart() {
    isDispChara1 = false;
    SetDispCharacter(skeletonPlayerLeft2.Get());
    SetDispCharacter(skeletonPlayerRight2.Get());
}

void CreditCharaAnimationController::SkeletonDataLoad() { initialLoad = StartCoroutine(InitSkeletonDataLoad()); }

// Loads the slots one after another: the next starts only when the previous one is done, gone or
// timed out. With four slots that never answer, completion comes after about 4 x 10 = 40 seconds.
engine::Task<> CreditCharaAnimationController::InitSkeletonDataLoad() {
    IsInitSkeletonDataLoadComplete = false;
    engine::Ref<CreditCharaAnimationController> self(this);
    for (engine::Ref<CreditCharacter>* slot :
         {&skeletonPlayerLeft1, &skeletonPlayerRight1, &skeletonPlayerLeft2, &skeletonPlayerRight2}) {
        if (!self) co_return;
        CreditCharacter* character = slot->Get();
        if (!character) continue;
        SkeletonDataLoad(character);
        engine::Ref<CreditCharacter> watched(character);
        const float deadline = engine::Engine::Current().unscaledTime() + SlotLoadTimeout;
        // The condition also ends when the controller or the slot is destroyed, so the wait cannot
        // hang on a dead object.
        engine::WaitUntil settled([self, watched, deadline] {
            if (!self || !watched) return true;
            if (self->State(watched.Get()).load != SlotLoad::Loading) return true;
            return engine::Engine::Current().unscaledTime() >= deadline;
        });
        co_await settled;
        // Still Loading here means the deadline passed. The load is not cancelled and its
        // generation stays current, so a late answer can still fill the slot.
        if (self && watched && self->State(watched.Get()).load == SlotLoad::Loading)
            engine::Log::Warning("credits: a figure did not load in time; the roll goes on without it");
    }
    if (self) self->IsInitSkeletonDataLoadComplete = true;
}

void CreditCharaAnimationController::SkeletonDataLoad(CreditCharacter* slot) {
    if (!slot) return;
    SlotState& state = State(slot);
    // Raised before the early returns too, so any load still under way for this slot becomes
    // outdated even when no new one starts.
    const int generation = ++state.generation;
    if (creditCharaDataList.empty()) {
        state.load = SlotLoad::Done;
        return;
    }
    // Wraps before reading, not after advancing. With five followers the first four loads take 0
    // to 3, and the next change takes 4 and then 0.
    if (currentCharaDataNum >= static_cast<int>(creditCharaDataList.size())) currentCharaDataNum = 0;
    std::shared_ptr<const Follower> follower = creditCharaDataList[static_cast<size_t>(currentCharaDataNum)];
    ++currentCharaDataNum;
    state.follower = follower;
    if (!follower) {
        // A null entry uses up its turn in the list and counts as settled, so the initial load
        // does not wait for it.
        state.load = SlotLoad::Done;
        return;
    }
    state.load = SlotLoad::Loading;
    engine::Ref<CreditCharaAnimationController> self(this);
    engine::Ref<CreditCharacter> target(slot);
    Asset::LoadAsync<SkeletonDataResource>(
        CharacterAssetURI::GetSkeletonDataURI(follower->spine_path),
        [self, target, generation](SkeletonDataResource* resource) {
            if (!self || !target) return;
            SlotState& loaded = self->State(target.Get());
            // A newer load has taken the slot over, so this answer is dropped without touching the
            // newer load's state.
            if (loaded.generation != generation) return;
            if (!resource || !resource->GetSkeletonData()) {
                // Done means settled, not successful: a figure without data must also release the
                // wait in InitSkeletonDataLoad.
                loaded.load = SlotLoad::Done;
                return;
            }
            self->StartCoroutine(self->InitializeSlot(target, generation, resource->GetSkeletonData()));
        },
        AssetTag);
}

engine::Task<> CreditCharaAnimationController::InitializeSlot(engine::Ref<CreditCharacter> slot, int generation,
                                                               std::shared_ptr<const engine::SkeletonData> data) {
    engine::Ref<CreditCharaAnimationController> self(this);
    SkeletonPlayerInitializer* initializer = slot ? slot->Initializer() : nullptr;
    if (!initializer) {
        State(slot.Get()).load = SlotLoad::Done;
        co_return;
    }
    initializer->Initialize(std::move(data));
    engine::NextFrame frame;
    co_await frame;
    engine::Ref<SkeletonPlayerInitializer> watched(initializer);
    // If the initialiser is destroyed the wait ends as well, and the checks below decide whether
    // there is still a slot to mark.
    engine::WaitUntil ready([watched] { return !watched || watched->IsLoadComplete(); });
    co_await ready;
    // The generation is compared again because another load may have begun during the waits;
    // marking that one Done would end its wait too early.
    if (self && slot && self->State(slot.Get()).generation == generation) self->State(slot.Get()).load = SlotLoad::Done;
}

void CreditCharaAnimationController::Update() {
    if (!IsCharaChangeAnimationPlay) return;
    currentCharaDispTime += engine::Engine::Current().deltaTime();
    if (currentCharaDispTime < charaChangeTime) return;
    // Switched off for the length of the change so that Update cannot start a second one;
    // CharaChangeAnimation switches it on again at its end.
    IsCharaChangeAnimationPlay = false;
    currentCharaDispTime = 0;
    change = StartCoroutine(CharaChangeAnimation());
}

void CreditCharaAnimationController::SetPairAlpha(CreditCharacter* left, CreditCharacter* right, float alpha) {
    SetAlpha(left, alpha);
    SetAlpha(right, alpha);
}

engine::Task<> CreditCharaAnimationController::CharaChangeAnimation() {
    engine::Ref<CreditCharaAnimationController> self(this);
    const bool first = isDispChara1;
    CreditCharacter* shownLeft = first ? skeletonPlayerLeft1.Get() : skeletonPlayerLeft2.Get();
    CreditCharacter* shownRight = first ? skeletonPlayerRight1.Get() : skeletonPlayerRight2.Get();
    CreditCharacter* otherLeft = first ? skeletonPlayerLeft2.Get() : skeletonPlayerLeft1.Get();
    CreditCharacter* otherRight = first ? skeletonPlayerRight2.Get() : skeletonPlayerRight1.Get();

    // The incoming pair is made transparent before it is activated, otherwise it would show at its
    // old alpha until its fade begins.
    SetPairAlpha(otherLeft, otherRight, 0);
    if (first)
        ChangeActiveChara2(true);
    else
        ChangeActiveChara1(true);

    float elapsed = 0;
    while (elapsed < charaChangeAnimationTime) {
        engine::NextFrame frame;
        co_await frame;
        if (!self) co_return;
        elapsed += engine::Engine::Current().deltaTime();
        // With a fade time of 1 second, 0.25 seconds elapsed gives alpha 0.75. A long last frame,
        // say 1.02 seconds in total, is clamped by Lerp to exactly 0.
        SetPairAlpha(shownLeft, shownRight, Lerp(1, 0, elapsed / charaChangeAnimationTime));
    }
    if (first)
        ChangeActiveChara1(false);
    else
        ChangeActiveChara2(false);
    // Requested only once the pair is hidden, so the exchange of figures is not seen. Left goes
    // before right to keep the list order. Neither load is awaited: they proceed while the other
    // pair fades in and stays on screen.
    SkeletonDataLoad(shownLeft);
    SkeletonDataLoad(shownRight);

    elapsed = 0;
    while (elapsed < charaChangeAnimationTime) {
        engine::NextFrame frame;
        co_await frame;
        if (!self) co_return;
        elapsed += engine::Engine::Current().deltaTime();
        SetPairAlpha(otherLeft, otherRight, Lerp(0, 1, elapsed / charaChangeAnimationTime));
    }
    // Flipped only after both fades, so IsDispChara1 names the outgoing pair during a change. With
    // the default times a full turn is about 5 + 1 + 1 = 7 seconds.
    isDispChara1 = !first;
    currentCharaDispTime = 0;
    IsCharaChangeAnimationPlay = true;
}

// Releases by tag, covering the data of every figure this class requested, since each load above
// passes the same AssetTag.
void CreditCharaAnimationController::OnDestroy() { Asset::UnloadAtTag(AssetTag); }

}  // namespace game
