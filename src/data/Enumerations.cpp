/*
 * Maps the game's enumerations to the Japanese texts, icon paths and categories shown to the
 * player. Abilities are driven by two constant tables, one for name, category and release state
 * and one for descriptions, while the smaller enumerations use switches. GetDescription picks a
 * wording by what the caller knows: with values, without them, or, for two abilities, with the
 * affected characters named. Values that have no entry mostly give an empty string instead of an
 * error.
 */
#include "data/Enumerations.h"


#include "engine/TextFormat.h"

namespace game {

namespace {

using Category = AbilityTypeSupplement::AbilityDisplayCategory;

// One row per ability. The rows marked as not released carry an empty name and the plain Ability
// category, so a caller has to ask IsReleaseAbility before showing them.
struct AbilityInfo {
    AbilityType type;
    const char* name;  // empty for the abilities not released
    Category category;
    bool released;
};

// Rows are found by their type, not by position, so their order carries no meaning. An ability
// added here as released also needs a wording in the descriptions table, or GetDescription returns
// an empty text for it.
constexpr AbilityInfo abilities[] = {
    {AbilityType::SingleAttack, "単体攻撃", Category::Ability, true},
    {AbilityType::RangeAttack, "範囲攻撃", Category::Ability, true},
    {AbilityType::DistantAttack, "遠方攻撃", Category::Ability, true},
    {AbilityType::Limitation, "ターゲット限定", Category::SpecialEffect, true},
    {AbilityType::Dive, "", Category::Ability, false},
    {AbilityType::ShockWave, "", Category::Ability, false},
    {AbilityType::Warp, "", Category::Ability, false},
    {AbilityType::Critical, "クリティカル", Category::Ability, true},
    {AbilityType::AttackAdvantage, "超ダメージ", Category::SpecialEffect, true},
    {AbilityType::TargetAttackDowngrade, "攻撃力ダウン", Category::SpecialEffect, true},
    {AbilityType::TargetStopMove, "停止", Category::SpecialEffect, true},
    {AbilityType::TargetSlowDownMoveSpeed, "動きを遅くする", Category::SpecialEffect, true},
    {AbilityType::TargetBlown, "ふっとばし", Category::SpecialEffect, true},
    {AbilityType::BarrierBreaker, "", Category::Ability, false},
    {AbilityType::RevivalBreaker, "", Category::Ability, false},
    {AbilityType::MoneyUpgrade, "魂回収量アップ", Category::Ability, true},
    {AbilityType::Metals, "メタル", Category::Ability, true},
    {AbilityType::Barrier, "", Category::Ability, false},
    {AbilityType::DefenceAdvantage, "打たれ強い", Category::SpecialEffect, true},
    {AbilityType::ReduceShockWave, "", Category::Ability, false},
    {AbilityType::BlockShockWave, "", Category::Ability, false},
    {AbilityType::Survive, "生きのこる", Category::Ability, true},
    {AbilityType::Reincarnation, "転生", Category::Ability, true},
    {AbilityType::Revival, "", Category::Ability, false},
    {AbilityType::WickedPlay, "わるあがき", Category::Ability, true},
    {AbilityType::AttackUpgrade, "攻撃力アップ", Category::Ability, true},
    {AbilityType::AttackAllUpgrade, "対象攻撃力アップ", Category::SpecialEffect, true},
    {AbilityType::AttackAllDowngrade, "対象攻撃力ダウン", Category::SpecialEffect, true},
    {AbilityType::Advantage, "めっぽう強い", Category::SpecialEffect, true},
    {AbilityType::InvalidAttackDowngrade, "攻撃力ダウン無効", Category::Ability, true},
    {AbilityType::InvalidStopMove, "停止無効", Category::Ability, true},
    {AbilityType::InvalidSlowDownMoveSpeed, "動きを遅くする無効", Category::Ability, true},
    {AbilityType::InvalidBlown, "ふっとばし無効", Category::Ability, true},
    {AbilityType::InvalidWarp, "", Category::Ability, false},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a type without a
// row. Each caller turns null into its own default.
const AbilityInfo* FindAbility(AbilityType type) {
    for (const AbilityInfo& info : abilities)
        if (info.type == type) return &info;
    return nullptr;
}

struct AbilityDescription {
    AbilityType type;
    const char* withValues;     // a .NET composite format over the ability's values
    const char* withoutValues;  // null: the same text as withValues
    // Must equal the highest placeholder index plus one: a format that uses {0}, {1} and {2} needs
    // 3. Set too low, a short value list would reach the formatter with a placeholder left
    // unfilled.
    int valuesUsed;             // how many of the values withValues formats
};

// Abilities that are not released have no row here. AttackAllUpgrade and AttackAllDowngrade have
// none either, as their wording depends on the targets and comes from the two constants below.
constexpr AbilityDescription descriptions[] = {
    {AbilityType::SingleAttack, "敵一体に対してダメージを与える", nullptr, 0},
    {AbilityType::RangeAttack, "範囲内の敵すべてにダメージを与える", nullptr, 0},
    {AbilityType::DistantAttack, "遠くから一定範囲内の敵に攻撃", nullptr, 0},
    {AbilityType::Limitation, "対象の属性にしかダメージを与えられない", nullptr, 0},
    {AbilityType::Critical,
     "{0}％の確率で敵に与えるダメージが2倍、\nめたるす属性の敵にも通常と同じダメージを与える",
     "一定確率で敵に与えるダメージが2倍、\nめたるす属性の敵にも通常と同じダメージを与える", 1},
    {AbilityType::AttackAdvantage, "対象の属性に与えるダメージが3倍", nullptr, 0},
    {AbilityType::TargetAttackDowngrade, "{0}％の確率で攻撃がヒットした敵の攻撃力を\n{1}秒間{2}％下げる",
     "一定確率で攻撃がヒットした敵の攻撃力を\n一定時間下げる", 3},
    {AbilityType::TargetStopMove, "{0}％の確率で攻撃がヒットした敵を\n{1}秒間停止させる",
     "一定確率で攻撃がヒットした敵を\n一定時間停止させる", 2},
    {AbilityType::TargetSlowDownMoveSpeed,
     "{0}％の確率で攻撃がヒットした敵を\n{1}秒間移動スピードを半分、攻撃間隔を2倍にする",
     "一定確率で攻撃がヒットした敵を一定時間\n移動スピードを半分、攻撃間隔を2倍にする", 2},
    {AbilityType::TargetBlown, "{0}％の確率で攻撃がヒットした敵を\nノックバックさせる",
     "一定確率で攻撃がヒットした敵を\nノックバックさせる", 1},
    {AbilityType::MoneyUpgrade, "自分の攻撃で敵を倒すと、もらえる魂が2倍になる", nullptr, 0},
    {AbilityType::Metals, "敵から受けるダメージをすべて1にする、\nただしクリティカル攻撃は防げない", nullptr, 0},
    {AbilityType::DefenceAdvantage, "対象の属性から受けるダメージが1 / 4になる", nullptr, 0},
    {AbilityType::Survive, "体力がなくなる攻撃を受けたときに、\n{0}％の確率で1度だけ持ちこたえる",
     "体力がなくなる攻撃を受けたときに、\n一定確率で1度だけ持ちこたえる", 1},
    {AbilityType::Reincarnation, "倒れると別のキャラに変化する", nullptr, 0},
    {AbilityType::WickedPlay, "倒れるとき{0}％の普段より強力な攻撃を放つ", "倒れるとき普段より強力な攻撃を放つ", 1},
    {AbilityType::AttackUpgrade, "体力が{0}％以下になると、\n攻撃力が{1}％上昇する",
     "体力が一定以下になると、攻撃力が上昇する", 2},
    {AbilityType::Advantage, "対象の属性に対して与えるダメージが1.5倍、\n受けるダメージが半分になる", nullptr, 0},
    {AbilityType::InvalidAttackDowngrade, "攻撃力ダウンの効果を受けない", nullptr, 0},
    {AbilityType::InvalidStopMove, "停止の効果を受けない", nullptr, 0},
    {AbilityType::InvalidSlowDownMoveSpeed, "動きを遅くする効果を受けない", nullptr, 0},
    {AbilityType::InvalidBlown, "ふっとばしの効果を受けない\n（体力低下によるノックバックは発生します）", nullptr, 0},
};

// The wordings of the two abilities that name the characters they act on.
struct TargetedDescription {
    const char* fixed;          // no target kinds given
    const char* withoutValues;  // {0} the target word
    const char* withValues;     // {0} the target word, {1} the first value
    // The words are seen from the player's side, so "味方" means the followers and "敵" the enemies,
    // whoever bears the ability.
    const char* ownSide;        // the word for an empty target list on the follower's side
    const char* otherSide;
};

constexpr TargetedDescription attackAllUpgrade = {
    "このキャラクターが出撃中は対象全員の攻撃力を上げる\n※複数いても効果は累積しない",
    "このキャラクターが出撃中は{0}全員の攻撃力を上げる\n※複数いても効果は累積しない",
    "このキャラクターが出撃中は{0}全員の攻撃力を{1}％上げる\n※複数いても効果は累積しない",
    "味方",
    "敵",
};

// The two side words are swapped against attackAllUpgrade: an upgrade helps the bearer's own side,
// a downgrade hits the opposite one. For a follower that makes "敵" here and "味方" there.
constexpr TargetedDescription attackAllDowngrade = {
    "このキャラクターが出撃中は対象全員の攻撃力を下げる\n※複数いても効果は累積しない",
    "このキャラクターが出撃中は{0}全員の攻撃力を下げる\n※複数いても効果は累積しない",
    "このキャラクターが出撃中は{0}全員の攻撃力を{1}％下げる\n※複数いても効果は累積しない",
    "敵",
    "味方",
};

// The number of values is known only at run time, so they are passed to the formatter as a list.
// Values beyond the placeholders are handed over too, but the format does not refer to them.
std::string FormatValues(const char* format, const std::vector<int>& values) {
    std::vector<engine::FormatArg> args(values.begin(), values.end());
    return engine::FormatList(format, args);
}

// A missing target list and an empty one mean different things: missing gives the fixed wording,
// even when values are present, while empty means a whole side. For attackAllUpgrade on a follower
// with an empty list and the values {20}, the target is "味方" and the text says "味方全員の攻撃力を20％上げる".
std::string TargetedText(const TargetedDescription& text, const std::optional<std::vector<int>>& args, bool isFollower,
                         const std::optional<std::vector<AbilityTargetType>>& abilityTargetTypes) {
    if (!abilityTargetTypes) return text.fixed;
    std::string target = !abilityTargetTypes->empty()
                             ? AbilityTypeSupplement::GetTargetTypeString(*abilityTargetTypes)
                             : std::string(isFollower ? text.ownSide : text.otherSide);
    // Tested before front(), which must not be called on an empty vector.
    if (!args || args->empty()) return engine::Format(text.withoutValues, target);
    return engine::Format(text.withValues, target, args->front());
}

}  // namespace

std::string ToString(FacilityType value) {
    switch (value) {
        case FacilityType::BaseHp: return "BaseHp";
        case FacilityType::CannonAttack: return "CannonAttack";
        case FacilityType::CannonCharge: return "CannonCharge";
        case FacilityType::Money: return "Money";
        case FacilityType::MoneyEarning: return "MoneyEarning";
        case FacilityType::Stamina: return "Stamina";
        case FacilityType::CooldownShorten: return "CooldownShorten";
        case FacilityType::Experience: return "Experience";
        case FacilityType::MoneyUpgrade: return "MoneyUpgrade";
    }
    // Unlike the localized texts, which turn empty, an unlisted facility type is written as its
    // number.
    return std::to_string(static_cast<int>(value));
}

// The player's wording does not follow the enumerator names: EX, for one, reads "SP".
std::string RaritySupplement::ToLocalizedString(Rarity target) {
    switch (target) {
        case Rarity::N: return "ノーマル";
        case Rarity::R: return "レア";
        case Rarity::SR: return "激レア";
        case Rarity::UR: return "超激レア";
        case Rarity::EX: return "SP";
    }
    return "";
}

std::string EnemyAttributeTypeSupplement::ToLocalizedString(EnemyAttributeType target) {
    switch (target) {
        case EnemyAttributeType::Gorgeous: return "ごーじゃす";
        case EnemyAttributeType::Herakles: return "へらくれす";
        case EnemyAttributeType::Heaven: return "あまてらす";
        case EnemyAttributeType::Abyss: return "あびす";
        case EnemyAttributeType::Metals: return "めたるす";
    }
    return "";
}

std::string EnemyAttributeTypeSupplement::GetDescription(EnemyAttributeType target) {
    switch (target) {
        case EnemyAttributeType::Gorgeous: return "見た目が豪華な敵で倒されたとき\n魂をたくさん落とす";
        case EnemyAttributeType::Herakles: return "ツノの生えた敵でとても足が速く\nやっかいなやつら";
        case EnemyAttributeType::Heaven:
            return "神々しい姿の敵で妨害攻撃をしてくるのに、\n倒しても魂をほとんど落としてくれない\nケチなやつら";
        case EnemyAttributeType::Abyss:
            return "恐ろしい姿の敵で、とても強く\nクリティカル攻撃までしてくる\nデンジャーなやつら";
        case EnemyAttributeType::Metals:
            return "まるでロボットのような姿の敵で\n鉄のようにカタく、もはや妖怪では\nないかもしれない";
    }
    return "";
}

std::string EnemyAttributeTypeSupplement::GetIconURI(EnemyAttributeType target) {
    // D3 pads the number to three digits, so the value 2 ends in "_002". The value is not checked
    // against the enumerators, and an unlisted one still gives a path.
    return engine::Format("resources:///Textures/AttributeIcon/Icon_Attribute_{0:D3}", static_cast<int>(target));
}

std::string AbilityTargetTypeSupplement::GetLocalizedName(AbilityTargetType target) {
    switch (target) {
        case AbilityTargetType::GorgeousOnly:
        case AbilityTargetType::HeraklesOnly:
        case AbilityTargetType::HeavenOnly:
        case AbilityTargetType::AbyssOnly:
        case AbilityTargetType::MetalsOnly:
            // The five single-attribute targets borrow the attribute's own name, so a renamed
            // attribute changes in both places at once.
            return EnemyAttributeTypeSupplement::ToLocalizedString(GetEnemyAttributeType(target));
        case AbilityTargetType::AttributedOnly: return "属性持ち";
        case AbilityTargetType::UnattributedOnly: return "ノーマル";
    }
    return "";
}

EnemyAttributeType AbilityTargetTypeSupplement::GetEnemyAttributeType(AbilityTargetType target) {
    int value = static_cast<int>(target);
    // The cast relies on both enumerations numbering the five attributes alike, from 1 to 5.
    // Renumbering one of them alone would silently pair a target with the wrong attribute.
    if (value >= 1 && value <= 5) return static_cast<EnemyAttributeType>(value);
    // A target outside that range, 0 or 6 for example, also comes back as Gorgeous, so the result
    // cannot tell the two apart. GetLocalizedName avoids this by calling only for the five
    // single-attribute targets.
    return EnemyAttributeType::Gorgeous;
}

std::string AbilityTypeSupplement::GetIconURI(AbilityType target) {
    return engine::Format("resources:///Textures/AbilityIcon/Icon_Ability_{0:D3}", static_cast<int>(target));
}

std::string AbilityTypeSupplement::GetName(AbilityType target) {
    const AbilityInfo* info = FindAbility(target);
    // Empty both for a type without a row and for one not released; GetDisplayCategory tells them
    // apart, giving Unknown only for the former.
    return info ? info->name : "";
}

AbilityTypeSupplement::AbilityDisplayCategory AbilityTypeSupplement::GetDisplayCategory(AbilityType target) {
    const AbilityInfo* info = FindAbility(target);
    return info ? info->category : AbilityDisplayCategory::Unknown;
}

bool AbilityTypeSupplement::IsReleaseAbility(AbilityType target) {
    const AbilityInfo* info = FindAbility(target);
    return info && info->released;
}

// The last two parameters matter only for the two abilities that name their targets; the others
// ignore them.
std::string AbilityTypeSupplement::GetDescription(AbilityType target, const std::optional<std::vector<int>>& args,
                                                  bool isFollower,
                                                  const std::optional<std::vector<AbilityTargetType>>& abilityTargetTypes) {
    // Both targeted abilities have to be handled before the loop, which would find no row for them
    // and end in the empty text.
    if (target == AbilityType::AttackAllUpgrade)
        return TargetedText(attackAllUpgrade, args, isFollower, abilityTargetTypes);
    if (target == AbilityType::AttackAllDowngrade)
        return TargetedText(attackAllDowngrade, args, isFollower, abilityTargetTypes);
    for (const AbilityDescription& description : descriptions) {
        if (description.type != target) continue;
        if (!description.withoutValues) return description.withValues;
        // Too few values count as none, so a half-filled sentence is not shown.
        // TargetAttackDowngrade uses 3: {30, 5, 50} gives "30％", "5秒間" and "50％", while {30, 5}
        // gives the wording without numbers. The size is cast to int to compare it with the signed
        // count.
        if (!args || static_cast<int>(args->size()) < description.valuesUsed) return description.withoutValues;
        return FormatValues(description.withValues, *args);
    }
    return "";
}

// Keeps the given order and any duplicates: GorgeousOnly followed by MetalsOnly gives
// "ごーじゃす、めたるす". An empty list gives an empty string, which is why TargetedText puts in a side word
// itself.
std::string AbilityTypeSupplement::GetTargetTypeString(const std::vector<AbilityTargetType>& abilityTargetTypes) {
    std::string joined;
    for (std::size_t i = 0; i < abilityTargetTypes.size(); ++i) {
        if (i > 0) joined += "、";
        joined += AbilityTargetTypeSupplement::GetLocalizedName(abilityTargetTypes[i]);
    }
    return joined;
}

std::string StageCategorySupplement::ToLocalizedString(StageCategory target) {
    switch (target) {
        case StageCategory::Main: return "物語";
        case StageCategory::Legend: return "外伝";
        case StageCategory::Event: return "イベント";
    }
    return "";
}

std::string StageMapEventTypeSupplement::ToLocalizedString(StageMapEventType target) {
    switch (target) {
        case StageMapEventType::TreasureFestival:
        // The TargetStage variants share the text of their general counterparts, so the result
        // does not show which of the two is running.
        case StageMapEventType::TargetStageTreasureFestival: return "お宝入手確率アップ中!!";
        case StageMapEventType::HalfStamina:
        case StageMapEventType::TargetStageHalfStamina: return "消費スタミナ半減中!!";
    }
    return "";
}

}  // namespace game
