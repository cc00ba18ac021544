/*
 * Shows one gacha entry and carries a draw from the button click to the bonus notice. Initialize
 * wires the buttons once, then SetData fills the view for each entry and OnSceneUpdate keeps the
 * time texts current. A click runs Draw, which checks space and sale and asks for confirmation;
 * ConfirmedDraw then checks the balance and fires the entry's OnDrawEvent. The bonus box is only
 * flagged there and opened by a later OnSceneUpdate. The detail box runs beside this with two
 * coroutines, one loading thumbnails and one waiting for them, tied together by isloading and
 * their task handles.
 */
#include "screens/gacha/GachaBannerCellView.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterCharacters.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/LoadingSceneController.h"
#include "framework/RealTime.h"
#include "framework/SceneStacker.h"
#include "screens/gacha/MessageBoxGachaDetail.h"
#include "screens/shop/ShopSceneController.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"
#include "ui/TextRemainTimeHelper.h"
#include "web/WebViewURL.h"

namespace game {
namespace {

// Reads the table anew at each call and returns its rows unfiltered; the callers pick out what
// they need.
template <class T>
std::vector<T> Rows() {
    return DatabaseAccess::SelectAllOrEmpty<T>("GachaBannerCellView");
}

void PlaySE(int number) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::SE(number));
}

void Push(const char* sceneName, std::shared_ptr<SceneArguments> arguments = nullptr) {
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(sceneName, std::move(arguments));
}

// A box of the lobby with an empty title: the player closes it with its cancel button, a tap on the
// background or the back key (only the confirmation of a draw must be answered).
template <class T>
T* CreateBox(const std::string& message) {
    T* box = MessageBoxManager::CreateNotice<T>(message);
    if (box) box->SetCancelable(true);
    return box;
}

// Null without a scene stacker, so callers test the result before using it.
LoadingSceneController* Loading() {
    SceneStacker* stacker = SceneStacker::Instance();
    return stacker ? stacker->FindSceneController<LoadingSceneController>() : nullptr;
}

}  // namespace

// Handlers are added with +=, so a second call would add them again and one click would act twice.
// They hold a Ref instead of the bare pointer and test it before use.
void GachaBannerCellView::Initialize() {
    engine::Ref<GachaBannerCellView> self(this);
    if (detailButton)
        detailButton->onClick += [self] {
            if (self) self->ShowDetail();
        };
    // The casts bring both button types to one pointer type, which the braced list needs.
    for (GachaButtonController* button : {singleButton.Get(), multipleButton.Get(),
                                          static_cast<GachaButtonController*>(singleButtonDiscount.Get()),
                                          static_cast<GachaButtonController*>(multipleButtonDiscount.Get())})
        if (button) button->Initialize();
    // The plain and the discount button of a kind share one handler: Draw works out the price
    // itself, so the handler only has to know single or multiple.
    auto draw = [self](bool isMultiple) {
        return [self, isMultiple] {
            if (self) self->Draw(isMultiple);
        };
    };
    if (singleButton) singleButton->onClick += draw(false);
    if (singleButtonDiscount) singleButtonDiscount->onClick += draw(false);
    if (multipleButton) multipleButton->onClick += draw(true);
    if (multipleButtonDiscount) multipleButtonDiscount->onClick += draw(true);
    recordExtraItemID = 0;
    recordExtraItemCount = 0;
    doShowExtraItemMessageBox = false;
}

