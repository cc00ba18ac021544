/*
 * Sorts failed bundle downloads by their HTTP status and opens the message box that fits, if there
 * is one.
 */
#include "screens/download/AssetDownloadErrorHandler.h"

#include "assets/Asset.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/SceneStacker.h"
#include "net/DataUpdateValidator.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

void AssetDownloadErrorHandler::OnDownloadError(const std::shared_ptr<engine::WebRequest>& request) {
    // Without a request the status is 0, which matches none of the cases and is only logged.
    long status = request ? request->responseCode() : 0;
    engine::Log::Info(engine::Format("responseCode = {0}", status));
    if (status == StatusCode::TIMEOUT || status == StatusCode::GATAWAY_TIMEOUT) {
        ShowTimeoutMB();
    } else if (status == StatusCode::FORBIDDEN && Asset::AssetBundleCookie().empty()) {
        DataUpdateValidator::ShowAssetBundleErrorMB();
    }
}

void AssetDownloadErrorHandler::ShowTimeoutMB() {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(TimeoutMessage);
    if (!box) return;
    box->SetButton(MessageBoxButtonData(TimeoutButton, [] {
        // Several failures can each have opened a box, so all of them are closed before the stacks
        // are cleared.
        if (auto* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
        if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(TitleSceneName);
    }));
    MessageBoxManager::Instance()->Show(box);
}

}  // namespace game
