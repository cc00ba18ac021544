/*
 * Fills the enemy panel for the focused stage and answers its taps. Refresh copies the carousel
 * entry, sets the texts at once and starts SyncData, which builds the list of distinct enemies,
 * waits for their pictures, then reloads the grid and decides on the hint button. The scroller
 * asks back for rows through GetNumberOfCells and GetCellView, which read groupDataList, so the
 * list must be built before ReloadData. Initialize has to come before the first Refresh, because
 * it makes the panel the scroller's delegate. The hint tap works from the followers that SyncData
 * stored in data.
 */
#include "screens/stage/StageSelectEnemyInfo.h"

#include <algorithm>
#include <functional>

#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "screens/stage/MessageBoxStageHintFollower.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectSceneController.h"
#include "screens/stage/StageSelectScrollSnap.h"
#include "ui/MessageBoxManager.h"

namespace game {
namespace {

template <class T>
std::vector<T> SelectAll() {
    return DatabaseAccess::SelectAllOrEmpty<T>("StageSelectEnemyInfo");
}

// Loads that a task holds until it hands them on; whatever it still holds when it ends (or is
// stopped with its owner) is given back.
struct HeldLoads {
    // One entry per load, repeats included, so that the destructor gives back exactly as many
    // loads as were made.
    std::vector<std::string> uris;
    HeldLoads() = default;
    // A copy would unload the same URIs a second time when it is destroyed.
    HeldLoads(const HeldLoads&) = delete;
    HeldLoads& operator=(const HeldLoads&) = delete;
    ~HeldLoads() {
        for (const std::string& uri : uris) Asset::Unload(uri);
    }
    // Leaves an empty list behind, so the destructor has nothing left to unload and the receiver
    // takes over that duty.
    std::vector<std::string> Release() { return std::exchange(uris, {}); }
};

}  // namespace

// ---- EnemyInfoComparer ----

bool EnemyInfoComparer::Equals(const EnemyCellData* x, const EnemyCellData* y) {
    // Two null entries count as equal here, so the next test only has to deal with one of them
    // being null.
    if (x == y) return true;
    if (!x || !y) return false;
    return x->ID == y->ID && x->StrengthPercent == y->StrengthPercent;
}

// Uses the same two fields as Equals, so equal entries hash alike. Different ones may collide, as
// 3/100 and 100/3 do under the XOR; Equals then tells them apart.
std::size_t EnemyInfoComparer::GetHashCode(const EnemyCellData* entry) {
    if (!entry) return 0;
    return std::hash<int>()(entry->ID) ^ std::hash<int>()(entry->StrengthPercent);
}

// ---- One portrait ----

void EnemyRowCellView::Awake() {
    if (!button) button = gameObject()->GetComponentInChildren<engine::Button>(true);
    if (button && !hooked) {
        // onClick collects handlers, so a second Awake without this flag would report every tap
        // twice.
        hooked = true;
        engine::Ref<EnemyRowCellView> self(this);
        button->onClick += [self] {
            if (self) self->OnClick();
        };
    }
}

void EnemyRowCellView::SetData(const EnemyCellData* data) {
    gameObject()->SetActive(data != nullptr);
    if (!data) {
        // Without this, OnClick could still report the enemy this portrait showed before.
        cellData.reset();
        return;
    }
    // A copy, not the pointer: the panel replaces its list on refresh, which would leave a pointer
    // dangling.
    cellData = *data;
    if (button) button->SetInteractable(data->CanDisplay);
    if (icon) {
        // Rows are reused, so the icon is switched both ways; otherwise an enemy without an
        // attribute would keep the previous one's icon.
        icon->gameObject()->SetActive(data->AttributionID > 0);
        if (data->AttributionID > 0) {
            auto* sprite = Asset::Get<SpriteResource>(StageSelectEnemyInfo::AttributeIconURI(data->AttributionID));
            icon->sprite = sprite ? sprite->GetSprite() : nullptr;
        }
    }
    if (thumbnail) {
        // Only fetches what has been loaded before; when nothing is found the sprite becomes null,
        // which removes the previous enemy's picture.
        auto* sprite = Asset::Get<SpriteResource>(data->EnemyData.GetThumbnailURL(data->CanDisplay));
        thumbnail->sprite = sprite ? sprite->GetSprite() : nullptr;
    }
}

void EnemyRowCellView::OnClick() {
    if (OnClickEvent && cellData) OnClickEvent(*cellData);
}

// ---- One row ----

void StageSelectEnemyCellView::SetData(const std::vector<EnemyCellData>& list, int startingIndex) {
    for (size_t i = 0; i < RowCellViews.size(); ++i) {
        if (!RowCellViews[i]) continue;
        const size_t index = static_cast<size_t>(startingIndex) + i;
        // With 7 entries, the row starting at 5 fills two portraits and hides the rest. The sign
        // is tested on the int because the unsigned sum can wrap: -1 plus portrait 1 would give
        // index 0 and pass the size test.
        RowCellViews[i]->SetData(startingIndex >= 0 && index < list.size() ? &list[index] : nullptr);
    }
}

// ---- The panel ----

void StageSelectEnemyInfo::Awake() {
    controller = GetComponentInParent<StageSelectSceneController>(true);
    if (!scroller) engine::Log::Error("scroller is null.");
    if (!cellTemplate) engine::Log::Error("cellTemplate is null.");
    if (!buttonHint) engine::Log::Error("buttonHint is null.");
    if (!stageScroller) engine::Log::Error("stageScroller is null.");
    if (!controller) engine::Log::Error("controller is null.");
}

void StageSelectEnemyInfo::OnDestroy() {
    if (cellTemplate && cellTemplate->gameObject()->IsTemplate()) engine::Destroy(cellTemplate->gameObject());
}

std::string StageSelectEnemyInfo::AttributeIconURI(int attributionID) {
    // The number is padded to three digits, so 7 ends in 007. Loading and display both build the
    // URI here, which keeps them in step.
    return engine::Format("resources:///Textures/AttributeIcon/Icon_Attribute_{0:D3}", attributionID);
}

void StageSelectEnemyInfo::Initialize() {
    // Empties the record without unloading, so anything still in it must have gone through
    // UnloadAssets first.
    loadedAssetURIs = {};
    if (scroller) scroller->SetDelegate(this);
    if (buttonHint) {
        engine::Ref<StageSelectEnemyInfo> self(this);
        // Each call adds one more handler, so Initialize should run once per panel.
        buttonHint->onClick += [self] {
            if (self) self->OnClickHint();
        };
    }
}

void StageSelectEnemyInfo::Refresh(const StageSelectScrollData* cellData) {
    if (cellData)
        data = *cellData;
    else
        data.reset();
    RefreshLayout();
    StartCoroutine(SyncData());
}

void StageSelectEnemyInfo::RefreshLayout() {
    if (stageScroller) {
        if (textConditionTitle) textConditionTitle->SetText(stageScroller->RequireHaveCondition());
        if (textConditionMessage) textConditionMessage->SetText(stageScroller->RequireCurrentCondition());
        if (textHint) textHint->SetText(stageScroller->RequireCurrentStageHint());
    }
    // Stays hidden until SyncData knows the new stage's recommendations.
    if (buildButton) buildButton->SetActive(false);
}

// Needs data to be set; SyncData checks that before calling.
std::vector<EnemyCellData> StageSelectEnemyInfo::BuildList() const {
    std::vector<EnemyCellData> entries;
    const std::vector<EnemyAttribute> attributes = SelectAll<EnemyAttribute>();
    const std::vector<Enemy> enemies = SelectAll<Enemy>();
    // The level only affects the strength percentage here; without a controller, level 1 is used.
    const int level = controller ? controller->RequireStageLevel() : 1;
    for (const StageEnemy& placement : data->recordStageEnemies) {
        auto enemy = std::find_if(enemies.begin(), enemies.end(),
                                  [&placement](const Enemy& row) { return row.id == placement.enemy_id; });
        // A placement whose enemy has no master row is left out of the grid.
        if (enemy == enemies.end()) continue;
        EnemyCellData entry;
        // Matched by the placement's id, not the enemy's, so meeting the same enemy in another
        // placement does not reveal this one. Without encounter rows it stays unknown.
        entry.CanDisplay = data->recordUserEnemyEncounters &&
                           std::any_of(data->recordUserEnemyEncounters->begin(), data->recordUserEnemyEncounters->end(),
                                       [&placement](const UserStageEnemyEncounter& row) {
                                           return row.stage_enemy_id == placement.id;
                                       });
        entry.ID = enemy->id;
        entry.EnemyData = *enemy;
        entry.StrengthPercent = placement.GetStrengthPercent(level);
        // The lowest priority number wins, and the strict comparison keeps the earlier row on a
        // tie: priorities 2, 1, 1 pick the second row.
        const EnemyAttribute* first = nullptr;
        for (const EnemyAttribute& row : attributes)
            if (row.enemy_id == enemy->id && (!first || row.priority < first->priority)) first = &row;
        entry.AttributionID = first ? static_cast<int>(first->enemy_attribute_type) : 0;
        entries.push_back(std::move(entry));
    }
    // Keeps the first of equal entries in placement order. ID/strength pairs 12/100, 12/150,
    // 12/100 leave the first two, since a different strength makes a separate portrait.
    std::vector<EnemyCellData> distinct;
    for (const EnemyCellData& entry : entries)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&entry](const EnemyCellData& kept) { return EnemyInfoComparer::Equals(&kept, &entry); }))
            distinct.push_back(entry);
    return distinct;
}

