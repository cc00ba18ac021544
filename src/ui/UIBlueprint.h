#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// The root of a reusable piece of UI (a button, a badge, a box frame): it lists its parts, objects
// addressed by their place in the list, and names the one object that holds content put into it.
// Instances are made by a UIBuilder; code reaches their pieces through the part indexes.
class UIBlueprint : public ComponentBase {
    ENGINE_COMPONENT(UIBlueprint)

    std::vector<engine::Ref<engine::GameObject>> parts;
    engine::Ref<engine::GameObject> content;  // the content slot; may be absent

    int PartsCount() const { return static_cast<int>(parts.size()); }
    engine::GameObject* Content() const { return content.Get(); }
    // The part at that place; none for a place outside the list or a part that is gone.
    engine::GameObject* GetPartAtIndex(int index) const;
    // The component of type T on that part; none when the part or the component is missing.
    template <class T>
    T* GetPartAtIndex(int index) const {
        engine::GameObject* part = GetPartAtIndex(index);
        return part ? part->GetComponent<T>() : nullptr;
    }
    // The names from the blueprint's root down to the part, root first, joined with "."; the
    // root's own name for the root. The empty text for a missing part.
    std::string GetPartRelativePathAtIndex(int index) const;
};

}  // namespace game
