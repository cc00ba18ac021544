// The message-box gallery of a developer build: the message-box scene started as the first scene, as
// `client --first-scene MessageBox` starts it, shows the gallery, and each of its buttons opens its box
// with the sample contents; the boxes' buttons log their lines. Sample pictures come from the test
// server's thumbnail bundles.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ContentImport.h"
#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "battle/hud/BattleUITemplates.h"
#include "data/DatabaseAccess.h"
#include "debug/MessageBoxSceneDebug.h"
#include "engine/Log.h"
#include "screens/gacha/GachaScene.h"
#include "screens/gacha/MessageBoxGachaDetail.h"
#include "screens/header/HeaderScene.h"
#include "screens/header/MessageBoxUseItems.h"
#include "screens/home/HomeBoxTemplates.h"
#include "screens/home/MessageBoxContentMultipleLoginBonus.h"
#include "screens/home/MessageBoxGemCount.h"
#include "screens/home/MessageBoxMultipleLoginBonus.h"
#include "screens/roster/ManagementScene.h"
#include "screens/roster/MessageBoxAutoEdit.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/RosterWidgets.h"
#include "screens/shop/MessageBoxMerchandiseDetail.h"
#include "screens/shop/ShopScene.h"
#include "screens/stage/MessageBoxStageHintFollower.h"
#include "screens/stage/StageSelectScene.h"
#include "screens/title/MessageBoxContactUs.h"
#include "screens/title/TitleScene.h"
#include "support/AppServerTest.h"
#include "support/ScreenTest.h"
#include "support/TestServerBundles.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSceneController.h"
#include "ui/MessageBoxScroll.h"
#include "ui/MessageBoxSimpleWithImage.h"

