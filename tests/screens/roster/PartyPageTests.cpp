// The selected party's page in the party editor over the sample content: members dragged between
// the slots (swapped, moved behind the last member, dropped back or outside), read back from the
// database with the slots' opacity; and the party name typed into the page's field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ManagementTestSupport.h"
#include "engine/Input.h"
#include "screens/roster/EditablePartyView.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/PartyEditButtonController.h"
#include "screens/roster/PartyFollowerCommandWindow.h"
#include "screens/roster/PartyWindowLayoutSync.h"
#include "ui/PageNation.h"

namespace {

class PartyPage : public managementtest::ManagementRun {
protected:
    // The selected party's page of the editor's page scroller, once it has come to rest.
    game::EditablePartyView* Page() { return Screen() ? Screen()->partyEditorController->SelectedPage() : nullptr; }
    engine::GameObject* Slot(int place) {
        game::EditablePartyView* page = Page();
        if (!page || place < 0 || place >= static_cast<int>(page->partyView->PartyFollowers().size())) return nullptr;
        return page->partyView->PartyFollowers()[static_cast<size_t>(place)]->gameObject();
    }
    [[nodiscard]] testing::AssertionResult OpenEditor() {
        if (!Open(true)) return testing::AssertionFailure() << "the management screen did not come up";
        if (!run->RunUntil([this] {
                return !Screen()->partyEditorController->IsSettling() && run->Settled() && Slot(0) &&
                       Slot(0)->activeInHierarchy();
            }, {300}))
            return testing::AssertionFailure() << "the selected party's page did not come to rest";
        return testing::AssertionSuccess();
    }

