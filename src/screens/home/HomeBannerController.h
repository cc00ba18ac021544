#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/MasterGacha.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/home/HomeBannerInput.h"
#include "screens/home/HomeBannerView.h"

namespace game {

// The banner strip of the lit room: the banners in their publication window (at most maxBannerCount,
// by sort_order), two to a page; the page turns by itself every autoSlideInterval seconds of standing
// with a transition of slideAnimationDuration seconds, turns by a swipe, and wraps both ways. A tap
// follows the slot's link through the application's link rules when the network is there.
class HomeBannerController : public ComponentBase {
    ENGINE_COMPONENT(HomeBannerController)

    static constexpr const char* AssetTag = "HomeBanner";
    static constexpr int DisplayBannerCountIn1Page = 2;

    std::vector<engine::Ref<HomeBannerView>> bannerViews;
    engine::Ref<HomeBannerInput> input;
    int maxBannerCount = 10;
    float autoSlideInterval = 3;
    float slideAnimationDuration = 1;

    // Chooses the banners, loads their images (waiting while any asset load runs) and shows page 0.
    engine::Task<> Prepare();
    void UpdateBanners(float deltaTime);
    void SlidePage(bool toLeft);
    void ReloadBanners(int page);
    // Unloads every banner image.
    void Release();

    static std::string GetHomeBannerAssetURI(const HomeBanner& banner);

    const std::vector<HomeBanner>& HomeBannerRecords() const { return homeBannerRecords; }
    int CurrentPage() const { return currentPage; }
    int MaxPage() const { return maxPage; }
    bool Slidable() const { return slidable; }
    bool IsSliding() const { return isSliding; }

private:
    void OnSlide(bool toLeft);
    void OnClick(int index);
    // The texture of a loaded banner image; none when it did not load.
    static std::shared_ptr<engine::Texture> TextureOf(const HomeBanner& banner);

    std::vector<HomeBanner> homeBannerRecords;
    int currentPage = 0;
    int maxPage = 0;
    bool slidable = false;
    bool isSliding = false;
    float autoSlideWaitTime = 0;
    float slidingTime = 0;
    bool subscribed = false;
};

}  // namespace game