// Takes over an entry, or hides the view on null and leaves the rest untouched. The order matters:
// the button refresh sets which buttons are active and resets the limit badge, and the time
// updates at the end build on both.
void GachaBannerCellView::SetData(std::shared_ptr<GachaCellData> data) {
    Data = std::move(data);
    engine::GameObject* shown = content ? content.Get() : gameObject();
    shown->SetActive(Data != nullptr);
    if (!Data) return;
    const game::Gacha& gacha = Data->Gacha;

    // Reset first, so that the bonus of the previous entry is not announced for a gacha that has
    // none. The first Item reward of the group wins; rewards of other types are passed over.
    recordExtraItemID = 0;
    if (gacha.lottery_reward_content_group_id != 0)
        for (const RewardContent& reward : Rows<RewardContent>())
            if (reward.group_id == gacha.lottery_reward_content_group_id && reward.content_type == ContentType::Item) {
                recordExtraItemID = reward.content_id;
                break;
            }
    if (objInfo) objInfo->SetActive(gacha.lottery_reward_content_group_id != 0);

    // One of these five settings is enough to switch both buttons to the discount layout, even if
    // it concerns only one of them. The two layouts exclude each other, and only the buttons of
    // the shown one are refreshed.
    const bool discountLayout = gacha.single_discount_enabled || gacha.multiple_discount_enabled ||
                                gacha.single_decision_gacha_enabled || gacha.multiple_decision_gacha_enabled ||
                                gacha.time_limit_continuity_draw_reward_content_group_id != 0;
    if (objDiscountButtons) objDiscountButtons->SetActive(discountLayout);
    if (objDefaultButtons) objDefaultButtons->SetActive(!discountLayout);
    if (discountLayout)
        RefreshDiscountButtons();
    else
        RefreshDefaultButtons();

    if (bannerImage) {
        auto* sprite = Asset::Get<SpriteResource>(
            AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1(gacha.banner_resource_id, gacha.banner_resource_id));
        bannerImage->sprite = sprite ? sprite->GetSprite() : nullptr;
    }
    if (footerImage) footerImage->gameObject()->SetActive(gacha.cost_item_id != NoFooterCostItemID);
    if (hintText) hintText->text = gacha.description;
    // Called here as well as from OnSceneUpdate, so a new entry does not show the times of the
    // previous one until the next second.
    UpdateTimeRemainingText();
    UpdateTimeLimitContinuityDraw();
}

void GachaBannerCellView::RefreshDefaultButtons() {
    if (!Data) return;
    const game::Gacha& gacha = Data->Gacha;
    // Outside the sale both buttons are hidden, whatever the gacha's own enabled flags say.
    const bool onSale = GachaCellData::CheckGachaSchedule(&Data->Schedule) && GachaCellData::CheckGachaDisplayCondition(&gacha);
    auto refresh = [&](GachaButtonController* button, bool enabled, bool isMultiple) {
        if (!button) return;
        button->gameObject()->SetActive(onSale && enabled);
        button->SetText(GachaCellData::GetTextGacha(&gacha, isMultiple));
        button->SetSecondText(GachaCellData::GetTextGachaCost(&gacha, isMultiple));
    };
    refresh(singleButton.Get(), gacha.single_enabled, false);
    refresh(multipleButton.Get(), gacha.multiple_enabled, true);
}

