// The evolution as a player meets it over the sample content: the evolution box opened from the
// character detail box, its condition lines and materials, the evolution written into the player's
// tables in one journaled transaction, the refusal of any one of its writes leaving every row as it
// was, and the direction scene with its sounds and OK. Every press is a tap through the UI driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ManagementTestSupport.h"
#include "RosterTestSupport.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/LegacyAnimation.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/LoadingSceneController.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/APIScreenHooks.h"
#include "net/ChangeUpload.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "support/AppTest.h"
#include "screens/roster/EvolutionDirectionSceneController.h"
#include "screens/roster/EvolutionScenes.h"
#include "screens/roster/ManagementSceneServices.h"
#include "screens/roster/MessageBoxEvolution.h"
#include "support/TestServer.h"
#include "ui/TextPictograph.h"

namespace {

using game::DatabaseAccess;
using game::MessageBoxEvolution;

// The sample's first step takes 4 of this item; the second step lists it twice, with 6 and 5.
constexpr int kMaterial = 8;
const char* const kSoundKey = "SE_045";

// A table's rows as read back, one text per row ("column=value;..." with SQLite's quoting).
using Rows = std::vector<std::string>;

// Builds a single SQL expression from the column names the database reports, so any table with a
// record_id can be compared without knowing its type. A row with the columns record_id and level
// comes back as "record_id=1;level=20;".
Rows TableRows(const std::string& table) {
    Rows rows;
    auto columns = DatabaseAccess::ExecuteQuerySimple("PRAGMA table_info(\"" + table + "\")");
    EXPECT_TRUE(columns.has_value()) << table;
    // Starts from an empty SQL string, so that every column can be appended in the same way, the
    // first included.
    std::string row = "''";
    for (const game::Simple& column : columns.value_or(std::vector<game::Simple>{})) {
        const game::Simple::ValueInfo* info = column.FindValue("name");
        const std::string* name = info ? info->Value.TryGet<std::string>() : nullptr;
        // quote() turns NULL into the word NULL. Joined bare, one NULL column would make the whole
        // row's text NULL, and the row would be dropped further down. It also keeps the text '1'
        // apart from the number 1.
        if (name) row += " || '" + *name + "=' || quote(\"" + *name + "\") || ';'";
    }
    // The fixed order makes two readings comparable row by row.
    auto read = DatabaseAccess::ExecuteQuerySimple("SELECT " + row + " FROM \"" + table + "\" ORDER BY record_id");
    // A failed read marks the test as failed and goes on with an empty list, because an ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(read.has_value()) << table;
    for (const game::Simple& line : read.value_or(std::vector<game::Simple>{}))
        if (const std::string* text = line.GetValueAtIndex(0).Value.TryGet<std::string>()) rows.push_back(*text);
    return rows;
}

// Every table the evolution writes, and the journal.
const std::vector<std::string> kWrittenTables = {"UserFollower",    "UserFollowerLibrary", "UserPlayingStatus",
                                                 "UserExperienceLog", "UserItem",          "UserItemLog",
                                                 "UserPartyFollower", "Change"};

// The tables keep the order of kWrittenTables, so two snapshots are equal exactly when each table
// has the same rows with the same values.
std::vector<Rows> Snapshot() {
    std::vector<Rows> tables;
    for (const std::string& table : kWrittenTables) tables.push_back(TableRows(table));
    return tables;
}

// Opens the evolution box the way the player does and records what the evolution reports:
// progressed collects the calls of the mission hook and evolvedEvents counts the detail box's
// event. The static helpers are public because the case tables below and another fixture use them
// without an Evolution object.
class Evolution : public rostertest::RosterRun {
protected:
    void RegisterScreens() override {
        RosterRun::RegisterScreens();
        game::EvolutionScenes::Register();
        MessageBoxEvolution::Install();
        // Notes -1 when the hook runs inside an open transaction. Comparing the list with {2}
        // therefore proves three things at once: one call, after the commit, with the new form
        // readable.
        game::ManagementSceneServices::Installed().ProgressForFollowerChange = [this] {
            // The missions are told after the commit: the new form is in the table by then.
            progressed.push_back(!DatabaseAccess::IsInTransaction() ? OwnedRow(1).follower_id : -1);
        };
    }
    void SetUp() override {
        RosterRun::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // asked for before run is used.
        if (HasFatalFailure()) return;
        // The direction's events play this sound by its key, and the tests ask the player about
        // that key, so the request is registered before any scene opens.
        auto* sound = Engine().Get<engine::Resources>().Load<game::AudioRequest>("resources:///AudioRequests/SE_045/SE_045");
        ASSERT_NE(sound, nullptr);
        run->audio->AddRequest(*sound);
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture while the services object is shared beyond it,
        // so it is emptied before the fixture goes away.
        game::ManagementSceneServices::Installed() = {};
        RosterRun::TearDown();
    }

public:
    static void SetMaterial(int itemId, int quantity) {
        // Changes the existing row if there is one and inserts a row otherwise, so an item never
        // gets a second row. A quantity of 0 still leaves a row, which is not the same as never
        // having held the item.
        for (game::UserItem row : DatabaseAccess::SelectFrom<game::UserItem>().ToList())
            if (row.item_id == itemId) {
                row.quantity = quantity;
                EXPECT_TRUE(DatabaseAccess::Update(row));
                return;
            }
        game::UserItem row;
        row.item_id = itemId;
        row.quantity = quantity;
        EXPECT_TRUE(DatabaseAccess::Insert(row));
    }
    // Gives 0 for a missing row as well as for an empty one; a test that cares about the
    // difference has to look at the rows.
    static int Material(int itemId) {
        for (const game::UserItem& row : DatabaseAccess::SelectFrom<game::UserItem>().ToList())
            if (row.item_id == itemId) return row.quantity;
        return 0;
    }
    // Follower 1 at level 20 with the experience and the materials of its next step, exactly.
    static void MakeFirstStepEvolvable() {
        // Level, experience and material all stand exactly on the limit, so after the evolution
        // experience and material must both read 0.
        SetOwned(1, 20, 0);
        SetExperience(2000);
        SetMaterial(kMaterial, 4);
    }

protected:
    // Searches all open boxes, since the evolution box lies above the detail box and may itself
    // have another box on top. It is looked up afresh each time, and null means that it has
    // closed.
    MessageBoxEvolution* EvolutionBox() {
        auto* manager = game::MessageBoxManager::Instance();
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
            if (auto* box = dynamic_cast<MessageBoxEvolution*>(manager->GetMessageBoxAtIndex(i))) return box;
        return nullptr;
    }
    // The detail box of the owned follower, then its evolution button, until the evolution box is up.
    MessageBoxEvolution* OpenEvolutionBox(int followerId) {
        // The helper is kept in the fixture so that a test can compare its box with the list of
        // open ones, and its event is subscribed before the button is pressed.
        detail = OpenFollower(followerId, true);
        detail->OnEvolved += [this] { ++evolvedEvents; };
        EXPECT_TRUE(run->Press("進化"));
        // The box can be listed before it is active, so both are awaited. If the wait runs out,
        // the caller gets whatever is there, possibly null, and asserts on it.
        EXPECT_TRUE(run->RunUntil([this] { return EvolutionBox() && EvolutionBox()->gameObject()->activeSelf(); }, {120}));
        return EvolutionBox();
    }
    // A null control fails like a tap that did not land instead of crashing. The step afterwards
    // lets the tap take effect.
    [[nodiscard]] testing::AssertionResult Tap(engine::Component* control) {
        if (!control || !run->driver.Press(control->gameObject())) return testing::AssertionFailure() << "the tap did not land";
        run->Step();
        return testing::AssertionSuccess();
    }
    // Joins title, text and mark of each condition line, for example "進化条件|レベル20以上|met". The last
    // part appears only while the check mark is active, so one comparison covers wording, order
    // and state.
    std::vector<std::string> ConditionTexts(MessageBoxEvolution* box) {
        std::vector<std::string> texts;
        for (const auto& line : box->ConditionViews())
            texts.push_back(line->title->text + "|" + line->text->text + (line->check->gameObject()->activeSelf() ? "|met" : ""));
        return texts;
    }

