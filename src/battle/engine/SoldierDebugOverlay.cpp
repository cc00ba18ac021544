/*
 * Builds a small tree of child objects under a unit and keeps a text in step with the unit's debug
 * string. Create places the two rulers once, from the unit's collision offset and attack range.
 * After that only the text changes, since LateUpdate goes through Refresh, which writes nothing
 * else.
 */
#include "battle/engine/SoldierDebugOverlay.h"

#include <random>

#include "battle/engine/Soldier.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

SoldierDebugOverlay* SoldierDebugOverlay::Create(Soldier* soldier) {
    if (!soldier) return nullptr;
    // A pooled unit keeps the overlay of its earlier lives.
    if (engine::Transform* existing = soldier->transform()->Find("Debug"))
        if (auto* overlay = existing->gameObject()->GetComponent<SoldierDebugOverlay>()) return overlay;
    engine::GameObject* root = engine::GameObject::Create("Debug", soldier->transform());
    engine::GameObject* collision = engine::GameObject::Create("Collision", root->transform());
    engine::GameObject* range = engine::GameObject::Create("Range", root->transform());
    engine::GameObject::Create("Info", root->transform());
    collision->transform()->localPosition = engine::Vector3(soldier->CollisionOffsetX(), 0, 0);
    Range attack = soldier->AttackRange();
    // With an offset of 0.5, a direction scale of -1 and an attack minimum of 1, the ruler is
    // placed at x = 0.5 - 1 = -0.5.
    range->transform()->localPosition =
        engine::Vector3(soldier->CollisionOffsetX() + soldier->DirectionScale() * attack.min, 0, 0);
    range->transform()->localScale = engine::Vector3(attack.Distance(), 1, 1);

    auto* overlay = root->AddComponent<SoldierDebugOverlay>();
    overlay->soldier = soldier;
    // The colour comes from its own generator, so that a debug display never changes a battle's draws.
    std::minstd_rand generator(static_cast<unsigned>(soldier->ID()) + 1u);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    // Declarators are evaluated left to right, so red, green and blue take the draws in a fixed
    // order; as constructor arguments their order would be unspecified.
    float r = channel(generator), g = channel(generator), b = channel(generator);
    overlay->rulerColor = engine::Color(r, g, b, 1);
    overlay->Refresh();
    return overlay;
}

void SoldierDebugOverlay::LateUpdate() { Refresh(); }

void SoldierDebugOverlay::Refresh() {
    // Once the reference gives null, the last text stays.
    if (Soldier* s = soldier.Get()) info = s->DebugInformationString();
}

}  // namespace game