// The discount buttons are offered under the same sale rules as the plain ones: the schedule's window
// as well as the display condition.
void GachaBannerCellView::RefreshDiscountButtons() {
    if (!Data) return;
    const game::Gacha& gacha = Data->Gacha;
    const bool onSale = GachaCellData::CheckGachaSchedule(&Data->Schedule) && GachaCellData::CheckGachaDisplayCondition(&gacha);
    const std::string gem = TextPictographExtensions::ToPictographTag(TextPictograph::Gem);
    auto refresh = [&](GachaButtonDiscount* button, bool enabled, bool isMultiple) {
        if (!button) return;
        // Filled by GetTextGachaCost: false when the draw would be paid with items.
        bool isGemMode = false;
        const std::string costText = GachaCellData::GetTextGachaCost(&gacha, isMultiple, &isGemMode);
        button->gameObject()->SetActive(onSale && enabled);
        button->SetText(GachaCellData::GetTextGacha(&gacha, isMultiple));
        // A discount applies to gem prices only. When items pay, the button shows the plain item
        // cost even if the discount flags are set. The flag must be set before SetPrice below,
        // which is chosen by IsDiscount().
        button->SetIsDiscount(isGemMode && GachaCellData::IsDiscountEnabled(&gacha, isMultiple));
        const int regular = isMultiple ? gacha.multiple_gem : gacha.single_gem;
        // With single_gem 300 and discount_single_gem 150, a discounted single button gets the gem
        // tag with 300 as its price and 150 as its discount price. Without a discount the price is
        // the real cost text.
        button->SetPrice(button->IsDiscount() ? engine::Format("{0}{1}", gem, regular) : costText);
        button->SetDiscountPrice(engine::Format("{0}", isMultiple ? gacha.discount_multiple_gem : gacha.discount_single_gem));
        button->SetIsBadgeRare(isMultiple ? gacha.multiple_decision_gacha_enabled : gacha.single_decision_gacha_enabled);
        button->SetRareBadgeText(GachaCellData::GetBadgeRareText());
        // Off by default; UpdateTimeLimitContinuityDraw switches it on when the player's time
        // window is still running.
        button->SetIsBadgeLimit(false);
        button->SetLimitDrawBallonText(GetTextFirstTimeDiscount());
        button->SetLimitBadgeText(isMultiple ? GetTextTimeLimitReward(&gacha) : std::string());
    };
    refresh(singleButtonDiscount.Get(), gacha.single_enabled, false);
    refresh(multipleButtonDiscount.Get(), gacha.multiple_enabled, true);
}

// Builds the reward text from the largest Experience reward of the gacha's time-limit group, or
// returns an empty string when there is no group or no such reward.
std::string GachaBannerCellView::GetTextTimeLimitReward(const game::Gacha* gacha) {
    if (!gacha || gacha->time_limit_continuity_draw_reward_content_group_id == 0) return {};
    // Starts below zero to tell "no matching reward" from a reward with quantity 0.
    int largest = -1;
    for (const RewardContent& reward : Rows<RewardContent>())
        if (reward.group_id == gacha->time_limit_continuity_draw_reward_content_group_id &&
            reward.content_type == ContentType::Experience)
            largest = std::max(largest, reward.quantity);
    if (largest < 0) return {};
    // The format counts in units of ten thousand (万), and the integer division drops the rest: a
    // quantity of 55000 is shown as 5万.
    return engine::Format(TimeLimitRewardFormat, TextPictographExtensions::ToPictographTag(TextPictograph::Exp),
                          largest / 10000);
}

void GachaBannerCellView::OnSceneUpdate() {
    if (!Data) return;
    if (doShowExtraItemMessageBox) {
        // Cleared before the box opens, so each draw announces its bonus once.
        doShowExtraItemMessageBox = false;
        ShowGachaExtraPresent(extraItemIDOfDraw, recordExtraItemCount);
    }
    // Limits the text updates, and the table read behind the limit badge, to a change of the
    // clock's second instead of every call. lastSecond starts at -1, which no second equals, so
    // the first call with an entry always updates.
    const int second = RealTime::Now().Second();
    if (second != lastSecond) {
        UpdateTimeRemainingText();
        UpdateTimeLimitContinuityDraw();
        lastSecond = second;
    }
}

void GachaBannerCellView::UpdateTimeRemainingText() {
    if (!Data || !timeRemainingText) return;
    const engine::DateTime now = RealTime::Now();
    engine::DateTime end;
    // This condition goes before the schedule, even one displayed forever: the end is counted from
    // the player's registration. A value of 72 ends the countdown three days after registering.
    // Without a user the label stays as it is.
    if (Data->Gacha.gacha_display_condition_type == GachaDisplayConditionType::CreateUserPassageOfTime) {
        std::shared_ptr<User> user = User::Shared();
        if (!user) return;
        end = user->registered_at.AddHours(Data->Gacha.gacha_display_condition_value);
    } else if (Data->Schedule.display_forever) {
        timeRemainingText->gameObject()->SetActive(false);
        return;
    } else {
        end = Data->Schedule.display_end_at;
    }
    // At the exact end the label still shows; after it the label is hidden, so no negative time
    // appears.
    const bool shown = end >= now;
    timeRemainingText->gameObject()->SetActive(shown);
    if (shown) timeRemainingText->text = TextRemainTimeHelper::GetRemainTime(end - now, true);
}