    std::shared_ptr<game::MessageBoxCharacterDetailHelper> detail;
    std::vector<int> progressed;
    int evolvedEvents = 0;
};

// ---- the evolution written, and the direction scene

TEST_F(Evolution, AnEvolutionThatMeetsItsConditionsIsWrittenInOneJournaledTransactionAndPlaysTheDirection) {
    MakeFirstStepEvolvable();
    // Only the growth of the log counts, as the sample may bring rows of its own.
    const size_t experienceLogs = DatabaseAccess::SelectFrom<game::UserExperienceLog>().ToList().size();
    MessageBoxEvolution* box = OpenEvolutionBox(1);
    ASSERT_NE(box, nullptr);
    // Counted with the boxes open: showing the detail box journals the follower's new mark.
    const size_t journal = JournalRows();
    EXPECT_EQ(box->beforeName->text, game::Follower::GetFromID(1)->name);
    EXPECT_EQ(box->afterName->text, game::Follower::GetFromID(2)->name);
    EXPECT_EQ(box->evolutionDescription->text, "あかおにに進化した！");
    const std::string expTag = game::TextPictographExtensions::ToPictographTag(game::TextPictograph::Exp);
    EXPECT_EQ(ConditionTexts(box), (std::vector<std::string>{"進化条件|レベル20以上|met", "必要経験値|" + expTag + "2000|met"}));
    ASSERT_EQ(box->evolutionRecipeItemListView->ItemViews().size(), 1u);
    EXPECT_EQ(box->evolutionRecipeItemListView->ItemViews()[0]->requiredCount->text, "×4");
    EXPECT_EQ(box->evolutionRecipeItemListView->ItemViews()[0]->possessionCount->text, "所持数 4");
    EXPECT_TRUE(box->evolutionRecipeItemListView->check->gameObject()->activeSelf());
    ASSERT_TRUE(box->evolutionButton->interactable());

    ASSERT_TRUE(Tap(box->evolutionButton.Get()));
    // The direction's events are followed from the moment its scene is there.
    game::EvolutionDirectionSceneController* direction = nullptr;
    ASSERT_TRUE(run->RunUntil([this, &direction] {
        direction = run->stacker->FindSceneController<game::EvolutionDirectionSceneController>();
        return direction != nullptr;
    }, {300}));
    std::vector<bool> soundAtEvent;
    // Notes whether the event's sound is playing and then stops it. Without the stop, the tail of
    // one sound could make the next event look as if it had played its own.
    direction->animationEventReceiver->OnReceive += [this, &soundAtEvent](const std::string&) {
        soundAtEvent.push_back(run->audio->IsPlaying(kSoundKey));
        run->audio->Stop(kSoundKey);
    };
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Management", "EvolutionDirection"} && run->Settled();
    }, {300}));

    // The rows, as one journal row.
    const game::UserFollower owned = OwnedRow(2);
    // The record id stays 1 while the form changes: the row is updated in place, so the party
    // slots that refer to it by record id remain valid.
    EXPECT_EQ(owned.record_id, 1);
    EXPECT_EQ(owned.follower_id, 2);
    EXPECT_EQ(owned.display_follower_id, 2);
    EXPECT_EQ(Experience(), 0);
    EXPECT_EQ(Material(kMaterial), 0);
    const auto logs = DatabaseAccess::SelectFrom<game::UserExperienceLog>().ToList();
    ASSERT_EQ(logs.size(), experienceLogs + 1);
    EXPECT_EQ(logs.back().logged_scene_type, game::LoggedSceneType::FollowerEvolution);
    EXPECT_EQ(logs.back().reduce_value, 2000);
    // Counted instead of merely found, so that a second entry for the new form would fail.
    int libraryEntries = 0;
    for (const auto& entry : DatabaseAccess::SelectFrom<game::UserFollowerLibrary>().ToList())
        if (entry.follower_id == 2) {
            ++libraryEntries;
            EXPECT_FALSE(entry.is_already_read);
        }
    EXPECT_EQ(libraryEntries, 1);
    for (const auto& slot : DatabaseAccess::SelectFrom<game::UserPartyFollower>().ToList())
        if (slot.user_follower_record_id == 1) {
            EXPECT_EQ(slot.display_follower_id, 2);
        }
    // Several tables have changed, yet the journal grows by a single row, which shows that
    // everything was committed together.
    EXPECT_EQ(JournalRows(), journal + 1);
    EXPECT_EQ(progressed, std::vector<int>{2});
    EXPECT_EQ(evolvedEvents, 1);
    EXPECT_TRUE(test_support::OpenBoxes().empty());

    // The direction: both forms named, a sound for every animation event, OK back to the screen.
    EXPECT_EQ(direction->beforeEvolutionFollowerName->text, game::Follower::GetFromID(1)->name);
    EXPECT_EQ(direction->afterEvolutionFollowerName->text, game::Follower::GetFromID(2)->name);
    ASSERT_TRUE(run->RunUntil([&soundAtEvent] { return soundAtEvent.size() == 3; }, {150}));
    // Runs on after the third event, so that a fourth would lengthen the list and fail the
    // comparison below.
    run->Step(60);
    EXPECT_EQ(soundAtEvent, (std::vector<bool>{true, true, true}));
    ASSERT_TRUE(run->Press("OK"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Management"} && run->Settled(); }, {300}));
}

// Presses OK as soon as the scene has settled, without waiting for the three animation events; the
// scene must close all the same.
TEST_F(Evolution, TheOkButtonWorksBeforeTheAnimationEnds) {
    MakeFirstStepEvolvable();
    MessageBoxEvolution* box = OpenEvolutionBox(1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->evolutionButton.Get()));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().size() == 2 && run->Settled(); }, {300}));
    ASSERT_TRUE(run->Press("OK"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Management"} && run->Settled(); }, {300}));
}

TEST_F(Evolution, TheDirectionShowsACopyOfTheCaptureTakenOnTheButtonAndReleasesItOnOk) {
    // The capturer has to run before the evolution button is tapped, because the tap is what takes
    // the capture.
    game::BluredScreenCapturerSceneController* capturer = StartCapturer();
    ASSERT_NE(capturer, nullptr);
    MakeFirstStepEvolvable();
    MessageBoxEvolution* box = OpenEvolutionBox(1);
    ASSERT_NE(box, nullptr);
    // Shows that opening the boxes took no capture, so the texture found later must come from the
    // button.
    ASSERT_EQ(capturer->bluredScreen->capturedTexture(), nullptr) << "a capture was taken before the button";

    ASSERT_TRUE(Tap(box->evolutionButton.Get()));
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Management", "EvolutionDirection"} && run->Settled();
    }, {300}));
    // Held until the end of the test, so that the capturer's own texture can still be examined
    // after the scene has closed.
    const std::shared_ptr<engine::RenderTexture> captured = capturer->bluredScreen->capturedTexture();
    ASSERT_TRUE(captured && captured->IsCreated()) << "the evolution took no capture";
    auto* direction = run->stacker->FindSceneController<game::EvolutionDirectionSceneController>();
    ASSERT_NE(direction, nullptr);
    // The cast gives null when the background is not a render texture at all, which is reported
    // apart from the case where it is the capturer's own one.
    auto shown = std::dynamic_pointer_cast<engine::RenderTexture>(direction->background->texture);
    ASSERT_NE(shown, nullptr) << "the capture is not the background";
    EXPECT_NE(shown, captured) << "the background is the capturer's own texture, not a copy";
    EXPECT_TRUE(shown->IsCreated());
    // Only a weak pointer is kept, and the strong one is dropped in the next line; otherwise the
    // test itself would hold the scene's copy alive past the closing.
    const std::weak_ptr<engine::RenderTexture> copy = shown;
    shown.reset();

    ASSERT_TRUE(run->Press("OK"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Management"} && run->Settled(); }, {300}));
    // Accepts both ways of letting go: the object is gone, or it still exists but its texture has
    // been released. The capturer's texture must pass neither way.
    const std::shared_ptr<engine::RenderTexture> left = copy.lock();
    EXPECT_TRUE(!left || !left->IsCreated()) << "the scene's copy outlived it";
    EXPECT_TRUE(captured->IsCreated()) << "closing released the capturer's result";
}

TEST_F(Evolution, CancelWritesNothing) {
    // Both ways of closing run in one test, the second on the data the first one left untouched.
    // progressed and evolvedEvents are not reset in between, so they cover both rounds.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "the cancel button");
        MakeFirstStepEvolvable();
        MessageBoxEvolution* box = OpenEvolutionBox(1);
        ASSERT_NE(box, nullptr);
        // Taken with the boxes open: showing the detail box clears the follower's new mark.
        const std::vector<Rows> before = Snapshot();
        if (backKey)
            run->driver.PressBackKey();
        else
            ASSERT_TRUE(Tap(box->frameCancelButton.Get()));
        ASSERT_TRUE(run->RunUntil([this] { return EvolutionBox() == nullptr; }, {60}));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(progressed.empty());
        EXPECT_EQ(evolvedEvents, 0);
        EXPECT_EQ(run->Screens(), std::vector<std::string>{"Management"});
        // The detail box under it stays; it is closed for the next round.
        ASSERT_EQ(game::MessageBoxManager::Instance()->ActiveMessageBoxCount(), 1);
        // Without this the second round would open its detail box above the old one and the count
        // of one open box would no longer hold.
        game::MessageBoxManager::Instance()->DismissAll();
        run->Step();
    }
}

