// What a player does from home: the roster's party and power-up, the gacha, the shop, the missions
// and the present chance.
#include "autoplay/Steps.h"

#include <algorithm>
#include <map>
#include <optional>

#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/RecyclingScroller.h"
#include "engine/Selectable.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "screens/gacha/GachaBannerCellView.h"
#include "screens/gacha/GachaDirectionSceneController.h"
#include "screens/gacha/GachaSceneController.h"
#include "screens/home/HomeDrawerSceneController.h"
#include "screens/home/HomeNoticeButton.h"
#include "screens/home/HomeSceneController.h"
#include "screens/missions/MissionCellView.h"
#include "screens/missions/MissionWindow.h"
#include "screens/presentchance/PresentChanceSceneController.h"
#include "screens/roster/CommandWindowController.h"
#include "screens/roster/EditablePartyView.h"
#include "screens/roster/ManagementSceneController.h"
#include "screens/roster/PartyEditorController.h"
#include "screens/roster/PartyFollowerView.h"
#include "screens/roster/PartyView.h"
#include "screens/shop/MerchandiseViewSwitcher.h"
#include "screens/shop/MessageBoxMerchandiseDetail.h"
#include "screens/shop/ShopMerchandiseViewBase.h"
#include "screens/shop/ShopMerchandisesCellView.h"
#include "screens/shop/ShopMerchandisesScrollerController.h"
#include "screens/shop/ShopSceneController.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"

