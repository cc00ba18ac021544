#pragma once
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; cleared when the object is destroyed.
struct RefBlock {
    Object* object = nullptr;
};

class RefBase;

// While an object tree is being cloned, handles copied into the clone are recorded so that those
// pointing inside the original tree can be turned to the matching clone afterwards.
struct CloneContext {
    static void Track(RefBase* ref);
    static void Untrack(RefBase* ref);
    static bool Active();
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(std::shared_ptr<RefBlock> block) : block_(std::move(block)) {}
    RefBase(const RefBase& other) : block_(other.block_) {
        if (block_ && CloneContext::Active()) CloneContext::Track(this);
    }
    RefBase& operator=(const RefBase& other) {
        block_ = other.block_;
        return *this;
    }
    ~RefBase() {
        if (CloneContext::Active()) CloneContext::Untrack(this);
    }
    Object* GetObject() const { return block_ ? block_->object : nullptr; }
    const std::shared_ptr<RefBlock>& Block() const { return block_; }
    void SetBlock(std::shared_ptr<RefBlock> block) { block_ = std::move(block); }

protected:
    std::shared_ptr<RefBlock> block_;
};
}  // namespace detail

// Base of everything that can be destroyed and referred to by handle (game objects, components).
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    // True once the object has been destroyed (handles to it read null from then on).
    bool IsDestroyed() const { return !block_->object; }
    const std::shared_ptr<detail::RefBlock>& RefBlockPtr() const { return block_; }

protected:
    // Called by the destruction step; handles read null from here on.
    void Invalidate() { block_->object = nullptr; }

private:
    std::shared_ptr<detail::RefBlock> block_;
    int instanceId_;
};

// A weak handle to an Object: reads as null once its object is destroyed. The only way to keep
// hold of an object across frames.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p ? static_cast<const Object*>(p)->RefBlockPtr() : nullptr) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;

    T* Get() const {
        Object* o = GetObject();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
};

// Downcast of a handle; null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