// What else the player presses as "進化" goes through: the back key in the next frame, or a second
// finger lifted from the cancel or the after form's detail button in the same frame. The evolution
// is written by then, so the box goes on to the direction scene and nothing else opens.
struct PressedBeside {
    const char* name;
    // The control under the second finger; none for the back key.
    std::function<engine::Component*(MessageBoxEvolution*)> control;
};

// std::function has no printed form, so the case is shown by its name. googletest finds this
// function through the type's namespace, which is why it stands beside the struct.
void PrintTo(const PressedBeside& c, std::ostream* out) { *out << c.name; }

class EvolutionPressedBeside : public Evolution, public testing::WithParamInterface<PressedBeside> {};

// The evolution is written on release while the scene change follows later. Whatever arrives in
// between must neither close the box for good nor open another one, or the player would miss the
// direction of an evolution already made.
TEST_P(EvolutionPressedBeside, DoesNotKeepTheWrittenEvolutionFromItsDirection) {
    MakeFirstStepEvolvable();
    MessageBoxEvolution* box = OpenEvolutionBox(1);
    ASSERT_NE(box, nullptr);
    // Raw touches are used because two fingers must go down in one step and come up together in
    // another.
    engine::Input& input = run->driver.input();
    // Both points are worked out while the box is still up and before the first touch begins.
    const std::optional<engine::Vector2> evolve = run->driver.ScreenPointOf(box->evolutionButton->gameObject());
    ASSERT_TRUE(evolve.has_value());
    // The function is empty for the back key case and tests as false; beside and second then stay
    // empty and only one finger is used.
    engine::Component* beside = GetParam().control ? GetParam().control(box) : nullptr;
    std::optional<engine::Vector2> second;
    if (beside) {
        second = run->driver.ScreenPointOf(beside->gameObject());
        ASSERT_TRUE(second.has_value());
    }
    input.BeginTouch(0, *evolve);
    if (second) input.BeginTouch(1, *second);
    run->Step();
    // Both fingers are lifted before the same step, so the two clicks are handled in one frame.
    input.EndTouch(0);
    if (second) input.EndTouch(1);
    run->Step();
    // Guards the meaning of the case: the back key below has to come when the rows are already
    // written, not before.
    ASSERT_EQ(OwnedRow(2).follower_id, 2) << "the evolution was not written by the tap";
    if (!beside) run->driver.PressBackKey();

    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Management", "EvolutionDirection"} && run->Settled();
    }, {300}));
    // Leaves time for a box that would open late, after the screens have settled.
    run->Step(30);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(evolvedEvents, 1);
    EXPECT_EQ(progressed, std::vector<int>{2});
}

