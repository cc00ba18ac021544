/*
 * Runs the management screen: it builds the follower and facility lists from the database, feeds
 * them to one scroller, and wires the tabs, party editor, filter, sort button and command windows
 * to each other. The shared state is `followerDataList`, which is rebuilt, filtered and sorted by
 * replacing the whole vector, so each change has to be followed by `ReloadData` on the scroller.
 * Loading creates the lists and hooks up the callbacks, and the first appearance sorts and shows
 * them. Later appearances and filter changes go through `ReloadScrollView`, and unloading stores
 * the selected party and updates the rank.
 */
#include "screens/roster/ManagementSceneController.h"

#include <algorithm>

#include "assets/ThumbnailLoader.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/FollowerRules.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/roster/ManagementSceneServices.h"

namespace game {

namespace {

// The switch belongs to the engine, not to this scene, so the two calls must stay paired: off in
// `SceneWillAppear`, on again in `SceneDidDisappear`.
void SetMultiTouch(bool enabled) { engine::Engine::Current().Get<engine::Input>().SetMultiTouchEnabled(enabled); }

using Entries = std::vector<std::shared_ptr<ScrollerFollowerData>>;

// A null list gives an empty one. The copy holds the same shared entries, so a change made through
// an entry shows in both lists, while adding or dropping entries affects one.
Entries Copy(const FollowerDataList& list) { return list ? *list : Entries{}; }

}  // namespace

// ---- Life cycle ----

engine::Task<> ManagementSceneController::SceneDidLoad() {
    // A missing reference is logged and does not stop the load, which is why the code below tests
    // each controller before using it.
    for (auto [ok, name] : {std::pair{bool(displayObjectTabController), "displayObjectTabController"},
                            {bool(partyEditorController), "partyEditorController"},
                            {bool(partyEditButtonContller), "partyEditButtonContller"},
                            {bool(filterUI), "filterUI"},
                            {bool(sortButtonController), "sortButtonController"},
                            {bool(commandWindowController), "commandWindowController"},
                            {bool(scrollerController), "scrollerController"}})
        if (!ok) engine::Log::Error(std::string(name) + " is null.");

    // The blurred background is optional: without a stacker, a capturer or a captured texture the
    // scene keeps the image it has. The copied texture is held in `backgroundTexture` as well,
    // because `SceneWillUnload` has to release it.
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        backgroundTexture = capturer->CopyCapturedTexture();
        if (backgroundTexture && backgroundImage) backgroundImage->texture = backgroundTexture;
    }

    InitializeCommandWindows();
    ResetFollowerDataList();
    ResetFacilityDataList();
    // Callbacks in this class capture an `engine::Ref` instead of a bare `this` and test it first,
    // so one that runs when the reference is empty does nothing.
    engine::Ref<ManagementSceneController> self(this);
    if (scrollerController) {
        scrollerController->isPartyEditorVisible = [self] { return self && self->PartyEditorVisible(); };
        scrollerController->Initialize();
    }
    InitializeDisplayObjectTabs();
    if (partyEditorController) {
        partyEditorController->Initialize();
        // Whether a cell shows its ready mark depends on the selected party, through
        // `CheckReadyIconVisible`, so a changed party needs the visible cells redrawn although the
        // list itself is the same.
        partyEditorController->onPartyViewDataUpdated += [self] {
            if (self && self->scrollerController) self->scrollerController->RefreshActiveCellViews();
        };
    }
    if (partyEditButtonContller) {
        partyEditButtonContller->Initialize();
        partyEditButtonContller->onClick += [self] {
            if (!self) return;
            if (self->PartyEditorVisible())
                self->HidePartyEditor();
            else
                self->ShowPartyEditor();
            // Opening or closing the editor also changes the answer of `CheckReadyIconVisible`,
            // hence the redraw after either branch.
            if (self->scrollerController) self->scrollerController->RefreshActiveCellViews();
        };
    }
    filterSettings = std::make_shared<FollowerFilterSettings>();
    filterSettings->OnChanged += [self] {
        if (self) self->ReloadScrollView();
    };
    if (filterUI) filterUI->Initialize(filterSettings);
    if (sortButtonController) {
        sortButtonController->initialize();
        // `Sort` replaces `followerDataList`, so the new list must be handed over before the
        // scroll position is reset. The command window is closed because it was opened for a cell
        // of the previous arrangement.
        sortButtonController->onSortOrderChanged += [self](SortType sortType, OrderType orderType) {
            if (!self) return;
            self->Sort(sortType, orderType);
            if (self->scrollerController) {
                self->scrollerController->ReloadData(self->followerDataList, sortType);
                self->scrollerController->ResetScrollPosition();
            }
            if (self->commandWindowController) self->commandWindowController->HideCommandWindow();
        };
    }
    try {
        FollowersMaxLevelAndPlus::Update();
        // The rank as it stands before anything changes here: a rank never computed yet (stored 0)
        // would otherwise be first computed at unload, after the changes, and hide them.
        if (std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared()) status->Rank();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the follower limits or the rank were not read: ") + e.what());
    }
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> ManagementSceneController::SceneWillAppear() {
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
    // Awaited, so this phase does not finish before the thumbnail load has ended; music and the
    // touch setting come after it.
    engine::Task<> thumbnails = ThumbnailLoader::LoadHasUserFollowerThumbnails();
    co_await thumbnails;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music), false);
    SetMultiTouch(false);
}

