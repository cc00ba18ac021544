#pragma once
// Small pieces that the HUD's widgets share.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Rendering.h"

namespace game::hud {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component && component->gameObject()->activeSelf() != shown) component->gameObject()->SetActive(shown);
}

// Sets a float of the image's material on a copy of its own, made on the first call (`copied` says whether
// it is made), so that lighting one widget changes no other user of the material.
inline void SetOwnMaterialFloat(const engine::Ref<engine::Image>& image, bool& copied, const char* property,
                                float value) {
    if (!image) return;
    if (!copied) {
        image->material = image->material ? std::make_shared<engine::Material>(*image->material)
                                          : std::make_shared<engine::Material>(nullptr);
        copied = true;
    }
    image->material->SetFloat(property, value);
}

inline float MaterialFloat(const engine::Ref<engine::Image>& image, const char* property) {
    return image && image->material ? image->material->GetFloat(property) : 0.0f;
}

}  // namespace game::hud
