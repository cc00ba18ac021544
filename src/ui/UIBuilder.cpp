/*
 * Turns a blueprint into a live instance under the builder and customises it. Build rescues the
 * content of the previous instance, destroys that instance, makes the new one, applies overrides
 * and then references, puts the content back and finally runs the nested builders. Both kinds of
 * option find their part through TargetOf, so they read an index the same way. The instance is
 * kept in built, which the next Build uses to find what it has to replace.
 */
#include "ui/UIBuilder.h"

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "ui/NonPublicFields.h"
#include "ui/TransformRotation.h"

namespace game {

namespace {

// A negative index means the instance's root object, 0 the first entry of its parts list; an index
// past the end gives null.
engine::GameObject* TargetOf(UIBlueprint* built, int partIndex) {
    if (!built) return nullptr;
    return partIndex < 0 ? built->gameObject() : built->GetPartAtIndex(partIndex);
}

}  // namespace

void UIBuilder::OverrideOption::Apply(UIBlueprint* builtBlueprint) const {
    engine::GameObject* target = TargetOf(builtBlueprint, partIndex);
    if (!target) return;
    // The flags are independent, so one option can change several things; an option with no flag
    // set leaves the target as it is.
    if (activeOverwrite) target->SetActive(isActive);
    if (colorOverwrite)
        if (auto* graphic = target->GetComponent<engine::Graphic>()) graphic->color = color;
    if (textOverwrite)
        if (auto* label = target->GetComponent<engine::Text>()) label->SetText(text);
    if (spriteOverwrite)
        if (auto* image = target->GetComponent<engine::Image>()) image->sprite = sprite;
}

void UIBuilder::ReferenceOption::Apply(UIBlueprint* builtBlueprint) const {
    engine::GameObject* destinationObject = destObject.Get();
    if (!destinationObject) return;
    engine::GameObject* source = TargetOf(builtBlueprint, srcPartIndex);
    // A missing part or component leaves this null, and the null is still handed to Set below,
    // which decides the outcome.
    engine::Component* sourceComponent = source ? source->GetComponent(srcComponentName) : nullptr;
    engine::Component* destination = destinationObject->GetComponent(destComponentName);
    if (!destination) {
        engine::Log::Error("UIBuilder: no component " + destComponentName + " on " + destinationObject->name);
        return;
    }
    switch (NonPublicFields::Set(*destination, destPropertyPath, sourceComponent)) {
        case NonPublicFields::Result::Set:
            break;
        case NonPublicFields::Result::NoSuchField:
            engine::Log::Error("UIBuilder: no field " + destPropertyPath + " on " + destComponentName);
            break;
        case NonPublicFields::Result::WrongType:
            engine::Log::Error("UIBuilder: " + srcComponentName + " does not fit the field " + destPropertyPath +
                               " of " + destComponentName);
            break;
    }
}

void UIBuilder::Awake() {
    if (doAutoBuildWhenCreated) Build();
}

void UIBuilder::Build() {
    UIBlueprint* source = blueprint.Get();
    // Without a blueprint the previous build stays untouched, because this return comes before
    // anything is destroyed.
    if (!source) return;
    engine::Transform* self = transform();

    // What code put into the slot of the previous build waits under the builder meanwhile.
    std::vector<engine::Ref<engine::Transform>> kept;
    if (UIBlueprint* previous = built.Get()) {
        if (engine::GameObject* slot = previous->Content()) {
            engine::Transform* slotTransform = slot->transform();
            std::vector<engine::Transform*> children;
            // The children are listed before any is moved, because moving changes the list being
            // indexed: with A, B and C, taking A out would put B at 0 and the step to 1 would skip
            // it.
            for (int i = 0; i < slotTransform->childCount(); ++i) children.push_back(slotTransform->GetChild(i));
            for (engine::Transform* child : children) {
                child->SetParent(self, false);
                kept.emplace_back(child);
            }
        }
        // Must come after the content has moved out, or the content would be destroyed along with
        // the old instance.
        engine::DestroyImmediate(previous->gameObject());
        built = nullptr;
    }

    UIBlueprint* instance = engine::Instantiate(source, self);
    if (!instance) return;
    engine::GameObject* root = instance->gameObject();
    root->name = source->gameObject()->name;
    engine::Transform* rootTransform = root->transform();
    rootTransform->SetPosition(engine::Vector3::zero());
    SetWorldEulerAngles(rootTransform, engine::Vector3::zero());
    if (auto* rect = root->rectTransform()) rect->SetAnchoredPosition3D(engine::Vector3::zero());
    rootTransform->localScale = {1, 1, 0};
    built = instance;

    // Options run in list order, so where two overrides set the same property of one part, the
    // later one wins.
    for (const OverrideOption& option : overrideOptions) option.Apply(instance);
    for (const ReferenceOption& option : referenceOptions) option.Apply(instance);

    // The content goes back in its former order. If the new instance has no slot, the objects stay
    // directly under the builder and an error is logged.
    if (!kept.empty()) {
        if (engine::GameObject* slot = instance->Content()) {
            for (auto& child : kept)
                if (child) child->SetParent(slot->transform(), false);
        } else {
            engine::Log::Error(ContentNotFoundError);
        }
    }

    // Held as references and tested before use, since one builder's Build destroys its previous
    // instance and could take a later entry with it.
    std::vector<engine::Ref<UIBuilder>> nested;
    for (UIBuilder* builder : root->GetComponentsInChildren<UIBuilder>()) nested.emplace_back(builder);
    for (auto& builder : nested)
        if (builder) builder->Build();
}

}  // namespace game
