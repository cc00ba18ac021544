#pragma once
// The small views of the gacha lobby: one tab of the gacha column and the column's controller, the
// draw buttons in their plain and discount looks, and the line of owned gacha tickets.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"
#include "screens/gacha/GachaCellData.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game {

// One tab of the gacha column; it stands for one entry of the lobby's list.
class GachaTabView : public UITab {
    ENGINE_COMPONENT(GachaTabView)

    std::shared_ptr<GachaCellData> Data;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Text> textBadge;

    void SetData(std::shared_ptr<GachaCellData> data);
    // Without Data nothing changes; else the title emptied, the rare badge for a gacha with a decided
    // draw, and the tab picture once it is loaded.
    void Refresh();
};

// The column of gacha tabs: one tab per entry, matched again by gacha id at every appearance.
class GachaTypeTabController : public UITabController {
    ENGINE_COMPONENT(GachaTypeTabController)

    GachaTypeTabController() = default;
    GachaTypeTabController(const GachaTypeTabController& other)
        : UITabController(other), tabTemplate(other.tabTemplate), parentTabs(other.parentTabs) {}

    // The template of one tab (never one of the tabs found at start) and the container of the tabs.
    engine::Ref<GachaTabView> tabTemplate;
    engine::Ref<engine::RectTransform> parentTabs;
    // Every tab made, in creation order; a tab whose gacha left the list stays here, hidden.
    std::vector<engine::Ref<GachaTabView>> viewList;
    // The selected tab in viewList; below 0 the focus decides.
    int tabIndex = -1;

    void Initialize() override;
    void OnSceneWillAppear(const std::vector<std::shared_ptr<GachaCellData>>& datas, int focusIndex, bool needShowHelp);
    void Refresh();
    void OnTabSelected(int index);
    void OnTabEvent(int index);

private:
    int selectedHandler = 0;
    bool subscribed = false;
};

// A draw button: the label and, below it, the cost.
class GachaButtonController : public ComponentBase {
    ENGINE_COMPONENT(GachaButtonController)

    GachaButtonController() = default;
    GachaButtonController(const GachaButtonController& other)
        : ComponentBase(other), button(other.button), buttonText(other.buttonText), buttonValue(other.buttonValue) {}

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> buttonValue;
    engine::Event<> onClick;

    // onClick cleared, the button's click raising it, and inline sprites on the cost label.
    virtual void Initialize();
    void OnClick() { onClick(); }

    std::string Text() const { return buttonText ? buttonText->text : std::string(); }
    void SetText(const std::string& value) {
        if (buttonText) buttonText->text = value;
    }
    std::string SecondText() const { return buttonValue ? buttonValue->text : std::string(); }
    void SetSecondText(const std::string& value) {
        if (buttonValue) buttonValue->text = value;
    }

private:
    int clickHandler = 0;
    engine::Ref<engine::Button> subscribedButton;
};

// A draw button in the discount look: the regular price crossed out beside the discount price, the
// balloon, the rare badge and the time-limited badge.
class GachaButtonDiscount : public GachaButtonController {
    ENGINE_COMPONENT(GachaButtonDiscount)

    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> discountGemText;
    engine::Ref<engine::GameObject> rareBadgeObj;
    engine::Ref<engine::Text> rareBadgeText;
    engine::Ref<engine::GameObject> limitBadgeObj;
    engine::Ref<engine::Text> limitBadgeText;
    engine::Ref<engine::Text> limitBadgeTitle;
    engine::Ref<engine::Text> limitBadgeTimeRemain;
    engine::Ref<engine::GameObject> ballon;
    engine::Ref<engine::Text> ballonText;
    engine::Ref<engine::GameObject> imgCross;
    engine::Ref<engine::GameObject> imgArrow;
    engine::Vector3 posBadgeRare{};
    engine::Vector3 posBadgeLimit{};

    void Initialize() override;

    bool IsDiscount() const { return ballon && ballon->activeSelf(); }
    void SetIsDiscount(bool value);
    std::string Price() const { return gemText ? gemText->text : std::string(); }
    void SetPrice(const std::string& value) { Write(gemText, value); }
    std::string DiscountPrice() const { return discountGemText ? discountGemText->text : std::string(); }
    void SetDiscountPrice(const std::string& value) { Write(discountGemText, value); }
    bool IsBadgeRare() const { return rareBadgeObj && rareBadgeObj->activeSelf(); }
    void SetIsBadgeRare(bool value) {
        if (rareBadgeObj) rareBadgeObj->SetActive(value);
    }
    void SetRareBadgeText(const std::string& value) { Write(rareBadgeText, value); }
    bool IsBadgeLimit() const { return limitBadgeObj && limitBadgeObj->activeSelf(); }
    void SetIsBadgeLimit(bool value);
    std::string LimitBadgeText() const { return limitBadgeText ? limitBadgeText->text : std::string(); }
    void SetLimitBadgeText(const std::string& value) { Write(limitBadgeText, value); }
    std::string LimitBadgeTimeTextRemain() const { return limitBadgeTimeRemain ? limitBadgeTimeRemain->text : std::string(); }
    void SetLimitBadgeTimeTextRemain(const std::string& value) { Write(limitBadgeTimeRemain, value); }
    std::string LimitDrawBallonText() const { return ballonText ? ballonText->text : std::string(); }
    void SetLimitDrawBallonText(const std::string& value) { Write(ballonText, value); }

    // Both badges at their own places; one alone at the rare badge's place.
    void RefreshBadgeLayout();

private:
    static void Write(const engine::Ref<engine::Text>& label, const std::string& value) {
        if (label) label->text = value;
    }
};

// The owned gacha tickets, one per text slot.
class NumberOfTicketViewController : public ComponentBase {
    ENGINE_COMPONENT(NumberOfTicketViewController)

    std::vector<engine::Ref<engine::Text>> textGachaTickets;

    void Initialize() {}
    // Slot i shows "{tag}×{owned}" of the i-th gacha ticket by id; slots past the last ticket keep
    // their text.
    void ReloadTicketData();
    static int GetGachaTicketQuantity(int itemID);
};

}  // namespace game
