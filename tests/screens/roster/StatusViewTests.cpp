// The status panel as a player reads it: the numbers of the four gauges and the rows, the scales of
// the move speed (x 50) and the distances (x 500), the attack type from the abilities, the attribute
// row and the icons of special effects and abilities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/TooltipTrigger.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/RosterWidgets.h"
#include "screens/roster/StatusView.h"
#include "ui/TextPictograph.h"

namespace {

using game::AbilityTargetType;
using game::AbilityType;
using game::EnemyAttributeType;
using game::StatusView;

// Each test gets a fresh engine and a fresh panel, drives it through Reload with a hand-filled
// ViewData, and then reads the resulting texts, active flags and anchors back from the view's own
// fields.
class StatusPanel : public testing::Test {
protected:
    void SetUp() override {
        root = engine::GameObject::CreateUI("Panel");
        view = game::RosterWidgets::BuildStatusView(root->transform());
        // A fatal failure in SetUp keeps the test body from running, so the tests use view without
        // checking it again.
        ASSERT_NE(view, nullptr);
    }

    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
    // Tests the whole parent chain: an object whose own flag is on still counts as hidden under an
    // inactive parent. A null reference counts as hidden too, so only a positive expectation
    // proves that the object exists.
    static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::Image>& g) { return g && g->gameObject()->activeInHierarchy(); }
    // The right anchor of the bar is its fill as a share of the parent's width: 0.25 is a quarter
    // full. The gauge and its bar must exist, as nothing is checked here.
    static float BarEnd(const engine::Ref<game::StatusGaugeView>& gauge) {
        return gauge->barImage->gameObject()->rectTransform()->anchorMax.x;
    }
    // Counts the icons on screen rather than the length of the list, because the view keeps
    // surplus icons in its list and only hides them.
    static int ShownIcons(const std::vector<engine::Ref<engine::Image>>& icons) {
        int count = 0;
        for (const auto& icon : icons) count += icon && icon->gameObject()->activeInHierarchy() ? 1 : 0;
        return count;
    }

    // Constructed with the fixture, so it is there before SetUp creates the first object and
    // outlives the test body.
    engine::Engine engine;
    // A plain pointer that the fixture never deletes. The last test destroys the object itself,
    // after which neither root nor view may be used.
    engine::GameObject* root = nullptr;
    StatusView* view = nullptr;
};

// ---- numbers, scales and the attack type, for followers and enemies

struct NumbersCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters and digits.
    const char* name;
    bool isFollower;
    std::vector<AbilityType> abilities;
    // Unscaled, as the caller supplies it: 1.2 is shown as 60.
    float moveDistancePerSecond;
    // Unscaled as well. The two attack ranges reach the text only when the unit has a distant
    // attack.
    float detectableDistance, minAttackRange, maxAttackRange;
    float attackCooldownSeconds;
    const char* moveText;
    // The detection distance alone, as in "150", or followed by the attack range for a distant
    // attack: 0.5, 0.1 and 0.7 give "250(50~350)".
    const char* rangeText;
    // Chooses which of two alternative titles is expected; the other one must then be hidden.
    bool distanceTitle;
    // Combines two independent questions, distant or not and area or single. With no abilities at
    // all the result is the plain single attack.
    const char* attackType;
    // Carries no trailing zeros: 2 is shown as "2" and 3.25 as "3.25".
    const char* cooldownText;
};

// Found by GoogleTest through the parameter's namespace, so a failing case is reported by name
// rather than as a dump of bytes.
void PrintTo(const NumbersCase& c, std::ostream* out) { *out << c.name; }

class StatusNumbers : public StatusPanel, public testing::WithParamInterface<NumbersCase> {};

