// In-application links as banners and web pages hand them over: the URI parser, the link's scheme
// and parameter, and what the link may do (only http and https addresses reach the browser).
#include "FuzzSupport.h"
#include "engine/Device.h"
#include "engine/Uri.h"
#include "ui/URLSchemeController.h"

namespace {

void CheckUri(std::string_view text) {
    std::optional<engine::Uri> uri = engine::Uri::TryParse(text);
    if (!uri) return;
    (void)uri->QueryParameters();
    (void)uri->PathAndQuery();
    // The address shown is itself an address that reads as the same one.
    const std::string shown = uri->AbsoluteUri();
    std::optional<engine::Uri> again = engine::Uri::TryParse(shown);
    if (!again) fuzz::Fail("an address shown does not parse");
    if (again->AbsoluteUri() != shown) fuzz::Fail("an address shown reads as another one");
    (void)game::URLSchemeController::WithoutSchemePrefix(text, *uri);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App& app = fuzz::App::Get();
    const std::string link(fuzz::Text(data, size));
    CheckUri(link);

    auto& device = app.Engine().Get<engine::Device>();
    device.openedUrls.clear();
    int custom = 0;
    game::URLSchemeController::CustomCallbackData callbacks{{"custom", [&custom] { ++custom; }}};
    for (bool forceBrowser : {false, true}) {
        game::URLSchemeController controller;
        controller.CheckURLScheme(link, callbacks, [] {}, forceBrowser);
    }
    for (const std::string& opened : device.openedUrls) {
        std::optional<engine::Uri> uri = engine::Uri::TryParse(opened);
        if (!uri || (uri->Scheme() != "http" && uri->Scheme() != "https"))
            fuzz::Fail("a link opened an address that is not http or https");
    }
    return 0;
}
