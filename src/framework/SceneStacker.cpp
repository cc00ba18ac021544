#include "framework/SceneStacker.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"
#include "framework/OrderInLayerSetter.h"
#include "framework/SceneUISettings.h"

namespace game {

using engine::Engine;
using engine::GameObject;

// Initialize(settings):
//   1. no stacks; the settings are kept
//   2. every canvas of the scene UI settings loaded so far (those of the scene the engine started
//      with) is disabled
//   3. the clear camera, then the UI camera, which stays disabled for now
//   4. the initial scene: the first of the engine's loaded scenes
//   5. its stack, by its name; none (no setting lists it): the end
//   6. a new, empty scene "Root" becomes the active scene: objects made at run time without a parent
//      go there, and it is never unloaded
//   7. each required scene in order, except the initial scene: PushCoroutine, awaited
//   8. the UI camera is enabled
//   9. the initial scene, already loaded, is pushed onto its stack with "IsInitialScene" = true
// Before step 1 the stacker becomes the engine's handler of failed tasks.
engine::Task<> SceneStacker::Initialize(const SceneStackSettings* settings) {
    Engine& engine = Engine::Current();
    engine::Ref<SceneStacker> self(this);
    engine.SetTaskFailureHandler([self](engine::Component* owner, const std::string& what) {
        if (SceneStacker* stacker = self.Get()) stacker->OnTaskFailed(owner, what);
    });

    stacks_.clear();
    settings_ = settings ? std::make_shared<SceneStackSettings>(*settings) : std::make_shared<SceneStackSettings>();

    for (SceneUISettings* ui : engine.FindObjectsOfType<SceneUISettings>(true))
        for (const auto& canvas : ui->Canvases())
            if (canvas) canvas->SetEnabled(false);

    CreateCameras();

    auto& scenes = engine.Get<engine::SceneManager>();
    engine::Scene* initial = scenes.GetSceneAt(0);
    if (!initial) co_return;
    const int initialHandle = initial->handle();
    const std::string initialName = initial->name();
    std::shared_ptr<SceneStack> stack = GetStack(initialName);
    if (!stack) co_return;

    engine::Scene* root = scenes.CreateScene("Root");
    scenes.SetActiveScene(root);

    const std::vector<std::string> required = settings_->RequireSceneNames();
    for (const std::string& name : required) {
        if (name == initialName) continue;
        co_await PushCoroutine(name, nullptr);
    }

    if (engine::Camera* camera = uiCamera_.Get()) camera->SetEnabled(true);

    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetBool(SceneArguments::IsInitialScene, true);
    co_await stack->Push(scenes.GetSceneByHandle(initialHandle), arguments);
}

void SceneStacker::CreateCameras() {
    auto place = [this](const char* name) {
        GameObject* g = GameObject::Create(name, transform());
        g->SetActive(false);
        g->transform()->localPosition = engine::Vector3{0, 0, 0};
        g->transform()->localScale = engine::Vector3::one();
        return g;
    };

    GameObject* clear = place("ClearCamera");
    auto* clearCamera = clear->AddComponent<engine::Camera>();
    clearCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    clearCamera->backgroundColor = engine::Color::black();
    clearCamera->cullingMask = 0;
    clearCamera->allowHDR = false;
    clearCamera->allowMSAA = false;
    clearCamera->depth = -100;
    clear->SetActive(true);
    clearCamera_ = clearCamera;

    GameObject* ui = place("SceneUICamera");
    auto* uiCamera = ui->AddComponent<engine::Camera>();
    uiCamera->orthographic = true;
    uiCamera->clearFlags = engine::CameraClearFlags::Depth;
    uiCamera->allowHDR = false;
    uiCamera->allowMSAA = false;
    uiCamera->depth = 50;
    uiCamera->cullingMask = 33;  // layers 0 (default) and 5 (UI)
    // The event system dispatches the pointer input itself.
    auto* events = ui->AddComponent<engine::EventSystem>();
    events->pixelDragThreshold = 30;
    ui->SetActive(true);
    uiCamera->SetEnabled(false);
    uiCamera_ = uiCamera;
}

std::shared_ptr<SceneStack> SceneStacker::MakeStack(int stackNumber, const SceneStackSetting* setting) {
    auto stack = std::make_shared<SceneStack>(stackNumber, setting);
    const int number = stack->StackNumber();
    engine::Ref<SceneStacker> self(this);
    stack->OnBeginStackChanging.Add([self, number](std::optional<std::string> last, std::optional<std::string> next) {
        if (SceneStacker* s = self.Get()) s->OnBeginStackChanging.Invoke(number, std::move(last), std::move(next));
    });
    stack->OnEndStackChanging.Add([self] {
        if (SceneStacker* s = self.Get()) s->UpdateCanvases();
    });
    stack->OnEndStackChanging.Add([self, number] {
        if (SceneStacker* s = self.Get()) s->OnEndStackChanging.Invoke(number);
    });
    stacks_.push_back(stack);
    std::stable_sort(stacks_.begin(), stacks_.end(),
                     [](const auto& a, const auto& b) { return a->StackNumber() > b->StackNumber(); });
    return stack;
}

std::shared_ptr<SceneStack> SceneStacker::GetStack(int stackNumber) {
    for (const auto& stack : stacks_)
        if (stack->StackNumber() == stackNumber) return stack;
    return MakeStack(stackNumber, settings_ ? settings_->GetStackSettingsByStackNumber(stackNumber) : nullptr);
}

std::shared_ptr<SceneStack> SceneStacker::GetStack(std::string_view sceneName) {
    const SceneStackSetting* setting = settings_ ? settings_->GetStackSettingsBySceneName(sceneName) : nullptr;
    if (!setting) {
        engine::Log::Error(engine::Format("\"{0}\"シーンの設定情報が存在しません。", sceneName));
        return nullptr;
    }
    return GetStack(setting->stackNumber);
}

void SceneStacker::Push(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    StartCoroutine(PushCoroutine(std::move(sceneName), std::move(arguments)));
}

engine::Task<> SceneStacker::PushCoroutine(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    std::shared_ptr<SceneStack> stack = GetStack(sceneName);
    if (!stack) co_return;
    co_await stack->Push(std::move(sceneName), std::move(arguments));
}

void SceneStacker::Pop(int stackNumber) { StartCoroutine(PopCoroutine(stackNumber)); }

engine::Task<> SceneStacker::PopCoroutine(int stackNumber) {
    std::shared_ptr<SceneStack> stack = GetStack(stackNumber);
    co_await stack->Pop();
}

void SceneStacker::PopAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    StartCoroutine(PopAndPushCoroutine(std::move(sceneName), std::move(arguments)));
}

