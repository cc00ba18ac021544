#pragma once
#include <array>
#include <vector>

#include "battle/hud/DispatchButtonController.h"
#include "battle/hud/DispatchButtonGroup.h"
#include "battle/hud/DispatchButtonUIStyle.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

// The dispatch buttons of a battle in two groups: group 1 takes buttons 1 to 5, group 2 the rest.
// In SingleRow one group is in front and the other waits behind it; SwapGroups exchanges them in an
// animation (a swap needs more than five buttons). In TwoRows both groups are in front. Style
// switches and swaps run on the engine's frame time, so they go on while the battle is paused.
class DispatchButtonUI : public ComponentBase {
    ENGINE_COMPONENT(DispatchButtonUI)

    static constexpr int MaxButtonInGroup = 5;
    static constexpr int SwapSE = 21;

    // Set in the template.
    std::array<engine::Ref<DispatchButtonGroup>, 2> groups;
    // Element 0: where group 1 goes, element 1: where group 2 goes, in that layout.
    std::array<engine::Ref<engine::Transform>, 2> anchorForSingleRowStyleGroup1IsFront;
    std::array<engine::Ref<engine::Transform>, 2> anchorForSingleRowStyleGroup2IsFront;
    std::array<engine::Ref<engine::Transform>, 2> anchorForTwoRowsStyle;
    engine::Ref<DispatchButtonController> originalButton;
    float SwapMiddlePointDistance = 60;
    float SwapDurations = 0.3f;
    float styleSwitchDurations = 0.25f;

    engine::Event<> OnDispatch;

    void Initialize();
    void SetButtonSettings(const std::vector<DispatchButtonController::Settings>& settings);
    void SetStyle(DispatchButtonUIStyle style, bool doImmediately);
    // Every button.
    void Refresh();
    // Null outside the list.
    DispatchButtonController* GetDispatchButton(int index) const;
    int DispatchButtonCount() const { return static_cast<int>(dispatchButtonList.size()); }
    // Only when a swap is allowed and none runs: effect sound 21 and the swap animation.
    void SwapGroups(bool up);
    bool IsDispatchButtonDisplayed(int index) const;

    DispatchButtonUIStyle Style() const { return style; }
    bool IsSwapping() const { return isSwapping; }
    bool IsSwitching() const { return isSwitching; }
    bool CanSwap() const { return canSwap; }

private:
    engine::Task<> SwitchStyle(DispatchButtonUIStyle target);
    engine::Task<> Swap(bool up);
    static void SetLocalPosition(DispatchButtonGroup* group, engine::Vector3 position);

    DispatchButtonUIStyle style = DispatchButtonUIStyle::SingleRow;
    std::vector<engine::Ref<DispatchButtonController>> dispatchButtonList;
    bool canSwap = false;
    bool isSwapping = false;
    bool isSwitching = false;
};

}  // namespace game
