/*
 * Fills the lobby's small views from table rows and gacha entries and passes their clicks on. For
 * the tabs, OnSceneWillAppear matches entries to tabs and settles tabIndex, and Refresh then
 * redraws them and selects that tab. The selection reaches OnTabEvent through the handler added in
 * Initialize, and from there the entry's own callbacks. The draw buttons relay the click of their
 * engine button through their own event, and the ticket line is read anew from the tables at each
 * reload.
 */
#include "screens/gacha/GachaViews.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/ItemType.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/LocalPosition.h"
#include "ui/TextGlobalSpriteAsset.h"
#include "ui/TextHelper.h"

namespace game {
namespace {

template <class T>
std::vector<T> Rows() {
    return DatabaseAccess::SelectAllOrEmpty<T>("GachaViews");
}

void AddSpriteAsset(engine::Text* label) {
    // The test keeps a repeated Initialize from adding the component twice.
    if (label && !label->gameObject()->GetComponent<TextGlobalSpriteAsset>())
        label->gameObject()->AddComponent<TextGlobalSpriteAsset>();
}

}  // namespace

// ---- GachaTabView ---------------------------------------------------------------------------------

void GachaTabView::SetData(std::shared_ptr<GachaCellData> data) {
    Data = std::move(data);
    Refresh();
}

void GachaTabView::Refresh() {
    if (!Data) return;
    if (title) title->text.clear();
    if (badge) badge->SetActive(Data->Gacha.single_decision_gacha_enabled || Data->Gacha.multiple_decision_gacha_enabled);
    if (textBadge) textBadge->text = GachaCellData::GetBadgeRareText();
    if (image) {
        const int resource = Data->Gacha.banner_resource_id;
        auto* sprite = Asset::Get<SpriteResource>(AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1_tab(resource, resource));
        // A picture that has not arrived leaves the image empty; a later Refresh looks it up
        // again.
        image->sprite = sprite ? sprite->GetSprite() : nullptr;
    }
}

// ---- GachaTypeTabController -----------------------------------------------------------------------

void GachaTypeTabController::Initialize() {
    SetInitializeOnStart(false);
    // A second handler would run OnTabEvent twice for one selection, so a repeated call adds none.
    if (!subscribed) {
        engine::Ref<GachaTypeTabController> self(this);
        selectedHandler = OnSelected.Add([self](int index) {
            if (self) self->OnTabEvent(index);
        });
        subscribed = true;
    }
    UITabController::Initialize();
}

void GachaTypeTabController::OnSceneWillAppear(const std::vector<std::shared_ptr<GachaCellData>>& datas, int focusIndex,
                                               bool needShowHelp) {
    // Up to 3 entries the pivot is at half height, from 4 on at the edge where y is 1.
    if (parentTabs) parentTabs->pivot = datas.size() < 4 ? engine::Vector2{0, 0.5f} : engine::Vector2{0, 1};
    std::vector<engine::Ref<GachaTabView>> shown;
    for (const auto& tab : viewList)
        if (tab && tab->gameObject()->activeSelf()) shown.push_back(tab);
    // Hidden after shown is complete, since the active state is what marks the tabs of the last
    // appearance. Those with a matching entry are shown again below.
    for (const auto& tab : shown) tab->gameObject()->SetActive(false);
    // The selection stays while the number of gachas on sale is the one of the last appearance. The
    // tabs shown then count them: the column also keeps the hidden tabs of gachas that have left.
    if (shown.size() != datas.size()) tabIndex = -1;

    for (const auto& data : datas) {
        data->NeedShowHelp = needShowHelp;
        GachaTabView* tab = nullptr;
        for (const auto& candidate : shown)
            if (candidate && candidate->Data && candidate->Data->Gacha.id == data->Gacha.id) {
                tab = candidate.Get();
                break;
            }
        if (!tab && tabTemplate && parentTabs) {
            tab = engine::Instantiate(tabTemplate.Get(), parentTabs.Get());
            tab->gameObject()->name = engine::Format("Tab{0}", data->Gacha.id);
            // OnTabEvent looks up viewList with the index reported for the tab, so viewList and
            // the base's tabs must grow together and in the same order.
            viewList.emplace_back(tab);
            AddTab(tab);
        }
        if (!tab) continue;
        tab->gameObject()->SetActive(true);
        tab->SetData(data);
    }

    // A kept selection whose gacha has left the list (another one came in its place, so the number is
    // the same) cannot stay: the focus chooses again.
    if (tabIndex >= 0 && (tabIndex >= static_cast<int>(viewList.size()) || !viewList[static_cast<size_t>(tabIndex)] ||
                          !viewList[static_cast<size_t>(tabIndex)]->gameObject()->activeSelf()))
        tabIndex = -1;
    if (tabIndex < 0) {
        tabIndex = 0;
        // An index in datas is not one in viewList, as new tabs go to the end. With datas of ids
        // 5, 9 and tabs 9, 5, focus 0 gives tabIndex 1. The active test passes over a hidden tab
        // that carries the same gacha id. With no match the index stays 0.
        if (focusIndex >= 0 && focusIndex < static_cast<int>(datas.size()))
            for (size_t i = 0; i < viewList.size(); ++i)
                if (viewList[i] && viewList[i]->Data && viewList[i]->Data->Gacha.id == datas[focusIndex]->Gacha.id &&
                    viewList[i]->gameObject()->activeSelf()) {
                    tabIndex = static_cast<int>(i);
                    break;
                }
    }
    if (parentTabs) engine::LayoutRebuilder::MarkLayoutForRebuild(parentTabs.Get());
}

void GachaTypeTabController::Refresh() {
    for (const auto& tab : viewList) {
        if (!tab) continue;
        tab->Refresh();
        // Switched off silently, so clearing the column raises no selection event before the real
        // one.
        if (tab->toggle) tab->toggle->SetIsOnWithoutNotify(false);
    }
    OnTabSelected(tabIndex);
}

void GachaTypeTabController::OnTabSelected(int index) {
    if (viewList.empty()) return;
    if (index < 0 || index >= static_cast<int>(viewList.size())) index = 0;
    tabIndex = index;
    GachaTabView* tab = viewList[index].Get();
    if (!tab || !tab->gameObject()->activeSelf()) return;
    // A switch that was on already reports nothing; the selection then runs here.
    const bool wasOn = tab->Selected();
    // wasOn is read before this call because afterwards the tab is on in either case. Calling
    // OnTabEvent regardless would run it twice for a tab that was off.
    tab->SetSelected(true);
    if (wasOn) OnTabEvent(index);
}

void GachaTypeTabController::OnTabEvent(int index) {
    if (index < 0 || index >= static_cast<int>(viewList.size())) return;
    tabIndex = index;
    GachaTabView* tab = viewList[index].Get();
    if (!tab || !tab->Data) return;
    // This copy keeps the entry alive through the callbacks, even if one of them gives the tab
    // other data.
    std::shared_ptr<GachaCellData> data = tab->Data;
    // The selection goes first, so that the banner is already being set for this gacha when the
    // detail box is requested.
    if (data->OnToggleEvent) data->OnToggleEvent(tab);
    if (data->NeedShowHelp) {
        data->NeedShowHelp = false;
        if (data->OnDetailEvent) data->OnDetailEvent();
    }
}

// ---- Buttons --------------------------------------------------------------------------------------

void GachaButtonController::Initialize() {
    // Drops the listeners of this event too, so they have to be added after Initialize.
    onClick.Clear();
    // Removed from the button it was added to, which may no longer be the one in button. Otherwise
    // a repeated Initialize would raise onClick twice per click.
    if (subscribedButton) subscribedButton->onClick.Remove(clickHandler);
    subscribedButton = button;
    if (button) {
        engine::Ref<GachaButtonController> self(this);
        clickHandler = button->onClick.Add([self] {
            if (self) self->OnClick();
        });
    }
    AddSpriteAsset(buttonValue.Get());
}

void GachaButtonDiscount::Initialize() {
    GachaButtonController::Initialize();
    // The badges' places in the button as laid out (a rectangle's own localPosition is not where it stands).
    if (rareBadgeObj) posBadgeRare = rareBadgeObj->transform()->EffectiveLocalPosition();
    if (limitBadgeObj) posBadgeLimit = limitBadgeObj->transform()->EffectiveLocalPosition();
    AddSpriteAsset(gemText.Get());
    AddSpriteAsset(discountGemText.Get());
}

void GachaButtonDiscount::SetIsDiscount(bool value) {
    for (engine::GameObject* part : {imgCross.Get(), imgArrow.Get(), ballon.Get()})
        if (part) part->SetActive(value);
    if (discountGemText) discountGemText->gameObject()->SetActive(value);
}

// Lays the badges out again, which SetIsBadgeRare does not. Set the rare badge first, or call
// RefreshBadgeLayout after it.
void GachaButtonDiscount::SetIsBadgeLimit(bool value) {
    if (limitBadgeObj) limitBadgeObj->SetActive(value);
    RefreshBadgeLayout();
}

void GachaButtonDiscount::RefreshBadgeLayout() {
    const bool rare = IsBadgeRare(), limit = IsBadgeLimit();
    // The objects can be used without a test here, since IsBadgeRare and IsBadgeLimit are false
    // when theirs is missing.
    if (rare && limit) {
        SetLocalPosition(*rareBadgeObj->transform(), posBadgeRare);
        SetLocalPosition(*limitBadgeObj->transform(), posBadgeLimit);
    } else if (rare) {
        SetLocalPosition(*rareBadgeObj->transform(), posBadgeRare);
    } else if (limit) {
        SetLocalPosition(*limitBadgeObj->transform(), posBadgeRare);
    }
}

// ---- Tickets --------------------------------------------------------------------------------------

void NumberOfTicketViewController::ReloadTicketData() {
    std::vector<Item> tickets;
    for (Item& item : Rows<Item>())
        if (item.item_type == ItemType::GachaTicket) tickets.push_back(std::move(item));
    std::stable_sort(tickets.begin(), tickets.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
    // Tickets 31 and 12 with three slots put 12 in slot 0 and 31 in slot 1 and leave slot 2 as it
    // is. A missing slot still uses up its ticket, which is then not shown.
    for (size_t i = 0; i < textGachaTickets.size(); ++i) {
        engine::Text* slot = textGachaTickets[i].Get();
        if (!slot) continue;
        if (i >= tickets.size()) break;
        slot->text = engine::Format("{0}×{1}", TextHelper::GetTagFromItemID(tickets[i].id),
                                    GetGachaTicketQuantity(tickets[i].id));
    }
}

int NumberOfTicketViewController::GetGachaTicketQuantity(int itemID) {
    // The first row of the item counts and rows are not added up. An item without a row gives 0,
    // so its slot reads ×0.
    for (const UserItem& row : Rows<UserItem>())
        if (row.item_id == itemID) return row.quantity;
    return 0;
}

}  // namespace game
