#pragma once

namespace game {

// The templates of the home screen's boxes ("resources:///MessageBox/Home/<class>"): the menu, the
// options, the gem count, the owned items, the two login-bonus boxes and the request to allow
// notifications.
struct HomeBoxTemplates {
    static constexpr const char* Folder = "resources:///MessageBox/Home/";
    // The cancel button that the one-off login-bonus box builds.
    static constexpr const char* CancelButtonBlueprintPath = "resources:///MessageBox/Home/CancelButton";

    // Registers the templates with the resource registry and hands them to the message-box scene;
    // call it before that scene loads.
    static void Register();
};

}  // namespace game
