/*
 * Lays the dispatch buttons out in two groups, shown either as two rows or as a single row with
 * one group in front and the other at the rear. SetButtonSettings fills the groups, SetStyle
 * places them at once or through the SwitchStyle coroutine, and SwapGroups exchanges front and
 * rear in the single row. Set the buttons before the style, because SetStyle decides from their
 * number whether swapping is possible.
 */
#include "battle/hud/DispatchButtonUI.h"

#include "battle/rules/BattleSound.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/LocalPosition.h"

namespace game {
namespace {

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    // The last frame of a move usually overshoots: 0.25 s into a 0.2 s move gives 1.25, which is
    // clamped to 1 so the group stops at its target.
    t = engine::Mathf::Clamp01(t);
    return engine::Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

engine::Vector3 LocalPositionOf(const engine::Ref<engine::Transform>& anchor) {
    // A missing anchor counts as the origin.
    return anchor ? anchor->EffectiveLocalPosition() : engine::Vector3();
}

}  // namespace

void DispatchButtonUI::SetLocalPosition(DispatchButtonGroup* group, engine::Vector3 position) {
    // The qualified name reaches the free function, which this member of the same name would
    // otherwise hide.
    if (group) game::SetLocalPosition(*group->transform(), position);
}

void DispatchButtonUI::Initialize() {
    isSwapping = false;
    isSwitching = false;
    if (originalButton) originalButton->gameObject()->SetActive(false);
    for (auto& group : groups)
        if (group) group->gameObject()->SetActive(false);
}

void DispatchButtonUI::SetButtonSettings(const std::vector<DispatchButtonController::Settings>& settings) {
    for (auto& group : groups)
        if (group) group->Initialize();
    dispatchButtonList.clear();
    if (!originalButton) return;
    for (size_t i = 0; i < settings.size(); ++i) {
        // The template was switched off in Initialize; AddDispatchButton switches the copy on once
        // it sits in its group.
        auto* button = engine::Instantiate(originalButton.Get(), transform());
        button->Initialize(settings[i]);
        button->OnDispatch.Add([this] { OnDispatch.Invoke(); });
        dispatchButtonList.emplace_back(button);
        // Order in the settings decides the group: the first MaxButtonInGroup buttons go to the
        // first group, the rest to the second.
        DispatchButtonGroup* group = groups[i < MaxButtonInGroup ? 0 : 1].Get();
        if (group) group->AddDispatchButton(button);
    }
    if (groups[0]) groups[0]->gameObject()->SetActive(!settings.empty());
    if (groups[1]) groups[1]->gameObject()->SetActive(settings.size() > MaxButtonInGroup - 1);
}

void DispatchButtonUI::SetStyle(DispatchButtonUIStyle value, bool doImmediately) {
    style = value;
    isSwapping = false;
    // Exactly MaxButtonInGroup buttons fit in the first group and leave nothing to swap; one more
    // makes swapping possible.
    canSwap = value == DispatchButtonUIStyle::SingleRow && dispatchButtonList.size() > MaxButtonInGroup;
    if (!doImmediately) {
        StartCoroutine(SwitchStyle(value));
        return;
    }
    DispatchButtonGroup* group1 = groups[0].Get();
    DispatchButtonGroup* group2 = groups[1].Get();
    if (value == DispatchButtonUIStyle::TwoRows) {
        if (group1) group1->SetFront(true);
        SetLocalPosition(group1, LocalPositionOf(anchorForTwoRowsStyle[0]));
        if (group2) group2->SetFront(true);
        SetLocalPosition(group2, LocalPositionOf(anchorForTwoRowsStyle[1]));
    } else if (value == DispatchButtonUIStyle::SingleRow) {
        if (group1) group1->SetFront(true);
        SetLocalPosition(group1, LocalPositionOf(anchorForSingleRowStyleGroup1IsFront[0]));
        if (group2) {
            group2->SetFront(false);
            SetLocalPosition(group2, LocalPositionOf(anchorForSingleRowStyleGroup1IsFront[1]));
            // The rear group goes first among its siblings, so the front group comes after it.
            group2->transform()->SetAsFirstSibling();
        }
    }
}

engine::Task<> DispatchButtonUI::SwitchStyle(DispatchButtonUIStyle target) {
    isSwitching = true;
    DispatchButtonGroup* group1 = groups[0].Get();
    DispatchButtonGroup* group2 = groups[1].Get();
    // The move starts from where the groups stand now, not from the anchors of the former style.
    engine::Vector3 begin1 = group1 ? group1->transform()->EffectiveLocalPosition() : engine::Vector3();
    engine::Vector3 begin2 = group2 ? group2->transform()->EffectiveLocalPosition() : engine::Vector3();
    const std::array<engine::Ref<engine::Transform>, 2>* anchors = nullptr;
    if (target == DispatchButtonUIStyle::TwoRows) anchors = &anchorForTwoRowsStyle;
    if (target == DispatchButtonUIStyle::SingleRow) anchors = &anchorForSingleRowStyleGroup1IsFront;
    // A style without anchors moves nothing, but the flag still has to come down.
    if (!anchors) {
        isSwitching = false;
        co_return;
    }
    engine::Vector3 end1 = LocalPositionOf((*anchors)[0]);
    engine::Vector3 end2 = LocalPositionOf((*anchors)[1]);
    float elapsed = 0;
    // A duration of 0 skips the loop, and the code below puts the groups in place. Until then the
    // buttons keep their former front flags.
    while (elapsed < styleSwitchDurations) {
        elapsed += engine::Time::deltaTime();
        float progress = elapsed / styleSwitchDurations;
        SetLocalPosition(group1, Lerp(begin1, end1, progress));
        SetLocalPosition(group2, Lerp(begin2, end2, progress));
        co_await engine::NextFrame{};
    }
    if (group1) {
        group1->SetFront(true);
        SetLocalPosition(group1, end1);
    }
    if (group2) {
        // In two rows both groups take taps; in the single row the second always starts at the
        // rear.
        group2->SetFront(target == DispatchButtonUIStyle::TwoRows);
        SetLocalPosition(group2, end2);
    }
    if (target == DispatchButtonUIStyle::TwoRows && group1) group1->transform()->SetAsLastSibling();
    isSwitching = false;
}

void DispatchButtonUI::Refresh() {
    for (auto& button : dispatchButtonList)
        if (button) button->Refresh();
}

DispatchButtonController* DispatchButtonUI::GetDispatchButton(int index) const {
    if (index < 0 || index >= static_cast<int>(dispatchButtonList.size())) return nullptr;
    return dispatchButtonList[static_cast<size_t>(index)].Get();
}

void DispatchButtonUI::SwapGroups(bool up) {
    // Requests made during a swap are dropped, not queued.
    if (!canSwap || isSwapping) return;
    BattleSound::PlaySE(SwapSE);
    StartCoroutine(Swap(up));
}

engine::Task<> DispatchButtonUI::Swap(bool up) {
    isSwapping = true;
    DispatchButtonGroup* group1 = groups[0].Get();
    DispatchButtonGroup* group2 = groups[1].Get();
    if (!group1 || !group2) {
        // Left set, the flag would block later swaps until SetStyle or Initialize clears it.
        isSwapping = false;
        co_return;
    }
    bool group1IsFront = group1->IsFront();
    // Front and rear name the roles at the start of the swap and keep that meaning to the end,
    // when the roles have been exchanged.
    DispatchButtonGroup* front = group1IsFront ? group1 : group2;
    DispatchButtonGroup* rear = group1IsFront ? group2 : group1;
    auto flat = [](engine::Vector3 v) { return engine::Vector3(v.x, v.y, 0); };
    engine::Vector3 frontBegin = flat(front->transform()->EffectiveLocalPosition());
    engine::Vector3 rearBegin = flat(rear->transform()->EffectiveLocalPosition());
    engine::Vector3 frontEnd, rearEnd;
    if (group1IsFront) {
        // Both anchor pairs are indexed by group, not by role: entry 0 is for the first group and
        // entry 1 for the second. That is why the indices are reversed in the other branch, where
        // the second group is the one leaving the front.
        frontEnd = flat(LocalPositionOf(anchorForSingleRowStyleGroup2IsFront[0]));
        rearEnd = flat(LocalPositionOf(anchorForSingleRowStyleGroup2IsFront[1]));
    } else {
        frontEnd = flat(LocalPositionOf(anchorForSingleRowStyleGroup1IsFront[1]));
        rearEnd = flat(LocalPositionOf(anchorForSingleRowStyleGroup1IsFront[0]));
    }
    float d = up ? SwapMiddlePointDistance : -SwapMiddlePointDistance;
    // The groups part in opposite directions. With a distance of 60 and up set, a front group at y
    // 0 goes to 60 and a rear group at y 20 to -40.
    engine::Vector3 frontMiddle(frontBegin.x, frontBegin.y + d, 0);
    engine::Vector3 rearMiddle(rearBegin.x, rearBegin.y - d, 0);
    // With both at the rear no button takes taps during the move, and in the single row
    // IsDispatchButtonDisplayed is false for every index until the swap ends.
    group1->SetFront(false);
    group2->SetFront(false);
    const float half = SwapDurations * 0.5f;
    float elapsed = 0;
    while (elapsed < half) {
        elapsed += engine::Time::deltaTime();
        float progress = elapsed / half;
        SetLocalPosition(front, Lerp(frontBegin, frontMiddle, progress));
        SetLocalPosition(rear, Lerp(rearBegin, rearMiddle, progress));
        co_await engine::NextFrame{};
    }
    SetLocalPosition(front, frontMiddle);
    SetLocalPosition(rear, rearMiddle);
    // The sibling order changes at the midpoint, when the groups have moved apart, so the incoming
    // group comes later in the order as they close again.
    front->transform()->SetAsFirstSibling();
    elapsed = 0;
    while (elapsed < half) {
        elapsed += engine::Time::deltaTime();
        float progress = elapsed / half;
        SetLocalPosition(front, Lerp(frontMiddle, frontEnd, progress));
        SetLocalPosition(rear, Lerp(rearMiddle, rearEnd, progress));
        co_await engine::NextFrame{};
    }
    SetLocalPosition(front, frontEnd);
    SetLocalPosition(rear, rearEnd);
    // Only the incoming group gets the flag; the outgoing one already lost it above.
    rear->SetFront(true);
    isSwapping = false;
}

bool DispatchButtonUI::IsDispatchButtonDisplayed(int index) const {
    // Both rows are in front in this style, so the index doesn't matter.
    if (style == DispatchButtonUIStyle::TwoRows) return true;
    if (style != DispatchButtonUIStyle::SingleRow) return false;
    // Integer division gives the group: index MaxButtonInGroup - 1 is still in group 0,
    // MaxButtonInGroup is the first in group 1.
    int g = index / MaxButtonInGroup;
    if (g < 0 || g > 1 || !groups[static_cast<size_t>(g)]) return false;
    return groups[static_cast<size_t>(g)]->IsFront();
}

}  // namespace game