namespace game::autoplay {
namespace {

// Gives null when there is no scene stacker, and callers treat null as "that screen is not up".
// The waits below therefore look a screen up afresh on each pass instead of keeping a pointer from
// before it was opened.
template <class T>
T* Find() {
    SceneStacker* stacker = SceneStacker::Instance();
    return stacker ? stacker->FindSceneController<T>() : nullptr;
}

// Entry check of the steps that start from home: home must be the only screen. Callers use the
// returned pointer without testing it, so they depend on Expect ending the step when the condition
// is false.
HomeSceneController* Home(AutoPlayer& player) {
    auto* home = Find<HomeSceneController>();
    player.Expect(home && player.ScreensAre({"Home"}), "home");
    return home;
}

// Leaves the screen in front until home is alone again, closing the boxes met on the way.
void BackHome(AutoPlayer& player) {
    // The condition acts as well as tests: a pass that finds home covered goes back once and
    // reports false, so stacked screens and boxes come off one at a time.
    player.WaitFor(
        [&] {
            // Home alone is not enough, since a box may still lie over it or a request may still
            // be running; the next step would then start on a covered or changing screen.
            if (player.ScreensAre({"Home"}) && player.OpenBoxCount() == 0 && AutoPlayer::NetworkIdle()) return true;
            // Going back waits for a settled screen and a quiet network, so that a second back is
            // not sent while the first is still taking effect.
            if (player.Settled() && AutoPlayer::NetworkIdle()) player.Back("back towards home");
            return false;
        },
        "home again", 3000);
}

// The owned followers of party 1 by place.
std::vector<std::pair<int, int>> PartyMembers() {
    // Pairs of place and follower record id, read from the user's data and not from the view. The
    // result is empty when party 1 does not exist.
    std::vector<std::pair<int, int>> members;
    if (auto party = UserParty::GetFromPartyNumber(1))
        for (const auto& slot : party->GetValidUserPartyFollowers()) members.emplace_back(slot.place, slot.user_follower_record_id);
    // Pairs sort by place first, so index 0 is the lowest place. The fixed order also lets two
    // snapshots be compared with a plain !=.
    std::sort(members.begin(), members.end());
    return members;
}

// Places 1 and 2 holding records 40 and 41 read "[1:40, 2:41]"; an empty party reads "[]".
std::string Describe(const std::vector<std::pair<int, int>>& members) {
    std::string text;
    for (const auto& [place, record] : members)
        text += (text.empty() ? "" : ", ") + std::to_string(place) + ":" + std::to_string(record);
    return "[" + text + "]";
}

// Must be called with home alone on the screen. It returns once the roster is stacked on home and
// reports itself initialized, so callers can use its controls straight away.
void OpenManagement(AutoPlayer& player) {
    HomeSceneController* home = Home(player);
    player.Tap(home->managemntButton->gameObject(), "home's roster button");
    player.WaitFor(
        [&] {
            auto* screen = Find<ManagementSceneController>();
            return player.ScreensAre({"Home", "Management"}) && screen && screen->Initialized();
        },
        "the roster");
}

}  // namespace

// Swaps two members by dragging and checks the result in the user's data. The step ends with the
// roster still open, and PowerUpFollower picks up from there.
void EditParty(AutoPlayer& player) {
    OpenManagement(player);
    player.Tap(player.Driver().Find("Management/PartyEditButtons/PartyEditButton"), "the party edit button");
    auto* screen = Find<ManagementSceneController>();
    // Places count from 0 here, so slot(2) is the third member. The page is asked for again on
    // each call, and null comes back while no page is selected or the page has fewer followers.
    auto slot = [&](size_t place) -> engine::GameObject* {
        EditablePartyView* page = screen->partyEditorController->SelectedPage();
        if (!page || place >= page->partyView->PartyFollowers().size()) return nullptr;
        return page->partyView->PartyFollowers()[place]->gameObject();
    };
    player.WaitFor(
        [&] {
            // The drag uses screen positions read once, so the editor must have stopped moving and
            // both ends of the drag must be on show before they are read.
            return screen->partyEditorController->IsVisible() && !screen->partyEditorController->IsSettling() && player.Settled() &&
                   AutoPlayer::Shown(slot(0)) && AutoPlayer::Shown(slot(2));
        },
        "the selected party's page");
    // Taken before the drag, as both the wait and the final check compare against it.
    const auto before = PartyMembers();
    // The checks below read index 2, which needs at least three members.
    player.Expect(before.size() >= 3, "a party of three members");
    auto from = player.Driver().ScreenPointOf(slot(0));
    auto to = player.Driver().ScreenPointOf(slot(2));
    player.Expect(from && to, "the party's slots on the screen");
    player.Drag(*from, *to, "the first member onto the third");
    // The drag counts as done when the stored party differs, not when the picture on the screen
    // changes.
    player.WaitFor([&] { return PartyMembers() != before; }, "the two members swapped", 60);
    const auto after = PartyMembers();
    player.Note("party 1 " + Describe(before) + " -> " + Describe(after));
    // With records 40, 41, 42 before, the party must hold 42 first and 40 third afterwards. Only
    // record ids are compared, because the places themselves stay in order after sorting.
    player.Expect(after.size() == before.size() && after[0].second == before[2].second &&
                      after[2].second == before[0].second,
                  "the first and third members swapped");
    player.Tap(player.Driver().Find("Management/PartyEditButtons/GridButton"), "the grid button (closes the editor)");
    player.WaitFor([&] { return !screen->partyEditorController->IsVisible() && player.Settled(); }, "the editor closed");
}

// Starts either from the roster left open by EditParty or from home, and ends on home alone.
// Success is judged by two stored values: a level that changed and experience that went down.
void PowerUpFollower(AutoPlayer& player) {
    if (!Find<ManagementSceneController>()) OpenManagement(player);
    engine::GameObject* cell = player.Driver().Find("Management/Grid/Rows/Cell0/Slot0");
    player.Tap(cell, "the first follower's cell");
    player.WaitFor([&] { return player.HasButton("詳細・強化") && player.Settled(); }, "the follower's window");
    // Reads the table anew on each call. Comparing the whole list means the step need not know
    // which follower sits in the first cell.
    const auto levels = [] {
        std::vector<int> values;
        for (const UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>().ToList()) values.push_back(row.level);
        return values;
    };
    const std::vector<int> before = levels();
    // Experience is a currency here: powering up spends it, so the later check expects a smaller
    // number. Without a playing status both readings are 0 and that check fails.
    const int expBefore = UserPlayingStatus::Shared() ? static_cast<int>(UserPlayingStatus::Shared()->exp) : 0;
    player.Press("詳細・強化", "opens the detail box");
    // Two different buttons are involved: the one in the follower's window opens the detail box,
    // and the one inside that box does the power-up. The second may be pressed only once its box
    // is up.
    player.WaitFor([&] { return player.HasButton("強化") && player.Settled(); }, "the detail box's power-up button");
    player.Press("強化", "powers the follower up");
    player.WaitFor([&] { return levels() != before; }, "a follower's level raised", 60);
    const int expAfter = UserPlayingStatus::Shared() ? static_cast<int>(UserPlayingStatus::Shared()->exp) : 0;
    player.Note("experience " + std::to_string(expBefore) + " -> " + std::to_string(expAfter));
    player.Expect(expAfter < expBefore, "experience spent on the power-up");
    // Closes however many boxes are open, with one back key for each settled pass, before heading
    // home.
    player.WaitFor(
        [&] {
            if (player.OpenBoxCount() == 0) return true;
            if (player.Settled()) player.BackKey("closes the detail box");
            return false;
        },
        "the detail box closed", 300);
    BackHome(player);
}

// Makes one single draw and follows it through the confirmation, the direction and the result list
// back to the lobby. Gems and items are recorded beforehand, so the payment can be proved
// whichever way the draw was paid.
void DrawGacha(AutoPlayer& player) {
    HomeSceneController* home = Home(player);
    player.Tap(home->gachaButton->gameObject(), "home's gacha button");
    player.WaitFor(
        [&] {
            auto* lobby = Find<GachaSceneController>();
            return lobby && player.ScreensAre({"Home", "Gacha"}) && !lobby->IsSubLoading() && AutoPlayer::NetworkIdle();
        },
        "the gacha lobby");
    // The lobby's first visit opens the gacha's detail box, once the lobby has loaded it; the player
    // closes what comes up until the draw button can be touched.
    auto drawButton = [&] {
        // The lobby must be open when this runs, as the lookup is used unchecked. The banner
        // decides between two button groups: with its discount buttons active the path is
        // "Gacha/Banner/Content/DiscountButtons/Single", otherwise the DefaultButtons one. It is
        // worked out on each call because the banner can change while the lobby loads.
        GachaBannerCellView* banner = Find<GachaSceneController>()->bannerCellView.Get();
        const bool discount = banner && banner->objDiscountButtons && banner->objDiscountButtons->activeSelf();
        return std::string("Gacha/Banner/Content/") + (discount ? "DiscountButtons/" : "DefaultButtons/") + "Single";
    };
    player.WaitFor(
        [&] {
            // Boxes come first: while one is open the pass ends here, and the draw button is not
            // tried until a pass finds none.
            if (player.OpenBoxCount() > 0) {
                if (player.Settled()) player.BackKey("closes the box \"" + player.FrontBoxMessage() + "\"");
                return false;
            }
            return player.CanPress(drawButton()) && AutoPlayer::NetworkIdle();
        },
        "the lobby's draw button", 900);
    // Sums quantities by item id, so an item spread over several rows is counted as one holding.
    auto heldItems = [] {
        std::map<int, long long> held;
        for (const UserItem& row : DatabaseAccess::SelectFrom<UserItem>().ToList()) held[row.item_id] += row.quantity;
        return held;
    };
    const int gemsBefore = UserPlayingStatus::Shared() ? UserPlayingStatus::Shared()->TotalGem() : 0;
    // Both readings have to come before the draw is pressed; taken later, they could already
    // include the payment.
    const std::map<int, long long> itemsBefore = heldItems();
    player.Press(drawButton(), "a single draw");
    player.WaitFor([&] { return player.HasButton("はい"); }, "the draw's confirmation");
    player.Press("はい", "confirms the draw");
    player.WaitFor(
        [&] {
            auto* direction = Find<GachaDirectionSceneController>();
            return direction && direction->IsReady() && player.Settled();
        },
        "the draw's direction");
    // The direction skipped, the prize's reveal closed, the prizes taken.
    player.WaitFor(
        [&] {
            // The direction's scene going away ends the wait; the passes before that each press at
            // most one button.
            if (!Find<GachaDirectionSceneController>()) return true;
            if (!player.Settled()) return false;
            // The branches run from the latest stage to the earliest. If buttons of two stages are
            // on show together, the later one is pressed, so the skip button is tried only when
            // nothing further on is waiting.
            if (player.OpenBoxCount() > 0) {
                player.BackKey("closes the prize's box");
            } else if (AutoPlayer::Shown(player.Driver().Find("GachaDirection/ResultList/UseButton"))) {
                player.Press("GachaDirection/ResultList/UseButton", "takes the prizes");
            } else if (AutoPlayer::Shown(player.Driver().Find("GachaDirection/Reveal/OkButton"))) {
                player.Press("GachaDirection/Reveal/OkButton", "goes on after the reveal");
            } else if (AutoPlayer::Shown(player.Driver().Find("GachaDirection/SkipButton"))) {
                player.Press("GachaDirection/SkipButton", "skips the direction");
            }
            return false;
        },
        "the draw's prizes taken and the lobby again");
    const int gemsAfter = UserPlayingStatus::Shared() ? UserPlayingStatus::Shared()->TotalGem() : 0;
    // Paid with gems, or with the gacha's ticket (the prize may itself be an item).
    const std::map<int, long long> itemsAfter = heldItems();
    std::string spent;
    // Looks only at items held before the draw, so a newly won item is not mistaken for a payment.
    // An item with no row afterwards counts as 0: holding 3 of item 7 and then none adds " item 7
    // 3 -> 0".
    for (const auto& [item, quantity] : itemsBefore) {
        const auto after = itemsAfter.find(item);
        const long long now = after == itemsAfter.end() ? 0 : after->second;
        if (now < quantity) spent += " item " + std::to_string(item) + " " + std::to_string(quantity) + " -> " + std::to_string(now);
    }
    player.Note("gems " + std::to_string(gemsBefore) + " -> " + std::to_string(gemsAfter) + (spent.empty() ? "" : ",") +
                spent + ", " + std::to_string(DatabaseAccess::SelectFrom<UserStockContent>().ToList().size()) +
                " pooled content rows");
    // Either fewer gems or at least one reduced item is accepted, since the draw may take a ticket
    // and leave the gems alone.
    player.Expect(gemsAfter < gemsBefore || !spent.empty(), "the draw paid with gems or its ticket");
    BackHome(player);
}

// Buys the first merchandise on show that can be pressed, going through the detail box, the
// confirmation and the receipt. The purchase is then looked up in the stored buy counts.
void BuyInShop(AutoPlayer& player) {
    HomeSceneController* home = Home(player);
    player.Tap(home->shopButton->gameObject(), "home's shop button");
    player.WaitFor(
        [&] {
            auto* shop = Find<ShopSceneController>();
            return shop && player.ScreensAre({"Home", "Shop"}) && shop->CurrentState() != ShopSceneController::States::None &&
                   AutoPlayer::NetworkIdle();
        },
        "the shop");
    player.Frames(2);
    ShopMerchandiseViewBase* first = nullptr;
    auto* shop = Find<ShopSceneController>();
    // Walks the scroller's active cells, then the switchers in each row. The test on first keeps
    // the earliest match while the loops run on, and views whose button is missing or not
    // interactable are passed over.
    if (shop->scrollerController && shop->scrollerController->scroller)
        for (engine::RecyclingScrollerCell* cell : shop->scrollerController->scroller->ActiveCells())
            if (auto* row = dynamic_cast<ShopMerchandisesCellView*>(cell))
                for (const auto& switcher : row->switchers)
                    if (!first && switcher)
                        if (ShopMerchandiseViewBase* view = switcher->Shown())
                            if (view->button && view->button->IsInteractable()) first = view;
    player.Expect(first != nullptr, "a merchandise to buy");
    // Counts rows, not purchases. Buying something that already has a row raises its buy_count and
    // adds no row, so the note below may report 0 new.
    const int purchasesBefore = static_cast<int>(DatabaseAccess::SelectFrom<UserShopBasicMerchandiseCount>().ToList().size());
    player.Tap(first->button->gameObject(), "the first merchandise");
    MessageBoxMerchandiseDetail* detail = nullptr;
    player.WaitFor(
        [&] {
            MessageBoxManager* manager = MessageBoxManager::Instance();
            // Looks through all the open boxes, not just the front one. The pointer found is kept
            // for the title and the buy button after the wait.
            for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
                if (auto* box = dynamic_cast<MessageBoxMerchandiseDetail*>(manager->GetMessageBoxAtIndex(i))) detail = box;
            return detail && player.Settled();
        },
        "the merchandise's detail box");
    player.Note("merchandise \"" + detail->Title() + "\"");
    player.Tap(detail->buyButton->gameObject(), "the detail box's buy button");
    // The confirmation opens over the detail box, hence at least two boxes. Its buttons are also
    // awaited, because the next line takes the first of them and an empty list has none.
    player.WaitFor([&] { return player.OpenBoxCount() >= 2 && !player.FrontBoxButtons().empty(); }, "the purchase's confirmation");
    player.Tap(player.FrontBoxButtons().front(), "the confirmation's buy button");
    // The receipt is recognised by its text, which says the purchase was made. The quiet network
    // is awaited too, before the counts are read.
    player.WaitFor([&] { return player.FrontBoxMessage().find("購入しました") != std::string::npos && AutoPlayer::NetworkIdle(); },
                   "the purchase's receipt");
    const auto counts = DatabaseAccess::SelectFrom<UserShopBasicMerchandiseCount>().ToList();
    int bought = 0;
    // Adds up the buy counts of all rows, so purchases made earlier are part of the total.
    for (const auto& row : counts) bought += row.buy_count;
    player.Note(std::to_string(bought) + " purchase(s) counted, " + std::to_string(counts.size() - purchasesBefore) + " new");
    player.Expect(bought > 0, "the purchase counted");
    player.WaitFor(
        [&] {
            if (player.OpenBoxCount() == 0) return true;
            // A front box with buttons gets its first one tapped; one without buttons gets the
            // back key. No box left ends the wait.
            if (player.Settled() && !player.FrontBoxButtons().empty()) player.Tap(player.FrontBoxButtons().front(), "the receipt's OK");
            else if (player.Settled()) player.BackKey("closes the box");
            return false;
        },
        "the shop's boxes closed", 300);
    BackHome(player);
}

// Works in home's drawer, which opens over home. The step closes the drawer itself with a tap on
// the shade, where the other steps go back with BackHome.
void ReceiveMission(AutoPlayer& player) {
    Home(player);
    player.Tap(player.Driver().Find("HomeDrawer/Drawer/Tabs/MissionTab"), "the drawer's mission tab");
    auto* drawer = Find<HomeDrawerSceneController>();
    player.Expect(drawer != nullptr, "home's drawer");
    // Null while the drawer's mission window is absent or of another type, so the first wait tests
    // it before reaching for the scroller.
    auto window = [&] { return dynamic_cast<MissionWindow*>(drawer->missionWindow.Get()); };
    player.WaitFor([&] { return window() && window()->scroller && !window()->scroller->ActiveCells().empty() && AutoPlayer::NetworkIdle(); },
                   "the mission list");
    // The how-to page comes up the first time the list opens.
    player.WaitFor(
        [&] {
            // The row is searched for again on each pass, because the scroller reuses its cells
            // and a row kept from an earlier pass could by now show another mission.
            MissionCellView* ready = nullptr;
            for (engine::RecyclingScrollerCell* cell : window()->scroller->ActiveCells())
                if (auto* row = dynamic_cast<MissionCellView*>(cell))
                    if (!ready && row->completeButton && AutoPlayer::Shown(row->completeButton->gameObject())) ready = row;
            if (!player.Settled()) return false;
            // The how-to page and then the boxes are cleared before the receive button is touched,
            // one per pass, since either would lie over the list.
            if (AutoPlayer::WebDialogOpen()) {
                player.BackKey("closes the how-to page " + AutoPlayer::WebDialogURL());
                return false;
            }
            if (player.OpenBoxCount() > 0) {
                player.BackKey("closes the box in front");
                return false;
            }
            if (ready) {
                // Returning true straight after the tap ends the wait, so the button is tapped
                // once only.
                player.Tap(ready->completeButton->gameObject(), "a cleared mission's receive button");
                return true;
            }
            return false;
        },
        "a cleared mission to receive", 600);
    player.WaitFor([&] { return player.OpenBoxCount() > 0 && AutoPlayer::NetworkIdle(); }, "the mission's reward box");
    int received = 0;
    // Counts all missions marked received, including those received before this step.
    for (const UserMission& row : DatabaseAccess::SelectFrom<UserMission>().ToList()) received += row.is_received ? 1 : 0;
    player.Expect(received > 0, "a mission marked received");
    player.Note(std::to_string(received) + " mission(s) received");
    player.WaitFor(
        [&] {
            if (player.OpenBoxCount() == 0) return true;
            if (player.Settled()) player.BackKey("closes the reward box");
            return false;
        },
        "the reward box closed", 300);
    // A tap beside the open drawer closes it.
    engine::GameObject* guard = player.Driver().Find("HomeDrawer/TapGuard");
    std::optional<engine::Vector2> centre = player.Driver().ScreenPointOf(guard);
    player.Expect(centre.has_value(), "the shade beside the open drawer");
    // Twice the centre's x is the right edge of a shade that starts at x 0, and the point lies 60
    // inside it. A centre at x 640 gives 1280 - 60 = 1220, at the same height. The shade's own
    // centre may be covered by the drawer.
    const engine::Vector2 beside{centre->x * 2 - 60, centre->y};
    const auto hits = player.Driver().HitsAt(beside);
    // The shade must be the front hit at that point; otherwise the tap would land on something
    // else and the drawer would stay open.
    player.Expect(!hits.empty() && hits.front() == guard, "the shade at the screen's right edge");
    player.TapPoint(beside, "beside the drawer (closes it)");
    player.WaitFor([&] { return !player.Driver().Find("HomeDrawer/TapGuard") && player.ScreensAre({"Home"}) &&
                                AutoPlayer::NetworkIdle(); },
                   "the drawer closed on home");
}

// Opens the present chance from the television in home's room, takes one present and returns home.
void TakePresentChance(AutoPlayer& player) {
    Home(player);
    player.Tap(player.FindNamed("TvButton"), "the room's television");
    player.WaitFor(
        [&] {
            auto* screen = Find<PresentChanceSceneController>();
            // The front screen's name is checked as well as the controller, and the screen must
            // report its initial display done before the present is tapped.
            return screen && player.Settled() && player.Screen() == "PresentChance" && screen->IsInitDispChange() &&
                   AutoPlayer::NetworkIdle();
        },
        "the present chance");
    player.Frames(2);
    const long long expBefore = UserPlayingStatus::Shared() ? UserPlayingStatus::Shared()->exp : 0;
    const int gemsBefore = UserPlayingStatus::Shared() ? UserPlayingStatus::Shared()->TotalGem() : 0;
    player.Tap(player.Driver().Find("PresentChance/Television/PresentChanceView/TapArea"), "the present");
    player.WaitFor([&] { return AutoPlayer::Shown(player.Driver().Find("PresentChance/Result")) && AutoPlayer::NetworkIdle(); },
                   "the present's result");
    const auto status = UserPlayingStatus::Shared();
    // Exactly 1 is expected, so the step passes only for the first present of the day; a second
    // run on the same day would count 2. The status is also tested for null here, ahead of the
    // lines that read from it.
    player.Expect(status && status->daily_present_received_count == 1, "the day's first present counted");
    player.Note("experience " + std::to_string(expBefore) + " -> " + std::to_string(status->exp) + ", gems " +
                std::to_string(gemsBefore) + " -> " + std::to_string(status->TotalGem()));
    // The button is found by its label in the current language, so the text comes from the
    // localization table.
    player.Press(LocalizedText::GetText("OK"), "closes the result");
    player.WaitFor([&] { return !AutoPlayer::Shown(player.Driver().Find("PresentChance/Result")); }, "the result closed");
    BackHome(player);
}

}  // namespace game::autoplay
