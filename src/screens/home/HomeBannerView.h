#pragma once
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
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

}  // namespace game
