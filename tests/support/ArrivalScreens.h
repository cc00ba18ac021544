#pragma once
// Stand-ins of the screens a test does not build: each notes when it comes up, with the arguments it
// was given.
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "framework/SceneController.h"
#include "framework/SceneUISettings.h"

namespace test_support {

struct Arrival {
    std::string scene;
    std::shared_ptr<game::SceneArguments> arguments;
};

inline std::vector<Arrival>& Arrivals() {
    static std::vector<Arrival> arrivals;
    return arrivals;
}

class ArrivalController : public game::SceneController {
    ENGINE_COMPONENT(ArrivalController)

    std::string sceneName;

    bool SceneDidLoadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override {
        Arrivals().push_back({sceneName, Arguments()});
        co_return;
    }
};

// Registers the scene `name` as a stand-in screen with a canvas of its own.
inline void RegisterStandIn(const std::string& name) {
    engine::SceneRegistry::Instance().Register(name, [name](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->SetActive(false);
        root->AddComponent<ArrivalController>()->sceneName = name;
        auto* ui = root->AddComponent<game::SceneUISettings>();
        auto* canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        ui->canvases.emplace_back(canvas);
        root->SetActive(true);
    });
}

}  // namespace test_support
