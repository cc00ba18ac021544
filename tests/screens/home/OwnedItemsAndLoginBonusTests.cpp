// The owned-items box and the login-bonus boxes for fixture rows: sections, rows and icons of the items
// held; the calendar's days, today's cell and the complete mark; the reward icons by content type; the
// boxes closed with taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HomeTestSupport.h"
#include "data/ItemType.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Sprite.h"
#include "framework/TooltipTrigger.h"
#include "screens/home/MessageBoxContentPossessionItemIcon.h"
#include "screens/home/MessageBoxContentPossessionItemsLine.h"
#include "screens/home/MessageBoxMultipleLoginBonus.h"
#include "screens/home/MessageBoxPossessionItemContent.h"
#include "screens/home/MessageBoxPossessionItems.h"
#include "screens/home/MessageBoxSingleLoginBonus.h"
#include "ui/MessageBoxManager.h"

namespace {

using game::ContentType;
using game::ItemType;
using game::MessageBoxManager;

// Opens the owned-items box and the login-bonus boxes in a running home screen and compares what
// they show with plain view structs. A test calls Start, inserts its rows with Item and Held,
// opens a box with Open, reads it through one of the Read functions and closes it with Tap, a
// button press or Dismiss. The sprite loader is replaced in SetUp, so each address requested
// through it is kept in loads and its sprite can be recognised by name. The rows have to be in
// place before Open, since that is when the box builds its content.
class Boxes : public hometest::HomeRun {
protected:
    // The base set-up runs first, so the replacement loader below is the one left installed when
    // the test body starts.
    void SetUp() override {
        HomeRun::SetUp();
        // The asset library's loads: every address asked for gets a sprite of its own name.
        game::UserDataServices::Installed().LoadSprite =
            [this](const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
                loads.push_back(uri);
                // The callback runs inside the load call itself, so a picture is in place as soon
                // as it is requested and no test has to wait for it. The sprite's name is its
                // address, which the checks compare.
                callback(engine::Sprite::Create(uri, 64, 64));
            };
    }

public:
    // Inserts a master row. A resource of 0 stands for "same as the id"; Item(3, type, name, 12)
    // gives item 3 the picture number 12, so a test can tell which of the two numbers the address
    // is built from.
    void Item(int id, ItemType type, const std::string& name = "item", int resource = 0) {
        game::Item item;
        item.id = id;
        item.item_type = type;
        item.name = name;
        item.description = name + " の説明";
        item.item_resource_id = resource ? resource : id;
        Insert(item);
    }
    // Inserts only the player's row and does not ask for a master row, which lets a case hold an
    // item the master data lacks, such as Held(999, 5).
    void Held(int itemID, int quantity) {
        game::UserItem row;
        row.item_id = itemID;
        row.quantity = quantity;
        Insert(row);
    }
protected:
    // Creates a box, fills it and shows it, then runs one frame. The fill comes between Create and
    // Show so that the box already has its data when it appears. A failed creation is recorded and
    // returns null, so callers check the pointer before using it.
    template <class T>
    T* Open(const std::function<void(T*)>& fill = {}) {
        T* box = MessageBoxManager::Instance()->Create<T>();
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        if (fill) fill(box);
        MessageBoxManager::Instance()->Show(box);
        run->Step();
        return box;
    }
    // Sends the press through the driver instead of calling the button's handler, so a target that
    // the press cannot reach fails with its name. The extra frame lets the box react before the
    // caller looks at it. The result must be wrapped in an assertion, or a missed tap would go
    // unnoticed.
    [[nodiscard]] testing::AssertionResult Tap(const engine::GameObject* target) {
        if (!run->driver.Press(target)) return testing::AssertionFailure() << "the tap did not reach " << target->name;
        run->Step();
        return testing::AssertionSuccess();
    }
    int OpenCount() { return MessageBoxManager::Instance()->ActiveMessageBoxCount(); }

