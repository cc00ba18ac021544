#pragma once
// The home with its drawer over the test server: the home screen's run (HomeScreenTestSupport.h) with
// the drawer's scene registered, the day's login already recorded (so no login boxes come), and
// helpers that tap the drawer's tabs and follow its state.
#include <string>
#include <vector>

#include "HomeScreenTestSupport.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "framework/RealTime.h"
#include "screens/home/BaseDrawerView.h"
#include "screens/home/HomeDrawerScene.h"
#include "screens/home/HomeDrawerSceneController.h"
#include "screens/home/HomeDrawerTab.h"
#include "screens/home/HomeDrawerTabController.h"

namespace home_screen_tests {

// A drawer window that writes down each step the drawer runs on it ("Init", "OpenCompelte", ...).
class RecordingDrawerView : public game::BaseDrawerView {
    ENGINE_COMPONENT(RecordingDrawerView)

    std::vector<std::string>* steps = nullptr;
    std::string label;  // written before each step ("Inbox:Init") when set
    void Init() override { Note("Init"); }
    void OpenCompelte() override { Note("OpenCompelte"); }
    void FinishPrev() override { Note("FinishPrev"); }
    void FinishComplete() override { Note("FinishComplete"); }
    void ChangeInit() override { Note("ChangeInit"); }
    void ChangeFinish() override { Note("ChangeFinish"); }

private:
    void Note(const char* step) {
        if (steps) steps->push_back(label.empty() ? std::string(step) : label + ":" + step);
    }
};

class HomeDrawerTest : public HomeScreenTest {
protected:
    // The other home tests run without the drawer.
    void TearDown() override {
        HomeScreenTest::TearDown();
        engine::SceneRegistry::Instance().Unregister(game::HomeDrawerSceneController::SceneName);
    }

    static constexpr const char* TabPaths[] = {"HomeDrawer/Drawer/Tabs/InboxTab", "HomeDrawer/Drawer/Tabs/MissionTab",
                                               "HomeDrawer/Drawer/Tabs/SocialPageTab"};

    // The account's home with its drawer loaded and closed; no login boxes.
    void OpenHomeWithDrawer() {
        game::HomeDrawerScene::Register();
        game::UserPlayingStatus::Login(game::RealTime::Now());
        OpenHome();
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Screens(4) == std::vector<std::string>{"HomeDrawer"} && run->Settled() && Idle() && Drawer();
        }));
        run->Step(2);
    }

    // The account made last, on the server.
    int64_t UserId() {
        const ojson users = server->Admin("GET", "/users")["users"];
        return users.back()["user_id"].get<int64_t>();
    }
    // Puts presents into the account's inbox on the server (in place of those waiting there, with
    // `replace`); their present codes.
    std::vector<int> Give(const ojson& presents, bool replace = false) {
        ojson body{{"user_id", UserId()}, {"presents", presents}};
        if (replace) body["replace"] = true;
        return server->Admin("POST", "/inbox_presents", body)["present_codes"].get<std::vector<int>>();
    }

    game::HomeDrawerSceneController* Drawer() {
        return run->stacker->FindSceneController<game::HomeDrawerSceneController>();
    }
    game::HomeDrawerTabController* Tabs() { return Drawer() ? Drawer()->tabController.Get() : nullptr; }

    // The mission tab gets a window that records its steps.
    void RecordMissionWindow() {
        engine::GameObject* window = engine::GameObject::CreateUI("RecordingWindow", run->driver.Find("HomeDrawer/Drawer")->transform());
        window->SetActive(false);
        auto* view = window->AddComponent<RecordingDrawerView>();
        view->steps = &missionSteps;
        Drawer()->missionWindow = view;
    }

    // The inbox and mission tabs get windows that write their steps, labelled, into one list.
    void RecordInboxAndMissionWindows() {
        for (game::HomeTabType type : {game::HomeTabType::Inbox, game::HomeTabType::Mission}) {
            const bool inbox = type == game::HomeTabType::Inbox;
            engine::GameObject* window = engine::GameObject::CreateUI(inbox ? "RecordingInbox" : "RecordingMission",
                                                                      run->driver.Find("HomeDrawer/Drawer")->transform());
            window->SetActive(false);
            auto* view = window->AddComponent<RecordingDrawerView>();
            view->steps = &missionSteps;
            view->label = inbox ? "Inbox" : "Mission";
            (inbox ? Drawer()->inboxWindow : Drawer()->missionWindow) = view;
        }
    }

    // Taps a tab and lets the frames of the tap run.
    [[nodiscard]] testing::AssertionResult TapTab(game::HomeTabType type) {
        engine::GameObject* tab = run->driver.Find(TabPaths[static_cast<int>(type)]);
        if (!tab) return testing::AssertionFailure() << "no tab " << TabPaths[static_cast<int>(type)];
        if (!run->driver.Press(tab)) return testing::AssertionFailure() << "the tap did not reach the tab";
        run->Step();
        return testing::AssertionSuccess();
    }

    bool TabOn(game::HomeTabType type) {
        return Tabs()->tabList[static_cast<int>(type)]->Selected();
    }
    std::vector<bool> TabsOn() {
        return {TabOn(game::HomeTabType::Inbox), TabOn(game::HomeTabType::Mission), TabOn(game::HomeTabType::SocialPage)};
    }
    bool BadgeShown(game::HomeTabType type) {
        auto* tab = Tabs()->tabList[static_cast<int>(type)]->gameObject()->GetComponent<game::HomeDrawerTab>();
        return tab->badge->activeSelf();
    }
    bool GuardShown() { return Tabs()->tapGuardBtn->gameObject()->activeSelf(); }

    // The drawer has come to rest open on that tab, or closed.
    bool RestsOpenOn(game::HomeTabType type) {
        auto* tabs = Tabs();
        return tabs->IsDrawerOpen() && tabs->BeforeTabType() == type && !Sliding();
    }
    bool RestsClosed() {
        auto* tabs = Tabs();
        return !tabs->IsDrawerOpen() && tabs->BeforeTabType() == game::HomeTabType::None && !Sliding();
    }
    bool Sliding() {
        for (auto* tween : run->driver.Find("HomeDrawer/Drawer")->GetComponents<engine::NamedTweenAnimation>())
            if (tween->IsPlaying()) return true;
        return false;
    }

    std::vector<std::string> missionSteps;
};

}  // namespace home_screen_tests
