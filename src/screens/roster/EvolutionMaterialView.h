#pragma once
// One cell of the evolution-material pool: a material's icon, name and owned quantity ("×{0}"). A
// cell shows once the screen has shown it while the material was owned, and from then on stays
// shown (a setting per material remembers it across runs), with its button off while none is held.
// A cell of an id that is no evolution material never shows.
#include <memory>
#include <string>

#include "data/MasterCharacters.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// The icon of a material from the asset library (loaded by the screen); none when not loaded.
std::shared_ptr<engine::Sprite> EvolutionMaterialIcon(const Item& item);
// The held quantity of an item: its UserItem row's, 0 without one.
int OwnedQuantity(int itemId);

class EvolutionMaterialView : public ComponentBase {
    ENGINE_COMPONENT(EvolutionMaterialView)

    static constexpr const char* QuantityFormat = "×{0}";

    EvolutionMaterialView() = default;
    // A clone copies the template's parts only.
    EvolutionMaterialView(const EvolutionMaterialView& other)
        : ComponentBase(other), image(other.image), button(other.button), textQuantity(other.textQuantity),
          textName(other.textName) {}

    // Set in the template; the image's active state is the cell's visibility.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> textQuantity;
    engine::Ref<engine::Text> textName;

    engine::Event<EvolutionMaterialView*> OnButtonClicked;

    void SetData(std::shared_ptr<const Item> item);
    void Refresh();
    void OnClickEvent();

    bool Visible() const;
    void SetVisible(bool visible);
    int Quantity() const { return recordQuantity; }
    void SetQuantity(int quantity);
    std::string Name() const;
    void SetName(const std::string& name);
    const std::shared_ptr<const Item>& RecordItem() const { return recordItem; }
    bool ForeverDisplayable() const { return foreverDisplayable; }
    void SetForeverDisplayable(bool value);

private:
    std::shared_ptr<const Item> recordItem;
    int recordQuantity = 0;
    bool foreverDisplayable = false;
};

}  // namespace game
