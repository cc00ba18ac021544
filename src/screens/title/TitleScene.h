#pragma once

namespace game {

// The title screen "Title" (TitleSceneController), built by code and registered with the scene
// registry: the UI root "Title" with its canvas, raycaster and layer wishes (none of the shared layers),
// and below it, in drawing order, the full-screen button "Background", the logo "TitleLogo", the texts
// "VersionNumber" and "ReferenceCode", and the buttons "RepairDataButton" ("データ修復"),
// "ContactUsButton" ("お問い合わせ"), "TransferButton" ("データ引き継ぎ") and "PrivacyPolicyButton"
// ("プライバシーポリシー").
//
// Register() also registers the title's boxes "resources:///MessageBox/MessageBoxUserPolicy" (the terms:
// frame, cancel button "CancelButton", "TitleRoot/Title", "Message" with its "ScrollView/ScrollText",
// the row "CheckRow" with the toggle "CheckToggle" and its label, the button "OkButton") and
// "resources:///MessageBox/MessageBoxContactUs" (frame, cancel button, "Header", "CodeTitle", "Code",
// "CodeMemo", the button "SendMailButton" "メールを送る") for the message-box scene.
struct TitleScene {
    static constexpr const char* UserPolicyTextPath = "resources:///Policy/UserPolicy";
    static constexpr const char* AgreeLabel = "同意する";
    static constexpr const char* ContactHeader = "お問い合わせ";
    static constexpr const char* SendMailLabel = "メールを送る";

    static void Register();
};

}  // namespace game
