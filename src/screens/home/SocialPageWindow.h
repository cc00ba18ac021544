#pragma once
#include "engine/Object.h"
#include "screens/home/BaseDrawerView.h"
#include "web/WebViewController.h"

namespace game {

// The drawer window with the game's social-media page in an embedded web view. The page opens once
// the drawer has come to rest (at once on a tab change) and its web view is removed before the drawer
// slides shut or another tab takes over; its links go to the external browser.
class SocialPageWindow : public BaseDrawerView {
    ENGINE_COMPONENT(SocialPageWindow)

    engine::Ref<WebViewController> socialPageWebView;

    void Init() override;
    void OpenCompelte() override { OpenWebView(); }
    void FinishPrev() override { CloseWebView(); }
    void FinishComplete() override { CloseWebView(); }
    void ChangeInit() override;
    void ChangeFinish() override { CloseWebView(); }

    void OpenWebView();
    void CloseWebView();
};

}  // namespace game