engine::Task<> ManagementSceneController::SceneDidAppear() {
    // The first appearance uses the lists built in `SceneDidLoad` and takes the editor's initial
    // state from the scene arguments, with hidden as the default. `initialized` is set last, after
    // the list has been handed to the scroller.
    if (!initialized) {
        const bool displayPartyEditor =
            Arguments() && Arguments()->GetBool(ArgumentKey::DisplayPartyEditor, false);
        if (displayPartyEditor)
            ShowPartyEditor();
        else
            HidePartyEditor();
        co_await engine::NextFrame{};
        if (sortButtonController) Sort(sortButtonController->SortType(), sortButtonController->OrderType());
        if (scrollerController)
            scrollerController->ReloadData(followerDataList,
                                           sortButtonController ? sortButtonController->SortType() : SortType::Rarity);
        initialized = true;
    } else {
        // On a return to the scene the rows may have changed elsewhere, so both lists are read
        // again. The unchecked call on the next line relies on `PartyEditorVisible` being true
        // only when there is a party editor controller.
        ReloadScrollView();
        if (PartyEditorVisible()) partyEditorController->RefreshScroller();
    }
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* header = stacker ? stacker->FindSceneController<HeaderSceneController>() : nullptr)
        header->SetSceneNameAtKey(SceneName);
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

engine::Task<> ManagementSceneController::SceneDidDisappear() {
    engine::Task<> base = MainSceneController::SceneDidDisappear();
    co_await base;
    SetMultiTouch(true);
}

engine::Task<> ManagementSceneController::SceneWillUnload() {
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
    if (partyEditorController) Prefs::SetInt(SelectedPartyNumberKey, partyEditorController->SelectedPartyNumber());
    // The image lets go of the texture before it is released, so it does not keep pointing at a
    // released one.
    if (backgroundImage) backgroundImage->texture.reset();
    if (backgroundTexture) backgroundTexture->Release();
    backgroundTexture.reset();
    try {
        std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
        if (!status) co_return;
        // The old rank must be read before `UpdateRank`, and the status is fetched again
        // afterwards so that the new value comes from the current shared object. The mission hooks
        // run on a difference only: 12 to 13 calls both, 12 to 12 calls neither. Each hook may be
        // unset and is tested on its own.
        const int before = status->Rank();
        status->UpdateRank();
        std::shared_ptr<UserPlayingStatus> now = UserPlayingStatus::Shared();
        const int after = now ? now->Rank() : status->Rank();
        if (after != before) {
            const ManagementSceneServices& missions = ManagementSceneServices::Installed();
            if (missions.ProgressForFollowerChange) missions.ProgressForFollowerChange();
            if (missions.ProgressForFacilityChange) missions.ProgressForFacilityChange();
        }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the rank was not updated: ") + e.what());
    }
}

// ---- Wiring ----

