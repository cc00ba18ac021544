#pragma once
#include <span>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game::Debugging {

// The box gallery of a developer build: a page of buttons, one per kind of message box, each opening
// its box with fixed sample contents, so that every box's layout can be looked at without playing to
// the place where it shows. The message-box scene shows it only when it is the application's first
// scene (client --first-scene MessageBox); Install hands its template to that scene at start-up.
//
// Each operation is bound to the button that bears its name, creates one box with the manager, fills
// it and shows it; the boxes close as they always do. Lines "logged" go to the engine's log. Sample
// pictures are character thumbnails that are already loaded: the gallery reads them without loading
// or holding them, and a thumbnail that is not loaded leaves its box without a picture.
class MessageBoxSceneDebug : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxSceneDebug)

    // One button of the gallery: its label (the operation's name) and its operation.
    struct Operation {
        const char* label;
        void (MessageBoxSceneDebug::*show)();
    };
    // Every operation, in the gallery's order.
    static std::span<const Operation> Operations();

    // The buttons of the operations, in that order (set in the template).
    std::vector<engine::Ref<engine::Button>> sampleButtons;

    // The general boxes. Their buttons log "Click Button", "Click Button1" and so on; the one of the
    // box that is not cancelable closes it.
    void ShowSimple();
    void ShowSimpleNoTitle();
    void ShowOneButton();
    void ShowOneButtonNoTitle();
    void ShowOneButtonNotCancelable();
    void ShowMultipleButton1();
    void ShowMultipleButton2();
    void ShowMultipleButton3();
    void ShowMultipleButton3NoTitle();
    void ShowSimpleWithImage();
    void ShowSimpleWithImageNoTitle();
    void ShowMultipleButtonWithImage();
    void ShowMultipleButtonWithImageNoTitle();
    // The character detail of a follower (flags 59: power-up logs "CLICKED!!", its one step tab
    // "Tribe CLICKED!!"), a facility (18: power-up logs "Clicked!") and an enemy (5).
    void ShowCharacterDetailForFollower();
    void ShowCharacterDetailForBase();
    void ShowCharacterDetailForEnemy();
    // OK logs "selected types = [...]" with the names of the chosen target types.
    void ShowAutoEdit();
    void ShowScroll();
    void ShowStageHintFollower();
    // The screens' boxes, filled with samples or opened as their templates have them.
    void ShowBattlePause();
    void ShowContactUs();
    void ShowFilterDetail();
    void ShowGemCount();
    void ShowHomeMenu();
    void ShowMerchandiseDetail();
    void ShowMultipleLoginBonus();
    void ShowOption();
    void ShowPartySlotList();
    void ShowPossessionItems();
    void ShowUseItems();
    void ShowUseItemsNoTitle();
    void ShowGachaDetail();
    void ShowRegisterForNotification();

    // The gallery's template: a grid of the operations' buttons over the screen.
    static engine::GameObject* BuildTemplate();
    // Gives the message-box scene this gallery's template (MessageBoxSceneServices); a developer
    // build's start-up calls it.
    static void Install();

protected:
    void Awake() override;
};

}  // namespace game::Debugging