TEST_P(StatusNumbers, ShowScaledNumbersAndTheAttackType) {
    const NumbersCase& c = GetParam();
    // The row flags keep their defaults here, and the same rows are expected to be filled for
    // followers and enemies.
    StatusView::ViewData data(c.isFollower);
    data.HP.Value = 1234;
    data.MaxPower.Value = 56;
    data.MoveDistancePerSecond.Value = c.moveDistancePerSecond;
    data.DispatchCooldownSeconds.Value = 2.5f;
    data.KnockbackCount = 3;
    data.AttackCooldownSeconds = c.attackCooldownSeconds;
    data.DispatchCost = 150;
    data.DetectableDistance = c.detectableDistance;
    data.MinAttackRange = c.minAttackRange;
    data.MaxAttackRange = c.maxAttackRange;
    for (AbilityType type : c.abilities) data.Abilities.emplace_back(type);

    view->Reload(data);

    EXPECT_EQ(TextOf(view->hpGaugeView->valueText), "1234");
    EXPECT_EQ(TextOf(view->maxPowerGaugeView->valueText), "56");
    EXPECT_EQ(TextOf(view->moveDistancePerSecondGaugeView->valueText), c.moveText);
    EXPECT_EQ(TextOf(view->dispatchCooldownSecondsGaugeView->valueText), "2.5");
    EXPECT_EQ(TextOf(view->knockbackCountValueText), "3");
    EXPECT_EQ(TextOf(view->attackCooldownSecondsValueText), c.cooldownText);
    EXPECT_EQ(TextOf(view->dispatchCostValueText), "150");
    EXPECT_EQ(TextOf(view->detectableDistanceValueText), c.rangeText);
    EXPECT_EQ(Shown(view->detectableDistanceDistanceTitle), c.distanceTitle);
    // Checked together with the line above, so a panel showing both titles or neither fails.
    EXPECT_EQ(Shown(view->detectableDistanceSingleTitle), !c.distanceTitle);
    EXPECT_EQ(TextOf(view->attackTypeText), c.attackType);
    // The caller's data is never scaled.
    EXPECT_EQ(data.MoveDistancePerSecond.Value, c.moveDistancePerSecond);
    // Compared exactly, without a tolerance, since the value must be untouched and not merely
    // close.
    EXPECT_EQ(data.DetectableDistance, c.detectableDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Units, StatusNumbers,
    testing::Values(
        NumbersCase{"FollowerSingle", true, {AbilityType::SingleAttack}, 1.2f, 0.3f, 0, 0.3f, 1.5f, "60", "150", false,
                    "単体攻撃", "1.5"},
        NumbersCase{"FollowerWithoutAbilities", true, {}, 0.5f, 0.5f, 0, 0, 2, "25", "250", false, "単体攻撃", "2"},
        NumbersCase{"FollowerArea", true, {AbilityType::RangeAttack}, 1, 0.25f, 0, 0.25f, 0.8f, "50", "125", false,
                    "範囲攻撃", "0.8"},
        NumbersCase{"FollowerDistantArea", true, {AbilityType::DistantAttack, AbilityType::RangeAttack}, 0.6f, 0.5f,
                    0.1f, 0.7f, 3.25f, "30", "250(50~350)", true, "遠方範囲攻撃", "3.25"},
        NumbersCase{"EnemyDistantSingle", false, {AbilityType::Limitation, AbilityType::DistantAttack}, 0.4f, 0.6f,
                    0.2f, 0.9f, 1, "20", "300(100~450)", true, "遠方単体攻撃", "1"},
        // Unreleased or unknown entries still count for the attack type.
        NumbersCase{"EnemyAreaAmongOthers", false, {AbilityType::Dive, AbilityType::RangeAttack}, 2, 0.01f, 0, 0.01f,
                    0.1f, "100", "5", false, "範囲攻撃", "0.1"}),
    [](const testing::TestParamInfo<NumbersCase>& info) { return info.param.name; });

// Guards against scaling that accumulates in the view or in the data: applied twice, 1.2 would
// read 3000 instead of 60, and 0.5 would read 125000 instead of 250.
TEST_F(StatusPanel, ReloadingTheSameDataShowsTheSameNumbers) {
    StatusView::ViewData data(true);
    data.MoveDistancePerSecond.Value = 1.2f;
    data.DetectableDistance = 0.5f;
    view->Reload(data);
    view->Reload(data);
    EXPECT_EQ(TextOf(view->moveDistancePerSecondGaugeView->valueText), "60");
    EXPECT_EQ(TextOf(view->detectableDistanceValueText), "250");
}

TEST_F(StatusPanel, HiddenRowsAndTheEnemyAttribute) {
    StatusView::ViewData enemy(false);
    // Gauges carry the flag inside their own value, while the plain rows below have separate flags
    // on the data.
    enemy.DispatchCooldownSeconds.Visible = false;
    enemy.DispatchCostVisible = false;
    enemy.KnockbackCountVisible = false;
    enemy.AttackCooldownSecondsVisible = false;
    enemy.DetectableDistanceVisible = false;
    enemy.AttackTypeVisible = false;
    enemy.AttributesVisible = true;
    // Two attributes are given, but the row is expected to name just the first.
    enemy.AttributeTypes = {EnemyAttributeType::Heaven, EnemyAttributeType::Abyss};
    view->Reload(enemy);

    EXPECT_FALSE(Shown(view->dispatchCooldownSecondsGaugeView->viewRoot));
    // A gauge whose flag was left alone stays visible, so hiding one does not hide its neighbours.
    EXPECT_TRUE(Shown(view->hpGaugeView->viewRoot));
    // The list holds pointers to the view's references, which lets the failure message print the
    // name of the row concerned.
    for (const auto* row : {&view->dispatchCostViewRoot, &view->knockbackCountViewRoot,
                            &view->attackCooldownSecondsViewRoot, &view->detectableDistanceViewRoot,
                            &view->attackTypeViewRoot})
        EXPECT_FALSE(Shown(*row)) << (*row)->name;
    EXPECT_TRUE(Shown(view->attributeViewRoot));
    EXPECT_TRUE(Shown(view->attributeSpace));
    EXPECT_EQ(TextOf(view->attributeText), game::EnemyAttributeTypeSupplement::ToLocalizedString(EnemyAttributeType::Heaven));
    EXPECT_TRUE(Shown(view->attributeIconImage));

    // An empty list does not hide the row: it then reads as the normal attribute, without an icon.
    enemy.AttributeTypes.clear();
    view->Reload(enemy);
    EXPECT_EQ(TextOf(view->attributeText), "ノーマル");
    EXPECT_FALSE(Shown(view->attributeIconImage));

    // A follower's data leaves the attribute row out.
    view->Reload(StatusView::ViewData(true));
    EXPECT_FALSE(Shown(view->attributeViewRoot));
    EXPECT_FALSE(Shown(view->attributeSpace));
    // The cost row was hidden by the enemy's data, so this shows that a later reload turns rows
    // back on.
    EXPECT_TRUE(Shown(view->dispatchCostViewRoot));
}

// ---- the gauges

TEST_F(StatusPanel, GaugesFillToTheirShareWithASliverAtZeroAndShowTheCorrectedValue) {
    // Limits are read from the gauges, so the fill expectations do not repeat them as numbers.
    const float max = view->hpGaugeView->maxValue;
    StatusView::ViewData data(true);
    // Three times the limit must stop at a full bar, not run past its frame.
    data.HP.Value = max * 3;
    // Zero still leaves a bar of 0.01, so the gauge never looks absent.
    data.MaxPower.Value = 0;
    // A quarter of the limit gives an anchor of 0.25. The text "15" expected below also fixes this
    // gauge's limit at 60.
    data.DispatchCooldownSeconds.Value = view->dispatchCooldownSecondsGaugeView->maxValue / 4;
    data.DispatchCooldownSeconds.CorrectedValueVisible = true;
    // Printed in brackets after the main value and tinted like the shadow bar, whose red of 0.30
    // becomes 76.5 of 255, rounded to 77 or 4D.
    data.DispatchCooldownSeconds.CorrectedValue = 7.5f;
    view->Reload(data);

    EXPECT_FLOAT_EQ(BarEnd(view->hpGaugeView), 1.0f);
    EXPECT_FLOAT_EQ(BarEnd(view->maxPowerGaugeView), 0.01f);
    EXPECT_FLOAT_EQ(BarEnd(view->dispatchCooldownSecondsGaugeView), 0.25f);
    // Reads the object's own flag, so the result cannot come from a hidden parent. Without a
    // corrected value the shadow bar is off.
    EXPECT_FALSE(view->hpGaugeView->barShadowImage->gameObject()->activeSelf());
    EXPECT_TRUE(view->dispatchCooldownSecondsGaugeView->barShadowImage->gameObject()->activeSelf());
    // The shadow bar's colour (0.30, 0.75, 0.95) as RRGGBB.
    EXPECT_EQ(TextOf(view->dispatchCooldownSecondsGaugeView->valueText), "15<color=#4DBFF2>(7.5)</color>");
    // The texts are compared with the bar itself, so a new gauge colour needs no change here as
    // long as all three still match.
    EXPECT_EQ(view->hpGaugeView->valueText->color, view->hpGaugeView->barImage->color);
    EXPECT_EQ(view->hpGaugeView->unitText->color, view->hpGaugeView->barImage->color);
}

// ---- special effects and abilities

TEST_F(StatusPanel, SpecialEffectTargetsFollowTheTargetTypes) {
    struct Case {
        const char* name;
        bool isFollower;
        std::vector<AbilityType> abilities;
        // Empty means no restriction. The caption then depends on the abilities: an upgrade for
        // all allies names the allies, even when an effect on opponents comes first in the list.
        std::vector<AbilityTargetType> targets;
        const char* caption;  // none: the target icons
        // Read only when there is no caption.
        int targetIcons;
    };
    // Order matters at the end: the case with two target icons must run directly before the one
    // with a single icon, or the final check on the kept icon loses its meaning.
    const Case cases[] = {
        {"AllAlliesForAFollower", true, {AbilityType::AttackAllUpgrade}, {}, "すべての仲間", 0},
        {"AllAlliesForAnEnemy", false, {AbilityType::TargetStopMove, AbilityType::AttackAllUpgrade}, {}, "すべての仲間", 0},
        {"AllOpponents", true, {AbilityType::TargetStopMove}, {}, "すべての相手", 0},
        {"AttributedOnly", true, {AbilityType::TargetStopMove}, {AbilityTargetType::AttributedOnly}, "ノーマル以外のすべての敵", 0},
        {"UnattributedOnly", false, {AbilityType::TargetBlown}, {AbilityTargetType::UnattributedOnly}, "ノーマル", 0},
        {"TwoAttributes", true, {AbilityType::TargetStopMove},
         {AbilityTargetType::GorgeousOnly, AbilityTargetType::HeavenOnly}, nullptr, 2},
        {"OneAttribute", true, {AbilityType::TargetStopMove}, {AbilityTargetType::MetalsOnly}, nullptr, 1},
    };
    // All cases reload the same view, so a caption or icon left over from the previous case would
    // show up as a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusView::ViewData data(c.isFollower);
        data.AbilityVisible = true;
        for (AbilityType type : c.abilities) data.Abilities.emplace_back(type);
        data.AbilityTargetTypes = c.targets;
        view->Reload(data);
        EXPECT_TRUE(Shown(view->specialEffectWindow));
        const bool byCaption = c.caption != nullptr;
        EXPECT_EQ(Shown(view->specialEffectTargetAttributeNameText->gameObject()), byCaption);
        // Needed because comparing a string with a null caption would be undefined behaviour.
        if (byCaption) {
            EXPECT_EQ(TextOf(view->specialEffectTargetAttributeNameText), c.caption);
        }
        EXPECT_EQ(Shown(view->specialEffectTargetIconRoot), !byCaption);
        if (!byCaption) {
            EXPECT_EQ(ShownIcons(view->SpecialEffectTargetIconImages()), c.targetIcons);
        }
        // Holds because each ability used in these cases is a special effect; an ordinary ability
        // added to a case would break the count.
        EXPECT_EQ(ShownIcons(view->SpecialEffectIconImages()), static_cast<int>(c.abilities.size()));
    }
    // The last reload had one target: the second icon made before is hidden, not destroyed.
    EXPECT_EQ(view->SpecialEffectTargetIconImages().size(), 2u);
}

