// The draw's phases, driven by taps on real frames after a scripted answer of the test server: the rock
// with its charms, scale, UR effect and sounds; the one-by-one reveal with its taps, OK and the sounds
// and effects of each prize; the skip from either phase; and the gacha-ticket piece boxes that the use
// button shows before the draw ends.
#include "GachaDirectionTestSupport.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteResource.h"
#include "data/MasterCharacters.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "engine/RectTransformUtility.h"
#include "engine/LegacyAnimation.h"
#include "engine/ParticleSystem.h"
#include "framework/FloatingSceneController.h"
#include "framework/SkeletonPlayer.h"
#include "screens/gacha/ResultFollowerThumbnail.h"
#include "screens/gacha/ResultItemThumbnail.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/roster/RarityTexts.h"
#include "ui/LocalizedText.h"

namespace game::gacha_tests {
namespace {

class GachaDirectionPhases : public GachaWireTest {
public:
    static ojson Prize(int type, int id, int64_t stockRecordId = 0) {
        return {{"content_type", type}, {"content_id", id}, {"user_stock_content_record_id", stockRecordId}};
    }
    // The sound effects started since the last call, in order.
    std::vector<std::string> StartedEffects() {
        std::vector<std::string> effects;
        for (const std::string& key : TakeStarted())
            if (key.rfind("SE_", 0) == 0) effects.push_back(key);
        return effects;
    }
    std::string Name() { return Reveal()->nameText->text; }
    bool Shown(engine::Component* component) { return component && component->gameObject()->activeInHierarchy(); }
    bool Shown(engine::GameObject* object) { return object && object->activeInHierarchy(); }
    bool RevealPlaying() { return Reveal()->animation->isPlaying(); }
};

TEST_F(GachaDirectionPhases, TheRockThenEachPrizeRevealedWithItsTapsOkSoundsAndEffects) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    const int urFollower = 13;  // てんぐ, UR
    const int rFollower = 7;    // かっぱ, R: no setting of its own, so the item sound
    const int staminaFacility = 6;
    const int item = 1;
    ASSERT_EQ(Follower::GetFromID(urFollower)->rarity, Rarity::UR);
    ASSERT_EQ(Follower::GetFromID(rFollower)->rarity, Rarity::R);
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (41, 1, 13, 1), (42, 1, 7, 1)");
    ScriptDraw(DrawAnswer(ojson::array({Prize(1, urFollower, 41), Prize(1, rFollower, 42), Prize(6, staminaFacility),
                                        Prize(2, item)})));
    ASSERT_TRUE(DrawFromTheLobby());

    // The rock: one charm per prize, 1.3 times as large for four prizes, the UR effect shown.
    ASSERT_TRUE(Rock()->IsActive());
    EXPECT_TRUE(SkipShown());
    int charms = 0;
    for (const auto& charm : Rock()->ofudaParent->Children()) charms += charm->activeSelf() ? 1 : 0;
    EXPECT_EQ(charms, 4);
    EXPECT_FLOAT_EQ(Rock()->rockObject->transform()->localScale.x, 1.3f);
    EXPECT_TRUE(Rock()->urEffect->activeSelf());
    EXPECT_FALSE(Reveal()->IsActive());

    // Its events play the direction sound, then the UR sound; its end begins the reveal.
    ASSERT_TRUE(StepUntil([this] { return Reveal()->IsActive(); }));
    EXPECT_FALSE(Rock()->IsActive());
    EXPECT_EQ(StartedEffects(), (std::vector<std::string>{"SE_026", "SE_045"}));

