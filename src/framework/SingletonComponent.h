#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/ComponentBase.h"

namespace game {

namespace detail {
// The qualified name of a type, "game::SceneStacker".
template <class T>
std::string FullTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}
}  // namespace detail

// A component of which one instance per type T is reachable from anywhere (Instance()). The
// instance belongs to the current engine: one held in another engine (a second battle or test made
// while the first still stands) is not taken, and does not keep an instance of this one from being
// made.
template <class T>
class SingletonComponent : public ComponentBase {
public:
    // The held instance; when none is held, it has been destroyed or it lives in another engine,
    // the first active T among the loaded objects, which is then held. Null, with an error in the
    // log, when there is none.
    static T* Instance() {
        if (T* held = Held()) return held;
        if (engine::Engine::HasCurrent())
            if (T* found = engine::Engine::Current().FindObjectOfType<T>()) {
                instance_ = found;
                return found;
            }
        engine::Log::Error(engine::Format("\"{0}\"インスタンスが存在しません。", detail::FullTypeName<T>()));
        return nullptr;
    }

protected:
    // Run by the engine when the component is created: it becomes the instance when none is held;
    // when another live instance is held it destroys itself (its object stays).
    virtual void OnCreated() {
        T* self = static_cast<T*>(this);
        T* held = Held();
        if (!held) {
            instance_ = self;
        } else if (held != self) {
            engine::Destroy(this);
        }
    }

    void Awake() override { OnCreated(); }

private:
    static T* Held() {
        T* held = instance_.Get();
        if (!held || !engine::Engine::HasCurrent()) return held;
        return engine::Engine::Current().Holds(held->gameObject()) ? held : nullptr;
    }

    static inline engine::Ref<T> instance_;
};

}  // namespace game
