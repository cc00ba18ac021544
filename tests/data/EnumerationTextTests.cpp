/*
 * Pins down the display texts, icon addresses and categories that belong to the game's
 * enumerations. Most tests walk a table of plain integers, cast each one to the enumeration and
 * compare the result with a text written out in full, so a changed character or line break shows
 * up as a failure. The tables also hold values that no enumerator has, to fix what a lookup gives
 * for them. Ability descriptions take the most room, because their wording also depends on the
 * values, the side and the targets passed in.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/Enumerations.h"

namespace game::testing {
namespace {

// Turns a table's integer into an enumeration value without checking that it is listed, which lets
// the tables hold values such as 0, 6 or -1.
template <class E>
E As(int value) {
    return static_cast<E>(value);
}

using Args = std::optional<std::vector<int>>;
using Targets = std::optional<std::vector<AbilityTargetType>>;
using Category = AbilityTypeSupplement::AbilityDisplayCategory;

TEST(EnumerationTexts, RarityNamesAndUnlistedValues) {
    // Values on either side of the listed range 1 to 5 give an empty text, not an error or the
    // nearest name.
    const std::pair<int, std::string> cases[] = {
        {1, "ノーマル"}, {2, "レア"}, {3, "激レア"}, {4, "超激レア"}, {5, "SP"}, {0, ""}, {6, ""}, {-1, ""},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(RaritySupplement::ToLocalizedString(As<Rarity>(value)), text) << value;
}

TEST(EnumerationTexts, EnemyAttributeNamesDescriptionsAndIcons) {
    struct Case {
        int value;
        std::string name;
        std::string description;
    };
    // The line breaks are part of the descriptions, so moving one changes the result. Unlisted
    // values give an empty name and an empty description.
    const Case cases[] = {
        {1, "ごーじゃす", "見た目が豪華な敵で倒されたとき\n魂をたくさん落とす"},
        {2, "へらくれす", "ツノの生えた敵でとても足が速く\nやっかいなやつら"},
        {3, "あまてらす", "神々しい姿の敵で妨害攻撃をしてくるのに、\n倒しても魂をほとんど落としてくれない\nケチなやつら"},
        {4, "あびす", "恐ろしい姿の敵で、とても強く\nクリティカル攻撃までしてくる\nデンジャーなやつら"},
        {5, "めたるす", "まるでロボットのような姿の敵で\n鉄のようにカタく、もはや妖怪では\nないかもしれない"},
        {0, "", ""},
        {6, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnemyAttributeTypeSupplement::ToLocalizedString(As<EnemyAttributeType>(c.value)), c.name) << c.value;
        EXPECT_EQ(EnemyAttributeTypeSupplement::GetDescription(As<EnemyAttributeType>(c.value)), c.description)
            << c.value;
    }
}

TEST(EnumerationTexts, IconAddressesTakeAnyValueInThreeDigits) {
    // Three digits is a minimum width: 5 is padded to 005, while 1234 keeps its four digits. The
    // value is not checked against the enumeration, so 0 and 1234 get an address as well.
    const std::pair<int, std::string> cases[] = {{5, "005"}, {0, "000"}, {42, "042"}, {505, "505"}, {1234, "1234"}};
    for (const auto& [value, digits] : cases) {
        EXPECT_EQ(EnemyAttributeTypeSupplement::GetIconURI(As<EnemyAttributeType>(value)),
                  "resources:///Textures/AttributeIcon/Icon_Attribute_" + digits);
        EXPECT_EQ(AbilityTypeSupplement::GetIconURI(As<AbilityType>(value)),
                  "resources:///Textures/AbilityIcon/Icon_Ability_" + digits);
    }
}

TEST(EnumerationTexts, AbilityTargetNamesAndAttributes) {
    struct Case {
        int value;
        std::string name;
        EnemyAttributeType attribute;
    };
    // Gorgeous is both the attribute of target 1 and the fallback for targets that stand for no
    // single attribute. The attribute alone therefore cannot tell 1 from 101, 102 or an unlisted
    // value. The name can: 101 and 102 have one, while 0, 6 and 103 give an empty text.
    const Case cases[] = {
        {1, "ごーじゃす", EnemyAttributeType::Gorgeous},
        {2, "へらくれす", EnemyAttributeType::Herakles},
        {3, "あまてらす", EnemyAttributeType::Heaven},
        {4, "あびす", EnemyAttributeType::Abyss},
        {5, "めたるす", EnemyAttributeType::Metals},
        {101, "属性持ち", EnemyAttributeType::Gorgeous},
        {102, "ノーマル", EnemyAttributeType::Gorgeous},
        {0, "", EnemyAttributeType::Gorgeous},
        {6, "", EnemyAttributeType::Gorgeous},
        {103, "", EnemyAttributeType::Gorgeous},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AbilityTargetTypeSupplement::GetLocalizedName(As<AbilityTargetType>(c.value)), c.name) << c.value;
        EXPECT_EQ(AbilityTargetTypeSupplement::GetEnemyAttributeType(As<AbilityTargetType>(c.value)), c.attribute)
            << c.value;
    }
}

TEST(EnumerationTexts, AbilityNamesCategoriesAndRelease) {
    struct Case {
        int value;
        std::string name;
        Category category;
        bool released;
    };
    // The name is empty in exactly the rows that are not released. An empty name does not mean
    // that the value is unlisted, though: 102 is listed and has the category Ability, whereas 4 is
    // not and has Unknown. A new ability needs its name, category and release flag to agree here.
    const Case cases[] = {
        {1, "単体攻撃", Category::Ability, true},
        {2, "範囲攻撃", Category::Ability, true},
        {3, "遠方攻撃", Category::Ability, true},
        {101, "ターゲット限定", Category::SpecialEffect, true},
        {102, "", Category::Ability, false},
        {103, "", Category::Ability, false},
        {104, "", Category::Ability, false},
        {105, "クリティカル", Category::Ability, true},
        {106, "超ダメージ", Category::SpecialEffect, true},
        {107, "攻撃力ダウン", Category::SpecialEffect, true},
        {108, "停止", Category::SpecialEffect, true},
        {109, "動きを遅くする", Category::SpecialEffect, true},
        {110, "ふっとばし", Category::SpecialEffect, true},
        {111, "", Category::Ability, false},
        {112, "", Category::Ability, false},
        {113, "魂回収量アップ", Category::Ability, true},
        {201, "メタル", Category::Ability, true},
        {202, "", Category::Ability, false},
        {203, "打たれ強い", Category::SpecialEffect, true},
        {204, "", Category::Ability, false},
        {205, "", Category::Ability, false},
        {301, "生きのこる", Category::Ability, true},
        {302, "転生", Category::Ability, true},
        {303, "", Category::Ability, false},
        {304, "わるあがき", Category::Ability, true},
        {401, "攻撃力アップ", Category::Ability, true},
        {402, "対象攻撃力アップ", Category::SpecialEffect, true},
        {403, "対象攻撃力ダウン", Category::SpecialEffect, true},
        {404, "めっぽう強い", Category::SpecialEffect, true},
        {501, "攻撃力ダウン無効", Category::Ability, true},
        {502, "停止無効", Category::Ability, true},
        {503, "動きを遅くする無効", Category::Ability, true},
        {504, "ふっとばし無効", Category::Ability, true},
        {505, "", Category::Ability, false},
        // Unlisted values.
        {0, "", Category::Unknown, false},
        {4, "", Category::Unknown, false},
        {9999, "", Category::Unknown, false},
    };
    for (const Case& c : cases) {
        AbilityType type = As<AbilityType>(c.value);
        EXPECT_EQ(AbilityTypeSupplement::GetName(type), c.name) << c.value;
        EXPECT_EQ(AbilityTypeSupplement::GetDisplayCategory(type), c.category) << c.value;
        EXPECT_EQ(AbilityTypeSupplement::IsReleaseAbility(type), c.released) << c.value;
    }
}

// Each type is described twice, once with four values and once with none. Abilities 402 and 403
// are absent from this table because their text also depends on the side and the targets; they
// have a test of their own below.
TEST(EnumerationTexts, AbilityDescriptionsWithAndWithoutValues) {
    struct Case {
        int value;
        std::string withValues;  // args {10, 20, 30, 40}
        std::string withoutValues;
    };
    // Values are used by position. For 107, 10 is the chance, 20 the seconds and 30 the percentage
    // taken off; for 401, 10 is the health limit and 20 the rise in attack. The 40 appears in no
    // text. The wording without values is a sentence of its own, not the same one with a word
    // swapped: 109 breaks its line elsewhere, 401 loses its break and 304 leaves the chance out
    // altogether.
    const Case cases[] = {
        {1, "敵一体に対してダメージを与える", "敵一体に対してダメージを与える"},
        {2, "範囲内の敵すべてにダメージを与える", "範囲内の敵すべてにダメージを与える"},
        {3, "遠くから一定範囲内の敵に攻撃", "遠くから一定範囲内の敵に攻撃"},
        {101, "対象の属性にしかダメージを与えられない", "対象の属性にしかダメージを与えられない"},
        {105, "10％の確率で敵に与えるダメージが2倍、\nめたるす属性の敵にも通常と同じダメージを与える",
         "一定確率で敵に与えるダメージが2倍、\nめたるす属性の敵にも通常と同じダメージを与える"},
        {106, "対象の属性に与えるダメージが3倍", "対象の属性に与えるダメージが3倍"},
        {107, "10％の確率で攻撃がヒットした敵の攻撃力を\n20秒間30％下げる",
         "一定確率で攻撃がヒットした敵の攻撃力を\n一定時間下げる"},
        {108, "10％の確率で攻撃がヒットした敵を\n20秒間停止させる", "一定確率で攻撃がヒットした敵を\n一定時間停止させる"},
        {109, "10％の確率で攻撃がヒットした敵を\n20秒間移動スピードを半分、攻撃間隔を2倍にする",
         "一定確率で攻撃がヒットした敵を一定時間\n移動スピードを半分、攻撃間隔を2倍にする"},
        {110, "10％の確率で攻撃がヒットした敵を\nノックバックさせる", "一定確率で攻撃がヒットした敵を\nノックバックさせる"},
        {113, "自分の攻撃で敵を倒すと、もらえる魂が2倍になる", "自分の攻撃で敵を倒すと、もらえる魂が2倍になる"},
        {201, "敵から受けるダメージをすべて1にする、\nただしクリティカル攻撃は防げない",
         "敵から受けるダメージをすべて1にする、\nただしクリティカル攻撃は防げない"},
        {203, "対象の属性から受けるダメージが1 / 4になる", "対象の属性から受けるダメージが1 / 4になる"},
        {301, "体力がなくなる攻撃を受けたときに、\n10％の確率で1度だけ持ちこたえる",
         "体力がなくなる攻撃を受けたときに、\n一定確率で1度だけ持ちこたえる"},
        {302, "倒れると別のキャラに変化する", "倒れると別のキャラに変化する"},
        {304, "倒れるとき10％の普段より強力な攻撃を放つ", "倒れるとき普段より強力な攻撃を放つ"},
        {401, "体力が10％以下になると、\n攻撃力が20％上昇する", "体力が一定以下になると、攻撃力が上昇する"},
        {404, "対象の属性に対して与えるダメージが1.5倍、\n受けるダメージが半分になる",
         "対象の属性に対して与えるダメージが1.5倍、\n受けるダメージが半分になる"},
        {501, "攻撃力ダウンの効果を受けない", "攻撃力ダウンの効果を受けない"},
        {502, "停止の効果を受けない", "停止の効果を受けない"},
        {503, "動きを遅くする効果を受けない", "動きを遅くする効果を受けない"},
        {504, "ふっとばしの効果を受けない\n（体力低下によるノックバックは発生します）",
         "ふっとばしの効果を受けない\n（体力低下によるノックバックは発生します）"},
        // Types without a description, listed or not.
        {102, "", ""},
        {202, "", ""},
        {303, "", ""},
        {505, "", ""},
        {0, "", ""},
        {9999, "", ""},
    };
    // Four different numbers, so a value put in the wrong place changes the text.
    const Args values = std::vector<int>{10, 20, 30, 40};
    for (const Case& c : cases) {
        AbilityType type = As<AbilityType>(c.value);
        EXPECT_EQ(AbilityTypeSupplement::GetDescription(type, values, true, std::nullopt), c.withValues) << c.value;
        // With std::nullopt for the values, a type that shows no numbers, such as 106, must give
        // the same text as before.
        EXPECT_EQ(AbilityTypeSupplement::GetDescription(type, std::nullopt, true, std::nullopt), c.withoutValues)
            << c.value;
    }
}

TEST(EnumerationTexts, DescriptionValuesArePlainIntegers) {
    // The numbers go in as they are: -5 keeps its sign and is not raised to 0, and 12345 is
    // neither capped at 100 nor given a digit separator. This type uses the first two values, so
    // the zeros do not show.
    const Args values = std::vector<int>{-5, 12345, 0, 0};
    EXPECT_EQ(AbilityTypeSupplement::GetDescription(AbilityType::AttackUpgrade, values, true, std::nullopt),
              "体力が-5％以下になると、\n攻撃力が12345％上昇する");
}

// How many values are enough depends on the type. If one that the text needs is missing, the whole
// wording falls back; a half-filled sentence is not produced.
TEST(EnumerationTexts, TooFewValuesGiveTheWordingWithoutValues) {
    // One value is too few for TargetAttackDowngrade, which shows three, so the 10 is dropped as
    // well. Critical shows just one and uses it.
    const Args one = std::vector<int>{10};
    EXPECT_EQ(AbilityTypeSupplement::GetDescription(AbilityType::TargetAttackDowngrade, one, true, std::nullopt),
              "一定確率で攻撃がヒットした敵の攻撃力を\n一定時間下げる");
    EXPECT_EQ(AbilityTypeSupplement::GetDescription(AbilityType::Critical, one, true, std::nullopt),
              "10％の確率で敵に与えるダメージが2倍、\nめたるす属性の敵にも通常と同じダメージを与える");
    // An empty list counts as no values, so the text has no percentage. The empty target list is a
    // separate matter and selects the wording for all allies.
    const Args none = std::vector<int>{};
    EXPECT_EQ(AbilityTypeSupplement::GetDescription(AbilityType::AttackAllUpgrade, none, true, Targets(std::vector<AbilityTargetType>{})),
              "このキャラクターが出撃中は味方全員の攻撃力を上げる\n※複数いても効果は累積しない");
}

// The targets argument has three states. Without a list the text speaks of the targets in general,
// an empty list means a whole side, and a filled list is spelled out by name. The side is seen
// from the player: a follower's upgrade helps allies and its downgrade hits enemies, and for an
// enemy's ability the two are swapped.
TEST(EnumerationTexts, TargetedAbilityDescriptionsNameTheirTargets) {
    struct Case {
        const char* name;
        AbilityType type;
        Args args;
        bool isFollower;
        Targets targets;
        std::string text;
    };
    const std::vector<AbilityTargetType> twoKinds{AbilityTargetType::GorgeousOnly, AbilityTargetType::MetalsOnly};
    // Only the first value may appear, as 25％; a 99 in the text would mean that the wrong one was
    // read.
    const Args values = std::vector<int>{25, 99, 99, 99};
    // The first row passes values but no target list, and its text has no percentage: the general
    // wording ignores the values. In the last row the list is there but empty, so the 25％ is
    // shown.
    const Case cases[] = {
        {"402 without targets", AbilityType::AttackAllUpgrade, values, true, std::nullopt,
         "このキャラクターが出撃中は対象全員の攻撃力を上げる\n※複数いても効果は累積しない"},
        {"403 without targets", AbilityType::AttackAllDowngrade, std::nullopt, false, std::nullopt,
         "このキャラクターが出撃中は対象全員の攻撃力を下げる\n※複数いても効果は累積しない"},
        {"402 follower, no kinds", AbilityType::AttackAllUpgrade, std::nullopt, true, Targets(std::vector<AbilityTargetType>{}),
         "このキャラクターが出撃中は味方全員の攻撃力を上げる\n※複数いても効果は累積しない"},
        {"402 enemy, no kinds", AbilityType::AttackAllUpgrade, std::nullopt, false, Targets(std::vector<AbilityTargetType>{}),
         "このキャラクターが出撃中は敵全員の攻撃力を上げる\n※複数いても効果は累積しない"},
        {"403 follower, no kinds", AbilityType::AttackAllDowngrade, std::nullopt, true, Targets(std::vector<AbilityTargetType>{}),
         "このキャラクターが出撃中は敵全員の攻撃力を下げる\n※複数いても効果は累積しない"},
        {"403 enemy, no kinds", AbilityType::AttackAllDowngrade, std::nullopt, false, Targets(std::vector<AbilityTargetType>{}),
         "このキャラクターが出撃中は味方全員の攻撃力を下げる\n※複数いても効果は累積しない"},
        {"402 kinds and values", AbilityType::AttackAllUpgrade, values, false, twoKinds,
         "このキャラクターが出撃中はごーじゃす、めたるす全員の攻撃力を25％上げる\n※複数いても効果は累積しない"},
        {"403 kinds and values", AbilityType::AttackAllDowngrade, values, true, twoKinds,
         "このキャラクターが出撃中はごーじゃす、めたるす全員の攻撃力を25％下げる\n※複数いても効果は累積しない"},
        {"403 follower, no kinds, values", AbilityType::AttackAllDowngrade, values, true, Targets(std::vector<AbilityTargetType>{}),
         "このキャラクターが出撃中は敵全員の攻撃力を25％下げる\n※複数いても効果は累積しない"},
    };
    // The failure message uses the row's name, because the same type occurs in several rows.
    for (const Case& c : cases)
        EXPECT_EQ(AbilityTypeSupplement::GetDescription(c.type, c.args, c.isFollower, c.targets), c.text) << c.name;
}

TEST(EnumerationTexts, TargetTypeStringJoinsNamesInOrder) {
    using T = AbilityTargetType;
    EXPECT_EQ(AbilityTypeSupplement::GetTargetTypeString({T::GorgeousOnly, T::MetalsOnly}), "ごーじゃす、めたるす");
    // The names follow the order of the list, not the numeric order of the kinds: 102 comes before
    // 101 and 3 here.
    EXPECT_EQ(AbilityTypeSupplement::GetTargetTypeString({T::UnattributedOnly, T::AttributedOnly, T::HeavenOnly}),
              "ノーマル、属性持ち、あまてらす");
    EXPECT_EQ(AbilityTypeSupplement::GetTargetTypeString({T::AbyssOnly}), "あびす");
    EXPECT_EQ(AbilityTypeSupplement::GetTargetTypeString({}), "");
    // An unlisted kind has an empty name but keeps its place.
    EXPECT_EQ(AbilityTypeSupplement::GetTargetTypeString({T::HeraklesOnly, As<T>(77), T::HeraklesOnly}),
              "へらくれす、、へらくれす");
}

TEST(EnumerationTexts, StageCategoryAndMapEventTexts) {
    const std::pair<int, std::string> categories[] = {{1, "物語"}, {2, "外伝"}, {3, "イベント"}, {0, ""}, {4, ""}};
    for (const auto& [value, text] : categories)
        EXPECT_EQ(StageCategorySupplement::ToLocalizedString(As<StageCategory>(value)), text) << value;

    // Events 1 and 3 share one text and 2 and 4 another, so the text does not identify the event.
    const std::pair<int, std::string> events[] = {
        {1, "お宝入手確率アップ中!!"}, {2, "消費スタミナ半減中!!"}, {3, "お宝入手確率アップ中!!"},
        {4, "消費スタミナ半減中!!"},   {0, ""},                    {5, ""},
    };
    for (const auto& [value, text] : events)
        EXPECT_EQ(StageMapEventTypeSupplement::ToLocalizedString(As<StageMapEventType>(value)), text) << value;
}

// These are the member names themselves, not localized texts, so renaming a member means changing
// its text here too. Unlike the lookups above, an unlisted value does not give an empty text but
// its own number in decimal, so 12 becomes "12".
TEST(EnumerationTexts, FacilityTypeMemberNames) {
    const std::pair<int, std::string> cases[] = {
        {1, "BaseHp"}, {2, "CannonAttack"},    {3, "CannonCharge"}, {4, "Money"},        {5, "MoneyEarning"},
        {6, "Stamina"}, {7, "CooldownShorten"}, {8, "Experience"},   {9, "MoneyUpgrade"}, {0, "0"},
        {12, "12"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ToString(As<FacilityType>(value)), text) << value;
}

}  // namespace
}  // namespace game::testing
