#pragma once
#include <functional>
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "framework/PopUI.h"

namespace game {

// One item of a balloon menu: its label and the action it runs before the balloon closes.
class MenuBalloonItem : public ComponentBase {
    ENGINE_COMPONENT(MenuBalloonItem)

    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> button;
    std::function<void()> clickCallback;

    void Initialize(const std::string& text, std::function<void()> callback);
    // The action, then the shown pop-up closed.
    void OnClick();

private:
    bool bound = false;
};

// A balloon of menu items over a position of the caller's choice (the party menu): made with
// PopUIManager::Create, filled with AddItem in the order the items appear, shown with PopUIManager::Show.
class MenuBalloonUI : public PopUI {
    ENGINE_COMPONENT(MenuBalloonUI)

    static constexpr const char* TemplatePath = "resources:///PopUI/Roster/MenuBalloonUI";

    // The hidden item that the items are copied from.
    engine::Ref<MenuBalloonItem> itemTemplate;

    void Created() override;
    MenuBalloonItem* AddItem(const std::string& text, std::function<void()> clickCallback);
};

}  // namespace game
