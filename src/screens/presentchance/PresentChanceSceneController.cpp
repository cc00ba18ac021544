/*
 * Runs the present chance's screen: it takes the server time, works out the state, shows the
 * matching view and lists the presents for the player's rank. From there the waiting views' label
 * updates and the player's taps drive it. A tap on the present sends the receive request, whose
 * completion stores the next wait and shows the result over a blurred picture; its OK works out
 * the state again. A finished advertisement clears the wait instead. Views change through
 * currentPresentChanceType followed by ViewDispUpdate, and callbacks test their reference to the
 * controller because the screen may be gone by then.
 */
#include "screens/presentchance/PresentChanceSceneController.h"

#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterGacha.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/FloatingSceneController.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/Endpoints.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/presentchance/PresentChanceLotteryListView.h"
#include "screens/presentchance/PresentChanceResult.h"
#include "screens/presentchance/PresentChanceView.h"
#include "ui/LocalizedText.h"

namespace game {

namespace {

// InitView does nothing with fewer views than this.
constexpr int ViewCount = 4;

template <class T>
std::vector<T> ReadAll() {
    return DatabaseAccess::SelectAllOrEmpty<T>("PresentChance");
}

}  // namespace

// ---- Coming up ----

engine::Task<> PresentChanceSceneController::SceneWillAppear() {
    engine::Task<> sync = SyncServerTime();
    // Awaited before the rest, because the state and the remaining time are measured against the
    // game clock.
    co_await sync;
    // Makes the next ViewDispUpdate apply the view even if the state equals the one shown last.
    isInitDispChange = false;
    UpdateCurrentPresentChanceType();
    PresentChanceController::ResettingPresentChanceNextTime();
    InitView();
    ViewDispUpdate();
    CreateLotteryList();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music));
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> PresentChanceSceneController::SyncServerTime() {
    APIManager* manager = APIManager::Instance();
    API* api = API::Instance();
    // Nothing to wait for when the time is already synchronised or the network objects do not
    // exist.
    if (!manager || !api || manager->IsSyncServerTime()) co_return;
    auto request = UserDataUpdateAPI::CreateRequest();
    // Shared with the callback, so the flag stays valid however long the request lives.
    auto ended = std::make_shared<bool>(false);
    request->OnCompleteQueue += [ended] { *ended = true; };
    std::weak_ptr<IAPIRequest> pending = request;
    api->Call(request);
    // Our own reference has to go: while it was held, the weak one could not expire, and the wait
    // below would never end for a dropped request.
    request.reset();
    // The queue holds the only owner: a request dropped after a failure is gone without its callback.
    engine::WaitUntil done([ended, pending] { return *ended || pending.expired(); });
    co_await done;
    if (!*ended) engine::Log::Warning("PresentChance: the server time was not taken; the game clock stands.");
}

