/*
 * Gives each object its own id and shared handle block, and between BeginCloneTracking and
 * EndCloneTracking collects the addresses of handles copied meanwhile, so that the caller can
 * redirect them.
 */
#include "engine/Object.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
struct CloneState {
    bool active = false;
    std::vector<detail::RefBase*> tracked;
};
CloneState& Clone() {
    static CloneState state;
    return state;
}
}  // namespace

namespace detail {
void CloneContext::Track(RefBase* ref) { Clone().tracked.push_back(ref); }
void CloneContext::Untrack(RefBase* ref) {
    auto& t = Clone().tracked;
    // Searching from the back finds the latest entry first, which suits short-lived copies.
    for (size_t i = t.size(); i-- > 0;)
        if (t[i] == ref) {
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}
bool CloneContext::Active() { return Clone().active; }
}  // namespace detail

// Used by Instantiate (GameObject.cpp).
void BeginCloneTracking() {
    Clone().active = true;
    Clone().tracked.clear();
}
std::vector<detail::RefBase*> EndCloneTracking() {
    Clone().active = false;
    // The exchange also empties the list; the returned pointers are valid only while those handles
    // live.
    return std::exchange(Clone().tracked, {});
}

Object::Object() : block_(std::make_shared<detail::RefBlock>()), instanceId_(NextInstanceId()) {
    block_->object = this;
}

// A copy gets a fresh block and id, so handles to the source keep pointing at the source.
Object::Object(const Object& other)
    : name(other.name), block_(std::make_shared<detail::RefBlock>()), instanceId_(NextInstanceId()) {
    block_->object = this;
}

Object::~Object() { block_->object = nullptr; }

}  // namespace engine
