#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/UserTables.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/roster/EditablePartyView.h"
#include "screens/roster/PartyEditorView.h"

namespace game {

class CommandWindowController;
class MessageBoxPartySlotList;
class PageNation;
class PartyDragHandler;

// The party editor of the management screen: the selected party (read from "SelectedPartyNumber"
// when the screen loads, replaced by the first active party, and stored at once, when it names no
// active party), its members, showing and hiding the editor's view, adding a follower from the grid
// to the selected party, and the party commands of its buttons and menu: add a party, move or copy
// the selected party onto a slot chosen in the slot-list box, delete it, and fill it automatically
// by the target types chosen in the auto-edit box. Every change is a local write through the party
// rules of the user tables.
//
// The parties are the pages of a horizontal page scroller, one per active party in number order;
// the page that comes to rest at the snap point after a swipe names the selected party, and only
// that page may be edited (a guard lies over the others). Moving the snap point against the swipe
// lets a short swipe turn the page.
class PartyEditorController : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(PartyEditorController)

    static constexpr const char* SelectedPartyNumberKey = "SelectedPartyNumber";
    static constexpr const char* PartyMemberFullCapacityTextKey = "PartyMemberFullCapacity";

    static constexpr const char* MovePartyMessageKey = "MovePartyMessage";
    static constexpr const char* MoveThisSlotKey = "MoveThisSlot";
    static constexpr const char* CopyPartyMessageKey = "CopyPartyMessage";
    static constexpr const char* CopyThisSlotKey = "CopyThisSlot";
    static constexpr const char* DeletePartyMessageKey = "DeletePartyMessage";
    static constexpr const char* AutoEditEmptyKey = "AutoEditEmpty";

    // How far the snap point moves from the viewport's middle against a swipe.
    float snapWatchOffsetDistance = 0.2f;

    engine::Ref<engine::GameObject> viewRoot;
    engine::Ref<PartyEditorView> partyEditorView;
    // The page template and the page scroller, on whose object a PartyDragHandler sits.
    engine::Ref<EditablePartyView> pageTemplate;
    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<PageNation> pageNation;
    engine::Ref<CommandWindowController> commandWindowController;
    // The selected party's name and its number of members.
    engine::Ref<engine::Text> selectedPartyText;
    // Raised whenever the selected party's members were read again.
    engine::Event<> onPartyViewDataUpdated;

    int SelectedPartyNumber() const { return selectedPartyNumber; }
    const std::optional<UserParty>& SelectedParty() const { return selectedParty; }
    const std::vector<UserPartyFollower>& SelectedPartyMembers() const { return members; }
    bool IsVisible() const { return viewRoot && viewRoot->activeSelf(); }
    std::optional<UserParty> GetSelectedParty() const;
    std::vector<UserParty> GetActiveUserPartys() const;
    // The shown page of the selected party; none while it is not shown.
    EditablePartyView* SelectedPage() const;
    float CellSize() const { return cellSize; }

    void Initialize();
    void ShowPartyEditor();
    void HidePartyEditor();
    bool ContainsUserFollowerSelectedParty(int userFollowerRecordId) const;
    // A full party gets the "PartyMemberFullCapacity" box instead; a follower already in it is refused.
    void AddFollowerToSelectedParty(const UserFollower& userFollower);
    // Redraws every shown page from the database.
    void RefreshScroller();
    // Calls onFinish at the end of the frame-th frame end from now (at once for 0).
    void Delay(int frame, std::function<void()> onFinish);
    // True while a deferred step waits or the page scroller glides to a snap.
    bool IsSettling() const;

    int GetNumberOfCells(engine::RecyclingScroller& list) override;
    float GetCellViewSize(engine::RecyclingScroller& list, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& list, int dataIndex, int cellIndex) override;
    void UpdateSelectedPartyViewData();

    void AddParty();
    void MoveParty();
    void CopyParty();
    void DeleteSelectedParty();
    void AutoEdit();
    // Takes the member of the slot out of the selected party and closes the places behind it.
    void RemoveFollower(PartyFollowerView* slot);

    void ScrollerReload();
    void ScrollerReload(int partyNumber);
    void ScrollerReload(float normalizedPosition);
    float CalculateScrollerPositionByPartyNumber(int partyNumber) const;
    void ScrollerSnap();
    void ScrollerDrag(const engine::PointerEventData& e);
    void ScrollerJumpTo(int partyNumber);
    void ScrollerSnapped(engine::RecyclingScroller* list, int cellIndex, int dataIndex, engine::RecyclingScrollerCell* cell);

private:
    engine::Task<> DelayTask(int frame, std::function<void()> onFinish);
    void UpdateSelectedPartyText();
    void ShowMessageBoxPartySlotList(const char* messageKey, const char* guardTextKey,
                                     std::function<void(int, MessageBoxPartySlotList*)> callback);
    static void ShowSimpleBox(const std::string& message);

    int selectedPartyNumber = 0;
    float cellSize = 0;
    int pendingDelays = 0;
    std::optional<UserParty> selectedParty;
    std::vector<UserPartyFollower> members;
};

}  // namespace game
