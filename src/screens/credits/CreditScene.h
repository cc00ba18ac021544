#pragma once

namespace game {

// The staff credits "Credit" (CreditSceneController), built by code and registered with the scene
// registry: the UI root "Credit" with the roll "Roll" (a recycling scroller over the rows of the text
// resource "resources:///Credit/StaffRoll"), and the four figure slots "Left1", "Right1", "Left2",
// "Right2" under "Characters", fed from "resources:///Credit/CharacterList". The floating back
// button leaves the screen.
struct CreditScene {
    static constexpr const char* StaffRollPath = "Credit/StaffRoll";
    static constexpr const char* CharacterListPath = "Credit/CharacterList";
    static void Register();
};

}  // namespace game
