#pragma once
// A running engine with a screen, an event system and an overlay canvas, and small builders of
// blueprint templates, for the tests of the widget kit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UITestDriver.h"
#include "ui/UIBlueprint.h"

namespace widgets {

// A rectangle anchored at the parent's lower-left corner with its own lower-left corner at x, y.
inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, float x, float y, float w,
                                       float h) {
    auto* g = engine::GameObject::CreateUI(name, parent);
    auto* rt = g->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return rt;
}

// A UI object of a template (never awoken, never updated) under `parent`, or a template root.
inline engine::GameObject* TemplatePart(const std::string& name, engine::GameObject* parent) {
    if (!parent) return engine::GameObject::CreateTemplate(name, true);
    return engine::GameObject::CreateUI(name, parent->transform());
}

class WidgetTest : public testing::Test {
protected:
    WidgetTest() : driver(app) {
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        app.Get<engine::Device>().SetScreen(1000, 1000);
        auto* es = engine::GameObject::Create("EventSystem");
        es->AddComponent<engine::EventSystem>();
        auto* c = engine::GameObject::CreateUI("Canvas");
        canvas = c->AddComponent<engine::Canvas>();
        c->AddComponent<engine::GraphicRaycaster>();
    }

    engine::Transform* CanvasTransform() const { return canvas->transform(); }

    engine::Engine app;
    engine::UITestDriver driver;
    engine::Canvas* canvas = nullptr;
};

// The names of an object's children, in order.
inline std::vector<std::string> ChildNames(const engine::GameObject* g) {
    std::vector<std::string> names;
    for (auto& child : g->Children())
        if (!child->IsDestroyed()) names.push_back(child->name);
    return names;
}

}  // namespace widgets
