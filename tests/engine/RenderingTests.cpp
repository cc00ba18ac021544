#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Rendering.h"
#include "engine/Task.h"

using namespace engine;

namespace {
// Stands for the UI code's camera: command buffers are keyed by the component.
class FakeCamera : public Component {
    ENGINE_COMPONENT(FakeCamera)
};

// The object's name matters: it turns up as `content.source` of whatever is copied from this
// camera's image.
FakeCamera* MakeCamera(const char* name = "UICamera") { return GameObject::Create(name)->AddComponent<FakeCamera>(); }

// Returns copies, so a list taken before a step can be compared with the one after it.
std::vector<std::string> Texts(const RenderingSystem& r) {
    std::vector<std::string> out;
    for (auto& rec : r.Records()) out.push_back(rec.text);
    return out;
}

// A blurred capture: copy the camera's image, draw it through the material `iterations` times
// between two temporaries, and keep the result.
std::shared_ptr<CommandBuffer> BlurBuffer(const std::shared_ptr<RenderTexture>& result,
                                          const std::shared_ptr<Material>& material, int iterations) {
    // The names given here are the ones the records print for these temporaries, so the expected
    // texts below must change with them.
    int copy = Shader::PropertyToID("_StaticBluredScreen_ScreenCopyId");
    int fx1 = Shader::PropertyToID("_StaticBluredScreen_EffectId1");
    int fx2 = Shader::PropertyToID("_StaticBluredScreen_EffectId2");
    auto b = std::make_shared<CommandBuffer>();
    b->name = material->name;
    b->GetTemporaryRT(copy, 1080, 1920, 0, FilterMode::Bilinear);
    b->Blit(BuiltinRenderTextureType::CurrentActive, copy);
    // Set inside the buffer, so the value changes between passes as the buffer runs: the first
    // pass sees a last component of 1, the later ones 0.
    b->SetGlobalVector("_EffectFactor", {0, 0, 1, 1});
    b->GetTemporaryRT(fx1, 512, 1024, 0, FilterMode::Bilinear);
    b->Blit(copy, fx1, material);
    // Only the first pass reads the full-size copy; the others work between the two smaller
    // textures, so it can go back already.
    b->ReleaseTemporaryRT(copy);
    b->SetGlobalVector("_EffectFactor", {0, 0, 1, 0});
    if (iterations > 1) {
        b->GetTemporaryRT(fx2, 512, 1024, 0, FilterMode::Bilinear);
        for (int i = 1; i < iterations; ++i) {
            // Each pass reads what the previous one wrote. With 3 iterations: copy to fx1, fx1 to
            // fx2 (i = 1), fx2 to fx1 (i = 2).
            if (i % 2 == 1) b->Blit(fx1, fx2, material);
            else b->Blit(fx2, fx1, material);
        }
    }
    // An odd number of passes ends in fx1, an even one in fx2. `iterations` must be at least 1,
    // since 0 would pick fx2, which is then never taken. No material is used here, so this copy
    // adds no pass to the content.
    b->Blit(iterations % 2 == 1 ? fx1 : fx2, result);
    b->ReleaseTemporaryRT(fx1);
    if (iterations > 1) b->ReleaseTemporaryRT(fx2);
    return b;
}
}  // namespace

TEST(Rendering, ShadersAreFoundByNameAndMaterialsKeepKeywordsAndProperties) {
    Engine e;
    EXPECT_EQ(Shader::Find("Hidden/StaticBlur"), nullptr);
    auto shader = e.Get<RenderingSystem>().RegisterShader("Hidden/StaticBlur");
    EXPECT_EQ(Shader::Find("Hidden/StaticBlur"), shader);
    Material m(shader);
    m.EnableKeyword("UI_BLUR_MEDIUM");
    // Enabling a keyword twice keeps one entry, so a single disable is enough to remove it.
    m.EnableKeyword("UI_BLUR_MEDIUM");
    EXPECT_TRUE(m.IsKeywordEnabled("UI_BLUR_MEDIUM"));
    EXPECT_EQ(m.shaderKeywords().size(), 1u);
    m.DisableKeyword("UI_BLUR_MEDIUM");
    EXPECT_FALSE(m.IsKeywordEnabled("UI_BLUR_MEDIUM"));
    m.SetFloat("_Blur", 2.5f);
    m.SetVector("_Rect", {1, 2, 3, 4});
    EXPECT_FLOAT_EQ(m.GetFloat("_Blur"), 2.5f);
    EXPECT_EQ(m.GetVector("_Rect"), (Vector4{1, 2, 3, 4}));
    // A property that was never set reads as 0 instead of failing.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(Shader::PropertyToID("_Blur"), Shader::PropertyToID("_Blur"));
    EXPECT_NE(Shader::PropertyToID("_Blur"), Shader::PropertyToID("_Rect"));
}

