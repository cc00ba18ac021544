#include "framework/StaticBluredScreen.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "engine/Transform.h"

namespace game {

using engine::Camera;
using engine::CommandBuffer;
using engine::RenderTexture;
using engine::Vector4;

namespace {

constexpr const char* kEffectFactor = "_EffectFactor";
constexpr const char* kNoEffect = "noeffect";

engine::RenderingSystem& Rendering() { return engine::Engine::Current().Get<engine::RenderingSystem>(); }

}  // namespace

StaticBluredScreen::StaticBluredScreen(const StaticBluredScreen& other)
    : engine::RawImage(other),
      m_Blur(other.m_Blur),
      m_BlurMode(other.m_BlurMode),
      m_DesamplingRate(other.m_DesamplingRate),
      m_ReductionRate(other.m_ReductionRate),
      m_FilterMode(other.m_FilterMode),
      m_EffectMaterial(other.m_EffectMaterial),
      m_Iterations(other.m_Iterations),
      m_KeepCanvasSize(other.m_KeepCanvasSize) {
    texture = nullptr;
}

void StaticBluredScreen::SetBlur(float value) { m_Blur = std::clamp(value, 0.0f, 4.0f); }

int StaticBluredScreen::ClosestPowerOfTwo(int value) {
    if (value < 2) return 1;
    int next = 1;
    while (next < value) next <<= 1;
    int previous = next >> 1;
    return value - previous < next - value ? previous : next;
}

StaticBluredScreen::Size StaticBluredScreen::GetDesamplingSize(const Camera& camera, DesamplingRate rate) {
    Size size{camera.pixelWidth(), camera.pixelHeight()};
    if (rate != DesamplingRate::None) {
        const int divisor = static_cast<int>(rate);
        size.width = ClosestPowerOfTwo(size.width / divisor);
        size.height = ClosestPowerOfTwo(size.height / divisor);
    }
    return size;
}

// The steps of a capture:
//   1. the camera: the world camera of the canvas, else the main camera;
//   2. the shader property ids of the three temporaries, once per process;
//   3. the result's size; a result of another size is kept aside and released at the end of the frame;
//   4. the result texture, when there is none;
//   5. the command buffer, when there is none: copy of the camera's image at full size; the blur
//      strength in "_EffectFactor" with 1 in its fourth component; without a material one plain copy
//      into the result; with one, a first pass into effect 1 at the reduced size, "_EffectFactor"'s
//      fourth component 0, the further passes alternating between effects 1 and 2, and a copy of the
//      last one into the result;
//   6. the buffer attached to the camera after everything it renders;
//   7. on the root canvas (this component stays disabled), the end-of-frame step: the buffer detached
//      and released, the outdated result released, the result made the component's texture;
//   8. the component sized to the root canvas when it keeps the canvas size.
void StaticBluredScreen::Capture() {
    engine::Canvas* ownCanvas = canvas();
    Camera* camera = ownCanvas ? ownCanvas->worldCamera.Get() : nullptr;
    if (!camera) camera = Camera::main();
    if (!camera) {
        engine::Log::Warning("StaticBluredScreen: there is no camera to capture");
        return;
    }
    _camera = camera;

    if (s_CopyId == 0) {
        s_CopyId = engine::Shader::PropertyToID("_StaticBluredScreen_ScreenCopyId");
        s_EffectId1 = engine::Shader::PropertyToID("_StaticBluredScreen_EffectId1");
        s_EffectId2 = engine::Shader::PropertyToID("_StaticBluredScreen_EffectId2");
    }

    const Size size = GetDesamplingSize(*camera, m_DesamplingRate);
    if (_rt && (_rt->width != size.width || _rt->height != size.height)) {
        if (_rtToRelease) _rtToRelease->Release();
        _rtToRelease = std::move(_rt);
        _rt.reset();
    }
    if (!_rt) {
        _rt = std::make_shared<RenderTexture>(size.width, size.height, 0);
        _rt->filterMode = m_FilterMode;
        _rt->useMipMap = false;
        _rt->wrapMode = engine::TextureWrapMode::Clamp;
        _rt->hideFlags = engine::HideFlags::HideAndDontSave;
    }

    if (!_buffer) {
        const std::shared_ptr<engine::Material> material = effectMaterial();
        const std::string name = material ? material->name : std::string(kNoEffect);
        _rt->name = name;
        _buffer = std::make_shared<CommandBuffer>();
        _buffer->name = name;

        _buffer->GetTemporaryRT(s_CopyId, camera->pixelWidth(), camera->pixelHeight(), 0, m_FilterMode);
        _buffer->Blit(engine::BuiltinRenderTextureType::CurrentActive, s_CopyId);
        _buffer->SetGlobalVector(kEffectFactor, Vector4(0, 0, m_Blur, 1));

        if (!material) {
            _buffer->Blit(s_CopyId, _rt);
            _buffer->ReleaseTemporaryRT(s_CopyId);
            _capturedIterations = 1;
        } else {
            // Fewer than one pass would leave nothing to copy: a capture always blurs at least once.
            const int passes = std::max(1, m_Iterations);
            const Size reduced = GetDesamplingSize(*camera, m_ReductionRate);
            _buffer->GetTemporaryRT(s_EffectId1, reduced.width, reduced.height, 0, m_FilterMode);
            _buffer->Blit(s_CopyId, s_EffectId1, material);
            _buffer->ReleaseTemporaryRT(s_CopyId);
            _buffer->SetGlobalVector(kEffectFactor, Vector4(0, 0, m_Blur, 0));
            if (passes > 1) {
                _buffer->GetTemporaryRT(s_EffectId2, reduced.width, reduced.height, 0, m_FilterMode);
                for (int i = 1; i < passes; ++i) {
                    if (i % 2 == 1)
                        _buffer->Blit(s_EffectId1, s_EffectId2, material);
                    else
                        _buffer->Blit(s_EffectId2, s_EffectId1, material);
                }
            }
            _buffer->Blit(passes % 2 == 1 ? s_EffectId1 : s_EffectId2, _rt);
            _buffer->ReleaseTemporaryRT(s_EffectId1);
            if (passes > 1) _buffer->ReleaseTemporaryRT(s_EffectId2);
            _capturedIterations = passes;
        }
    }

    Rendering().AddCommandBuffer(camera, kCameraEvent, _buffer);

    engine::Canvas* root = ownCanvas ? ownCanvas->rootCanvas() : nullptr;
    engine::Component* runner = root ? static_cast<engine::Component*>(root) : this;
    runner->StartCoroutine(FinishCapture());

    if (m_KeepCanvasSize && root) {
        const engine::Rect canvasRect = root->rectTransform()->rect();
        rectTransform()->SetSizeWithCurrentAnchors(true, canvasRect.width);
        rectTransform()->SetSizeWithCurrentAnchors(false, canvasRect.height);
    }
}

// The end-of-frame step runs on another component; it reaches this one through a handle, so a capture
// component destroyed within the frame is simply left alone.
engine::Task<> StaticBluredScreen::FinishCapture() {
    engine::Ref<StaticBluredScreen> self(this);
    co_await engine::WaitForEndOfFrame{};
    if (!self) co_return;
    self->ReleaseCaptureResources();
    self->texture = self->_rt;
}

void StaticBluredScreen::ReleaseCaptureResources() {
    if (_buffer) {
        if (Camera* camera = _camera.Get()) Rendering().RemoveCommandBuffer(camera, kCameraEvent, _buffer);
        _buffer->Release();
        _buffer.reset();
    }
    if (_rtToRelease) {
        _rtToRelease->Release();
        _rtToRelease.reset();
    }
}

void StaticBluredScreen::Release() {
    texture = nullptr;
    if (_rt) {
        _rt->Release();
        _rt.reset();
    }
    ReleaseCaptureResources();
}

bool StaticBluredScreen::PopulatesQuad() const {
    constexpr float kVisible = 1.0f / 255.0f;
    return texture && color.a >= kVisible && engine::CanvasGroup::CombinedAlpha(gameObject()) >= kVisible;
}

void StaticBluredScreen::OnDestroy() { Release(); }

}  // namespace game
