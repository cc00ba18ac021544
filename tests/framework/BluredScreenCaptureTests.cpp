// The blurred still of the screen: the passes a capture records on the UI camera, the sizes of the
// result, the release of every texture, and the copies that screens take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfterTitleTestSupport.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneUISettings.h"

namespace {

using aftertitletest::AfterTitleTest;
using game::BluredScreenCapturerSceneController;
using game::StaticBluredScreen;
using Rate = StaticBluredScreen::DesamplingRate;

// The fixture starts the stack with the capture scene alone and hands each test the controller and
// the screen it owns the settings of. Tests change settings on the screen, run a capture, then
// compare the recorded render commands and the resulting texture.
class BluredScreenCaptureTest : public AfterTitleTest {
protected:
    void SetUp() override {
        // Start-up has to come first, because the controller can only be found once its scene is
        // loaded.
        StartUp({"BluredScreenCapturer"});
        controller = stacker->FindSceneController<BluredScreenCapturerSceneController>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use both pointers
        // without checking them again.
        ASSERT_NE(controller, nullptr);
        screen = controller->bluredScreen.Get();
        ASSERT_NE(screen, nullptr);
        // Commands recorded during start-up are dropped, so a test's records begin with its own
        // first capture.
        rendering().ClearRecords();
    }

    engine::RenderingSystem& rendering() { return engine.Get<engine::RenderingSystem>(); }

    // Runs a capture through the controller, as a screen does.
    void Capture() { Run(controller->Capture()); }

    // The commands that ran on the capture's buffer, without frame and camera.
    std::vector<std::string> Passes() {
        // The buffer carries the shader's name when there is an effect material and "noeffect"
        // when there is none, so both names are accepted. The recorded order is kept, which lets
        // tests compare whole sequences or pick a command by index.
        std::vector<std::string> out;
        for (const auto& r : rendering().Records())
            if (r.buffer == "Hidden/StaticBlur" || r.buffer == "noeffect") out.push_back(r.text);
        return out;
    }