TEST(Rendering, TexturesAreCountedFromCreateToRelease) {
    Engine e;
    auto& r = e.Get<RenderingSystem>();
    auto rt = std::make_shared<RenderTexture>(512, 1024, 0);
    rt->hideFlags = HideFlags::HideAndDontSave;
    // Constructing a texture does not count it as live; `Create` does.
    EXPECT_TRUE(r.LiveTextures().empty());
    EXPECT_TRUE(rt->Create());
    EXPECT_EQ(r.LiveTextures().size(), 1u);
    rt->Release();
    EXPECT_TRUE(r.LiveTextures().empty());
    {
        auto dropped = std::make_shared<RenderTexture>(4, 4, 0);
        dropped->Create();
        EXPECT_EQ(r.LiveTextures().size(), 1u);
    }
    // Dropping the last reference uncounts the texture even without a call to `Release`.
    EXPECT_TRUE(r.LiveTextures().empty());
    // A width of zero makes `Create` report failure.
    EXPECT_FALSE(RenderTexture(0, 4, 0).Create());

    auto t1 = RenderTexture::GetTemporary(64, 64);
    EXPECT_EQ(r.temporariesInUse(), 1);
    RenderTexture::ReleaseTemporary(t1);
    auto t2 = RenderTexture::GetTemporary(64, 64);
    EXPECT_EQ(t1, t2);  // reused from the pool
    RenderTexture::ReleaseTemporary(t2);
    EXPECT_EQ(r.temporariesInUse(), 0);
    // A temporary waiting in the pool is not counted as live, though `t1` and `t2` still refer to
    // it.
    EXPECT_TRUE(r.LiveTextures().empty());
}

TEST(Rendering, AttachedBuffersRunWhenTheCameraRendersAndRecordWhatTheyDid) {
    Engine e;
    auto& r = e.Get<RenderingSystem>();
    auto material = std::make_shared<Material>(r.RegisterShader("Hidden/StaticBlur"));
    material->name = "blur";
    FakeCamera* camera = MakeCamera();
    // One, two and three passes cover the single-texture case and both possible final textures.
    for (int iterations : {1, 2, 3}) {
        r.ClearRecords();
        auto result = std::make_shared<RenderTexture>(512, 1024, 0);
        result->name = "result";
        auto buffer = BlurBuffer(result, material, iterations);
        r.AddCommandBuffer(camera, CameraEvent::AfterEverything, buffer);
        EXPECT_EQ(r.commandBufferCount(camera), 1);
        EXPECT_TRUE(r.Records().empty());  // nothing runs before the camera renders
        e.Step(0.1f);
        r.RemoveCommandBuffer(camera, CameraEvent::AfterEverything, buffer);
        buffer->Release();

        // Compared with the current frame, not a constant, because each round takes two steps: the
        // captures fall in frames 1, 3 and 5.
        EXPECT_EQ(result->content.frame, e.frameCount()) << iterations;
        EXPECT_EQ(result->content.source, "UICamera");
        // One "blur" for each pass through the material; the plain copies before and after leave
        // none.
        EXPECT_EQ(result->content.passes, std::vector<std::string>(static_cast<size_t>(iterations), "blur"));
        EXPECT_EQ(r.temporariesInUse(), 0);
        // The global keeps the last value the buffer set, after the buffer has finished.
        EXPECT_EQ(r.GetGlobalVector("_EffectFactor"), (Vector4{0, 0, 1, 0}));
        auto texts = Texts(r);
        // Each command leaves one record, in order: take copy (0), blit (1), set vector (2), take
        // fx1 (3), blit (4).
        EXPECT_EQ(texts[1], "Blit CurrentActive -> _StaticBluredScreen_ScreenCopyId");
        EXPECT_EQ(texts[4], "Blit _StaticBluredScreen_ScreenCopyId -> _StaticBluredScreen_EffectId1 [blur]");
        EXPECT_EQ(r.commandBufferCount(camera), 0);
        e.Step(0.1f);
        EXPECT_EQ(Texts(r).size(), texts.size());  // detached: runs no more
        result->Release();
    }
    EXPECT_TRUE(r.LiveTextures().empty());
}

