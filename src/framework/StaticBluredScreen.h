#pragma once
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Rendering.h"

namespace game {

// A still of the rendered screen, blurred once on the graphics card and kept in a render texture.
//
// Capture() records a command buffer that copies the camera's image when the camera has rendered the
// frame, draws it through the blur material `iterations` times between two temporary textures of the
// reduced size, and copies the result into the result texture (the camera's size divided by
// `desamplingRate`, taken to the closest power of two). At the end of that frame the buffer is taken
// off the camera and released, and the result becomes the component's texture. The component itself
// stays disabled: it never draws; screens take copies of the result and show those.
class StaticBluredScreen : public engine::RawImage {
    ENGINE_COMPONENT(StaticBluredScreen)

    enum class BlurMode { None = 0, Fast = 1, Medium = 2, Detail = 3 };
    enum class DesamplingRate { None = 0, x1 = 1, x2 = 2, x4 = 4, x8 = 8 };

    static constexpr const char* shaderName = "Hidden/StaticBlur";
    static constexpr engine::CameraEvent kCameraEvent = engine::CameraEvent::AfterEverything;

    StaticBluredScreen() = default;
    // A copy takes the settings, not the capture.
    StaticBluredScreen(const StaticBluredScreen& other);
    StaticBluredScreen& operator=(const StaticBluredScreen&) = delete;

    float blur() const { return m_Blur; }
    // Kept within [0, 4].
    void SetBlur(float value);
    BlurMode blurMode() const { return m_BlurMode; }
    void SetBlurMode(BlurMode value) { m_BlurMode = value; }
    DesamplingRate desamplingRate() const { return m_DesamplingRate; }
    void SetDesamplingRate(DesamplingRate value) { m_DesamplingRate = value; }
    DesamplingRate reductionRate() const { return m_ReductionRate; }
    void SetReductionRate(DesamplingRate value) { m_ReductionRate = value; }
    engine::FilterMode filterMode() const { return m_FilterMode; }
    void SetFilterMode(engine::FilterMode value) { m_FilterMode = value; }
    virtual std::shared_ptr<engine::Material> effectMaterial() const { return m_EffectMaterial; }
    virtual void SetEffectMaterial(std::shared_ptr<engine::Material> value) { m_EffectMaterial = std::move(value); }
    int iterations() const { return m_Iterations; }
    void SetIterations(int value) { m_Iterations = value; }
    bool keepCanvasSize() const { return m_KeepCanvasSize; }
    void SetKeepCanvasSize(bool value) { m_KeepCanvasSize = value; }

    // The result of the last capture once its frame has ended; null before, and after Release().
    const std::shared_ptr<engine::RenderTexture>& capturedTexture() const { return _rt; }
    // The number of blur passes of the result (1 for an unblurred copy).
    int capturedIterations() const { return _capturedIterations; }
    // The camera of the last capture.
    engine::Camera* capturedCamera() const { return _camera.Get(); }

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    // The size of a texture for that rate: the camera's pixel size, divided by the rate (integer
    // division) and taken to the closest power of two unless the rate is None.
    static Size GetDesamplingSize(const engine::Camera& camera, DesamplingRate rate);
    // The power of two closest to the value (the larger one when two are equally close); 1 for values
    // below 2.
    static int ClosestPowerOfTwo(int value);

    // Schedules the capture and blur on the camera of the component's canvas (else the main camera).
    void Capture();
    // Drops the result, and a capture still under way.
    void Release();

    // Whether the component's mesh is a textured quad (it has a texture, and its colour and the alpha
    // of the canvas groups above it are at least 1/255) rather than empty.
    bool PopulatesQuad() const;

protected:
    void OnDestroy() override;

private:
    // The end-of-frame step of a capture.
    engine::Task<> FinishCapture();
    // Detaches and releases the buffer and releases the outdated result.
    void ReleaseCaptureResources();

    float m_Blur = 1.0f;
    BlurMode m_BlurMode = BlurMode::Medium;
    DesamplingRate m_DesamplingRate = DesamplingRate::x1;
    DesamplingRate m_ReductionRate = DesamplingRate::x1;
    engine::FilterMode m_FilterMode = engine::FilterMode::Bilinear;
    std::shared_ptr<engine::Material> m_EffectMaterial;
    int m_Iterations = 1;
    bool m_KeepCanvasSize = true;

    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::RenderTexture> _rt;
    std::shared_ptr<engine::RenderTexture> _rtToRelease;
    std::shared_ptr<engine::CommandBuffer> _buffer;
    int _capturedIterations = 1;

    static inline int s_CopyId = 0;
    static inline int s_EffectId1 = 0;
    static inline int s_EffectId2 = 0;
};

}  // namespace game