// A nullptr control stands for the back key; the other two cases pick the button for the second
// finger from the open box.
INSTANTIATE_TEST_SUITE_P(
    Presses, EvolutionPressedBeside,
    testing::Values(PressedBeside{"TheBackKeyInTheNextFrame", nullptr},
                    PressedBeside{"TheCancelButtonWithASecondFinger",
                                  [](MessageBoxEvolution* box) -> engine::Component* { return box->frameCancelButton.Get(); }},
                    PressedBeside{"TheAfterFormsDetailWithASecondFinger",
                                  [](MessageBoxEvolution* box) -> engine::Component* {
                                      return box->afterEvolutionFollowerDetailButton.Get();
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Evolution, TheAfterFormsDetailOpensAboveTheEvolutionBox) {
    MakeFirstStepEvolvable();
    MessageBoxEvolution* box = OpenEvolutionBox(1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->afterEvolutionFollowerDetailButton.Get()));
    // Three boxes must be open: the follower's detail at index 0, the evolution box at 1 and the
    // after form's detail at 2, which is the one read next.
    ASSERT_TRUE(run->RunUntil([] { return game::MessageBoxManager::Instance()->ActiveMessageBoxCount() == 3; }, {120}));
    auto* top = dynamic_cast<game::MessageBoxCharacterDetail*>(game::MessageBoxManager::Instance()->GetMessageBoxAtIndex(2));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Title(), game::Follower::GetFromID(2)->name);
    EXPECT_NE(EvolutionBox(), nullptr);
}

TEST_F(Evolution, TheEvolutionBoxAppearsOverTheDetailBoxOnceTheLoadingOverlayIsGone) {
    MakeFirstStepEvolvable();
    auto* manager = game::MessageBoxManager::Instance();
    auto* loading = run->stacker->FindSceneController<game::LoadingSceneController>();
    ASSERT_NE(loading, nullptr);
    // Whether the overlay still stood each time the list of open boxes changed with the evolution box in it.
    std::vector<bool> overlayWhenShown;
    // Looks at the overlay at each change of the box list, not afterwards, because by the time the
    // helper returns the overlay may be gone in either case.
    const int subscription = manager->OnChanged += [this, &overlayWhenShown, loading] {
        if (EvolutionBox()) overlayWhenShown.push_back(loading->IsRequested());
    };
    // Removes the handler on every way out of the test, a failed ASSERT included. It is declared
    // after the list the handler writes to, so it is destroyed first and the handler cannot
    // outlive that list.
    struct Unsubscribe {
        game::MessageBoxManager* manager;
        int id;
        ~Unsubscribe() { manager->OnChanged -= id; }
    } unsubscribe{manager, subscription};
    MessageBoxEvolution* box = OpenEvolutionBox(1);
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(overlayWhenShown.empty());
    // The first entry is the moment the evolution box joined the list; later changes of the list
    // say nothing about its appearance.
    EXPECT_FALSE(overlayWhenShown.front()) << "the evolution box was shown while the loading overlay stood";
    // The detail box stays open below it.
    ASSERT_EQ(manager->ActiveMessageBoxCount(), 2);
    EXPECT_EQ(manager->GetMessageBoxAtIndex(0), detail->MessageBox());
    EXPECT_EQ(manager->GetMessageBoxAtIndex(1), box);
}

// ---- the rows the evolution writes, around the follower's parties, library, recipe and materials

void Sql(const std::string& text) { ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(text)) << text; }

// The party slots, one text each; with a record id, its slots are read as showing `shows` instead
// (what they should read after its evolution).
std::vector<std::string> PartySlots(int recordId = 0, int shows = 0) {
    // Without arguments the slots read as stored. With them the stored form of one follower is
    // replaced in the text: if record 1 sits in party 2 at place 1 and shows 1, PartySlots(1, 2)
    // gives "2:1 follower 1 shows 2". The slots of other followers keep their own form.
    std::vector<std::string> slots;
    for (const auto& slot : DatabaseAccess::SelectFrom<game::UserPartyFollower>().ToList())
        slots.push_back(std::to_string(slot.user_party_record_id) + ":" + std::to_string(slot.place) + " follower " +
                        std::to_string(slot.user_follower_record_id) + " shows " +
                        std::to_string(recordId && slot.user_follower_record_id == recordId ? shows : slot.display_follower_id));
    return slots;
}
// The library entries, one text each, sorted.
std::vector<std::string> LibraryEntries() {
    std::vector<std::string> entries;
    for (const auto& entry : DatabaseAccess::SelectFrom<game::UserFollowerLibrary>().ToList())
        entries.push_back(std::to_string(entry.follower_id) + (entry.is_already_read ? " read" : " unread"));
    // Sorting as text takes the order of the rows out of the comparison; both sides are sorted in
    // the same way.
    std::sort(entries.begin(), entries.end());
    return entries;
}

