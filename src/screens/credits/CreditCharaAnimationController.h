#pragma once
// The followers beside the staff roll: two pairs of figures (left and right) take turns. A pair stays
// charaChangeTime seconds, then fades out while the other pair, loaded meanwhile with the next two
// followers of the list, fades in. The list is walked in order and wraps around; an empty list shows
// nobody. A slot whose figure does not load (no follower, no data, or no answer within
// SlotLoadTimeout seconds of real time) is left as it was, and the run goes on without it.
#include <memory>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Skeleton.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "framework/SkeletonPlayer.h"
#include "framework/SkeletonPlayerInitializer.h"

namespace game {

// One figure: its player with the initialiser, the skeleton's UI graphic and the shadow under it.
class CreditCharacter : public ComponentBase {
    ENGINE_COMPONENT(CreditCharacter)

    engine::Ref<SkeletonPlayerInitializer> initializer;
    engine::Ref<SkeletonPlayer> player;
    engine::Ref<engine::SkeletonGraphic> graphic;
    engine::Ref<engine::Graphic> shadow;

    SkeletonPlayerInitializer* Initializer() const { return initializer.Get(); }
    SkeletonPlayer* Player() const { return player.Get(); }
    engine::SkeletonGraphic* Graphic() const { return graphic.Get(); }
    engine::Graphic* Shadow() const { return shadow.Get(); }
};

class CreditCharaAnimationController : public ComponentBase {
    ENGINE_COMPONENT(CreditCharaAnimationController)

    static constexpr const char* MOVE_ANIMATION_NAME = "move";
    // Seconds of real time a slot's first load may take before the run goes on without it.
    static constexpr float SlotLoadTimeout = 10;
    // The asset tag of the figures' data.
    static constexpr const char* AssetTag = "Credit";

    CreditCharaAnimationController() = default;
    CreditCharaAnimationController(const CreditCharaAnimationController& other)
        : ComponentBase(other), skeletonPlayerLeft1(other.skeletonPlayerLeft1),
          skeletonPlayerLeft2(other.skeletonPlayerLeft2), skeletonPlayerRight1(other.skeletonPlayerRight1),
          skeletonPlayerRight2(other.skeletonPlayerRight2), charaChangeTime(other.charaChangeTime),
          charaChangeAnimationTime(other.charaChangeAnimationTime) {}

    engine::Ref<CreditCharacter> skeletonPlayerLeft1;
    engine::Ref<CreditCharacter> skeletonPlayerLeft2;
    engine::Ref<CreditCharacter> skeletonPlayerRight1;
    engine::Ref<CreditCharacter> skeletonPlayerRight2;
    float charaChangeTime = 5;
    float charaChangeAnimationTime = 1;

    bool IsInitSkeletonDataLoadComplete = false;
    bool IsCharaChangeAnimationPlay = false;

    // Pair 1 shown, pair 2 hidden; the rotation starts again at the first follower.
    void Initialize(std::vector<std::shared_ptr<const Follower>> list);
    void DispCharaInit();
    void ChangeActiveChara1(bool active);
    void ChangeActiveChara2(bool active);
    void SetChara1Alpha(float alpha);
    void SetChara2Alpha(float alpha);
    // Shows the slot and plays "move" looped.
    void SetDispCharacter(CreditCharacter* slot);
    // Pair 1 shown with "move" and the change timer on.
    void CharaAnimationStart();
    void Chara1AnimationStart();
    void Chara2AnimationStart();
    // Loads the first four followers into Left1, Right1, Left2 and Right2 in turn.
    engine::Task<> InitSkeletonDataLoad();
    void SkeletonDataLoad();
    // Loads the next follower of the list into the slot.
    void SkeletonDataLoad(CreditCharacter* slot);

    bool IsDispChara1() const { return isDispChara1; }
    int CurrentCharaDataNum() const { return currentCharaDataNum; }
    float CurrentCharaDispTime() const { return currentCharaDispTime; }
    // The follower last given to the slot (none before its first load).
    std::shared_ptr<const Follower> FollowerOf(const CreditCharacter* slot) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class SlotLoad { Idle, Loading, Done };
    struct SlotState {
        engine::Ref<CreditCharacter> slot;
        SlotLoad load = SlotLoad::Idle;
        std::shared_ptr<const Follower> follower;
        int generation = 0;
    };
    SlotState& State(const CreditCharacter* slot);
    void SetPairAlpha(CreditCharacter* left, CreditCharacter* right, float alpha);
    engine::Task<> InitializeSlot(engine::Ref<CreditCharacter> slot, int generation,
                                  std::shared_ptr<const engine::SkeletonData> data);
    engine::Task<> CharaChangeAnimation();

    std::vector<std::shared_ptr<const Follower>> creditCharaDataList;
    float currentCharaDispTime = 0;
    bool isDispChara1 = true;
    int currentCharaDataNum = 0;
    std::vector<SlotState> slots;
    engine::TaskHandle initialLoad;
    engine::TaskHandle change;
};

}  // namespace game