namespace {

using game::Debugging::MessageBoxSceneDebug;
using test_support::BoxView;
using Lines = std::vector<std::string>;

// The id fills both placeholders of the pattern, so character 10 gives the arguments 10 and 10.
// Loading, lookups and reference counts in these tests go through this string, so they all reach
// the same loader.
std::string ThumbnailUri(int id) {
    return game::AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(id, id);
}

// Fixture that starts the application on the message-box scene and gives the tests taps on the
// gallery, taps inside a box, and the info lines logged meanwhile. The helpers report with EXPECT
// and return null on failure, since a fatal assertion cannot be used in a function that returns a
// value. Callers therefore assert on the pointer before using it.
class Gallery : public test_support::AppServerTest {
protected:
    // A failed ASSERT leaves this method early and the test body is skipped, but TearDown still
    // runs. The listener number is then still 0.
    void SetUp() override {
        AppServerTest::SetUp();
        BeginRun();
        game::DatabaseAccess::Open();
        ASSERT_TRUE(game::DatabaseAccess::IsOpen());
        // The import writes into the database opened above, so it has to come after the check that
        // the database is open.
        game::ContentImport::ImportMasterTables(std::string(CLIENT_SOURCE_DIR) + "/content");
        // The box scene with the box kinds of every library, as the wiring registers them, and the
        // gallery as a developer build's start-up installs it.
        game::MessageBoxScene::Register();
        // These registrations supply box kinds that the gallery's operations open, so they are
        // done before the scene starts.
        game::RosterWidgets::Register();
        game::ManagementScene::Register();
        game::BattleUITemplates::Register();
        game::TitleScene::Register();
        game::HomeBoxTemplates::Register();
        game::HeaderScene::Register();
        game::ShopScene::Register();
        game::GachaScene::Register();
        game::StageSelectScene::Register();
        // Installed before the scene starts, so that the gallery is already known when the scene
        // is built.
        MessageBoxSceneDebug::Install();
        test_support::UseShippedStackSettings(Engine(), run->settings, {game::MessageBoxScene::SceneName});
        // Started without the API and without an account. The box scene is the first scene here,
        // where other tests start from a home screen.
        ASSERT_TRUE(run->Start(game::MessageBoxScene::SceneName));
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
        test_support::ServeTestServerBundles();
        // Looked up after the run has settled, when the scene exists. Both pointers are borrowed:
        // the fixture never deletes them.
        scene = run->stacker->FindSceneController<game::MessageBoxSceneController>();
        ASSERT_NE(scene, nullptr);
        manager = game::MessageBoxManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The lines the samples write, without the warnings of the sample content's missing pictures and
        // sounds.
        listener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            // The text arrives as a view, so it is copied into a string that can outlive the call.
            if (level == engine::LogLevel::Info) logged.emplace_back(text);
        });
        // One more frame before the first tap of a test.
        Step();
    }
    // The listener's lambda holds this fixture, so it is removed first. Lines logged while the
    // application is torn down then no longer reach the fixture.
    void TearDown() override {
        engine::Log::RemoveListener(listener);
        AppServerTest::TearDown();
    }
    void ResetServices() override {
        AppServerTest::ResetServices();
        // The installed services live outside the fixture. Assigning an empty value keeps this
        // test's gallery from staying installed for the tests that run later in the same process.
        game::MessageBoxSceneServices::Installed() = {};
    }

    // Taps the gallery's button of the operation; the box it opened.
    game::MessageBox* Tap(const std::string& operation) {
        // The count before the tap is also the index of the new box, because indexes start at 0.
        // With no box open, before is 0, the count becomes 1 and the box is read at index 0.
        const int before = manager->ActiveMessageBoxCount();
        EXPECT_TRUE(run->driver.PressButton(operation)) << operation;
        Step();
        EXPECT_EQ(manager->ActiveMessageBoxCount(), before + 1) << operation << " opened no box";
        // Null when the count did not grow, so that an older box is never handed back as the new
        // one.
        return manager->ActiveMessageBoxCount() > before ? manager->GetMessageBoxAtIndex(before) : nullptr;
    }
    // T needs a static TypeName for the failure text. A dynamic_cast of null gives null, so a tap
    // that opens nothing fails here as well as in Tap. The cast also accepts classes derived from
    // T; the exact kind is compared in the operation tests.
    template <class T>
    T* TapFor(const std::string& operation) {
        auto* box = dynamic_cast<T*>(Tap(operation));
        EXPECT_NE(box, nullptr) << operation << " opened no " << T::TypeName;
        return box;
    }
    // Taps a box's button (by its label, or the object itself) and gives the lines logged meanwhile.
    Lines Press(const std::string& label) {
        // Emptied first, so the result holds the lines of this tap and of the frame after it, and
        // nothing from the opening of the box or an earlier tap.
        logged.clear();
        EXPECT_TRUE(run->driver.PressButton(label)) << label;
        Step();
        return logged;
    }
    // For buttons that the tests reach through a field of the box and not by a label. The target
    // must not be null, since its name is read for the failure text.
    Lines Press(const engine::GameObject* target) {
        logged.clear();
        EXPECT_TRUE(run->driver.Press(target)) << target->name;
        Step();
        return logged;
    }
    // Used between two boxes of one test, so that the next Tap counts from 0 again. The frame
    // after the dismissal lets it take effect before loaders or counts are examined.
    void CloseAll() {
        manager->DismissAll();
        Step();
    }
    // Loads a character's thumbnail from the test server's bundles, as a screen would have before.
    std::shared_ptr<engine::Sprite> LoadThumbnail(int id) {
        // The load finishes in a later frame, so the run is stepped until the callback has set the
        // flag. The sprite is fetched from the asset store afterwards, and the callback's argument
        // is not used.
        bool done = false;
        game::Asset::LoadAsync<game::SpriteResource>(ThumbnailUri(id), [&done](game::SpriteResource*) { done = true; });
        EXPECT_TRUE(run->RunUntil([&done] { return done; })) << "the thumbnail of " << id << " did not load";
        auto* resource = game::Asset::Get<game::SpriteResource>(ThumbnailUri(id));
        EXPECT_NE(resource, nullptr);
        // Null if the load failed. Tests that need the picture assert on it, or they would compare
        // null with null and pass.
        return resource ? resource->GetSprite() : nullptr;
    }

    game::MessageBoxSceneController* scene = nullptr;
    game::MessageBoxManager* manager = nullptr;
    // Info lines since the last clear. Both Press helpers clear it, but Tap does not: a test that
    // wants the lines of an opening clears it itself.
    Lines logged;
    // What AddListener returned, kept so that TearDown can remove the same listener.
    int listener = 0;
};

// ---- The gallery ----

// Every operation of the gallery, in its order.
const Lines kOperations = {
    "ShowSimple", "ShowSimpleNoTitle", "ShowOneButton", "ShowOneButtonNoTitle", "ShowOneButtonNotCancelable",
    "ShowMultipleButton1", "ShowMultipleButton2", "ShowMultipleButton3", "ShowMultipleButton3NoTitle",
    "ShowSimpleWithImage", "ShowSimpleWithImageNoTitle", "ShowMultipleButtonWithImage",
    "ShowMultipleButtonWithImageNoTitle", "ShowCharacterDetailForFollower", "ShowCharacterDetailForBase",
    "ShowCharacterDetailForEnemy", "ShowAutoEdit", "ShowScroll", "ShowStageHintFollower", "ShowBattlePause",
    "ShowContactUs", "ShowFilterDetail", "ShowGemCount", "ShowHomeMenu", "ShowMerchandiseDetail",
    "ShowMultipleLoginBonus", "ShowOption", "ShowPartySlotList", "ShowPossessionItems", "ShowUseItems",
    "ShowUseItemsNoTitle", "ShowGachaDetail", "ShowRegisterForNotification"};