// Shows the time left to draw again after a multiple draw. It does nothing while the discount
// button is inactive, so it has to run after the layout and the buttons have been set.
void GachaBannerCellView::UpdateTimeLimitContinuityDraw() {
    if (!Data || !multipleButtonDiscount || !multipleButtonDiscount->gameObject()->activeInHierarchy()) return;
    // Cleared before the search, so a row of an earlier entry cannot survive when this gacha and
    // schedule have none.
    userGachaCount.reset();
    for (UserGachaCount& row : Rows<UserGachaCount>())
        if (row.gacha_id == Data->Gacha.id && row.gacha_schedule_id == Data->Schedule.id && row.is_multiple) {
            userGachaCount = row;
            break;
        }
    // Without a multiple draw on record the badge keeps the state RefreshDiscountButtons gave it,
    // which is off.
    if (!userGachaCount) return;
    // A draw at 12:00 with 30 minutes allowed leaves 20 minutes at 12:10. From 12:30 on the
    // difference turns negative and the badge goes off.
    const engine::TimeSpan remaining =
        userGachaCount->drawn_at.AddMinutes(Data->Gacha.time_limit_continuity_draw_minutes) - RealTime::Now();
    const bool running = remaining.TotalSeconds() >= 0;
    multipleButtonDiscount->SetIsBadgeLimit(running);
    if (running) multipleButtonDiscount->SetLimitBadgeTimeTextRemain(TextRemainTimeHelper::GetRemainTime(remaining, true));
}

// ---- Draw -----------------------------------------------------------------------------------------

void GachaBannerCellView::Draw(bool isMultiple) {
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    if (!boxes) return;
    // Both checks run before any box is shown, so a player with both stores full is told of both.
    // Either one stops the draw.
    const bool poolFull = UserStockContent::CheckMaxFollowerQuantity();
    const bool storageFull = UserStockContent::CheckMaxMaterialQuantity();
    if (poolFull) {
        if (auto* box = CreateBox<MessageBoxOneButton>(LocalizedText::GetText("PoolContentsIsFull"))) {
            engine::Ref<MessageBoxOneButton> ref(box);
            box->SetButton(MessageBoxButtonData(PoolButton, [ref] {
                if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && ref) manager->Dismiss(ref.Get());
                Push(PoolSceneName);
            }));
            boxes->Show(box);
        }
    }
    if (storageFull)
        if (auto* box = CreateBox<MessageBoxSimple>(StorageFullMessage)) boxes->Show(box);
    if (poolFull || storageFull) return;
    if (!Data) return;
    // A gacha whose sale ended while the lobby was open offers no draw any more.
    if (!GachaCellData::CheckGachaSchedule(&Data->Schedule) || !GachaCellData::CheckGachaDisplayCondition(&Data->Gacha))
        return;

    // The Yes handler captures this cost by value, so the balance check uses the very numbers
    // shown in the box, even if the view has moved to another entry or prices have changed
    // meanwhile.
    const GachaCost cost = GachaCellData::CheckGachaCost(&Data->Gacha, isMultiple, GachaCost{});
    auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(
        engine::Format(ConfirmFormat, GachaCellData::CostTag(cost), cost.cost, cost.lotteryCount));
    if (!box) return;
    engine::Ref<MessageBoxMultipleButton> ref(box);
    engine::Ref<GachaBannerCellView> self(this);
    // The box is reached through a Ref and the manager is fetched again, since either may be gone
    // by the time the player clicks.
    box->AddButton(MessageBoxButtonData(ConfirmNo, [ref] {
        if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && ref) manager->Dismiss(ref.Get());
    }));
    box->AddButton(MessageBoxButtonData(ConfirmYes, [ref, self, isMultiple, cost] {
        if (self) self->ConfirmedDraw(isMultiple, cost);
        if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && ref) manager->Dismiss(ref.Get());
    }));
    boxes->Show(box);
}

