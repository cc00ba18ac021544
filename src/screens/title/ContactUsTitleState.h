#pragma once
#include <optional>

#include "data/UserTables.h"
#include "screens/title/TitleState.h"

namespace game {

// The contact box. With an account it shows the player's code under "あなたのお問い合わせコード" and the
// memo to keep it; without one the code is hidden and the memo says that it is issued after the first
// stage. Its send button closes the box and opens the contact mail; closing it in any way returns to
// Idle.
class ContactUsTitleState : public TitleState {
public:
    static constexpr const char* CodeTitle = "あなたのお問い合わせコード";
    static constexpr const char* CodeMemo = "お問い合わせのコードは必ずメモして、大切に保管してください。";
    static constexpr const char* NoCodeMemo =
        "最初のステージをクリアするとお問い合わせコードが発行されます。\nコードが発行されていなくてもお問い合わせはできます。";

    using TitleState::TitleState;

    void Enter() override;

private:
    std::optional<User> userData;
};

}  // namespace game
