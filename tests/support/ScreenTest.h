#pragma once
// What a test of a screen needs around it, in one place: the application's scene stacker started on a
// stack layout read from the shipped stack settings, stand-in screens that note their arrival, the
// open boxes as the player reads them, taps on labelled buttons, drags, frames stepped until a
// condition holds, the screens of stack 2 and the reset of the static services between tests.
// tests/support/AppTest.h adds the data folder, the database and the API over loopback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/UITestDriver.h"
#include "engine/WebRequest.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/SceneController.h"
#include "framework/SceneStackSettings.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"
#include "framework/TransitionSceneController.h"
#include "ui/LocalizedText.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxMultipleButtonWithImage.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"
#include "support/RunFrames.h"

namespace test_support {

// ---- Stand-in screens -----------------------------------------------------------------------------

struct Arrival {
    std::string scene;
    std::shared_ptr<game::SceneArguments> arguments;
};

inline std::vector<Arrival>& Arrivals() {
    static std::vector<Arrival> arrivals;
    return arrivals;
}

// The controller of a stand-in screen: notes its arrival with the arguments it was brought up with.
class ArrivalController : public game::SceneController {
    ENGINE_COMPONENT(ArrivalController)

    std::string sceneName;

    bool SceneDidLoadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override {
        Arrivals().push_back({sceneName, Arguments()});
        co_return;
    }
};

// The root of a scene with a canvas of its own and the scene's UI settings, built inactive.
inline engine::GameObject* SceneRootWithCanvas(const std::string& name) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<game::SceneUISettings>()->canvases.emplace_back(canvas);
    return root;
}

// Registers the scene `name` as a stand-in screen with a canvas of its own.
inline void RegisterStandIn(const std::string& name) {
    engine::SceneRegistry::Instance().Register(name, [name](engine::Scene&) {
        engine::GameObject* root = SceneRootWithCanvas(name);
        root->AddComponent<ArrivalController>()->sceneName = name;
        root->SetActive(true);
    });
}

// ---- Boxes ----------------------------------------------------------------------------------------

// What one open box shows: its message, the labels of its buttons in order, its title and whether the
// back key or the cancel button closes it. Written as {message, buttons} it is the untitled box that is
// not cancelable, which is what the manager shows unless told otherwise.
struct BoxView {
    BoxView() = default;
    BoxView(std::string message, std::vector<std::string> buttons, std::string title = "", bool cancelable = false)
        : message(std::move(message)), buttons(std::move(buttons)), title(std::move(title)), cancelable(cancelable) {}

    std::string message;
    std::vector<std::string> buttons;
    std::string title;
    bool cancelable = false;
    bool operator==(const BoxView&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BoxView& box) {
    out << "{title \"" << box.title << "\", message \"" << box.message << "\", buttons [";
    for (size_t i = 0; i < box.buttons.size(); ++i) out << (i ? ", " : "") << '"' << box.buttons[i] << '"';
    return out << "], " << (box.cancelable ? "cancelable" : "not cancelable") << "}";
}

// The labels of a box's active buttons, in order.
inline std::vector<std::string> ButtonLabels(const game::MessageBox* box) {
    std::vector<std::string> labels;
    // The buttons made from a hidden template button, beside it.
    const auto copiesOf = [&labels](const engine::Button* original) {
        if (!original) return;
        for (const auto& child : original->transform()->parent()->gameObject()->Children())
            if (child->activeSelf() && !child->IsDestroyed() && child.get() != original->gameObject())
                if (auto* label = child->GetComponentInChildren<engine::Text>()) labels.push_back(label->text);
    };
    if (auto* one = dynamic_cast<const game::MessageBoxOneButton*>(box)) {
        if (one->button)
            if (auto* label = one->button->GetComponentInChildren<engine::Text>()) labels.push_back(label->text);
    } else if (auto* several = dynamic_cast<const game::MessageBoxMultipleButton*>(box)) {
        copiesOf(several->originalButton.Get());
    } else if (auto* withImage = dynamic_cast<const game::MessageBoxMultipleButtonWithImage*>(box)) {
        copiesOf(withImage->originalButton.Get());
    }
    return labels;
}

// The open boxes, oldest first.
inline std::vector<BoxView> OpenBoxes() {
    std::vector<BoxView> boxes;
    auto* manager = game::MessageBoxManager::Instance();
    for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i) {
        game::MessageBox* box = manager->GetMessageBoxAtIndex(i);
        BoxView view;
        view.cancelable = box->Cancelable();
        if (auto* simple = dynamic_cast<game::MessageBoxSimple*>(box)) {
            view.title = simple->Title();
            view.message = simple->Message();
        }
        view.buttons = ButtonLabels(box);
        boxes.push_back(view);
    }
    return boxes;
}

// ---- Stack settings and static services -----------------------------------------------------------