    // The UR follower: name, rarity and figure; its reveal event shows the UR effect with the UR sound.
    EXPECT_EQ(Name(), "てんぐ");
    EXPECT_TRUE(Shown(Reveal()->followerBaseObject.Get()));
    EXPECT_FALSE(Shown(Reveal()->image.Get()));
    EXPECT_TRUE(Shown(Reveal()->rarityTexts->rarity4.Get()));
    EXPECT_EQ(Reveal()->rarityTexts->rarity4->GetComponent<engine::Text>()->text, "超激レア");
    EXPECT_FALSE(Shown(Reveal()->rarityTexts->rarity3.Get()));
    EXPECT_TRUE(Reveal()->followerSkeletonPlayer->HasInitialized()) << "the figure's data was loaded by the scene";
    ASSERT_TRUE(StepUntil([this] { return Shown(Reveal()->urEffect.Get()); }, 60));
    EXPECT_FALSE(Shown(Reveal()->srEffect.Get()));
    EXPECT_EQ(StartedEffects(), std::vector<std::string>{"SE_045"});
    ASSERT_TRUE(RevealPlaying());

    // A tap jumps the reveal to its end; then neither time nor another tap goes on, only OK.
    ASSERT_TRUE(TapReveal());
    ASSERT_TRUE(StepUntil([this] { return !RevealPlaying(); }, 3));
    StepFrames(60);
    ASSERT_TRUE(TapReveal());
    StepFrames(30);
    EXPECT_EQ(Name(), "てんぐ");
    ASSERT_TRUE(run->Press("GachaDirection/Reveal/OkButton"));
    ASSERT_TRUE(StepUntil([this] { return Name() == "かっぱ"; }, 3));

    // The R follower: OK pressed during its reveal goes on as soon as the reveal has ended. Its sound is
    // the item sound, without an effect.
    EXPECT_TRUE(RevealPlaying());
    EXPECT_FALSE(Shown(Reveal()->urEffect.Get()));
    ASSERT_TRUE(run->Press("GachaDirection/Reveal/OkButton"));
    int framesLeft = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (RevealPlaying()) ++framesLeft;
        return Name() != "かっぱ";
    }, 90));
    EXPECT_GT(framesLeft, 10) << "the reveal ran to its end first";
    EXPECT_EQ(StartedEffects(), std::vector<std::string>{"SE_030"});

    // The facility: its type's localised name and its icon, with the item sound.
    EXPECT_EQ(Name(), LocalizedText::GetText("FacilityTypeStamina"));
    EXPECT_FALSE(Shown(Reveal()->followerBaseObject.Get()));
    EXPECT_TRUE(Shown(Reveal()->image.Get()));
    EXPECT_FALSE(Shown(Reveal()->rarityTexts.Get()));
    ASSERT_TRUE(StepUntil([this] { return !RevealPlaying(); }, 90));
    EXPECT_EQ(StartedEffects(), std::vector<std::string>{"SE_030"});
    EXPECT_FALSE(Shown(Reveal()->srEffect.Get()));
    EXPECT_FALSE(Shown(Reveal()->urEffect.Get()));
    ASSERT_TRUE(run->Press("GachaDirection/Reveal/OkButton"));

    // The item, then OK on the last prize: the list with its music, the skip button gone.
    ASSERT_TRUE(StepUntil([this] { return RevealPlaying(); }, 3));
    ASSERT_TRUE(StepUntil([this] { return !RevealPlaying(); }, 90));
    EXPECT_FALSE(List()->IsActive());
    ASSERT_TRUE(run->Press("GachaDirection/Reveal/OkButton"));
    ASSERT_TRUE(StepUntil([this] { return List()->IsActive(); }, 3));
    EXPECT_FALSE(Reveal()->IsActive());
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(run->audio->IsPlaying("BGM_003"));
    auto* itemThumbnail = List()->resultThumbnailsParent->transform()->GetChild(3)->gameObject()->GetComponent<ResultItemThumbnail>();
    ASSERT_NE(itemThumbnail, nullptr);
    EXPECT_NE(itemThumbnail->icon->sprite, nullptr) << "the item's icon was loaded by the draw scene";

    // Leaving releases the scene's tag, then runs the follower hook and the facility hook.
    const std::string figure = CharacterAssetURI::GetSkeletonDataURI(Follower::GetFromID(urFollower)->spine_path);
    auto loader = Asset::FindLoader(figure);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->Tags(), std::vector<std::string>{GachaDirectionSceneController::AssetTag});
    loader.reset();
    ASSERT_TRUE(run->Press("GachaDirection/ResultList/UseButton"));
    ASSERT_TRUE(StepUntil([this] { return run->Settled() && !Direction(); }));
    EXPECT_EQ(Asset::FindLoader(figure), nullptr) << "the figures went with the scene's tag";
    EXPECT_EQ(hooks, (std::vector<std::string>{"follower", "facility"}));
}

