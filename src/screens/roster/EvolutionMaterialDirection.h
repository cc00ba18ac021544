#pragma once
// The result of a material synthesis: the material used, and a line per kind of result (the rare
// one and the normal one) with its icon, "×{0}" count and name, each shown only when drawn. It plays
// its clip with sound effect 24 and stays until OK is pressed (usable at any time), which raises
// OnClickEvent(0).
#include <memory>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/LegacyAnimation.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"

namespace game {

class EvolutionMaterialDirection : public ComponentBase {
    ENGINE_COMPONENT(EvolutionMaterialDirection)

    static constexpr int SoundEffect = 24;

    // Set in the scene.
    engine::Ref<engine::Animation> animationSynthesis;
    engine::Ref<engine::GameObject> objDirection;
    engine::Ref<engine::Button> buttonOK;
    std::vector<engine::Ref<engine::Image>> materialGroupImages;
    engine::Ref<engine::GameObject> objItemOne;
    engine::Ref<engine::Image> imgItemOne;
    engine::Ref<engine::Text> textQuantityOne;
    engine::Ref<engine::GameObject> objLineOne;
    engine::Ref<engine::Text> textLineOne;
    engine::Ref<engine::GameObject> objItemTwo;
    engine::Ref<engine::Image> imgItemTwo;
    engine::Ref<engine::Text> textQuantityTwo;
    engine::Ref<engine::GameObject> objLineTwo;
    engine::Ref<engine::Text> textLineTwo;

    engine::Event<int> OnClickEvent;

    void Initialize();
    void Hide();
    void SetData(int itemID, const std::vector<int>& itemID1, const std::vector<int>& itemID2);
    void LayoutRefresh(const std::shared_ptr<const Item>& item, int quantity, bool isItemOne);
    void OnClick();
    bool InSynthesis() const { return inSynthesis; }

private:
    engine::Task<> PlayAnimation();

    bool inSynthesis = false;
    int okListener = 0;
    bool hasOkListener = false;
    engine::TaskHandle playing;
};

}  // namespace game
