#pragma once
#include <memory>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "framework/SceneController.h"
#include "framework/StaticBluredScreen.h"

namespace game {

// The controller of the overlay scene "BluredScreenCapturer", pushed once after the title: it owns the
// one capture component, through which screens get a blurred still of the current screen to show
// behind a panel. A screen awaits Capture(), then takes a copy of the result with
// CopyCapturedTexture(), which it owns and releases.
class BluredScreenCapturerSceneController : public SceneController {
    ENGINE_COMPONENT(BluredScreenCapturerSceneController)

    static constexpr const char* SceneName = "BluredScreenCapturer";
    static constexpr const char* NullTextureWarning = "!! CapturedTexture is null !!";

    // The capture component, made at load.
    engine::Ref<StaticBluredScreen> bluredScreen;
    // Set in the scene: the rectangle under which the capture object is placed.
    engine::Ref<engine::RectTransform> uiRoot;
    StaticBluredScreen::BlurMode qualityMode = StaticBluredScreen::BlurMode::Medium;
    StaticBluredScreen::DesamplingRate desamplingRate = StaticBluredScreen::DesamplingRate::x1;
    StaticBluredScreen::DesamplingRate reductionRate = StaticBluredScreen::DesamplingRate::x1;
    engine::FilterMode filterMode = engine::FilterMode::Bilinear;
    int iterations = 1;

    bool SceneDidLoadEnabled() const override { return true; }
    // Makes the capture object "BluredScreen" under uiRoot, gives it the settings above and a blur
    // material of the shader "Hidden/StaticBlur" with the keyword of the quality mode (none when the
    // shader is missing: captures are then plain copies), disables it, then the base step.
    engine::Task<> SceneDidLoad() override;

    // Drops the previous result and captures the frame; when the task ends, the blurred result is in
    // the capture component's texture.
    engine::Task<> Capture();
    // A new render texture holding a copy of the result, owned by the caller; none, with the warning
    // NullTextureWarning, when there is no result.
    std::shared_ptr<engine::RenderTexture> CopyCapturedTexture();
    // Drops the result.
    void Release();
};

}  // namespace game