// The gallery must be the front child, not just some child, of the debug root. The comparison of
// whole lists also fails on a missing, extra or reordered button.
TEST_F(Gallery, IsTheFirstChildOfTheDebugRootWithOneButtonPerOperation) {
    const auto& children = scene->debugUIRoot->gameObject()->Children();
    ASSERT_FALSE(children.empty());
    auto* gallery = children.front()->GetComponent<MessageBoxSceneDebug>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->gameObject()->activeInHierarchy());
    Lines labels;
    // A button without a text adds nothing to the list, so it shows up as a missing entry in the
    // comparison below.
    for (const auto& button : gallery->sampleButtons)
        if (auto* label = button->GetComponentInChildren<engine::Text>()) labels.push_back(label->text);
    EXPECT_EQ(labels, kOperations);
}

// What one operation opens: the kind of box (its component), what the general kinds show, and the
// lines logged by taps on the box's buttons, in the order of its buttons.
struct OperationCase {
    // Both the label of the gallery's button and the suffix of the generated test name. It must be
    // unique in the table and made of letters, digits or underscores.
    const char* operation;
    // Compared with the box's own type name, so a derived kind does not pass for its base.
    const char* kind;
    // Empty for the screens' own boxes. Their case then checks the kind, the visibility and the
    // closing, and the tests further down look at the contents of several of them.
    std::optional<BoxView> view;
    // Entry i belongs to button i of the view, so both lists must have the same length.
    Lines logs;
};

// GoogleTest finds this by argument-dependent lookup and prints the operation's name in failures,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.operation; }

// Paired with kThreeLogs by position. Both must be defined above the table: objects of one source
// file are initialised in order, and the table copies them while it is built.
const Lines kThreeButtons = {"Button1", "Button2", "Button3"};
const Lines kThreeLogs = {"Click Button1", "Click Button2", "Click Button3"};

// ShowOneButtonNotCancelable and ShowScroll have no row, because their own tests below cover them.
// The last argument of a view says whether the box is cancelable. A title of "" stands for the
// variants without a title, whose title area must be hidden.
const OperationCase kOperationCases[] = {
    {"ShowSimple", "MessageBoxSimple", BoxView("MessageBoxSimple\nの本文", {}, "MessageBoxSimple", true), {}},
    {"ShowSimpleNoTitle", "MessageBoxSimple", BoxView("MessageBoxSimple\nの本文", {}, "", true), {}},
    {"ShowOneButton", "MessageBoxOneButton",
     BoxView("MessageBoxOneButton\nの本文", {"OneButton"}, "MessageBoxOneButton", true), {"Click Button"}},
    {"ShowOneButtonNoTitle", "MessageBoxOneButton", BoxView("MessageBoxOneButton\nの本文", {"OneButton"}, "", true),
     {"Click Button"}},
    {"ShowMultipleButton1", "MessageBoxMultipleButton",
     BoxView("MessageBoxMultipleButton\nの本文", {"Button1"}, "MessageBoxMultipleButton", true), {"Click Button1"}},
    {"ShowMultipleButton2", "MessageBoxMultipleButton",
     BoxView("MessageBoxMultipleButton\nの本文", {"Button1", "Button2"}, "MessageBoxMultipleButton", true),
     {"Click Button1", "Click Button2"}},
    {"ShowMultipleButton3", "MessageBoxMultipleButton",
     BoxView("MessageBoxMultipleButton\nの本文", kThreeButtons, "MessageBoxMultipleButton", true), kThreeLogs},
    {"ShowMultipleButton3NoTitle", "MessageBoxMultipleButton",
     BoxView("MessageBoxMultipleButton\nの本文", kThreeButtons, "", true), kThreeLogs},
    {"ShowSimpleWithImage", "MessageBoxSimpleWithImage", BoxView("Message\nの本文", {}, "Title", true), {}},
    {"ShowSimpleWithImageNoTitle", "MessageBoxSimpleWithImage", BoxView("Message\nの本文", {}, "", true), {}},
    {"ShowMultipleButtonWithImage", "MessageBoxMultipleButtonWithImage",
     BoxView("Message\nの本文", kThreeButtons, "Title", true), kThreeLogs},
    {"ShowMultipleButtonWithImageNoTitle", "MessageBoxMultipleButtonWithImage",
     BoxView("Message\nの本文", kThreeButtons, "", true), kThreeLogs},
    {"ShowCharacterDetailForFollower", "MessageBoxCharacterDetail", {}, {}},
    {"ShowCharacterDetailForBase", "MessageBoxCharacterDetail", {}, {}},
    {"ShowCharacterDetailForEnemy", "MessageBoxCharacterDetail", {}, {}},
    {"ShowAutoEdit", "MessageBoxAutoEdit", {}, {}},
    {"ShowStageHintFollower", "MessageBoxStageHintFollower", {}, {}},
    {"ShowBattlePause", "MessageBoxBattlePause", {}, {}},
    {"ShowContactUs", "MessageBoxContactUs", {}, {}},
    {"ShowFilterDetail", "MessageBoxFollowerFilterDetail", {}, {}},
    {"ShowGemCount", "MessageBoxGemCount", {}, {}},
    {"ShowHomeMenu", "MessageBoxHomeMenu", {}, {}},
    {"ShowMerchandiseDetail", "MessageBoxMerchandiseDetail", {}, {}},
    {"ShowMultipleLoginBonus", "MessageBoxMultipleLoginBonus", {}, {}},
    {"ShowOption", "MessageBoxOption", {}, {}},
    {"ShowPartySlotList", "MessageBoxPartySlotList", {}, {}},
    {"ShowPossessionItems", "MessageBoxPossessionItems", {}, {}},
    {"ShowUseItems", "MessageBoxUseItems", {}, {}},
    {"ShowUseItemsNoTitle", "MessageBoxUseItems", {}, {}},
    {"ShowGachaDetail", "MessageBoxGachaDetail", {}, {}},
    {"ShowRegisterForNotification", "MessageBoxRegisterForNotification", {}, {}},
};

