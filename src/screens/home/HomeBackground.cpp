/*
 * Runs the room behind the home screen, which is either lit or dark. The scene controller's
 * isLigthing flag decides which of the two backgrounds is active, and the activation itself does
 * part of the work: enabling the dark room picks a decoration, and disabling the lit one makes its
 * next update change the comment. Both rooms are initialized during loading, before the first
 * refresh. After that the cord's OnSwitchLight flips the flag, and a received gift makes the home
 * screen sync its data.
 */
#include "screens/home/HomeBackground.h"

#include <cmath>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterCharacters.h"
#include "data/MasterDataRecordReference.h"
#include "data/UserTables.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransformUtility.h"
#include "engine/TextFormat.h"
#include "framework/SceneStacker.h"
#include "net/APIManager.h"
#include "screens/home/HomeSceneController.h"
#include "screens/home/HomeServices.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxSimple.h"

namespace game {
namespace {

// The random numbers of the room: the comments and the decorations.
engine::Random& RoomRandom() {
    // One generator with a constant seed serves both rooms, so each draw for a comment also shifts
    // what the next decoration draw gets.
    static engine::Random random(0x0de5a1u);
    return random;
}

}  // namespace

// ---- HomeBackgroundLight

HomeBackgroundLight::HomebackgroundDataModel::HomebackgroundDataModel() {
    try {
        messageList = DatabaseAccess::SelectFrom<HomeCharacterMessage>().ToList();
    } catch (const DatabaseException& failure) {
        // A failed read is not fatal: the list stays empty and the choice below gives index 0 and
        // an empty text.
        engine::Log::Warning(std::string("The home comments could not be read: ") + failure.what());
    }
    ChangeCommentAtRandom();
}

void HomeBackgroundLight::HomebackgroundDataModel::ChangeCommentAtRandom() {
    const int count = static_cast<int>(messageList.size());
    // The index relies on Range leaving out its upper bound: three messages give 0, 1 or 2. With
    // one message or none, no random number is drawn.
    currentIndex = count >= 2 ? RoomRandom().Range(0, count) : 0;
    comment = count > 0 ? messageList[static_cast<size_t>(currentIndex)].message : std::string();
}

void HomeBackgroundLight::Initialize() {
    model = std::make_shared<HomebackgroundDataModel>();
    // The handlers check this Ref before using it, so a click does not reach a component that is
    // gone. Each call of Initialize adds the handlers again, so it should run once.
    engine::Ref<HomeBackgroundLight> self(this);
    if (commentButton) commentButton->onClick += [self] {
        if (self) self->OnComment();
    };
    // Starting at the full interval makes the first lit update choose a comment at once instead of
    // waiting.
    commentAppearingTime = updateInterval;
    if (tvButton) tvButton->onClick += [self] {
        if (self) self->OnTvClick();
    };
}

engine::Task<> HomeBackgroundLight::PrepareBanner() {
    if (!bannerController) co_return;
    engine::Task<> prepare = bannerController->Prepare();
    co_await prepare;
}

void HomeBackgroundLight::ReleaseBanner() {
    if (bannerController) bannerController->Release();
}

void HomeBackgroundLight::UpdateComment(float deltaTime) {
    // The test comes before the addition. With the interval at 8 and steps of 0.5, sixteen updates
    // after a change bring the time to 8, and the seventeenth changes the comment.
    if (commentAppearingTime >= updateInterval) ChangeComment();
    else commentAppearingTime += deltaTime;
    // ChangeComment leaves the bubble inactive and this turns it on again, so every change
    // switches the bubble off and on, even when the same text is drawn. After a tap, the bubble
    // stays hidden until the next lit update.
    if (comment && !comment->activeSelf()) comment->SetActive(true);
    if (bannerController) bannerController->UpdateBanners(deltaTime);
}

void HomeBackgroundLight::ChangeComment() {
    commentAppearingTime = 0;
    if (model) model->ChangeCommentAtRandom();
    UpdateHUD();
    if (comment) comment->SetActive(false);
}

void HomeBackgroundLight::UpdateHUD() {
    if (commentTxt && model && commentTxt->text != model->Comment()) commentTxt->SetText(model->Comment());
}

void HomeBackgroundLight::OnComment() { ChangeComment(); }

void HomeBackgroundLight::OnDisable() { commentAppearingTime = updateInterval; }

void HomeBackgroundLight::UpdateTV() {
    const HomeServices& services = HomeServices::Installed();
    // An uninstalled day-limit service counts as limit reached, which hides both the badge and the
    // remaining time.
    const bool limit = !services.IsPresentChanceLimitDayCount || services.IsPresentChanceLimitDayCount();
    const bool due = services.IsOverNextPresentChanceTime && services.IsOverNextPresentChanceTime();
    APIManager* manager = APIManager::Instance();
    const bool synced = manager && manager->IsSyncServerTime();
    // Badge and remaining time exclude each other: the badge needs the lottery to be due, the time
    // needs it not to be. Neither shows before the server time is synced.
    if (tvBadge) tvBadge->SetActive(!limit && due && synced);
    if (tvTimeText) {
        tvTimeText->gameObject()->SetActive(!limit && !due && synced);
        // The sync is not required here, so the text is already current when its object becomes
        // visible.
        if (!limit && !due) {
            const std::string remain =
                services.NextPresentChanceRemainTimeDisp ? services.NextPresentChanceRemainTimeDisp() : std::string();
            const std::string text = engine::Format(RemainTimeFormat, remain);
            if (tvTimeText->text != text) tvTimeText->SetText(text);
        }
    }
}

void HomeBackgroundLight::OnTvClick() {
    APIManager* manager = APIManager::Instance();
    if (!manager || !manager->CheckReachableAndShowWarningMessage()) return;
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(PresentChanceSceneName);
}

// ---- HomeBackgroundDark

void HomeBackgroundDark::Initialize() {
    // Starting from zero keeps the sum right if Initialize runs again; buttonBound likewise keeps
    // the click handler from being added twice.
    totalWeight = 0;
    for (auto& content : contentSetttingsArray) {
        totalWeight += content.weight;
        if (content.targetObject) content.targetObject->SetActive(false);
    }
    canReceivedGiftFollower = false;
    giftFollowerID = 0;
    try {
        std::optional<int> reference = MasterDataRecordReference::Find(GiftFollowerReferenceKey);
        if (reference) {
            giftFollowerID = *reference;
            // An ID of 0 means no gift and is not looked up.
            std::shared_ptr<const Follower> follower = giftFollowerID != 0 ? Follower::GetFromID(giftFollowerID) : nullptr;
            if (follower) {
                giftFollowerName = follower->name;
                canReceivedGiftFollower = !UserFollower::GetFromFollowerId(giftFollowerID).has_value();
                if (canReceivedGiftFollower && giveFollowerButton && !buttonBound) {
                    buttonBound = true;
                    engine::Ref<HomeBackgroundDark> self(this);
                    giveFollowerButton->onClick += [self] {
                        if (self) self->OnClickGiveFollower();
                    };
                }
            }
        }
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The gift of the dark room could not be read: ") + failure.what());
        canReceivedGiftFollower = false;
    }
    hasInitialized = true;
}

void HomeBackgroundDark::OnEnable() {
    // Before Initialize the weights have not been summed, so an earlier activation picks nothing.
    if (!hasInitialized) return;
    int r = totalWeight > 0 ? RoomRandom().Range(0, totalWeight) : 0;
    for (size_t i = 0; i < contentSetttingsArray.size(); ++i) {
        // Each weight takes its share off the draw, and the entry that brings it below zero wins.
        // With weights 1, 3 and 2, a draw of 0 gives the first entry, 1 to 3 the second, 4 and 5
        // the third. An entry of weight 0 cannot win; if all are 0, nothing is activated.
        r -= contentSetttingsArray[i].weight;
        if (r < 0) {
            ActivateContent(static_cast<int>(i));
            return;
        }
    }
}

void HomeBackgroundDark::ActivateContent(int index) {
    activeContentIndex = index;
    for (size_t i = 0; i < contentSetttingsArray.size(); ++i)
        if (contentSetttingsArray[i].targetObject)
            contentSetttingsArray[i].targetObject->SetActive(static_cast<int>(i) == index);
}

void HomeBackgroundDark::OnClickGiveFollower() {
    // The click handler stays bound after the gift, so this flag is what turns further taps away.
    if (!canReceivedGiftFollower) return;
    canReceivedGiftFollower = false;
    try {
        UserFollower::GetOrCreateFromFollowerId(giftFollowerID, true);
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The gift follower could not be written: ") + failure.what());
    }
    OnReceiveGiftFollower();
    // A plain box that the player closes with its cancel button.
    MessageBoxManager* manager = MessageBoxManager::Instance();
    if (auto* box = manager ? manager->Create<MessageBoxSimple>() : nullptr) {
        box->SetTitle("");
        box->SetMessage(engine::Format(GiftMessageFormat, giftFollowerName));
        manager->Show(box);
    }
}

// ---- HomeBackgroundLightSwitch

void HomeBackgroundLightSwitch::OnBeginDrag(engine::PointerEventData& e) {
    if (!positionTarget) return;
    // Kept for the whole drag: EndDrag puts the handle back here, and its screen point is the
    // centre for the cord's angle.
    defaultPosition = positionTarget->position();
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    // An overlay canvas's units are screen pixels: no camera.
    const engine::Camera* camera =
        canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera.Get() : nullptr;
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, defaultPosition);
    defaultScreenPosition = {screen.x, screen.y, 0};
    lastPointer = e.position;
    isHolding = true;
}

