/*
 * Holds the display texts as compile-time constants, with no behaviour attached. A bare letter
 * names a section, and a letter with two digits names an entry in it, so the constant's name
 * matches the prefix inside its text. The members are implicitly inline, so several source files
 * can include them without duplicate definitions.
 */
#pragma once

namespace game::Debugging {

// The labels of the menu's sections and actions: the text of each cell and the title of the column
// or form it opens.
struct DebugActionTitle {
    static constexpr const char* A = "A:ユーザー情報";
    static constexpr const char* B = "B:API操作";
    // Numbers are padded to two digits so that sorting by text keeps the numeric order: "C02"
    // comes before "C10", while "C2" would come after it.
    static constexpr const char* B01 = "B01:ユーザー作成";
    static constexpr const char* B02 = "B02:マスターデータダウンロード";
    static constexpr const char* B03 = "B03:ユーザーデータ差分アップロード";
    static constexpr const char* C = "C:DB操作";
    // This label has a space after the colon, unlike the others, so code that compares or splits
    // the texts cannot assume one fixed separator.
    static constexpr const char* C01 = "C01: データベース削除";
    static constexpr const char* C02 = "C02:全キャラ付与";
    static constexpr const char* C03 = "C03:キャラ付与";
    static constexpr const char* C04 = "C04:キャラレベル操作";
    static constexpr const char* C05 = "C05:キャラ進化段階操作";
    static constexpr const char* C06 = "C06:施設レベル操作";
    static constexpr const char* C07 = "C07:味方図鑑全開放";
    static constexpr const char* C08 = "C08:敵図鑑全開放";
    static constexpr const char* C09 = "C09:ステージマップクリア";
    static constexpr const char* C10 = "C10:ステージクリア操作";
    static constexpr const char* C11 = "C11:全お宝操作";
    static constexpr const char* C12 = "C12:経験値付与";
    static constexpr const char* C13 = "C13:全アイテム付与";
    static constexpr const char* C14 = "C14:アイテム付与";
    static constexpr const char* C15 = "C15:全オープニング・エンディング解放";
    static constexpr const char* D = "D:接続環境";
    static constexpr const char* D01 = "D01:Dev01";
    static constexpr const char* D02 = "D02:Dev02";
    static constexpr const char* D03 = "D03:Dev03";
    static constexpr const char* D04 = "D04:Dev04";
    static constexpr const char* D05 = "D05:Dev05";
    static constexpr const char* D06 = "D06:Dev06";
    static constexpr const char* D07 = "D07:Dev07";
    static constexpr const char* D08 = "D08:Dev08";
    static constexpr const char* D09 = "D09:Preproduction";
    static constexpr const char* D10 = "D10:Staging";
    static constexpr const char* D11 = "D11:Promotion";
    // Like A and F, this section has no numbered entries here, so its letter is the whole prefix.
    static constexpr const char* E = "E:TimeScale操作";
    // "F:", the console's name and "起動".
    static constexpr const char* F = "F:DiagnosticsConsole起動";
    static constexpr const char* G = "G:Prefs操作";
    static constexpr const char* G01 = "G01:プレゼントチャンス残り時間リセット";
    static constexpr const char* G02 = "G02:広告視聴による統率力回復時間リセット";
    static constexpr const char* G03 = "G03:バトルデバッグモード";
};

}  // namespace game::Debugging
