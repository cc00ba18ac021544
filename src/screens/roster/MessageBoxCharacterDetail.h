#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "screens/roster/PowerUpEffect.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/StatusView.h"
#include "ui/MessageBoxSimple.h"
#include "ui/UIBuilder.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game {

// The character detail box: one follower (portrait, name as the title, description as the message,
// level and plus, rarity, status panel, one tab per evolution step) or one facility (name,
// description, level and plus), with the power-up, evolution and library buttons. It shows a
// ViewData and shows each of its parts exactly when the part's flag is set. Its buttons only run the
// callbacks of the data; MessageBoxCharacterDetailHelper builds the data of followers and facilities
// from the records and answers them, and screens that show something else (an enemy) fill it
// directly:
//
//   auto* box = MessageBoxManager::Instance()->Create<MessageBoxCharacterDetail>();
//   box->Reload(data, ViewFlags::Status | ViewFlags::StrengthRate, 0);
//   MessageBoxManager::Instance()->Show(box);
class MessageBoxCharacterDetail : public MessageBoxSimple {
    ENGINE_COMPONENT(MessageBoxCharacterDetail)

    // The parts of the box; a part is shown exactly when its bit is set.
    enum class ViewFlags : int {
        None = 0,
        Status = 1,
        Level = 2,
        StrengthRate = 4,
        Rarity = 8,
        PowerUpButton = 16,
        Tribes = 32,
        EvolutionButton = 64,
        libraryButton = 128,
        FixedLevelLabel = 256,
    };
    static constexpr ViewFlags DefaultFlags = ViewFlags::Status;

    // One evolution-step tab: the step's thumbnail and what selecting the tab does.
    struct TribeViewData {
        std::shared_ptr<engine::Sprite> IconSprite;
        std::function<void()> OnClickButton;
        TribeViewData Clone() const { return *this; }
    };

    // What the box shows.
    struct ViewData {
        std::shared_ptr<engine::Sprite> IconSprite;
        std::string Name;
        std::string Description;
        int Level = 0;
        int LevelPlus = 0;
        int StrengthRate = 0;
        int Rarity = 0;
        StatusView::ViewData StatusViewData{true};
        std::string PowerUpButtonLabel;
        std::string PowerUpButtonSubLabel;
        bool PowerUpButtonInteractable = false;
        std::function<void()> OnClickPowerUpButton;
        std::function<void()> OnClickEvolutionButton;
        std::function<void()> OnClickLibraryButton;
        std::vector<TribeViewData> TribeViewDatas;

        ViewData Clone() const { return *this; }
    };

    // Set in the template.
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::GameObject> rarityViewRoot;
    engine::Ref<RarityTexts> rarityView;
    engine::Ref<engine::GameObject> levelViewRoot;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> strengthRateViewRoot;
    engine::Ref<engine::Text> strengthRateText;
    engine::Ref<engine::GameObject> tribesViewRoot;
    engine::Ref<UITabController> tribeTabController;
    // The hidden template of one tab; its blueprint's root carries the tab, part 0 is the tab's image.
    engine::Ref<UIBuilder> originalTribeTabBuilder;
    engine::Ref<engine::GameObject> statusViewRoot;
    engine::Ref<StatusView> statusView;
    engine::Ref<engine::GameObject> powerUpButtonViewRoot;
    engine::Ref<engine::Button> powerUpButton;
    engine::Ref<engine::Text> powerUpButtonLabelText;
    engine::Ref<engine::Text> powerUpButtonSubLabelText;
    engine::Ref<engine::Button> evolutionButton;
    engine::Ref<engine::Button> libraryButton;
    engine::Ref<engine::GameObject> fixedLevelLabel;
    engine::Ref<PowerUpEffect> powerUpEffectTemplate;

    // The base creation (the cancel button), the three buttons bound to the data's callbacks, the tab
    // group initialised and followed, and a first reload of empty data with the status panel alone.
    void Created() override;

    ViewFlags CurrentViewFlags() const { return currentViewFlags; }
    void SetCurrentViewFlags(ViewFlags flags) { currentViewFlags = flags; }
    // The box's own copy of what it shows.
    const ViewData& Data() const { return data; }

    // Everything from the data, in order: flags, name, description, portrait, status, level, strength
    // rate, rarity, power-up button, the evolution and library callbacks, and last the tabs with the
    // tab at that index selected.
    void Reload(const ViewData& viewData, ViewFlags flags, int selectedTribeViewDataIndex);
    void OverrideViewFlags(ViewFlags flags);
    void OverrideName(const std::string& name);
    void OverrideDescription(const std::string& description);
    void OverrideIconSprite(std::shared_ptr<engine::Sprite> sprite);
    void OverrideStatus(const StatusView::ViewData& statusViewData);
    // "12", or "30+5" with a plus above 0.
    void OverrideLevel(int level, int plus);
    void OverrideStrengthRate(int strengthRate);
    void OverrideRarity(int rarity);
    void OverridePowerupButton(const std::string& label, const std::string& subLabel, bool interactable,
                               std::function<void()> callback);
    void OverrideEvolutionButton(std::function<void()> callback);
    void OverrideLibraryButton(std::function<void()> callback);
    // Rebuilds the step tabs from the entries, reusing the tabs built before, and switches the tab at
    // that index on (which runs its entry's action unless it is on already).
    void OverrideTribes(const std::vector<TribeViewData>& tribes, int selectedIndex);
    void SetTribeViewDataIndex(int index);
    // Plays the power-up effect over the portrait, above the box's canvas.
    void PlayPowerUpEffect();

    // An object the box keeps alive as long as it lives (the helper that answers its buttons).
    void SetOwner(std::shared_ptr<void> value) { owner = std::move(value); }

    // The tabs in use, in order.
    const std::vector<engine::Ref<UITab>>& ActiveTabs() const { return activeTabs; }

private:
    void OnTribeTabSelected(int index);

    ViewData data;
    ViewFlags currentViewFlags = DefaultFlags;
    std::vector<engine::Ref<UIBuilder>> tribeTabBuilders;
    std::vector<engine::Ref<UITab>> activeTabs;
    engine::Ref<PowerUpEffect> powerUpEffect;
    engine::Ref<engine::Canvas> canvas;
    bool canvasSearched = false;
    std::shared_ptr<void> owner;
};

constexpr MessageBoxCharacterDetail::ViewFlags operator|(MessageBoxCharacterDetail::ViewFlags a,
                                                         MessageBoxCharacterDetail::ViewFlags b) {
    return static_cast<MessageBoxCharacterDetail::ViewFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(MessageBoxCharacterDetail::ViewFlags flags, MessageBoxCharacterDetail::ViewFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace game