engine::Task<> StageSelectEnemyInfo::SyncData() {
    if (!data) {
        engine::Log::Warning("StageSelectScrollData is null.");
        co_return;
    }
    groupDataList = BuildList();
    engine::Task<> preload = PreloadAssets();
    co_await preload;

    // Must follow the wait, because the portraits only fetch sprites that are already loaded.
    if (scroller) scroller->ReloadData(0);
    const std::vector<std::shared_ptr<const Follower>>* recommended = nullptr;
    // Tested again because a Refresh without an entry may have reset data during the wait.
    if (data) {
        if (controller)
            recommended = controller->GetHintRecommendationFollower(data->recordStageHint ? &*data->recordStageHint : nullptr);
        if (recommended)
            data->recordRecommendationFollowers = *recommended;
        else
            data->recordRecommendationFollowers.reset();
    }
    // A missing list and an empty one both keep the button hidden.
    if (buildButton) buildButton->SetActive(recommended && !recommended->empty());
}

engine::Task<> StageSelectEnemyInfo::PreloadAssets() {
    auto load = [this](const std::string& uri) {
        // The record spans refreshes, so a picture shared by several enemies or stages is loaded
        // once and later unloaded once.
        if (std::find(loadedAssetURIs.begin(), loadedAssetURIs.end(), uri) != loadedAssetURIs.end()) return;
        loadedAssetURIs.push_back(uri);
        Asset::LoadAsync<SpriteResource>(uri, [](SpriteResource*) {});
    };
    for (const EnemyCellData& entry : groupDataList) {
        // The enemy's own portrait, as the portrait names it once the enemy is met; the silhouette
        // is the screen's.
        load(entry.EnemyData.GetThumbnailURL(true));
        if (entry.AttributionID > 0) load(AttributeIconURI(entry.AttributionID));
    }
    // The callbacks do nothing; completion is seen by polling. The test is not tied to these URIs,
    // so other loads under way prolong the wait too.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

void StageSelectEnemyInfo::UnloadAssets() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    // Clearing makes a second call harmless and lets a later refresh load the pictures again.
    loadedAssetURIs.clear();
}