void ManagementSceneController::InitializeCommandWindows() {
    CommandWindowController* windows = commandWindowController.Get();
    if (!windows) return;
    windows->Initialize();
    engine::Ref<ManagementSceneController> self(this);
    if (FollowerCommandWindow* window = windows->followerCommandWindow.Get()) {
        // This button adds the cell's follower to the selected party. The window closes even when
        // the cell is null or has no data, and the cell is redrawn last, once the party has been
        // changed.
        window->ExtensionButtonClicked = [self](RowFollowerCellView* cell) {
            if (!self) return;
            if (cell && cell->Data && self->partyEditorController)
                self->partyEditorController->AddFollowerToSelectedParty(cell->Data->UserFollower());
            if (self->commandWindowController) self->commandWindowController->HideCommandWindow();
            if (cell) cell->UpdateView();
        };
        // The list and the party editor can both show the same follower, so an evolution started
        // from one side refreshes the other: here the party editor, and in the party window's
        // handler below the list.
        window->onEvolved += [self] {
            if (self && self->partyEditorController) self->partyEditorController->RefreshScroller();
        };
    }
    if (PartyFollowerCommandWindow* window = windows->partyFollowerCommandWindow.Get()) {
        window->onEvolved += [self] {
            if (self && self->scrollerController)
                self->scrollerController->ReloadData(
                    self->followerDataList,
                    self->sortButtonController ? self->sortButtonController->SortType() : SortType::Rarity);
        };
        // Reads the follower's row again and puts it into the existing entry, so the filter and
        // order of the list stay as they are. If a filter has removed the follower, `found` stays
        // false and nothing is redrawn. If the read fails, the entry keeps its old row.
        window->onPowerUp += [self](int userFollowerRecordId) {
            if (!self) return;
            bool found = false;
            if (!self->followerDataList) return;
            for (const auto& entry : *self->followerDataList) {
                if (!entry || entry->UserFollower().record_id != userFollowerRecordId) continue;
                found = true;
                try {
                    for (const UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>().ToList())
                        if (row.record_id == userFollowerRecordId) entry->SetUserFollower(row);
                } catch (const DatabaseException& e) {
                    engine::Log::Error(std::string("the follower was not read: ") + e.what());
                }
            }
            if (found && self->scrollerController) self->scrollerController->RefreshActiveCellViews();
        };
    }
    if (FacilityCommandWindow* window = windows->facilityCommandWindow.Get())
        window->onDataChenged += [](RowFacilityCellView* cell) {
            if (cell) cell->UpdateViewData();
        };
}

void ManagementSceneController::InitializeDisplayObjectTabs() {
    DisplayObjectTabController* tabs = displayObjectTabController.Get();
    if (!tabs) return;
    // Initialization on start is turned off because the next line does it explicitly, at a known
    // point before the tabs are added.
    tabs->SetInitializeOnStart(false);
    tabs->Initialize();
    if (tabs->tabList.empty()) {
        for (auto& tab : displayObjectTabs)
            if (tab) tabs->AddTab(tab.Get());
        // The first tab is selected before `OnSelected` is subscribed below, so a notice raised
        // during this call does not reach `SetDisplayObject`. The first fill of the scroller is
        // left to `SceneDidAppear`.
        if (!tabs->tabList.empty() && tabs->tabList.front()) tabs->tabList.front()->SetSelected(true);
    }
    engine::Ref<ManagementSceneController> self(this);
    tabs->OnSelected += [self](int index) {
        // The tab index is cast straight to the enum, so the order of the tabs has to match the
        // values of `Management::DisplayObject`.
        if (self) self->SetDisplayObject(static_cast<Management::DisplayObject>(index));
    };
}

// ---- Tabs and the party editor ----

void ManagementSceneController::SetActiveSafe(engine::GameObject* go, bool isActive) {
    // Null is accepted, and an object already in the wanted state is left alone, so callers can
    // repeat the call freely.
    if (go && go->activeSelf() != isActive) go->SetActive(isActive);
}

void ManagementSceneController::SetActiveSafe(engine::Component* component, bool isActive) {
    if (component) SetActiveSafe(component->gameObject(), isActive);
}

