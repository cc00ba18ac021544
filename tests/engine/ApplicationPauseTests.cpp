/*
 * Checks that a change of the application's pause state reaches components that are enabled on
 * active objects, synchronously and in creation order, through probes that write into a shared
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

// Shared by all probes; the order of the lines is the order of the calls.
std::vector<std::string>& Told() {
    static std::vector<std::string> t;
    return t;
}

class PauseProbe : public Component {
    ENGINE_COMPONENT(PauseProbe)
    std::string label;

protected:
    void OnApplicationPause(bool paused) override { Told().push_back(label + (paused ? " paused" : " resumed")); }
};

PauseProbe* Probe(const char* label, Transform* parent = nullptr) {
    auto* p = GameObject::Create(label, parent)->AddComponent<PauseProbe>();
    p->label = label;
    return p;
}

}  // namespace

TEST(ApplicationPause, EachChangeReachesTheActiveAndEnabledComponentsOnceAndAtOnce) {
    Engine e;
    Told().clear();
    Probe("a");
    Probe("off")->gameObject()->SetActive(false);
    Probe("disabled")->SetEnabled(false);
    GameObject* parent = GameObject::Create("parent");
    Probe("child", parent->transform());
    parent->SetActive(false);
    Probe("b");

    EXPECT_FALSE(e.isApplicationPaused());
    e.SetApplicationPaused(true);
    EXPECT_TRUE(e.isApplicationPaused());
    e.SetApplicationPaused(true);  // no change: nobody is told again
    EXPECT_EQ(Told(), (std::vector<std::string>{"a paused", "b paused"}));
    Told().clear();
    // The child missed the pause because its parent was inactive. It still gets the resume, since
    // who is told is decided at each change, not remembered from the previous one.
    parent->SetActive(true);
    e.SetApplicationPaused(false);
    EXPECT_EQ(Told(), (std::vector<std::string>{"a resumed", "child resumed", "b resumed"}));
}
