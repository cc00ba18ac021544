/*
 * Builds a full-screen black projector with a skip button from a template made in code, and plays
 * one movie on it from start to end. PlayMovie drives the whole run: Create instantiates the
 * template under the given parent, the content is loaded into MovieSlot and played, and the object
 * is destroyed once playing stops. The template is registered on first use, so callers need no
 * setup before Create.
 */
#include "screens/theater/SkippableTheaterProjector.h"

#include "assets/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"

namespace game {

namespace {

constexpr const char* TemplatePath = "Theater/SkippableProjector";

engine::GameObject* BuildTemplate() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("SkippableTheaterProjector", true);
    auto* rect = root->rectTransform();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    SceneBuilder::AddImage(root, engine::Color::black());
    auto* projector = root->AddComponent<SkippableTheaterProjector>();
    // Anchors and pivot all sit at the top right corner, so the 200 by 80 button spans 20 to 220
    // units left of the right edge and 20 to 100 below the top.
    engine::GameObject* skip = engine::GameObject::CreateUI("SkipButton", root->transform(), {1, 1}, {1, 1}, {1, 1},
                                                            {-20, -20}, {200, 80});
    projector->skipButton = SceneBuilder::AddLabeledButton(skip, engine::Color{0.2f, 0.2f, 0.2f, 0.8f},
                                                           SkippableTheaterProjector::SkipLabel);
    return root;
}

}  // namespace

void SkippableTheaterProjector::RegisterTemplate() {
    engine::ResourceRegistry::Instance().RegisterTemplate(TemplatePath, BuildTemplate);
}

SkippableTheaterProjector* SkippableTheaterProjector::Create(engine::Transform* parent) {
    if (!engine::ResourceRegistry::Instance().FindTemplate(TemplatePath)) RegisterTemplate();
    auto* source = Asset::LoadSync<engine::GameObject>(TemplateURI);
    if (!source) {
        engine::Log::Error(std::string("theater: the projector template ") + TemplateURI + " does not load");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source);
    object->name = source->name;
    // Kept inactive until parent, position and scale are set, so it is not active half placed.
    object->SetActive(false);
    object->transform()->SetParent(parent, false);
    object->transform()->localPosition = engine::Vector3{0, 0, 0};
    object->transform()->localScale = engine::Vector3::one();
    object->SetActive(true);
    return object->GetComponent<SkippableTheaterProjector>();
}

void SkippableTheaterProjector::Initialize() {
    TheaterProjector::Initialize();
    if (engine::Button* button = skipButton.Get()) {
        // The handler holds a Ref and tests it, so a click arriving after the projector is gone
        // does nothing.
        engine::Ref<SkippableTheaterProjector> self(this);
        button->onClick += [self] {
            if (self) self->OnClickSkip();
        };
    }
}

void SkippableTheaterProjector::OnClickSkip() { Finish(); }

engine::Task<> SkippableTheaterProjector::PlayMovie(engine::Transform* parent, std::string contentAssetURI) {
    engine::Ref<SkippableTheaterProjector> projector(Create(parent));
    // Without a projector the task ends at once and no movie plays.
    if (!projector) co_return;
    {
        engine::Task<> load = projector->LoadContent(contentAssetURI, MovieSlot);
        co_await load;
    }
    if (projector) projector->Play(MovieSlot);
    // Also ends when the projector is destroyed from elsewhere during playback, hence the test
    // again before Destroy.
    engine::WaitWhile watching([projector] { return projector && projector->IsPlaying(); });
    co_await watching;
    if (projector) engine::Destroy(projector->gameObject());
}

}  // namespace game