// Switches the screen between followers and facilities. The party editor, filter and sort controls
// apply to followers, so the facility tab disables or hides them and passes its list on unsorted
// and unfiltered.
void ManagementSceneController::SetDisplayObject(Management::DisplayObject displayObject) {
    const bool follower = displayObject == Management::DisplayObject::Follower;
    SetActiveSafe(displayObjectTabController.Get(), true);
    SetActiveSafe(partyEditButtonContller.Get(), true);
    if (partyEditorController) partyEditorController->HidePartyEditor();
    if (partyEditButtonContller) partyEditButtonContller->SetButtonInteractable(follower);
    SetActiveSafe(filterUI.Get(), follower);
    SetActiveSafe(sortButtonController.Get(), follower);
    if (commandWindowController) commandWindowController->HideCommandWindow();
    if (!scrollerController) return;
    if (!follower) {
        scrollerController->ReloadData(facilityDataList);
        return;
    }
    // Choosing the follower tab drops the sort picked earlier: the button is reset and the list is
    // ordered by rarity, ascending. The key given to `ReloadData` must be the one just sorted by.
    // Filters stay in force, since the list is not rebuilt here.
    if (sortButtonController) sortButtonController->Reset();
    Sort(SortType::Rarity, OrderType::Ascending);
    scrollerController->ReloadData(followerDataList, SortType::Rarity);
}

// The tab bar is hidden while the editor is open and comes back in `HidePartyEditor`, so the two
// methods have to stay mirror images.
void ManagementSceneController::ShowPartyEditor() {
    if (partyEditorController) partyEditorController->ShowPartyEditor();
    SetActiveSafe(displayObjectTabController.Get(), false);
    if (partyEditButtonContller) partyEditButtonContller->ShowGridButton();
}

void ManagementSceneController::HidePartyEditor() {
    if (partyEditorController) partyEditorController->HidePartyEditor();
    SetActiveSafe(displayObjectTabController.Get(), true);
    if (!partyEditButtonContller) return;
    // Stays empty when there is no editor or the read fails. The edit button then falls back to
    // the selected party number, or to 1 without an editor, so it gets a caption in either case.
    std::optional<UserParty> party;
    try {
        if (partyEditorController) party = UserParty::GetFromPartyNumber(partyEditorController->SelectedPartyNumber());
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the selected party was not read: ") + e.what());
    }
    if (party)
        partyEditButtonContller->ShowEditButton(party->number, party->name);
    else
        partyEditButtonContller->ShowEditButton(partyEditorController ? partyEditorController->SelectedPartyNumber() : 1, "");
}

// ---- Lists ----

void ManagementSceneController::ResetFollowerDataList() {
    // Builds a fresh, unfiltered list with one entry per owned follower, each with its handlers
    // attached. After a failed read `rows` is empty, and an empty list replaces the previous one.
    auto list = std::make_shared<Entries>();
    std::vector<UserFollower> rows;
    try {
        rows = DatabaseAccess::SelectFrom<UserFollower>().ToList();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the followers were not read: ") + e.what());
    }
    engine::Ref<ManagementSceneController> self(this);
    for (UserFollower& row : rows) {
        // The row is moved into the entry, so `row` must not be read after this line; the handlers
        // take the record id from the cell's data instead.
        auto entry = std::make_shared<ScrollerFollowerData>(std::move(row));
        // The match is by record id, not by follower id, so of two owned copies of the same
        // follower only the one placed in the party is marked.
        entry->CheckReadyIconVisible = [self](RowFollowerCellView* cell) {
            return self && cell && cell->Data && self->PartyEditorVisible() &&
                   self->partyEditorController->ContainsUserFollowerSelectedParty(cell->Data->UserFollower().record_id);
        };
        entry->Selected += [self](RowFollowerCellView* cell) {
            if (!self || !self->commandWindowController) return;
            self->commandWindowController->ShowFollowerCommandWindow(cell);
            // The extension button adds to the selected party, so it is offered only while the
            // editor is visible. The state is set at each opening because the window is shared by
            // all cells.
            if (FollowerCommandWindow* window = self->commandWindowController->followerCommandWindow.Get())
                window->SetIsExtensionButtonActive(self->PartyEditorVisible());
        };
        // The cell may still hold an entry from a list that has since been rebuilt, so its row is
        // copied to the entry with the same record id in the current list. A follower that is
        // filtered out has no match there and the copy is skipped.
        entry->DataUpdated += [self](RowFollowerCellView* cell) {
            if (!self || !cell || !cell->Data || !self->followerDataList) return;
            const int recordId = cell->Data->UserFollower().record_id;
            for (const auto& other : *self->followerDataList)
                if (other->UserFollower().record_id == recordId) {
                    other->SetUserFollower(cell->Data->UserFollower());
                    break;
                }
            if (self->PartyEditorVisible()) self->partyEditorController->RefreshScroller();
        };
        list->push_back(std::move(entry));
    }
    followerDataList = std::move(list);
}