    // Addresses in the order they were requested. Nothing clears the list during a test, so a
    // comparison with the whole list also proves that nothing else was loaded.
    std::vector<std::string> loads;
};

// ---- owned items

// One section as the player reads it: its name, its height and the counts of each row.
struct SectionView {
    std::string name;
    float height = 0;
    std::vector<std::vector<std::string>> rows;
    // Compares every member, the float height included. Exact equality works because the expected
    // heights are whole numbers such as 120 and 240.
    bool operator==(const SectionView&) const = default;
};

// Lets GoogleTest print a readable section when a comparison fails, instead of the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const SectionView& s) {
    out << "{" << s.name << ", " << s.height << ", [";
    for (const auto& row : s.rows) {
        out << "[";
        for (const auto& count : row) out << count << " ";
        out << "]";
    }
    return out << "]}";
}

// Turns the box's live objects into SectionViews, keeping the order of the sections, of the rows
// and of the icons, so one comparison covers both grouping and order.
std::vector<SectionView> Read(game::MessageBoxPossessionItems* box) {
    std::vector<SectionView> sections;
    for (game::MessageBoxPossessionItemContent* section : box->Sections()) {
        // A section that is not visible is left out, so a box showing no section reads as an empty
        // list.
        if (!section->gameObject()->activeInHierarchy()) continue;
        SectionView view{section->CategoryName(), section->gameObject()->rectTransform()->sizeDelta.y, {}};
        for (const auto& child : section->gameObject()->Children()) {
            auto* line = child->GetComponent<game::MessageBoxContentPossessionItemsLine>();
            // Three kinds of children are not rows: those without a line component, lines switched
            // off, and the template line from which the section makes its rows. Counting the
            // template would add a false row.
            if (!line || !child->activeSelf() || child.get() == section->originHorizonLine->gameObject()) continue;
            EXPECT_FALSE(line->HorizonLine()->activeSelf()) << "the separator stays hidden";
            std::vector<std::string> counts;
            for (const auto& iconObject : child->Children()) {
                auto* icon = iconObject->GetComponent<game::MessageBoxContentPossessionItemIcon>();
                // Icons switched off are passed over, so a row that is not full yields only the
                // counts on display.
                if (icon && iconObject->activeSelf()) counts.push_back(icon->ItemNumber()->text);
            }
            view.rows.push_back(counts);
        }
        sections.push_back(view);
    }
    return sections;
}

// One case: the rows to insert, as a function run on the started fixture, and the sections
// expected afterwards in display order.
struct ItemsCase {
    const char* what;
    std::function<void(Boxes&)> fixture;
    std::vector<SectionView> sections;
};

class OwnedItems : public Boxes, public testing::WithParamInterface<ItemsCase> {};

