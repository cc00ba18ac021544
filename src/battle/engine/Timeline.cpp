/*
 * Passes a scale on to a component, initialising on first use: whichever of Awake, the clock or a
 * direct call comes first, the target has been looked up before a scale is applied.
 */
#include "battle/engine/Timeline.h"

#include "battle/engine/TimeKeeper.h"

namespace game {

void Timeline::Awake() {
    if (!hasInitialized) Initialize();
}

void Timeline::UpdateScale(float scale) {
    if (!hasInitialized) Initialize();
    ApplyScale(uniqueScale * scale);
}

void Timeline::SetUniqueScale(float scale) {
    uniqueScale = scale;
    if (!hasInitialized) Initialize();
    // An applied scale of 2 with a unique scale of 0.5 gives 1.
    if (game::TimeKeeper* keeper = TimeKeeper()) ApplyScale(keeper->AppliedScale() * uniqueScale);
}

void SimpleTimeline::Initialize() {
    Timeline::Initialize();
    // Without a match the target stays null and ApplyScale does nothing.
    target = nullptr;
    if (!gameObject()) return;
    for (auto& component : gameObject()->Components())
        if (dynamic_cast<ISimpleTimelineTarget*>(component.get()) && !component->IsDestroyed()) {
            target = component.get();
            break;
        }
}

ISimpleTimelineTarget* SimpleTimeline::Target() const {
    return dynamic_cast<ISimpleTimelineTarget*>(target.Get());
}

void SimpleTimeline::ApplyScale(float scale) {
    if (ISimpleTimelineTarget* t = Target()) t->SetTimeScale(scale);
}

}  // namespace game