void HomeBackgroundLightSwitch::OnDrag(engine::PointerEventData& e) {
    if (!isHolding || !positionTarget) return;
    // atan2 gives -90 degrees for a finger straight below the handle's starting point, so adding
    // 90 makes a cord hanging straight down 0. A finger equally far right and below gives -45 + 90
    // = 45.
    const float angle =
        std::atan2(e.position.y - defaultScreenPosition.y, e.position.x - defaultScreenPosition.x) * 57.29578f + 90;
    if (rotationTarget) rotationTarget->localEulerAngles = {0, 0, angle};
    const float moved = e.position.y - lastPointer.y;
    lastPointer = e.position;
    positionTarget->anchoredPosition.y += moved;
    // With a threshold of 100, an anchored y of -100 is not yet a pull, but -101 is.
    if (positionTarget->anchoredPosition.y < -switchYThreshold) {
        // Ending the drag first clears isHolding, so later movements of the same gesture are
        // ignored and one pull switches the light once.
        EndDrag();
        OnSwitchLight();
    }
}

void HomeBackgroundLightSwitch::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void HomeBackgroundLightSwitch::EndDrag() {
    if (rotationTarget) rotationTarget->localEulerAngles = {0, 0, 0};
    // The end-of-drag event can still arrive after a completed pull; the isHolding test then keeps
    // the handle from being moved again.
    if (positionTarget && isHolding) positionTarget->SetPosition(defaultPosition);
    isHolding = false;
}

