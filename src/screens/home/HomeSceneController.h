#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "net/Endpoints.h"
#include "screens/home/HomeNoticeButton.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBox.h"

namespace game {

class LoadingSceneController;
class WebViewSceneController;

// The home screen ("Home", stack 2), the hub between all other screens.
//
// Each appearance brings up the room behind it ("HomeBackground", stack 1, whose push ends once its
// banners are loaded) and the drawer ("HomeDrawer", stack 4, when the application has it), then, once
// the change journal check lets it (more than 99 pending rows without network hold it back behind the
// backup box), sets the header's title and runs the day's login check:
//   - without network nothing of it runs;
//   - on a day already logged in only the offer-wall placement "FinishNews" follows;
//   - on the first appearance of a day "/login_bonus/receive" is asked; only once it has succeeded is
//     the day's login recorded (so a request given up is asked again at the next appearance), the
//     login missions advanced and one box made per bonus, in the server's order. When the request's
//     queue has drained the boxes come one at a time, each next one as the one before closes; after
//     the last, the topic pages of the web host ("topics?p=1", 2, ...) one after another until the
//     first that does not load (network error, HTTP error, 404), then the notice list, then the
//     placement. A response without a bonus ends the chain there. The network dropping during the
//     topic pages shows the warning and ends the chain.
// Each disappearance removes the room and the drawer again.
//
// Navigation goes through the blurred capture and pushes the screen; the gacha and the shop pass
// their entry checks first (the application's installed checks, over the wire). The back key asks to
// quit.
class HomeSceneController : public MainSceneController {
    ENGINE_COMPONENT(HomeSceneController)

    static constexpr const char* SceneName = "Home";
    static constexpr const char* BackgroundSceneName = "HomeBackground";
    static constexpr const char* DrawerSceneName = "HomeDrawer";
    static constexpr int BackgroundStackNumber = 1;
    static constexpr int DrawerStackNumber = 4;
    static constexpr int BgmId = 3;
    static constexpr const char* FinishNewsPlacement = "FinishNews";
    static constexpr const char* DidShowRegisterForNotificationKey = "DidShowRegisterForNotification";

    // The badges of the navigation buttons; all empty, so the badges stay hidden.
    class HomeDataModel {
    public:
        HomeDataModel() { Sync(); }
        std::string GachaNotice, ManagementNotice, LibraryNotice, ShopNotice, StageGroupSelectNotice;
        std::shared_ptr<UserPlayingStatus> userPlayingStatus;
        int Rank() const { return userPlayingStatus ? userPlayingStatus->rank : 0; }
        void Sync();
    };

    engine::Ref<HomeNoticeButton> menuButton;
    engine::Ref<HomeNoticeButton> newsButton;
    engine::Ref<engine::Text> rankTxt;
    engine::Ref<engine::Button> updateButton;
    engine::Ref<HomeNoticeButton> libraryButton;
    engine::Ref<HomeNoticeButton> managemntButton;
    engine::Ref<HomeNoticeButton> stageGroupSelectButton;
    engine::Ref<HomeNoticeButton> shopButton;
    engine::Ref<HomeNoticeButton> gachaButton;
    engine::Ref<HomeNoticeButton> poolButton;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneDidDisappearEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneDidDisappear() override;
    bool InputAndroidBackKey() override;

    void Init();
    void SyncData();
    void UpdateHUD();
    engine::Task<> GoToScene(std::string sceneName);

    void CheckLoginBonus();
    void ShowRegisterForNotificationMessageBox();

    const HomeDataModel* Model() const { return model.get(); }
    // The login-bonus boxes made and not yet closed; the head is the one on screen.
    const std::vector<engine::Ref<MessageBox>>& LoginMessageBoxes() const { return loginMessageBoxes; }

private:
    void CallLoginBonusApi(engine::DateTime now);
    void AddMultipleLoginBonus(const LoginBonusReceiveAPI::ReceivedLoginBonus& received);
    void AddSingleLoginBonus(const LoginBonusReceiveAPI::ReceivedLoginBonus& received);
    void QueueLoginMessageBox(MessageBox* box);
    void OnEndAllCallApi();
    void ShowLoginMessageBox();
    void CloseLoginMessageBox();
    void ShowTopicsNotice(int page);
    engine::Task<> TopicsPageRequest(std::string pageURL, int page);
    void ShowTopicNoticeMessageBox(const std::string& pageURL, int page);
    void ShowNoticeList(bool thenPlacement);
    void OnUIControlable();
    void StartGoToScene(const std::string& sceneName);
    WebViewSceneController* WebViewScene();
    LoadingSceneController* LoadingScene();

    std::shared_ptr<HomeDataModel> model;
    std::vector<engine::Ref<MessageBox>> loginMessageBoxes;
    engine::Ref<SceneController> webViewScene;
    engine::Ref<SceneController> loadingScene;
    bool drawerPushed = false;
};

}  // namespace game
