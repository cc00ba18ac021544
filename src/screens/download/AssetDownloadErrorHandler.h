#pragma once
#include <memory>

#include "engine/WebRequest.h"

namespace game {

// The asset library's handler of failed bundle downloads, in every screen (Asset's download-error
// callback, installed at start-up): a time-out leads to the title, a refused download without a
// cookie to the repair of the bundle cache; any other failure is only logged.
class AssetDownloadErrorHandler {
public:
    struct StatusCode {
        static constexpr long FORBIDDEN = 403;
        static constexpr long TIMEOUT = 408;
        static constexpr long GATAWAY_TIMEOUT = 504;
    };

    static constexpr const char* TimeoutMessage = "ダウンロードに失敗しました\nネットワーク状況を確認し再度お試しください";
    static constexpr const char* TimeoutButton = "タイトルへ";
    static constexpr const char* TitleSceneName = "Title";

    static void OnDownloadError(const std::shared_ptr<engine::WebRequest>& request);
    // A box of its own for each failure: its "タイトルへ" closes every box and clears the stacks to
    // "Title".
    static void ShowTimeoutMB();
};

}  // namespace game
