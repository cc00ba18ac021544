/*
 * Decides which gachas the lobby offers, loads their pictures and turns tab and button events into
 * banner changes and draws. An appearance runs in a fixed order: SyncData rebuilds gachaDataList
 * from the tables, the focus is taken from it, the pictures needed at once are awaited, and then
 * the tabs get their entries. The events come back through the callbacks that SyncData puts into
 * each entry. A selection goes through BannerSetup, which may wait for the background load, while
 * the detail box is requested by a flag that SceneUpdate serves later.
 */
#include "screens/gacha/GachaSceneController.h"

#include <algorithm>
#include <map>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "engine/Log.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/LoadingSceneController.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "framework/TransitionSceneController.h"
#include "net/Endpoints.h"
#include "net/ScreenEntryCheck.h"
#include "screens/gacha/GachaBannerCellView.h"
#include "screens/gacha/GachaDirectionSceneController.h"
#include "screens/gacha/GachaViews.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/home/OfferWallConnector.h"
#include "ui/URLSchemeController.h"

namespace game {
namespace {

template <class T>
std::vector<T> Rows() {
    return DatabaseAccess::SelectAllOrEmpty<T>("GachaSceneController");
}

}  // namespace

void GachaSceneController::CheckTransitionable(std::function<void()> action) {
    ScreenEntryCheck::Run<GachaMaintenanceAPI>(std::move(action));
}

void GachaSceneController::Install() {
    URLSchemeServices::Installed().GachaCheckTransitionable = &GachaSceneController::CheckTransitionable;
}

// ---- Life cycle -----------------------------------------------------------------------------------

engine::Task<> GachaSceneController::SceneDidLoad() {
    if (poolButton)
        poolButton->onClick += [] {
            if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(PoolSceneName);
        };
    if (numberOfTicketViewController) numberOfTicketViewController->Initialize();
    if (bannerCellView) bannerCellView->Initialize();
    if (gachaTypeTabController) gachaTypeTabController->Initialize();
    doShowDetail = false;
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> GachaSceneController::SceneWillAppear() {
    // Back from a draw that the server refused: its bonus was not given, so no box tells of it.
    if (drawArguments && drawArguments->GetBool(GachaDirectionSceneController::ResultDrawDropped, false) && bannerCellView)
        bannerCellView->doShowExtraItemMessageBox = false;
    // Dropped once read, so that a later return from another screen does not apply the same draw's
    // flag again.
    drawArguments = nullptr;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music));
    SyncData();
    const int focusIndex = GetFirstFocusDataIndex();
    // The wait has to end before the tabs get their data below: a tab looks its picture up when it
    // is filled and does not wait for it.
    engine::Task<> preload = PreloadAssets(focusIndex);
    co_await preload;
    bool needShowHelp = false;
    if (!Prefs::Get(PrefsKeys::GachaTutorialAlreadyRead)) {
        Prefs::Set(PrefsKeys::GachaTutorialAlreadyRead, true);
        needShowHelp = true;
    }
    if (!gachaDataList.empty()) Prefs::Set(PrefsKeys::GachaScheduleIsAlreadyRead, 1);
    if (gachaTypeTabController) gachaTypeTabController->OnSceneWillAppear(gachaDataList, focusIndex, needShowHelp);
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> GachaSceneController::SceneDidAppear() {
    if (HeaderSceneController* header = HeaderSceneController::Find()) header->SetSceneNameAtKey(SceneName);
    if (numberOfTicketViewController) numberOfTicketViewController->ReloadTicketData();
    // Selects the current tab again, which leads through the entry's callback to OnTapGacha and so
    // fills the banner.
    if (gachaTypeTabController) gachaTypeTabController->Refresh();
    // Without any gacha on sale the banner shows nothing.
    if (gachaDataList.empty() && bannerCellView) bannerCellView->SetData(nullptr);
    if (OfferWallConnector::CanPlacementShow(OfferWallConnector::StartGacha))
        OfferWallConnector::ShowPlacement(OfferWallConnector::StartGacha, {});
    // Started without being awaited, so the remaining banners do not hold up the appearance.
    StartCoroutine(SubLoadAssets());
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

engine::Task<> GachaSceneController::SceneWillUnload() {
    UnloadAssets();
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
}

void GachaSceneController::SceneUpdate(float deltaTime) {
    TransitionSceneController* transition = Transition();
    if (transition && transition->NowTransitioning()) {
        // The request stays raised during a transition. The loading display covers the wait, and
        // the box opens from a later update.
        if (doShowDetail)
            if (LoadingSceneController* loading = Loading()) loading->Show();
        return;
    }
    MainSceneController::SceneUpdate(deltaTime);
    if (!bannerCellView) return;
    if (doShowDetail) {
        LoadingSceneController* loading = Loading();
        if (bannerWaiting) {
            // The box is for the gacha just selected, whose banner still waits for its picture.
            if (loading) loading->Show();
        } else {
            // Lowered before the box opens, so one request opens it once and not again at the next
            // update.
            doShowDetail = false;
            if (loading) loading->Hide();
            bannerCellView->ShowDetail();
        }
    }
    bannerCellView->OnSceneUpdate();
}

// ---- The list -------------------------------------------------------------------------------------

void GachaSceneController::SyncData() {
    gachaDataList.clear();
    // The first schedule (lowest id) of each gacha, in the order in which the gachas first come.
    std::vector<GachaSchedule> schedules;
    // Maps a gacha id to its place in schedules. Rows (id 7, gacha 2), (id 3, gacha 5), (id 4,
    // gacha 2) give places 2→0 and 5→1; the third row then replaces the first in place 0, which
    // leaves schedule 4 before schedule 3.
    std::map<int, size_t> scheduleOfGacha;
    for (GachaSchedule& schedule : Rows<GachaSchedule>()) {
        auto found = scheduleOfGacha.find(schedule.gacha_id);
        if (found == scheduleOfGacha.end()) {
            // The size before the push is the new element's index, and gacha_id has to be read
            // before the row is moved away.
            scheduleOfGacha[schedule.gacha_id] = schedules.size();
            schedules.push_back(std::move(schedule));
        } else if (schedule.id < schedules[found->second].id) {
            schedules[found->second] = std::move(schedule);
        }
    }
    const std::vector<game::Gacha> gachas = Rows<game::Gacha>();
    std::vector<GachaLotteryContent> contents;
    for (GachaLotteryContent& content : Rows<GachaLotteryContent>())
        if (content.content_type == ContentType::Follower || content.content_type == ContentType::Facility)
            contents.push_back(std::move(content));
    // Not split by gacha: each entry below receives a copy of this whole list, ordered by
    // content_id.
    std::stable_sort(contents.begin(), contents.end(),
                     [](const GachaLotteryContent& a, const GachaLotteryContent& b) { return a.content_id < b.content_id; });
    std::vector<GachaLottery> lotteries = Rows<GachaLottery>();
    // Sorted once here, so the part handed to each entry is already in rising weight, with equal
    // weights in table order.
    std::stable_sort(lotteries.begin(), lotteries.end(),
                     [](const GachaLottery& a, const GachaLottery& b) { return a.weight < b.weight; });

    engine::Ref<GachaSceneController> self(this);
    for (const GachaSchedule& schedule : schedules) {
        const bool listed = std::any_of(gachaDataList.begin(), gachaDataList.end(),
                                        [&](const auto& entry) { return entry->Gacha.id == schedule.gacha_id; });
        if (listed || !GachaCellData::CheckGachaSchedule(&schedule)) continue;
        auto gacha = std::find_if(gachas.begin(), gachas.end(), [&](const game::Gacha& g) { return g.id == schedule.gacha_id; });
        // A schedule of a gacha without its master row lists nothing.
        if (gacha == gachas.end() || !GachaCellData::CheckGachaDisplayCondition(&*gacha)) continue;
        // A limit of 0 or less skips this test. With a limit, the gacha leaves the list as soon as
        // GetLimitDrawCount gives 0.
        if (schedule.limit_draw_count > 0 && GachaCellData::GetLimitDrawCount(&schedule, &*gacha) == 0) continue;
        // Entries are new objects at each appearance, so a tab kept from the last one holds an old
        // entry until it is given its new one.
        auto entry = std::make_shared<GachaCellData>();
        entry->Schedule = schedule;
        entry->Gacha = *gacha;
        for (const GachaLottery& lottery : lotteries)
            if (lottery.gacha_id == gacha->id) entry->GachaLotteries.push_back(lottery);
        entry->GachaLotteryContents = contents;
        // The callbacks test self at each call because the entry is shared with the tabs and the
        // banner and can outlast its place in this list.
        entry->OnDrawEvent = [self](bool isMultiple) {
            if (self) self->OnDrawGacha(isMultiple);
        };
        entry->OnToggleEvent = [self](GachaTabView* tab) {
            if (self) self->OnTapGacha(tab);
        };
        entry->OnDetailEvent = [self] {
            if (self) self->OnDetailGacha();
        };
        gachaDataList.push_back(std::move(entry));
    }
    // Gachas with the same sort_order keep the order in which their schedules came.
    std::stable_sort(gachaDataList.begin(), gachaDataList.end(),
                     [](const auto& a, const auto& b) { return a->Gacha.sort_order < b->Gacha.sort_order; });
}

// The lowest priority value wins, and on a tie the earlier entry: priorities 3, 1, 1 give index 1.
// An empty list also gives 0, which is no valid index then, so users of the result check it
// against the list's size.
int GachaSceneController::GetFirstFocusDataIndex() const {
    int focus = 0;
    for (size_t i = 1; i < gachaDataList.size(); ++i)
        if (gachaDataList[i]->Gacha.priority < gachaDataList[focus]->Gacha.priority) focus = static_cast<int>(i);
    return focus;
}

// ---- Images ---------------------------------------------------------------------------------------

bool GachaSceneController::Requested(const std::string& uri) const {
    // Tells whether the picture was asked for, not whether it has arrived.
    return std::find(loadedAssetURIs.begin(), loadedAssetURIs.end(), uri) != loadedAssetURIs.end();
}

void GachaSceneController::LoadBanner(const std::string& uri) {
    if (Requested(uri)) return;
    // Noted at the request, so a second call for the same picture starts no second load while the
    // first still runs.
    loadedAssetURIs.push_back(uri);
    // The callback has nothing to do, since the tabs fetch their pictures from Asset by address.
    // The tag is what UnloadAssets releases them by.
    Asset::LoadAsync<SpriteResource>(uri, [](SpriteResource*) {}, AssetTag);
}

engine::Task<> GachaSceneController::PreloadAssets(int focusIndex) {
    // An empty list has no focused entry: nothing is read from it.
    if (recordGachaBannerResourceID == 0 && focusIndex >= 0 && focusIndex < static_cast<int>(gachaDataList.size())) {
        // Taken from the first appearance that has a valid focus and kept afterwards, even when
        // the focus changes. The large banners of other gachas come from SubLoadAssets.
        recordGachaBannerResourceID = gachaDataList[focusIndex]->Gacha.banner_resource_id;
        LoadBanner(AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1(recordGachaBannerResourceID, recordGachaBannerResourceID));
    }
    for (const auto& entry : gachaDataList) {
        const int resource = entry->Gacha.banner_resource_id;
        LoadBanner(AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1_tab(resource, resource));
    }
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

engine::Task<> GachaSceneController::SubLoadAssets() {
    // Raised before the first request, so that BannerSetup does not take a picture that is
    // requested but still loading for a finished one.
    isSubLoading = true;
    for (const auto& entry : gachaDataList) {
        const int resource = entry->Gacha.banner_resource_id;
        // The recorded banner was already awaited in PreloadAssets. Pictures requested at an
        // earlier appearance are skipped inside LoadBanner.
        if (resource != recordGachaBannerResourceID) LoadBanner(AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1(resource, resource));
    }
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
    // Ends the waits in BannerSetup, which test this flag.
    isSubLoading = false;
}

void GachaSceneController::UnloadAssets() {
    Asset::UnloadAtTag(AssetTag);
    // Has to go with the unload: with the old addresses left in, LoadBanner would skip these
    // pictures and they would not be loaded again.
    loadedAssetURIs.clear();
}

// ---- Tabs and draws -------------------------------------------------------------------------------

void GachaSceneController::OnTapGacha(GachaTabView* cellView) {
    if (!cellView) return;
    StartCoroutine(BannerSetup(engine::Ref<GachaTabView>(cellView)));
}

engine::Task<> GachaSceneController::BannerSetup(engine::Ref<GachaTabView> cellView) {
    // The latest selection decides what the banner shows: a selection still waiting for its picture
    // when the player has chosen another tab meanwhile sets nothing.
    const int selection = ++bannerSelection;
    // A new selection starts without the wait of the one before; it raises the flag again below if
    // its own picture is missing.
    bannerWaiting = false;
    if (cellView && cellView->Data && cellView->Data->Gacha.banner_resource_id != recordGachaBannerResourceID) {
        // The background load brings this picture. A gacha that came into the list while the lobby
        // waited below another screen is selected before that appearance's background load has asked
        // for its picture: the wait covers the time until it has.
        const int resource = cellView->Data->Gacha.banner_resource_id;
        const std::string uri = AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1(resource, resource);
        auto pending = [this, uri] { return isSubLoading || !Requested(uri); };
        if (pending()) {
            bannerWaiting = true;
            // Waits until the picture has been requested and the background load has ended.
            // Testing the load flag alone would pass too early when that load has not started yet.
            engine::WaitWhile loading(pending);
            co_await loading;
        }
    }
    // If selection 4 waits and another tab makes the counter 5, 4 ends here. It must not touch
    // bannerWaiting, which by then belongs to selection 5.
    if (selection != bannerSelection) co_return;
    bannerWaiting = false;
    // The tab is tested again because it may have gone during the wait. Its Data is read now, so
    // an entry it received meanwhile is the one shown.
    if (cellView && bannerCellView) bannerCellView->SetData(cellView->Data);
}

void GachaSceneController::OnDrawGacha(bool isMultiple) {
    if (!bannerCellView || !bannerCellView->Data) return;
    auto arguments = std::make_shared<SceneArguments>();
    // The draw is for the gacha in the banner, not for the selected tab. While a new selection
    // waits for its picture, the two can differ.
    arguments->SetInt(GachaIdArgument, bannerCellView->Data->Gacha.id);
    arguments->SetBool(IsMultipleArgument, isMultiple);
    // The same object is kept here and handed to the draw scene, which lets SceneWillAppear read
    // what that scene marked in it.
    drawArguments = arguments;
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(DirectionSceneName, arguments);
}

}  // namespace game