    // Both are plain pointers to objects of the loaded scene; the fixture never deletes them.
    BluredScreenCapturerSceneController* controller = nullptr;
    StaticBluredScreen* screen = nullptr;
};

TEST_F(BluredScreenCaptureTest, TheSceneMakesADisabledCaptureObjectWithTheMediumBlurMaterial) {
    EXPECT_EQ(screen->gameObject()->name, "BluredScreen");
    EXPECT_EQ(screen->transform()->parent(), controller->uiRoot.Get());
    EXPECT_FALSE(screen->enabled());
    EXPECT_FALSE(screen->raycastTarget);
    ASSERT_NE(screen->effectMaterial(), nullptr);
    EXPECT_EQ(screen->effectMaterial()->shader()->name, "Hidden/StaticBlur");
    EXPECT_EQ(screen->effectMaterial()->shaderKeywords(), std::vector<std::string>{"UI_BLUR_MEDIUM"});
    EXPECT_EQ(screen->blurMode(), StaticBluredScreen::BlurMode::Medium);
    EXPECT_EQ(screen->iterations(), 1);
    EXPECT_EQ(screen->desamplingRate(), Rate::x1);
}

// The effect textures take turns as source and target, so no pass reads the texture it writes.
// With three iterations the image goes from the screen copy to the first, on to the second, back
// to the first, and from there into the result.
TEST_F(BluredScreenCaptureTest, EachIterationAddsOnePassAlternatingBetweenTheTwoEffectTextures) {
    const std::string copy = "_StaticBluredScreen_ScreenCopyId";
    const std::string e1 = "_StaticBluredScreen_EffectId1";
    const std::string e2 = "_StaticBluredScreen_EffectId2";
    // These seven commands are the same for every iteration count. The screen is copied at full
    // size, and the first pass already shrinks it into the first effect texture. The copy is
    // released right after that pass, since later passes read only the effect textures.
    const std::string head[] = {"GetTemporaryRT " + copy + " 1080x1920", "Blit CurrentActive -> " + copy,
                                "SetGlobalVector _EffectFactor", "GetTemporaryRT " + e1 + " 1024x2048",
                                "Blit " + copy + " -> " + e1 + " [Hidden/StaticBlur]", "ReleaseTemporaryRT " + copy,
                                "SetGlobalVector _EffectFactor"};
    struct Case {
        int iterations;
        std::vector<std::string> tail;
    };
    // The second effect texture is requested only from two iterations on. Odd counts finish in the
    // first texture and even counts in the second, and that one is the source of the last blit.
    // This blit names no material, so it copies without blurring and doesn't count as a pass.
    const Case cases[] = {
        {1, {"Blit " + e1 + " -> Hidden/StaticBlur", "ReleaseTemporaryRT " + e1}},
        {2,
         {"GetTemporaryRT " + e2 + " 1024x2048", "Blit " + e1 + " -> " + e2 + " [Hidden/StaticBlur]",
          "Blit " + e2 + " -> Hidden/StaticBlur", "ReleaseTemporaryRT " + e1, "ReleaseTemporaryRT " + e2}},
        {3,
         {"GetTemporaryRT " + e2 + " 1024x2048", "Blit " + e1 + " -> " + e2 + " [Hidden/StaticBlur]",
          "Blit " + e2 + " -> " + e1 + " [Hidden/StaticBlur]", "Blit " + e1 + " -> Hidden/StaticBlur",
          "ReleaseTemporaryRT " + e1, "ReleaseTemporaryRT " + e2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iterations);
        screen->SetIterations(c.iterations);
        // Records pile up across captures, so without this the second case would also see the
        // commands of the first.
        rendering().ClearRecords();
        Capture();
        std::vector<std::string> expected(std::begin(head), std::end(head));
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Passes(), expected);
        EXPECT_EQ(screen->capturedIterations(), c.iterations);
        auto result = controller->CopyCapturedTexture();
        ASSERT_NE(result, nullptr);
        // The round brackets build a vector with one shader name per iteration, so three
        // iterations expect three equal entries.
        EXPECT_EQ(result->content.passes, std::vector<std::string>(static_cast<size_t>(c.iterations), "Hidden/StaticBlur"));
        EXPECT_EQ(result->content.source, "SceneUICamera");
        // Each copy belongs to the caller, who has to release it; the controller's own result is
        // not affected.
        result->Release();
    }
    // The blur strength goes to the shader with 1 in the fourth component for the first pass, then 0.
    EXPECT_EQ(engine::Shader::GetGlobalVector("_EffectFactor"), (engine::Vector4{0, 0, 1, 0}));
}

// For x2, 1080 / 2 = 540 goes to 512 and 1920 / 2 = 960 goes to 1024. Width and height are rounded
// separately, so the shape can change: x1 turns 1080 x 1920 into 1024 x 2048. Only None keeps the
// exact camera size.
TEST_F(BluredScreenCaptureTest, TheResultIsTheCameraSizeDividedByTheRateAndTakenToTheClosestPowerOfTwo) {
    struct Case {
        Rate rate;
        int width, height;
    };
    // The camera sees the whole 1080 x 1920 screen.
    const Case cases[] = {
        {Rate::None, 1080, 1920}, {Rate::x1, 1024, 2048}, {Rate::x2, 512, 1024},
        {Rate::x4, 256, 512},     {Rate::x8, 128, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rate));
        screen->SetDesamplingRate(c.rate);
        Capture();
        ASSERT_NE(screen->capturedTexture(), nullptr);
        EXPECT_EQ(screen->capturedTexture()->width, c.width);
        EXPECT_EQ(screen->capturedTexture()->height, c.height);
        // The screen shows the captured texture itself, not a copy of it.
        EXPECT_EQ(screen->texture, screen->capturedTexture());
    }

    struct Rounding {
        int value, power;
    };
    // A value halfway between two powers goes up: 3 gives 4, 6 gives 8 and 768 gives 1024.
    // Otherwise the nearer one wins, so 5 gives 4. Zero gives 1, which keeps a texture side from
    // ever being empty.
    const Rounding roundings[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {540, 512}, {960, 1024}, {1080, 1024},
                                  {1920, 2048}, {768, 1024}};
    for (const Rounding& r : roundings) EXPECT_EQ(StaticBluredScreen::ClosestPowerOfTwo(r.value), r.power) << r.value;
}