void ManagementSceneController::ResetFacilityDataList() {
    // One entry per row of the `Facility` table, in the order read. As with the followers, a
    // failed read leaves an empty list.
    auto list = std::make_shared<std::vector<std::shared_ptr<ScrollerFacilityData>>>();
    std::vector<Facility> facilities;
    try {
        facilities = DatabaseAccess::SelectFrom<Facility>().ToList();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the facilities were not read: ") + e.what());
    }
    engine::Ref<ManagementSceneController> self(this);
    for (const Facility& facility : facilities)
        list->push_back(ScrollerFacilityData::CreateFromFacility(facility, [self](RowFacilityCellView* cell) {
            if (self && self->commandWindowController) self->commandWindowController->ShowFacilityCommandWindow(cell);
        }));
    facilityDataList = std::move(list);
}

// Starts again from the full tables because the filters can only remove entries: without the
// rebuild, loosening a filter would bring nothing back. The three filters run one after another on
// the shrinking list, so a follower must pass each active one. If 4 of 10 followers pass the
// rarity filter and 1 of those has a chosen ability, 1 is left.
void ManagementSceneController::ReloadScrollView() {
    ResetFollowerDataList();
    ResetFacilityDataList();
    // The follower list is filtered on the facility tab too: choosing the follower tab later shows
    // this very list (only sorted again), and the filter button there still says a filter is on.
    if (filterSettings) {
        FilterCharacterScroller(filterSettings->GetEnabledRarities());
        FilterCharacterScroller(filterSettings->GetEnabledFilterTargetTypes());
        FilterCharacterScroller(filterSettings->GetEnabledAbilities());
    }
    // On the facility tab the follower list is left unsorted here; `SetDisplayObject` sorts it
    // when that tab is chosen.
    if (scrollerController && scrollerController->DisplayObject() == Management::DisplayObject::Facility) {
        scrollerController->ReloadData(facilityDataList);
    } else {
        const SortType key = sortButtonController ? sortButtonController->SortType() : SortType::Rarity;
        Sort(key, sortButtonController ? sortButtonController->OrderType() : OrderType::Ascending);
        if (scrollerController) scrollerController->ReloadData(followerDataList, key);
    }
    if (commandWindowController) commandWindowController->HideCommandWindow();
}

void ManagementSceneController::FilterCharacterScroller(const std::vector<Rarity>& raritys) {
    // No chosen rarity means no restriction, not an empty result. Once something is chosen, an
    // entry without a display follower is dropped, as it has nothing to compare; the other two
    // filters treat both cases the same way.
    if (raritys.empty()) return;
    auto list = std::make_shared<Entries>();
    for (const auto& entry : Copy(followerDataList)) {
        std::shared_ptr<const Follower> follower = entry->DisplayFollower();
        if (follower && std::find(raritys.begin(), raritys.end(), follower->rarity) != raritys.end()) list->push_back(entry);
    }
    followerDataList = std::move(list);
}

void ManagementSceneController::FilterCharacterScroller(
    const std::vector<FollowerFilterSettings::NormalAddAbilityTargetType>& abilityTargetTypes) {
    if (abilityTargetTypes.empty() || !filterSettings) return;
    // The attribute table is read once and passed to each follower's lookup, instead of being
    // queried for each entry.
    std::vector<FollowerTargetAttribute> rows;
    try {
        rows = DatabaseAccess::SelectFrom<FollowerTargetAttribute>().ToList();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the target attributes were not read: ") + e.what());
    }
    auto list = std::make_shared<Entries>();
    for (const auto& entry : Copy(followerDataList)) {
        std::shared_ptr<const Follower> follower = entry->DisplayFollower();
        if (follower && filterSettings->IsAbilityTargetSelectCheck(follower->GetTargetAttributes(rows)))
            list->push_back(entry);
    }
    followerDataList = std::move(list);
}

