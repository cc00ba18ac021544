#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// Put at the top of every concrete component class: gives the type its name (class name without
// namespace) and lets templates clone it with all its fields. Access is public after it.
#define ENGINE_COMPONENT(Name)                                                           \
public:                                                                                  \
    using ThisType = Name;                                                               \
    static constexpr const char* TypeName = #Name;                                       \
    const char* GetTypeName() const override { return #Name; }                           \
    std::unique_ptr<::engine::Component> CloneComponent() const override {               \
        return std::make_unique<Name>(*this);                                            \
    }

// Base of every behaviour attached to a game object. The engine calls the life-cycle steps:
// Awake (once, when the object is first active), OnEnable (each time it becomes active and
// enabled), Start (once, before its first Update), Update, LateUpdate (each frame while active and
// enabled), OnDisable (each time it stops being active and enabled) and OnDestroy (once, when
// destroyed, if Awake ran); OnApplicationPause when the application goes to the background or comes
// back, while the component is active and enabled.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    virtual const char* GetTypeName() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

    GameObject* gameObject() const { return gameObject_; }
    // Inline, defined with GameObject (engine/GameObject.h, included below).
    inline Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;

    // Tasks owned by this component: the first step runs at once; the task stops for good when the
    // component is destroyed.
    TaskHandle StartCoroutine(Task<> task);
    void StopCoroutine(TaskHandle& handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Named fields, for the few places that look a field up by its name.
    std::any GetField(std::string_view fieldName) const;
    bool SetField(std::string_view fieldName, const std::any& value);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty ones tell the engine that the component's type has nothing to do in that phase, so
    // that it is not called there again.
    virtual void Update() { updateIsEmpty_ = true; }
    virtual void LateUpdate() { lateUpdateIsEmpty_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false); see
    // Engine::SetApplicationPaused.
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct ComponentLifecycle;
    friend struct CloneAccess;
    friend void DestroyImmediate(Object*);

    GameObject* gameObject_ = nullptr;
    // The first four lie side by side: the engine's walks read them at once.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool updateIsEmpty_ = false;      // the type's Update is the empty one
    bool lateUpdateIsEmpty_ = false;  // the type's LateUpdate is the empty one
    // The engine's bookkeeping: the engine it was registered with, the order of its registration,
    // and in which of the engine's phase lists it stands.
    Engine* engine_ = nullptr;
    unsigned long long order_ = 0;
    bool listed_[3] = {false, false, false};
    std::vector<std::shared_ptr<detail::TaskRecord>> tasks_;
};

// Names of component types and their named fields.
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    struct Field {
        std::function<std::any(const Component&)> get;
        std::function<bool(Component&, const std::any&)> set;
    };

    static TypeRegistry& Instance();

    template <class T>
    void RegisterType() {
        if constexpr (std::is_default_constructible_v<T>)
            factories_[T::TypeName] = [] { return std::make_unique<T>(); };
        else
            factories_.try_emplace(T::TypeName, nullptr);
    }
    template <class T, class M>
    void RegisterField(const char* fieldName, M T::*member) {
        RegisterType<T>();
        fields_[std::string(T::TypeName)][fieldName] = Field{
            [member](const Component& c) { return std::any(static_cast<const T&>(c).*member); },
            [member](Component& c, const std::any& v) {
                if (const M* m = std::any_cast<M>(&v)) {
                    static_cast<T&>(c).*member = *m;
                    return true;
                }
                return false;
            }};
    }
    bool Known(std::string_view typeName) const { return factories_.count(std::string(typeName)) > 0; }
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    const Field* FindField(std::string_view typeName, std::string_view fieldName) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, std::map<std::string, Field, std::less<>>, std::less<>> fields_;
};

}  // namespace engine

// The object's class, which the inline members above read.
#include "engine/GameObject.h"
