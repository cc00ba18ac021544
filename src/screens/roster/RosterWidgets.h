#pragma once
#include "framework/SceneBuilder.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class RarityTexts;
class StatusView;

// What the roster shares with other screens: the status panel, placed in any layout, and the
// character detail box with its tab template, handed to the message-box scene.
//
// Other screens open the detail box through MessageBoxCharacterDetailHelper (followers, facilities)
// or fill MessageBoxCharacterDetail themselves (enemies); they lay out a status panel with
// BuildStatusView and fill it with StatusView::Reload.
struct RosterWidgets {
    static constexpr const char* CharacterDetailTemplatePath = "resources:///MessageBox/Roster/MessageBoxCharacterDetail";
    static constexpr const char* TribeTabBlueprintPath = "resources:///Roster/TribeTab";

    // Registers the templates with the resource registry and hands the detail box to the
    // message-box scene; call it before that scene loads.
    static void Register();

    // A status panel "StatusView" (900 x 760) under the parent: four gauges, the rows, the attribute
    // row and the ability area with its hidden icon templates.
    static StatusView* BuildStatusView(engine::Transform* parent);

    // The rarity labels on the object: its RarityTexts with the five labels "Rarity1" to "Rarity5"
    // ("ノーマル" to "SP"), each filling it, in that style.
    static RarityTexts* AddRarityTexts(engine::GameObject* root, const TextStyle& style);
};

}  // namespace game
