/*
 * Keeps a phase's running state in its object's active flag alone.
 */
#include "screens/gacha/GachaDirectionPhase.h"

#include "engine/GameObject.h"
#include "engine/LegacyAnimation.h"

namespace game {

bool GachaDirectionPhase::IsActive() const { return gameObject()->activeSelf(); }

void GachaDirectionPhase::BeginPhase() {
    gameObject()->SetActive(true);
    if (auto* animation = gameObject()->GetComponent<engine::Animation>()) animation->Play();
}

void GachaDirectionPhase::EndPhase() {
    // Handlers run while the object is still active, so the next phase begins before this one
    // disappears.
    OnEndPhase();
    gameObject()->SetActive(false);
}

void GachaDirectionPhase::Interruption() { gameObject()->SetActive(false); }

}  // namespace game
