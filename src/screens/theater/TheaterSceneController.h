#pragma once
// The theater "Theater": a drawer lists every stage-map opening and ending movie the player has seen,
// under the map's name; choosing a row plays its movie, looped, until another row is chosen or the
// screen is left. The floating back button leaves it; it has no back-key operation of its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "framework/ComponentBase.h"
#include "screens/theater/TheaterProjector.h"
#include "ui/MainSceneController.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game {

// One row of the drawer: a map's name, or a playable movie.
class DrawerItem {
public:
    explicit DrawerItem(std::string text) : text(std::move(text)) {}
    virtual ~DrawerItem() = default;
    const std::string& Text() const { return text; }

private:
    std::string text;
};

class DrawerTitleItem : public DrawerItem {
public:
    using DrawerItem::DrawerItem;
};

class DrawerContentItem : public DrawerItem {
public:
    DrawerContentItem(std::string text, int contentID) : DrawerItem(std::move(text)), contentID(contentID) {}
    int ContentID() const { return contentID; }

private:
    int contentID;
};

// The view of a playable row; the row is also a tab of the drawer's tab controller.
class TheaterDrawerContentCell : public ComponentBase {
    ENGINE_COMPONENT(TheaterDrawerContentCell)

    engine::Ref<engine::Text> labelText;

    void Initialize(const std::string& text);
};

class TheaterSceneController : public MainSceneController {
    ENGINE_COMPONENT(TheaterSceneController)

    static constexpr const char* SceneName = "Theater";
    static constexpr const char* OpeningText = "オープニング";
    static constexpr const char* EndingText = "エンディング";

    // Set in the scene.
    engine::Ref<TheaterProjector> projector;
    int playingContentID = 0;
    engine::Ref<engine::GameObject> drawerRoot;
    engine::Ref<engine::Text> originalTitleText;
    engine::Ref<TheaterDrawerContentCell> originalContentCell;
    engine::Ref<UITab> initialContentTab;
    engine::Ref<UITabController> drawerContentCellsTabController;
    engine::Ref<engine::Toggle> drawerOpenCloseToggle;
    engine::Ref<engine::GameObject> drawerTweenObject;
    std::string openingAnimationName;
    std::string closingAnimationName;

    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    // The rows; without any, nothing more (not even the shared layers). Otherwise the drawer, the
    // projector looped, every row's movie loaded into the slot of its id, then the shared layers.
    engine::Task<> SceneWillAppear() override;
    // As the first scene: plays playingContentID; otherwise selects the first row, which plays it.
    engine::Task<> SceneDidAppear() override;

    // The rows of the seen movies, by map in the order of the map table.
    void LoadItems();
    void InitializeDrawer();
    // Stops and hides the movie playing and plays that one.
    void PlayContent(int id);

    const std::vector<std::shared_ptr<DrawerItem>>& Items() const { return items; }
    const std::vector<std::shared_ptr<DrawerContentItem>>& ContentItems() const { return contentItems; }
    int PlayingContentID() const { return playingContentID; }

private:
    std::vector<std::shared_ptr<DrawerItem>> items;
    std::vector<std::shared_ptr<DrawerContentItem>> contentItems;
    engine::Ref<engine::NamedTweenAnimation> openingTween;
    engine::Ref<engine::NamedTweenAnimation> closingTween;
};

}  // namespace game
