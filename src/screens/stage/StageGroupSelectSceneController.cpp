/*
 * Takes the map list screen through its scene lifecycle and carries out its scene changes. Loading
 * waits for the sprites, sets up tabs and notice badges, and copies the blurred capture for the
 * background. Appearing makes the scroll component read its data and show the current category,
 * and scene updates are forwarded to it. A tab selection changes nowCategory and refreshes the
 * scroll, which in turn calls the DoEnter methods to capture the screen and push the next scene.
 * Unloading gives back the sprites and the background texture.
 */
#include "screens/stage/StageGroupSelectSceneController.h"

#include <algorithm>
#include <set>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/RealTime.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/stage/StageGroupSelectScroll.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game {
namespace {

template <class T>
std::vector<T> SelectAll() {
    return DatabaseAccess::SelectAllOrEmpty<T>("StageGroupSelectSceneController");
}

}  // namespace

engine::Task<> StageGroupSelectSceneController::SceneDidLoad() {
    // A missing reference is only logged. The later uses of scroll and tabController check for
    // null, so the screen still loads.
    if (!scroll) engine::Log::Error("scroll is null.");
    if (!tabController) engine::Log::Error("tabController is null.");
    engine::Task<> preload = PreloadAssets();
    co_await preload;
    InitTab();
    InitNotice();
    // Stays hidden unless a copy of the capture is obtained below, so no empty image is shown.
    if (rawImageBackground) rawImageBackground->gameObject()->SetActive(false);
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        // An earlier copy is released before its pointer is overwritten, as it could not be
        // reached from here afterwards.
        if (renderTextureBackground) renderTextureBackground->Release();
        renderTextureBackground = capturer->CopyCapturedTexture();
        if (renderTextureBackground && rawImageBackground) {
            rawImageBackground->texture = renderTextureBackground;
            rawImageBackground->gameObject()->SetActive(true);
        }
    }
    if (scroll) scroll->Initialize();
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> StageGroupSelectSceneController::SceneWillAppear() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music), false);
    if (scroll) {
        // The data is read anew on every appearance. It must come before Refresh, because
        // RefreshData returns at once while nothing has been synced.
        scroll->SyncData();
        scroll->Refresh(nowCategory);
    }
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> StageGroupSelectSceneController::SceneDidAppear() {
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* header = stacker ? stacker->FindSceneController<HeaderSceneController>() : nullptr)
        header->SetSceneNameAtKey(SceneName);
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

engine::Task<> StageGroupSelectSceneController::SceneWillUnload() {
    UnloadAssets();
    // The image lets go of the texture first, so it does not hold one that has been released.
    if (rawImageBackground) rawImageBackground->texture.reset();
    if (renderTextureBackground) renderTextureBackground->Release();
    renderTextureBackground.reset();
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
}

void StageGroupSelectSceneController::SceneUpdate(float deltaTime) {
    MainSceneController::SceneUpdate(deltaTime);
    if (scroll) scroll->OnSceneUpdate();
}

// Starts loading the pictures of the large buttons and the thumbnails of the reward followers,
// then waits. The URIs are kept so that UnloadAssets can return exactly these.
engine::Task<> StageGroupSelectSceneController::PreloadAssets() {
    std::set<std::string> started;
    auto load = [&](const std::string& uri) {
        // Two maps may share a picture; it is then loaded once and recorded once, which keeps
        // loads and unloads paired.
        if (!started.insert(uri).second) return;
        Asset::LoadAsync<SpriteResource>(uri, [](SpriteResource*) {});
        loadedAssetURIs.push_back(uri);
    };
    const std::vector<StageMap> maps = SelectAll<StageMap>();
    std::vector<RewardContent> followers;
    for (RewardContent& content : SelectAll<RewardContent>())
        if (content.content_type == ContentType::Follower) followers.push_back(std::move(content));
    // Makes the first match for a group the one with the lowest priority value, ties staying in
    // table order: of priorities 2, 1, 1 the second row wins. SyncData orders the rewards the same
    // way, so the thumbnail loaded here belongs to the follower it picks; change both together.
    std::stable_sort(followers.begin(), followers.end(),
                     [](const RewardContent& a, const RewardContent& b) { return a.priority < b.priority; });
    for (const StageMap& map : maps)
        if (map.large_button_resource_id != 0)
            load(AssetURI::Categories::Category_Arg0_Category_Arg1(map.large_button_resource_id, map.large_button_resource_id));
    for (const StageMap& map : maps) {
        // Group 0 stands for a map without a clear reward.
        if (map.stage_level_clear_reward_content_group_id == 0) continue;
        auto first = std::find_if(followers.begin(), followers.end(), [&](const RewardContent& c) {
            return c.group_id == map.stage_level_clear_reward_content_group_id;
        });
        if (first != followers.end())
            load(AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(first->content_id,
                                                                                                 first->content_id));
    }
    // The check takes no URI, so the wait is not tied to the loads started above.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

void StageGroupSelectSceneController::UnloadAssets() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    // Cleared so that a second call unloads nothing twice.
    loadedAssetURIs.clear();
}