TEST_F(StatusPanel, OnlyReleasedAbilitiesAreListedWithTheirTooltips) {
    game::FollowerAbility critical;
    critical.ability_type = AbilityType::Critical;
    // Only the first value is set, so the tooltip is expected to be built from 30, 0, 0, 0. An
    // entry made from a type alone passes no values at all.
    critical.value_1 = 30;
    StatusView::ViewData data(true);
    data.AbilityVisible = true;
    data.AbilityTargetTypes = {AbilityTargetType::HeavenOnly};
    // Mixes both kinds with entries to be dropped. Critical is second among the shown abilities,
    // and advantage, last of the five, is first among the special effects.
    data.Abilities = {StatusView::AbilityData(AbilityType::SingleAttack), StatusView::AbilityData(critical),
                      StatusView::AbilityData(AbilityType::Dive), StatusView::AbilityData(static_cast<AbilityType>(999)),
                      StatusView::AbilityData(AbilityType::Advantage)};
    view->Reload(data);

    // Single attack and critical are abilities, advantage a special effect; the unreleased dive and the
    // unknown type are dropped.
    ASSERT_EQ(ShownIcons(view->AbilityIconImages()), 2);
    // Fatal, like the check above, because the lines below index into these lists.
    ASSERT_EQ(ShownIcons(view->SpecialEffectIconImages()), 1);
    auto* tooltip = view->AbilityIconImages()[1]->GetComponent<game::TooltipTrigger>();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->Title(), game::AbilityTypeSupplement::GetName(AbilityType::Critical));
    // An ordinary ability's description gets no target types, whereas the special effect's
    // description below includes them.
    EXPECT_EQ(tooltip->Message(), game::AbilityTypeSupplement::GetDescription(
                                      AbilityType::Critical, std::vector<int>{30, 0, 0, 0}, true, std::nullopt));
    EXPECT_TRUE(view->AbilityIconImages()[1]->raycastTarget);
    auto* effectTooltip = view->SpecialEffectIconImages()[0]->GetComponent<game::TooltipTrigger>();
    ASSERT_NE(effectTooltip, nullptr);
    EXPECT_EQ(effectTooltip->Message(),
              game::AbilityTypeSupplement::GetDescription(AbilityType::Advantage, std::nullopt, true,
                                                          std::vector<AbilityTargetType>{AbilityTargetType::HeavenOnly}));
    auto* targetTooltip = view->SpecialEffectTargetIconImages()[0]->GetComponent<game::TooltipTrigger>();
    ASSERT_NE(targetTooltip, nullptr);
    // The target type is titled with the name of the matching enemy attribute.
    EXPECT_EQ(targetTooltip->Title(), game::EnemyAttributeTypeSupplement::ToLocalizedString(EnemyAttributeType::Heaven));

    // Fewer entries later: the surplus icons are hidden.
    data.Abilities = {StatusView::AbilityData(AbilityType::SingleAttack)};
    view->Reload(data);
    EXPECT_EQ(ShownIcons(view->AbilityIconImages()), 1);
    // The second icon stays in the list for reuse, so the size is still two while one is shown.
    EXPECT_EQ(view->AbilityIconImages().size(), 2u);
    // The target types are still set, but without a special effect they do not keep the window
    // open.
    EXPECT_FALSE(Shown(view->specialEffectWindow));

    // Shown area, nothing released: both windows hidden.
    data.Abilities = {StatusView::AbilityData(AbilityType::Dive)};
    view->Reload(data);
    // The area follows its flag alone, while each window inside also needs at least one released
    // entry.
    EXPECT_TRUE(Shown(view->abilityViewRoot));
    EXPECT_FALSE(Shown(view->abilityWindow));
    EXPECT_FALSE(Shown(view->specialEffectWindow));

    data.AbilityVisible = false;
    view->Reload(data);
    EXPECT_FALSE(Shown(view->abilityViewRoot));
}

