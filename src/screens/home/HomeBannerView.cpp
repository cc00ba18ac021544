/*
 * Holds one slot's link and textures and gives its material the progress and direction of a page
 * turn. Initialize comes before the first Reload, which expects the material and a current texture
 * to be in place. Each Reload sets progress back to 0, and Transition then moves it on.
 */
#include "screens/home/HomeBannerView.h"

namespace game {

void HomeBannerView::Initialize() {
    beforeTexPropertyID = engine::Shader::PropertyToID(BeforeTex);
    afterTexPropertyID = engine::Shader::PropertyToID(AfterTex);
    transitionProgressPropertyID = engine::Shader::PropertyToID(TransitionProgress);
    transitionReversePropertyID = engine::Shader::PropertyToID(TransitionReverse);
    if (bannerImage) {
        // A copy per slot keeps one slot's progress from changing others that use the same source
        // material.
        bannerImageMaterial = bannerImage->material ? std::make_shared<engine::Material>(*bannerImage->material)
                                                    : std::make_shared<engine::Material>(nullptr);
        bannerImage->material = bannerImageMaterial;
    }
    currentBannerTexture = transparencyTexture;
    beforeBannerTexture = transparencyTexture;
}

void HomeBannerView::Reload(const std::string& newUrl, std::shared_ptr<engine::Texture> texture) {
    url = newUrl;
    // Taken before the next line overwrites the current texture.
    beforeBannerTexture = currentBannerTexture;
    currentBannerTexture = texture ? std::move(texture) : transparencyTexture;
    if (bannerImage) bannerImage->texture = currentBannerTexture;
    Transition(0);
}

void HomeBannerView::Transition(float progress) {
    if (bannerImageMaterial) bannerImageMaterial->SetFloat(TransitionProgress, progress);
}

void HomeBannerView::SetTransitionReverse(bool reverse) {
    if (bannerImageMaterial) bannerImageMaterial->SetFloat(TransitionReverse, reverse ? 1.0f : 0.0f);
}

}  // namespace game