// The two rates work independently. Reduction x4 makes the temporaries 270 x 480, rounded to 256 x
// 512, while desampling x2 makes the result 512 x 1024.
TEST_F(BluredScreenCaptureTest, TheReductionRateSizesTheTemporariesAndTheResultKeepsItsOwnRate) {
    screen->SetDesamplingRate(Rate::x2);
    screen->SetReductionRate(Rate::x4);
    Capture();
    // Index 3 is the first effect texture's request, after the screen copy's request, its blit and
    // the first SetGlobalVector.
    EXPECT_EQ(Passes()[3], "GetTemporaryRT _StaticBluredScreen_EffectId1 256x512");
    EXPECT_EQ(screen->capturedTexture()->width, 512);
    EXPECT_EQ(screen->capturedTexture()->height, 1024);
}

TEST_F(BluredScreenCaptureTest, EveryTextureAndTheBufferAreGoneOnceTheCopiesAndTheResultAreReleased) {
    // Three iterations bring both effect textures into use, so the check on temporaries covers
    // each of them.
    screen->SetIterations(3);
    engine::Camera* camera = stacker->UICamera();
    Capture();
    // The buffer left the camera at the end of the capture's frame; the temporaries went back.
    EXPECT_EQ(rendering().commandBufferCount(camera), 0);
    EXPECT_EQ(rendering().temporariesInUse(), 0);
    // The frame number stored with the content tells later whether a copy still shows this
    // capture.
    const long long captured = screen->capturedTexture()->content.frame;
    rendering().ClearRecords();
    Frames(3);
    EXPECT_TRUE(Passes().empty()) << "the blur ran again";

    auto first = controller->CopyCapturedTexture();
    auto second = controller->CopyCapturedTexture();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->content.frame, captured);
    // The three live textures are the result and the two separate copies.
    EXPECT_EQ(rendering().LiveTextures().size(), 3u);

    first->Release();
    second->Release();
    // Releasing the controller frees the result and also clears the screen's texture, so the
    // screen doesn't keep pointing at a released one.
    controller->Release();
    EXPECT_TRUE(rendering().LiveTextures().empty());
    EXPECT_EQ(screen->texture, nullptr);
}

TEST_F(BluredScreenCaptureTest, ASecondCaptureReplacesTheFirstAndTheCopyShowsTheLaterFrame) {
    Capture();
    const long long firstFrame = screen->capturedTexture()->content.frame;
    // Letting frames pass gives the second capture a later frame number, which tells the two
    // results apart.
    Frames(2);
    Capture();
    const long long secondFrame = screen->capturedTexture()->content.frame;
    EXPECT_GT(secondFrame, firstFrame);
    EXPECT_EQ(rendering().LiveTextures().size(), 1u) << "the first result was not released";
    auto copy = controller->CopyCapturedTexture();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->content.frame, secondFrame);
    copy->Release();

    // A direct second capture of another size keeps the old result aside until the end of its frame.
    screen->SetDesamplingRate(Rate::x2);
    // Called on the screen directly, the capture returns without running a frame. The new 512 wide
    // result is in place at once, while the old one lives until the frame below has run.
    screen->Capture();
    EXPECT_EQ(screen->capturedTexture()->width, 512);
    Frames(1);
    EXPECT_EQ(rendering().LiveTextures().size(), 1u) << "the outdated result was not released";
}

TEST_F(BluredScreenCaptureTest, ACopyWithoutAResultIsRefusedWithAWarning) {
    // Clearing the log keeps earlier messages out of the count.
    engine::Log::Clear();
    EXPECT_EQ(controller->CopyCapturedTexture(), nullptr);
    Capture();
    controller->Release();
    EXPECT_EQ(controller->CopyCapturedTexture(), nullptr);
    int warnings = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Warning && line.text == "!! CapturedTexture is null !!") ++warnings;
    // One warning comes from the copy before any capture and one from the copy after the release;
    // the capture between them adds none.
    EXPECT_EQ(warnings, 2);
}