TEST_F(GachaDirectionPhases, WithoutAURFollowerTheRockStaysQuietAndASingleDrawHasNoCharm) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (41, 1, 10, 1)");
    ScriptDraw(DrawAnswer(ojson::array({Prize(1, 10, 41)})));  // こぎつね, SR
    ASSERT_TRUE(DrawFromTheLobby());
    for (const auto& charm : Rock()->ofudaParent->Children()) EXPECT_FALSE(charm->activeSelf());
    EXPECT_FLOAT_EQ(Rock()->rockObject->transform()->localScale.x, 1.0f);
    EXPECT_FALSE(Rock()->urEffect->activeSelf());
    ASSERT_TRUE(StepUntil([this] { return Reveal()->IsActive(); }));
    EXPECT_EQ(StartedEffects(), std::vector<std::string>{"SE_026"}) << "the UR sound event is silent";
    ASSERT_TRUE(StepUntil([this] { return Shown(Reveal()->srEffect.Get()); }, 60));
    EXPECT_FALSE(Shown(Reveal()->urEffect.Get()));
    EXPECT_EQ(StartedEffects(), std::vector<std::string>{"SE_024"}) << "the SR setting's sound";
}

// The skip, from the rock and from the reveal: the running phase goes away without its end, the list
// comes up at once, and nothing of the skipped phases follows.
struct SkipCase {
    const char* name;
    bool duringReveal;
};

