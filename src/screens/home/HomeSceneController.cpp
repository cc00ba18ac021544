/*
 * Runs the home screen: it reads the player's status into a model, writes that to the HUD, and
 * opens other scenes from the navigation buttons. Once the screen has appeared it pushes the
 * background scene and, where registered, the drawer, then checks the day's login. From there each
 * step starts the next through a callback: login request, bonus boxes one by one, topic pages,
 * notice list, placement. The boxes wait in loginMessageBoxes, whose front is the one on show.
 * Callbacks and coroutines hold an engine::Ref to the controller and test it, since the screen can
 * go away while they wait.
 */
#include "screens/home/HomeSceneController.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteAtlasResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterCharacters.h"
#include "data/MasterGacha.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextFormat.h"
#include "engine/WebRequest.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/LoadingSceneController.h"
#include "framework/RealTime.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/DataUpdateValidator.h"
#include "screens/home/HomeServices.h"
#include "screens/home/MessageBoxContentMultipleLoginBonus.h"
#include "screens/home/MessageBoxHomeMenu.h"
#include "screens/home/MessageBoxMultipleLoginBonus.h"
#include "screens/home/MessageBoxRegisterForNotification.h"
#include "screens/home/MessageBoxSingleLoginBonus.h"
#include "screens/home/OfferWallConnector.h"
#include "ui/MessageBoxManager.h"
#include "ui/URLSchemeController.h"
#include "web/WebViewSceneController.h"
#include "web/WebViewSceneMessageBox.h"
#include "web/WebViewURL.h"