// Joins the fixture with the table, so each row runs as a test of its own with a freshly started
// application.
class GalleryOperation : public Gallery, public testing::WithParamInterface<OperationCase> {};

// The box is shown over the gallery and takes the taps; the general kinds show their texts and
// buttons, each button logging its line and leaving the box open; a cancelable box closes by the back
// key, and the gallery opens the next box.
TEST_P(GalleryOperation, OpensItsBoxOverTheGallery) {
    const OperationCase& c = GetParam();
    game::MessageBox* box = Tap(c.operation);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTypeName(), c.kind);
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
    EXPECT_TRUE(scene->Background()->activeSelf());
    if (c.view) {
        // Compares the whole list of open boxes, so a second box left open fails here too.
        ASSERT_EQ(test_support::OpenBoxes(), std::vector<BoxView>{*c.view});
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(c.view->buttons.size(), c.logs.size());
        // For ShowMultipleButton2 this taps Button1 and expects just "Click Button1", then taps
        // Button2 and expects just "Click Button2". The second tap also shows that the first one
        // left the box usable.
        for (size_t i = 0; i < c.logs.size(); ++i) EXPECT_EQ(Press(c.view->buttons[i]), Lines{c.logs[i]});
        EXPECT_EQ(manager->ActiveMessageBoxCount(), 1) << "a sample button closed its box";
        // The title area follows the title.
        if (auto* simple = dynamic_cast<game::MessageBoxSimple*>(box); simple && simple->titleRoot) {
            EXPECT_EQ(simple->titleRoot->gameObject()->activeSelf(), !c.view->title.empty());
        }
    }
    // A box that is not cancelable is left open here and is removed by the CloseAll below.
    if (box->Cancelable()) {
        run->driver.PressBackKey();
        Step();
        EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    }
    CloseAll();
    // Tap expects the count to rise by one, so this fails if the closed box or its background
    // still catches the taps.
    EXPECT_NE(Tap("ShowSimple"), nullptr) << "the gallery takes taps again";
}

INSTANTIATE_TEST_SUITE_P(Operations, GalleryOperation, testing::ValuesIn(kOperationCases),
                         [](const testing::TestParamInfo<OperationCase>& info) {
                             // Names the tests by operation, so a single one can be picked with a
                             // filter ending in /ShowSimple, for example, and not by a row number
                             // that shifts when the table grows.
                             return std::string(info.param.operation);
                         });

TEST_F(Gallery, TheBoxThatIsNotCancelableClosesByItsButtonOnly) {
    game::MessageBox* box = Tap("ShowOneButtonNotCancelable");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(test_support::OpenBoxes(),
              std::vector<BoxView>{BoxView("MessageBoxOneButton\nの本文", {"OneButton"}, "MessageBoxOneButton", false)});
    // Two ways that would close a cancelable box are tried one after the other, and the count is
    // checked once after both.
    run->driver.Tap({20, 20});
    run->driver.PressBackKey();
    Step();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1) << "the background or the back key closed it";
    // This sample's button closes the box and logs nothing, unlike the one of ShowOneButton, which
    // logs "Click Button" and stays open.
    EXPECT_EQ(Press("OneButton"), Lines{});
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
}

