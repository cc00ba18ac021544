#pragma once

namespace engine {
class Transform;
}

namespace game {

class SmallFollowerStatusView;

// Builds the scene "Management" (the management screen with its grid, tab bar, party editor, filter
// and sort buttons and command windows) and the templates of its boxes (sort box, follower filter
// dialog) and of the enemy filter dialog that the enemy lists share, handed to the message-box scene,
// and the balloon menu (MenuBalloonUI), handed to the pop-up scene.
struct ManagementScene {
    static constexpr const char* FollowerTabLabel = "キャラ";
    static constexpr const char* FacilityTabLabel = "施設";
    static constexpr const char* PartyEditLabel = "編成";
    static constexpr const char* GridLabel = "一覧";
    static constexpr const char* FilterEnableDisp = "絞込中";
    static constexpr const char* FilterDisableDisp = "絞込";
    static constexpr const char* EvolutionStepChangeLabel = "姿を変える";
    static constexpr const char* ResetLabel = "リセット";
    static constexpr const char* ClearLabel = "クリア";
    static constexpr const char* AddPartyLabel = "追加";
    static constexpr const char* AutoEditLabel = "おまかせ";
    static constexpr const char* PartyMenuLabel = "メニュー";
    static constexpr const char* RemoveMemberLabel = "はずす";
    static constexpr const char* OkLabel = "OK";

    // Registers the scene and the box templates; call it before the message-box scene loads.
    static void Register();

    // The small status row of a follower cell (240 x 70), placed at the foot of the parent; other
    // roster boxes show a follower's row with it too.
    static SmallFollowerStatusView* BuildStatusRow(engine::Transform* parent);
};

}  // namespace game