class GachaDirectionSkip : public GachaDirectionPhases, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(GachaDirectionSkip, ShowsTheListAtOnceAndNothingOfTheSkippedPhasesFollows) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (41, 1, 13, 2)");
    ScriptDraw(DrawAnswer(ojson::array({Prize(1, 13, 41), Prize(1, 13, 41)})));
    ASSERT_TRUE(DrawFromTheLobby());
    if (GetParam().duringReveal) {
        ASSERT_TRUE(StepUntil([this] { return Reveal()->IsActive(); }));
        EXPECT_EQ(Name(), "てんぐ");
    } else {
        ASSERT_TRUE(StepUntil([this] { return run->audio->IsPlaying("SE_026"); }, 30));
    }
    TakeStarted();
    ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
    EXPECT_FALSE(Rock()->IsActive());
    EXPECT_FALSE(Reveal()->IsActive());
    EXPECT_TRUE(List()->IsActive());
    EXPECT_FALSE(SkipShown());
    if (!GetParam().duringReveal) {
        EXPECT_FALSE(run->audio->IsPlaying("SE_026")) << "the skipped rock's sounds stop";
    }
    StepFrames(150);
    EXPECT_FALSE(Reveal()->IsActive()) << "the skipped phases never begin or go on";
    EXPECT_TRUE(List()->IsActive());
    EXPECT_EQ(StartedEffects(), std::vector<std::string>{});
    EXPECT_TRUE(run->audio->IsPlaying("BGM_003"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GachaDirectionSkip,
                         ::testing::Values(SkipCase{"DuringTheRock", false}, SkipCase{"DuringTheReveal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The use button tells about the gacha-ticket pieces of the draw before the draw ends: each box is
// closed by the player (here with the back key), and the scene goes only after the last.
struct PieceCase {
    const char* name;
    int piecesGained;
    int ticketsGained;
    int piecesHeldBefore;  // -1: no piece record before the draw
    int piecesHeldAfter;
    std::vector<std::string> boxes;  // localisation key and its arguments, joined by '|'
};

class GachaTicketPieces : public GachaDirectionPhases, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(GachaTicketPieces, TheUseButtonShowsTheBoxesOneAfterTheOtherThenLeaves) {
    const PieceCase& c = GetParam();
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    std::shared_ptr<const Item> piece;
    for (const Item& row : DatabaseAccess::SelectFrom<Item>().ToList())
        if (row.item_type == ItemType::GachaTicketPiece && !piece) piece = std::make_shared<Item>(row);
    ASSERT_NE(piece, nullptr);
    const int ticket = piece->value_1;  // the ticket the pieces make
    Sql("DELETE FROM UserItem WHERE item_id = " + std::to_string(piece->id));
    if (c.piecesHeldBefore >= 0)
        Sql("INSERT INTO UserItem (record_id, item_id, quantity) VALUES (900, " + std::to_string(piece->id) + ", " +
            std::to_string(c.piecesHeldAfter) + ")");
    ojson changed = ojson::array();
    if (c.piecesGained != 0) changed.push_back({{"item_id", piece->id}, {"quantity", c.piecesGained}});
    if (c.ticketsGained != 0) changed.push_back({{"item_id", ticket}, {"quantity", c.ticketsGained}});
    ScriptDraw(DrawAnswer(ojson::array({Prize(2, piece->id)}), changed));
    ASSERT_TRUE(DrawFromTheLobby());
    if (c.piecesHeldBefore < 0)  // the answer's rows arrive with the draw; here they are put in after it
        Sql("INSERT INTO UserItem (record_id, item_id, quantity) VALUES (900, " + std::to_string(piece->id) + ", " +
            std::to_string(c.piecesHeldAfter) + ")");
    ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
    ASSERT_TRUE(run->Press("GachaDirection/ResultList/UseButton"));

    for (const std::string& expected : c.boxes) {
        ASSERT_TRUE(StepUntil([] { return !test_support::OpenBoxes().empty(); }, 30)) << "no box for " << expected;
        StepFrames(5);
        ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
        std::vector<std::string> parts;
        for (size_t from = 0;;) {
            size_t bar = expected.find('|', from);
            parts.push_back(expected.substr(from, bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        std::vector<engine::FormatArg> args;
        for (size_t i = 1; i < parts.size(); ++i) args.emplace_back(std::stoi(parts[i]));
        EXPECT_EQ(test_support::OpenBoxes()[0].message, LocalizedText::GetTextFormatList(parts[0], args));
        EXPECT_TRUE(Direction() != nullptr) << "the scene waits for the box";
        const std::string shown = test_support::OpenBoxes()[0].message;
        run->driver.PressBackKey();
        ASSERT_TRUE(StepUntil([&] {
            const auto boxes = test_support::OpenBoxes();
            return boxes.empty() || boxes[0].message != shown;
        }, 30)) << "the back key closes the box";
    }
    ASSERT_TRUE(StepUntil([this] { return run->Settled() && !Direction(); })) << "the draw ends after the last box";
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    ASSERT_TRUE(WaitForLobby());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GachaTicketPieces,
    ::testing::Values(PieceCase{"NoGain", 0, 0, 1, 1, {}},
                      PieceCase{"PiecesBecomeATicket", 4, 1, 2, 1, {"GetGachaTicketPieceAndConvertGachaTicket|4|5|1"}},
                      PieceCase{"PiecesStillMissing", 2, 0, 1, 3, {"GetGachaTicketPiece|2|2"}},
                      PieceCase{"FirstPieces", 2, 0, -1, 2, {"GachaTicketPieceDescription", "GetGachaTicketPiece|2|3"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::gacha_tests

namespace game::gacha_tests {
namespace {

// The marks of the result list: the answer is held while the rows that the server's operations would
// bring are put into the local database, so the pool snapshot is taken before them.
class GachaResultMarks : public GachaDirectionPhases {
public:
    struct Mark {
        bool isNew;
        std::string plus;
        bool green;
        bool badge;
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> Marks() {
        std::vector<Mark> marks;
        engine::Transform* parent = List()->resultThumbnailsParent->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            auto* thumbnail = parent->GetChild(i)->gameObject()->GetComponent<ResultThumbnail>();
            if (!thumbnail) continue;
            const bool levelShown = thumbnail->levelAndPlusViewObject->activeSelf();
            marks.push_back({thumbnail->newText->gameObject()->activeSelf(), levelShown ? thumbnail->plusText->text : "-",
                             levelShown && thumbnail->plusText->color == ResultThumbnail::GreenTextColor,
                             thumbnail->badge->activeSelf()});
        }
        return marks;
    }
};

TEST_F(GachaResultMarks, NewMarksPlusesAndPoolBadgesFollowTheRowsBeforeAndAfterTheDraw) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    // Follower 13 waits in the pool from an earlier draw; 10 (of another chain) is not owned; 4 is owned
    // at plus 0.
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (30, 1, 13, 1)");
    Sql("DELETE FROM UserItem WHERE item_id = 1");
    ASSERT_FALSE(UserFollower::GetFromFollowerId(10).has_value());
    ASSERT_FALSE(UserFollower::GetFromFollowerId(13).has_value());
    ASSERT_EQ(UserFollower::GetFromFollowerId(4)->plus, 0);
    const ojson prizes = ojson::array({Prize(1, 10, 31), Prize(1, 10, 31), Prize(1, 13, 30), Prize(1, 4, 32), Prize(6, 6),
                                       Prize(6, 6), Prize(6, 5), Prize(6, 5), Prize(2, 1), Prize(2, 11)});
    Server().Admin("POST", "/faults", {{"path", "/api/gacha/draw"}, {"hold", true}, {"body", DrawAnswer(prizes)}});
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([this] { return Direction() != nullptr && api->IsCalling(); }));
    run->Step(5);
    Sql("UPDATE UserStockContent SET quantity = 2 WHERE record_id = 30");
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (31, 1, 10, 2), (32, 1, 4, 1)");
    Sql("UPDATE UserFacility SET plus = 2 WHERE facility_id = 6");
    Sql("UPDATE UserFacility SET plus = 1 WHERE facility_id = 5");  // one copy of facility 5 did not raise it
    Sql("INSERT INTO UserItem (record_id, item_id, quantity) VALUES (901, 1, 1)");
    Server().Admin("POST", "/faults/release");
    ASSERT_TRUE(run->RunUntil([this] { return DirectionUp(); }));
    EXPECT_EQ(Direction()->lastUserStockContentRecordIdBeforeDrawGacha, 30);
    ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
    ASSERT_TRUE(StepUntil([this] { return List()->IsActive(); }, 5));

    EXPECT_EQ(Marks(), (std::vector<Mark>{
                           {true, "+1", true, false},    // follower 10 drawn twice, not owned: NEW, plus 1 on both
                           {true, "+1", true, false},
                           {false, "", true, false},     // follower 13 was in the pool before: not NEW
                           {false, "+1", true, false},   // follower 4 owned
                           {true, "+2", true, false},    // facility 6 drawn twice, plus 0 to 2
                           {true, "+2", true, false},
                           {true, "+1", true, true},     // facility 5 drawn twice, plus 0 to 1: a copy went to the pool
                           {true, "+1", true, true},
                           {true, "-", false, false},    // item 1, new to the player
                           {false, "-", false, false},   // item 11, held before
                       }));

    // Every copy of the owned follower to the pool: its owned plus, in black.
    ASSERT_TRUE(run->Press("GachaDirection/ResultList/Thumbnails/Thumbnail3"));
    run->Step(2);
    EXPECT_EQ(Marks()[3], (Mark{false, "", false, true}));

    ASSERT_TRUE(run->Press("GachaDirection/ResultList/UseButton"));
    ASSERT_TRUE(StepUntil([this] { return run->Settled() && !Direction(); }));
    ASSERT_TRUE(UserFollower::GetFromFollowerId(10).has_value()) << "the first copy creates the follower";
    EXPECT_EQ(UserFollower::GetFromFollowerId(10)->plus, 1) << "the second raises its plus";
    EXPECT_TRUE(UserFollower::GetFromFollowerId(13).has_value());
    EXPECT_EQ(UserFollower::GetFromFollowerId(4)->plus, 0);
    std::map<int64_t, int> stock;
    for (const UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList()) stock[row.record_id] = row.quantity;
    EXPECT_EQ(stock, (std::map<int64_t, int>{{30, 1}, {31, 0}, {32, 1}}));
    EXPECT_EQ(hooks, (std::vector<std::string>{"follower", "facility"}));
}

}  // namespace
}  // namespace game::gacha_tests

namespace game::gacha_tests {
namespace {

// Which mission hooks the scene's going away runs for the kinds of prizes.
struct HookCase {
    const char* name;
    std::vector<std::pair<int, int>> prizes;  // content type and id
    std::vector<std::string> hooks;
};

class GachaDirectionHooks : public GachaDirectionPhases, public ::testing::WithParamInterface<HookCase> {};

TEST_P(GachaDirectionHooks, LeavingRunsTheHooksOfThePrizesKinds) {
    const HookCase& c = GetParam();
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    ojson prizes = ojson::array();
    for (auto [type, id] : c.prizes) prizes.push_back(Prize(type, id));
    ScriptDraw(DrawAnswer(prizes));
    ASSERT_TRUE(DrawFromTheLobby());
    ASSERT_TRUE(StepUntil([this] { return !Rock()->IsActive(); }));
    if (c.prizes.empty()) {
        EXPECT_TRUE(List()->IsActive()) << "an empty prize list ends the reveal at once";
    } else {
        ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
    }
    ASSERT_TRUE(List()->IsActive());
    ASSERT_TRUE(run->Press("GachaDirection/ResultList/UseButton"));
    ASSERT_TRUE(StepUntil([this] { return run->Settled() && !Direction(); }));
    EXPECT_EQ(hooks, c.hooks);
}

INSTANTIATE_TEST_SUITE_P(Cases, GachaDirectionHooks,
                         ::testing::Values(HookCase{"FacilitiesOnly", {{6, 6}, {6, 5}}, {"facility"}},
                                           HookCase{"NoPrize", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::gacha_tests

namespace game::gacha_tests {
namespace {

// The draw is left only through the end of its list: no header and no floating back button stand over
// it, and the back key leaves the player in the draw at the rock, at the reveal and at the list, each
// going on as before. Back in the lobby, both layers are there again.
class GachaDirectionLeaving : public GachaDirectionPhases {
public:
    // Whether the header's shop button or the floating back button can be tapped now.
    bool HeaderReachable() {
        auto* header = run->stacker->FindSceneController<HeaderSceneController>();
        return header && header->AddGemButton() && header->AddGemButton()->gameObject()->activeInHierarchy();
    }
    bool FloatingBackReachable() {
        auto* floating = run->stacker->FindSceneController<FloatingSceneController>();
        return floating && floating->button && floating->button->gameObject()->activeInHierarchy();
    }
    // The back key, then the frames until nothing moves on the stacks: the draw scene is still the top
    // screen.
    [[nodiscard]] ::testing::AssertionResult BackKeyStays() {
        run->driver.PressBackKey();
        StepFrames(2);
        if (!StepUntil([this] { return run->Settled(); })) return ::testing::AssertionFailure() << "the stacks do not settle";
        if (!Direction() || run->Screens().back() != GachaDirectionSceneController::SceneName)
            return ::testing::AssertionFailure() << "the back key left the draw";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(GachaDirectionLeaving, TheBackKeyAndTheOverlaysDoNotLeaveTheDrawHalfway) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(HeaderReachable());
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (41, 1, 13, 1), (42, 1, 7, 1)");
    ScriptDraw(DrawAnswer(ojson::array({Prize(1, 13, 41), Prize(1, 7, 42)})));
    ASSERT_TRUE(DrawFromTheLobby());
    EXPECT_FALSE(HeaderReachable());
    EXPECT_FALSE(FloatingBackReachable());

    // At the rock: it still ends by itself and the reveal begins.
    ASSERT_TRUE(Rock()->IsActive());
    ASSERT_TRUE(BackKeyStays());
    ASSERT_TRUE(StepUntil([this] { return Reveal()->IsActive(); }));
    // At the reveal: the first prize still waits for OK, then the second follows.
    ASSERT_TRUE(BackKeyStays());
    EXPECT_EQ(Name(), "てんぐ");
    ASSERT_TRUE(StepUntil([this] { return !RevealPlaying(); }, 120));
    ASSERT_TRUE(run->Press("GachaDirection/Reveal/OkButton"));
    ASSERT_TRUE(StepUntil([this] { return Name() == "かっぱ"; }, 3));
    // At the list: only its use button ends the draw, with the copies used.
    ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
    ASSERT_TRUE(List()->IsActive());
    ASSERT_TRUE(BackKeyStays());
    EXPECT_TRUE(List()->IsActive());
    EXPECT_FALSE(HeaderReachable());
    EXPECT_FALSE(FloatingBackReachable());
    ASSERT_TRUE(run->Press("GachaDirection/ResultList/UseButton"));
    ASSERT_TRUE(StepUntil([this] { return run->Settled() && !Direction(); }));
    ASSERT_TRUE(WaitForLobby());
    EXPECT_TRUE(UserFollower::GetFromFollowerId(13).has_value());
    EXPECT_TRUE(UserFollower::GetFromFollowerId(7).has_value());
    EXPECT_TRUE(HeaderReachable());
    EXPECT_TRUE(FloatingBackReachable());
}

// The draw scene coming up again after a screen above it went away (the follower's library page,
// opened from its detail box on the list) does not begin the rock again: the list stands as it was.
TEST_F(GachaDirectionLeaving, ComingUpAgainAfterTheLibraryPageDoesNotBeginTheRockAgain) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (41, 1, 13, 1)");
    ScriptDraw(DrawAnswer(ojson::array({Prize(1, 13, 41)})));
    ASSERT_TRUE(DrawFromTheLobby());
    ASSERT_TRUE(StepUntil([this] { return Reveal()->IsActive(); }));
    ASSERT_TRUE(StepUntil([this] { return !RevealPlaying(); }, 120));
    ASSERT_TRUE(run->Press("GachaDirection/Reveal/OkButton"));
    ASSERT_TRUE(StepUntil([this] { return List()->IsActive(); }, 5));

    engine::GameObject* thumbnail = run->driver.Find("GachaDirection/ResultList/Thumbnails/Thumbnail0");
    ASSERT_NE(thumbnail, nullptr);
    auto point = run->driver.ScreenPointOf(thumbnail);
    ASSERT_TRUE(point.has_value());
    run->driver.Drag(*point, *point, 45);
    ASSERT_TRUE(StepUntil([] { return !test_support::OpenBoxes().empty(); }, 300));
    StepFrames(10);
    ASSERT_TRUE(run->Press("図鑑"));
    ASSERT_TRUE(StepUntil([this] { return run->Settled() && run->Screens().back() == "LibraryDetail"; }));
    ASSERT_TRUE(FloatingBackReachable());
    run->driver.PressBackKey();
    ASSERT_TRUE(StepUntil([this] { return run->Settled() && run->Screens().back() == GachaDirectionSceneController::SceneName; }));
    TakeStarted();  // the back key's own sound
    StepFrames(150);
    EXPECT_FALSE(Rock()->IsActive());
    EXPECT_FALSE(Reveal()->IsActive());
    EXPECT_TRUE(List()->IsActive());
    EXPECT_EQ(StartedEffects(), std::vector<std::string>{}) << "no sound of the rock or the reveal";
    ASSERT_TRUE(run->Press("GachaDirection/ResultList/UseButton"));
    ASSERT_TRUE(StepUntil([this] { return run->Settled() && !Direction(); }));
    EXPECT_TRUE(UserFollower::GetFromFollowerId(13).has_value());
    EXPECT_EQ(hooks, std::vector<std::string>{"follower"});
}

}  // namespace
}  // namespace game::gacha_tests

namespace game::gacha_tests {
namespace {

// A ten-draw's list: every copy stands on the screen, whole, and its thumbnail takes the player's tap.
TEST_F(GachaDirectionPhases, EveryCopyOfATenDrawStandsOnTheScreenAndTakesItsTap) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (41, 1, 10, 10)");
    ojson prizes = ojson::array();
    for (int i = 0; i < 10; ++i) prizes.push_back(Prize(1, 10, 41));
    ScriptDraw(DrawAnswer(prizes));
    ASSERT_TRUE(DrawFromTheLobby());
    ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
    ASSERT_TRUE(StepUntil([this] { return List()->IsActive(); }, 5));
    const auto& device = run->engine.Get<engine::Device>();
    const auto& thumbnails = List()->resultFollowerThumbnails;
    ASSERT_EQ(thumbnails.size(), 10u);
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        engine::GameObject* object = thumbnails[i]->gameObject();
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 corners[4];
        object->rectTransform()->GetWorldCorners(corners);
        const engine::Canvas* canvas = engine::Canvas::Of(object);
        for (const engine::Vector3& corner : corners) {
            const engine::Vector2 point =
                engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, corner);
            EXPECT_TRUE(point.x >= 0 && point.x <= device.screenWidth && point.y >= 0 && point.y <= device.screenHeight)
                << "thumbnail " << i << " reaches (" << point.x << ", " << point.y << ")";
        }
    }
    // The last copies went to the pool where the follower's maximum plus stopped them; each tap on a
    // free copy toggles it.
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        if (!thumbnails[i]->button->interactable()) continue;
        const bool before = thumbnails[i]->ToPool;
        ASSERT_TRUE(run->driver.Press(thumbnails[i]->gameObject())) << "thumbnail " << i;
        run->Step(2);
        EXPECT_NE(thumbnails[i]->ToPool, before) << "thumbnail " << i;
        ASSERT_TRUE(run->driver.Press(thumbnails[i]->gameObject())) << "thumbnail " << i;
        run->Step(2);
    }
}

// An item among the prizes is revealed with its own name and icon, not with what the prize before it
// left behind.
TEST_F(GachaDirectionPhases, AnItemIsRevealedWithItsOwnNameAndIcon) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    const int item = 8;
    std::optional<Item> row;
    for (const Item& candidate : DatabaseAccess::SelectFrom<Item>().ToList())
        if (candidate.id == item) row = candidate;
    ASSERT_TRUE(row.has_value());
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (41, 1, 13, 1)");
    ScriptDraw(DrawAnswer(ojson::array({Prize(1, 13, 41), Prize(6, 6), Prize(2, item)})));
    ASSERT_TRUE(DrawFromTheLobby());
    ASSERT_TRUE(StepUntil([this] { return Reveal()->IsActive(); }));
    for (const char* shown : {"てんぐ", "facility"}) {
        ASSERT_TRUE(StepUntil([this] { return !RevealPlaying(); }, 120)) << shown;
        ASSERT_TRUE(run->Press("GachaDirection/Reveal/OkButton")) << shown;
        ASSERT_TRUE(StepUntil([this] { return RevealPlaying(); }, 3)) << shown;
    }
    EXPECT_EQ(Name(), row->GetLocalizedName());
    EXPECT_TRUE(Shown(Reveal()->image.Get()));
    EXPECT_FALSE(Shown(Reveal()->followerBaseObject.Get()));
    const int resource = Item::GetResourceID(item);
    auto* icon = Asset::Get<SpriteResource>(AssetURI::Items::item_Arg0_item_Arg1(resource, resource));
    ASSERT_NE(icon, nullptr) << "the item's icon was loaded by the draw scene";
    EXPECT_EQ(Reveal()->image->sprite, icon->GetSprite());
}

}  // namespace
}  // namespace game::gacha_tests