engine::Task<> SceneStacker::PopAndPushCoroutine(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    std::shared_ptr<SceneStack> stack = GetStack(sceneName);
    if (!stack) co_return;
    co_await stack->PopAndPush(std::move(sceneName), std::move(arguments));
}

void SceneStacker::Clear(int stackNumber) { StartCoroutine(ClearCoroutine(stackNumber)); }

engine::Task<> SceneStacker::ClearCoroutine(int stackNumber) {
    std::shared_ptr<SceneStack> stack = GetStack(stackNumber);
    co_await stack->Clear();
}

void SceneStacker::ClearAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    StartCoroutine(ClearAndPushCoroutine(std::move(sceneName), std::move(arguments)));
}

engine::Task<> SceneStacker::ClearAndPushCoroutine(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    std::shared_ptr<SceneStack> stack = GetStack(sceneName);
    if (!stack) co_return;
    co_await stack->ClearAndPush(std::move(sceneName), std::move(arguments));
}

int SceneStacker::GetSceneCount(int stackNumber) { return GetStack(stackNumber)->DataCount(); }

std::shared_ptr<SceneStackData> SceneStacker::Peek(int stackNumber) { return GetStack(stackNumber)->Peek(); }

bool SceneStacker::HasLoaded(std::string_view sceneName) const {
    for (const auto& stack : stacks_)
        for (const auto& data : stack->DataToArray())
            if (data->SceneName() == sceneName) return true;
    return false;
}

void SceneStacker::PauseSceneStack(int stackNumber) { GetStack(stackNumber)->SetIsPausing(true); }
void SceneStacker::ResumeSceneStack(int stackNumber) { GetStack(stackNumber)->SetIsPausing(false); }
bool SceneStacker::IsSceneStackPausing(int stackNumber) { return GetStack(stackNumber)->IsPausing(); }

bool SceneStacker::IsAnyStackInProcessOfStacking() const {
    for (const auto& stack : stacks_)
        if (stack->InProcessOfStacking()) return true;
    return false;
}

void SceneStacker::OnTaskFailed(engine::Component* owner, const std::string& what) {
    if (!owner || !owner->gameObject()) return;
    engine::Scene* scene = owner->gameObject()->scene();
    if (!scene) return;
    for (const auto& stack : stacks_)
        for (const auto& data : stack->DataToArray())
            if (data->Scene() == scene) {
                stack->ReportFailure(data, "task of " + owner->gameObject()->name + ": " + what);
                return;
            }
}

void SceneStacker::Update() {
    const float deltaTime = engine::Time::deltaTime();
    // A scene's update may make a stack; this frame updates the stacks there are now.
    const auto stacks = stacks_;
    for (const auto& stack : stacks) stack->UpdateScenes(deltaTime);

    // The engine reports the device's back key as Escape.
    if (Engine::Current().Get<engine::Input>().GetKeyDown(engine::KeyCode::Escape))
        for (const auto& stack : stacks)
            if (stack->InputAndroidBackKey()) break;
}

// With N stacked scenes, listed from the top scene of the highest stack down to the bottom scene of the
// lowest, the first sorts at N x 100 plus its canvases' own orders and each next one 100 lower. The
// first scene, from the top, that blocks raycasts still receives touches itself; every scene after it
// receives none. Canvases of inactive scenes are enabled too (their objects draw nothing).
void SceneStacker::UpdateCanvases() {
    std::vector<std::shared_ptr<SceneStackData>> listed;
    for (const auto& stack : stacks_) {
        auto records = stack->DataToArray();
        for (auto it = records.rbegin(); it != records.rend(); ++it) listed.push_back(*it);
    }
    int offset = static_cast<int>(listed.size()) * 100;
    bool blocked = false;
    for (const auto& data : listed) {
        for (const CanvasData& canvasData : data->CanvasDatas()) {
            engine::Canvas* canvas = canvasData.Canvas.Get();
            if (!canvas) continue;
            canvas->worldCamera = uiCamera_;
            canvas->sortingLayerID = 0;
            canvas->sortingOrder = offset + canvasData.OriginalSortingOrder;
            canvas->SetEnabled(true);
        }
        for (const auto& raycaster : data->GraphicRaycasters())
            if (raycaster) raycaster->SetEnabled(!blocked);
        for (const auto& setter : data->OrderInLayerSetters())
            if (setter) setter->SetOffset(offset);
        offset -= 100;
        if (SceneController* controller = data->SceneController())
            if (SceneUISettings* ui = controller->UISettings()) blocked = blocked || ui->BlockRaycast();
    }
}

}  // namespace game