    // Owned follower record ids of party 1 by place, with their places.
    static std::vector<std::pair<int, int>> Members() {
        std::vector<std::pair<int, int>> rows;
        for (const auto& slot : game::UserParty::GetFromPartyNumber(1)->GetValidUserPartyFollowers())
            rows.emplace_back(slot.place, slot.user_follower_record_id);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The members the slots show, place by place (0 for an empty slot).
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (const auto& slot : Page()->partyView->PartyFollowers())
            shown.push_back(slot->IsValid() ? slot->Data()->userPartyFollower.user_follower_record_id : 0);
        return shown;
    }
};

struct DragCase {
    const char* name;
    int from;
    int to;  // a slot, or -1 for the editor's background beside the slots
    std::vector<std::pair<int, int>> membersAfter;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.name; }

class PartyDrag : public PartyPage, public testing::WithParamInterface<DragCase> {};

TEST_P(PartyDrag, DropsSwapCompactAndSaveThePlaces) {
    const DragCase& c = GetParam();
    UseFixtureRoster();
    ASSERT_TRUE(game::UserParty::GetFromPartyNumber(1)->AddPartyFollower(4));
    ASSERT_TRUE(OpenEditor());
    ASSERT_EQ(Members(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));

    auto from = run->driver.ScreenPointOf(Slot(c.from));
    auto to = c.to >= 0 ? run->driver.ScreenPointOf(Slot(c.to))
                        : run->driver.ScreenPointOf(Page()->partyView->numberText->gameObject());
    ASSERT_TRUE(from && to);
    if (c.from == c.to) {
        // Across the slot from its left to its right edge: a drag that ends on the slot it began on.
        from->x -= 30;
        to->x += 30;
    }
    auto* floating = Page()->DraggingView();
    ASSERT_NE(floating, nullptr);
    run->Drag(*from, *to, 10);
    run->Step();

    EXPECT_EQ(Members(), c.membersAfter);
    std::vector<int> expectedShown(10, 0);
    for (const auto& [place, member] : c.membersAfter) expectedShown[static_cast<size_t>(place)] = member;
    EXPECT_EQ(Shown(), expectedShown);
    for (const auto& slot : Page()->partyView->PartyFollowers())
        EXPECT_EQ(slot->Alpha(), slot->IsValid() ? 1.0f : 0.0f) << "slot " << slot->Place();
    EXPECT_FALSE(Page()->IsDragging());
    EXPECT_FALSE(floating->gameObject()->activeSelf()) << "the floating copy stayed";
}

const DragCase kDragCases[] = {
    {"OnAnotherMemberSwapsTheTwo", 0, 2, {{0, 3}, {1, 2}, {2, 1}, {3, 4}}},
    {"OnAnEmptySlotPutsTheMemberRightAfterTheLast", 0, 7, {{0, 2}, {1, 3}, {2, 4}, {3, 1}}},
    {"OnItselfChangesNothingAndTheSlotIsOpaqueAgain", 1, 1, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
    {"BesideTheSlotsChangesNothingAndTheSlotIsOpaqueAgain", 2, -1, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
    {"FromAnEmptySlotDoesNothing", 6, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
};

INSTANTIATE_TEST_SUITE_P(Drops, PartyDrag, testing::ValuesIn(kDragCases),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A drop whose place writes the database refuses in part is written not at all: the members keep
// their stored places (no two on one place) and the slots show them as stored.
TEST_F(PartyPage, ADropThatCannotBeSavedWholeLeavesTheStoredPlaces) {
    UseFixtureRoster();
    ASSERT_TRUE(game::UserParty::GetFromPartyNumber(1)->AddPartyFollower(4));
    ASSERT_TRUE(OpenEditor());
    const std::vector<std::pair<int, int>> stored = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    ASSERT_EQ(Members(), stored);
    struct Refused {
        const char* name;
        int from;
        int to;
        int refusedMember;  // the owned follower whose member row takes no write
    };
    // The swap writes the dragged member's row, then refuses the other's; the drop on an empty slot
    // refuses the dragged member's row while the compaction moves the others forward.
    for (const Refused& c : {Refused{"swap", 0, 2, 3}, Refused{"compaction", 0, 7, 1}}) {
        SCOPED_TRACE(c.name);
        managementtest::Sql("CREATE TRIGGER refuse BEFORE UPDATE ON UserPartyFollower WHEN NEW.user_follower_record_id = " +
                            std::to_string(c.refusedMember) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        auto from = run->driver.ScreenPointOf(Slot(c.from));
        auto to = run->driver.ScreenPointOf(Slot(c.to));
        ASSERT_TRUE(from && to);
        run->Drag(*from, *to, 10);
        run->Step();
        managementtest::Sql("DROP TRIGGER refuse");

        EXPECT_EQ(Members(), stored) << "the places were written in part";
        EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0})) << "the slots show places that are not stored";
        for (const auto& slot : Page()->partyView->PartyFollowers())
            EXPECT_EQ(slot->Alpha(), slot->IsValid() ? 1.0f : 0.0f) << "slot " << slot->Place();
        EXPECT_FALSE(Page()->IsDragging());
    }
}

// While a member is dragged its slot is half transparent, its floating copy follows the finger
// and a filled slot under the finger lights up; the application going to the background cancels
// the drag: the slot is opaque again, the copy gone, and the later release drops nothing.
TEST_F(PartyPage, APauseCancelsTheDragAndTheSlotIsOpaqueAgain) {
    UseFixtureRoster();
    ASSERT_TRUE(game::UserParty::GetFromPartyNumber(1)->AddPartyFollower(4));
    ASSERT_TRUE(OpenEditor());
    auto from = run->driver.ScreenPointOf(Slot(0));
    auto over = run->driver.ScreenPointOf(Slot(2));
    ASSERT_TRUE(from && over);
    auto* dragged = Slot(0)->GetComponent<game::PartyFollowerView>();
    auto* target = Slot(2)->GetComponent<game::PartyFollowerView>();
    auto* floating = Page()->DraggingView();
    engine::Input& input = Engine().Get<engine::Input>();
    input.BeginTouch(0, *from);
    run->Step();
    for (int i = 1; i <= 10; ++i) {
        input.MoveTouch(0, *from + (*over - *from) * (static_cast<float>(i) / 10));
        run->Step();
    }
    run->Step();
    ASSERT_TRUE(Page()->IsDragging());
    EXPECT_FLOAT_EQ(dragged->Alpha(), 0.5f);
    EXPECT_TRUE(floating->gameObject()->activeSelf());
    auto floatingAt = run->driver.ScreenPointOf(floating->gameObject());
    ASSERT_TRUE(floatingAt);
    EXPECT_NEAR(floatingAt->x, over->x, 1) << "the floating copy does not follow the finger";
    EXPECT_NEAR(floatingAt->y, over->y, 1);
    EXPECT_TRUE(target->effectObject->activeSelf()) << "the member under the finger is not lit";
    EXPECT_FALSE(dragged->effectObject->activeSelf());

    Engine().SetApplicationPaused(true);
    run->Step();
    Engine().SetApplicationPaused(false);
    run->Step();
    EXPECT_FALSE(Page()->IsDragging());
    EXPECT_FLOAT_EQ(dragged->Alpha(), 1.0f) << "the cancelled slot stayed half transparent";
    EXPECT_FALSE(floating->gameObject()->activeSelf());

    input.EndTouch(0, *over);
    run->Step();
    run->Step();
    EXPECT_EQ(Members(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}})) << "the release dropped a member";
    for (const auto& slot : Page()->partyView->PartyFollowers())
        EXPECT_EQ(slot->Alpha(), slot->IsValid() ? 1.0f : 0.0f) << "slot " << slot->Place();
}

TEST_F(PartyPage, ATappedMemberOpensItsWindowWhoseRemovalClosesTheGap) {
    UseFixtureRoster();
    ASSERT_TRUE(game::UserParty::GetFromPartyNumber(1)->AddPartyFollower(4));
    ASSERT_TRUE(OpenEditor());
    auto* window = Screen()->commandWindowController->partyFollowerCommandWindow.Get();
    ASSERT_NE(window, nullptr);

    ASSERT_TRUE(Tap(Slot(6), "an empty slot"));
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "an empty slot opened the window";

    // Place 1 holds record 2: こだま, level 10 + 5.
    ASSERT_TRUE(Tap(Slot(1), "the second member"));
    ASSERT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->Target(), Slot(1)->GetComponent<game::PartyFollowerView>());
    EXPECT_EQ(window->characterNameText->text, "こだま");
    EXPECT_EQ(window->levelText->text, "10 + 5");