TEST_P(OwnedItems, SectionsFollowTheCategoriesOfTheItemsHeld) {
    ASSERT_TRUE(Start());
    // Runs after Start, which prepares the tables, and before Open, so the first build of the box
    // sees these rows.
    GetParam().fixture(*this);
    auto* box = Open<game::MessageBoxPossessionItems>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Read(box), GetParam().sections);
    // The cancel button closes it.
    ASSERT_TRUE(Tap(box->frameCancelButton->gameObject()));
    EXPECT_EQ(OpenCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Items, OwnedItems,
    testing::Values(
        ItemsCase{"nothing displayable",
                  [](Boxes& b) {
                      // All three are held in quantities above zero, so the empty result comes
                      // from their types and not from the amounts.
                      b.Item(1, ItemType::LevelLimitAllRaiser);
                      b.Item(2, ItemType::GachaTicketPiece);
                      b.Item(3, ItemType::FacilityLevelLimitAllRaiser);
                      b.Held(1, 3);
                      b.Held(2, 4);
                      b.Held(3, 5);
                  },
                  {}},
        ItemsCase{"gacha tickets only",
                  [](Boxes& b) {
                      b.Item(30, ItemType::GachaTicket);
                      b.Item(31, ItemType::GachaTicket);
                      b.Held(30, 2);
                      // A quantity of 0 still gets its icon: the expected row is "2", "0", not "2"
                      // alone.
                      b.Held(31, 0);
                  },
                  {{"チケット", 120, {{"2", "0"}}}}},
        ItemsCase{"special evolution materials in a second row",
                  [](Boxes& b) {
                      // Item 205 is inserted and held first, yet its count 7 is expected in the
                      // second row, below the 9 of item 150. Two rows of 120 give the section
                      // height of 240.
                      b.Item(205, ItemType::EvolutionMaterial);
                      b.Item(150, ItemType::EvolutionMaterial);
                      b.Held(205, 7);
                      b.Held(150, 9);
                  },
                  {{"変化素材", 240, {{"9"}, {"7"}}}}},
        ItemsCase{"categories in the order of their first item, a missing master row skipped",
                  [](Boxes& b) {
                      b.Item(4, ItemType::Sniper);
                      b.Item(90, ItemType::LevelLimitRaiser);
                      b.Item(140, ItemType::VipPoint);
                      b.Item(7, ItemType::StaminaCharger);
                      b.Item(120, ItemType::EvolutionMaterial);
                      // The order of these held rows decides the order of the sections: item 90
                      // puts its category first although item 4 has the lower id. Item 7 comes
                      // later but joins the section that item 4 opened, giving "12", "0". Row 999
                      // has no master row and leaves no trace.
                      b.Held(90, 1);
                      b.Held(4, 12);
                      b.Held(999, 5);
                      b.Held(140, 3000);
                      b.Held(7, 0);
                      b.Held(120, 2);
                  },
                  {{"覚醒の紋章", 120, {{"1"}}},
                   {"アイテム", 120, {{"12", "0"}}},
                   {"ビビビポイント", 120, {{"3000"}}},
                   {"変化素材", 120, {{"2"}}}}}),
    [](const testing::TestParamInfo<ItemsCase>& info) { return "Case" + std::to_string(info.index); });

// Each icon loads its item picture and carries the item's name and description as its tooltip.
TEST_F(Boxes, EachOwnedItemIconLoadsItsPictureAndCarriesItsTooltip) {
    ASSERT_TRUE(Start());
    Item(3, ItemType::ExperienceBonus, "経験値ボーナス", 12);
    Held(3, 4);
    auto* box = Open<game::MessageBoxPossessionItems>();
    ASSERT_NE(box, nullptr);
    // The address uses the resource number 12, padded to three digits, and not the item id 3.
    EXPECT_EQ(loads, (std::vector<std::string>{"assetbundle:///Items/item_012/item_012"}));
    auto triggers = box->gameObject()->GetComponentsInChildren<game::TooltipTrigger>();
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]->Title(), "経験値ボーナス");
    EXPECT_EQ(triggers[0]->Message(), "経験値ボーナス の説明");
    EXPECT_EQ(triggers[0]->TooltipPosition(), game::TooltipPosition::TopCenter);
    auto* image = triggers[0]->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // The image has to accept raycasts, or the pointer would not reach the tooltip trigger on the
    // same object.
    EXPECT_TRUE(image->raycastTarget);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "assetbundle:///Items/item_012/item_012");
    // A second Init builds nothing more.
    box->Init();
    EXPECT_EQ(box->gameObject()->GetComponentsInChildren<game::TooltipTrigger>().size(), 1u);
}

// ---- login bonuses

using Icon = game::MessageBoxMultipleLoginBonusData::IconData;

// Builds a seven-day calendar in which every day up to and including loginDay is received and
// loginDay itself is today's. With loginDay 3, days 1 to 3 are received, day 3 is today's, and the
// counts run from 10 to 70.
game::MessageBoxMultipleLoginBonusData SevenDays(int loginDay, bool loop) {
    game::MessageBoxMultipleLoginBonusData data;
    data.BackgroundId = 3;
    data.IsLoop = loop;
    for (int day = 1; day <= 7; ++day) {
        Icon icon;
        icon.ContentType = ContentType::PayGem;
        icon.Number = day * 10;
        // Today's day counts as received too, so the data sets both flags for it; the cell is
        // expected to show the highlight and no check mark.
        icon.IsReceived = day <= loginDay;
        icon.IsTodayBonus = day == loginDay;
        data.IconDataList.push_back(icon);
    }
    return data;
}