struct WriteCase {
    const char* name;
    // The rows the case starts from.
    std::function<void()> arrange;
    // The form whose detail box the player opens, and the forms the evolution box shows.
    int opened;
    // Differs from opened when the follower is displayed in an earlier form than it has reached:
    // form 1 is opened, and the box then shows 2 turning into 3.
    int before;
    int after;
    std::vector<std::string> conditionTitles;
    std::int64_t experienceLeft;
    // Is 0 for a recipe that costs no experience, since no log row is written then.
    size_t experienceLogsAdded;
    // Each material's quantity left, and the item log rows written.
    std::vector<std::pair<int, int>> materialsLeft;
    // Counts recipe lines, not items: the second step names the same item in two lines and writes
    // two rows.
    size_t itemLogsAdded;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class EvolutionWrites : public Evolution, public testing::WithParamInterface<WriteCase> {};

TEST_P(EvolutionWrites, ChangeTheFollowerItsSlotsAndWhatItCosts) {
    const WriteCase& c = GetParam();
    // The case's rows come first, as every count and expected list below starts from them.
    c.arrange();
    // The Sql helper asserts, but that leaves only the helper; a failed arrangement has to be
    // stopped here.
    if (HasFatalFailure()) return;
    const size_t experienceLogs = DatabaseAccess::SelectFrom<game::UserExperienceLog>().ToList().size();
    const size_t itemLogs = DatabaseAccess::SelectFrom<game::UserItemLog>().ToList().size();
    // Taken before the evolution for its record id, which must be the same afterwards.
    const game::UserFollower owned = OwnedRow(c.opened);
    // What the slots and the library should read afterwards: the follower's slots show the new form,
    // the others stay; the new form has one entry, unread when it is new, and the others stay.
    const std::vector<std::string> slots = PartySlots(owned.record_id, c.after);
    std::vector<std::string> library = LibraryEntries();
    const std::string afterEntry = std::to_string(c.after);
    // Asks whether an entry begins with the id and a space; the space keeps form 2 from matching
    // "20 read". Only when nothing matches is an unread entry expected, so a form already read has
    // to stay read.
    if (std::none_of(library.begin(), library.end(), [&](const std::string& e) { return e.rfind(afterEntry + " ", 0) == 0; })) {
        library.push_back(afterEntry + " unread");
        std::sort(library.begin(), library.end());
    }

    MessageBoxEvolution* box = OpenEvolutionBox(c.opened);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->beforeName->text, game::Follower::GetFromID(c.before)->name);
    EXPECT_EQ(box->afterName->text, game::Follower::GetFromID(c.after)->name);
    std::vector<std::string> titles;
    for (const auto& line : box->ConditionViews()) titles.push_back(line->title->text);
    EXPECT_EQ(titles, c.conditionTitles);
    ASSERT_TRUE(box->evolutionButton->interactable());
    ASSERT_TRUE(Tap(box->evolutionButton.Get()));
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Management", "EvolutionDirection"} && run->Settled();
    }, {300}));

    const game::UserFollower evolved = OwnedRow(c.after);
    EXPECT_EQ(evolved.record_id, owned.record_id);
    EXPECT_EQ(evolved.follower_id, c.after);
    EXPECT_EQ(evolved.display_follower_id, c.after);
    EXPECT_EQ(PartySlots(), slots);
    EXPECT_EQ(LibraryEntries(), library);
    EXPECT_EQ(Experience(), c.experienceLeft);
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::UserExperienceLog>().ToList().size(), experienceLogs + c.experienceLogsAdded);
    for (const auto& [itemId, left] : c.materialsLeft) EXPECT_EQ(Material(itemId), left) << "item " << itemId;
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::UserItemLog>().ToList().size(), itemLogs + c.itemLogsAdded);
    EXPECT_EQ(evolvedEvents, 1);
}

// The second step: level 40, stage 5 cleared, 3000 experience, 11 of item 8 (two lines).
void ArrangeSecondStepShownAsTheFirst() {
    // The stored form and the displayed one are set apart on purpose; the evolution has to start
    // from the stored one and bring both to form 3.
    Sql("UPDATE UserFollower SET follower_id = 2, display_follower_id = 1, level = 40 WHERE record_id = 1");
    Evolution::SetExperience(3000);
    // Exactly 6 + 5, the sum of both recipe lines, so nothing is left over.
    Evolution::SetMaterial(kMaterial, 11);
    Evolution::AddStageProgress(5, 1, true);
}

const std::vector<std::string> kLevelAndExp = {"進化条件", "必要経験値"};

