#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/Asset.h"
#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"
#include "screens/roster/StatusGaugeView.h"

namespace game {

// The status panel of one follower or enemy: four gauges (hit points, strongest attack, move
// distance per second shown x 50, seconds between dispatches), the rows of knockbacks, attack
// interval, cost, range (distances shown x 500) and attack type, the attribute row and the ability
// area with its special-effect and ability icons. A pure view: the caller fills a ViewData from the
// records and hands it to Reload, which works on a copy, so reloading with the same data shows the
// same numbers.
//
// The panel is used by the character detail box and by other screens' layouts (the stage select's
// enemy detail, the library); RosterWidgets::BuildStatusView places one.
class StatusView : public ComponentBase {
    ENGINE_COMPONENT(StatusView)

    // One ability or special effect: its type and the four values of its row (none without a row,
    // which gives the type's fixed description).
    struct AbilityData {
        game::AbilityType AbilityType{};
        std::optional<std::vector<int>> Values;

        explicit AbilityData(game::AbilityType type) : AbilityType(type) {}
        explicit AbilityData(const FollowerAbility& row);
        explicit AbilityData(const EnemyAbility& row);
        AbilityData Clone() const { return *this; }
    };

    // What the panel shows; built by the caller, never changed by the view.
    struct ViewData {
        explicit ViewData(bool isFollower) : IsFollower(isFollower) {}

        bool IsFollower;
        StatusGaugeView::ViewData HP;
        StatusGaugeView::ViewData MaxPower;
        StatusGaugeView::ViewData MoveDistancePerSecond;
        StatusGaugeView::ViewData DispatchCooldownSeconds;
        int KnockbackCount = 0;
        bool KnockbackCountVisible = true;
        float AttackCooldownSeconds = 0;
        bool AttackCooldownSecondsVisible = true;
        int DispatchCost = 0;
        bool DispatchCostVisible = true;
        float DetectableDistance = 0;
        float MinAttackRange = 0;
        float MaxAttackRange = 0;
        bool DetectableDistanceVisible = true;
        bool AttackTypeVisible = true;
        bool AttributesVisible = false;
        std::vector<EnemyAttributeType> AttributeTypes;
        bool AbilityVisible = false;
        std::vector<AbilityData> Abilities;
        std::vector<AbilityTargetType> AbilityTargetTypes;

        // A deep copy.
        ViewData Clone() const { return *this; }
    };

    // How the panel scales the raw numbers it is given.
    static constexpr float MoveDistanceMagnification = 50;
    static constexpr float DistanceMagnification = 500;

    static constexpr const char* RangeAttackText = "範囲攻撃";
    static constexpr const char* DistantRangeAttackText = "遠方範囲攻撃";
    static constexpr const char* SingleAttackText = "単体攻撃";
    static constexpr const char* DistantSingleAttackText = "遠方単体攻撃";
    static constexpr const char* NoAttributeText = "ノーマル";
    static constexpr const char* AllAlliesText = "すべての仲間";
    static constexpr const char* AllOpponentsText = "すべての相手";
    static constexpr const char* AllAttributedEnemiesText = "ノーマル以外のすべての敵";
    static constexpr const char* UnattributedText = "ノーマル";

    // All set in the layout.
    engine::Ref<StatusGaugeView> hpGaugeView;
    engine::Ref<StatusGaugeView> maxPowerGaugeView;
    engine::Ref<StatusGaugeView> moveDistancePerSecondGaugeView;
    engine::Ref<StatusGaugeView> dispatchCooldownSecondsGaugeView;
    engine::Ref<engine::GameObject> knockbackCountViewRoot;
    engine::Ref<engine::Text> knockbackCountValueText;
    engine::Ref<engine::GameObject> attackCooldownSecondsViewRoot;
    engine::Ref<engine::Text> attackCooldownSecondsValueText;
    engine::Ref<engine::GameObject> dispatchCostViewRoot;
    engine::Ref<engine::Text> dispatchCostValueText;
    engine::Ref<engine::GameObject> detectableDistanceViewRoot;
    engine::Ref<engine::Text> detectableDistanceValueText;
    // The caption of a unit without a distant attack, and that of one with it.
    engine::Ref<engine::GameObject> detectableDistanceSingleTitle;
    engine::Ref<engine::GameObject> detectableDistanceDistanceTitle;
    engine::Ref<engine::GameObject> attackTypeViewRoot;
    engine::Ref<engine::Text> attackTypeText;
    engine::Ref<engine::GameObject> attributeViewRoot;
    engine::Ref<engine::Image> attributeIconImage;
    engine::Ref<engine::Text> attributeText;
    engine::Ref<engine::GameObject> attributeSpace;
    engine::Ref<engine::GameObject> abilityViewRoot;
    engine::Ref<engine::GameObject> specialEffectWindow;
    engine::Ref<engine::GameObject> specialEffectTargetIconRoot;
    engine::Ref<engine::Image> originalSpecialEffectTargetIconImage;
    engine::Ref<engine::Text> specialEffectTargetAttributeNameText;
    engine::Ref<engine::Image> originalSpecialEffectIconImage;
    engine::Ref<engine::GameObject> abilityWindow;
    engine::Ref<engine::Image> originalAbilityIconImage;

    // Fills the whole panel from a copy of the data; initialises the view on first use.
    void Reload(const ViewData& viewData);
    // Hides the three icon templates and starts the three icon lists empty.
    void Initialize();

    // The image takes touches and shows a tooltip with that title, message and icon while held.
    static void SetTooltip(engine::Image* image, const std::string& title, const std::string& message,
                           std::shared_ptr<engine::Sprite> iconSprite);

    // The icons made from the templates, in use first, surplus ones hidden (never destroyed).
    const std::vector<engine::Ref<engine::Image>>& SpecialEffectTargetIconImages() const {
        return specialEffectTargetIconImageList;
    }
    const std::vector<engine::Ref<engine::Image>>& SpecialEffectIconImages() const { return specialEffectIconImageList; }
    const std::vector<engine::Ref<engine::Image>>& AbilityIconImages() const { return abilityIconImageList; }

protected:
    // Releases the icons the panel holds.
    void OnDestroy() override;

private:
    static void SetRow(engine::GameObject* root, engine::Text* text, bool visible, const std::string& value);
    void ReloadAbilities(const ViewData& data);
    // The i-th icon of a list: the one made before, or a new copy of the template under its parent.
    static engine::Image* IconAt(std::vector<engine::Ref<engine::Image>>& list, size_t index,
                                 engine::Image* original);
    static void HideFrom(std::vector<engine::Ref<engine::Image>>& list, size_t count);
    // The icon's sprite; the first use of a URI takes the panel's one reference on it, later draws reuse it.
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& uri);

    bool hasInitialized = false;
    std::vector<engine::Ref<engine::Image>> specialEffectTargetIconImageList;
    std::vector<engine::Ref<engine::Image>> specialEffectIconImageList;
    std::vector<engine::Ref<engine::Image>> abilityIconImageList;
    // The loader of each icon URI the panel holds one reference on, released in OnDestroy.
    std::map<std::string, std::shared_ptr<Asset::AssetLoader>> heldIconLoaders;
};

}  // namespace game
