/*
 * Builds a small background tree with known sizes, stretches it to width 42 and checks which sizes
 * moved. The name of the child holding the parts is passed to the fixture, so one tree serves both
 * as a match and as a mismatch. Whole vectors are compared, so a changed height fails just like a
 * wrong width.
 */
#include <gtest/gtest.h>

#include "battle/scene/StretchableBackground.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rendering.h"
#include "engine/Transform.h"

namespace game::testing {
namespace {

struct Template {
    // A member, so it is constructed before the constructor body creates the first object.
    engine::Engine engine;
    StretchableBackground* background = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::SpriteRenderer* hiddenSprite = nullptr;
    engine::ParticleSystem* hiddenParticles = nullptr;
    engine::SpriteRenderer* outside = nullptr;

    explicit Template(const char* childName) {
        engine::GameObject* g = engine::GameObject::Create("BG");
        background = g->AddComponent<StretchableBackground>();
        engine::GameObject* part = engine::GameObject::Create(childName, g->transform());
        sprite = part->AddComponent<engine::SpriteRenderer>();
        sprite->size = engine::Vector2(10, 7);
        engine::GameObject* hidden = engine::GameObject::Create("Hidden", part->transform());
        // Only this parent is switched off. The sprite and particles sit one level below it, so
        // the search must pass through an inactive object and go deeper than direct children.
        hidden->SetActive(false);
        engine::GameObject* deep = engine::GameObject::Create("Deep", hidden->transform());
        hiddenSprite = deep->AddComponent<engine::SpriteRenderer>();
        hiddenSprite->size = engine::Vector2(2, 3);
        hiddenParticles = deep->AddComponent<engine::ParticleSystem>();
        hiddenParticles->shape.scale = engine::Vector3(5, 4, 2);
        // A sibling of the named child with the same 10 by 7 as the first sprite, so only its
        // place in the tree can explain a different result.
        outside = engine::GameObject::Create("Sky", g->transform())->AddComponent<engine::SpriteRenderer>();
        outside->size = engine::Vector2(10, 7);
    }
};

TEST(StretchableBackground, WidensEverySpriteAndParticleShapeUnderStretchableAndKeepsTheirHeights) {
    Template t(StretchableBackground::StretchableName);
    t.background->Stretch(42);
    EXPECT_EQ(t.sprite->size, engine::Vector2(42, 7));
    EXPECT_EQ(t.hiddenSprite->size, engine::Vector2(42, 3)) << "inactive parts too";
    EXPECT_EQ(t.hiddenParticles->shape.scale, engine::Vector3(42, 4, 2));
    EXPECT_EQ(t.outside->size, engine::Vector2(10, 7)) << "only what lies under Stretchable";
}

TEST(StretchableBackground, ATemplateWithoutAStretchableChildIsLeftAsItIs) {
    Template t("Other");
    t.background->Stretch(42);
    EXPECT_EQ(t.sprite->size, engine::Vector2(10, 7));
    EXPECT_EQ(t.hiddenParticles->shape.scale, engine::Vector3(5, 4, 2));
}

}  // namespace
}  // namespace game::testing
