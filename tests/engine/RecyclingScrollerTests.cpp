#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/UITestDriver.h"

using namespace engine;
using namespace uitest;

namespace {

constexpr float kFrame = 1.0f / 30;
// The list's viewport: 400 x 400 at (100, 100) on a 1000 x 1000 screen.
constexpr float kViewLeft = 100, kViewBottom = 100, kViewSize = 400;

// A cell that shows one text of its list; the text is read again when the cell is refreshed.
class RowCell : public RecyclingScrollerCell {
    ENGINE_COMPONENT(RowCell)
    Ref<Text> label;
    const std::vector<std::string>* texts = nullptr;
    int refreshes = 0;

    void RefreshCellView() override {
        ++refreshes;
        label->SetText((*texts)[static_cast<size_t>(dataIndex())]);
    }
};

// A template of a cell: an image that takes touches, its label under it.
RowCell* MakeCellTemplate(const std::string& name, Color color) {
    GameObject* root = GameObject::CreateTemplate(name, true);
    root->AddComponent<Image>()->color = color;
    auto* cell = root->AddComponent<RowCell>();
    cell->label = GameObject::CreateStretchedUI("Label", root->transform())->AddComponent<Text>();
    return cell;
}

// The delegate of the lists below: `texts` are the entries; entries whose index is a multiple of
// `headerEvery` (when set) are headers, of their own template and length.
struct Rows : IRecyclingScrollerDelegate {
    std::vector<std::string> texts;
    float size = 50;
    RowCell* rowTemplate = MakeCellTemplate("Row", Color::white());
    int headerEvery = 0;
    float headerSize = 120;
    RowCell* headerTemplate = MakeCellTemplate("Header", Color{0.5f, 0.5f, 0.5f, 1});
    std::set<int> madeRows, madeHeaders;  // every distinct cell object handed out, by instance id
    int requests = 0;

    explicit Rows(int count) { SetCount(count); }
    void SetCount(int count) {
        texts.clear();
        for (int i = 0; i < count; ++i) texts.push_back("Row " + std::to_string(i));
    }
    bool IsHeader(int i) const { return headerEvery > 0 && i % headerEvery == 0; }
    float SizeOf(int i) const { return IsHeader(i) ? headerSize : size; }

    int GetNumberOfCells(RecyclingScroller&) override { return static_cast<int>(texts.size()); }
    float GetCellViewSize(RecyclingScroller&, int dataIndex) override { return SizeOf(dataIndex); }
    RecyclingScrollerCell* GetCellView(RecyclingScroller& scroller, int dataIndex, int) override {
        ++requests;
        RowCell* cell = scroller.GetCellView(IsHeader(dataIndex) ? headerTemplate : rowTemplate);
        (IsHeader(dataIndex) ? madeHeaders : madeRows).insert(cell->GetInstanceID());
        cell->gameObject()->name = "Cell" + std::to_string(dataIndex);
        cell->texts = &texts;
        cell->label->SetText(texts[static_cast<size_t>(dataIndex)]);
        return cell;
    }
};

struct Layout {
    RecyclingScroller::Direction direction = RecyclingScroller::Direction::Vertical;
    float spacing = 10;
    RectOffset padding{0, 0, 0, 0};
};

// A list on a canvas, driven through the engine's input.
struct List {
    Rows& rows;
    Layout layout;
    RecyclingScroller* scroller;

