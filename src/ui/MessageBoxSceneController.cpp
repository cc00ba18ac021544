/*
 * Keeps the dim background in step with the manager's list of open boxes and turns background taps
 * and the back key into actions on the forefront box. SceneDidLoad hides the overlay parts and
 * subscribes to OnChanged, each change then moves or hides the background, and SceneWillUnload
 * ends the subscription.
 */
#include "ui/MessageBoxSceneController.h"

#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SceneArguments.h"

namespace game {

engine::Task<> MessageBoxSceneController::SceneDidLoad() {
    const auto& arguments = Arguments();
    if (arguments && arguments->GetBool(SceneArguments::IsInitialScene, false) && debugTemplate)
        if (engine::GameObject* gallery = engine::Instantiate(debugTemplate.Get(), debugUIRoot.Get()))
            gallery->transform()->SetAsFirstSibling();

    if (background) background->SetActive(false);
    if (backgroundWormhole) backgroundWormhole->SetEnabled(false);
    if (tutorialArrow) tutorialArrow->gameObject()->SetActive(false);

    if (backgroundButton) {
        engine::Ref<MessageBoxSceneController> self(this);
        backgroundButton->onClick.Add([self] {
            if (MessageBoxSceneController* scene = self.Get()) scene->OnBackgroundTapped();
        });
    }

    if (MessageBoxManager* m = manager.Get()) {
        // Initialize empties the list without raising OnChanged, so the background has to be
        // hidden separately above.
        m->Initialize();
        engine::Ref<MessageBoxSceneController> self(this);
        changedHandler = m->OnChanged.Add([self] {
            if (MessageBoxSceneController* scene = self.Get()) scene->OnMessageBoxesChanged();
        });
    }

    co_await SceneController::SceneDidLoad();
}

engine::Task<> MessageBoxSceneController::SceneWillUnload() {
    if (MessageBoxManager* m = manager.Get(); m && changedHandler) m->OnChanged.Remove(changedHandler);
    changedHandler = 0;
    co_await SceneController::SceneWillUnload();
}

// The boxes are the children of the box root in the order they were shown (each shown box becomes the
// last child), so the background goes right before the forefront box, whatever boxes were created and
// left unshown among them.
void MessageBoxSceneController::OnMessageBoxesChanged() {
    MessageBoxManager* m = manager.Get();
    engine::GameObject* dim = background.Get();
    if (!m || !dim) return;
    const int count = m->ActiveMessageBoxCount();
    dim->SetActive(count > 0);
    if (count == 0) return;
    MessageBox* forefront = m->GetMessageBoxAtIndex(count - 1);
    if (!forefront || forefront->transform()->parent() != dim->transform()->parent()) return;
    const int boxIndex = forefront->transform()->GetSiblingIndex();
    const int dimIndex = dim->transform()->GetSiblingIndex();
    // Taking the background out shifts later siblings down by one. With the background at 0 and
    // the box at 2, it goes to 1 and the box stays at 2; with the background at 1 and the box at
    // 0, it goes to 0 and pushes the box to 1.
    dim->transform()->SetSiblingIndex(dimIndex < boxIndex ? boxIndex - 1 : boxIndex);
}

void MessageBoxSceneController::OnBackgroundTapped() {
    MessageBoxManager* m = manager.Get();
    if (!m || !m->CanCancelForefront()) return;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(AudioRequestNames::SE(2), false);
    m->CancelForefront();
}

bool MessageBoxSceneController::InputAndroidBackKey() {
    MessageBoxManager* m = manager.Get();
    if (!m || m->ActiveMessageBoxCount() == 0) return false;
    if (m->CanCancelForefront())
        m->CancelForefront();
    else if (m->ExistsAndroidBackKeyAction())
        m->ExecuteAndroidBackKeyAction();
    // The key counts as handled while any box is listed, even if the forefront one can neither be
    // cancelled nor has an action.
    return true;
}

}  // namespace game
