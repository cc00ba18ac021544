#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Scene;
class Transform;
class RectTransform;

// An object of the world: a name, an active switch, a place in the hierarchy of its scene and
// an ordered list of components, the first of which is always its Transform (or RectTransform).
// Root objects are owned by their scene, children by their parent; templates by the engine.
class GameObject : public Object {
public:
    // A new active object under the parent, or a root of the engine's active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform, for the UI tree.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    // A UI object with its rectangle set: anchors, pivot, anchored position and size.
    static GameObject* CreateUI(std::string name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 pivot, Vector2 position, Vector2 size);
    // A UI object that fills its parent.
    static GameObject* CreateStretchedUI(std::string name, Transform* parent);
    // A template: kept by the engine outside every scene, never updated; cloned by Instantiate.
    static GameObject* CreateTemplate(std::string name, bool ui = false);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    Scene* scene() const;
    bool IsTemplate() const { return isTemplate_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent, and not a template. Kept up to date by every change of an
    // activity or a parent, so reading it walks nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    std::string tag;
    int layer = 0;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_same_v<typename T::ThisType, T>,
                      "a component class must start with ENGINE_COMPONENT(ItsName)");
        TypeRegistry::Instance().RegisterType<T>();
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component of a registered type by its name; null when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    Component* GetComponent(std::string_view typeName) const;

    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (includeInactive || g->activeInHierarchy() || g->isTemplate_)
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend struct ComponentLifecycle;
    friend struct CloneAccess;
    friend struct HierarchyAccess;
    friend void DestroyImmediate(Object*);
    friend GameObject* Instantiate(const GameObject*, Transform*);

    GameObject(std::string name, bool ui);
    static GameObject* Place(std::unique_ptr<GameObject> g, Transform* parent);
    void Attach(std::unique_ptr<Component> c);
    // Computes activeInHierarchy from the object's own switch and its parent's flag, and again
    // for the children when it changed (or always, with `whole`).
    void RefreshActiveInHierarchy(bool whole = false);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate_) return;
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

// Destroys an object (a game object with its children, or one component) at the end of the frame.
void Destroy(Object* object);
// Destroys it now. Never destroy the object whose code is running.
void DestroyImmediate(Object* object);

// Clones an object tree with every component's fields; handles that pointed inside the original
// point to the matching clone. The clone's root is named "<name>(Clone)" and put under the parent
// (or at the root of the active scene); it is awoken when it is active.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
template <class T>
    requires std::derived_from<T, Component>
T* Instantiate(const T* original, Transform* parent = nullptr);

}  // namespace engine