// ---- the rarity labels

TEST_F(StatusPanel, TheRarityLabelsShowOnlyTheRarityGivenAndNoneOutsideOneToFive) {
    game::RarityTexts* rarity = game::RosterWidgets::AddRarityTexts(root, game::TextStyle{});
    ASSERT_NE(rarity, nullptr);
    // Returns the numbers of all visible labels, so two labels shown at once are caught as well.
    // The references are looked up anew on each call.
    const auto shown = [rarity] {
        std::vector<int> labels;
        const engine::Ref<engine::GameObject>* all[] = {&rarity->rarity1, &rarity->rarity2, &rarity->rarity3,
                                                        &rarity->rarity4, &rarity->rarity5};
        for (int i = 0; i < 5; ++i)
            if (Shown(*all[i])) labels.push_back(i + 1);
        return labels;
    };
    // One after the other on the same labels, as a reused cell reloads them: a rarity outside the five
    // leaves no label of the one before.
    const std::pair<int, std::vector<int>> steps[] = {{3, {3}}, {0, {}}, {5, {5}}, {6, {}}, {1, {1}}, {-1, {}}};
    // Each valid rarity is followed by one outside the range, on both sides of it: 3 then 0, 5
    // then 6, 1 then -1.
    for (const auto& [value, expected] : steps) {
        SCOPED_TRACE(value);
        rarity->Reload(value);
        EXPECT_EQ(shown(), expected);
    }
}

}  // namespace

