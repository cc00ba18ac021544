/*
 * Fills a strip of banner slots from the database and turns its pages. Prepare must finish first:
 * it picks the records, loads their images, shows page 0 and subscribes to the input. From then on
 * UpdateBanners either counts the standing time or runs the transition, and SlidePage starts a
 * turn for both the timer and a swipe. Input stays disabled from the start of a turn until
 * UpdateBanners ends it.
 */
#include "screens/home/HomeBannerController.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Log.h"
#include "framework/RealTime.h"
#include "net/APIManager.h"
#include "ui/URLSchemeController.h"

namespace game {

std::string HomeBannerController::GetHomeBannerAssetURI(const HomeBanner& banner) {
    return AssetURI::HomeBanners::HomeBanner_Arg0_HomeBanner_Arg1(banner.home_banner_resource_id,
                                                                   banner.home_banner_resource_id);
}

std::shared_ptr<engine::Texture> HomeBannerController::TextureOf(const HomeBanner& banner) {
    auto* resource = Asset::Get<SpriteResource>(GetHomeBannerAssetURI(banner));
    if (!resource) return nullptr;
    std::shared_ptr<engine::Sprite> sprite = resource->GetSprite();
    if (!sprite) return nullptr;
    if (sprite->texture) return sprite->texture;
    // A sprite of its own picture: its texture is named after it.
    auto texture = std::make_shared<engine::Texture>();
    texture->name = sprite->name;
    texture->width = static_cast<int>(sprite->rect.width);
    texture->height = static_cast<int>(sprite->rect.height);
    // Kept on the sprite, so the next call returns this same texture instead of making another.
    sprite->texture = texture;
    return texture;
}

engine::Task<> HomeBannerController::Prepare() {
    // Cleared first, so a failed read leaves an empty strip rather than the earlier banners.
    homeBannerRecords.clear();
    try {
        std::vector<HomeBanner> rows = DatabaseAccess::SelectFrom<HomeBanner>().ToList();
        std::vector<HomeBanner> shown;
        for (HomeBanner& row : rows)
            if (RealTime::Contains(row.publication_start_at, row.publication_end_at)) shown.push_back(std::move(row));
        // Sorting before the cut keeps the lowest sort_order values; banners with equal values
        // stay in table order.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const HomeBanner& a, const HomeBanner& b) { return a.sort_order < b.sort_order; });
        if (static_cast<int>(shown.size()) > maxBannerCount) shown.resize(static_cast<size_t>(std::max(0, maxBannerCount)));
        homeBannerRecords = std::move(shown);
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The home banners could not be read: ") + failure.what());
    }
    for (const HomeBanner& banner : homeBannerRecords)
        Asset::LoadAsync<SpriteResource>(GetHomeBannerAssetURI(banner), [](SpriteResource*) {}, AssetTag);
    // ReloadBanners takes its textures from the loaded images, so it has to come after this wait.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;

    const int count = static_cast<int>(homeBannerRecords.size());
    currentPage = 0;
    // Rounds up: 5 banners give (5 + 2 - 1) / 2 = 3 pages, 2 give 1, and none give 0.
    maxPage = (count + DisplayBannerCountIn1Page - 1) / DisplayBannerCountIn1Page;
    slidable = maxPage > 1;
    for (auto& view : bannerViews)
        if (view) view->Initialize();
    ReloadBanners(0);
    // Reload leaves each view at progress 0; setting 1 shows the first page without a transition.
    for (auto& view : bannerViews)
        if (view) view->Transition(1);
    autoSlideWaitTime = 0;
    slidingTime = 0;
    isSliding = false;
    // The flag keeps a repeated Prepare from adding the handlers twice.
    if (input && !subscribed) {
        subscribed = true;
        engine::Ref<HomeBannerController> self(this);
        input->OnClick += [self](int index) {
            if (self) self->OnClick(index);
        };
        input->OnSlide += [self](bool toLeft) {
            if (self) self->OnSlide(toLeft);
        };
    }
}

void HomeBannerController::ReloadBanners(int page) {
    const int views = static_cast<int>(bannerViews.size());
    for (int j = 0; j < views; ++j) {
        HomeBannerView* view = bannerViews[static_cast<size_t>(j)].Get();
        if (!view) continue;
        // Page 1 with two views covers records 2 and 3; with only three records the second slot
        // falls past the end and is emptied.
        const int index = page * views + j;
        if (index >= 0 && index < static_cast<int>(homeBannerRecords.size())) {
            const HomeBanner& banner = homeBannerRecords[static_cast<size_t>(index)];
            view->Reload(banner.url, TextureOf(banner));
        } else {
            view->Reload("", nullptr);
        }
    }
}

void HomeBannerController::UpdateBanners(float deltaTime) {
    // A finger on the strip freezes the standing time and a running transition alike.
    if (!slidable || (input && input->IsPointerDowning())) return;
    if (!isSliding) {
        autoSlideWaitTime += deltaTime;
        if (autoSlideWaitTime >= autoSlideInterval) SlidePage(true);
        return;
    }
    slidingTime += deltaTime;
    // A duration of zero or less finishes the turn on its first update instead of dividing by it.
    const float progress = slideAnimationDuration > 0 ? slidingTime / slideAnimationDuration : 1.0f;
    for (auto& view : bannerViews)
        if (view) view->Transition(progress);
    if (progress >= 1) {
        isSliding = false;
        if (input) input->SetInputEnabled(true);
    }
}

void HomeBannerController::SlidePage(bool toLeft) {
    if (maxPage <= 0) return;
    // Adding maxPage keeps the backward step from going negative: from page 0 of 3, (0 + 3 - 1) %
    // 3 = 2.
    currentPage = toLeft ? (currentPage + 1) % maxPage : (currentPage + maxPage - 1) % maxPage;
    ReloadBanners(currentPage);
    for (auto& view : bannerViews)
        if (view) view->SetTransitionReverse(!toLeft);
    isSliding = true;
    if (input) input->SetInputEnabled(false);
    autoSlideWaitTime = 0;
    slidingTime = 0;
}

void HomeBannerController::OnSlide(bool toLeft) {
    if (slidable) SlidePage(toLeft);
}

void HomeBannerController::OnClick(int index) {
    if (index < 0 || index >= static_cast<int>(bannerViews.size())) return;
    HomeBannerView* view = bannerViews[static_cast<size_t>(index)].Get();
    // Emptied slots have an empty link, so a tap on them ends here.
    if (!view || view->URL().empty()) return;
    APIManager* manager = APIManager::Instance();
    if (!manager || !manager->CheckReachableAndShowWarningMessage()) return;
    URLSchemeController controller;
    controller.CheckURLScheme(view->URL(), {}, {}, false);
}

void HomeBannerController::Release() { Asset::UnloadAtTag(AssetTag); }

}  // namespace game