TEST_F(Gallery, TheScrollingBoxShowsTheVerseBetweenItsFirstAndLastLines) {
    auto* box = TapFor<game::MessageBoxScroll>("ShowScroll");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), "MessageBoxScroll");
    const std::string message = box->Message();
    // Searching backwards from position 0 can match at 0 and nowhere else, so this is a test for
    // the beginning of the text that does not scan the rest.
    EXPECT_EQ(message.rfind("MessageBoxScroll\nの本文\n\n", 0), 0u) << message;
    const std::string last = "\n\nMessageBoxScroll\nの最後です。";
    // Fatal, because the subtraction below is unsigned and would wrap around for a shorter
    // message.
    ASSERT_GE(message.size(), last.size());
    EXPECT_EQ(message.substr(message.size() - last.size()), last);
    // Five stanzas of two lines, an empty line after each.
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits at each line break and keeps empty lines, which the count below depends on. The loop
    // ends at the last break, so the text after it is added separately.
    for (size_t end; (end = message.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(message.substr(start, end - start));
    lines.push_back(message.substr(start));
    // Three opening lines (heading, body, empty), five stanzas of three lines and two closing
    // lines make 20. The empty line before the closing text counts as the end of the fifth stanza:
    // its lines are 15, 16 and 17, and the closing text is 18 and 19.
    ASSERT_EQ(lines.size(), 3u + 5 * 3 + 2);
    for (int stanza = 0; stanza < 5; ++stanza) {
        EXPECT_FALSE(lines[3 + stanza * 3].empty());
        EXPECT_FALSE(lines[4 + stanza * 3].empty());
        EXPECT_TRUE(lines[5 + stanza * 3].empty());
    }
    // The text on screen must be the whole message, not a shortened copy.
    EXPECT_EQ(box->scrollText->text, message);
}

// ---- Sample pictures ----

const char* const kImageOperations[] = {"ShowSimpleWithImage", "ShowSimpleWithImageNoTitle",
                                        "ShowMultipleButtonWithImage", "ShowMultipleButtonWithImageNoTitle"};

TEST_F(Gallery, ImageBoxesShowTheThumbnailOfCharacterTenWhenItIsLoaded) {
    // Loaded before the boxes open, since the gallery shows a picture that is already there and
    // does not load one itself.
    std::shared_ptr<engine::Sprite> thumbnail = LoadThumbnail(10);
    ASSERT_NE(thumbnail, nullptr);
    // The loading itself may hold references, so the count is taken here as a baseline and no
    // fixed number is expected. After four boxes have been opened and closed it must be the same
    // again.
    const int references = game::Asset::FindLoader(ThumbnailUri(10))->ReferenceCount();
    for (const char* operation : kImageOperations) {
        SCOPED_TRACE(operation);
        auto* box = TapFor<game::MessageBoxSimpleWithImage>(operation);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->imageGroup->activeSelf());
        // Compares the shared pointers, so the box must show the very sprite that was loaded and
        // not another one with the same picture.
        EXPECT_EQ(box->imageMain->sprite, thumbnail);
        EXPECT_TRUE(box->imageMain->enabled());
        EXPECT_EQ(box->imageMain->rectTransform()->sizeDelta, (engine::Vector2{900, 256}));
        EXPECT_TRUE(box->imageMain->transform()->gameObject()->Children().empty()) << "no child object";
        // Closed inside the loop, so each box has the chance to give back its reference before the
        // final count.
        CloseAll();
    }
    EXPECT_EQ(game::Asset::FindLoader(ThumbnailUri(10))->ReferenceCount(), references)
        << "the gallery keeps references on the thumbnail";
}

// A thumbnail not loaded: the image area without a picture, and no load or empty loader left behind
// that a later load of the thumbnail would find.
TEST_F(Gallery, ImageBoxesShowNoPictureWhenTheThumbnailIsNotLoaded) {
    // Relies on character 10's thumbnail not having been loaded in this test yet, so no
    // LoadThumbnail may come before the loop.
    for (const char* operation : kImageOperations) {
        SCOPED_TRACE(operation);
        auto* box = TapFor<game::MessageBoxSimpleWithImage>(operation);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->imageMain->sprite, nullptr);
        EXPECT_FALSE(box->imageMain->enabled()) << "an image without picture is drawn";
        CloseAll();
    }
    // Has to come before the load in the next line, which creates a loader itself.
    EXPECT_EQ(game::Asset::FindLoader(ThumbnailUri(10)), nullptr);
    EXPECT_NE(LoadThumbnail(10), nullptr) << "the thumbnail no longer loads after the gallery asked for it";
}

// ---- Character details ----