engine::Task<> PresentChanceSceneController::SceneDidAppear() {
    // If the result panel is up, the back button stays hidden when the screen appears, as leaving
    // goes through the panel's OK.
    if (isDispResult) VisibleBackBtn(false);
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

// ---- Views ----

void PresentChanceSceneController::InitView() {
    if (presentChanceViews.size() < ViewCount) return;
    engine::Ref<PresentChanceSceneController> self(this);
    // Stops before index 3: the view for the day's end has no countdown and takes no tap.
    for (int index = 0; index < 3; ++index) {
        PresentChanceView* view = presentChanceViews[static_cast<size_t>(index)].Get();
        if (!view) continue;
        if (index == static_cast<int>(PresentChanceType::PresentChance)) {
            if (view->AreaClickBtn()) view->AreaClickBtn()->onClick += [self] {
                if (self) self->OnPresentChance();
            };
            continue;
        }
        view->OnMessage1Update = [self](engine::Text& label) {
            if (self) self->OnWaitingMessageUpdate(label);
        };
        // Written once now, so the label is not empty before its first update.
        if (view->MessageLbl1()) view->MessageLbl1()->SetText(GetNextRemainTimeDisp());
        // The view that waits without a ready advertisement gets the countdown but no tap handler.
        if (index == static_cast<int>(PresentChanceType::Advertisement) && view->AreaClickBtn())
            view->AreaClickBtn()->onClick += [self] {
                if (self) self->OnAdvertisement();
            };
    }
}

void PresentChanceSceneController::OnWaitingMessageUpdate(engine::Text& label) {
    label.SetText(GetNextRemainTimeDisp());
    // The countdown itself ends the wait: at zero the present's view replaces the waiting one
    // without the screen being opened again.
    if (PresentChanceController::GetNextPresentChanceRemainTime() <= engine::TimeSpan::Zero()) {
        currentPresentChanceType = PresentChanceType::PresentChance;
        ViewDispUpdate();
    }
}

void PresentChanceSceneController::ViewDispUpdate() {
    // Repeated calls with an unchanged state leave the objects alone, except for the first call
    // after SceneWillAppear.
    if (isInitDispChange && currentPresentChanceType == currentPresentChanceDispType) return;
    isInitDispChange = true;
    // The state's value is the index of its view, so exactly that one is switched on and the
    // others off.
    const size_t shown = static_cast<size_t>(currentPresentChanceType);
    for (size_t index = 0; index < presentChanceViews.size(); ++index)
        if (PresentChanceView* view = presentChanceViews[index].Get()) view->gameObject()->SetActive(index == shown);
    currentPresentChanceDispType = currentPresentChanceType;
}

void PresentChanceSceneController::UpdateCurrentPresentChanceType() {
    currentPresentChanceType = PresentChanceController::GetPresentChanceType();
}

std::string PresentChanceSceneController::GetNextRemainTimeDisp() const {
    return LocalizedText::GetTextFormat("NextPresentChanceTime", nextPresentChanceTimeSize,
                                        PresentChanceController::GetNextPresentChanceRemainTimeDisp());
}

void PresentChanceSceneController::CreateLotteryList() {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    const int rank = status ? status->Rank() : 0;
    // Stays 0 when no rank range fits; otherwise OnPresentChance sends the id found here.
    presentChanceId = 0;
    for (const DailyPresent& present : ReadAll<DailyPresent>()) {
        // Both limits belong to the range, and the first match wins: with ranges 1 to 10 and 11 to
        // 20, rank 11 takes the second.
        if (present.lower_limit_user_rank <= rank && rank <= present.upper_limit_user_rank) {
            presentChanceId = present.id;
            break;
        }
    }
    std::vector<DailyPresentLottery> lotteries;
    for (const DailyPresentLottery& lottery : ReadAll<DailyPresentLottery>())
        if (lottery.daily_present_id == presentChanceId) lotteries.push_back(lottery);
    // Rows appear in the order of the lotteries' ids, whatever order the table is read in.
    std::stable_sort(lotteries.begin(), lotteries.end(),
                     [](const DailyPresentLottery& a, const DailyPresentLottery& b) { return a.id < b.id; });
    const std::vector<RewardContent> contents = ReadAll<RewardContent>();
    std::vector<RewardContent> list;
    for (const DailyPresentLottery& lottery : lotteries) {
        // Points into contents, which is not changed while the loop runs. The content with the
        // lowest priority stands for its group; on a tie the one read first stays, so priorities
        // 2, 1, 1 pick the second.
        const RewardContent* first = nullptr;
        for (const RewardContent& content : contents)
            if (content.group_id == lottery.reward_content_group_id && (!first || content.priority < first->priority))
                first = &content;
        // A group without contents shows nothing.
        if (first) list.push_back(*first);
    }
    if (presentChanceLotteryListView) presentChanceLotteryListView->Initialize(std::move(list));
}

void PresentChanceSceneController::VisibleBackBtn(bool visible) {
    // Looked up on first use and kept; the search is repeated as long as it finds nothing.
    if (!floatingSceneController)
        if (SceneStacker* stacker = SceneStacker::Instance())
            floatingSceneController = stacker->FindSceneController<FloatingSceneController>();
    if (floatingSceneController) floatingSceneController->SetBackButtonVisible(visible);
}

// ---- Receiving ----

void PresentChanceSceneController::OnPresentChance() {
    API* api = API::Instance();
    // One receipt at a time: a tap is ignored while an earlier request is still alive or its
    // result is on show.
    if (!api || !receiveRequest.expired() || isDispResult) return;
    auto request = UserDailyPresentReceiveAPI::CreateRequest();
    request->Form.daily_present_id = presentChanceId;
    engine::Ref<PresentChanceSceneController> self(this);
    // Keeps the rewards for the coroutine, which OnCompleteQueue starts.
    request->OnComplete += [self](UserDailyPresentReceiveAPI::Request& done) {
        if (self) self->presentChanceReceiveRewards = done.Result.ResponseData().reward_contents;
    };
    request->OnCompleteQueue += [self] {
        if (self)
            self->StartCoroutine(self->PresentChanceCompleteCoroutine());
        else
            // The player left (the back key) while the receipt was on its way: the server has
            // counted it, so its wait is stored all the same.
            PresentChanceController::SetPresentChanceNextTime();
    };
    // Held weakly, so the guard above opens by itself once the request's owners let go of it.
    receiveRequest = request;
    api->Call(request);
}

engine::Task<> PresentChanceSceneController::PresentChanceCompleteCoroutine() {
    // Stored before the first co_await, so the wait is on record even if the screen goes away
    // during the capture.
    PresentChanceController::SetPresentChanceNextTime();
    std::vector<RewardContent> rewards = presentChanceReceiveRewards;
    // The reward with the lowest priority comes first and is the one the panel shows; equal
    // priorities keep the response's order.
    std::stable_sort(rewards.begin(), rewards.end(),
                     [](const RewardContent& a, const RewardContent& b) { return a.priority < b.priority; });
    VisibleBackBtn(false);
    if (!blurSceneController)
        if (SceneStacker* stacker = SceneStacker::Instance())
            blurSceneController = stacker->FindSceneController<BluredScreenCapturerSceneController>();
    if (blurSceneController) {
        engine::Task<> capture = blurSceneController->Capture();
        co_await capture;
        // Tested again, because the capture controller may have gone while the coroutine was
        // suspended.
        if (blurSceneController) blurTexture = blurSceneController->CopyCapturedTexture();
    }
    if (blurImage) {
        blurImage->texture = blurTexture;
        blurImage->gameObject()->SetActive(true);
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::SE(ResultSound));
    // From here until OnResultOk a tap on the present sends no request.
    isDispResult = true;
    // A response without contents shows an empty panel, so that its OK still leads on.
    const RewardContent reward = rewards.empty() ? RewardContent{} : rewards.front();
    engine::Ref<PresentChanceSceneController> self(this);
    if (result) result->SetReward(reward, [self] {
        if (self) self->OnResultOk();
    });
}

void PresentChanceSceneController::OnResultOk() {
    isDispResult = false;
    VisibleBackBtn(true);
    // Worked out from the status and the time stored after the receipt: after the day's third
    // present this gives the end view, before that usually one of the waiting views.
    UpdateCurrentPresentChanceType();
    ViewDispUpdate();
    // The picture is needed just for the panel's background, so the capture and both references to
    // the texture are given up here.
    if (blurSceneController) blurSceneController->Release();
    blurTexture.reset();
    if (blurImage) {
        blurImage->texture.reset();
        blurImage->gameObject()->SetActive(false);
    }
}

// ---- Advertisement ----

void PresentChanceSceneController::OnAdvertisement() {
    // Asked again at the tap, since the placement may have stopped being ready after the view was
    // chosen.
    if (!OfferWallConnector::CanPlacementShow(PresentChanceController::AdvertisementPlacement)) return;
    engine::Ref<PresentChanceSceneController> self(this);
    OfferWallConnector::ShowPlacement(PresentChanceController::AdvertisementPlacement, [self] {
        // Music and wait are handled before the test of self: both concern the whole game, so they
        // must happen even if the player has left this screen.
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music));
        PresentChanceController::ResetPresentChanceNextTime();
        if (!self) return;
        // Set directly: with the minimum date-time stored the wait has passed, and the
        // advertisement's view is offered only below the day's limit.
        self->currentPresentChanceType = PresentChanceType::PresentChance;
        self->ViewDispUpdate();
    });
    // The background music pauses for the advertisement; the callback above starts it again.
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Stop(AudioRequestNames::BGM(Music));
}

}  // namespace game
