/*
 * Turns the gacha's lotteries into the native page and runs the two tabs of the box. In
 * GachaDetailView the Sync methods reduce the catalogue to rows and tables, and the Set methods
 * copy templates into the layout from them, so each Sync has to run before its Set. SetShow(true)
 * later gives the built thumbnails their sprites and click handlers, pairing them with follower
 * IDs by position. In MessageBoxGachaDetail the first page and later tab changes go through
 * OnTabEvent, which starts or closes the web view and raises the matching event.
 */
#include "screens/gacha/MessageBoxGachaDetail.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteResource.h"
#include "data/MasterCharacters.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"

namespace game {

// ---- GachaDetailView ------------------------------------------------------------------------------

void GachaDetailView::Initialize(std::shared_ptr<GachaCellData> data) {
    // Null data leaves the view as it was, including which objects are active.
    if (!data) return;
    if (objPage) objPage->SetActive(true);
    if (objWebView) objWebView->SetActive(true);
    cellData = std::move(data);
    SyncRateTable();
    SetRateTable();
    SyncCharacterTable();
    SetCharacterTable();
    if (textNotice) textNotice->text = LocalizedText::GetText(NoticeKey);
    // Ends with the page hidden; the thumbnails get their sprites and handlers only in
    // SetShow(true).
    SetShow(false);
}

// Makes one row per lottery and judges the whole group by its first content, so a group is
// expected to hold one kind and one rarity. A lottery whose group has no content, or whose first
// follower is unknown, gets no row.
void GachaDetailView::SyncRateTable() {
    rateTableRows.clear();
    if (!cellData || cellData->GachaLotteryContents.empty()) return;
    int rarity = 0;
    for (const GachaLottery& lottery : cellData->GachaLotteries) {
        const auto& contents = cellData->GachaLotteryContents;
        auto first = std::find_if(contents.begin(), contents.end(), [&](const GachaLotteryContent& c) {
            return c.group_id == lottery.gacha_lottery_content_group_id;
        });
        if (first == contents.end()) continue;
        std::string name;
        if (first->content_type == ContentType::Follower) {
            std::shared_ptr<const Follower> follower = Follower::GetFromID(first->content_id);
            if (!follower) continue;
            name = RaritySupplement::ToLocalizedString(follower->rarity);
            rarity = static_cast<int>(follower->rarity);
        } else if (first->content_type == ContentType::Facility) {
            name = FacilityName;
            // Zero is the sort key that puts facilities below followers of any higher rarity
            // number.
            rarity = 0;
        } else {
            // Only followers and facilities are listed: a lottery of anything else gets no row.
            continue;
        }
        // The weight serves as the percentage without scaling: 3 is shown as "3%". The figures are
        // true shares only when the weights add up to 100.
        rateTableRows.push_back({name, lottery.weight, rarity});
    }
}

void GachaDetailView::SetRateTable() {
    if (!rowTemplate || !rectRateTable) return;
    rowTemplate->SetActive(false);
    // Highest rarity first; the stable sort keeps rows of equal rarity in lottery order.
    std::stable_sort(rateTableRows.begin(), rateTableRows.end(),
                     [](const RateTableRow& a, const RateTableRow& b) { return a.rarity > b.rarity; });
    for (const RateTableRow& row : rateTableRows) {
        const std::string percent = engine::Format(TextFormatPercent, row.percent);
        // The texts are set before the copy is made, because the copy's own labels are never
        // looked up. Setting them afterwards would leave each row with the texts of the row before
        // it.
        if (textRateTableColItem) textRateTableColItem->text = row.itemName;
        if (textRateTableColPercent) textRateTableColPercent->text = percent;
        engine::GameObject* copy = engine::Instantiate(rowTemplate.Get(), rectRateTable.Get());
        copy->transform()->SetAsLastSibling();
        copy->SetActive(true);
        copy->name = row.itemName + percent;
    }
}

// Splits the followers of each lottery's group in two. The others make one table per lottery,
// while the featured ones share a single recommended table, in which a later lottery's list
// replaces an earlier one.
void GachaDetailView::SyncCharacterTable() {
    characterTables.clear();
    recommendedTable = CharacterTable();
    if (!cellData || cellData->GachaLotteryContents.empty()) return;
    for (const GachaLottery& lottery : cellData->GachaLotteries) {
        std::vector<int> featured, others;
        for (const GachaLotteryContent& content : cellData->GachaLotteryContents) {
            if (content.group_id != lottery.gacha_lottery_content_group_id || content.content_type != ContentType::Follower)
                continue;
            (content.is_feature ? featured : others).push_back(content.content_id);
        }
        if (featured.empty() && others.empty()) continue;
        // The first ID supplies the rarity of the whole list, so an unknown first ID drops the
        // list.
        if (!featured.empty())
            if (std::shared_ptr<const Follower> follower = Follower::GetFromID(featured.front())) {
                recommendedTable.rarity = follower->rarity;
                recommendedTable.followerIDs = featured;
            }
        if (!others.empty())
            if (std::shared_ptr<const Follower> follower = Follower::GetFromID(others.front())) {
                CharacterTable table;
                table.rarity = follower->rarity;
                table.followerIDs = others;
                characterTables.push_back(std::move(table));
            }
    }
}

void GachaDetailView::BuildTable(CharacterTable& table, const std::string& title, engine::Color color) {
    if (!tableTemplate || !rectLayout || !table.followerIDs) return;
    if (textRareTableTitle) textRareTableTitle->text = title;
    if (imageRareTableTitle) imageRareTableTitle->color = color;
    engine::GameObject* copy = engine::Instantiate(tableTemplate.Get(), rectLayout.Get());
    // Each table is placed above those built before it, so the build order is the reverse of the
    // order on screen.
    copy->transform()->SetAsFirstSibling();
    copy->SetActive(true);
    copy->name = RaritySupplement::ToLocalizedString(table.rarity) + std::to_string(table.followerIDs->size());
    engine::Transform* group = copy->transform()->Find(GroupName);
    // Without the group the titled table stays, but its buildList is empty and SetShow finds
    // nothing to fill.
    if (!group || !thumbnailTemplate) return;
    for (int id : *table.followerIDs) {
        // SetShow skips unknown IDs in the same way, and the two must agree: for IDs 11, 12, 13
        // with 12 unknown, buildList holds 11 at position 0 and 13 at position 1.
        if (!Follower::GetFromID(id)) continue;
        engine::GameObject* thumbnail = engine::Instantiate(thumbnailTemplate.Get(), group);
        thumbnail->SetActive(true);
        thumbnail->name = std::to_string(id);
        table.buildList.emplace_back(thumbnail);
    }
}

void GachaDetailView::SetCharacterTable() {
    if (tableTemplate) tableTemplate->SetActive(false);
    if (thumbnailTemplate) thumbnailTemplate->SetActive(false);
    // Lowest rarity first, because BuildTable stacks upwards: tables of rarity 2, 3 and 4 read 4,
    // 3, 2 from the top.
    std::stable_sort(characterTables.begin(), characterTables.end(),
                     [](const CharacterTable& a, const CharacterTable& b) { return a.rarity < b.rarity; });
    for (CharacterTable& table : characterTables)
        BuildTable(table, engine::Format(TextFormatTitle, RaritySupplement::ToLocalizedString(table.rarity)),
                   GetRarityTextColor(static_cast<int>(table.rarity)));
    // Built last, which puts the featured followers above the other tables.
    if (recommendedTable.followerIDs)
        BuildTable(recommendedTable,
                   engine::Format(TextFormatRecommendedTitle, RaritySupplement::ToLocalizedString(recommendedTable.rarity)),
                   colorRecommendedTable);
}

// Rarity 3 takes the colour of the label on the child named "3"; a missing object, child or label
// gives white.
engine::Color GachaDetailView::GetRarityTextColor(int rarity) const {
    if (rarityTexts)
        if (engine::Transform* child = rarityTexts->transform()->Find(std::to_string(rarity)))
            if (auto* label = child->gameObject()->GetComponent<engine::Text>()) return label->color;
    return engine::Color::white();
}

// Hiding only switches the page off. Showing fills the thumbnails again on each call, so it can be
// repeated, but it creates none: Initialize has to have built them.
void GachaDetailView::SetShow(bool isShow) {
    if (objPage) objPage->SetActive(isShow);
    if (!isShow) return;
    engine::Ref<GachaDetailView> self(this);
    auto wire = [&](CharacterTable& table) {
        if (!table.followerIDs) return;
        size_t built = 0;
        for (int id : *table.followerIDs) {
            std::shared_ptr<const Follower> follower = Follower::GetFromID(id);
            if (!follower) continue;
            // The counter moves only for known followers, so it stays in step with buildList; it
            // runs out early when BuildTable stopped before making thumbnails.
            if (built >= table.buildList.size()) break;
            engine::GameObject* thumbnail = table.buildList[built++].Get();
            if (!thumbnail) continue;
            if (auto* image = thumbnail->GetComponentInChildren<engine::Image>(true)) {
                auto* sprite = Asset::Get<SpriteResource>(CharacterAssetURI::GetThumbnailURI(follower->spine_path));
                image->sprite = sprite ? sprite->GetSprite() : nullptr;
            }
            if (auto* button = thumbnail->GetComponentInChildren<engine::Button>(true)) {
                // Cleared first, so that showing the page again does not add a second handler and
                // open two detail boxes for one tap.
                button->onClick.Clear();
                button->onClick += [self, id] {
                    if (self) self->OnClickThumbnail(id);
                };
            }
        }
    };
    for (CharacterTable& table : characterTables) wire(table);
    wire(recommendedTable);
    // Comes after the page is active and the thumbnails are filled, so that the rebuilt layout
    // takes them into account.
    engine::Canvas::ForceUpdateCanvases();
    if (objPage) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(objPage->rectTransform());
}

void GachaDetailView::OnClickThumbnail(int followerID) { StartCoroutine(ShowCharacterDetailHelperMessageBox(followerID)); }

engine::Task<> GachaDetailView::ShowCharacterDetailHelperMessageBox(int followerID) {
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerID);
    if (!follower) {
        engine::Log::Warning(engine::Format("FollowerID not found > {0}", followerID));
        co_return;
    }
    engine::Task<> show = MessageBoxCharacterDetailHelper::ShowFixedLevelFollowerDetail(follower);
    co_await show;
}

