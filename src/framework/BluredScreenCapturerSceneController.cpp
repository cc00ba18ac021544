/*
 * Sets up one capture component when the scene loads and hands out copies of what it captures.
 * SceneDidLoad configures the component and leaves it disabled; Capture asks it for a picture and
 * waits for the end of the frame, after which CopyCapturedTexture can copy the result. Callers get
 * a copy because the next Capture or Release drops the component's own result. Without a
 * component, Capture only waits and CopyCapturedTexture returns null.
 */
#include "framework/BluredScreenCapturerSceneController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

namespace {

std::string ModeKeyword(StaticBluredScreen::BlurMode mode) {
    switch (mode) {
        case StaticBluredScreen::BlurMode::None: return "UI_BLUR_NONE";
        case StaticBluredScreen::BlurMode::Fast: return "UI_BLUR_FAST";
        case StaticBluredScreen::BlurMode::Medium: return "UI_BLUR_MEDIUM";
        case StaticBluredScreen::BlurMode::Detail: return "UI_BLUR_DETAIL";
    }
    // Reached only for a value without a case above: 7 would give "UI_BLUR_7".
    return "UI_BLUR_" + std::to_string(static_cast<int>(mode));
}

}  // namespace

engine::Task<> BluredScreenCapturerSceneController::SceneDidLoad() {
    engine::GameObject* object = engine::GameObject::CreateUI("BluredScreen", uiRoot.Get());
    engine::RectTransform* rect = object->rectTransform();
    rect->localPosition = engine::Vector3{0, 0, 0};
    rect->anchoredPosition = engine::Vector2{0, 0};
    rect->localScale = engine::Vector3::one();
    StaticBluredScreen* screen = object->AddComponent<StaticBluredScreen>();
    // Keeps the full-screen graphic from taking pointer hits meant for other elements.
    screen->raycastTarget = false;

    screen->SetBlurMode(qualityMode);
    screen->SetDesamplingRate(desamplingRate);
    screen->SetReductionRate(reductionRate);
    screen->SetFilterMode(filterMode);
    screen->SetIterations(iterations);

    if (std::shared_ptr<engine::Shader> shader = engine::Shader::Find(StaticBluredScreen::shaderName)) {
        auto material = std::make_shared<engine::Material>(shader);
        material->name = shader->name;
        // The mode is read back from the component, not from qualityMode, so the keyword follows
        // what the component actually holds.
        material->EnableKeyword(ModeKeyword(screen->blurMode()));
        screen->SetEffectMaterial(std::move(material));
    }
    screen->SetEnabled(false);
    bluredScreen = screen;

    co_await SceneController::SceneDidLoad();
}

engine::Task<> BluredScreenCapturerSceneController::Capture() {
    // Releasing first means that a capture that yields nothing cannot leave the previous picture
    // for CopyCapturedTexture to find.
    Release();
    if (StaticBluredScreen* screen = bluredScreen.Get()) screen->Capture();
    co_await engine::WaitForEndOfFrame{};
}

std::shared_ptr<engine::RenderTexture> BluredScreenCapturerSceneController::CopyCapturedTexture() {
    StaticBluredScreen* screen = bluredScreen.Get();
    const std::shared_ptr<engine::RenderTexture> result = screen ? screen->capturedTexture() : nullptr;
    if (!result) {
        engine::Log::Warning(NullTextureWarning);
        return nullptr;
    }
    auto copy = std::make_shared<engine::RenderTexture>(result->descriptor());
    // The filter and wrap modes are carried over one by one besides the descriptor, so the copy is
    // sampled the same way as the source.
    copy->filterMode = result->filterMode;
    copy->wrapMode = result->wrapMode;
    copy->Create();
    engine::Graphics::Blit(result, copy);
    return copy;
}

void BluredScreenCapturerSceneController::Release() {
    if (StaticBluredScreen* screen = bluredScreen.Get()) screen->Release();
}

}  // namespace game
