#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/MasterGacha.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

// One banner slot: the texture it shows, drawn through its own copy of the image's material, which
// blends from "_BeforeTex" to "_AfterTex" by "_TransitionProgress" (run backwards with
// "_TransitionReverse" 1). An empty slot shows the transparent texture and has no link.
class HomeBannerView : public ComponentBase {
    ENGINE_COMPONENT(HomeBannerView)

    static constexpr const char* BeforeTex = "_BeforeTex";
    static constexpr const char* AfterTex = "_AfterTex";
    static constexpr const char* TransitionProgress = "_TransitionProgress";
    static constexpr const char* TransitionReverse = "_TransitionReverse";

    engine::Ref<engine::RawImage> bannerImage;
    std::shared_ptr<engine::Texture> transparencyTexture;

    std::shared_ptr<engine::Texture> currentBannerTexture;
    std::shared_ptr<engine::Material> bannerImageMaterial;
    // The texture the material blends from (its "_BeforeTex"); the slot's image shows
    // currentBannerTexture (its "_AfterTex").
    std::shared_ptr<engine::Texture> beforeBannerTexture;
    int beforeTexPropertyID = 0;
    int afterTexPropertyID = 0;
    int transitionProgressPropertyID = 0;
    int transitionReversePropertyID = 0;

    // The property ids, a material of the slot's own, and the transparent texture.
    void Initialize();
    // The slot's link, and the given texture (the transparent one for none) as the one blended to.
    void Reload(const std::string& url, std::shared_ptr<engine::Texture> texture);
    void Transition(float progress);
    void SetTransitionReverse(bool reverse);
    const std::string& URL() const { return url; }

private:
    std::string url;
};

// Taps and swipes on the banner strip, in the strip rectangle's local units: a release within the
// click threshold of the press is a tap on the left (x < 0) or right slot; a release at least
// slideConditionXDistance away horizontally and less than slideYThreshold vertically is a swipe.
class HomeBannerInput : public ComponentBase,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
    ENGINE_COMPONENT(HomeBannerInput)

    HomeBannerInput() = default;
    HomeBannerInput(const HomeBannerInput& other)
        : ComponentBase(other), clickThreshold(other.clickThreshold),
          slideConditionXDistance(other.slideConditionXDistance), slideYThreshold(other.slideYThreshold) {}

    engine::Vector2 clickThreshold{20, 20};
    float slideConditionXDistance = 50;
    float slideYThreshold = 20;

    // A swipe: true when the finger moved left.
    engine::Event<bool> OnSlide;
    // A tap on the slot of that index.
    engine::Event<int> OnClick;

    bool IsPointerDowning() const { return isPointerDowning; }
    bool InputEnabled() const { return inputEnabled; }
    void SetInputEnabled(bool value) { inputEnabled = value; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    engine::Vector2 LocalPoint(const engine::PointerEventData& e);

    bool isPointerDowning = false;
    bool inputEnabled = true;
    engine::Vector2 startPosition;
    engine::Ref<engine::RectTransform> rectTransform_;
    engine::Ref<engine::Camera> uiCamera;
    bool cameraLookedUp = false;
};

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