// What one character-detail sample shows.
struct DetailCase {
    const char* operation;
    const char* name;
    // Compared as a whole number with the view flags of the open box.
    int flags;
    // Decides which sprite is expected: the loaded thumbnail for 10, none for another id.
    int iconId;
    // Shown parts: status, level, strength rate, rarity, power-up button, tribes.
    std::vector<bool> parts;
    const char* level;
    const char* strengthRate;
    // Compared with the box's data and not with what is drawn, so it is also checked where the
    // rarity part is hidden.
    int rarity;
    // When false, both labels of the power-up button must be empty.
    bool powerUpLabels;
    // Null when the button is not to be tapped, as for the enemy, whose button is hidden.
    const char* powerUpLog;
    // The step tabs; the box opens with the first one switched on, which logs its line.
    int tabs;
    Lines openingLogs;
    // The status panel: the HP gauge's text, the dispatch cooldown gauge, the cost, attributes and
    // abilities shown, and the attack type.
    const char* hp;
    bool dispatchCooldown;
    bool cost;
    bool attributes;
    bool abilities;
    const char* attackType;
};

void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.operation; }

// The three samples differ in the parts they show. For the base sample the status panel is hidden,
// so its hp is null and the remaining values are fillers.
const DetailCase kDetailCases[] = {
    {"ShowCharacterDetailForFollower", "ぽむた", 59, 10, {true, true, false, true, true, true}, "20+10", "0%", 4, true,
     "CLICKED!!", 1, {"Tribe CLICKED!!"}, "120000", true, true, false, true, "単体攻撃"},
    {"ShowCharacterDetailForBase", "ハウスライフ", 18, 10, {false, true, false, false, true, false}, "20+10", "0%", 0,
     true, "Clicked!", 0, {}, nullptr, false, false, false, false, nullptr},
    {"ShowCharacterDetailForEnemy", "だるま", 5, 20030, {true, false, true, false, false, false}, "0", "120000%", 0,
     false, nullptr, 0, {}, "120000", false, false, true, false, "遠方範囲攻撃"},
};

const std::string kDescription =
    "キャラの説明文がはいります。最大２５文字✕４行\n１２３４５６７８９０１２３４５６７８９０１２３４５\n"
    "１２３４５６７８９０１２３４５６７８９０１２３４５\n１２３４５６７８９０１２３４５６７８９０１２３４５";

class CharacterDetailSample : public Gallery, public testing::WithParamInterface<DetailCase> {};

TEST_P(CharacterDetailSample, ShowsItsFieldsAndLogsItsButtons) {
    const DetailCase& c = GetParam();
    // The thumbnail has to be there before the box opens, or the follower and base samples would
    // show no icon.
    std::shared_ptr<engine::Sprite> thumbnail = LoadThumbnail(10);
    // Tap does not clear the lines. Clearing after the load leaves just those of the opening, such
    // as the follower's "Tribe CLICKED!!" from its first tab.
    logged.clear();
    auto* box = TapFor<game::MessageBoxCharacterDetail>(c.operation);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(static_cast<int>(box->CurrentViewFlags()), c.flags);
    EXPECT_EQ(box->Title(), c.name);
    EXPECT_EQ(box->Message(), kDescription);
    // Character 10's thumbnail is loaded, 20030's is not.
    EXPECT_EQ(box->iconImage->sprite, c.iconId == 10 ? thumbnail : nullptr);
    const std::vector<bool> parts = {box->statusViewRoot->activeSelf(),        box->levelViewRoot->activeSelf(),
                                     box->strengthRateViewRoot->activeSelf(), box->rarityViewRoot->activeSelf(),
                                     box->powerUpButtonViewRoot->activeSelf(), box->tribesViewRoot->activeSelf()};
    EXPECT_EQ(parts, c.parts);
    // The texts are checked even where their part is hidden: the enemy's level part is off, yet
    // its text must be "0", and the follower's hidden strength rate must be "0%".
    EXPECT_EQ(box->levelText->text, c.level);
    EXPECT_EQ(box->strengthRateText->text, c.strengthRate);
    EXPECT_EQ(box->Data().Rarity, c.rarity);
    EXPECT_EQ(box->powerUpButtonLabelText->text, c.powerUpLabels ? "強化する" : "");
    EXPECT_EQ(box->powerUpButtonSubLabelText->text, c.powerUpLabels ? "<sprite name=Exp>36000" : "");
    ASSERT_EQ(box->ActiveTabs().size(), static_cast<size_t>(c.tabs));
    EXPECT_EQ(logged, c.openingLogs);

    if (c.hp) {
        const game::StatusView* status = box->statusView.Get();
        // Only the beginning is compared, because the gauge's text goes on after the value; the
        // next check looks for the "(160000)" in it.
        EXPECT_EQ(status->hpGaugeView->valueText->text.rfind(c.hp, 0), 0u) << status->hpGaugeView->valueText->text;
        EXPECT_NE(status->hpGaugeView->valueText->text.find("(160000)"), std::string::npos);
        EXPECT_NE(status->maxPowerGaugeView->valueText->text.find("(220)"), std::string::npos);
        EXPECT_EQ(status->knockbackCountValueText->text, "4");
        EXPECT_EQ(status->attackCooldownSecondsValueText->text, "5");
        EXPECT_EQ(status->dispatchCooldownSecondsGaugeView->viewRoot->activeSelf(), c.dispatchCooldown);
        // The value is checked just where its part is shown, so the enemy's hidden gauge may hold
        // any text. The cost below is treated the same way.
        if (c.dispatchCooldown) {
            EXPECT_EQ(status->dispatchCooldownSecondsGaugeView->valueText->text, "2.4");
        }
        EXPECT_EQ(status->dispatchCostViewRoot->activeSelf(), c.cost);
        if (c.cost) {
            EXPECT_EQ(status->dispatchCostValueText->text, "1200");
        }
        EXPECT_EQ(status->attributeViewRoot->activeSelf(), c.attributes);
        EXPECT_EQ(status->abilityViewRoot->activeSelf(), c.abilities);
        EXPECT_EQ(status->attackTypeText->text, c.attackType);
    }

    // The power-up button logs its line and leaves the box open.
    if (c.powerUpLog) {
        EXPECT_EQ(Press(box->powerUpButton->gameObject()), Lines{c.powerUpLog});
    }
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Samples, CharacterDetailSample, testing::ValuesIn(kDetailCases),
                         [](const testing::TestParamInfo<DetailCase>& info) {
                             return std::string(info.param.operation);
                         });

