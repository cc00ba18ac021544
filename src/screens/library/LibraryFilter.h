#pragma once
// The filters of the library list. The settings live as long as the screen; each criterion keeps the
// entries that match one of its enabled values, the criteria combine with AND, and a criterion with
// nothing enabled keeps everything. A tab's filter button opens its panel, whose toggles change the
// settings at once; the panel's OK closes it and reruns that tab's filter.
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/library/LibraryData.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

namespace game {

// The target filter's values: Normal for unattributed targets, then the five attributes.
enum class NormalAddAbilityTargetType : int { NormalOnly = 0, GorgeousOnly, HeraklesOnly, HeavenOnly, AbyssOnly, MetalsOnly };
enum class NormalAddEnemyAttributeType : int { Normal = 0, Gorgeous, Herakles, Heaven, Abyss, Metals };

class FollowerFilterSettings {
public:
    engine::Event<> OnChanged;
    std::set<Rarity> rarities;
    std::set<AbilityType> abilities;
    std::set<NormalAddAbilityTargetType> targetTypes;

    void ActionChangedCallback() { OnChanged(); }
    std::vector<Rarity> GetEnabledRarities() const { return {rarities.begin(), rarities.end()}; }
    std::vector<AbilityType> GetEnabledAbilities() const { return {abilities.begin(), abilities.end()}; }
    std::vector<NormalAddAbilityTargetType> GetEnabledFilterTargetTypes() const {
        return {targetTypes.begin(), targetTypes.end()};
    }
    // A follower aimed at every attributed enemy passes only with all six values enabled; otherwise
    // one of its targets must map to an enabled value.
    bool IsAbilityTargetSelectCheck(const std::vector<FollowerTargetAttribute>& targets) const;
};

class EnemyFilterSettings {
public:
    engine::Event<> OnChanged;
    std::set<NormalAddEnemyAttributeType> attributeTypes;

    void ActionChangedCallback() { OnChanged(); }
    std::vector<NormalAddEnemyAttributeType> GetEnabledAttributeTypes() const {
        return {attributeTypes.begin(), attributeTypes.end()};
    }
    // An enemy without attributes passes when Normal is enabled; otherwise one of its attributes must
    // be enabled.
    bool IsEnemyAttributeSelectCheck(const std::vector<EnemyAttribute>& attributes) const;
};

// A filter button and its panel of toggles; each toggle stands for one value of one criterion.
class LibraryFilterPanel : public ComponentBase {
    ENGINE_COMPONENT(LibraryFilterPanel)

public:
    enum class Criterion { Rarity, Ability, Target, EnemyAttribute };
    struct Item {
        engine::Ref<engine::Toggle> toggle;
        Criterion criterion{};
        int value = 0;
    };

    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> okButton;
    std::vector<Item> items;

    void InitializeFollower(std::shared_ptr<FollowerFilterSettings> settings);
    void InitializeEnemy(std::shared_ptr<EnemyFilterSettings> settings);

private:
    void Hook();
    void Open();
    void Apply(const Item& item, bool isOn);
    std::shared_ptr<FollowerFilterSettings> follower_;
    std::shared_ptr<EnemyFilterSettings> enemy_;
    bool hooked_ = false;
};

class LibraryListFilterController : public ComponentBase {
    ENGINE_COMPONENT(LibraryListFilterController)

public:
    engine::Ref<LibraryFilterPanel> followerFilterUI;
    engine::Ref<LibraryFilterPanel> enemyFilterUI;
    SharedLibraryDataList followerLibraryDataList = std::make_shared<LibraryDataList>();
    SharedLibraryDataList enemyLibraryDataList = std::make_shared<LibraryDataList>();
    SharedLibraryDataList originFollowerLibraryDataList = std::make_shared<LibraryDataList>();
    SharedLibraryDataList originEnemyLibraryDataList = std::make_shared<LibraryDataList>();
    std::function<void(bool isFollower, SharedLibraryDataList result)> OnFilterChangeCallback = [](bool, SharedLibraryDataList) {};

    void Init(std::function<void(bool, SharedLibraryDataList)> filterChangeCallback);
    // Both filters run at once.
    void ChangeAction();
    void ChangeFilter(int index);
    void SetFollowerData(SharedLibraryDataList list) { originFollowerLibraryDataList = std::move(list); }
    void SetEnemyData(SharedLibraryDataList list) { originEnemyLibraryDataList = std::move(list); }

    const FollowerFilterSettings* FollowerSettings() const { return followerSettings_.get(); }
    const EnemyFilterSettings* EnemySettings() const { return enemySettings_.get(); }

    // The filters on a list: the origin list itself when no criterion is active, else a new list in
    // the origin's order.
    static SharedLibraryDataList FilterFollowers(const SharedLibraryDataList& origin, const FollowerFilterSettings& settings);
    static SharedLibraryDataList FilterEnemies(const SharedLibraryDataList& origin, const EnemyFilterSettings& settings);

private:
    void RunFollowerFilter();
    void RunEnemyFilter();
    std::shared_ptr<FollowerFilterSettings> followerSettings_;
    std::shared_ptr<EnemyFilterSettings> enemySettings_;
};

}  // namespace game
