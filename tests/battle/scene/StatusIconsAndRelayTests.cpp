/*
 * Covers the row of status icons above a unit and the relay of animation clip events to listeners.
 * Icon changes are collected by SetIconVisible and reach the renderers only on Refresh, which
 * assigns sprites and positions from the order in which types were shown. The sprite table and its
 * loader are shared by the whole process, so tests reset them to stay independent of each other.
 * The relay test runs a clip in small steps and compares the names received so far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/AnimationEventReceiver.h"
#include "battle/scene/TemporaryEffectIcons.h"
#include "engine/Resources.h"
#include "engine/TextFormat.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LegacyAnimation.h"
#include "engine/Transform.h"

namespace game::testing {
namespace {

using Icon = TemporaryEffectIcons::IconType;

// A row with seven child renderers, initialised and hidden. It owns the engine, so the raw
// pointers are good for as long as the row exists.
struct IconRow {
    engine::Engine engine;
    TemporaryEffectIcons* icons = nullptr;
    std::vector<engine::SpriteRenderer*> renderers;

    IconRow() {
        // Clears sprites left by an earlier test, so that Initialize fills the table with the
        // loader set at this moment.
        TemporaryEffectIcons::ResetIconTable();
        engine::GameObject* row = engine::GameObject::Create("TemporaryEffectIcons");
        icons = row->AddComponent<TemporaryEffectIcons>();
        icons->spacing = 0.5f;
        for (int i = 0; i < 7; ++i) {
            auto* child = engine::GameObject::Create("Icon" + std::to_string(i), row->transform());
            // The x of 9 is a value that the layout must replace, while y and z must survive it.
            child->transform()->localPosition = engine::Vector3(9, 1.5f, 2);
            renderers.push_back(child->AddComponent<engine::SpriteRenderer>());
        }
        icons->Initialize();
    }
    // A renderer without a sprite gives an empty name instead of a null access.
    std::string SpriteOf(int i) const { return renderers[i]->sprite ? renderers[i]->sprite->name : ""; }
    // Counts enabled renderers; the child objects themselves are not looked at.
    int Shown() const {
        int n = 0;
        for (auto* r : renderers) n += r->enabled();
        return n;
    }
};

TEST(TemporaryEffectIcons, RowIsCentredWithTheOldestOnTheLeftOrRight) {
    IconRow row;
    EXPECT_EQ(row.Shown(), 0) << "initialised hidden";
    row.icons->SetIconVisible(Icon::TargetStopMove, true);
    row.icons->SetIconVisible(Icon::Survive, true);
    row.icons->SetIconVisible(Icon::AttackAllUpgrade, true);
    EXPECT_EQ(row.Shown(), 0) << "nothing changes before the refresh";
    row.icons->Refresh();
    EXPECT_EQ(row.Shown(), 3);
    EXPECT_EQ(row.SpriteOf(0), "Icon_Ability_108");
    EXPECT_EQ(row.SpriteOf(1), "Icon_Ability_301");
    EXPECT_EQ(row.SpriteOf(2), "Icon_Ability_402");
    for (int i = 0; i < 3; ++i) {
        engine::Vector3 p = row.renderers[i]->transform()->localPosition;
        // Three icons at a spacing of 0.5 span 1, so the row runs from -0.5 over 0 to 0.5.
        EXPECT_FLOAT_EQ(p.x, -0.5f + 0.5f * i);
        EXPECT_EQ(p.y, 1.5f) << "y and z are kept";
        EXPECT_EQ(p.z, 2);
    }

    row.icons->SetLeftIsOld(false);
    row.icons->Refresh();
    EXPECT_EQ(row.SpriteOf(0), "Icon_Ability_108") << "LeftIsOld alone marks no change";
    // This new type is what marks the row as changed, so the refresh now also applies the reversed
    // order: 107, 402, 301, 108 from left to right.
    row.icons->SetIconVisible(Icon::TargetAttackDowngrade, true);
    row.icons->Refresh();
    EXPECT_EQ(row.SpriteOf(0), "Icon_Ability_107") << "the newest on the left";
    EXPECT_EQ(row.SpriteOf(3), "Icon_Ability_108");
}

// Showing a visible type again and hiding a hidden one change nothing. Hiding and then showing
// does move a type: AttackUpgrade came first, but ends behind Survive.
TEST(TemporaryEffectIcons, ShowingAgainPutsATypeAtTheNewestEndOnce) {
    IconRow row;
    row.icons->SetIconVisible(Icon::AttackUpgrade, true);
    row.icons->SetIconVisible(Icon::AttackUpgrade, true);
    row.icons->SetIconVisible(Icon::Survive, true);
    row.icons->SetIconVisible(Icon::AttackUpgrade, false);
    row.icons->SetIconVisible(Icon::AttackUpgrade, false);
    row.icons->SetIconVisible(Icon::AttackUpgrade, true);
    EXPECT_EQ(row.icons->VisibleIconTypes(), (std::vector<Icon>{Icon::Survive, Icon::AttackUpgrade}));
    row.icons->Refresh();
    EXPECT_EQ(row.Shown(), 2);
    // Two icons at a spacing of 0.5 are centred at -0.25 and 0.25.
    EXPECT_FLOAT_EQ(row.renderers[0]->transform()->localPosition.x, -0.25f);
}

TEST(TemporaryEffectIcons, SpritesLoadOncePerProcessAndSortingReachesEveryIcon) {
    int loads = 0;
    // Set before the row is built, because the row's constructor resets the table and loads
    // through whichever loader is installed then.
    TemporaryEffectIcons::SetSpriteLoader([&](const std::string& uri) {
        ++loads;
        return engine::Sprite::Create(uri, 32, 32);
    });
    {
        IconRow first;
        EXPECT_EQ(loads, 7);
        EXPECT_EQ(TemporaryEffectIcons::IconSprite(Icon::AttackAllDowngrade)->name,
                  "resources:///Textures/AbilityIcon/Icon_Ability_403");
        auto* second = engine::GameObject::Create("Other")->AddComponent<TemporaryEffectIcons>();
        // This row has no children and still goes through Initialize, so the unchanged count comes
        // from the filled table.
        second->Initialize();
        EXPECT_EQ(loads, 7) << "the table is shared";
        first.icons->SetSortingLayer("Default", 4);
        for (auto* r : first.renderers) EXPECT_EQ(r->sortingOrder, 4);
    }
    // The loader refers to the local counter and must be gone before the test returns. The table
    // is reset as well, since its sprites are named by full URI and would fail the name checks of
    // other tests.
    TemporaryEffectIcons::SetSpriteLoader(nullptr);
    TemporaryEffectIcons::ResetIconTable();
}

TEST(TemporaryEffectIcons, TheInstalledLoaderTakesTheContentsAbilityIconsThroughTheAssetLibrary) {
    TemporaryEffectIcons::Install();
    {
        engine::Engine engine;
        // The resource root has to be known before Initialize, which loads the sprites from below
        // it.
        engine.Get<engine::Resources>().SetRoot(std::string(CLIENT_SOURCE_DIR) + "/content/resources");
        TemporaryEffectIcons::ResetIconTable();
        auto* row = engine::GameObject::Create("Row")->AddComponent<TemporaryEffectIcons>();
        row->Initialize();
        for (Icon type : TemporaryEffectIcons::kIconTypes) {
            auto sprite = TemporaryEffectIcons::IconSprite(type);
            ASSERT_NE(sprite, nullptr) << TemporaryEffectIcons::IconAssetURI(type);
            EXPECT_EQ(sprite->name, "Icon_Ability_" + engine::Format("{0:D3}", static_cast<int>(type)));
            EXPECT_FLOAT_EQ(sprite->rect.width, 32);
        }
    }
    // Runs after the engine's block has closed, so neither the installed loader nor sprites loaded
    // under that engine carry over to the next test.
    TemporaryEffectIcons::SetSpriteLoader(nullptr);
    TemporaryEffectIcons::ResetIconTable();
}

TEST(AnimationEventReceiver, RelaysTheClipsSendEventCalls) {
    engine::Engine engine;
    engine::GameObject* g = engine::GameObject::Create("Cannon");
    auto* animation = g->AddComponent<engine::Animation>();
    auto* receiver = g->AddComponent<AnimationEventReceiver>();
    std::vector<std::string> received;
    receiver->OnReceive.Add([&](const std::string& name) { received.push_back(name); });
    auto clip = std::make_shared<engine::AnimationClip>(engine::AnimationClip::FromJson(
        {{"name", "Fire"},
         {"length", 0.5},
         {"events",
          {{{"time", 0.1}, {"functionName", "SendEvent"}, {"stringParameter", "Hit"}},
           {{"time", 0.2}, {"functionName", "PlaySound"}, {"stringParameter", "ignored"}},
           {{"time", 0.4}, {"functionName", "SendEvent"}, {"stringParameter", "Finish"}}}}}));
    animation->SetClip(clip);
    // Nothing here hands the receiver its animation; it finds the one on its own game object.
    EXPECT_EQ(receiver->Target(), animation);
    animation->Play();
    // Three steps come to 0.1 s, just enough for the first event. Ten more reach about 0.43 s,
    // past the PlaySound event, which must not be relayed, and past Finish at 0.4 s, but short of
    // the clip's end at 0.5 s.
    engine.Run(3, 0.033333335f);
    EXPECT_EQ(received, (std::vector<std::string>{"Hit"})) << "on the clip's own clock";
    engine.Run(10, 0.033333335f);
    EXPECT_EQ(received, (std::vector<std::string>{"Hit", "Finish"}));
}

}  // namespace
}  // namespace game::testing