INSTANTIATE_TEST_SUITE_P(
    Cases, EvolutionWrites,
    testing::Values(
        // Follower 1 sits in three parties, followers 2 and 3 beside it.
        WriteCase{"InSeveralParties",
                  [] {
                      Evolution::MakeFirstStepEvolvable();
                      Sql("INSERT INTO UserParty (record_id, name, number, is_active) VALUES (2, 'B', 2, 1), (3, 'C', 3, 1)");
                      // Puts record 1 into two more parties and record 2 beside it, displayed as
                      // form 4. All slots of record 1 must change, while the one of record 2 must
                      // still show 4.
                      Sql("INSERT INTO UserPartyFollower (user_party_record_id, place, user_follower_record_id, "
                          "display_follower_id) VALUES (2, 0, 2, 4), (2, 1, 1, 1), (3, 2, 1, 1)");
                  },
                  1, 1, 2, kLevelAndExp, 0, 1, {{kMaterial, 0}}, 1},
        // The new form was met before and its entry read: it stays as it is.
        WriteCase{"IntoAFormAlreadyInTheLibrary",
                  [] {
                      Evolution::MakeFirstStepEvolvable();
                      Sql("INSERT INTO UserFollowerLibrary (follower_id, is_already_read) VALUES (2, 1)");
                  },
                  1, 1, 2, kLevelAndExp, 0, 1, {{kMaterial, 0}}, 1},
        // Shown as its first form while it has reached the second: the box starts from the second.
        WriteCase{"DisplayedInAnEarlierForm", ArrangeSecondStepShownAsTheFirst, 1, 2, 3,
                  {"進化条件1", "進化条件2", "必要経験値"}, 0, 1, {{kMaterial, 0}}, 2},
        // A recipe that costs no experience: no line, no change, no log row.
        WriteCase{"ARecipeWithoutExperience",
                  [] {
                      Evolution::MakeFirstStepEvolvable();
                      // With the cost set to 0 the 500 experience must survive untouched.
                      Evolution::SetExperience(500);
                      Sql("UPDATE FollowerEvolutionRecipe SET experience = 0 WHERE id = 1");
                  },
                  1, 1, 2, {"進化条件"}, 500, 0, {{kMaterial, 0}}, 1},
        // A material that no item row knows is left as it is; the rest of the evolution is written.
        WriteCase{"AMaterialWithoutAnItemRow",
                  [] {
                      Evolution::MakeFirstStepEvolvable();
                      // Item 8 is emptied, so the condition can only be met through item 999, of
                      // which exactly the required 4 are held. Those 4 must remain and no item log
                      // row may appear.
                      Evolution::SetMaterial(kMaterial, 0);
                      Evolution::SetMaterial(999, 4);
                      Sql("UPDATE FollowerEvolutionRecipeItem SET require_item_id = 999 WHERE id = 1");
                  },
                  1, 1, 2, kLevelAndExp, 0, 1, {{999, 4}, {kMaterial, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a refused write in the middle

struct RefusedWrite {
    // Used in the trigger's text and also as the test's name, so each table may appear once only.
    const char* table;
    const char* operation;
};

void PrintTo(const RefusedWrite& c, std::ostream* out) { *out << c.operation << " " << c.table; }

class EvolutionRefused : public Evolution, public testing::WithParamInterface<RefusedWrite> {};

TEST_P(EvolutionRefused, LeavesEveryRowAsItWas) {
    MakeFirstStepEvolvable();
    MessageBoxEvolution* box = OpenEvolutionBox(1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->evolutionButton->interactable());
    // The trigger comes after the box is open, because showing the detail box itself updates the
    // follower's row and would already be refused for UserFollower.
    ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(std::string("CREATE TRIGGER refuse BEFORE ") + GetParam().operation + " ON " +
                                                GetParam().table + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Taken last before the tap, with the journal among its tables, so a journal row left behind
    // by the failed evolution would show as well.
    const std::vector<Rows> before = Snapshot();

    ASSERT_TRUE(Tap(box->evolutionButton.Get()));
    // Gives a direction scene or a report that was wrongly started the time to appear.
    run->Step(10);

    EXPECT_EQ(Snapshot(), before);
    // The status is also held in memory, apart from its row; a rollback that restored only the
    // database would leave 0 here.
    EXPECT_EQ(game::UserPlayingStatus::Shared()->exp, 2000) << "the cached status follows the rollback";
    EXPECT_TRUE(progressed.empty());
    EXPECT_EQ(evolvedEvents, 0);
    EXPECT_EQ(run->Screens(), std::vector<std::string>{"Management"});
    EXPECT_NE(EvolutionBox(), nullptr) << "the box stays open";
}

// Each table of kWrittenTables apart from the journal has a case, with the kind of write the
// evolution makes there. Wherever the refusal falls in the order of writes, those made before it
// have to be undone.
INSTANTIATE_TEST_SUITE_P(EachTable, EvolutionRefused,
                         testing::Values(RefusedWrite{"UserFollower", "UPDATE"},
                                         RefusedWrite{"UserFollowerLibrary", "INSERT"},
                                         RefusedWrite{"UserPlayingStatus", "UPDATE"},
                                         RefusedWrite{"UserExperienceLog", "INSERT"},
                                         RefusedWrite{"UserItem", "UPDATE"},
                                         RefusedWrite{"UserItemLog", "INSERT"},
                                         RefusedWrite{"UserPartyFollower", "UPDATE"}),
                         [](const auto& info) { return std::string(info.param.table); });

// ---- the conditions of the second step (level 40, stage 5, 3000 experience, item 8 twice: 6 and 5)

struct ConditionCase {
    const char* name;
    int level;
    // Counts towards the required level: 35 with 5 meets level 40, 35 with 4 does not.
    int plus;
    // The player's progress rows of stage 5: the clear flag of each, at levels 1, 2, ...
    std::vector<bool> stageRows;
    std::int64_t experience;
    // The quantity of item 8 held; below 0, the player has no row of it.
    int material;
    // In the form ConditionTexts gives, one entry for each line the box should show.
    std::vector<std::string> lines;
    // One mark stands for the whole list of materials, not one for each line.
    bool materialsMet;
    bool canEvolve;
    // A change to the step's master rows before the box opens.
    const char* masterChange = nullptr;
};

void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class EvolutionConditions : public Evolution, public testing::WithParamInterface<ConditionCase> {};

// Must stay above the line constants that use it: globals of one source file are initialised in
// the order they are written.
const std::string kExp = game::TextPictographExtensions::ToPictographTag(game::TextPictograph::Exp);

TEST_P(EvolutionConditions, ShowTheirMarksAndGateTheButton) {
    const ConditionCase& c = GetParam();
    SetOwned(1, c.level, c.plus, 2);
    SetExperience(c.experience);
    // A negative quantity removes the row altogether, to check that an item never held is treated
    // like an empty one and not as missing data.
    if (c.material >= 0)
        SetMaterial(kMaterial, c.material);
    else
        Sql("DELETE FROM UserItem WHERE item_id = " + std::to_string(kMaterial));
    // Master rows are altered before the box opens, since the box works out its lines from them.
    if (c.masterChange) Sql(c.masterChange);
    // The flags are numbered from 1 upwards, so {false, true} means level 1 played but not cleared
    // and level 2 cleared. One cleared level is enough.
    int stageLevel = 1;
    for (bool cleared : c.stageRows) AddStageProgress(5, stageLevel++, cleared);
    MessageBoxEvolution* box = OpenEvolutionBox(2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ConditionTexts(box), c.lines);
    // Both lines must be there before they are read by index; the repeated item is not merged into
    // one line.
    ASSERT_EQ(box->evolutionRecipeItemListView->ItemViews().size(), 2u);
    EXPECT_EQ(box->evolutionRecipeItemListView->ItemViews()[0]->requiredCount->text, "×6");
    EXPECT_EQ(box->evolutionRecipeItemListView->ItemViews()[1]->requiredCount->text, "×5");
    const std::string held = "所持数 " + std::to_string(std::max(c.material, 0));
    // Each line shows the full quantity held, not what the other line would leave. With 10 held
    // both lines read 10, although together they need 11.
    EXPECT_EQ(box->evolutionRecipeItemListView->ItemViews()[0]->possessionCount->text, held);
    EXPECT_EQ(box->evolutionRecipeItemListView->ItemViews()[1]->possessionCount->text, held);
    EXPECT_EQ(box->evolutionRecipeItemListView->check->gameObject()->activeSelf(), c.materialsMet);
    EXPECT_EQ(box->evolutionButton->interactable(), c.canEvolve);
}

// The expected lines of the second step, with and without the mark; an unmet condition keeps its
// text and loses only the ending.
const std::string kLevelMet = "進化条件1|レベル40以上|met";
const std::string kLevelNot = "進化条件1|レベル40以上";
const std::string kStageMet = "進化条件2|「村はずれの大岩」をクリア|met";
const std::string kStageNot = "進化条件2|「村はずれの大岩」をクリア";
const std::string kExpMet = "必要経験値|" + kExp + "3000|met";
const std::string kExpNot = "必要経験値|" + kExp + "3000";

// Starts from a case that meets every limit exactly and then misses one condition at a time: 39
// instead of 40, 2999 instead of 3000, 10 instead of 11. The marks of the other conditions must
// stay as they are, and the button follows all of them together.
INSTANTIATE_TEST_SUITE_P(
    SecondStep, EvolutionConditions,
    testing::Values(
        ConditionCase{"AllMetExactly", 35, 5, {true}, 3000, 11, {kLevelMet, kStageMet, kExpMet}, true, true},
        ConditionCase{"PlusOneShort", 35, 4, {true}, 3000, 11, {kLevelNot, kStageMet, kExpMet}, true, false},
        ConditionCase{"NoProgressRow", 40, 0, {}, 3000, 11, {kLevelMet, kStageNot, kExpMet}, true, false},
        ConditionCase{"ClearedAtAnotherLevel", 40, 0, {false, true}, 3000, 11, {kLevelMet, kStageMet, kExpMet}, true, true},
        ConditionCase{"NotCleared", 40, 0, {false}, 3000, 11, {kLevelMet, kStageNot, kExpMet}, true, false},
        ConditionCase{"ExperienceOneShort", 40, 0, {true}, 2999, 11, {kLevelMet, kStageMet, kExpNot}, true, false},
        // 10 covers each line (6 and 5) but not both, which the evolution spends.
        ConditionCase{"MaterialShortOfBothLines", 40, 0, {true}, 3000, 10, {kLevelMet, kStageMet, kExpMet}, false, false},
        ConditionCase{"MaterialNeverHeld", 40, 0, {true}, 3000, -1, {kLevelMet, kStageMet, kExpMet}, false, false},
        // Without a level condition the stage line is the only condition and takes the plain title.
        ConditionCase{"OnlyAStageCondition", 1, 0, {true}, 3000, 11, {"進化条件|「村はずれの大岩」をクリア|met", kExpMet}, true, true,
                      "UPDATE FollowerTribe SET evolution_condition_level = 0 WHERE follower_id = 3"},
        ConditionCase{"OnlyAStageConditionNotCleared", 1, 0, {false}, 3000, 11, {"進化条件|「村はずれの大岩」をクリア", kExpMet}, true,
                      false, "UPDATE FollowerTribe SET evolution_condition_level = 0 WHERE follower_id = 3"},
        // A stage that no stage row has is no condition: no line, met without any progress.
        ConditionCase{"AStageThatDoesNotExist", 40, 0, {}, 3000, 11, {"進化条件|レベル40以上|met", kExpMet}, true, true,
                      "UPDATE FollowerTribe SET evolution_condition_stage_id = 999 WHERE follower_id = 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Evolution, BothLinesOfARepeatedMaterialAreSpent) {
    SetOwned(1, 40, 0, 2);
    SetExperience(3000);
    SetMaterial(kMaterial, 12);
    AddStageProgress(5, 1, true);
    MessageBoxEvolution* box = OpenEvolutionBox(2);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->evolutionButton.Get()));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().size() == 2 && run->Settled(); }, {300}));
    // 12 - 6 - 5 = 1. If both lines were subtracted from the quantity read at the start, the later
    // write would win and 6 or 7 would remain.
    EXPECT_EQ(Material(kMaterial), 1);
    EXPECT_EQ(OwnedRow(3).follower_id, 3);
    EXPECT_EQ(Experience(), 0);
}

// ---- from the management screen and back to it

class EvolutionFromTheGrid : public managementtest::ManagementRun {
protected:
    // This fixture does not derive from Evolution, so it registers the scene and the box itself
    // and borrows only the static SetMaterial.
    void RegisterScreens() override {
        ManagementRun::RegisterScreens();
        game::EvolutionScenes::Register();
        MessageBoxEvolution::Install();
    }
};

TEST_F(EvolutionFromTheGrid, TheScreenBeneathShowsTheNewFormAfterOk) {
    SetRow(1, 1, 1, 20, 0);
    SetExperience(2000);
    Evolution::SetMaterial(kMaterial, 4);
    ASSERT_TRUE(Open());
    // The old name is checked first, so that the new one after OK proves a refresh of the grid.
    ASSERT_EQ(CellText(0, 0, "Name"), "ちびおに");
    ASSERT_NE(OpenDetailOfFirstCell(), nullptr);
    ASSERT_TRUE(run->Press("進化"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<MessageBoxEvolution>() && OpenBox<MessageBoxEvolution>()->gameObject()->activeSelf(); },
                              {120}));
    ASSERT_TRUE(Tap(OpenBox<MessageBoxEvolution>()->evolutionButton->gameObject(), "the evolution button"));
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Home", "Management", "EvolutionDirection"} && run->Settled();
    }, {300}));
    EXPECT_EQ(followerHookCalls, 1);
    ASSERT_TRUE(run->Press("OK"));
    // Home stays beneath all the time; OK must take away only the direction, and the grid has to
    // be at rest before its cells are read.
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Home", "Management"} && run->Settled() && Rested();
    }, {300}));
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(CellText(0, 0, "Name"), "あかおに");
    // The follower window is checked too, since it shows the name apart from the grid cell.
    ASSERT_TRUE(TapCell(0, 0));
    ASSERT_TRUE(Rested());
    EXPECT_EQ(FollowerWindow()->followerView->nameText->text, "あかおに");
}