// ---- the icons' references

// Each built-in icon is referenced once by the panel however often it is drawn, and released with it.
TEST_F(StatusPanel, IconsAreReferencedOnceAndReleasedWithThePanel) {
    StatusView::ViewData data(false);
    data.AttributesVisible = true;
    data.AttributeTypes = {EnemyAttributeType::Heaven};
    data.AbilityVisible = true;
    data.Abilities = {StatusView::AbilityData(AbilityType::TargetStopMove), StatusView::AbilityData(AbilityType::Critical)};
    data.AbilityTargetTypes = {AbilityTargetType::GorgeousOnly, AbilityTargetType::HeavenOnly};
    using game::AssetURI;
    // Four addresses cover five icons, because the heaven target draws the same picture as the
    // heaven attribute. Target types are passed as numbers into the attribute icon's address.
    const std::vector<std::string> uris = {
        AssetURI::Textures::AttributeIcon_Icon_Attribute_Arg0(static_cast<int>(EnemyAttributeType::Heaven)),
        AssetURI::Textures::AttributeIcon_Icon_Attribute_Arg0(static_cast<int>(AbilityTargetType::GorgeousOnly)),
        AssetURI::Textures::AbilityIcon_Icon_Ability_Arg0(static_cast<int>(AbilityType::TargetStopMove)),
        AssetURI::Textures::AbilityIcon_Icon_Ability_Arg0(static_cast<int>(AbilityType::Critical)),
    };
    // An address without a loader counts as 0, so released and never loaded look alike here. The
    // checks for 1 during the draws are what give the final zeros their meaning.
    const auto counts = [&uris] {
        std::vector<int> result;
        for (const std::string& uri : uris) {
            auto loader = game::Asset::FindLoader(uri);
            result.push_back(loader ? loader->ReferenceCount() : 0);
        }
        return result;
    };
    // With a reference taken on every draw, the second and third rounds would read 2 and 3.
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(draw);
        view->Reload(data);
        // The heaven icon serves the attribute row and a target icon: still one reference.
        EXPECT_EQ(counts(), std::vector<int>(uris.size(), 1));
    }
    // A reference count alone does not show that a picture arrived, so the sprite is checked too,
    // while the view still exists.
    ASSERT_TRUE(view->SpecialEffectIconImages()[0]->sprite);

    // Destroys at once rather than at a later step, so the counts can be read on the next line.
    // They depend only on the addresses, not on the view.
    engine::DestroyImmediate(root);
    EXPECT_EQ(counts(), std::vector<int>(uris.size(), 0));
}