// Compares the confirmed cost with the current balance. On a shortage it offers the shop for gems
// or a plain notice for items, and no draw event is fired.
void GachaBannerCellView::ConfirmedDraw(bool isMultiple, GachaCost cost) {
    if (!Data) return;
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    // Starts as true, so that a missing player status or no row for the cost item counts as a
    // shortage.
    bool shortage = true;
    if (cost.isGemMode) {
        std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
        shortage = !status || status->TotalGem() < cost.cost;
    } else {
        for (const UserItem& row : Rows<UserItem>())
            if (row.item_id == cost.costItemID) {
                shortage = row.quantity < cost.cost;
                break;
            }
    }
    if (shortage) {
        // The sound comes before the manager check, so it plays even when no box can be shown.
        PlaySE(ShortageSoundEffect);
        if (!boxes) return;
        if (cost.isGemMode) {
            auto* box = CreateBox<MessageBoxOneButton>(
                engine::Format(GemShortageFormat, TextPictographExtensions::ToPictographTag(TextPictograph::Gem)));
            if (!box) return;
            engine::Ref<MessageBoxOneButton> ref(box);
            box->SetButton(MessageBoxButtonData(ShopButton, [ref] {
                if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && ref) manager->Dismiss(ref.Get());
                ShopSceneController::CheckTransitionable([] { Push(ShopSceneName); });
            }));
            boxes->Show(box);
        } else if (auto* box = CreateBox<MessageBoxSimple>(
                       engine::Format(ItemShortageFormat, TextHelper::GetTagFromItemID(cost.costItemID)))) {
            boxes->Show(box);
        }
        return;
    }
    PlaySE(DrawSoundEffect);
    // Keeps the entry, and with it the running handler, alive during the call even if the handler
    // leads to SetData replacing Data.
    std::shared_ptr<GachaCellData> data = Data;
    if (data->OnDrawEvent) data->OnDrawEvent(isMultiple);
    // Only notes the bonus; the box itself waits for the next OnSceneUpdate. lotteryCount becomes
    // the number shown, so a draw of ten lotteries announces ten pieces.
    if (recordExtraItemID != 0) {
        extraItemIDOfDraw = recordExtraItemID;
        recordExtraItemCount = cost.lotteryCount;
        doShowExtraItemMessageBox = true;
    }
}

void GachaBannerCellView::ShowGachaExtraPresent(int itemID, int count) {
    std::shared_ptr<const Item> item = Item::GetFromID(itemID);
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    if (!item || !boxes) return;
    // A single piece is announced by its name alone; the counter word and number appear from 2 up.
    const std::string counted =
        count < 2 ? std::string() : engine::Format("{0}{1}", LocalizedText::GetText("CountNameOther"), count);
    if (auto* box = CreateBox<MessageBoxSimple>(engine::Format(
            BonusFormat, TextHelper::GetTagFromItemResoureceID(item->item_resource_id), item->name, counted)))
        boxes->Show(box);
}

// ---- Detail box -----------------------------------------------------------------------------------

