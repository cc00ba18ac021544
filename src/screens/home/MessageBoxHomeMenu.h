#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// What the home menu needs from the screens beside it. Filled by the executable's wiring; a part left
// empty does nothing.
struct HomeMenuServices {
    // Shows the terms-of-use box of the title (MessageBoxUserPolicy without the agreement toggle, one
    // button "OK" that dismisses it) over the open boxes.
    std::function<void()> ShowTermsOfUse;

    // The services in force.
    static HomeMenuServices& Installed() {
        static HomeMenuServices services;
        return services;
    }
};

// The home screen's menu: ten buttons to help, the options, the theater, the gem count, three social
// links, the staff credits, the terms of use and back to the title. The boxes it opens stay over it;
// the scene changes dismiss every box.
class MessageBoxHomeMenu : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxHomeMenu)

    // The configuration keys of the outside addresses: the social pages, the base of the LINE share
    // address and the game's web host (its store landing page).
    static constexpr const char* FacebookUrlKey = "facebook_url";
    static constexpr const char* TwitterUrlKey = "twitter_url";
    static constexpr const char* LineShareHostKey = "line_share_host";
    static constexpr const char* GameWebHostKey = "game_web_host";
    static constexpr const char* LineShareMessagePath = "/R/msg/text/?";
    static constexpr const char* StoreLandingPagePath = "/store/index.html";
    static constexpr const char* LineInvitationMessageKey = "LineInvitationMessage";

    engine::Ref<engine::Button> helpBtn;
    engine::Ref<engine::Button> optionBtn;
    engine::Ref<engine::Button> movieBtn;
    engine::Ref<engine::Button> gemCountBtn;
    engine::Ref<engine::Button> lineBtn;
    engine::Ref<engine::Button> faceBookBtn;
    engine::Ref<engine::Button> twitterBtn;
    engine::Ref<engine::Button> creditBtn;
    engine::Ref<engine::Button> userPolicyBtn;
    engine::Ref<engine::Button> titleBtn;

    static std::string FACEBOOK_URL();
    static std::string TWITTER_URL();
    static std::string LINE_SCHEME_MESSAGE_URL();
    // The share address with the escaped invitation text and the escaped store landing page.
    static std::string LineShareURL();

    void Show() override;

private:
    void AddEvent();
    void OnHelpClick();
    void OnOptionClick();
    void OnMovieClick();
    void OnGemCountClick();
    void OnLineClick();
    void OnFaceBookClick();
    void OnTwitterClick();
    void OnCreditClick();
    void OnUserPolicyClick();
    void OnTitle();
    bool eventsAdded = false;
};

}  // namespace game