    ASSERT_TRUE(run->Press("はずす"));
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(Members(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 3}, {2, 4}}));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Screen()->partyEditorController->ContainsUserFollowerSelectedParty(2));
}

// The member window of an evolved member cycles the member's shown form through the forms the
// owned follower has reached and saves it on the member row; the window of a first-step member has
// no form button; its detail box shows the member's shown form, and a power-up there reaches the
// window, the slot and the grid's entry.
TEST_F(PartyPage, TheMemberWindowChangesTheShownFormAndOpensTheDetailBox) {
    constexpr const char* kWindow = "Management/CommandWindows/PartyFollowerCommandWindow";
    UseFixtureRoster();  // record 1 owns step 3 (おおおに) and shows step 1
    ASSERT_TRUE(OpenEditor());
    auto* window = Screen()->commandWindowController->partyFollowerCommandWindow.Get();
    auto memberRow = [](int place) {
        for (const auto& row : game::UserParty::GetFromPartyNumber(1)->GetValidUserPartyFollowers())
            if (row.place == place) return row;
        return game::UserPartyFollower{};
    };
    ASSERT_EQ(memberRow(0).display_follower_id, 1);

    ASSERT_TRUE(Tap(Slot(0), "the first member"));
    ASSERT_TRUE(window->gameObject()->activeSelf());
    ASSERT_TRUE(run->driver.Find(std::string(kWindow) + "/EvolutionStepChangeButton"));
    std::vector<std::pair<int, std::string>> forms;
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(run->Press(std::string(kWindow) + "/EvolutionStepChangeButton"));
        const int shown = memberRow(0).display_follower_id;
        forms.emplace_back(shown, window->characterNameText->text);
        auto* slot = Slot(0)->GetComponent<game::PartyFollowerView>();
        EXPECT_EQ(slot->costText->text, std::to_string(game::Follower::GetFromID(shown)->dispatch_cost)) << "the slot's cost";
        EXPECT_EQ(window->partyFollowerView->costText->text, slot->costText->text) << "the preview's cost";
    }
    EXPECT_EQ(forms, (std::vector<std::pair<int, std::string>>{{2, "あかおに"}, {3, "おおおに"}, {1, "ちびおに"}}));
    EXPECT_EQ(game::UserFollower::GetFromFollowerId(3)->display_follower_id, 1) << "the owned follower's own form changed";

    // A tap on the window closes it; place 2 holds record 3, かっぱ at the first step, level 1.
    ASSERT_TRUE(Tap(window->gameObject(), "the window"));
    ASSERT_FALSE(window->gameObject()->activeSelf());
    ASSERT_TRUE(Tap(Slot(2), "the third member"));
    ASSERT_EQ(window->Target(), Slot(2)->GetComponent<game::PartyFollowerView>());
    EXPECT_EQ(window->levelText->text, "1");
    EXPECT_FALSE(run->driver.Find(std::string(kWindow) + "/EvolutionStepChangeButton"));
    ASSERT_TRUE(run->Press("詳細・強化"));
    ASSERT_TRUE(run->RunUntil([this] { return test_support::OpenBox<game::MessageBoxCharacterDetail>() != nullptr; }, {300}));
    auto* box = test_support::OpenBox<game::MessageBoxCharacterDetail>();
    EXPECT_EQ(box->titleText->text, "かっぱ");
    ASSERT_TRUE(Tap(box->powerUpButton->gameObject(), "the power-up button"));
    run->Step();
    std::optional<game::UserFollower> owned;
    for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserFollower>().ToList())
        if (row.record_id == 3) owned = row;
    ASSERT_TRUE(owned);
    ASSERT_GT(owned->level, 1) << "the power-up did not level the member";
    ASSERT_EQ(owned->plus, 0);
    EXPECT_EQ(window->levelText->text, std::to_string(owned->level)) << "a level without plus is the number alone";
    for (const auto& entry : *Screen()->FollowerData()) {
        if (entry->UserFollower().record_id == 3) {
            EXPECT_EQ(entry->UserFollower().level, owned->level) << "the grid's entry";
        }
    }
    ASSERT_TRUE(Tap(box->frameCancelButton->gameObject(), "the box's close button"));
    ASSERT_TRUE(run->RunUntil([this] { return test_support::OpenBox<game::MessageBoxCharacterDetail>() == nullptr; }, {300}));
    EXPECT_EQ(Slot(2)->GetComponent<game::PartyFollowerView>()->Data()->userFollower->level, owned->level);
}

