#pragma once
#include <functional>
#include <optional>

#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "screens/roster/DraggingPartyFollowerView.h"
#include "screens/roster/PartyView.h"

namespace game {

class CommandWindowController;

// A party page of the party editor: members are dragged between the slots of the page (a drop on a
// member swaps the two, a drop on an empty slot moves the member), the members are then compacted to
// the places 0..n-1 and the changed places saved. A guard covers the page while its editability test
// fails. The dragged slot comes back to full opacity at every end or cancel of a drag. In the party
// editor it is a page of the editor's page scroller.
class EditablePartyView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(EditablePartyView)

    static constexpr float DefaultFollowerAlpha = 1.0f;
    static constexpr float DraggingFollowerAlpha = 0.5f;

    engine::Ref<PartyView> partyView;
    engine::Ref<DraggingPartyFollowerView> draggingTemplate;
    engine::Ref<engine::GameObject> guardObject;

    bool Initialized() const { return initialized; }
    bool IsDragging() const { return draggingCharacterPlace.has_value(); }
    const std::optional<PartyViewData>& Data() const;
    DraggingPartyFollowerView* DraggingView() const { return dragging.Get(); }

    void Initialize(std::function<bool(EditablePartyView*)> checkEditable);
    void SetData(const std::optional<UserParty>& party, CommandWindowController* controller);
    void SetDataFromPartyNumber(int partyNumber, CommandWindowController* controller);
    // Fills the page again with the party it shows, read afresh.
    void RefreshCellView() override;
    void AddPartyCharacter(const UserFollower& userFollower);
    void RemovePartyFollower(int place);
    // Closes the holes between the members and saves the places that changed; tells whether every
    // one of them was written.
    bool Arrangement();
    void CancelDrag();
    // Shows the guard exactly when the editability test fails; also run once a frame.
    void UpdateGuard();

    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    PartyFollowerView* SlotAt(int place) const;
    void OnBeginDrag(int place);
    void OnEndDrag(int place);
    void OnDrop(int place);
    void OnClick(int place);
    void OnPointerEnter(int place);
    void OnPointerExit(int place);
    void RestoreAlpha(int place);
    static bool Save(const UserPartyFollower& row);

    bool initialized = false;
    std::optional<int> draggingCharacterPlace;
    engine::Ref<DraggingPartyFollowerView> dragging;
    engine::Ref<CommandWindowController> commandWindowController;
    std::function<bool(EditablePartyView*)> checkEditable;
};

}  // namespace game