namespace game {
namespace {

// For the two bonus tables an empty result simply means no matching bonus, and no box is shown.
template <class T>
std::vector<T> ReadTable() {
    return DatabaseAccess::SelectAllOrEmpty<T>("The home screen could not read " + std::string(T::DbTableName()));
}

// The first reward of a group, by ascending priority.
std::optional<RewardContent> FirstReward(const std::vector<RewardContent>& contents, int groupId) {
    std::optional<RewardContent> first;
    // The strict comparison keeps the earlier row on a tie: priorities 2, 1, 1 give the second
    // row. A group without rows gives an empty result.
    for (const RewardContent& content : contents)
        if (content.group_id == groupId && (!first || content.priority < first->priority)) first = content;
    return first;
}

// With no loader installed the callback is not called, and the box goes without its icon.
void LoadSprite(const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    if (const auto& load = UserDataServices::Installed().LoadSprite) load(uri, std::move(callback));
}

}  // namespace

void HomeSceneController::HomeDataModel::Sync() {
    try {
        userPlayingStatus = UserPlayingStatus::Shared();
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The player's status could not be read: ") + failure.what());
        // A failed read drops the status of the last sync too, so no stale player data stays in
        // the model.
        userPlayingStatus = nullptr;
    }
    // Empty notices hide their badges, because SetNotice shows a badge only for a text that is not
    // empty.
    GachaNotice = ManagementNotice = LibraryNotice = ShopNotice = StageGroupSelectNotice = "";
}

// ---- Life cycle

engine::Task<> HomeSceneController::SceneDidLoad() {
    // Comes before the base class's load, so the model and the click handlers are there by the
    // time that runs.
    Init();
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> HomeSceneController::SceneWillAppear() {
    // Multi-touch stays off while the home screen is up; SceneDidDisappear turns it on again, so
    // the two calls must stay paired.
    engine::Engine::Current().Get<engine::Input>().SetMultiTouchEnabled(false);
    // The sync has to come first, because UpdateHUD reads nothing but the model for the rank and
    // the badges.
    SyncData();
    UpdateHUD();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(BgmId), false);
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> HomeSceneController::SceneDidAppear() {
    // The controller can be destroyed while a push is awaited, so the reference is tested after
    // each one, before any member is touched.
    engine::Ref<HomeSceneController> self(this);
    SceneStacker* stacker = SceneStacker::Instance();
    if (stacker) {
        engine::Task<> background = stacker->PushCoroutine(BackgroundSceneName);
        co_await background;
        if (!self) co_return;
        // The drawer comes up only where the application has it.
        drawerPushed = engine::SceneRegistry::Instance().Contains(DrawerSceneName);
        // The flag outlives this method: SceneDidDisappear pops the drawer only if it was pushed
        // here.
        if (drawerPushed) {
            engine::Task<> drawer = stacker->PushCoroutine(DrawerSceneName);
            co_await drawer;
            if (!self) co_return;
        }
    }
    // The header title and the login check hang on this callback and wait until it is called. The
    // base class's step below does not wait for it.
    DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage([self] {
        if (!self) return;
        if (const auto& setTitle = HomeServices::Installed().SetHeaderSceneNameAtKey) setTitle(SceneName);
        self->CheckLoginBonus();
    });
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

engine::Task<> HomeSceneController::SceneDidDisappear() {
    engine::Ref<HomeSceneController> self(this);
    if (SceneStacker* stacker = SceneStacker::Instance()) {
        engine::Task<> background = stacker->PopCoroutine(BackgroundStackNumber);
        co_await background;
        if (!self) co_return;
        if (drawerPushed) {
            // Cleared before the pop is awaited, so that the same push is not popped a second
            // time.
            drawerPushed = false;
            engine::Task<> drawer = stacker->PopCoroutine(DrawerStackNumber);
            co_await drawer;
            if (!self) co_return;
        }
    }
    engine::Engine::Current().Get<engine::Input>().SetMultiTouchEnabled(true);
    engine::Task<> base = MainSceneController::SceneDidDisappear();
    co_await base;
}

bool HomeSceneController::InputAndroidBackKey() {
    QuitApplication();
    // True marks the key as handled here.
    return true;
}

// ---- Data and HUD

void HomeSceneController::Init() {
    // Meant to run once per load: the handlers below are added and never removed, so a second run
    // on the same buttons would make one click act twice.
    model = std::make_shared<HomeDataModel>();
    loginMessageBoxes.clear();
    engine::Ref<HomeSceneController> self(this);
    // The handler keeps the bare pointer to the scene name, not a copy, so the name must outlive
    // the button; the string literals passed below do.
    auto navigate = [self](engine::Ref<HomeNoticeButton>& button, const char* scene) {
        if (button) button->OnClick() += [self, scene] {
            if (self) self->StartGoToScene(scene);
        };
    };
    navigate(managemntButton, "Management");
    navigate(stageGroupSelectButton, "StageGroupSelect");
    navigate(libraryButton, "Library");
    navigate(poolButton, "Pool");
    // The gacha and the shop open after their entry checks, the ones the application's links run.
    if (gachaButton) gachaButton->OnClick() += [self] {
        // Looked up at the click and not at load, so a check installed later still counts. Without
        // one the click does nothing.
        const auto& check = URLSchemeServices::Installed().GachaCheckTransitionable;
        if (self && check) check([self] {
            if (self) self->StartGoToScene("Gacha");
        });
    };
    if (shopButton) shopButton->OnClick() += [self] {
        const auto& check = URLSchemeServices::Installed().ShopCheckTransitionable;
        if (self && check) check([self] {
            if (self) self->StartGoToScene("Shop");
        });
    };
    // Needs no reference to the controller, because it works through the message box manager
    // alone.
    if (menuButton) menuButton->OnClick() += [] {
        MessageBoxManager* manager = MessageBoxManager::Instance();
        if (auto* box = manager ? manager->Create<MessageBoxHomeMenu>() : nullptr) manager->Show(box);
    };
    if (newsButton) newsButton->OnClick() += [self] {
        APIManager* manager = APIManager::Instance();
        // False, because a list opened by hand must not lead on to the placement when it closes;
        // the one that ends the topic pages does.
        if (self && manager && manager->CheckReachableAndShowWarningMessage()) self->ShowNoticeList(false);
    };
    if (updateButton) updateButton->onClick += [self] {
        // The HUD is refreshed once the validation calls back, so that the update button's
        // visibility follows the new state.
        DataUpdateValidator::ValidateAll([self] {
            if (self) self->UpdateHUD();
        });
    };
}

void HomeSceneController::SyncData() {
    if (model) model->Sync();
}

void HomeSceneController::UpdateHUD() {
    if (!model) return;
    if (rankTxt) rankTxt->SetText(std::to_string(model->Rank()));
    if (gachaButton) gachaButton->SetNotice(model->GachaNotice);
    if (managemntButton) managemntButton->SetNotice(model->ManagementNotice);
    if (stageGroupSelectButton) stageGroupSelectButton->SetNotice(model->StageGroupSelectNotice);
    if (libraryButton) libraryButton->SetNotice(model->LibraryNotice);
    if (shopButton) shopButton->SetNotice(model->ShopNotice);
    if (updateButton)
        updateButton->gameObject()->SetActive(DataUpdateValidator::IsClientDff() || DataUpdateValidator::IsMasterDataDiff() ||
                                              DataUpdateValidator::IsAssetBundleDiff());
}

void HomeSceneController::ShowRegisterForNotificationMessageBox() {
    if (Prefs::GetBool(DidShowRegisterForNotificationKey, false)) return;
    // Stored before the box is made, so later calls return above whether or not a box came up.
    Prefs::SetBool(DidShowRegisterForNotificationKey, true);
    MessageBoxManager* manager = MessageBoxManager::Instance();
    if (auto* box = manager ? manager->Create<MessageBoxRegisterForNotification>() : nullptr) manager->Show(box);
}

// ---- Navigation

void HomeSceneController::StartGoToScene(const std::string& sceneName) { StartCoroutine(GoToScene(sceneName)); }

// The name is taken by value because the coroutine can still be suspended after the caller's
// string is gone.
engine::Task<> HomeSceneController::GoToScene(std::string sceneName) {
    SceneStacker* stacker = SceneStacker::Instance();
    if (!stacker) co_return;
    if (auto* capturer = stacker->FindSceneController<BluredScreenCapturerSceneController>()) {
        // Awaited before the push, so that the capture is finished before the next scene is put on
        // the stack.
        engine::Task<> capture = capturer->Capture();
        co_await capture;
    }
    // The stacker is fetched afresh, as the one found above may have gone during the capture.
    if (SceneStacker* current = SceneStacker::Instance()) current->Push(sceneName);
}

// ---- The daily login

void HomeSceneController::CheckLoginBonus() {
    API* api = API::Instance();
    // Without a reachable server the sequence ends here: no bonus, topic page or placement
    // follows.
    if (!api || !api->IsReachable()) return;
    const engine::DateTime now = RealTime::Now();
    bool shouldLogin = false;
    try {
        shouldLogin = UserPlayingStatus::ShouldLogin(now);
    } catch (const DatabaseException& failure) {
        // After a failed read shouldLogin is still false, so the day is treated as already logged
        // in and no request goes out.
        engine::Log::Warning(std::string("The day's login could not be read: ") + failure.what());
    }
    if (!shouldLogin) {
        // With the day's login already made, the bonuses and news are passed over and the
        // placement comes at once.
        OnUIControlable();
        return;
    }
    // The time that was tested is also the one recorded. A request made at 23:59 and answered at
    // 00:01 counts for the day that has just ended, and the new day still gets its own login.
    CallLoginBonusApi(now);
}

void HomeSceneController::CallLoginBonusApi(engine::DateTime now) {
    API* api = API::Instance();
    if (!api) return;
    engine::Ref<HomeSceneController> self(this);
    auto request = LoginBonusReceiveAPI::CreateRequest();
    // This handler records the day and queues the boxes without showing any; OnCompleteQueue below
    // starts the showing.
    request->OnComplete += [self, now](LoginBonusReceiveAPI::Request& done) {
        // The day counts as logged in only now that the server has answered.
        try {
            UserPlayingStatus::Login(now);
        } catch (const DatabaseException& failure) {
            // A failure to record is logged and no more, so the bonuses the server has granted
            // still get their boxes.
            engine::Log::Warning(std::string("The day's login could not be recorded: ") + failure.what());
        }
        if (const auto& progress = HomeServices::Installed().ProgressForLogin) progress();
        // Tested only now, so the login is recorded and its progress counted even if the home
        // screen has gone in the meantime.
        if (!self) return;
        for (const auto& received : done.Result.ResponseData().received_login_bonuses) {
            if (received.is_multiple) self->AddMultipleLoginBonus(received);
            else self->AddSingleLoginBonus(received);
        }
    };
    request->OnCompleteQueue += [self] {
        if (self) self->OnEndAllCallApi();
    };
    api->Call(request);
}

void HomeSceneController::QueueLoginMessageBox(MessageBox* box) {
    engine::Ref<HomeSceneController> self(this);
    // Closing a box is what moves the queue on, so a box has to pass through here before it is
    // shown.
    box->WillDismissCallback += [self] {
        if (self) self->CloseLoginMessageBox();
    };
    loginMessageBoxes.emplace_back(box);
}

// Joins three tables into one box: the bonus row names a reward group, the group's rows are the
// days, and each day names a content group whose first reward becomes the icon.
void HomeSceneController::AddMultipleLoginBonus(const LoginBonusReceiveAPI::ReceivedLoginBonus& received) {
    std::optional<MultipleLoginBonus> bonus;
    for (const MultipleLoginBonus& row : ReadTable<MultipleLoginBonus>())
        if (row.id == received.login_bonus_id) {
            bonus = row;
            break;
        }
    if (!bonus) return;
    std::vector<MultipleLoginBonusReward> days;
    for (const MultipleLoginBonusReward& row : ReadTable<MultipleLoginBonusReward>())
        if (row.group_id == bonus->multiple_login_bonus_reward_group_id) days.push_back(row);
    // Puts the icons in order of login count, whatever order the table has; days with equal counts
    // keep their table order.
    std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.login_count < b.login_count; });
    const std::vector<RewardContent> contents = ReadTable<RewardContent>();

    MessageBoxMultipleLoginBonusData data;
    data.BackgroundId = bonus->login_bonus_background_resource_id;
    data.IsLoop = bonus->is_loop;
    for (const MultipleLoginBonusReward& day : days) {
        MessageBoxMultipleLoginBonusData::IconData icon;
        // A day without a reward keeps the icon's default content but still takes its place, so
        // the days after it do not move up.
        if (auto content = FirstReward(contents, day.reward_content_group_id)) {
            icon.ContentId = content->content_id;
            icon.ContentType = content->content_type;
            icon.Number = content->quantity;
        }
        // With a login count of 3, days 1 to 3 are marked received, day 3 is also today's, and day
        // 4 is neither.
        icon.IsReceived = received.login_count >= day.login_count;
        icon.IsTodayBonus = received.login_count == day.login_count;
        data.IconDataList.push_back(icon);
    }
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxMultipleLoginBonus>() : nullptr;
    if (!box) return;
    box->SetData(data);
    QueueLoginMessageBox(box);
}

// Shows the bonus's message with the icon of its first reward. The icon is optional: a missing
// reward, follower, item or sprite still leaves a box with its message.
void HomeSceneController::AddSingleLoginBonus(const LoginBonusReceiveAPI::ReceivedLoginBonus& received) {
    std::optional<SingleLoginBonus> bonus;
    for (const SingleLoginBonus& row : ReadTable<SingleLoginBonus>())
        if (row.id == received.login_bonus_id) {
            bonus = row;
            break;
        }
    if (!bonus) return;
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxSingleLoginBonus>() : nullptr;
    if (!box) return;
    box->SetMessage(bonus->message);
    const std::optional<RewardContent> content = FirstReward(ReadTable<RewardContent>(), bonus->reward_content_group_id);
    // The sprite may arrive after the box has gone, so the callback holds a reference it can test
    // and not the bare pointer.
    engine::Ref<MessageBoxSingleLoginBonus> target(box);
    auto apply = [target](std::shared_ptr<engine::Sprite> sprite) {
        if (target && sprite) target->SetRewardIconSprite(std::move(sprite));
    };
    if (content) {
        switch (content->content_type) {
            case ContentType::Follower:
                if (auto follower = Follower::GetFromID(content->content_id))
                    LoadSprite(CharacterAssetURI::GetThumbnailURI(follower->spine_path), apply);
                break;
            case ContentType::Item:
                if (auto item = Item::GetFromID(content->content_id))
                    LoadSprite(AssetURI::Items::item_Arg0_item_Arg1(item->item_resource_id, item->item_resource_id), apply);
                break;
            case ContentType::Experience:
            case ContentType::FreeGem: {
                // These icons come from an atlas loaded on the spot, so apply runs before the box
                // is queued; the cases above leave the moment to the installed loader.
                auto* atlas = Asset::LoadSync<SpriteAtlasResource>(MessageBoxContentMultipleLoginBonus::CommonAtlasPath);
                const char* name = content->content_type == ContentType::Experience
                                       ? MessageBoxContentMultipleLoginBonus::ExperienceSpriteName
                                       : MessageBoxContentMultipleLoginBonus::FreeGemSpriteName;
                if (atlas && atlas->GetAtlas()) apply(atlas->GetAtlas()->GetSprite(name));
                break;
            }
            default:
                break;  // no icon; the box still comes
        }
    }
    // Does not wait for the icon, which can still be set once the box is in the queue.
    QueueLoginMessageBox(box);
}

// Refreshes the missions, the model and the HUD before the first box comes up, so the screen
// behind it is already up to date.
void HomeSceneController::OnEndAllCallApi() {
    if (const auto& reload = MainSceneServices::Installed().MissionReload) reload();
    SyncData();
    UpdateHUD();
    ShowLoginMessageBox();
}

void HomeSceneController::ShowLoginMessageBox() {
    // Boxes that went away without closing (a scene change) are passed over.
    while (!loginMessageBoxes.empty() && !loginMessageBoxes.front()) loginMessageBoxes.erase(loginMessageBoxes.begin());
    if (loginMessageBoxes.empty()) return;
    // The box shown stays at the front until it closes, which is why CloseLoginMessageBox can
    // remove the front without searching.
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Show(loginMessageBoxes.front().Get());
}

void HomeSceneController::CloseLoginMessageBox() {
    if (!loginMessageBoxes.empty()) {
        loginMessageBoxes.erase(loginMessageBoxes.begin());
        ShowLoginMessageBox();
    }
    // Tested again because the call above may also have dropped boxes that had gone. With two
    // boxes, the first close shows the second and stops here; the second close empties the queue
    // and opens topic page 1.
    if (loginMessageBoxes.empty()) ShowTopicsNotice(1);
}

// ---- Topic pages, notice list and placement

WebViewSceneController* HomeSceneController::WebViewScene() {
    // The reference is kept between calls and looked up again once it is empty, as it is at first
    // or after that scene has been destroyed.
    if (!webViewScene)
        if (SceneStacker* stacker = SceneStacker::Instance())
            webViewScene = stacker->FindSceneController<WebViewSceneController>();
    return dynamic_cast<WebViewSceneController*>(webViewScene.Get());
}

LoadingSceneController* HomeSceneController::LoadingScene() {
    if (!loadingScene)
        if (SceneStacker* stacker = SceneStacker::Instance())
            loadingScene = stacker->FindSceneController<LoadingSceneController>();
    return dynamic_cast<LoadingSceneController*>(loadingScene.Get());
}

// Without network the warning shows and the sequence stops, with neither the notice list nor the
// placement after it.
void HomeSceneController::ShowTopicsNotice(int page) {
    APIManager* manager = APIManager::Instance();
    if (!manager || !manager->CheckReachableAndShowWarningMessage()) return;
    const std::string url = WebViewURL::NoticeTopicsUrl(page);
    StartCoroutine(TopicsPageRequest(url, page));
}

// Requests the page first to learn whether it exists, as the number of pages is not known here. If
// pages 1 and 2 load and page 3 answers 404, the user sees two dialogs and then the notice list.
// The strings are taken by value so that they last through the wait.
engine::Task<> HomeSceneController::TopicsPageRequest(std::string pageURL, int page) {
    engine::Ref<HomeSceneController> self(this);
    if (LoadingSceneController* loading = LoadingScene()) loading->Show();
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(pageURL);
    engine::AsyncOperationPtr sending = request->Send();
    co_await sending;
    if (!self) co_return;
    if (LoadingSceneController* loading = LoadingScene()) loading->Hide();
    // A network error counts like a missing page: it too ends the topic pages and goes on to the
    // notice list.
    const bool loaded = !request->isNetworkError() && !request->isHttpError() && request->responseCode() != 404;
    if (loaded) ShowTopicNoticeMessageBox(pageURL, page);
    else ShowNoticeList(true);
}

void HomeSceneController::ShowTopicNoticeMessageBox(const std::string& pageURL, int page) {
    WebViewSceneController* webView = WebViewScene();
    auto* dialog = webView ? webView->GetMessageBox<MessageBoxTopics>() : nullptr;
    if (!dialog) return;
    engine::Ref<HomeSceneController> self(this);
    engine::Ref<MessageBoxTopics> box(dialog);
    // Closing a page asks for the next one, which makes the chain. The callback is then cleared,
    // since a handler left on a dialog that is used again would run once more at its next close.
    dialog->DidDismissCallback += [self, box, page] {
        if (self) self->ShowTopicsNotice(page + 1);
        if (box) box->DidDismissCallback.Clear();
    };
    WebViewController::WebViewData data;
    data.Url = pageURL;
    dialog->SetWebView(data);
    webView->Show(dialog);
}

// Serves both the news button and the end of the topic pages; thenPlacement tells them apart and
// lets the placement follow in the second case.
void HomeSceneController::ShowNoticeList(bool thenPlacement) {
    WebViewSceneController* webView = WebViewScene();
    auto* dialog = webView ? webView->GetMessageBox<MessageBoxWebView>() : nullptr;
    if (!dialog) return;
    engine::Ref<HomeSceneController> self(this);
    engine::Ref<MessageBoxWebView> box(dialog);
    // Added before the dialog is shown, so that no close can be missed.
    dialog->DidDismissCallback += [self, box, thenPlacement] {
        if (box) box->DidDismissCallback.Clear();
        if (thenPlacement && self) self->OnUIControlable();
    };
    WebViewController::WebViewData data;
    data.Url = WebViewURL::HostURL();
    dialog->SetWebView(data);
    webView->Show(dialog);
}

// The last step of the sequence, reached when the day's login was already made or when the notice
// list after the topic pages closes. If the placement cannot show, nothing happens.
void HomeSceneController::OnUIControlable() {
    if (OfferWallConnector::CanPlacementShow(FinishNewsPlacement)) OfferWallConnector::ShowPlacement(FinishNewsPlacement, {});
}

}  // namespace game
