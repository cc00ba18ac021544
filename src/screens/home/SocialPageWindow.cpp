/*
 * Drives the drawer's web view: Init starts the loading animation and leaves the page to
 * OpenCompelte, ChangeInit opens it itself, and without a web view every step does nothing.
 */
#include "screens/home/SocialPageWindow.h"

#include "web/WebViewURL.h"

namespace game {

void SocialPageWindow::Init() {
    if (socialPageWebView) socialPageWebView->PlayLoadingAnimation();
}

void SocialPageWindow::ChangeInit() {
    if (socialPageWebView) socialPageWebView->PlayLoadingAnimation();
    OpenWebView();
}

void SocialPageWindow::OpenWebView() {
    if (!socialPageWebView) return;
    WebViewController::WebViewData data;
    data.Url = WebViewURL::TwitterUrl();
    data.IsForceBrowserOpen = true;
    socialPageWebView->Open(std::move(data));
}

void SocialPageWindow::CloseWebView() {
    if (socialPageWebView) socialPageWebView->Close();
}

}  // namespace game