// The name and arguments are taken by value because the coroutine suspends during the capture,
// when the caller's own objects may already be gone.
engine::Task<> StageGroupSelectSceneController::CaptureAndPush(std::string sceneName, std::shared_ptr<SceneArguments> args) {
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        engine::Task<> capture = capturer->Capture();
        co_await capture;
    }
    // The stacker is fetched again since it may have changed during the wait. Without a capturer
    // the push happens right away.
    if (SceneStacker* now = SceneStacker::Instance()) now->Push(sceneName, args);
}

engine::Task<> StageGroupSelectSceneController::DoEnterStageSelect(std::shared_ptr<SceneArguments> args) {
    return CaptureAndPush(StageSelectSceneName, std::move(args));
}

engine::Task<> StageGroupSelectSceneController::DoEnterTreasureRoom(std::shared_ptr<SceneArguments> args) {
    return CaptureAndPush(TreasureRoomSceneName, std::move(args));
}

void StageGroupSelectSceneController::OnTabEvent(int index) {
    // Tab indices count from 0 and the categories from 1, so index 0 becomes value 1 and index 2
    // value 3. The tabs must therefore be added in the order of the enum.
    nowCategory = static_cast<StageCategory>(index + 1);
    if (scroll) scroll->Refresh(nowCategory);
}

void StageGroupSelectSceneController::InitTab() {
    if (!tabController) return;
    tabController->SetInitializeOnStart(false);
    tabController->Initialize();
    // The screen's objects are still inactive while it loads, where the controller looks only among
    // active ones: the three tabs are then added in their order.
    if (tabController->tabList.empty())
        for (UITab* tab : {tabMain.Get(), tabLegend.Get(), tabEvent.Get()}) tabController->AddTab(tab);
    // The handler may still be held by the tab controller after this object is destroyed, so it
    // captures a Ref and tests it instead of using this directly.
    engine::Ref<StageGroupSelectSceneController> self(this);
    tabController->OnSelected += [self](int index) {
        if (self) self->OnTabEvent(index);
    };
    if (tabMain) tabMain->SetSelected(true);
    // Set here as well, so the category is right even when tabMain is missing or its selection
    // raises no event.
    nowCategory = StageCategory::Main;
}

// A tab's badge is lit while the first notice row of the tab's category is in its window.
void StageGroupSelectSceneController::InitNotice() {
    const std::vector<StageCategoryNotice> notices = SelectAll<StageCategoryNotice>();
    auto lit = [&](StageCategory category) {
        for (const StageCategoryNotice& notice : notices)
            if (notice.stage_category == category) return RealTime::Contains(notice.notice_start_at, notice.notice_end_at);
        // A category without a notice row stays unlit.
        return false;
    };
    if (badgeMain) badgeMain->SetActive(lit(StageCategory::Main));
    if (badgeLegend) badgeLegend->SetActive(lit(StageCategory::Legend));
    if (badgeEvent) badgeEvent->SetActive(lit(StageCategory::Event));
}

}  // namespace game
