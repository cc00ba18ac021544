#include "screens/theater/SkippableTheaterProjector.h"

#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "framework/SceneBuilder.h"

namespace game {

SkippableTheaterProjector* SkippableTheaterProjector::Create(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateStretchedUI("SkippableTheaterProjector", parent);
    SceneBuilder::AddImage(object, engine::Color::black());
    auto* projector = object->AddComponent<SkippableTheaterProjector>();
    engine::GameObject* skip = engine::GameObject::CreateUI("SkipButton", object->transform(), {1, 1}, {1, 1},
                                                            {1, 1}, {-20, -20}, {200, 80});
    engine::Button* button = SceneBuilder::AddLabeledButton(skip, engine::Color{0.2f, 0.2f, 0.2f, 0.8f}, SkipLabel);
    engine::Ref<SkippableTheaterProjector> self(projector);
    button->onClick += [self] {
        if (self) self->Finish();
    };
    return projector;
}

}  // namespace game