// ---- MessageBoxGachaDetail ------------------------------------------------------------------------

void MessageBoxGachaDetail::Created() {
    MessageBoxHasCancelButton::Created();
    // May stay null; each later use checks for it, and the tabs work without a web view.
    webView = gameObject()->GetComponentInChildren<WebViewController>(true);
    TabInit();
    webViewIsDisplaying = false;
}

void MessageBoxGachaDetail::TabInit() {
    if (!tabController) return;
    // Initialization at start is turned off before the explicit call, so that the tabs are set up
    // at this point and not a second time later.
    tabController->SetInitializeOnStart(false);
    tabController->Initialize();
    // The box is still hidden here, where the controller finds no tab: the pages' tabs go in by hand.
    if (tabController->tabList.empty())
        for (const auto& tab : tabPages)
            if (tab) tabController->AddTab(tab.Get());
    engine::Ref<MessageBoxGachaDetail> self(this);
    tabController->OnSelected += [self](int index) {
        if (self) self->OnTabEvent(index);
    };
    // Switched off without an event, so that no page starts before Show and selecting the first
    // tab there is a real change.
    for (const auto& tab : tabPages)
        if (tab && tab->toggle) tab->toggle->SetIsOnWithoutNotify(false);
}

void MessageBoxGachaDetail::Show() {
    MessageBoxHasCancelButton::Show();
    OnTabEvent(static_cast<int>(DetailPage::Gacha));
}

