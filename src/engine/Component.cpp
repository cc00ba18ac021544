/*
 * Handles enabling, owned tasks, teardown and access by name for components. SetEnabled pairs
 * OnEnable with OnDisable through enableCalled_ and enlists the component with its engine; the
 * destructor unlists it and stops its tasks.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

// Copies only the base and the enabled flag; owner, engine, life-cycle flags and tasks keep their
// defaults, so a clone starts unattached and not yet awoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (engine_ && (listed_[0] || listed_[1] || listed_[2])) engine_->Unlist(this);
    StopAllCoroutines();
    if (Engine::HasCurrent()) Engine::Current().NoteComponentDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (enabled && awoken_ && !enableCalled_) {
        enableCalled_ = true;
        // OnEnable may destroy this component, so self is checked before any member is read again.
        Ref<Component> self(this);
        OnEnable();
        if (self && engine_) engine_->Enlist(this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

TaskHandle Component::StartCoroutine(Task<> task) {
    if (destroying_ || IsDestroyed()) return TaskHandle();
    std::erase_if(tasks_, [](const auto& r) { return r->done; });
    return Engine::Current().StartTask(std::move(task), this);
}

void Component::StopCoroutine(TaskHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() {
    // Moved out first, so whatever stopping a task sets off meets an empty tasks_, not the list
    // being walked.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& r : tasks) TaskHandle(r).Stop();
}

std::any Component::GetField(std::string_view fieldName) const {
    if (auto* f = TypeRegistry::Instance().FindField(GetTypeName(), fieldName)) return f->get(*this);
    return {};
}

bool Component::SetField(std::string_view fieldName, const std::any& value) {
    if (auto* f = TypeRegistry::Instance().FindField(GetTypeName(), fieldName)) return f->set(*this, value);
    return false;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    // A type that cannot be default-constructed is registered with an empty factory: Known says
    // true, yet Create returns null.
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second();
}

// Matches the exact type name, so fields registered for a base class are not found under a derived
// one.
const TypeRegistry::Field* TypeRegistry::FindField(std::string_view typeName, std::string_view fieldName) const {
    auto t = fields_.find(typeName);
    if (t == fields_.end()) return nullptr;
    auto f = t->second.find(fieldName);
    return f == t->second.end() ? nullptr : &f->second;
}

}  // namespace engine