void GachaBannerCellView::ShowDetail() {
    // isActiveDetail blocks a second box until the dismiss callback below clears it.
    if (isActiveDetail || !Data) return;
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    auto* box = boxes ? boxes->Create<MessageBoxGachaDetail>() : nullptr;
    if (!box) return;
    isloading = false;
    isActiveDetail = true;
    detailBox = box;
    WebViewController::WebViewData page;
    page.Url = WebViewURL::Gacha(Data->Gacha.id);
    page.IsForceBrowserOpen = true;
    box->SetWebView(std::move(page));
    // One Ref is shared by the callbacks that show and hide the view, and each tests it before
    // use.
    engine::Ref<GachaDetailView> detailView(box->detailView.Get());
    if (detailView) detailView->Initialize(Data);

    engine::Ref<GachaBannerCellView> self(this);
    // The preload waits for the box's animation to finish. The handle test skips it if
    // ShowDetailView has already started one.
    box->DidFinishAnimatorCallback += [self] {
        if (self && !self->routineDetailAssetLoad.Valid()) self->routineDetailAssetLoad = self->StartCoroutine(self->PreloadAssets());
    };
    // Hiding the web page brings up the detail view, by way of a coroutine because its thumbnails
    // may still be loading.
    box->DidHideWebViewCallback += [self, detailView] {
        if (self && !self->routineDetailWaitToShow.Valid())
            self->routineDetailWaitToShow = self->StartCoroutine(self->ShowDetailView(detailView));
    };
    // The wait is stopped first; otherwise it could finish later and show the detail view while
    // the web page is open. Emptying the handle lets the next hide start a new wait.
    box->DidShowWebViewCallback += [self, detailView] {
        if (!self) return;
        self->StopCoroutine(self->routineDetailWaitToShow);
        self->routineDetailWaitToShow = {};
        if (detailView) detailView->SetShow(false);
    };
    // The tasks are stopped before the unload, so the preload cannot request further thumbnails
    // under the tag afterwards. Clearing the flags then allows the box to be opened again.
    box->DidDismissCallback += [self] {
        if (!self) return;
        self->StopDetailTasks();
        self->isloading = false;
        self->isActiveDetail = false;
        self->detailBox = nullptr;
        Asset::UnloadAtTag(AssetTagGachaDetail);
    };
    boxes->Show(box);
}

MessageBoxGachaDetail* GachaBannerCellView::DetailBox() const { return detailBox.Get(); }

// Both handles are emptied as well as stopped, because the callbacks start a coroutine only while
// its handle is not valid.
void GachaBannerCellView::StopDetailTasks() {
    StopCoroutine(routineDetailAssetLoad);
    routineDetailAssetLoad = {};
    StopCoroutine(routineDetailWaitToShow);
    routineDetailWaitToShow = {};
}

engine::Task<> GachaBannerCellView::PreloadAssets() {
    // Set before the first co_await, so the flag also covers the frame in which nothing has been
    // requested yet.
    isloading = true;
    co_await engine::NextFrame();
    if (Data) {
        for (const GachaLottery& lottery : Data->GachaLotteries)
            for (const GachaLotteryContent& content : Data->GachaLotteryContents) {
                // GachaLotteryContents holds the contents of every group, so each lottery picks
                // out its own. Facility contents are skipped: only follower thumbnails are loaded
                // here.
                if (content.content_type != ContentType::Follower ||
                    content.group_id != lottery.gacha_lottery_content_group_id)
                    continue;
                // A content without its Follower row is skipped. The load callback is empty
                // because the sprite is not used here; the tag lets the dismiss callback unload
                // all thumbnails together.
                if (std::shared_ptr<const Follower> follower = Follower::GetFromID(content.content_id))
                    Asset::LoadAsync<SpriteResource>(CharacterAssetURI::GetThumbnailURI(follower->spine_path),
                                                     [](SpriteResource*) {}, AssetTagGachaDetail);
            }
    }
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
    isloading = false;
}

engine::Task<> GachaBannerCellView::ShowDetailView(engine::Ref<GachaDetailView> detailView) {
    // The web page may be hidden before the box's animation has ended, when no preload exists yet.
    // Starting it here fills the same handle, which keeps the animation callback from starting a
    // second one.
    if (!routineDetailAssetLoad.Valid()) routineDetailAssetLoad = StartCoroutine(PreloadAssets());
    if (isloading) {
        if (LoadingSceneController* loading = Loading()) loading->Show();
        engine::WaitWhile waiting([this] { return isloading; });
        co_await waiting;
        // Looked up again instead of kept from before the wait, since the controller may have gone
        // while the coroutine was suspended.
        if (LoadingSceneController* loading = Loading()) loading->Hide();
    }
    if (detailView) detailView->SetShow(true);
    co_await engine::NextFrame();
}

}  // namespace game