int StageSelectEnemyInfo::GetNumberOfCells(engine::RecyclingScroller&) {
    // Guards the division below against a row size of zero.
    if (numberOfCellsPerRow <= 0) return 0;
    const int count = static_cast<int>(groupDataList.size());
    // Rounds up so that a partly filled row counts: with five per row, 11 enemies give 15 / 5 = 3
    // rows, 10 give 14 / 5 = 2 and none give 0.
    return (count + numberOfCellsPerRow - 1) / numberOfCellsPerRow;
}

float StageSelectEnemyInfo::GetCellViewSize(engine::RecyclingScroller&, int) { return cellHeight; }

engine::RecyclingScrollerCell* StageSelectEnemyInfo::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    if (!cellTemplate) return nullptr;
    StageSelectEnemyCellView* row = list.GetCellView(cellTemplate.Get());
    if (!row) return nullptr;
    row->gameObject()->name = "Cell" + std::to_string(dataIndex);
    // With five per row, row 2 starts at entry 10.
    row->SetData(groupDataList, numberOfCellsPerRow * dataIndex);
    engine::Ref<StageSelectEnemyInfo> self(this);
    // The handler is assigned rather than added, so a reused row still reports a tap once.
    for (const auto& portrait : row->RowCellViews)
        if (portrait) portrait->OnClickEvent = [self](const EnemyCellData& entry) {
            if (self) self->OnClickCellView(entry);
        };
    return row;
}