    List(Rows& r, Layout l) : rows(r), layout(l) {
        SetScreen(1000, 1000);
        if (!EventSystem::current()) MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage("List", canvas->transform(), kViewLeft, kViewBottom, kViewSize, kViewSize);
        scroller = view->gameObject()->AddComponent<RecyclingScroller>();
        scroller->scrollDirection = layout.direction;
        scroller->spacing = layout.spacing;
        scroller->padding = layout.padding;
        scroller->SetDelegate(&rows);
        scroller->ReloadData();
    }
    bool Vertical() const { return layout.direction == RecyclingScroller::Direction::Vertical; }
    float Leading() const { return static_cast<float>(Vertical() ? layout.padding.top : layout.padding.left); }
    // Where entry i starts along the content, worked out from the rows alone.
    float OffsetOf(int i) const {
        float at = Leading();
        if (rows.headerEvery == 0) return at + static_cast<float>(i) * (rows.size + layout.spacing);
        for (int k = 0; k < i; ++k) at += rows.SizeOf(k) + layout.spacing;
        return at;
    }
    Vector2 Middle() const { return {kViewLeft + kViewSize / 2, kViewBottom + kViewSize / 2}; }
    // The finger's way for moving the content `distance` pixels towards its end (negative: its start).
    Vector2 Towards(float distance) const { return Vertical() ? Vector2{0, distance} : Vector2{-distance, 0}; }
    void DragForward(UITestDriver& driver, float distance, int frames = 6) {
        driver.Drag(Middle() - Towards(distance / 2), Middle() + Towards(distance / 2), frames);
    }
};

// The cells shown are exactly those of the entries that overlap the viewport, each in its place on
// the screen, showing its entry and taking the touches on it.
void ExpectShowsTheRightRows(const List& list, UITestDriver& driver) {
    RecyclingScroller* s = list.scroller;
    float from = s->ScrollPosition(), to = from + kViewSize;
    std::vector<int> expected, shown;
    for (int i = 0; i < static_cast<int>(list.rows.texts.size()); ++i) {
        float start = list.OffsetOf(i);
        if (start + list.rows.SizeOf(i) > from && start < to) expected.push_back(i);
    }
    for (RecyclingScrollerCell* cell : s->ActiveCells()) shown.push_back(cell->dataIndex());
    ASSERT_EQ(shown, expected) << "at " << from;
    for (RecyclingScrollerCell* c : s->ActiveCells()) {
        auto* cell = static_cast<RowCell*>(c);
        int i = cell->dataIndex();
        EXPECT_EQ(cell->label->text, list.rows.texts[static_cast<size_t>(i)]);
        EXPECT_EQ(driver.Find("Canvas/List/Container/Cell" + std::to_string(i)), cell->gameObject());
        // Its middle on the screen: the viewport's start moved by the entry's offset from the scroll position.
        float middle = list.OffsetOf(i) - from + list.rows.SizeOf(i) / 2;
        auto point = driver.ScreenPointOf(cell->gameObject());
        ASSERT_TRUE(point);
        if (list.Vertical())
            EXPECT_NEAR(point->y, kViewBottom + kViewSize - middle, 0.01f) << "entry " << i;
        else
            EXPECT_NEAR(point->x, kViewLeft + middle, 0.01f) << "entry " << i;
        if (middle <= 0 || middle >= kViewSize) continue;
        auto hits = driver.HitsAt(*point);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front()->GetComponentInParent<RowCell>(), cell) << "entry " << i;
    }
}

class RecyclingScrollerDrag : public ::testing::TestWithParam<Layout> {};

// 1000 entries of 50 pixels with 10 between them: dragged through to the end and flicked back to the
// start, the list never holds more cells than can overlap the viewport at once.
TEST_P(RecyclingScrollerDrag, ALongListDraggedThroughReusesABoundedNumberOfCellsAndShowsTheRightRows) {
    Engine e;
    Rows rows(1000);
    List list(rows, GetParam());
    UITestDriver driver(e, kFrame);
    RecyclingScroller* s = list.scroller;
    const float pitch = rows.size + list.layout.spacing;
    // Cells 60 apart overlap a 400 view at most 400 / 60 + 2 at a time (rounded down): 8.
    const size_t bound = static_cast<size_t>(std::floor(kViewSize / pitch)) + 2;
    const float padding = static_cast<float>(list.Vertical() ? list.layout.padding.vertical()
                                                             : list.layout.padding.horizontal());
    EXPECT_NEAR(s->ScrollSize(), 1000 * pitch - list.layout.spacing + padding - kViewSize, 0.01f);
    ExpectShowsTheRightRows(list, driver);

    int drags = 0;
    float last = s->ScrollPosition();
    while (s->ScrollPosition() < s->ScrollSize() - 0.5f && drags < 400) {
        list.DragForward(driver, 300);
        ++drags;
        ExpectShowsTheRightRows(list, driver);
        driver.Step(4);  // the content glides on after the release
        ExpectShowsTheRightRows(list, driver);
        if (HasFatalFailure()) return;
        ASSERT_GT(s->ScrollPosition(), last);
        last = s->ScrollPosition();
    }
    driver.Step(60);  // pulled past the end, it springs back
    EXPECT_NEAR(s->ScrollPosition(), s->ScrollSize(), 0.5f);
    EXPECT_EQ(s->EndDataIndex(), 999);
    ExpectShowsTheRightRows(list, driver);

    for (int flicks = 0; s->ScrollPosition() > 0.5f && flicks < 200; ++flicks) {
        driver.Flick(list.Middle() + list.Towards(150), list.Middle() - list.Towards(150), 2);
        for (int i = 0; i < 10; ++i) {
            driver.Step();
            ExpectShowsTheRightRows(list, driver);
        }
        if (HasFatalFailure()) return;
    }
    driver.Step(60);
    EXPECT_NEAR(s->ScrollPosition(), 0, 0.5f);
    EXPECT_EQ(s->StartDataIndex(), 0);
    ExpectShowsTheRightRows(list, driver);

    EXPECT_LE(rows.madeRows.size(), bound);
    EXPECT_GT(rows.requests, 1000);  // every entry was asked for on the way down, and again on the way up
}

