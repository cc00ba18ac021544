// The evolution-material pool as a player meets it, opened from the follower stock pool over the
// sample content: the cells of the held materials, the conversion to experience with its choice and
// confirmation boxes, and the synthesis rounds with their seeded draws and the result animation, with
// the UserItem rows and logs each writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolTestSupport.h"
#include "engine/Random.h"
#include "ui/MessageBoxMultipleButtonWithImage.h"
#include "ui/TextPictograph.h"

namespace {

using test_support::OpenBoxes;

// The sample's materials: "赤のお札" (28: 100 exp a unit; five make a "赤の経典" (29), or with a
// chance of 30 in 100 a "金の経典" (30)).
constexpr int Talisman = 28;
constexpr int Sutra = 29;
constexpr int GoldSutra = 30;

// The messages are compared whole, so these pieces must match the game's markup to the character:
// the end piece closes the bold and then sets the colour to black with a second color tag, not
// with a closing one.
const std::string kRed = "<color=#ff0000><b>";
const std::string kRedEnd = "</b><color=#000000>";

// Puts the taps and lookups of the material pool on top of PoolRun. A test sets its item rows
// first and opens the pool afterwards; cells are looked up by item id at each use, because the
// screen makes them anew at every opening and a kept pointer would go stale.
class MaterialRun : public pooltest::PoolRun {
protected:
    [[nodiscard]] testing::AssertionResult OpenMaterials() {
        if (auto opened = OpenPool(); !opened) return opened;
        if (!run->driver.PressButton("Pool/EvolutionMaterial")) return testing::AssertionFailure() << "no button";
        // Being last in the screen list is not enough: the run must also have settled, so that the
        // cells are read and tapped only after the change of screens is over.
        if (!run->RunUntil([this] { return run->Screens().back() == "EvolutionMaterialPool" && run->Settled(); }, {600}))
            return testing::AssertionFailure() << "the material pool did not come up";
        return testing::AssertionSuccess();
    }
    game::EvolutionMaterialView* Cell(int itemId) {
        // An entry can be null or carry no item record, so both are tested before the id is read.
        // An item the player does not hold still has a cell, only not visible; null therefore
        // means that no cell is listed for the item at all.
        for (const auto& cell : Materials()->Cells())
            if (cell && cell->RecordItem() && cell->RecordItem()->id == itemId) return cell.Get();
        return nullptr;
    }
    game::EvolutionMaterialDetailView* Page() { return Materials()->detail.Get(); }
    [[nodiscard]] testing::AssertionResult OpenPage(int itemId) {
        game::EvolutionMaterialView* cell = Cell(itemId);
        // A hidden cell is refused here with its item id, which tells a missing material apart
        // from a tap that did not land.
        if (!cell || !cell->Visible()) return testing::AssertionFailure() << "no cell shown for " << itemId;
        if (!run->driver.Press(cell->button->gameObject())) return testing::AssertionFailure() << "the cell took no tap";
        if (!run->RunUntil([this] { return Page()->IsOpen(); }, {60}))
            return testing::AssertionFailure() << "the page did not open";
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult Press(const std::string& labelOrPath) {
        if (!run->driver.PressButton(labelOrPath)) return testing::AssertionFailure() << "no button " << labelOrPath;
        // Gives the boxes time to close or open, since callers read TopBox or OpenBoxes straight
        // after the press.
        run->Step(2);
        return testing::AssertionSuccess();
    }
    // The top box's message and the labels of its shown buttons.
    std::pair<std::string, std::vector<std::string>> TopBox() {
        std::vector<test_support::BoxView> boxes = OpenBoxes();
        // With no box open the marker text makes the caller's comparison fail readably, and the
        // index count minus one below is never taken from a count of zero.
        if (boxes.empty()) return {"<no box>", {}};
        std::vector<std::string> labels;
        auto* manager = game::MessageBoxManager::Instance();
        game::MessageBox* box = manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1);
        // This kind of box is read through the object tree: its buttons are siblings of
        // originalButton, which serves as the pattern and is left out together with hidden and
        // destroyed children. Six held materials give the labels "1枚", "5枚" and "全て" this way.
        if (auto* withImage = dynamic_cast<game::MessageBoxMultipleButtonWithImage*>(box)) {
            for (const auto& child : withImage->originalButton->transform()->parent()->gameObject()->Children())
                if (child->activeSelf() && !child->IsDestroyed() && child.get() != withImage->originalButton->gameObject())
                    if (auto* label = child->GetComponentInChildren<engine::Text>()) labels.push_back(label->text);
        } else {
            labels = boxes.back().buttons;
        }
        return {boxes.back().message, labels};
    }
    // Returns the whole table, rows of the sample included, so tests note the size beforehand and
    // judge only what lies behind it.
    static std::vector<game::UserItemLog> ItemLogs() {
        return game::DatabaseAccess::SelectFrom<game::UserItemLog>().ToList();
    }
};

TEST_F(MaterialRun, OnlyHeldMaterialsShowAndACellStaysOnceSeen) {
    SetItem(Talisman, 3);
    ASSERT_TRUE(OpenMaterials());
    EXPECT_TRUE(Cell(Talisman)->Visible());
    EXPECT_EQ(Text(Cell(Talisman)->textQuantity), "×3");
    // The cell exists although no sutra is held, which is why it can be dereferenced here; only
    // its visibility is off.
    EXPECT_FALSE(Cell(Sutra)->Visible());
    EXPECT_FALSE(Active(Materials()->textEmptyMessage.Get()));
    // Converting all three leaves the cell listed with its button off.
    ASSERT_TRUE(OpenPage(Talisman));
    ASSERT_TRUE(Press("EvolutionMaterialPool/Detail/Page/TranslateArea/Translate"));
    ASSERT_TRUE(Press("全て"));
    ASSERT_TRUE(Press("はい"));
    // Closes the box that reports the conversion; the cell is judged once no box is left.
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([] { return OpenBoxes().empty(); }, {60}));
    EXPECT_EQ(ItemQuantity(Talisman), 0);
    EXPECT_TRUE(Cell(Talisman)->Visible());
    EXPECT_FALSE(Cell(Talisman)->button->IsInteractable());
    // Made anew at the next opening, the cell remembers that it was seen.
    ASSERT_TRUE(Press("EvolutionMaterialPool/Back"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Pool" && run->Settled(); }, {600}));
    ASSERT_TRUE(run->driver.PressButton("Pool/EvolutionMaterial"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "EvolutionMaterialPool" && run->Settled(); },
                              {600}));
    EXPECT_TRUE(Cell(Talisman)->Visible());
    EXPECT_EQ(Text(Cell(Talisman)->textQuantity), "×0");
    EXPECT_FALSE(Cell(Talisman)->button->IsInteractable());
    // Both items now stand at quantity zero, yet only the talisman is shown: visibility depends on
    // having been seen as well as on the quantity.
    EXPECT_FALSE(Cell(Sutra)->Visible());
}

// ---- Conversion

struct ConvertCase {
    const char* name;
    int held;
    std::vector<std::string> choices;  // empty: straight to the confirmation
    // Label pressed in the choice box; not used when choices is empty, as that box does not appear
    // then.
    const char* choice;
    // Units the choice should convert, from which the quantity left, the experience and both logs
    // are worked out.
    int used;
};

// Lets a failing case be reported by its name; without it googletest would print the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const ConvertCase& c) { return out << c.name; }

// The held counts sit on either side of the offers: one unit needs no choice, three allow one or
// all, and six allow five as well. Choosing "5枚" out of six leaves 1 and gives 500 experience.
const ConvertCase kConvertCases[] = {
    {"OneGoesStraightToTheConfirmation", 1, {}, "", 1},
    {"ThreeOfferOneAndAll", 3, {"1枚", "全て"}, "全て", 3},
    {"SixOfferFiveToo", 6, {"1枚", "5枚", "全て"}, "5枚", 5},
};

class MaterialConvert : public MaterialRun, public testing::WithParamInterface<ConvertCase> {};

TEST_P(MaterialConvert, TheChosenUnitsTurnIntoExperienceAndAreLogged) {
    const ConvertCase& c = GetParam();
    SetItem(Talisman, c.held);
    // Experience and log count are taken before the screen opens and compared as differences, so
    // the test does not depend on what the sample already holds.
    const std::int64_t expBefore = Experience();
    const size_t logsBefore = ItemLogs().size();
    ASSERT_TRUE(OpenMaterials());
    ASSERT_TRUE(OpenPage(Talisman));
    ASSERT_TRUE(Press("EvolutionMaterialPool/Detail/Page/TranslateArea/Translate"));
    if (!c.choices.empty()) {
        auto [message, buttons] = TopBox();
        EXPECT_EQ(message, "お札を現在" + kRed + std::to_string(c.held) + "枚" + kRedEnd + "所持してします。\n\n何枚変換しますか？");
        EXPECT_EQ(buttons, c.choices);
        ASSERT_TRUE(Press(c.choice));
    }
    // Read again, because the names inside the block above belonged to the choice box. For a
    // single unit this is the first box to appear.
    auto [message, buttons] = TopBox();
    // Each talisman is worth 100, so five of them must read 500 behind the experience pictograph.
    const std::string exp = "<b>" + game::TextPictographExtensions::ToPictographTag(game::TextPictograph::Exp) +
                            std::to_string(100 * c.used) + "</b>";
    EXPECT_EQ(message, "お札" + kRed + std::to_string(c.used) + "枚" + kRedEnd + " → " + exp +
                           "\nに変換します。\n\nよろしいですか？");
    EXPECT_EQ(buttons, (std::vector<std::string>{"はい"}));
    EXPECT_EQ(OpenBoxes().size(), 1u) << "the choice box closes before the confirmation";
    ASSERT_TRUE(Press("はい"));
    EXPECT_EQ(TopBox().first, "経験値に変換しました！");
    EXPECT_EQ(ItemQuantity(Talisman), c.held - c.used);
    EXPECT_EQ(Experience(), expBefore + 100 * c.used);
    std::vector<game::UserItemLog> logs = ItemLogs();
    // Exactly one row may be added however many units are converted; the units are in its
    // reduce_quantity. The assertion stops the test before back() could be called on an empty
    // list.
    ASSERT_EQ(logs.size(), logsBefore + 1);
    EXPECT_EQ(logs.back().logged_scene_type, game::LoggedSceneType::EvolutionMaterial);
    EXPECT_EQ(logs.back().item_id, Talisman);
    EXPECT_EQ(logs.back().reduce_quantity, c.used);
    std::vector<game::UserExperienceLog> expLogs = game::DatabaseAccess::SelectFrom<game::UserExperienceLog>().ToList();
    ASSERT_FALSE(expLogs.empty());
    EXPECT_EQ(expLogs.back().logged_scene_type, game::LoggedSceneType::EvolutionMaterial);
    EXPECT_EQ(expLogs.back().get_value, 100 * c.used);
    run->driver.PressBackKey();
    // One back key has to close both the result box and the page under it; the cell's text is read
    // after that.
    ASSERT_TRUE(run->RunUntil([this] { return OpenBoxes().empty() && !Page()->IsOpen(); }, {60}));
    EXPECT_EQ(Text(Cell(Talisman)->textQuantity), "×" + std::to_string(c.held - c.used));
}

// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Held, MaterialConvert, testing::ValuesIn(kConvertCases),
                         [](const testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// ---- Synthesis

TEST_F(MaterialRun, FourUnitsOnlyExplainWhatASynthesisNeeds) {
    // One unit below the five a round takes: the press must only open the explanation, with no
    // item taken, no log row written and no animation begun.
    SetItem(Talisman, 4);
    const size_t logsBefore = ItemLogs().size();
    ASSERT_TRUE(OpenMaterials());
    ASSERT_TRUE(OpenPage(Talisman));
    ASSERT_TRUE(Press("EvolutionMaterialPool/Detail/Page/SynthesisArea/Synthesis"));
    EXPECT_EQ(TopBox().first, "お札を経典に合成させるには\n同じ色のお札が5枚必要です。");
    EXPECT_EQ(ItemQuantity(Talisman), 4);
    EXPECT_EQ(ItemLogs().size(), logsBefore);
    EXPECT_FALSE(Materials()->direction->InSynthesis());
}

struct SynthesisCase {
    const char* name;
    int held;
    // Percentage written into the master row before the pool opens; a draw below it gives the rare
    // result.
    int chance;          // value_5 of the material
    const char* choice;  // "はい" for the single round, "1回" or "全て"
    // Rounds actually made by the choice, not those possible: twelve units allow two, but "1回"
    // makes one.
    int rounds;
};

std::ostream& operator<<(std::ostream& out, const SynthesisCase& c) { return out << c.name; }

// The remainders matter: 7 and 12 units each keep 2 when all possible rounds are made, while 12
// with "1回" keeps 7. Chances 0 and 100 fix the result whatever the seed, and 30 over ten rounds
// leaves it to the draws.
const SynthesisCase kSynthesisCases[] = {
    {"SevenMakeOneRoundAndKeepTwo", 7, 30, "はい", 1},
    {"TwelveOneRound", 12, 30, "1回", 1},
    {"TwelveAllRoundsKeepTwo", 12, 30, "全て", 2},
    {"NoChanceIsAlwaysNormal", 25, 0, "全て", 5},
    {"FullChanceIsAlwaysRare", 25, 100, "全て", 5},
    {"SeededMixOfTen", 50, 30, "全て", 10},
};

class MaterialSynthesis : public MaterialRun, public testing::WithParamInterface<SynthesisCase> {};

TEST_P(MaterialSynthesis, EachRoundTakesFiveAndGivesItsDraw) {
    const SynthesisCase& c = GetParam();
    pooltest::Sql("UPDATE Item SET value_5 = " + std::to_string(c.chance) + " WHERE id = 28");
    SetItem(Talisman, c.held);
    const size_t logsBefore = ItemLogs().size();
    ASSERT_TRUE(OpenMaterials());
    ASSERT_TRUE(OpenPage(Talisman));
    ASSERT_TRUE(Press("EvolutionMaterialPool/Detail/Page/SynthesisArea/Synthesis"));
    auto [message, buttons] = TopBox();
    // Whole division gives the rounds the box must announce, 7 / 5 = 1 and 12 / 5 = 2. From two
    // rounds on the box offers one or all instead of a plain yes.
    const int round = c.held / 5;
    EXPECT_EQ(message, "お札5枚を合成して、経典1冊を作ります。\nいま" + kRed + std::to_string(c.held) + "枚" + kRedEnd +
                           "所持しているので、" + kRed + std::to_string(round) + "回" + kRedEnd + "合成できます。\n\n合成しますか？");
    const std::vector<std::string> offered =
        round >= 2 ? std::vector<std::string>{"1回", "全て"} : std::vector<std::string>{"はい"};
    EXPECT_EQ(buttons, offered);

    // The draws a source seeded alike gives.
    constexpr unsigned seed = 77;
    // The pool's source is seeded only now, after the screen and the box are up, so that no
    // earlier draw can shift the sequence.
    game::PoolRandom::Source().InitState(seed);
    engine::Random expected(seed);
    int rare = 0;
    // Replays the draws with a second generator of the same seed: one Range(0, 100) for each
    // round, rare when below the chance. An extra or missing draw in the pool would put the two
    // sequences out of step.
    for (int i = 0; i < c.rounds; ++i)
        if (expected.Range(0, 100) < c.chance) ++rare;
    const int normal = c.rounds - rare;
    ASSERT_TRUE(Press(c.choice));

    EXPECT_TRUE(OpenBoxes().empty());
    // The rows below are checked while the animation is still running, so the synthesis must have
    // been written before it is presented.
    EXPECT_TRUE(Materials()->direction->InSynthesis());
    EXPECT_EQ(ItemQuantity(Talisman), c.held - 5 * c.rounds);
    EXPECT_EQ(ItemQuantity(GoldSutra), rare);
    EXPECT_EQ(ItemQuantity(Sutra), normal);
    // Rare results are written first, each kind as a reduction and a gain.
    std::vector<game::UserItemLog> logs = ItemLogs();
    std::vector<std::tuple<int, int, int>> written;
    // Starts behind the rows that were there before. Each tuple holds the item, the quantity
    // gained and the quantity spent.
    for (size_t i = logsBefore; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].logged_scene_type, game::LoggedSceneType::EvolutionMaterial);
        written.emplace_back(logs[i].item_id, logs[i].get_quantity, logs[i].reduce_quantity);
    }
    std::vector<std::tuple<int, int, int>> expectedLogs;
    // Two rare and three normal results, for example, must give (28, 0, 10), (30, 2, 0), (28, 0,
    // 15), (29, 3, 0). A kind that was not drawn writes no rows at all.
    if (rare > 0) expectedLogs.insert(expectedLogs.end(), {{Talisman, 0, 5 * rare}, {GoldSutra, rare, 0}});
    if (normal > 0) expectedLogs.insert(expectedLogs.end(), {{Talisman, 0, 5 * normal}, {Sutra, normal, 0}});
    EXPECT_EQ(written, expectedLogs);