// Makes the page with this index current and raises its event; an index outside tabPages is
// ignored.
void MessageBoxGachaDetail::OnTabEvent(int index) {
    if (index < 0 || index >= static_cast<int>(tabPages.size())) return;
    // Switching the tab on reports it through the controller, which runs this again: that run does
    // the rest, so that the page's events are raised once.
    const int serial = ++tabEvents;
    if (UITab* tab = tabPages[index].Get()) tab->SetSelected(true);
    // On the first Show the serial is 1; if selecting the tab reports back, the inner run raises
    // the counter to 2 and does the work, and this run sees 2 and stops. If nothing was reported,
    // the counter is still 1 and this run carries on.
    if (tabEvents != serial) return;
    detailPage = static_cast<DetailPage>(index);
    if (detailPage == DetailPage::Gacha) {
        ShowDetailWebView();
        // Raised as soon as the page is chosen, while the web page may still be waiting to open.
        DidShowWebViewCallback();
    } else {
        HideDetailWebView();
        DidHideWebViewCallback();
    }
}

void MessageBoxGachaDetail::ShowDetailWebView() {
    if (webViewIsDisplaying) return;
    // Set before the coroutine starts, so a second call during the opening wait does not start
    // another one.
    webViewIsDisplaying = true;
    webViewShow = StartCoroutine(WebViewShowCoroutine());
}

engine::Task<> MessageBoxGachaDetail::WebViewShowCoroutine() {
    // The spinner turns through the opening wait until the page has loaded or is closed.
    if (webView) webView->PlayLoadingAnimation();
    engine::Task<> wait = WaitForAnimation();
    co_await wait;
    DidFinishAnimatorCallback();
    if (webView && webViewData) webView->Open(*webViewData);
    // The player may have changed tabs during the wait; the page just opened is then closed again
    // and the flag is cleared.
    if (detailPage != DetailPage::Gacha) HideDetailWebView();
}

engine::Task<> MessageBoxGachaDetail::WaitForAnimation() {
    // An opening animation of 0.3 seconds gives a wait of 0.8; without an animator only the 0.5 of
    // OpenDelay remains.
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    co_await engine::WaitForSeconds(length + OpenDelay);
}

void MessageBoxGachaDetail::HideDetailWebView() {
    // Closing stops the spinner too, also before any page was opened.
    if (webView) webView->Close();
    // Cleared so that the next visit to the gacha page loads it again.
    webViewIsDisplaying = false;
}

// Closes the web view whichever page is current, then lets the base class dismiss the box.
void MessageBoxGachaDetail::Dismiss() {
    HideDetailWebView();
    MessageBoxHasCancelButton::Dismiss();
}

}  // namespace game