INSTANTIATE_TEST_SUITE_P(Directions, RecyclingScrollerDrag,
                         ::testing::Values(Layout{RecyclingScroller::Direction::Vertical, 10, {0, 0, 0, 0}},
                                           Layout{RecyclingScroller::Direction::Vertical, 10, {30, 30, 40, 20}},
                                           Layout{RecyclingScroller::Direction::Horizontal, 10, {25, 15, 30, 30}}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             const Layout& l = info.param;
                             bool padded = l.padding != RectOffset{};
                             return std::string(l.direction == RecyclingScroller::Direction::Vertical ? "Vertical"
                                                                                                      : "Horizontal") +
                                    (padded ? "Padded" : "");
                         });

TEST(RecyclingScroller, CellsOfTwoTemplatesAndLengthsAreEachReusedForTheirOwnTemplate) {
    Engine e;
    Rows rows(300);
    rows.headerEvery = 10;
    List list(rows, {});
    UITestDriver driver(e, kFrame);
    EXPECT_NEAR(list.scroller->ScrollSize(), 30 * 120 + 270 * 50 + 299 * 10 - kViewSize, 0.01f);
    for (int drags = 0; list.scroller->ScrollPosition() < list.scroller->ScrollSize() - 0.5f && drags < 200; ++drags) {
        list.DragForward(driver, 250);
        driver.Step(3);
        ExpectShowsTheRightRows(list, driver);
        for (RecyclingScrollerCell* cell : list.scroller->ActiveCells())
            EXPECT_TRUE(rows.IsHeader(cell->dataIndex()) ? rows.madeHeaders.count(cell->GetInstanceID())
                                                         : rows.madeRows.count(cell->GetInstanceID()))
                << "entry " << cell->dataIndex() << " shown in a cell of the other template";
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(list.scroller->EndDataIndex(), 299);
    // In view at once: at most 400 / (50 + 10) + 2 rows, and two headers (ten entries take 570).
    EXPECT_LE(rows.madeRows.size(), 8u);
    EXPECT_LE(rows.madeHeaders.size(), 2u);
}

TEST(RecyclingScroller, JumpToPutsTheEntryAtTheStartOfTheViewportAsFarAsTheContentAllows) {
    Engine e;
    Rows rows(1000);
    List list(rows, {RecyclingScroller::Direction::Vertical, 10, {0, 0, 15, 5}});
    UITestDriver driver(e, kFrame);
    RecyclingScroller* s = list.scroller;
    struct Case {
        int index;
        float position;
    };
    const Case cases[] = {
        {500, 15 + 500 * 60},
        {3, 15 + 3 * 60},
        {0, 15},
        {999, s->ScrollSize()},  // the last rows cannot reach the top of the view
        {5000, s->ScrollSize()},
        {-4, 15},
    };
    for (const Case& c : cases) {
        s->JumpTo(c.index);
        EXPECT_FLOAT_EQ(s->ScrollPosition(), c.position) << c.index;
        ExpectShowsTheRightRows(list, driver);
        driver.Step(20);  // the scroll area leaves the content where the jump put it
        EXPECT_FLOAT_EQ(s->ScrollPosition(), c.position) << c.index;
    }
    s->JumpTo(500);
    EXPECT_EQ(s->StartDataIndex(), 500);
    auto hits = driver.HitsAt({300, kViewBottom + kViewSize - 1});
    ASSERT_FALSE(hits.empty());
    ASSERT_NE(hits.front()->GetComponentInParent<RowCell>(), nullptr);
    EXPECT_EQ(hits.front()->GetComponentInParent<RowCell>()->label->text, "Row 500");
}

// A screen keeps the position of its list when it goes and gives it back to the list built anew.
TEST(RecyclingScroller, APositionKeptIsRestoredOnANewListInPixelsOrNormalised) {
    Engine e;
    UITestDriver driver(e, kFrame);
    Rows rows(1000);
    float pixels = 0, normalised = 0;
    std::vector<int> shownBefore;
    {
        List list(rows, {});
        for (int i = 0; i < 5; ++i) list.DragForward(driver, 300);
        driver.Step(120);
        pixels = list.scroller->ScrollPosition();
        normalised = list.scroller->NormalizedScrollPosition();
        for (RecyclingScrollerCell* cell : list.scroller->ActiveCells()) shownBefore.push_back(cell->dataIndex());
        ASSERT_GT(pixels, 1500);
        EXPECT_NEAR(normalised, pixels / list.scroller->ScrollSize(), 1e-6f);
        DestroyImmediate(driver.Find("Canvas"));
    }
    enum class Restore { Pixels, Normalised };
    for (Restore way : {Restore::Pixels, Restore::Normalised}) {
        List list(rows, {});
        if (way == Restore::Pixels)
            list.scroller->SetScrollPosition(pixels);
        else
            list.scroller->ReloadData(normalised);
        driver.Step();
        EXPECT_NEAR(list.scroller->ScrollPosition(), pixels, 0.05f);
        std::vector<int> shown;
        for (RecyclingScrollerCell* cell : list.scroller->ActiveCells()) shown.push_back(cell->dataIndex());
        EXPECT_EQ(shown, shownBefore);
        ExpectShowsTheRightRows(list, driver);
        DestroyImmediate(driver.Find("Canvas"));
    }
}

TEST(RecyclingScroller, ReloadedWithAShorterListItShowsOnlyTheRemainingRows) {
    Engine e;
    Rows rows(1000);
    List list(rows, {});
    UITestDriver driver(e, kFrame);
    RecyclingScroller* s = list.scroller;
    s->JumpTo(900);
    ASSERT_EQ(s->StartDataIndex(), 900);
    float before = s->NormalizedScrollPosition();

    rows.SetCount(20);  // 1190 long: it still scrolls, but not as far
    s->ReloadData(before);
    EXPECT_FLOAT_EQ(s->ScrollSize(), 20 * 60 - 10 - kViewSize);
    EXPECT_NEAR(s->ScrollPosition(), s->ScrollSize() * before, 0.01f);
    ExpectShowsTheRightRows(list, driver);
    EXPECT_EQ(driver.Find("Canvas/List/Container/Cell900"), nullptr);

    rows.SetCount(3);  // shorter than the viewport: nothing to scroll
    s->ReloadData(s->NormalizedScrollPosition());
    EXPECT_EQ(s->ScrollSize(), 0);
    EXPECT_EQ(s->ScrollPosition(), 0);
    EXPECT_EQ(s->EndDataIndex(), 2);
    ExpectShowsTheRightRows(list, driver);
    EXPECT_EQ(driver.Find("Canvas/List/Container/Cell3"), nullptr);
    list.DragForward(driver, 300);
    driver.Step(60);
    EXPECT_NEAR(s->ScrollPosition(), 0, 0.5f);
    ExpectShowsTheRightRows(list, driver);

    rows.SetCount(0);
    s->ReloadData();
    EXPECT_TRUE(s->ActiveCells().empty());
    EXPECT_EQ(s->StartDataIndex(), -1);
    EXPECT_EQ(driver.Find("Canvas/List/Container/Cell0"), nullptr);

    rows.SetCount(1000);
    s->ReloadData(1);
    EXPECT_EQ(s->EndDataIndex(), 999);
    ExpectShowsTheRightRows(list, driver);
    EXPECT_LE(rows.madeRows.size(), 8u);
}

TEST(RecyclingScroller, RefreshRedrawsTheShownCellsWithoutAskingForThemAgain) {
    Engine e;
    Rows rows(100);
    List list(rows, {});
    UITestDriver driver(e, kFrame);
    list.scroller->JumpTo(40);
    int requests = rows.requests;
    for (std::string& text : rows.texts) text += " (read)";
    list.scroller->RefreshActiveCellViews();
    EXPECT_EQ(rows.requests, requests);
    ASSERT_FALSE(list.scroller->ActiveCells().empty());
    for (RecyclingScrollerCell* c : list.scroller->ActiveCells()) {
        auto* cell = static_cast<RowCell*>(c);
        EXPECT_EQ(cell->refreshes, 1);
        EXPECT_EQ(cell->label->text, "Row " + std::to_string(cell->dataIndex()) + " (read)");
    }
}

// A screen follows the list through its scroll callback: every movement of a drag, of the glide after
// it and of a position set is reported with the position reached, and the list tells while it moves.
TEST(RecyclingScroller, ReportsEveryMovementWithItsPositionAndTellsWhileItScrolls) {
    Engine e;
    Rows rows(1000);
    List list(rows, {});
    UITestDriver driver(e, kFrame);
    RecyclingScroller* s = list.scroller;
    struct Report {
        float position;
        Vector2 value;
        int firstShown;
        bool scrolling;
    };
    std::vector<Report> reports;
    s->scrollerScrolled.Add([&](RecyclingScroller* scroller, Vector2 value, float position) {
        EXPECT_EQ(scroller, s);
        reports.push_back({position, value, scroller->StartDataIndex(), scroller->IsScrolling()});
    });
    driver.Step(3);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(s->IsScrolling());

    list.DragForward(driver, 300);
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(s->IsScrolling());  // released with speed: it glides on
    int frames = 0;
    for (; s->IsScrolling() && frames < 600; ++frames) driver.Step();
    EXPECT_LT(frames, 600);
    EXPECT_GT(s->ScrollPosition(), 300);
    // Each report carries the position of its moment, and the cells already follow it.
    auto firstOverlapping = [&](float position) {
        int i = 0;
        while (list.OffsetOf(i) + rows.size <= position) ++i;
        return i;
    };
    for (size_t i = 0; i < reports.size(); ++i) {
        const Report& r = reports[i];
        if (i > 0) {
            EXPECT_GT(r.position, reports[i - 1].position) << i;
        }
        EXPECT_EQ(r.firstShown, firstOverlapping(r.position)) << r.position;
        EXPECT_NEAR(r.value.y, 1 - r.position / s->ScrollSize(), 1e-4f) << r.position;
        EXPECT_TRUE(r.scrolling) << r.position;
    }
    EXPECT_FLOAT_EQ(reports.back().position, s->ScrollPosition());  // the last one is where it came to rest
    size_t count = reports.size();
    driver.Step(10);
    EXPECT_EQ(reports.size(), count);  // at rest: nothing more

    s->SetScrollPosition(1234);
    driver.Step();
    ASSERT_EQ(reports.size(), count + 1);
    EXPECT_FLOAT_EQ(reports.back().position, 1234);
    EXPECT_EQ(reports.back().firstShown, firstOverlapping(1234));
    EXPECT_FALSE(reports.back().scrolling);
}

TEST(RecyclingScroller, ClearAllDropsEveryCellUntilTheNextReload) {
    Engine e;
    Rows rows(1000);
    List list(rows, {});
    UITestDriver driver(e, kFrame);
    RecyclingScroller* s = list.scroller;
    s->JumpTo(300);
    s->JumpTo(0);  // cells of the first view were put aside for the ones at 300, and back
    driver.Step();
    s->ClearAll();
    driver.Step();
    EXPECT_TRUE(s->ActiveCells().empty());
    EXPECT_EQ(s->NumberOfCells(), 0);
    EXPECT_EQ(s->ScrollSize(), 0);
    EXPECT_EQ(driver.Find("Canvas/List/Container")->transform()->childCount(), 0);
    EXPECT_EQ(driver.Find("Canvas/List/Recycled"), nullptr);  // inactive, and empty
    list.DragForward(driver, 300);
    driver.Step(30);
    EXPECT_TRUE(s->ActiveCells().empty());

    size_t made = rows.madeRows.size();
    s->ReloadData();
    ExpectShowsTheRightRows(list, driver);
    EXPECT_GT(rows.madeRows.size(), made);  // new cells: the old ones are gone
}

// A grid is a list of rows: each row's cell holds four slots and fills them from the entries of its
// row; the slots past the last entry are hidden.
class GridRow : public RecyclingScrollerCell {
    ENGINE_COMPONENT(GridRow)
    std::vector<Ref<Text>> slots;
};

struct Grid : IRecyclingScrollerDelegate {
    static constexpr int kPerRow = 4;
    int items = 0;
    GridRow* rowTemplate = nullptr;
    std::set<int> made;

    Grid() {
        GameObject* root = GameObject::CreateTemplate("GridRow", true);
        rowTemplate = root->AddComponent<GridRow>();
        for (int k = 0; k < kPerRow; ++k) {
            float from = static_cast<float>(k) / kPerRow, to = static_cast<float>(k + 1) / kPerRow;
            GameObject* slot = GameObject::CreateUI("Slot" + std::to_string(k), root->transform(), {from, 0}, {to, 1},
                                                    {0.5f, 0.5f}, {0, 0}, {-8, 0});
            slot->AddComponent<Image>();
            Text* label = GameObject::CreateStretchedUI("Label", slot->transform())->AddComponent<Text>();
            label->raycastTarget = false;
            rowTemplate->slots.emplace_back(label);
        }
    }
    int GetNumberOfCells(RecyclingScroller&) override { return (items + kPerRow - 1) / kPerRow; }
    float GetCellViewSize(RecyclingScroller&, int) override { return 90; }
    RecyclingScrollerCell* GetCellView(RecyclingScroller& scroller, int row, int) override {
        GridRow* cell = scroller.GetCellView(rowTemplate);
        made.insert(cell->GetInstanceID());
        cell->gameObject()->name = "Cell" + std::to_string(row);
        for (int k = 0; k < kPerRow; ++k) {
            int item = row * kPerRow + k;
            Text* label = cell->slots[static_cast<size_t>(k)].Get();
            label->gameObject()->Parent()->SetActive(item < items);
            label->SetText("Item " + std::to_string(item));
        }
        return cell;
    }
};

TEST(RecyclingScroller, AGridOfRowsShowsEveryEntryInItsSlotAndHidesTheSlotsPastTheEnd) {
    Engine e;
    SetScreen(1000, 1000);
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* view = MakeImage("Grid", canvas->transform(), kViewLeft, kViewBottom, kViewSize, kViewSize);
    auto* scroller = view->gameObject()->AddComponent<RecyclingScroller>();
    scroller->spacing = 10;
    scroller->padding = {10, 10, 10, 10};
    Grid grid;
    grid.items = 1003;
    scroller->SetDelegate(&grid);
    scroller->ReloadData();
    UITestDriver driver(e, kFrame);
    EXPECT_EQ(scroller->NumberOfCells(), 251);

    // The middle of every slot in view, hit through the engine: the slot of the item, or the view
    // itself past the last item.
    auto expectSlotsInView = [&] {
        for (RecyclingScrollerCell* c : scroller->ActiveCells()) {
            int row = c->dataIndex();
            float middle = 10 + static_cast<float>(row) * 100 - scroller->ScrollPosition() + 45;
            if (middle <= 0 || middle >= kViewSize) continue;
            for (int k = 0; k < Grid::kPerRow; ++k) {
                int item = row * Grid::kPerRow + k;
                Vector2 point{kViewLeft + 10 + 95 * (static_cast<float>(k) + 0.5f), kViewBottom + kViewSize - middle};
                auto hits = driver.HitsAt(point);
                ASSERT_FALSE(hits.empty());
                if (item >= grid.items) {
                    EXPECT_EQ(hits.front(), view->gameObject()) << "item " << item;
                    continue;
                }
                EXPECT_EQ(hits.front()->name, "Slot" + std::to_string(k)) << "item " << item;
                auto* label = hits.front()->GetComponentInChildren<Text>();
                ASSERT_NE(label, nullptr) << "item " << item;
                EXPECT_EQ(label->text, "Item " + std::to_string(item));
            }
        }
    };
    expectSlotsInView();
    for (int drags = 0; scroller->ScrollPosition() < scroller->ScrollSize() - 0.5f && drags < 300; ++drags) {
        driver.Drag({300, 150}, {300, 450}, 6);
        driver.Step(3);
        expectSlotsInView();
        if (HasFatalFailure()) return;
    }
    driver.Step(60);
    EXPECT_EQ(scroller->EndDataIndex(), 250);
    expectSlotsInView();
    EXPECT_EQ(driver.Find("Canvas/Grid/Container/Cell250/Slot3"), nullptr);  // there is no item 1003
    GameObject* last = driver.Find("Canvas/Grid/Container/Cell250/Slot2/Label");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetComponent<Text>()->text, "Item 1002");
    EXPECT_LE(grid.made.size(), static_cast<size_t>(400 / 100 + 2));
}

}  // namespace
