/*
 * Refreshes the status bar once before the scene appears and again on each SceneUpdate, from the
 * device service and the game clock. The clock, gauge and charging mark are written on every pass,
 * the network marks only when the reading differs from the remembered one. Widgets that are not
 * set are skipped.
 */
#include "framework/DeviceInformationSceneController.h"

#include "engine/Engine.h"
#include "framework/RealTime.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& mark, bool shown) {
    if (engine::GameObject* g = mark.Get()) g->SetActive(shown);
}
}  // namespace

engine::Task<> DeviceInformationSceneController::SceneWillAppear() {
    UpdateHUD();
    co_return;
}

void DeviceInformationSceneController::SceneUpdate(float deltaTime) {
    SceneController::SceneUpdate(deltaTime);
    UpdateHUD();
}

void DeviceInformationSceneController::UpdateHUD() {
    const engine::Device& device = engine::Engine::Current().Get<engine::Device>();

    // The engine's culture is the invariant one, whose short time pattern is "HH:mm".
    if (engine::Text* label = timeLbl.Get()) label->SetText(RealTime::Now().ToString("t"));

    // A negative level counts as not reported and empties the gauge: -1 gives 0, while 0.4 is
    // passed on as it is.
    if (engine::Image* gauge = batteryLevel.Get()) gauge->SetFillAmount(device.batteryLevel < 0 ? 0 : device.batteryLevel);
    SetShown(chargingIcon, device.batteryStatus == engine::BatteryStatus::Charging);

    const engine::NetworkReachability reachability = device.internetReachability;
    // An empty optional equals no reading, so the first pass always continues. Anything added
    // below this return would run only when the network state changes.
    if (networkReachAbility == reachability) return;
    networkReachAbility = reachability;
    SetShown(careerIcon, reachability == engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    SetShown(wifiIcon, reachability == engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    SetShown(notConnectionIcon, reachability == engine::NetworkReachability::NotReachable);
}

}  // namespace game
