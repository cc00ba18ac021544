/*
 * Turns the stored list of seen movies into drawer rows and connects choosing a row to the
 * projector. LoadItems builds two parallel lists, InitializeDrawer clones a view per item and
 * registers the tabs, and SceneWillAppear then loads each movie into the slot numbered by its
 * movie ID. A selected tab index is looked up in contentItems to get that ID, which PlayContent
 * passes to the projector. The order of contentItems and of the tabs must therefore stay the same.
 */
#include "screens/theater/TheaterSceneController.h"

#include <algorithm>
#include <set>

#include "assets/AssetURI.h"
#include "data/DatabaseAccess.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SceneArguments.h"

namespace game {

namespace {

template <class T>
std::vector<T> ReadAll() {
    return DatabaseAccess::SelectAllOrEmpty<T>("theater");
}

}  // namespace

void TheaterDrawerContentCell::Initialize(const std::string& text) {
    if (engine::Text* label = labelText.Get()) label->text = text;
}

// items holds titles and movies for display, contentItems the movies alone; both share the same
// row objects. For a map with opening 11 and ending 12 of which only 12 was seen, items gets the
// title and the ending row, and contentItems gets just the ending row.
void TheaterSceneController::LoadItems() {
    items.clear();
    contentItems.clear();
    // A set, so repeated rows for one movie count once.
    std::set<int> seen;
    for (const UserStageMapMovie& row : ReadAll<UserStageMapMovie>()) seen.insert(row.movie_id);
    for (const StageMap& map : ReadAll<StageMap>()) {
        if (map.opening_movie_id == 0 && map.ending_movie_id == 0) continue;
        bool openingAdded = false;
        if (map.opening_movie_id != 0 && seen.contains(map.opening_movie_id)) {
            items.push_back(std::make_shared<DrawerTitleItem>(map.name));
            auto row = std::make_shared<DrawerContentItem>(OpeningText, map.opening_movie_id);
            items.push_back(row);
            contentItems.push_back(row);
            openingAdded = true;
        }
        if (map.ending_movie_id != 0 && seen.contains(map.ending_movie_id)) {
            // The title was already added if the opening is listed; without this test a map with
            // both movies would show its name twice.
            if (!openingAdded) items.push_back(std::make_shared<DrawerTitleItem>(map.name));
            auto row = std::make_shared<DrawerContentItem>(EndingText, map.ending_movie_id);
            items.push_back(row);
            contentItems.push_back(row);
        }
    }
}

// Needs LoadItems to have run, and the templates to be hidden already: clones are switched on one
// by one after their text is set. Without a drawer root no rows are made, but the toggle and the
// tweens are still connected.
void TheaterSceneController::InitializeDrawer() {
    engine::GameObject* root = drawerRoot.Get();
    std::vector<UITab*> tabs;
    for (const auto& item : items) {
        if (!root) break;
        if (auto* content = dynamic_cast<DrawerContentItem*>(item.get())) {
            if (!originalContentCell) continue;
            auto* cell = engine::Instantiate(originalContentCell.Get(), root->transform());
            cell->gameObject()->name = "ContentCell";
            cell->Initialize(content->Text());
            cell->gameObject()->SetActive(true);
            if (UITab* tab = cell->GetComponent<UITab>()) tabs.push_back(tab);
            // Keeps the first row's tab, which SceneDidAppear selects, unless the scene has
            // already set one.
            if (!initialContentTab) initialContentTab = cell->GetComponent<UITab>();
        } else if (originalTitleText) {
            auto* title = engine::Instantiate(originalTitleText.Get(), root->transform());
            title->gameObject()->name = "TitleText";
            title->text = item->Text();
            title->gameObject()->SetActive(true);
        }
    }
    if (UITabController* controller = drawerContentCellsTabController.Get()) {
        // The rows' tabs in display order, all off (the scene is not active yet, so they are added one
        // by one rather than collected from the hierarchy): tab i is row i of contentItems.
        controller->tabList.clear();
        for (UITab* tab : tabs) controller->AddTab(tab);
        engine::Ref<TheaterSceneController> self(this);
        controller->OnSelected += [self](int index) {
            if (!self || index < 0 || index >= static_cast<int>(self->contentItems.size())) return;
            self->PlayContent(self->contentItems[static_cast<size_t>(index)]->ContentID());
        };
    }
    if (engine::GameObject* tweens = drawerTweenObject.Get())
        for (auto* tween : tweens->GetComponents<engine::NamedTweenAnimation>()) {
            if (tween->animationName == openingAnimationName) openingTween = tween;
            if (tween->animationName == closingAnimationName) closingTween = tween;
        }
    if (engine::Toggle* toggle = drawerOpenCloseToggle.Get()) {
        // Set to off before the handler is added, to match the closed drawer without playing a
        // slide.
        toggle->SetIsOnWithoutNotify(false);
        engine::Ref<TheaterSceneController> self(this);
        toggle->onValueChanged += [self](bool on) {
            if (!self) return;
            engine::NamedTweenAnimation* tween = on ? self->openingTween.Get() : self->closingTween.Get();
            if (tween) tween->Play();
        };
    }
}

void TheaterSceneController::PlayContent(int id) {
    playingContentID = id;
    if (TheaterProjector* player = projector.Get()) {
        // After Stop the projector no longer counts as playing, so Play does not finish the old
        // movie, and the silencing of the music in its Finish is skipped. If the slot is empty,
        // the old movie is still hidden and nothing replaces it.
        player->Stop();
        player->Play(id);
    }
}

engine::Task<> TheaterSceneController::SceneWillAppear() {
    if (originalTitleText) originalTitleText->gameObject()->SetActive(false);
    if (originalContentCell) originalContentCell->gameObject()->SetActive(false);
    LoadItems();
    if (items.empty()) co_return;
    InitializeDrawer();
    engine::Ref<TheaterSceneController> self(this);
    if (projector) projector->Loop = true;
    // A copy of the list, because the loop suspends at each load and the controller, with its own
    // list, may be gone when it resumes; self is checked again before each load.
    const std::vector<std::shared_ptr<DrawerContentItem>> rows = contentItems;
    for (const auto& row : rows) {
        if (!self || !self->projector) co_return;
        engine::Task<> load =
            self->projector->LoadContent(AssetURI::Theater::Contents_StageMapMovie_Arg0(row->ContentID()), row->ContentID());
        co_await load;
    }
    if (!self) co_return;
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> TheaterSceneController::SceneDidAppear() {
    const bool initial = Arguments() && Arguments()->GetBool(SceneArguments::IsInitialScene, false);
    if (initial) {
        // Copied before the wait so that the slot loaded and the slot played are the same even if
        // playingContentID changes meanwhile.
        const int id = playingContentID;
        if (projector) {
            // This movie need not be among the seen rows, so SceneWillAppear may not have loaded
            // it.
            engine::Task<> load = projector->LoadContent(AssetURI::Theater::Contents_StageMapMovie_Arg0(id), id);
            co_await load;
        }
        PlayContent(id);
    } else if (!items.empty()) {
        if (UITab* tab = initialContentTab.Get()) tab->SetSelected(true);
    }
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

}  // namespace game