// What a day cell shows: its mark, whether it is highlighted, and its count.
struct DayView {
    bool check;
    bool today;
    std::string count;
    bool operator==(const DayView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DayView& d) {
    return out << "{" << (d.check ? "check" : "-") << " " << (d.today ? "today" : "-") << " " << d.count << "}";
}

// Reads each cell in calendar order. The running animation is taken as the sign of the highlight,
// and the background colour must agree with it, so a cell where only one of the two was set fails
// here.
std::vector<DayView> Read(game::MessageBoxMultipleLoginBonus* box) {
    std::vector<DayView> days;
    for (auto* cell : box->Cells()) {
        const bool highlighted = cell->animation->enabled();
        // Compares two booleans, so it fails both when a highlighted cell lacks the selected
        // colour and when a plain cell has it.
        EXPECT_EQ(cell->background->color == cell->seletedColor, highlighted);
        if (!highlighted) {
            EXPECT_EQ(cell->background->color, engine::Color::white());
        }
        days.push_back({cell->checkIcon->activeSelf(), highlighted, cell->iconNumberTxt->text});
    }
    return days;
}

TEST_F(Boxes, ASevenDayBonusOnDayThreeMarksTwoDaysAndHighlightsTheThird) {
    ASSERT_TRUE(Start());
    auto* box = Open<game::MessageBoxMultipleLoginBonus>(
        [](game::MessageBoxMultipleLoginBonus* b) { b->SetData(SevenDays(3, false)); });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Read(box), (std::vector<DayView>{{true, false, "x10"},
                                               {true, false, "x20"},
                                               {false, true, "x30"},
                                               {false, false, "x40"},
                                               {false, false, "x50"},
                                               {false, false, "x60"},
                                               {false, false, "x70"}}));
    EXPECT_FALSE(box->contentTemplate->gameObject()->activeSelf());
    EXPECT_FALSE(box->completeObject->activeSelf());
    // Paid gems load no picture of their own, which leaves the background as the single load. Its
    // number 3 is padded to four digits.
    EXPECT_EQ(loads, (std::vector<std::string>{"assetbundle:///LoginBonus/LoginBonus_0003/LoginBonus_0003"}));
    EXPECT_EQ(box->background->sprite->name, "assetbundle:///LoginBonus/LoginBonus_0003/LoginBonus_0003");
    ASSERT_TRUE(Tap(box->frameCancelButton->gameObject()));
    EXPECT_EQ(OpenCount(), 0);
}

TEST_F(Boxes, TheCompleteMarkShowsOnlyForALoopingBonusWithEveryDayReceived) {
    ASSERT_TRUE(Start());
    struct Case {
        int day;
        bool loop;
        bool complete;
    };
    // The first case meets both conditions, and each of the others breaks one: day 7 without
    // looping, and looping with day 7 still unreceived.
    for (const Case& c : {Case{7, true, true}, Case{7, false, false}, Case{6, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "day " << c.day << (c.loop ? " looping" : ""));
        auto* box = Open<game::MessageBoxMultipleLoginBonus>(
            [&](game::MessageBoxMultipleLoginBonus* b) { b->SetData(SevenDays(c.day, c.loop)); });
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->completeObject->activeSelf(), c.complete);
        // Each box is dismissed and given a frame to go before the next case opens its own.
        MessageBoxManager::Instance()->Dismiss(box);
        run->Step();
    }
}