    // The result shows one line per kind drawn.
    game::EvolutionMaterialDirection* direction = Materials()->direction.Get();
    // The first line belongs to the rare kind and the second to the normal one, even when only one
    // of them is shown.
    EXPECT_EQ(Active(direction->objLineOne.Get()), rare > 0);
    EXPECT_EQ(Active(direction->objLineTwo.Get()), normal > 0);
    if (rare > 0) {
        EXPECT_EQ(Text(direction->textQuantityOne), "×" + std::to_string(rare));
    }
    if (normal > 0) {
        EXPECT_EQ(Text(direction->textQuantityTwo), "×" + std::to_string(normal));
    }
    // The back key waits for OK.
    run->driver.PressBackKey();
    run->Step();
    EXPECT_TRUE(direction->InSynthesis());
    EXPECT_EQ(run->Screens().back(), "EvolutionMaterialPool");
    ASSERT_TRUE(Press("EvolutionMaterialPool/Direction/Result/OK"));
    EXPECT_FALSE(direction->InSynthesis());
    EXPECT_EQ(Text(Cell(Talisman)->textQuantity), "×" + std::to_string(c.held - 5 * c.rounds));
    // Neither sutra was held at the start, so its cell must appear on OK exactly when the draws
    // gave at least one.
    EXPECT_EQ(Cell(GoldSutra)->Visible(), rare > 0);
    EXPECT_EQ(Cell(Sutra)->Visible(), normal > 0);
}