// ---- The screens' boxes ----

TEST_F(Gallery, AutoEditLogsTheSelectedTypesInButtonOrder) {
    auto* box = TapFor<game::MessageBoxAutoEdit>("ShowAutoEdit");
    ASSERT_NE(box, nullptr);
    // Fatal, because buttons 0, 1 and 5 are used by index below.
    ASSERT_EQ(box->buttons.size(), 6u);
    // Tapping OK with nothing selected still logs a line, with an empty list. OK leaves the box
    // open, so the same box serves all three rounds.
    EXPECT_EQ(Press(box->okButton->gameObject()), Lines{"selected types = []"});
    // MetalsOnly, then GorgeousOnly: the log follows the buttons, not the taps.
    Press(box->buttons[5]->toggle->gameObject());
    Press(box->buttons[1]->toggle->gameObject());
    EXPECT_EQ(Press(box->okButton->gameObject()), Lines{"selected types = [GorgeousOnly, MetalsOnly]"});
    // The earlier selections stay on, so this third tap adds to them, and the type of button 0
    // comes first in the log although it was tapped last.
    Press(box->buttons[0]->toggle->gameObject());
    EXPECT_EQ(Press(box->okButton->gameObject()),
              Lines{"selected types = [UnattributedOnly, GorgeousOnly, MetalsOnly]"});
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
}

TEST_F(Gallery, StageHintListsTheFollowersAndGivesBackTheThumbnailItTook) {
    auto* box = TapFor<game::MessageBoxStageHintFollower>("ShowStageHintFollower");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), "Title");
    EXPECT_EQ(box->SubTitle(), "SubTitle");
    EXPECT_EQ(box->HintMessage(), "HintMessage");
    Lines cells, names;
    for (const auto& cell : box->FollowerList()) {
        cells.push_back(cell->gameObject()->name);
        names.push_back(cell->Name());
    }
    // The cell names carry the id padded to three digits, 10 becoming 010. Follower 10 is in the
    // sample three times, and each entry gets its own cell in the given order.
    EXPECT_EQ(cells, (Lines{"follower010", "follower011", "follower100", "follower010", "follower010"}));
    // Follower 100 has no master row: its cell stays empty.
    auto follower = [](int id) { return game::Follower::GetFromID(id)->name; };
    EXPECT_EQ(names[0], follower(10));
    EXPECT_EQ(names[1], follower(11));
    EXPECT_EQ(names[3], follower(10));
    EXPECT_EQ(box->FollowerList()[2]->RecordFollower, nullptr);

    const std::string uri = game::Follower::GetFromID(10)->GetThumbnailUri();
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(game::Asset::FindLoader(uri), nullptr);
    // One reference in all, although three cells show this follower.
    EXPECT_EQ(game::Asset::FindLoader(uri)->ReferenceCount(), 1);
    CloseAll();
    // Giving back the last reference removes the loader itself, so the lookup finds nothing and
    // not a loader with a count of 0.
    EXPECT_EQ(game::Asset::FindLoader(uri), nullptr) << "the box kept its reference on the thumbnail";
}