// Swipes over the editor's pages beside the slots, with three parties (party 2 holds record 4).
struct SwipeCase {
    const char* name;
    int selected;   // "SelectedPartyNumber" when the screen opens
    float swipe;    // horizontal movement in layout units; negative to the left
    int selectedAfter;
};

std::ostream& operator<<(std::ostream& out, const SwipeCase& c) { return out << c.name; }

class PartySwipe : public PartyPage, public testing::WithParamInterface<SwipeCase> {
protected:
    // A point of the editor's pages in layout units, from the editor's lower left corner, on the
    // screen; measured through the page scroller's centre (540, 150) and the auto-edit button's (110, 250).
    std::optional<engine::Vector2> PagePoint(float x, float y) {
        auto* editor = Screen()->partyEditorController.Get();
        auto center = run->driver.ScreenPointOf(editor->scroller->gameObject());
        auto button = run->driver.ScreenPointOf(editor->partyEditorView->autoEditButton->gameObject());
        if (!center || !button) return std::nullopt;
        const float sx = (center->x - button->x) / (540 - 110);
        const float sy = (center->y - button->y) / (150 - 250);
        return engine::Vector2{center->x + (x - 540) * sx, center->y + (y - 150) * sy};
    }
};

TEST_P(PartySwipe, TheSwipedToPageRestsAndIsTheSelectedParty) {
    const SwipeCase& c = GetParam();
    UseFixtureRoster();
    ASSERT_TRUE(game::UserParty::AddEmptyParty());
    ASSERT_TRUE(game::UserParty::AddEmptyParty());
    ASSERT_TRUE(game::UserParty::GetFromPartyNumber(2)->AddPartyFollower(4));
    game::Prefs::SetInt("SelectedPartyNumber", c.selected);
    ASSERT_TRUE(OpenEditor());
    game::PartyEditorController* editor = Screen()->partyEditorController.Get();
    ASSERT_EQ(editor->SelectedPartyNumber(), c.selected);
    ASSERT_EQ(Page()->Data()->userParty.number, c.selected) << "the editor opened on another page";

    // Below the slots and above the page dots, clear of the header's back button: the drag goes to
    // the scroller, not to a slot.
    const float start = c.swipe < 0 ? 900 : 400;
    auto from = PagePoint(start, 60);
    auto to = PagePoint(start + c.swipe, 60);
    ASSERT_TRUE(from && to);
    ASSERT_FALSE(run->driver.HitsAt(*from).empty());
    ASSERT_EQ(run->driver.HitsAt(*from).front(), editor->scroller->gameObject()) << "the swipe starts on another object";
    // The finger moves over ten frames and rests; while it is down, every page in view but the
    // selected party's lies under its guard.
    engine::Input& input = Engine().Get<engine::Input>();
    input.BeginTouch(0, *from);
    run->Step();
    for (int i = 1; i <= 10; ++i) {
        input.MoveTouch(0, *from + (*to - *from) * (static_cast<float>(i) / 10));
        run->Step();
    }
    run->Step();
    std::vector<int> inView;
    for (engine::RecyclingScrollerCell* cell : editor->scroller->ActiveCells()) {
        auto* page = dynamic_cast<game::EditablePartyView*>(cell);
        ASSERT_TRUE(page && page->Data());
        inView.push_back(page->Data()->userParty.number);
        EXPECT_EQ(page->guardObject->activeSelf(), page->Data()->userParty.number != c.selected)
            << "mid-swipe, the guard of party " << page->Data()->userParty.number;
    }
    if (c.selectedAfter != c.selected) {
        EXPECT_NE(std::find(inView.begin(), inView.end(), c.selectedAfter), inView.end()) << "the next page is not in view";
    }
    input.EndTouch(0, *to);
    // Frame by frame until the page rests: the frame whose snap selects another party already shows
    // that party's page unguarded and the page left guarded.
    for (int frame = 0; frame < 300 && (editor->IsSettling() || frame == 0); ++frame) {
        const int before = editor->SelectedPartyNumber();
        run->Step();
        if (editor->SelectedPartyNumber() == before) continue;
        for (engine::RecyclingScrollerCell* cell : editor->scroller->ActiveCells()) {
            auto* page = dynamic_cast<game::EditablePartyView*>(cell);
            ASSERT_TRUE(page && page->Data());
            EXPECT_EQ(page->guardObject->activeSelf(), page->Data()->userParty.number != editor->SelectedPartyNumber())
                << "in the frame of the snap, the guard of party " << page->Data()->userParty.number;
        }
    }
    ASSERT_FALSE(editor->IsSettling());
    run->Step();

    EXPECT_EQ(editor->SelectedPartyNumber(), c.selectedAfter);
    ASSERT_NE(Page(), nullptr) << "the selected party's page is not shown";
    EXPECT_FLOAT_EQ(editor->scroller->ScrollPosition(), editor->scroller->ScrollPositionOf(c.selectedAfter - 1))
        << "the page did not come to rest on a whole page";
    EXPECT_FLOAT_EQ(editor->scroller->snapWatchOffset, 0.5f);
    for (engine::RecyclingScrollerCell* cell : editor->scroller->ActiveCells()) {
        auto* page = dynamic_cast<game::EditablePartyView*>(cell);
        ASSERT_TRUE(page && page->Data());
        EXPECT_EQ(page->guardObject->activeSelf(), page->Data()->userParty.number != c.selectedAfter)
            << "the guard of party " << page->Data()->userParty.number;
    }
    std::vector<bool> dots;
    for (const auto& dot : editor->pageNation->toggleList)
        if (dot->gameObject()->activeSelf()) dots.push_back(dot->isOn());
    std::vector<bool> expectedDots(3, false);
    expectedDots[static_cast<size_t>(c.selectedAfter - 1)] = true;
    EXPECT_EQ(dots, expectedDots);
    EXPECT_EQ(editor->partyEditorView->addPartyButton->gameObject()->activeSelf(), c.selectedAfter == 3);
    EXPECT_EQ(editor->ContainsUserFollowerSelectedParty(4), c.selectedAfter == 2) << "the selected party's members";

    ASSERT_TRUE(run->Press("Management/PartyEditButtons/GridButton"));
    EXPECT_EQ(Screen()->partyEditButtonContller->partyNameBadgeText->text,
              game::PartyEditButtonController::CircledNumber(c.selectedAfter) + "パーティ" + std::to_string(c.selectedAfter));
}

