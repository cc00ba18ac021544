#pragma once
// One switch of the pre-battle items: a consumable item (needs possession) or a free switch
// (speed-up, auto-play). A tap switches it on or off; a long press locks it on, or unlocks it and
// switches it off. Only the locked state outlives the screen (ExportKeyStatus 2), and only while
// the item is usable on the stage shown.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace game {

class StageSelectItemView : public ComponentBase {
    ENGINE_COMPONENT(StageSelectItemView)

public:
    bool isCommonItem = false;
    engine::Ref<engine::Image> iconItem;
    engine::Ref<engine::GameObject> iconLock;
    engine::Ref<engine::Text> textItem;
    engine::Ref<engine::Graphic> raycastTarget;
    engine::Color colorLock{0.5f, 0.5f, 0.5f, 1};
    // The icon body (shown while the stage allows the item) and its image.
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;

    int Quantity = 0;
    bool Usable = true;
    bool IsLock = false;
    bool IsUsing = false;

    void Awake() override;

    void Initialize(bool isCommon, int recource_id, const std::string& tooltipTitle, const std::string& tooltipMessage);
    void Refresh();
    void OnClick();
    void OnLongPress();
    bool CheckUsing() const { return IsUsing && Usable; }
    bool CheckControl() const { return Quantity > 0 || isCommonItem; }
    int ExportKeyStatus() const;
    void ImportKeyStatus(int status);

private:
    engine::Color color = engine::Color::white();
};

}  // namespace game