// The reward icons by content type: a follower's thumbnail is wider than the other icons; experience
// and free gems take the common atlas's icons; paid gems and facilities keep the template's icon.
TEST_F(Boxes, RewardIconsFollowTheContentType) {
    ASSERT_TRUE(Start());
    game::Follower follower;
    follower.id = 8;
    // The thumbnail address is made from this path: "_Thumbnail" is added to it and the last part
    // is repeated, giving Characters/kappa/kappa_Thumbnail/kappa_Thumbnail under Thumbnails.
    follower.spine_path = "Characters/kappa/kappa";
    Insert(follower);
    Item(4, ItemType::Sniper, "sniper", 21);
    struct Case {
        ContentType type;
        int contentID;
        std::string loaded;  // the sprite shown; empty: the template's
        engine::Vector2 size;
    };
    // Follower 99 has no master row: its cell keeps the template's icon and also the normal 88 by
    // 88 size, so the wider 116 goes with a follower that was found and not with the content type
    // alone.
    const std::vector<Case> cases = {
        {ContentType::Follower, 8, "assetbundle:///Thumbnails/Characters/kappa/kappa_Thumbnail/kappa_Thumbnail", {116, 88}},
        {ContentType::Item, 4, "assetbundle:///Items/item_021/item_021", {88, 88}},
        {ContentType::Follower, 99, "", {88, 88}},
        {ContentType::Experience, 0, "Icon_Experience_01", {88, 88}},
        {ContentType::FreeGem, 0, "Icon_Gem_01", {88, 88}},
        {ContentType::PayGem, 0, "", {88, 88}},
        {ContentType::Facility, 2, "", {88, 88}},
    };
    game::MessageBoxMultipleLoginBonusData data;
    data.BackgroundId = 1;
    for (const Case& c : cases) {
        Icon icon;
        icon.ContentType = c.type;
        icon.ContentId = c.contentID;
        icon.Number = 1;
        data.IconDataList.push_back(icon);
    }
    auto* box = Open<game::MessageBoxMultipleLoginBonus>([&](game::MessageBoxMultipleLoginBonus* b) { b->SetData(data); });
    ASSERT_NE(box, nullptr);
    auto cells = box->Cells();
    // Cells and cases are matched by index below, so their numbers must agree before the loop
    // starts.
    ASSERT_EQ(cells.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Image* image = cells[i]->iconImage.Get();
        if (cases[i].loaded.empty()) {
            // The template's image has no sprite in this fixture, so a null sprite shows that
            // nothing replaced it.
            EXPECT_EQ(image->sprite, nullptr) << "the template's icon stays";
        } else {
            ASSERT_NE(image->sprite, nullptr);
            EXPECT_EQ(image->sprite->name, cases[i].loaded);
        }
        EXPECT_EQ(image->rectTransform()->sizeDelta, cases[i].size);
    }
}

// The one-off bonus: its message and icon, and the cancel button its builder makes, which closes it.
TEST_F(Boxes, TheSingleBonusClosesByTheButtonItsBuilderMade) {
    ASSERT_TRUE(Start());
    auto* box = Open<game::MessageBoxSingleLoginBonus>([](game::MessageBoxSingleLoginBonus* b) {
        b->SetMessage("ログインボーナスを受け取りました");
        b->SetRewardIconSprite(engine::Sprite::Create("reward", 88, 88));
    });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Message(), "ログインボーナスを受け取りました");
    EXPECT_EQ(box->rewardIconImage->sprite->name, "reward");
    EXPECT_TRUE(box->Cancelable());
    ASSERT_NE(box->cancelButton, nullptr);
    // The button must sit below its builder in the hierarchy, which ties it to that builder and
    // not to some other button of the box.
    EXPECT_TRUE(box->cancelButton->transform()->IsChildOf(box->cancelButtonBuilder->transform()));
    // Pressed by its label, so this also shows that the button made by the builder reads "OK" and
    // can be reached.
    ASSERT_TRUE(run->Press("OK"));
    run->Step();
    EXPECT_EQ(OpenCount(), 0);
}

}  // namespace
