/*
 * Moves root objects in and out of a scene that owns them: TakeRoot hands ownership to the caller,
 * AddRoot takes it and points the object at this scene.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

// Defined here, where GameObject is complete, because destroying the unique_ptrs in roots_ needs
// the full type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* g) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == g) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> g, int index) {
    g->scene_ = this;
    // With three roots, index 1 inserts before the second; -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(g));
    else
        roots_.insert(roots_.begin() + index, std::move(g));
}

}  // namespace engine