// ---- with an account on the test server

// The rows of one table as the server keeps them, each as its columns by name.
using ServerRow = std::map<std::string, std::string>;

// Repeats the evolution with the API client running and a user created on the test server, to see
// the journal leave the device and arrive as rows. The order in SetUp matters: server and run
// first, then the configuration, then the user whose token the later calls carry.
class EvolutionOverTheWire : public Evolution {
protected:
    test_support::ScreenRun::StartOptions StartOptions() override {
        test_support::ScreenRun::StartOptions options;
        // Adds the network singletons while the run is being started and keeps pointers to two of
        // them, which SetUp and Idle use afterwards.
        options.addSingletons = [this](engine::GameObject& system) {
            game::APIManagerStartup::AddSingletons(system);
            api = system.GetComponent<game::API>();
            manager = system.GetComponent<game::APIManager>();
        };
        return options;
    }
    void SetUp() override {
        test_support::TestServer& server = test_support::TestServer::Shared();
        // Empties the server first, so the rows counted at the end can come only from this test.
        server.Admin("POST", "/reset");
        Evolution::SetUp();
        if (HasFatalFailure()) return;
        game::APIScreenHooks::Install();
        game::ChangeUpload::Install();
        // Reports a working connection before the first call is made.
        run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        // The host is read back from the saved configuration by the hook in the next line, so
        // saving has to come first.
        game::ServerConfig::Save(test_support::PublishedServerConfig(server.Base()));
        game::APIManagerServices::Installed().LoadAPIHost = [] { return game::ServerConfig::Load().APIHost(); };
        game::APIManagerStartup().Initialize();
        auto create = game::UserCreateAPI::CreateRequest();
        create->Form.platform = game::Platform::Android;
        create->Form.device_name = "evolution";
        // The token is kept for the test's own queries and also handed to the manager, whose later
        // requests need it.
        create->OnComplete += [this](game::UserCreateAPI::Request& done) {
            accessToken = done.Result.ResponseData().access_token;
            manager->UpdateAccessToken(accessToken);
        };
        api->Call(create);
        ASSERT_TRUE(Idle());
        // Stops here if the user was not created; otherwise the failure would only surface later
        // as missing rows.
        ASSERT_FALSE(accessToken.empty());
        // Reads the shared status again now that the user exists, so that the evolution does not
        // work on a copy from before.
        game::UserPlayingStatus::ReselectShared();
    }
    void TearDown() override {
        // The run is ended first and the shared services are reset after it, so nothing still
        // running meets emptied services.
        Evolution::TearDown();
        test_support::ResetAppServices();
        game::LoadingSceneServices::Installed().APICallSource = nullptr;
    }
    bool Idle() {
        // Neither condition is enough alone: a queued request may not have started yet, and a
        // running one has already left the queue.
        return run->RunUntil([this] { return !api->IsCalling() && api->RequestQueue().empty(); }, {3000});
    }
    // The server keeps each record as one text such as "record_id=1;follower_id=2;". It is cut at
    // the semicolons and then at the first equals sign, so a value may itself contain one; pieces
    // without any are skipped.
    std::vector<ServerRow> ServerRows(const std::string& className) {
        std::vector<ServerRow> rows;
        testserver_tests::ojson data = test_support::TestServer::Shared().Admin("GET", "/user_data?access_token=" + accessToken +
                                                                         "&class_name=" + className);
        for (const auto& table : data["tables"])
            for (const auto& values : table["records"]) {
                ServerRow row;
                std::stringstream fields(values.get<std::string>());
                for (std::string field; std::getline(fields, field, ';');)
                    if (const size_t equals = field.find('='); equals != std::string::npos)
                        row[field.substr(0, equals)] = field.substr(equals + 1);
                rows.push_back(std::move(row));
            }
        return rows;
    }
    std::vector<ServerRow> ServerRows(const std::string& className, const std::string& column, const std::string& value) {
        std::vector<ServerRow> rows = ServerRows(className);
        // Values are compared as text. Rows that lack the column are dropped as well, so a
        // mistyped column name gives an empty list and fails the size checks.
        std::erase_if(rows, [&](const ServerRow& row) { return !row.contains(column) || row.at(column) != value; });
        return rows;
    }