TEST_F(BluredScreenCaptureTest, TheCaptureTakesTheCanvasSizeAndShowsNothingItself) {
    Capture();
    engine::Rect canvas = controller->uiRoot->rect();
    // Without this check, two empty rectangles would pass the comparisons below.
    EXPECT_GT(canvas.width, 0);
    EXPECT_EQ(screen->rectTransform()->rect().width, canvas.width);
    EXPECT_EQ(screen->rectTransform()->rect().height, canvas.height);
    // A quad needs both a texture and an alpha above zero; the steps below take away one at a
    // time.
    EXPECT_TRUE(screen->PopulatesQuad());
    screen->color.a = 0;
    EXPECT_FALSE(screen->PopulatesQuad());
    // Alpha is restored first, so the missing texture is the only reason left for the last check
    // to find no quad.
    screen->color.a = 1;
    controller->Release();
    EXPECT_FALSE(screen->PopulatesQuad());
}

// Values outside the range are clamped, not refused: 7 is stored as 4 and -1 as 0, while 2.5 is
// kept as it is.
TEST_F(BluredScreenCaptureTest, TheBlurStrengthStaysBetweenZeroAndFour) {
    const std::pair<float, float> cases[] = {{7, 4}, {-1, 0}, {2.5f, 2.5f}};
    for (auto [written, stored] : cases) {
        screen->SetBlur(written);
        EXPECT_EQ(screen->blur(), stored) << written;
    }
}

TEST_F(BluredScreenCaptureTest, FewerThanOneIterationStillBlursOnce) {
    screen->SetIterations(0);
    Capture();
    // The captured count reports the passes that were made, not the 0 that was set.
    EXPECT_EQ(screen->capturedIterations(), 1);
    auto copy = controller->CopyCapturedTexture();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->content.passes, std::vector<std::string>{"Hidden/StaticBlur"});
    copy->Release();
}

// The capture scene of a build without the blur shader.
class UnblurredCaptureTest : public aftertitletest::AfterTitleTest {};

// Without an effect material no effect textures are requested and no pass runs: the screen copy is
// blitted straight into the result, then released.
TEST_F(UnblurredCaptureTest, WithoutTheShaderTheFrameIsCopiedUnblurred) {
    engine::SceneRegistry::Instance().Register("PlainCapturer", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI("PlainCapturer");
        // The root stays inactive until the canvas list and uiRoot are filled in, so its
        // components are fully wired when it is activated.
        root->SetActive(false);
        auto* canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<game::SceneUISettings>()->canvases.emplace_back(canvas);
        root->AddComponent<BluredScreenCapturerSceneController>()->uiRoot = root->rectTransform();
        root->SetActive(true);
    });
    // The stack settings are edited before StartUp, which then loads the scene by its registered
    // name.
    settings.stackSettings.push_back({9, {"PlainCapturer"}, false});
    settings.stackSettings.erase(settings.stackSettings.begin() + 1);
    StartUp({"PlainCapturer"});
    auto* controller = stacker->FindSceneController<BluredScreenCapturerSceneController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->bluredScreen->effectMaterial(), nullptr);
    auto& rendering = engine.Get<engine::RenderingSystem>();
    rendering.ClearRecords();
    Run(controller->Capture());
    std::vector<std::string> passes;
    for (const auto& r : rendering.Records())
        if (r.buffer == "noeffect") passes.push_back(r.text);
    // The result comes from the full-size copy in five commands, compared with nine for a single
    // blurred iteration.
    EXPECT_EQ(passes, (std::vector<std::string>{"GetTemporaryRT _StaticBluredScreen_ScreenCopyId 1080x1920",
                                                "Blit CurrentActive -> _StaticBluredScreen_ScreenCopyId",
                                                "SetGlobalVector _EffectFactor",
                                                "Blit _StaticBluredScreen_ScreenCopyId -> noeffect",
                                                "ReleaseTemporaryRT _StaticBluredScreen_ScreenCopyId"}));
    auto copy = controller->CopyCapturedTexture();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->content.passes.empty());
    // The count is 1 even though the list of shader passes is empty, so it alone doesn't show that
    // a blur took place.
    EXPECT_EQ(controller->bluredScreen->capturedIterations(), 1);
    copy->Release();
    controller->Release();
    EXPECT_TRUE(rendering.LiveTextures().empty());
}

}  // namespace
