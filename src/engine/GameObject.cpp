/*
 * Builds, activates, clones and destroys game objects, keeping ownership, activity flags and
 * life-cycle calls in step. New and cloned objects go through Place, which hands them to a parent
 * or the active scene and settles their flags. Components arrive through Attach or by cloning, and
 * ComponentLifecycle then wakes those on active objects. Handlers may change the tree while it is
 * being walked, so the activation walks hold Ref handles and recheck them after calls. Destruction
 * runs in a fixed order: disable, mark, OnDestroy, detach from the owner, delete.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// A list of handles for one walk over a tree, taken from the lists that earlier walks gave back
// (walks nest when a handler activates or deactivates objects), so that once warmed up a walk
// allocates nothing.
template <class T>
class ScratchList {
public:
    // Takes a spare list if there is one. A nested walk finds the outer walk's list already gone
    // from the pool and gets its own, so three nested walks use three lists.
    ScratchList() {
        if (!Spare().empty()) {
            list_ = std::move(Spare().back());
            Spare().pop_back();
        }
    }
    ~ScratchList() {
        // clear() drops the handles but keeps the vector's capacity, which is what the next walk
        // reuses.
        list_.clear();
        Spare().push_back(std::move(list_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    // One pool per element type, shared by every walk and used without locking, so the walks must
    // stay on one thread.
    static std::vector<std::vector<T>>& Spare() {
        static std::vector<std::vector<T>> spare;
        return spare;
    }
    std::vector<T> list_;
};
}  // namespace

void BeginCloneTracking();
std::vector<detail::RefBase*> EndCloneTracking();

// The life-cycle calls, made in one place so that their order is the same everywhere.
struct ComponentLifecycle {
    // May be called repeatedly on the same component: awoken_ limits Awake to one call, and
    // enableCalled_ pairs each OnEnable with one OnDisable. Both flags are set before the handler
    // runs, so a handler that leads back here does not trigger itself again.
    static void Awaken(Component* c) {
        Ref<Component> ref(c);
        if (!c->awoken_ && !c->destroying_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have destroyed the component, disabled it or deactivated its object, so
        // everything is tested again. The ref test must come first because the others read through
        // c.
        if (ref && c->enabled_ && !c->enableCalled_ && !c->destroying_ && c->gameObject_->activeInHierarchy()) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
        // Active and enabled now: the engine's phases take it in.
        if (ref && c->engine_) c->engine_->Enlist(c);
    }
    // Does nothing unless OnEnable was called, so components that were never enabled hear no
    // OnDisable.
    static void Disable(Component* c) {
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    // Pre-order over the objects of the tree that are active in the hierarchy.
    static void ActivateTree(GameObject* g) {
        if (!g->activeInHierarchy()) return;
        Ref<GameObject> self(g);
        // Goes by index and rereads the size because Awake or OnEnable may add components, which
        // would invalidate iterators. One added that way is already awoken by Attach, and the
        // flags make the second visit harmless.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Ref<Component> c(g->components_[i].get());
            if (c) Awaken(c.Get());
            // A handler may have destroyed this object, after which components_ can no longer be
            // read.
            if (!self) return;
        }
        // The children are copied as handles first, since their handlers may add, remove or move
        // siblings. A child that has been destroyed or given another parent by its turn is
        // skipped.
        ScratchList<Ref<GameObject>> children;
        for (auto& ch : g->children_) children->emplace_back(ch.get());
        for (auto& ch : *children)
            if (ch && ch->parent_ == g) ActivateTree(ch.Get());
    }
    // Does not test activeInHierarchy, so it also works while the flags still read active, as in
    // DestroyImmediate. Children switched off themselves are passed over with their whole branch.
    static void DeactivateTree(GameObject* g) {
        Ref<GameObject> self(g);
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Ref<Component> c(g->components_[i].get());
            if (c) Disable(c.Get());
            if (!self) return;
        }
        ScratchList<Ref<GameObject>> children;
        for (auto& ch : g->children_)
            if (ch->activeSelf_) children->emplace_back(ch.get());
        for (auto& ch : *children)
            if (ch && ch->parent_ == g) DeactivateTree(ch.Get());
    }
    // Marks the whole tree before any OnDestroy runs. From then on component lookups skip these
    // components, Awaken no longer calls Awake or OnEnable on them, SetActive changes flags
    // without callbacks, and a nested DestroyImmediate returns at once.
    static void MarkDestroying(GameObject* g) {
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
        for (auto& ch : g->children_) MarkDestroying(ch.get());
    }
    static void CallOnDestroy(GameObject* g) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            c->StopAllCoroutines();
            // Only components that had Awake get OnDestroy. Clearing the flag first keeps the call
            // from happening twice.
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
        for (size_t i = 0; i < g->children_.size(); ++i) CallOnDestroy(g->children_[i].get());
    }
    // Takes in inactive objects too, unlike ActivateTree.
    static void RegisterTree(GameObject* g) {
        for (auto& c : g->components_) Engine::Current().RegisterComponent(c.get());
        for (auto& ch : g->children_) RegisterTree(ch.get());
    }
};

GameObject::GameObject(std::string n, bool ui) {
    name = std::move(n);
    std::unique_ptr<Component> t;
    if (ui)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    // The Transform is stored directly, not through Attach, so it takes index 0 and is neither
    // registered nor awoken here.
    transform_ = static_cast<Transform*>(t.get());
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

// Components are removed from the back, so the Transform at index 0 outlives the others.
GameObject::~GameObject() {
    // Children first, then components, so that nothing sees a half-destroyed parent.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Place(std::unique_ptr<GameObject> g, Transform* parent) {
    GameObject* raw = g.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->isTemplate_ = p->isTemplate_;
        raw->parent_ = p;
        p->children_.push_back(std::move(g));
        // The whole subtree is refreshed because activeInHierarchy_ starts as true. In a cloned
        // tree whose root is active, the root's flag would not change, and a switched-off child
        // would go on reading active.
        raw->RefreshActiveInHierarchy(true);
    } else {
        Engine& e = Engine::Current();
        Scene* s = e.GetActiveScene();
        if (!s) {
            s = e.CreateScene("Untitled");
            e.SetActiveScene(s);
        }
        raw->scene_ = s;
        s->AddRoot(std::move(g));
        raw->RefreshActiveInHierarchy(true);
    }
    // Registers just the Transform, the sole component of an object fresh from Create. Instantiate
    // registers the cloned tree itself.
    if (!raw->isTemplate_) Engine::Current().RegisterComponent(raw->transform_);
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Place(std::unique_ptr<GameObject>(new GameObject(std::move(name), false)), parent);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return Place(std::unique_ptr<GameObject>(new GameObject(std::move(name), true)), parent);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject* g = CreateUI(std::move(name), parent);
    RectTransform* rect = g->rectTransform();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return g;
}

GameObject* GameObject::CreateStretchedUI(std::string name, Transform* parent) {
    return CreateUI(std::move(name), parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

GameObject* GameObject::CreateTemplate(std::string name, bool ui) {
    auto g = std::unique_ptr<GameObject>(new GameObject(std::move(name), ui));
    // Must be set before the refresh, which then computes the template as inactive.
    g->isTemplate_ = true;
    g->RefreshActiveInHierarchy(true);
    return Engine::Current().AdoptTemplate(std::move(g));
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

// scene_ is set on root objects, so the search climbs to the root first. For a template the result
// is null.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

void GameObject::RefreshActiveInHierarchy(bool whole) {
    bool now = activeSelf_ && !isTemplate_ && (!parent_ || parent_->activeInHierarchy_);
    // A child's flag depends on its own switch and its parent's flag, so an unchanged flag here
    // means nothing below can change either.
    if (now == activeInHierarchy_ && !whole) return;
    activeInHierarchy_ = now;
    for (auto& child : children_) child->RefreshActiveInHierarchy(whole);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    // Switching on a child of an inactive parent changes activeSelf_ from false to true, while
    // activeInHierarchy stays false before and after, so no handler is called. The child wakes
    // later, when the parent is activated.
    if (destroying_ || was == now) return;
    if (now)
        ComponentLifecycle::ActivateTree(this);
    else {
        // The object already reads inactive; its components are told in tree order.
        activeSelf_ = true;
        // All handles are gathered before the first OnDisable runs, so handlers can change the
        // tree without disturbing the walk. Components destroyed meanwhile are skipped.
        ScratchList<Ref<Component>> disable;
        struct Walk {
            static void Collect(GameObject* g, std::vector<Ref<Component>>& out) {
                for (auto& c : g->components_) out.emplace_back(c.get());
                for (auto& ch : g->children_)
                    if (ch->activeSelf_) Collect(ch.get(), out);
            }
        };
        Walk::Collect(this, *disable);
        activeSelf_ = false;
        for (auto& c : *disable)
            if (c) ComponentLifecycle::Disable(c.Get());
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Components of a template are stored only: they are neither registered nor awoken.
    if (isTemplate_) return;
    Engine::Current().RegisterComponent(raw);
    // On an active object Awake and OnEnable run before AddComponent returns, so fields the caller
    // sets afterwards are not yet visible to them.
    if (activeInHierarchy()) ComponentLifecycle::Awaken(raw);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = TypeRegistry::Instance().Create(typeName);
    if (!c) return nullptr;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

// Compares type names for equality, where the template version uses dynamic_cast, so a base class
// name does not find a derived component.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroying_ && typeName == c->GetTypeName()) return c.get();
    return nullptr;
}

void NotifyActivated(GameObject* g) { ComponentLifecycle::ActivateTree(g); }
void NotifyDeactivated(GameObject* g) { ComponentLifecycle::DeactivateTree(g); }

void Destroy(Object* object) {
    if (object) Engine::Current().MarkForDestroy(object);
}

// Takes the object out of its parent's or scene's list and passes ownership to the caller. The
// result is null when neither holds it, as with a template.
std::unique_ptr<GameObject> DetachForDestroy(GameObject* g) {
    std::unique_ptr<GameObject> owned;
    if (g->Parent()) {
        auto& siblings = const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->Parent()->Children());
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == g) {
                // Ownership is moved out before the erase, so the object outlives its slot and is
                // deleted only when the caller lets go.
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else if (g->scene()) {
        owned = g->scene()->TakeRoot(g);
    }
    return owned;
}

void DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (g->destroying_) return;
        bool wasActive = g->activeInHierarchy();
        // Runs before marking, so OnDisable handlers can still find the components of the tree
        // through GetComponent.
        if (wasActive) ComponentLifecycle::DeactivateTree(g);
        ComponentLifecycle::MarkDestroying(g);
        ComponentLifecycle::CallOnDestroy(g);
        std::unique_ptr<GameObject> owned = DetachForDestroy(g);
        // A template root has no parent and no scene, so the engine gives up its ownership
        // instead.
        if (!owned) owned = Engine::Current().ReleaseTemplate(g);
        owned.reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        GameObject* g = c->gameObject();
        if (!g) return;
        if (c == g->transform()) {
            Log::Error("a Transform cannot be destroyed; destroy its game object");
            return;
        }
        if (c->destroying_) return;
        ComponentLifecycle::Disable(c);
        c->destroying_ = true;
        c->StopAllCoroutines();
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
        auto& comps = g->components_;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == c) {
                auto owned = std::move(*it);
                comps.erase(it);
                break;
            }
    }
}

static std::unique_ptr<GameObject> CloneTree(const GameObject* src, std::map<detail::RefBlock*, std::shared_ptr<detail::RefBlock>>& map);

// Works in two passes. Copied handles first still refer to the original's objects, then those
// whose target was cloned are redirected. For example, a handle to a child of the original ends up
// at the cloned child, while a handle to an object outside the tree is not in the map and stays as
// it is.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->IsDestroyed()) return nullptr;
    std::map<detail::RefBlock*, std::shared_ptr<detail::RefBlock>> map;
    BeginCloneTracking();
    std::unique_ptr<GameObject> clone = CloneTree(original, map);
    auto tracked = EndCloneTracking();
    // Must be finished before ActivateTree, or Awake and OnEnable would see handles into the
    // original.
    for (auto* ref : tracked) {
        auto it = map.find(ref->Block().get());
        if (it != map.end()) ref->SetBlock(it->second);
    }
    clone->name = original->name + "(Clone)";
    GameObject* raw = GameObject::Place(std::move(clone), parent);
    // A clone placed under a template becomes part of it, so it is neither registered nor awoken.
    if (!raw->IsTemplate()) {
        ComponentLifecycle::RegisterTree(raw);
        ComponentLifecycle::ActivateTree(raw);
    }
    return raw;
}

struct CloneAccess {
    static std::unique_ptr<GameObject> Clone(const GameObject* src,
                                             std::map<detail::RefBlock*, std::shared_ptr<detail::RefBlock>>& map) {
        auto g = std::unique_ptr<GameObject>(new GameObject(src->name, false));
        // The constructor always adds a plain Transform. It is dropped so that the copy of the
        // source's first component, which may be a RectTransform, takes index 0.
        g->components_.clear();
        g->transform_ = nullptr;
        g->activeSelf_ = src->activeSelf_;
        g->tag = src->tag;
        g->layer = src->layer;
        // Maps the original's handle block to the clone's. Components get the same entry below, so
        // handles to either kind can be redirected.
        map[src->RefBlockPtr().get()] = g->RefBlockPtr();
        for (auto& c : src->components_) {
            if (c->destroying_) continue;
            auto copy = c->CloneComponent();
            copy->gameObject_ = g.get();
            map[c->RefBlockPtr().get()] = copy->RefBlockPtr();
            // Relies on the Transform being the first component of the source, which makes the
            // static_cast valid.
            if (!g->transform_) g->transform_ = static_cast<Transform*>(copy.get());
            g->components_.push_back(std::move(copy));
        }
        for (auto& ch : src->children_) {
            if (ch->destroying_) continue;
            auto cc = Clone(ch.get(), map);
            cc->parent_ = g.get();
            g->children_.push_back(std::move(cc));
        }
        // The activity flags of the clone are settled when Place puts it under its parent.
        return g;
    }
};

static std::unique_ptr<GameObject> CloneTree(const GameObject* src,
                                             std::map<detail::RefBlock*, std::shared_ptr<detail::RefBlock>>& map) {
    return CloneAccess::Clone(src, map);
}

}  // namespace engine
