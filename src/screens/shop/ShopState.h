#pragma once
// What a shown shop does, chosen by the shop's type: entering wires the shown rows to the state's
// selection handler, leaving unwires them. A selected row is checked (its sale window; its rank and
// stage conditions; per content: a follower at its maximum plus, an item at its cap or a full
// material storage, gems over their cap) before its detail box opens; each check that fails shows
// its own box. The shop itself must be within its display window. Buying is the derived states'.
#include <memory>
#include <string>

#include "data/Enumerations.h"
#include "data/MasterGacha.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/shop/MessageBoxMerchandiseDetail.h"
#include "screens/shop/ShopMerchandisesScrollerData.h"

namespace game {

class ShopSceneController;

class ShopState {
public:
    static constexpr const char* OutOfPeriodMessage = "販売期間を過ぎているので\n購入できません。";
    static constexpr const char* ConditionMessage = "このキャラを購入するには{0}{1}\nをクリアする必要があります。";
    static constexpr const char* ConditionStageLine = "\n{0}";
    static constexpr const char* ConditionRankLine = "\nユーザーランク{0}";
    static constexpr const char* CloseButton = "閉じる";
    static constexpr const char* YesButton = "はい";
    static constexpr const char* NoButton = "いいえ";
    static constexpr const char* FollowerOverMaxMessage =
        "この商品を購入すると\n{0}\n強化最大値をむかえます。\n強化できない分のキャラは広場に送られます。\nよろしいですか？";
    static constexpr const char* FollowerMaxMessage = "現在このキャラは\nこれ以上強化できないので\n購入できません。";
    static constexpr const char* MaterialFullMessage =
        "妖怪広場が満タンです。\nこれ以上キャラ・変化素材を獲得することが出来ません。\n魂貯蔵庫に空きを作って下さい。";
    static constexpr const char* PoolButton = "妖怪広場へ";
    static constexpr const char* PoolSceneName = "Pool";
    static constexpr const char* VipPointOverMessage =
        "今回の購入分でビビビポイントが\n上限を超えてしまいますので、\n先にご使用されることをオススメします。\n"
        "このまま購入すると上限を超えた分のビビビポイントは\n<color=red>反映されません</color>がよろしいですか？";
    static constexpr const char* ItemMaxMessage = "【{0}】\n所持数が上限に達しているため\n購入できません。";
    static constexpr const char* GemOverMessage =
        "今回の購入分で虹水晶の上限が超えてしまいます。\nこれ以上の購入はできませんので、\n"
        "使用してから再度お求めくださいますようお願いいたします。";

    explicit ShopState(ShopSceneController* controller);
    virtual ~ShopState() = default;

    virtual engine::Task<> Enter();
    virtual void Exit();
    virtual void Update() {}
    virtual void OnMerchandiseSelected(int index);
    virtual void OnBuyButton(std::shared_ptr<ShopMerchandisesScrollerData> data);
    virtual void OnDescriptionButton(std::shared_ptr<ShopMerchandisesScrollerData> data);

    void ShowMerchandiseDetail();
    bool CheckFollower(const ShopMerchandiseContent& content);
    bool CheckItem(const ShopMerchandiseContent& content);
    bool CheckGem(const ShopMerchandiseContent& content);
    static std::string GetPictgramAt(ShopCostType costType);

    bool IsApiCalling() const { return isApiCalling; }
    MessageBoxMerchandiseDetail* MessageBox() const { return messageBox.Get(); }

protected:
    // Whether the row's shop is within its display window; otherwise the out-of-period box is shown.
    bool CheckShopOpen(const ShopMerchandisesScrollerData& row);

    engine::Ref<ShopSceneController> controller;
    engine::Ref<MessageBoxMerchandiseDetail> messageBox;
    bool isApiCalling = false;
    std::shared_ptr<ShopMerchandisesScrollerData> currentSelectedData;
};

}  // namespace game
