#pragma once
#include <optional>
#include <string>

#include "data/UserTables.h"
#include "ui/MessageBoxTextModel.h"

namespace game {

// What the title screen shows and decides on: the texts of the data-repair confirmation, the app's
// version, the player's account row (the first row of the user table) and whether the user policy
// has been accepted (the setting "DidAcceptUserPolicy").
class TitleDataModel {
public:
    static constexpr const char* RepairDataTitle = "データ修復";
    static constexpr const char* RepairDataBody =
        "ゲームがうまく起動しない場合等にお試しください。\n\n※プレイデータは削除されません。\n"
        "※修復には長時間かかることがあります。\n※Wi-Fi環境で行うことをオススメします。\n\nデータ修復を行いますか？";
    static constexpr const char* RepairDataButton = "修復する";

    // The repair texts, the account row read, the version taken.
    TitleDataModel();

    MessageBoxTextModel RepairDataMsg;
    std::string Version;
    // The first row of the user table as Sync last read it; none without an account (or when the
    // table could not be read).
    std::optional<User> userData;

    bool IsAccept() const;
    // Stores the setting at once.
    void SetIsAccept(bool value);
    bool HasUserData() const { return userData.has_value(); }
    // The account's reference code; empty without an account.
    std::string ReferenceCode() const { return userData ? userData->reference_code : std::string(); }

    // Reads the account row again.
    void Sync();
};

}  // namespace game