INSTANTIATE_TEST_SUITE_P(Rounds, MaterialSynthesis, testing::ValuesIn(kSynthesisCases),
                         [](const testing::TestParamInfo<SynthesisCase>& info) { return std::string(info.param.name); });

// A write the database refuses half way rolls the whole conversion or synthesis back: no material is
// spent without its result, no success is shown, and the screen stays usable.
struct RefusalCase {
    const char* name;
    std::vector<std::string> presses;  // from the open page
    // The middle of a CREATE TRIGGER statement: the test puts the trigger's name before it and the
    // refusing body behind it.
    const char* trigger;               // the refused write
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

// The first trigger lets the log row of the spent talismans through and refuses the one of the
// gain, so the failure comes when part of the synthesis is already written. The second hits the
// experience log.
const RefusalCase kRefusalCases[] = {
    {"SynthesisResultLog",
     {"EvolutionMaterialPool/Detail/Page/SynthesisArea/Synthesis", "全て"},
     "BEFORE INSERT ON UserItemLog WHEN NEW.get_quantity > 0"},
    {"ConversionExperienceLog",
     {"EvolutionMaterialPool/Detail/Page/TranslateArea/Translate", "全て", "はい"},
     "BEFORE INSERT ON UserExperienceLog"},
};

class MaterialRefusal : public MaterialRun, public testing::WithParamInterface<RefusalCase> {};

TEST_P(MaterialRefusal, ARefusedWriteLeavesTheMaterialsAsTheyWere) {
    const RefusalCase& c = GetParam();
    // Twelve units make two rounds possible, so "全て" is offered by the synthesis box as well as by
    // the conversion box.
    SetItem(Talisman, 12);
    const size_t logsBefore = ItemLogs().size();
    const std::int64_t expBefore = Experience();
    ASSERT_TRUE(OpenMaterials());
    ASSERT_TRUE(OpenPage(Talisman));
    // Created with the page already open, so only the pressed action can meet it. RAISE(ABORT)
    // undoes just the refused statement in SQLite; the writes made before it disappear only if the
    // whole transaction is rolled back.
    pooltest::Sql(std::string("CREATE TRIGGER refuse ") + c.trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    for (const std::string& press : c.presses) {
        ASSERT_TRUE(Press(press));
    }
    // Dropped before the checks, so that the page is opened again on an ordinary database.
    pooltest::Sql("DROP TRIGGER refuse");
    EXPECT_EQ(ItemQuantity(Talisman), 12);
    EXPECT_EQ(ItemQuantity(Sutra), 0);
    EXPECT_EQ(ItemQuantity(GoldSutra), 0);
    EXPECT_EQ(ItemLogs().size(), logsBefore);
    EXPECT_EQ(Experience(), expBefore);
    EXPECT_TRUE(OpenBoxes().empty()) << "no success is shown: " << TopBox().first;
    EXPECT_FALSE(Materials()->direction->InSynthesis()) << "no result is presented";
    EXPECT_FALSE(Active(Materials()->direction->objDirection.Get()));
    // The failed action closes the page too, which is why the retry below starts from the cell.
    EXPECT_FALSE(Page()->IsOpen());
    EXPECT_EQ(Text(Cell(Talisman)->textQuantity), "×12");
    // The material is there to try again.
    ASSERT_TRUE(OpenPage(Talisman));
    EXPECT_EQ(Text(Page()->textQuantity), "×12");
}

INSTANTIATE_TEST_SUITE_P(Writes, MaterialRefusal, testing::ValuesIn(kRefusalCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(MaterialRun, TheBackButtonClosesThePageThenLeaves) {
    SetItem(Talisman, 2);
    ASSERT_TRUE(OpenMaterials());
    ASSERT_TRUE(OpenPage(Talisman));
    ASSERT_TRUE(Press("EvolutionMaterialPool/Back"));
    // The first press is used up by the page; only the second one, with the page closed, leaves
    // the screen.
    EXPECT_FALSE(Page()->IsOpen());
    ASSERT_TRUE(Press("EvolutionMaterialPool/Back"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Pool" && run->Settled(); }, {600}));
}

}  // namespace
