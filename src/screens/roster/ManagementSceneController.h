#pragma once
// The management screen ("Management"): the roster in one grid, the owned followers four to a row
// or every facility three to a row, switched by a tab bar, with the party editor above it. The
// follower grid is narrowed by the filter button and ordered by the sort button; a tapped cell opens
// its command window (detail box with level-up and evolution, the displayed form, and "Use" into the
// selected party while the editor is open). The screen sends no request: its changes are local
// writes, uploaded with the journal.
//
// Life cycle:
//   load         the blurred capture of the screen below as background; the command windows, the
//                lists, the grid, the tab bar, the party editor, the party-edit button, a new empty
//                filter and the sort button (Rarity, Ascending) wired; the follower limits rebuilt.
//   will appear  the layers; the thumbnails of every owned form loaded; music 3; multi-touch off.
//   did appear   first time: the editor opened when "DisplayPartyEditor" is true, else its button in
//                the edit look; one frame later the list sorted and shown (the first list is not
//                filtered). Later times: the lists rebuilt, filtered and sorted again. The header's
//                title.
//   did disappear the pending changes uploaded (base); multi-touch back on.
//   will unload  "SelectedPartyNumber" := the editor's selected party; the background released; the
//                rank recomputed, and the follower and facility missions brought up to date only
//                when it changed.
//
// Filtering runs only when the lists are rebuilt (a filter change, coming back to the screen, on
// either tab): a sort change, a tab change or a reload after an evolution order or show the current
// list as it is.
#include <memory>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Task.h"
#include "screens/roster/CommandWindowController.h"
#include "screens/roster/FollowerFilterUI.h"
#include "screens/roster/ManagementScrollerController.h"
#include "screens/roster/ManagementUtility.h"
#include "screens/roster/PartyEditButtonController.h"
#include "screens/roster/PartyEditorController.h"
#include "screens/roster/ScrollerFollowerData.h"
#include "screens/roster/SortButtonController.h"
#include "ui/DisplayObjectTabController.h"
#include "ui/MainSceneController.h"
#include "ui/UITab.h"

namespace game {

class ManagementSceneController : public MainSceneController {
    ENGINE_COMPONENT(ManagementSceneController)

public:
    static constexpr const char* SceneName = "Management";
    struct ArgumentKey {
        static constexpr const char* DisplayPartyEditor = "DisplayPartyEditor";
    };
    static constexpr const char* SelectedPartyNumberKey = "SelectedPartyNumber";
    static constexpr int Music = 3;

    // Set in the layout.
    engine::Ref<engine::RawImage> backgroundImage;
    engine::Ref<DisplayObjectTabController> displayObjectTabController;
    // The follower and facility tabs, in order (the tab bar is collected while the screen is inactive).
    std::vector<engine::Ref<UITab>> displayObjectTabs;
    engine::Ref<PartyEditorController> partyEditorController;
    engine::Ref<PartyEditButtonController> partyEditButtonContller;
    engine::Ref<FollowerFilterUI> filterUI;
    engine::Ref<SortButtonController> sortButtonController;
    engine::Ref<CommandWindowController> commandWindowController;
    engine::Ref<ManagementScrollerController> scrollerController;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneDidDisappear() override;
    engine::Task<> SceneWillUnload() override;

    void SetDisplayObject(Management::DisplayObject displayObject);
    void ShowPartyEditor();
    void HidePartyEditor();
    void ResetFollowerDataList();
    void ResetFacilityDataList();
    void ReloadScrollView();
    void FilterCharacterScroller(const std::vector<Rarity>& raritys);
    void FilterCharacterScroller(const std::vector<FollowerFilterSettings::NormalAddAbilityTargetType>& abilityTargetTypes);
    void FilterCharacterScroller(const std::vector<AbilityType>& abilityTypes);
    void Sort(SortType sortType, OrderType orderType);
    // The entries ordered by the key (ties by the displayed form's id ascending in both orders).
    static std::vector<std::shared_ptr<ScrollerFollowerData>> Sorted(
        const std::vector<std::shared_ptr<ScrollerFollowerData>>& entries, SortType sortType, OrderType orderType);
    static void SetActiveSafe(engine::GameObject* go, bool isActive);
    static void SetActiveSafe(engine::Component* component, bool isActive);

    const FollowerDataList& FollowerData() const { return followerDataList; }
    const FacilityDataList& FacilityData() const { return facilityDataList; }
    const std::shared_ptr<FollowerFilterSettings>& FilterSettings() const { return filterSettings; }
    bool Initialized() const { return initialized; }

private:
    void InitializeCommandWindows();
    void InitializeDisplayObjectTabs();
    bool PartyEditorVisible() const { return partyEditorController && partyEditorController->IsVisible(); }

    FollowerDataList followerDataList;
    FacilityDataList facilityDataList;
    std::shared_ptr<FollowerFilterSettings> filterSettings;
    bool initialized = false;
    std::shared_ptr<engine::RenderTexture> backgroundTexture;
};

}  // namespace game
