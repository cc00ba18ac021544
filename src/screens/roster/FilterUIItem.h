#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"

namespace game {

// One on/off choice of a filter dialog: the value it stands for, its name, icon and tooltip. Once it
// runs, every change of its toggle raises OnChangedEvent with the state and the value.
class FilterUIItem : public ComponentBase {
    ENGINE_COMPONENT(FilterUIItem)

    engine::Ref<engine::Toggle> toggleComponent;
    engine::Ref<engine::Text> itemNameLbl;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Graphic> raycastTarget;
    engine::Event<bool, int> OnChangedEvent;

    int TypeNum() const { return typeNum; }
    void SetTypeNum(int value) { typeNum = value; }
    engine::Toggle* GetToggle() const { return toggleComponent.Get(); }

    void SetToggleGroup(engine::ToggleGroup* group);
    void SetItemName(const std::string& text);
    // Shows the icon only when one is given.
    void SetItemIcon(std::shared_ptr<engine::Sprite> icon);
    void SetTooltip(const std::string& title, const std::string& message, std::shared_ptr<engine::Sprite> icon);
    void SetTooltipSprite(std::shared_ptr<engine::Sprite> icon);

protected:
    void Awake() override;

private:
    void OnToggleChanged(bool isOn) { OnChangedEvent.Invoke(isOn, typeNum); }
    int typeNum = 0;
    bool subscribed = false;
};

}  // namespace game