TEST_F(Gallery, ContactUsGemCountAndUseItemsShowTheirSamples) {
    auto* contact = TapFor<game::MessageBoxContactUs>("ShowContactUs");
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->ReferenseCodeTitle()->text, "あなたのお問い合わせコード");
    EXPECT_EQ(contact->ReferenceCodeMemo()->text, "お問い合わせのコードは必ずメモして、大切に保管してください。");
    EXPECT_EQ(contact->ReferenceCode()->text, "XXXX-XXXX");
    CloseAll();

    auto* gems = TapFor<game::MessageBoxGemCount>("ShowGemCount");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->currentGemCountLbl->text, "999");
    EXPECT_EQ(gems->freeGemCountLbl->text, "999");
    // The label keeps whatever the template holds, so the check is just that the sample's 999 did
    // not reach it.
    EXPECT_NE(gems->payGemCountLbl->text, "999") << "the paid count is not set";
    CloseAll();

    // Both variants must show the same rows and differ in the title area alone.
    for (const bool titled : {true, false}) {
        SCOPED_TRACE(titled ? "ShowUseItems" : "ShowUseItemsNoTitle");
        auto* items = TapFor<game::MessageBoxUseItems>(titled ? "ShowUseItems" : "ShowUseItemsNoTitle");
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->titleRoot->gameObject()->activeSelf(), titled);
        const auto rows = items->Rows();
        ASSERT_EQ(rows.size(), 3u);
        // The expected values follow from the index: row 2 is "アイテム-2" with the number 20. Row 0
        // has the number 0, and its button must still take taps.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i]->ItemName()->text, "アイテム-" + std::to_string(i));
            EXPECT_EQ(rows[i]->Description()->text, "サンプルのアイテムその" + std::to_string(i));
            EXPECT_EQ(rows[i]->ItemNumber()->text, std::to_string(10 * i));
            EXPECT_EQ(rows[i]->ButtonText()->text, "使う");
            EXPECT_TRUE(rows[i]->Button()->interactable());
        }
        // "使う" does nothing: no line, the box stays.
        EXPECT_EQ(Press(rows[1]->Button()->gameObject()), Lines{});
        EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
        CloseAll();
    }
}

TEST_F(Gallery, LoginBonusShowsTenDaysOfFreeGems) {
    auto* box = TapFor<game::MessageBoxMultipleLoginBonus>("ShowMultipleLoginBonus");
    ASSERT_NE(box, nullptr);
    const auto cells = box->Cells();
    ASSERT_EQ(cells.size(), 10u);
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        // Searches for the amount inside the text, so other characters may surround it. Cell 0
        // must contain 10 and cell 9 must contain 100.
        EXPECT_EQ(cells[i]->iconNumberTxt->text.find(std::to_string(10 * (i + 1))) != std::string::npos, true)
            << cells[i]->iconNumberTxt->text;
        // The first five days, cells 0 to 4, are marked as received and the other five are not.
        EXPECT_EQ(cells[i]->checkIcon->activeSelf(), i < 5);
    }
    EXPECT_FALSE(box->completeObject->activeSelf()) << "the bonus does not loop";
}

// Opened with nothing set: the merchandise box keeps its template's texts, the gacha box opens no web
// page and its character page stays as its template has it.
TEST_F(Gallery, MerchandiseAndGachaDetailOpenWithoutData) {
    auto* merchandise = TapFor<game::MessageBoxMerchandiseDetail>("ShowMerchandiseDetail");
    ASSERT_NE(merchandise, nullptr);
    EXPECT_EQ(merchandise->model.ScrollerData, nullptr);
    CloseAll();

    auto* gacha = TapFor<game::MessageBoxGachaDetail>("ShowGachaDetail");
    ASSERT_NE(gacha, nullptr);
    EXPECT_FALSE(gacha->webViewData.has_value());
    // Past its opening animation, where a page would open.
    bool opened = false;
    // Added after the box has opened, so it counts on the opening animation still running at that
    // point. The flag is a local variable, so the callback must not run after this test has ended.
    gacha->DidFinishAnimatorCallback.Add([&opened] { opened = true; });
    // Waits at most 300 frames. Checking earlier would prove nothing, since a page could still
    // open when the animation ends.
    ASSERT_TRUE(run->RunUntil([&opened] { return opened; }, {300}));
    Step();
    // The box's web view part exists even without a page; the actual view inside it is what must
    // be missing.
    ASSERT_NE(gacha->webView, nullptr);
    EXPECT_EQ(gacha->webView->webView.Get(), nullptr) << "a web page was opened";
    EXPECT_TRUE(gacha->webView->PageUrl().empty());
    EXPECT_EQ(gacha->detailPage, game::MessageBoxGachaDetail::DetailPage::Gacha);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
}

}  // namespace
