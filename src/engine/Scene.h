#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects in order.
class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return isLoaded_; }
    void SetLoaded(bool loaded) { isLoaded_ = loaded; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Ownership moves of root objects (used by the hierarchy code).
    std::unique_ptr<GameObject> TakeRoot(GameObject* g);
    void AddRoot(std::unique_ptr<GameObject> g, int index = -1);

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend struct HierarchyAccess;

    std::string name_;
    int handle_;
    bool isLoaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