// ---- HomeBackgroundSceneController

engine::Task<> HomeBackgroundSceneController::SceneDidLoad() {
    if (bgLight) {
        bgLight->Initialize();
        engine::Task<> banners = bgLight->PrepareBanner();
        co_await banners;
    }
    if (bgDark) bgDark->Initialize();
    engine::Ref<HomeBackgroundSceneController> self(this);
    if (bgDark) bgDark->OnReceiveGiftFollower += [self] {
        if (self) self->OnReceiveGiftFollower();
    };
    if (lightSwitch) lightSwitch->OnSwitchLight += [self] {
        if (self) self->OnSwitchLight();
    };
    isLigthing = true;
    // Comes after both Initialize calls, since Initialize on the dark room hides its decorations
    // and allows OnEnable to choose one.
    RefreshBackgroundForLighting();
    engine::Task<> base = SceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> HomeBackgroundSceneController::SceneDidDisappear() {
    if (bgLight) bgLight->ReleaseBanner();
    engine::Task<> base = SceneController::SceneDidDisappear();
    co_await base;
}

void HomeBackgroundSceneController::SceneUpdate(float deltaTime) {
    // Comment time, banners and television stand still in the dark.
    if (isLigthing && bgLight) {
        bgLight->UpdateComment(deltaTime);
        bgLight->UpdateTV();
    }
    SceneController::SceneUpdate(deltaTime);
}

void HomeBackgroundSceneController::OnSwitchLight() {
    isLigthing = !isLigthing;
    RefreshBackgroundForLighting();
}

void HomeBackgroundSceneController::RefreshBackgroundForLighting() {
    if (bgLight) bgLight->gameObject()->SetActive(isLigthing);
    if (bgDark) bgDark->gameObject()->SetActive(!isLigthing);
}

void HomeBackgroundSceneController::OnReceiveGiftFollower() {
    SceneStacker* stacker = SceneStacker::Instance();
    HomeSceneController* home = stacker ? stacker->FindSceneController<HomeSceneController>() : nullptr;
    if (!home) return;
    // The data is synced before the HUD is redrawn, so the HUD can show the new follower.
    home->SyncData();
    home->UpdateHUD();
}

}  // namespace game