TEST(Rendering, BuffersRunEveryFrameWhileAttachedAndOnlyForActiveCameras) {
    Engine e;
    auto& r = e.Get<RenderingSystem>();
    FakeCamera* camera = MakeCamera();
    auto target = std::make_shared<RenderTexture>(16, 16, 0);
    auto buffer = std::make_shared<CommandBuffer>();
    buffer->name = "copy";
    buffer->Blit(BuiltinRenderTextureType::CurrentActive, target);
    r.AddCommandBuffer(camera, CameraEvent::AfterEverything, buffer);
    e.Run(2, 0.1f);
    // The buffer holds a single blit, so the number of records equals the number of times the
    // camera rendered.
    EXPECT_EQ(r.Records().size(), 2u);
    EXPECT_EQ(target->content.frame, 2);
    camera->gameObject()->SetActive(false);
    e.Step(0.1f);
    EXPECT_EQ(r.Records().size(), 2u);
    camera->gameObject()->SetActive(true);
    e.Step(0.1f);
    // Frame 3 passed with the camera inactive; the buffer stayed attached and runs again in frame
    // 4.
    EXPECT_EQ(target->content.frame, 4);
    Destroy(camera->gameObject());  // still renders in this frame, gone at its end
    e.Run(2, 0.1f);
    // Three records up to frame 4 and one more from frame 5; frame 6 adds none.
    EXPECT_EQ(r.Records().size(), 4u);
    EXPECT_EQ(r.GetCommandBuffers(camera, CameraEvent::AfterEverything).size(), 0u);
}

TEST(Rendering, TemporariesABufferForgetsAreReturnedWhenTheCameraIsDone) {
    Engine e;
    auto& r = e.Get<RenderingSystem>();
    FakeCamera* camera = MakeCamera();
    auto buffer = std::make_shared<CommandBuffer>();
    buffer->GetTemporaryRT(Shader::PropertyToID("_Leak"), 8, 8);
    // Reading a temporary that was never taken does not stop the buffer: the blit is recorded with
    // a note that its source is missing.
    buffer->Blit(Shader::PropertyToID("_NotTaken"), BuiltinRenderTextureType::CameraTarget);
    r.AddCommandBuffer(camera, CameraEvent::AfterEverything, buffer);
    e.Step(0.1f);
    EXPECT_EQ(r.temporariesInUse(), 0);
    auto texts = Texts(r);
    EXPECT_EQ(texts[1], "Blit _NotTaken -> CameraTarget (source missing)");
    EXPECT_EQ(texts[2], "ReleaseTemporaryRT _Leak (at the end of the camera)");
}

TEST(Rendering, ScreenCapturesAndCopiesCarryTheFrameTheyShow) {
    Engine e;
    auto& r = e.Get<RenderingSystem>();
    auto shot = std::make_shared<RenderTexture>(1080, 1920, 0);
    auto owner = GameObject::Create("Capturer")->AddComponent<FakeCamera>();
    // The coroutine reaches `shot` through the lambda object, so the lambda is kept in a local
    // that outlives the step that resumes it.
    auto capture = [&]() -> Task<> {
        co_await WaitForEndOfFrame();
        ScreenCapture::CaptureScreenshotIntoRenderTexture(shot);
    };
    e.Step(0.1f);
    owner->StartCoroutine(capture());
    e.Step(0.1f);
    // Started after frame 1, the coroutine waits for the end of the next frame, so the picture
    // shows frame 2.
    EXPECT_EQ(shot->content.frame, 2);
    EXPECT_EQ(shot->content.source, "screen");
    auto copy = std::make_shared<RenderTexture>(shot->descriptor());
    Graphics::Blit(shot, copy);
    // Neither texture was created by hand: the capture and the blit create their targets, which
    // makes two live textures below.
    EXPECT_TRUE(copy->IsCreated());
    EXPECT_EQ(copy->content, shot->content);
    EXPECT_EQ(r.LiveTextures().size(), 2u);
    shot->Release();
    copy->Release();
    EXPECT_TRUE(r.LiveTextures().empty());
}

TEST(Rendering, SortingLayersAndRenderers) {
    Engine e;
    SortingLayer::SetLayers({"Background", "Effect"});
    // "Default" exists without being listed and has ID 0; the listed names follow from 1.
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    EXPECT_EQ(SortingLayer::NameToID("Effect"), 2);
    // An unknown name also gives 0, so the result alone cannot tell it from "Default".
    EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
    EXPECT_EQ(SortingLayer::IDToName(1), "Background");
    auto* sprite = GameObject::Create("Icon")->AddComponent<SpriteRenderer>();
    sprite->SetSortingLayerName("Effect");
    sprite->sortingOrder = 305;
    EXPECT_EQ(sprite->sortingLayerID, 2);
    EXPECT_EQ(sprite->sortingLayerName(), "Effect");
    SortingLayer::SetLayers({});
    // The renderer keeps the ID 2 and looks the name up when asked, so once the layers are gone
    // the name is empty.
    EXPECT_EQ(sprite->sortingLayerName(), "");
}