const SwipeCase kSwipeCases[] = {
    // 400 of a page of 1080: beyond the snap point moved to 0.7 of the view, short of its middle.
    {"AShortSwipeLeftTurnsToTheNextPage", 1, -400, 2},
    {"AShortSwipeRightTurnsBack", 2, 400, 1},
    {"ASmallerSwipeStaysOnThePage", 1, -250, 1},
    {"ASwipeLeftOnTheLastPageStays", 3, -400, 3},
    {"ASwipeRightOnTheFirstPageStays", 1, 400, 1},
};

INSTANTIATE_TEST_SUITE_P(Swipes, PartySwipe, testing::ValuesIn(kSwipeCases),
                         [](const testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

// A spacer kept by the window sync is shown exactly while its window is, as tall as the window.
TEST_F(PartyPage, TheSpacerFollowsTheWindowsStateAndHeight) {
    ASSERT_TRUE(Open());
    engine::Transform* root = Screen()->transform();
    engine::GameObject* window = engine::GameObject::CreateUI("Window", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300});
    engine::GameObject* spacer = engine::GameObject::CreateUI("Spacer", root);
    auto* element = spacer->AddComponent<engine::LayoutElement>();
    spacer->SetActive(false);
    auto* sync = window->AddComponent<game::PartyWindowLayoutSync>();
    sync->paddingLayoutObject = element;
    run->Step();
    EXPECT_TRUE(spacer->activeSelf());
    EXPECT_FLOAT_EQ(element->minHeight(), 300);
    window->rectTransform()->sizeDelta = {0, 420};
    run->Step();
    EXPECT_FLOAT_EQ(element->minHeight(), 420);
    window->SetActive(false);
    run->Step();
    EXPECT_FALSE(spacer->activeSelf()) << "the spacer stayed with the window hidden";
    window->SetActive(true);
    run->Step();
    EXPECT_TRUE(spacer->activeSelf());
}

struct RenameCase {
    const char* name;
    std::string typed;
    std::string stored;  // the name as it should be stored, unescaped
};

std::ostream& operator<<(std::ostream& out, const RenameCase& c) { return out << c.name; }

class PartyRename : public PartyPage, public testing::WithParamInterface<RenameCase> {};

TEST_P(PartyRename, TheNameIsTrimmedCutToTenTextElementsAndStoredEscaped) {
    const RenameCase& c = GetParam();
    ASSERT_TRUE(OpenEditor());
    engine::GameObject* nameObject = Page()->partyView->nameInputField->gameObject();
    ASSERT_TRUE(Tap(nameObject, "the name field"));
    auto* field = nameObject->GetComponent<engine::InputField>();
    ASSERT_TRUE(field->isFocused());
    field->SetTextWithoutNotify("");
    field->TypeText(c.typed);
    field->EndEdit();
    run->Step();

    std::optional<game::UserParty> party = game::UserParty::GetFromPartyNumber(1);
    ASSERT_TRUE(party);
    EXPECT_EQ(party->name, game::UserParty::Escape(c.stored)) << "the stored row";
    EXPECT_EQ(game::UserParty::Unescape(party->name), c.stored);
    EXPECT_EQ(field->text(), c.stored) << "the field shows the stored name";
    EXPECT_FALSE(field->textComponent->richText) << "markup in a name would be interpreted";
    EXPECT_EQ(Screen()->partyEditorController->selectedPartyText->text,
              c.stored + " " + std::to_string(Members().size()) + "/10")
        << "the editor's label of the selected party";

    ASSERT_TRUE(run->Press("Management/PartyEditButtons/GridButton"));
    EXPECT_EQ(Screen()->partyEditButtonContller->partyNameBadgeText->text, "①" + c.stored);
    EXPECT_FALSE(Screen()->partyEditButtonContller->partyNameBadgeText->richText);
}

// A name the database refuses to store is not shown as the party's: the field, the editor's label
// and the badge keep the stored name.
TEST_F(PartyPage, ANameThatCannotBeSavedIsNotShown) {
    ASSERT_TRUE(OpenEditor());
    managementtest::Sql("CREATE TRIGGER refuse BEFORE UPDATE ON UserParty BEGIN SELECT RAISE(ABORT, 'refused'); END");
    engine::GameObject* nameObject = Page()->partyView->nameInputField->gameObject();
    ASSERT_TRUE(Tap(nameObject, "the name field"));
    auto* field = nameObject->GetComponent<engine::InputField>();
    ASSERT_TRUE(field->isFocused());
    field->SetTextWithoutNotify("");
    field->TypeText("チーム");
    field->EndEdit();
    run->Step();
    managementtest::Sql("DROP TRIGGER refuse");

    EXPECT_EQ(game::UserParty::Unescape(game::UserParty::GetFromPartyNumber(1)->name), "パーティ1");
    EXPECT_EQ(field->text(), "パーティ1") << "the field shows a name that is not stored";
    EXPECT_EQ(Page()->Data()->userParty.name, game::UserParty::Escape("パーティ1")) << "the page's model";
    EXPECT_EQ(Screen()->partyEditorController->selectedPartyText->text, "パーティ1 3/10");
    ASSERT_TRUE(run->Press("Management/PartyEditButtons/GridButton"));
    EXPECT_EQ(Screen()->partyEditButtonContller->partyNameBadgeText->text, "①パーティ1");
}

const RenameCase kRenameCases[] = {
    {"TwelveCharactersKeepTheFirstTen", "あいうえおかきくけこさし", "あいうえおかきくけこ"},
    {"CombiningMarksCountWithTheirCharacter", "か\u3099き\u3099く\u3099け\u3099こ\u3099さ\u3099し\u3099す\u3099せ\u3099そ\u3099た\u3099",
     "か\u3099き\u3099く\u3099け\u3099こ\u3099さ\u3099し\u3099す\u3099せ\u3099そ\u3099"},
    {"AccentedLettersCountAsOne", "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
     "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"},
    {"BlanksAreTrimmed", " \u3000チーム\u3000 ", "チーム"},
    {"OnlyBlanksKeepTheStoredName", "  \u3000 ", "パーティ1"},
    {"AnEmptyEntryKeepsTheStoredName", "", "パーティ1"},
    {"EmojiCannotBeTyped", "\U0001F600ab", "ab"},
    {"MarkupIsKeptAsText", "<b>強</b>", "<b>強</b>"},
    {"QuotesAndPercentSignsAreStoredAsTyped", "it's 100%", "it's 100%"},
};

INSTANTIATE_TEST_SUITE_P(Names, PartyRename, testing::ValuesIn(kRenameCases),
                         [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

}  // namespace
