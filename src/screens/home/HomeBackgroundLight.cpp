/*
 * Drives the lit room frame by frame: the speech bubble, the banner strip and the television.
 * Initialize must run first, since it builds the message model and binds the buttons. After that
 * UpdateComment advances the bubble's timer and passes the same delta to the banners, while
 * UpdateTV reads the lottery state afresh from the installed services. Timer and tap both end in
 * ChangeComment, and commentAppearingTime is the state they share.
 */
#include "screens/home/HomeBackgroundLight.h"

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/SceneStacker.h"
#include "net/APIManager.h"
#include "screens/home/HomeBackgroundSceneController.h"
#include "screens/home/HomeServices.h"

namespace game {

HomeBackgroundLight::HomebackgroundDataModel::HomebackgroundDataModel() {
    try {
        messageList = DatabaseAccess::SelectFrom<HomeCharacterMessage>().ToList();
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The home comments could not be read: ") + failure.what());
    }
    // Runs after a failed read too: the list is then empty and the comment becomes the empty text.
    ChangeCommentAtRandom();
}

void HomeBackgroundLight::HomebackgroundDataModel::ChangeCommentAtRandom() {
    const int count = static_cast<int>(messageList.size());
    // A random number is drawn only from two messages up, so shorter lists leave the shared
    // RoomRandom sequence where it was.
    currentIndex = count >= 2 ? RoomRandom().Range(0, count) : 0;
    comment = count > 0 ? messageList[static_cast<size_t>(currentIndex)].message : std::string();
}

void HomeBackgroundLight::Initialize() {
    model = std::make_shared<HomebackgroundDataModel>();
    engine::Ref<HomeBackgroundLight> self(this);
    if (commentButton) commentButton->onClick += [self] {
        if (self) self->OnComment();
    };
    // Starting with a full timer makes the first UpdateComment pick and show a comment without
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
    if (commentAppearingTime >= updateInterval) ChangeComment();
    else commentAppearingTime += deltaTime;
    // ChangeComment hides the bubble and this line shows it again: in the same call when the timer
    // ran out, on the next lit frame after a tap.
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
    // Without an installed hook the limit counts as reached, so badge and remaining time both stay
    // hidden. Otherwise due chooses between them, and neither shows while the server time is not
    // synced.
    const bool limit = !services.IsPresentChanceLimitDayCount || services.IsPresentChanceLimitDayCount();
    const bool due = services.IsOverNextPresentChanceTime && services.IsOverNextPresentChanceTime();
    APIManager* manager = APIManager::Instance();
    const bool synced = manager && manager->IsSyncServerTime();
    if (tvBadge) tvBadge->SetActive(!limit && due && synced);
    if (tvTimeText) {
        tvTimeText->gameObject()->SetActive(!limit && !due && synced);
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

}  // namespace game