bool StageSelectEnemyInfo::RequireIsScrolling() const { return scroller && scroller->IsScrolling(); }

void StageSelectEnemyInfo::OnClickCellView(const EnemyCellData& cellData) {
    if (RequireIsScrolling() || !cellData.CanDisplay) return;
    // Unmet enemies have returned above, hence the fixed true. The task records its loads in this
    // panel's list, so UnloadAssets gives them back as well.
    StartCoroutine(StageSelectData::ShowCharacterDetailForEnemy(cellData.ID, cellData.StrengthPercent, true,
                                                                &loadedAssetURIs));
}

void StageSelectEnemyInfo::OnClickHint() {
    if (RequireIsScrolling()) return;
    StartCoroutine(ShowStageHintFollower());
}

std::vector<std::shared_ptr<const Follower>> StageSelectEnemyInfo::KeptHintFollowers(
    const std::vector<std::shared_ptr<const Follower>>& recommended) {
    // A lower form replaces the kept one in place, so the tribe keeps its position: group 5 step
    // 3, group 8 step 1, group 5 step 1 become group 5 step 1, group 8 step 1. On equal steps the
    // earlier follower stays.
    std::vector<std::shared_ptr<const Follower>> kept;
    for (const auto& follower : recommended) {
        if (!follower) continue;
        auto same = std::find_if(kept.begin(), kept.end(), [&follower](const std::shared_ptr<const Follower>& k) {
            return k->follower_tribe_group_id == follower->follower_tribe_group_id;
        });
        if (same == kept.end())
            kept.push_back(follower);
        else if (follower->GetStep() < (*same)->GetStep())
            *same = follower;
    }
    return kept;
}

engine::Task<> StageSelectEnemyInfo::ShowStageHintFollower() {
    if (!data || !data->recordRecommendationFollowers) co_return;
    // Followers and hint text are taken before the wait, so the box shows the stage that was
    // tapped even if the panel is refreshed meanwhile.
    const std::vector<std::shared_ptr<const Follower>> kept = KeptHintFollowers(*data->recordRecommendationFollowers);
    const std::string hint = stageScroller ? stageScroller->RequireCurrentStageHint() : std::string();

    HeldLoads thumbnails;
    for (const auto& follower : kept) {
        const std::string uri = follower->GetThumbnailUri();
        thumbnails.uris.push_back(uri);
        Asset::LoadAsync<SpriteResource>(uri, [](SpriteResource*) {});
    }
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;

    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxStageHintFollower>() : nullptr;
    // Leaving here lets thumbnails unload what it holds.
    if (!box) co_return;
    // From here the box owns the loads, and the end of this task no longer unloads them.
    box->HoldLoadedAssets(thumbnails.Release());
    box->SetHintMessage(hint);

    const std::vector<UserFollower> owned = SelectAll<UserFollower>();
    // Sorts the followers by ownership: owned in the recommended form, owned in another form of
    // the tribe, not owned.
    std::vector<std::pair<std::shared_ptr<const Follower>, std::optional<UserFollower>>> exact, otherForm, notOwned;
    for (const auto& follower : kept) {
        auto row = std::find_if(owned.begin(), owned.end(), [&follower](const UserFollower& u) {
            return u.follower_tribe_group_id == follower->follower_tribe_group_id;
        });
        if (row == owned.end())
            notOwned.emplace_back(follower, std::nullopt);
        else if (row->follower_id == follower->id)
            exact.emplace_back(follower, *row);
        else
            otherForm.emplace_back(follower, *row);
    }
    // The groups are added in this order, each keeping the order of kept, so followers the player
    // can use as recommended come first.
    for (const auto* group : {&exact, &otherForm, &notOwned})
        for (const auto& [follower, user] : *group) box->AddFollower(follower, user);
    manager->Show(box);
}

}  // namespace game