    game::API* api = nullptr;
    game::APIManager* manager = nullptr;
    std::string accessToken;
};

TEST_F(EvolutionOverTheWire, TheEvolvedRowsReachTheServerWhenTheDirectionGoesAway) {
    MakeFirstStepEvolvable();
    MessageBoxEvolution* box = OpenEvolutionBox(1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->evolutionButton.Get()));
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Screens() == std::vector<std::string>{"Management", "EvolutionDirection"} && run->Settled();
    }, {300}));
    // Lets any calls made so far finish before OK, so that the wait after the scene has closed
    // covers what the closing itself sends.
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(run->Press("OK"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Management"} && run->Settled(); }, {300}));
    ASSERT_TRUE(Idle());

    // An empty journal shows that the rows were sent; the checks below show that they arrived with
    // the right values.
    EXPECT_EQ(JournalRows(), 0u) << "the journal was not uploaded";
    const std::vector<ServerRow> follower = ServerRows("UserFollower", "record_id", "1");
    ASSERT_EQ(follower.size(), 1u);
    EXPECT_EQ(follower[0].at("follower_id"), "2");
    EXPECT_EQ(follower[0].at("display_follower_id"), "2");
    const std::vector<ServerRow> slots = ServerRows("UserPartyFollower", "user_follower_record_id", "1");
    // Needed because the loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(slots.empty());
    for (const ServerRow& slot : slots) EXPECT_EQ(slot.at("display_follower_id"), "2");
    const std::vector<ServerRow> entry = ServerRows("UserFollowerLibrary", "follower_id", "2");
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry[0].at("is_already_read"), "0");
    const std::vector<ServerRow> material = ServerRows("UserItem", "item_id", std::to_string(kMaterial));
    ASSERT_EQ(material.size(), 1u);
    EXPECT_EQ(material[0].at("quantity"), "0");
    const std::vector<ServerRow> status = ServerRows("UserPlayingStatus");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].at("exp"), "0");
    EXPECT_EQ(ServerRows("UserExperienceLog", "logged_scene_type", "7").size(), 1u);
}

// ---- the direction scene started alone, as a development start does

class EvolutionDirectionAlone : public rostertest::RosterRun {
protected:
    // Derives from RosterRun and not from Evolution, so the sound is not registered beforehand and
    // no evolution box is installed.
    void RegisterScreens() override {
        RosterRun::RegisterScreens();
        game::EvolutionScenes::Register();
    }
    std::string FirstScreen() const override { return game::EvolutionDirectionSceneController::SceneName; }
    // The run counts as started once the direction's controller exists, since no management screen
    // comes up first here.
    bool FirstScreenUp() override { return Direction() != nullptr; }
    game::EvolutionDirectionSceneController* Direction() {
        return run->stacker->FindSceneController<game::EvolutionDirectionSceneController>();
    }
};

TEST_F(EvolutionDirectionAlone, ShowsItsTwoSampleFormsAndLoadsItsOwnSound) {
    game::EvolutionDirectionSceneController* direction = Direction();
    ASSERT_NE(direction, nullptr);
    ASSERT_TRUE(direction->Arguments());
    EXPECT_TRUE(direction->Arguments()->GetBool(game::SceneArguments::IsInitialScene, false));
    // The fallback 0 is neither of the sample forms, so a missing argument cannot pass for a
    // present one.
    EXPECT_EQ(direction->Arguments()->GetInt(game::EvolutionDirectionSceneController::BeforeEvolutionFollowerIdKey, 0), 10);
    EXPECT_EQ(direction->Arguments()->GetInt(game::EvolutionDirectionSceneController::AfterEvolutionFollowerIdKey, 0), 11);
    EXPECT_EQ(direction->beforeEvolutionFollowerName->text, game::Follower::GetFromID(10)->name);
    EXPECT_EQ(direction->afterEvolutionFollowerName->text, game::Follower::GetFromID(11)->name);
    // No one registered sound 45 here: the scene's own request lets the direction's events play it.
    EXPECT_TRUE(run->RunUntil([this] { return run->audio->IsPlaying(kSoundKey); }, {150}));
}

}  // namespace