// The shipped stack settings ("resources:///Scene/StackSettings"), cut down to what a test builds: the
// required scenes are only `required` (in that order), and stack 2 also takes `extraScreens`, screens
// the application does not have. Stacks stay numbered as the application numbers them.
inline void UseShippedStackSettings(engine::Engine& engine, game::SceneStackSettings& settings,
                                    std::vector<std::string> required, const std::vector<std::string>& extraScreens = {}) {
    const auto* shipped =
        engine.Get<engine::Resources>().Load<game::SceneStackSettings>(game::SceneStackSettings::ResourcePath);
    EXPECT_NE(shipped, nullptr) << "the shipped stack settings do not load";
    if (!shipped) return;
    settings.stackSettings = shipped->stackSettings;
    for (const std::string& name : required)
        EXPECT_TRUE(shipped->GetStackNumberBySceneName(name).has_value()) << name << " is on no shipped stack";
    settings.requireSceneNames = std::move(required);
    for (auto& stack : settings.stackSettings)
        if (stack.stackNumber == 2)
            stack.sceneNames.insert(stack.sceneNames.end(), extraScreens.begin(), extraScreens.end());
}

// Clears what the screens' libraries keep between runs: the text tables, the full screens' services
// and the one-time preparation after the title.
inline void ResetScreenServices() {
    game::LocalizedText::Reset();
    game::MainSceneServices::Installed() = {};
    game::MainSceneController::SetHasForAfterTitlePreparationFinished(false);
}

// ---- One run of the application -------------------------------------------------------------------

// The engine, the UI test driver and the system object with the scene stacker and the sound player,
// as start-up leaves them. Frames are 1/30 s.
class ScreenRun {
public:
    ScreenRun() : driver(engine) {}
    ScreenRun(const ScreenRun&) = delete;
    ScreenRun& operator=(const ScreenRun&) = delete;

    engine::Engine engine;
    engine::UITestDriver driver;
    game::SceneStackSettings settings;
    engine::GameObject* system = nullptr;
    game::SceneStacker* stacker = nullptr;
    game::AudioPlayer* audio = nullptr;

    // How start-up goes: the system object's name, whether the sound player knows the closing click
    // "SE_002", what else goes on the system object and what runs just before the stacker starts.
    struct StartOptions {
        std::string systemName = "System";
        bool click = true;
        std::function<void(engine::GameObject&)> addSingletons;
        std::function<void()> beforeStacker;
    };

    // Loads `firstScene`, makes the system object with the stacker and the sound player and steps until
    // the stacker has started on `settings`.
    [[nodiscard]] testing::AssertionResult Start(const std::string& firstScene) { return Start(firstScene, StartOptions()); }
    [[nodiscard]] testing::AssertionResult Start(const std::string& firstScene, const StartOptions& options) {
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene(firstScene);
        engine.SetActiveScene(first);
        system = engine::GameObject::Create(options.systemName);
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        audio = system->AddComponent<game::AudioPlayer>();
        audio->Initialize(10);
        if (options.click) {
            auto* sound = engine.Get<engine::Resources>().Load<game::AudioRequest>("resources:///AudioRequests/SE_002/SE_002");
            if (!sound) return testing::AssertionFailure() << "the click SE_002 does not load";
            audio->AddRequest(*sound);
        }
        if (options.addSingletons) options.addSingletons(*system);
        if (options.beforeStacker) options.beforeStacker();
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&settings));
        for (int i = 0; i < 300 && !init.IsDone(); ++i) Step();
        if (!init.IsDone()) return testing::AssertionFailure() << "the stacker did not start within 300 frames";
        return testing::AssertionSuccess();
    }

    void Step(int frames = 1) { driver.Step(frames); }

    // RunFramesUntil on this run's engine.
    bool RunUntil(const std::function<bool()>& condition, Frames cap = {},
                  const std::function<void()>& everyFrame = {}) {
        return RunFramesUntil(engine, condition, cap, everyFrame);
    }

    // No stack is changing and the screen-change overlay is idle.
    bool Settled() {
        auto* transition = stacker->FindSceneController<game::TransitionSceneController>();
        return !stacker->IsAnyStackInProcessOfStacking() && !(transition && transition->NowTransitioning());
    }

    // The scenes of a stack (stack 2, the full screens, when not named), bottom first.
    std::vector<std::string> Screens(int stackNumber = 2) const {
        std::vector<std::string> names;
        for (const auto& stack : stacker->Stacks())
            if (stack->StackNumber() == stackNumber)
                for (const auto& data : stack->DataToArray()) names.push_back(data->SceneName());
        return names;
    }
    // Until stack 2 shows only that screen and nothing changes.
    bool RunUntilScreen(const std::string& name, Frames cap = {}) {
        return RunUntil([this, name] { return Screens() == std::vector<std::string>{name} && Settled(); }, cap);
    }

    // Taps the active button with that label (or at that path) and lets the tap's frames run.
    [[nodiscard]] testing::AssertionResult Press(const std::string& label) {
        if (!driver.PressButton(label)) return testing::AssertionFailure() << "no button \"" << label << "\" to press";
        Step();
        return testing::AssertionSuccess();
    }
    // Presses at `from`, moves to `to` over `frames` frames and releases.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 10) { driver.Drag(from, to, frames); }
};

}  // namespace test_support
