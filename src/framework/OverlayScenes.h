#pragma once

namespace game {

// The overlay scenes of the framework, built by code and registered with the scene registry:
//
// "Transition" (TransitionSceneController): the UI root "Transition" with its canvas; below it the
//   cover "Cover" (the controller's root, hidden while idle), a full-screen image that catches touches,
//   carrying the animator. Rules, animator states, trigger and state names come from the content data
//   TransitionSettings ("resources:///Transition/TransitionSettings").
// "Loading" (LoadingSceneController): the UI root "Loading"; below it "Indicator" (the controller's
//   root), a full-screen image that catches touches, with the spinner "Spinner".
// "Floating" (FloatingSceneController): the UI root "Floating"; below it the button "BackButton" at the
//   lower left.
// "DeviceInformation" (DeviceInformationSceneController): the UI root "DeviceInformation"; below it the
//   bar "Bar" along the top with the clock "Time", the network marks "Career", "Wifi" and
//   "NotConnection", the battery "Battery" with its gauge "Level" and the charging mark "Charging".
//
// None of them keeps touches from the scenes below: an overlay catches touches with its own images,
// and only while they are shown.
struct OverlayScenes {
    static void Register();
};

}  // namespace game
