/*
 * Holds the state behind the gacha detail box. GachaDetailView keeps the lottery data, the rows
 * and tables derived from it and the thumbnails built from those; MessageBoxGachaDetail keeps the
 * current page, the web-view data and the loading state. Copying either component carries over its
 * object references and settings, while derived data and running state start afresh. SetWebView
 * has to be called before the opening wait ends, because the data is read at that moment.
 */
#pragma once
// The gacha detail box: two pages chosen by tabs, the gacha's web page from the web-view host and a
// native page with the rate table and the character tables (the featured followers on top). A tap on a
// thumbnail opens the follower's character detail box at the catalogue level.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Enumerations.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "screens/gacha/GachaCellData.h"
#include "ui/MessageBoxHasCancelButton.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"
#include "web/WebViewController.h"

namespace engine {
class Animator;
}

namespace game {

class RarityTexts;

class GachaDetailView : public engine::Component {
    ENGINE_COMPONENT(GachaDetailView)

    static constexpr const char* TextFormatRecommendedTitle = "ピックアップ{0}キャラクター";
    static constexpr const char* TextFormatTitle = "{0}キャラクター";
    static constexpr const char* TextFormatPercent = "{0}%";
    static constexpr const char* FacilityName = "施設";
    static constexpr const char* NoticeKey = "GachaNoticeMessage";
    static constexpr const char* GroupName = "Group";

    // Followers listed under one title; the rarity is that of the first ID and stands for them
    // all.
    struct CharacterTable {
        Rarity rarity{};
        // No value means there is no table: building and showing both skip it.
        std::optional<std::vector<int>> followerIDs;
        // One entry per follower found in the catalogue, in the order of followerIDs. Unknown IDs
        // leave no gap, so positions in the two lists can differ.
        std::vector<engine::Ref<engine::GameObject>> buildList;
    };
    struct RateTableRow {
        std::string itemName;
        int percent = 0;
        // Used only as the sort key, highest first; facilities have 0.
        int rarity = 0;
    };

    GachaDetailView() = default;
    // Leaves out cellData, the tables and the rows, so a copy is empty until its own Initialize.
    GachaDetailView(const GachaDetailView& other)
        : engine::Component(other), objWebView(other.objWebView), objPage(other.objPage), rarityTexts(other.rarityTexts),
          colorRecommendedTable(other.colorRecommendedTable), thumbnailTemplate(other.thumbnailTemplate),
          rectLayout(other.rectLayout), tableTemplate(other.tableTemplate), textRareTableTitle(other.textRareTableTitle),
          imageRareTableTitle(other.imageRareTableTitle), rectRateTable(other.rectRateTable),
          rowTemplate(other.rowTemplate), textRateTableColItem(other.textRateTableColItem),
          textRateTableColPercent(other.textRateTableColPercent), textNotice(other.textNotice) {}

    engine::Ref<engine::GameObject> objWebView;
    engine::Ref<engine::GameObject> objPage;
    // One label per rarity, named with the rarity's number; only their colours are read.
    engine::Ref<engine::GameObject> rarityTexts;
    // Title colour of the featured table, used in place of the colour of its rarity.
    engine::Color colorRecommendedTable{1, 0, 1, 1};
    // One thumbnail: an image with a button.
    engine::Ref<engine::GameObject> thumbnailTemplate;
    engine::Ref<engine::RectTransform> rectLayout;
    // Needs a child named by GroupName, under which the thumbnails are placed.
    engine::Ref<engine::GameObject> tableTemplate;
    engine::Ref<engine::Text> textRareTableTitle;
    engine::Ref<engine::Image> imageRareTableTitle;
    engine::Ref<engine::RectTransform> rectRateTable;
    engine::Ref<engine::GameObject> rowTemplate;
    // This label and the next are rewritten before each copy of rowTemplate, so they hold the
    // texts of the last row afterwards.
    engine::Ref<engine::Text> textRateTableColItem;
    engine::Ref<engine::Text> textRateTableColPercent;
    engine::Ref<engine::Text> textNotice;

    std::shared_ptr<GachaCellData> cellData;
    CharacterTable recommendedTable;
    std::vector<CharacterTable> characterTables;
    std::vector<RateTableRow> rateTableRows;

    void Initialize(std::shared_ptr<GachaCellData> data);
    // Call after Initialize, which builds the thumbnails this fills.
    void SetShow(bool isShow);
    engine::Color GetRarityTextColor(int rarity) const;
    void OnClickThumbnail(int followerID);

    void SyncRateTable();
    void SetRateTable();
    void SyncCharacterTable();
    void SetCharacterTable();

private:
    void BuildTable(CharacterTable& table, const std::string& title, engine::Color color);
    engine::Task<> ShowCharacterDetailHelperMessageBox(int followerID);
};

class MessageBoxGachaDetail : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxGachaDetail)

    enum class DetailPage { Gacha = 0, Character = 1 };

    static constexpr const char* TemplatePath = "resources:///MessageBox/Gacha/MessageBoxGachaDetail";
    // Seconds added to the length of the opening animation before the web page is opened.
    static constexpr float OpenDelay = 0.5f;

    MessageBoxGachaDetail() = default;
    // The web view, its data, the event handlers and the flags are not copied; Created looks up
    // the web view for each box.
    MessageBoxGachaDetail(const MessageBoxGachaDetail& other)
        : MessageBoxHasCancelButton(other), tabController(other.tabController), tabPages(other.tabPages),
          animator(other.animator), detailView(other.detailView) {}

    DetailPage detailPage = DetailPage::Gacha;
    engine::Ref<UITabController> tabController;
    std::vector<engine::Ref<UITab>> tabPages;
    engine::Ref<engine::Animator> animator;
    engine::Ref<WebViewController> webView;
    // While empty, the spinner still plays but no page is opened.
    std::optional<WebViewController::WebViewData> webViewData;
    // True from the start of the opening wait, not from the moment the page has loaded.
    bool webViewIsDisplaying = false;
    engine::Ref<GachaDetailView> detailView;

    engine::Event<> DidShowWebViewCallback;
    engine::Event<> DidHideWebViewCallback;
    // Raised after the opening wait each time the web view is started, so also on a return to the
    // gacha tab.
    engine::Event<> DidFinishAnimatorCallback;

    void SetWebView(WebViewController::WebViewData data) { webViewData = std::move(data); }
    void Created() override;
    void Show() override;
    void Dismiss() override;
    void TabInit();
    void OnTabEvent(int index);
    void ShowDetailWebView();
    void HideDetailWebView();

private:
    engine::Task<> WebViewShowCoroutine();
    engine::Task<> WaitForAnimation();
    engine::TaskHandle webViewShow;
    // Counts the runs of OnTabEvent, so that an outer run can tell that a nested one has already
    // done its work.
    int tabEvents = 0;
};

}  // namespace game
