#pragma once
// The banner of the focused gacha: its picture, draw buttons and prices, badges, remaining time, hint,
// bonus notice and detail button. It starts a draw (the pool checks, the confirmation and the balance
// check) and opens the detail box.
#include <memory>
#include <string>

#include <optional>

#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/gacha/GachaCellData.h"
#include "screens/gacha/GachaViews.h"

namespace game {

class GachaDetailView;
class MessageBoxGachaDetail;

class GachaBannerCellView : public ComponentBase {
    ENGINE_COMPONENT(GachaBannerCellView)

    static constexpr const char* AssetTagGachaDetail = "GachaDetail";
    static constexpr int ShortageSoundEffect = 32;
    static constexpr int DrawSoundEffect = 26;
    static constexpr int NoFooterCostItemID = 401;

    static constexpr const char* StorageFullMessage = "進化素材の貯蔵庫に空きがありません。";
    static constexpr const char* PoolButton = "妖怪広場へ";
    static constexpr const char* ConfirmFormat = "{0}<b>{1}</b>を消費して\n{2}回ガチャを回します\n\nよろしいですか？";
    static constexpr const char* ConfirmNo = "いいえ";
    static constexpr const char* ConfirmYes = "はい";
    static constexpr const char* ItemShortageFormat = "{0}が足りません。";
    static constexpr const char* GemShortageFormat = "{0}が足りません\nショップで購入しますか？";
    static constexpr const char* ShopButton = "ショップへ";
    static constexpr const char* BonusFormat = "【{0}{1}{2}】\nを受け取りました！";
    static constexpr const char* FirstTimeDiscountText =
        "<color=#ff0000>初回限定\n<color=#000000><size=80%>いつもより\n大幅値下げ!";
    static constexpr const char* TimeLimitRewardFormat = "{0}{1}万プレゼント!!";
    static constexpr const char* PoolSceneName = "Pool";
    static constexpr const char* ShopSceneName = "Shop";

    GachaBannerCellView() = default;
    GachaBannerCellView(const GachaBannerCellView& other) : ComponentBase(other) {}

    std::shared_ptr<GachaCellData> Data;
    engine::Ref<engine::Image> bannerImage;
    engine::Ref<engine::Image> footerImage;
    engine::Ref<engine::Button> detailButton;
    engine::Ref<engine::Text> detailButtonText;
    engine::Ref<engine::GameObject> objDefaultButtons;
    engine::Ref<GachaButtonController> singleButton;
    engine::Ref<GachaButtonController> multipleButton;
    engine::Ref<engine::GameObject> objDiscountButtons;
    engine::Ref<GachaButtonDiscount> singleButtonDiscount;
    engine::Ref<GachaButtonDiscount> multipleButtonDiscount;
    engine::Ref<engine::Text> timeRemainingText;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::GameObject> objInfo;
    engine::Ref<engine::Text> infoText;
    // The object shown while the banner holds an entry (the banner itself when not set).
    engine::Ref<engine::GameObject> content;

    int lastSecond = -1;
    std::optional<UserGachaCount> userGachaCount;
    int recordExtraItemID = 0;
    int recordExtraItemCount = 0;
    bool doShowExtraItemMessageBox = false;
    // The bonus item of the draw the box tells of: the banner may show another gacha by the time the
    // draw scene has closed.
    int extraItemIDOfDraw = 0;
    bool isloading = false;
    bool isActiveDetail = false;

    void Initialize();
    void SetData(std::shared_ptr<GachaCellData> data);
    void OnSceneUpdate();
    void ShowDetail();
    void Draw(bool isMultiple);
    void RefreshDefaultButtons();
    void RefreshDiscountButtons();
    void UpdateTimeRemainingText();
    void UpdateTimeLimitContinuityDraw();
    static std::string GetTextTimeLimitReward(const game::Gacha* gacha);
    static std::string GetTextFirstTimeDiscount() { return FirstTimeDiscountText; }
    engine::Task<> PreloadAssets();
    engine::Task<> ShowDetailView(engine::Ref<GachaDetailView> detailView);

    // The open detail box (none when closed).
    MessageBoxGachaDetail* DetailBox() const;

    // The bonus box of an item; nothing without its Item row.
    static void ShowGachaExtraPresent(int itemID, int count);

private:
    void ConfirmedDraw(bool isMultiple, GachaCost cost);
    void StopDetailTasks();
    engine::TaskHandle routineDetailAssetLoad;
    engine::TaskHandle routineDetailWaitToShow;
    engine::Ref<MessageBoxGachaDetail> detailBox;
};

}  // namespace game
