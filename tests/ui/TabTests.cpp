/*
 * Checks how tab controllers collect the UITabs of a toggle group and turn toggle changes into one
 * reported index. TabRow builds the group, its tabs and a controller on a separate object, and
 * records what the controller reports. The tests then change tabs by taps or by SetSelected and
 * compare the reports with the tabs' states. A controller lists its tabs in Initialize, which
 * either the owner calls or the first frame does when initializeOnStart is set; before that it
 * reports nothing.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/Selectable.h"
#include "ui/DisplayObjectTabController.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

using namespace game;
using namespace widgets;

namespace {

using Indexes = std::vector<int>;

// A toggle group with `count` tabs in a row, each a toggle with an image to tap, and a controller on
// another object that collects them.
template <class Controller>
struct TabRow {
    engine::ToggleGroup* group;
    Controller* controller;
    std::vector<UITab*> tabs;
    Indexes selected;

    TabRow(engine::Transform* canvas, int count, bool allowSwitchOff, bool initializeOnStart = false) {
        auto* bar = MakeRect("TabBar", canvas, 0, 0, 1000, 100)->gameObject();
        group = bar->AddComponent<engine::ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < count; ++i) {
            auto* g = MakeRect("Tab" + std::to_string(i), bar->transform(), 100.0f * i, 0, 100, 100)->gameObject();
            g->AddComponent<engine::Image>();
            auto* tab = g->AddComponent<UITab>();
            tab->toggle = g->AddComponent<engine::Toggle>();
            tabs.push_back(tab);
        }
        auto* owner = engine::GameObject::CreateUI("Tabs", canvas);
        // The owner is off until group, start setting and listener are in place, so the controller
        // does not wake half configured.
        owner->SetActive(false);
        controller = owner->AddComponent<Controller>();
        controller->toggleGroup = group;
        controller->SetInitializeOnStart(initializeOnStart);
        // The listener holds the row's address, so a row must not be copied or moved and must
        // outlive the last report of its controller.
        controller->OnSelected.Add([this](int index) { selected.push_back(index); });
        owner->SetActive(true);
    }
    // The states follow the order of creation and include inactive tabs, unlike the controller's
    // own list.
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : tabs) out.push_back(t->Selected());
        return out;
    }
};

class TabTest : public WidgetTest {};

}  // namespace

TEST_F(TabTest, TheDisplayControllerSwitchesTheFirstTabOnAndReportsIndexZero) {
    // The first tab is switched on and reported once whether or not the group would allow all tabs
    // to be off.
    for (bool allowSwitchOff : {true, false}) {
        SCOPED_TRACE(allowSwitchOff);
        TabRow<DisplayObjectTabController> row(CanvasTransform(), 3, allowSwitchOff);
        row.controller->Initialize();
        EXPECT_EQ(row.selected, Indexes{0});
        EXPECT_EQ(row.States(), (std::vector<bool>{true, false, false}));
        ASSERT_EQ(row.controller->tabList.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(row.controller->tabList[i].Get(), row.tabs[i]);
        // The row ends with each pass but its objects stay under the canvas, so group and
        // controller are switched off before the next row is built in the same place.
        row.group->gameObject()->SetActive(false);
        row.controller->gameObject()->SetActive(false);
    }
}

TEST_F(TabTest, TappingATabReportsItsIndexOnceAndTheGroupKeepsOneOn) {
    TabRow<DisplayObjectTabController> row(CanvasTransform(), 3, false);
    row.controller->Initialize();
    row.selected.clear();
    int tabChanges = 0;
    // Tab0 is on at this point, so its own callback fires when the tap on Tab2 makes the group
    // switch it off.
    row.tabs[0]->OnValueChanged.Add([&](UITab* tab) {
        EXPECT_EQ(tab, row.tabs[0]);
        ++tabChanges;
    });

    // Tabs are 100 wide from x = 0, so 250 falls in Tab2 and 150 in Tab1.
    driver.Tap({250, 50});  // Tab2
    EXPECT_EQ(row.selected, Indexes{2});  // the tab switched off is not reported
    EXPECT_EQ(tabChanges, 1);             // but its own change is
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, true}));

    // Selecting from code is reported just like a tap.
    row.tabs[1]->SetSelected(true);
    EXPECT_EQ(row.selected, (Indexes{2, 1}));
    // Being not interactable stops taps on Tab1 itself, but the group can still switch it off when
    // Tab2 is tapped. The second tap therefore adds no report.
    row.tabs[1]->SetInteractable(false);
    driver.Tap({250, 50});
    driver.Tap({150, 50});  // not interactable: no change
    EXPECT_EQ(row.selected, (Indexes{2, 1, 2}));
}

TEST_F(TabTest, TheBaseControllerSwitchesEveryTabOffAndSkipsInactiveTabs) {
    TabRow<UITabController> row(CanvasTransform(), 3, true);
    // Initialize passes over this tab: it is not listed, and its toggle stays on while the others
    // go off.
    row.tabs[1]->gameObject()->SetActive(false);
    row.controller->Initialize();
    EXPECT_EQ(row.controller->tabList.size(), 2u);
    EXPECT_EQ(row.States(), (std::vector<bool>{false, true, false}));  // the inactive one is left as it was
    // Switching tabs off is not reported, so the record is still empty after Initialize.
    EXPECT_EQ(row.selected, Indexes{});
    row.tabs[2]->SetSelected(true);
    // The list holds Tab0 and Tab2 only, which makes Tab2 number 1.
    EXPECT_EQ(row.selected, Indexes{1});  // its index in the list, not among the objects
}

TEST_F(TabTest, AControllerInitialisesAtItsFirstFrameWhenAskedToAndOnlyOnceReports) {
    TabRow<DisplayObjectTabController> row(CanvasTransform(), 2, false, true);
    // Switching the owner on is not enough; the list is built in the first frame.
    EXPECT_EQ(row.selected, Indexes{});
    driver.Step();
    EXPECT_EQ(row.selected, Indexes{0});

    // Initialising again starts a new list without doubling the reports.
    row.controller->Initialize();
    // Reports made by the second Initialize are dropped, so that the next line shows only what one
    // selection causes: {1}, where a listener added twice would give {1, 1}.
    row.selected.clear();
    row.tabs[1]->SetSelected(true);
    EXPECT_EQ(row.selected, Indexes{1});
}

// However many frames pass, nothing is listed or reported until Initialize is called.
TEST_F(TabTest, AControllerWithoutInitializeOnStartWaitsForItsOwner) {
    TabRow<DisplayObjectTabController> row(CanvasTransform(), 2, false, false);
    driver.Step(3);
    EXPECT_EQ(row.selected, Indexes{});
    EXPECT_TRUE(row.controller->tabList.empty());
}