void ManagementSceneController::FilterCharacterScroller(const std::vector<AbilityType>& abilityTypes) {
    if (abilityTypes.empty()) return;
    auto list = std::make_shared<Entries>();
    for (const auto& entry : Copy(followerDataList)) {
        std::shared_ptr<const Follower> follower = entry->DisplayFollower();
        if (!follower) continue;
        // Abilities are read for each follower inside the loop, so a failed read is caught for
        // that one alone: its list stays empty, it matches nothing and is dropped, and the loop
        // goes on. One matching ability is enough to pass.
        std::vector<FollowerAbility> abilities;
        try {
            abilities = follower->GetAbilitys();
        } catch (const DatabaseException& e) {
            engine::Log::Error(std::string("the abilities were not read: ") + e.what());
        }
        const bool passes = std::any_of(abilities.begin(), abilities.end(), [&](const FollowerAbility& a) {
            return std::find(abilityTypes.begin(), abilityTypes.end(), a.ability_type) != abilityTypes.end();
        });
        if (passes) list->push_back(entry);
    }
    followerDataList = std::move(list);
}

// ---- Sorting ----

std::vector<std::shared_ptr<ScrollerFollowerData>> ManagementSceneController::Sorted(const Entries& entries,
                                                                                    SortType sortType,
                                                                                    OrderType orderType) {
    // The sort value is worked out once per entry, before sorting, so comparisons do no lookups. A
    // `double` lets whole and fractional attributes share one comparison.
    struct Keyed {
        double key;
        int id;
        std::shared_ptr<ScrollerFollowerData> entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (const auto& entry : entries) {
        std::shared_ptr<const Follower> f = entry->DisplayFollower();
        const UserFollower& row = entry->UserFollower();
        // An entry without a display follower is not lost: it sorts with key 0 and the id stored
        // in its row.
        double key = 0;
        if (f) {
            switch (sortType) {
                case SortType::Rarity: key = static_cast<int>(f->rarity); break;
                case SortType::DispatchCost: key = f->dispatch_cost; break;
                // Level and plus count together, so level 50 with plus 3 (53) ranks above level 52
                // with plus 0 (52).
                case SortType::Level: key = row.level + row.plus; break;
                case SortType::Hp: key = row.GetDisplayFollowerHp(); break;
                case SortType::Attack: key = row.GetDisplayFollowerMaxAttack(); break;
                case SortType::MoveDistancePerSecond: key = f->move_distance_per_second; break;
                case SortType::DispatchCooldownSeconds: key = f->dispatch_cooldown_seconds; break;
                case SortType::MaxAttackRange: key = f->max_attack_range; break;
                case SortType::AttackCoolDownSecond: key = f->attack_cooldown_seconds; break;
                case SortType::KnockbackCount: key = f->knockback_count; break;
                default: key = f->id; break;
            }
        }
        keyed.push_back({key, f ? f->id : row.display_follower_id, entry});
    }
    // Equal keys are listed by rising id in both directions. For the descending case the ids are
    // therefore sorted backwards first and the reversal puts them right: (key 5, id 1), (3, 9),
    // (5, 2) sorts to (3, 9), (5, 2), (5, 1) and reverses to (5, 1), (5, 2), (3, 9). Changing the
    // comparison or the reversal alone would break this.
    if (orderType == OrderType::Descending) {
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.key != b.key ? a.key < b.key : a.id > b.id;
        });
        std::reverse(keyed.begin(), keyed.end());
    } else {
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.key != b.key ? a.key < b.key : a.id < b.id;
        });
    }
    Entries out;
    out.reserve(keyed.size());
    // The pointers are moved out, so `keyed` holds no entries after this loop.
    for (Keyed& k : keyed) out.push_back(std::move(k.entry));
    return out;
}

void ManagementSceneController::Sort(SortType sortType, OrderType orderType) {
    // Installs a new vector instead of reordering the old one, so a holder of the previous list
    // sees no change until it is given this one. A null list becomes an empty list.
    followerDataList = std::make_shared<Entries>(Sorted(Copy(followerDataList), sortType, orderType));
}

}  // namespace game
