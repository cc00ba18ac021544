#pragma once
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "ui/UITab.h"

namespace game {

// Collects the tabs under a toggle group and reports the index of the tab switched on. Screens
// derive their own controllers from it.
class UITabController : public ComponentBase {
    ENGINE_COMPONENT(UITabController)

    UITabController() = default;
    // A copy follows no tab until it is initialised.
    UITabController(const UITabController& other)
        : ComponentBase(other),
          initializeOnStart(other.initializeOnStart),
          toggleGroup(other.toggleGroup),
          tabList(other.tabList),
          OnSelected(other.OnSelected) {}

    bool initializeOnStart = true;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<UITab>> tabList;
    engine::Event<int> OnSelected;  // the index in tabList of the tab switched on

    bool InitializeOnStart() const { return initializeOnStart; }
    void SetInitializeOnStart(bool value) { initializeOnStart = value; }

    // Starts a new tab list with every tab on the toggle group's object and its active descendants,
    // in hierarchy order.
    virtual void Initialize();
    // Initialises the tab, puts it into the toggle group, follows it, switches it off and appends it.
    void AddTab(UITab* tab);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Subscription {
        engine::Ref<UITab> tab;
        int id;
    };
    void OnTabValueChanged(UITab* tab);
    void Unsubscribe();
    std::vector<Subscription> subscriptions_;
};

}  // namespace game
