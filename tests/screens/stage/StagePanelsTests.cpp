// The stage-select screen's information panel and reward badges, as the player reads them over the
// sample content with fixture rows: the enemy grid with its silhouettes and attribute icons, the
// enemy detail scaled to the level's strength, the hint button and the stage-hint box with its three
// groups, the reward list (score rows capped at five, drop order, acquired and limit words), the
// recommended-reward and final-stage badges, and the pictures the panels give back. Every press is a
// tap through the UI driver on real frames; the sample bundles are served as built-in resources.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StageTestSupport.h"
#include "assets/AssetURI.h"
#include "net/API.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/stage/MessageBoxStageHintFollower.h"
#include "screens/stage/StageSelectEnemyInfo.h"
#include "screens/stage/StageSelectRewardOther.h"
#include "screens/stage/StageSelectRewardScroll.h"
#include "ui/MessageBoxManager.h"

namespace game::testing {
namespace {

// The paths given to the driver for panel parts start here. Find gives null for a hidden object,
// so finding this path also answers whether the information panel is open.
const char* const kInfo = "StageSelect/Information";
// The picture expected for an enemy the player has not met. It is what Thumb(0) would give.
const char* const kUnknown = "Character_00000_Thumbnail";

// D5 pads the number with zeros to five digits, so 101 becomes Character_00101_Thumbnail.
std::string Thumb(int id) { return engine::Format("Character_{0:D5}_Thumbnail", id); }

// One portrait as the player sees it: the picture, the attribute icon (empty when none shows) and
// whether a tap reaches a live button.
struct Portrait {
    std::string picture;
    std::string attribute;
    // False both when the portrait has no button and when its button is not interactable.
    bool tappable = false;
    // Compares the three fields, which lets a test compare a whole grid as one vector.
    bool operator==(const Portrait&) const = default;
};
// gtest uses this to print both grids when a comparison fails; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Portrait& p) {
    return out << "{" << p.picture << ", \"" << p.attribute << "\", " << (p.tappable ? "tappable" : "not tappable") << "}";
}

std::string SpriteName(const engine::Image* image) { return image && image->sprite ? image->sprite->name : "<none>"; }
std::string TextOf(engine::GameObject* g) {
    auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
}

// ---- Fixture rows ----

void PutStageEnemy(int id, int stageID, int enemyID, int priority, std::array<int, 4> strengths = {100, 150, 220, 300}) {
    // The row is one placement of an enemy on a stage, with its own id. The strengths are
    // percentages for levels 1 to 4, and two placements of the same enemy count as one grid entry
    // when they are equally strong at the level played.
    StageEnemy row;
    row.id = id;
    row.stage_id = stageID;
    row.enemy_id = enemyID;
    row.priority = priority;
    row.strength_percent_of_level_1 = strengths[0];
    row.strength_percent_of_level_2 = strengths[1];
    row.strength_percent_of_level_3 = strengths[2];
    row.strength_percent_of_level_4 = strengths[3];
    // A fatal assertion in a void helper leaves just this helper. The test that called it runs on,
    // with the failure recorded.
    ASSERT_TRUE(DatabaseAccess::Insert(row));
}

// Finds the progress row that encounters and got rewards hang on. PutUserStage has to have added a
// row for this very stage and level first.
int UserStageRecordID(int stageID, int level) {
    for (const UserStage& row : DatabaseAccess::SelectFrom<UserStage>().ToList())
        if (row.stage_id == stageID && row.stage_level == level) return row.record_id;
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // this way and 0 goes back as the id.
    ADD_FAILURE() << "no progress row of stage " << stageID << " at level " << level;
    return 0;
}

// Marks a placement as met. The encounter belongs to the progress row of one level, so it does not
// carry over to other levels. The last argument is the placement's id, such as 11 or 9013, not the
// enemy's id, such as 101.
void Meet(int stageID, int level, int stageEnemyID) {
    Sql("INSERT INTO UserStageEnemyEncounter (user_stage_record_id, stage_enemy_id) VALUES (" +
        std::to_string(UserStageRecordID(stageID, level)) + ", " + std::to_string(stageEnemyID) + ")");
}

// Contents with the same group are paid out together, and the priority orders them within the
// group, lowest first. Experience and gems name no record, so the callers pass 0 as their content
// id.
void PutContent(int id, int group, int priority, ContentType type, int contentID, int quantity) {
    Sql(engine::Format("INSERT INTO RewardContent (id, group_id, priority, content_type, content_id, quantity) "
                       "VALUES ({0}, {1}, {2}, {3}, {4}, {5})",
                       id, group, priority, static_cast<int>(type), contentID, quantity));
}
// The stage is fixed at 1, so a caller needs ClearStageOneRewards first if the sample's own
// rewards must not mix in.
void PutScoreReward(int id, int score, int group, bool feature = false) {
    Sql(engine::Format("INSERT INTO StageScoreReward (id, stage_id, score, reward_content_group_id, is_feature) "
                       "VALUES ({0}, 1, {1}, {2}, {3})",
                       id, score, group, feature ? 1 : 0));
}
// The placeholder {0} appears twice: the id also serves as the lottery order, so a higher id is
// drawn later. The stage is fixed at 1 here as well.
void PutClearReward(int id, DropCountLimitType limit, int percent, int group, bool radar = false, bool feature = false) {
    Sql(engine::Format("INSERT INTO StageClearReward (id, stage_id, lottery_order, drop_count_limit_type, percent, "
                       "reward_content_group_id, treasure_radar_enabled, is_feature) VALUES ({0}, 1, {0}, {1}, {2}, "
                       "{3}, {4}, {5})",
                       id, static_cast<int>(limit), percent, group, radar ? 1 : 0, feature ? 1 : 0));
}
// An enemy reward of stage 1's first (11) or second (12) placement.
void PutEnemyReward(int id, DropCountLimitType limit, int percent, int group, bool radar = false, int stageEnemy = 11) {
    // The reward hangs on a placement, not on the stage, and the stage's list gathers the rewards
    // of its placements. As with clear rewards, the id doubles as the lottery order.
    Sql(engine::Format("INSERT INTO StageEnemyReward (id, stage_enemy_id, lottery_order, drop_count_limit_type, percent, "
                       "reward_content_group_id, treasure_radar_enabled) VALUES ({0}, {5}, {0}, {1}, {2}, {3}, {4})",
                       id, static_cast<int>(limit), percent, group, radar ? 1 : 0, stageEnemy));
}
// Stage 1 without any reward of the sample.
void ClearStageOneRewards() {
    // Enemy rewards carry no stage id, so they are removed through the two placements of stage 1,
    // 11 and 12. Call this before adding fixture rewards, since it would delete those too.
    Sql("DELETE FROM StageScoreReward WHERE stage_id = 1");
    Sql("DELETE FROM StageClearReward WHERE stage_id = 1");
    Sql("DELETE FROM StageEnemyReward WHERE stage_enemy_id IN (11, 12)");
}
// Hint 1 recommends exactly these followers, in this order.
void RecommendOnHintOne(const std::vector<int>& followers) {
    Sql("UPDATE StageHint SET recommended_dispatch_cooldown_seconds = 0 WHERE id = 1");
    Sql("DELETE FROM StageHintRecommendationFollower WHERE stage_hint_id = 1");
    // The rows share the id 1 and differ in the follower alone. An empty list adds no row, which
    // leaves the hint recommending nobody and takes the hint button away.
    for (int follower : followers)
        Sql("INSERT INTO StageHintRecommendationFollower (id, stage_hint_id, follower_id) VALUES (1, 1, " +
            std::to_string(follower) + ")");
}

// Boots the game to the map list and gives the tests their readers. A test puts its rows first,
// then calls OpenMap, WaitOnStage and, for the panel, OpenInformation, in that order. Portraits,
// RewardLines and HintButtonShown look below the panel's path, so they report nothing until it is
// open.
class StagePanels : public StageSelectTest {
public:
    void SetUp() override {
        StageSelectTest::SetUp();
        // The attribute icons are built-in pictures that the sample resources do not ship.
        for (int attribute = 1; attribute <= 5; ++attribute)
            engine::ResourceRegistry::Instance().RegisterAsset(
                engine::Format("Textures/AttributeIcon/Icon_Attribute_{0:D3}", attribute),
                []() -> std::unique_ptr<engine::Object> {
                    // The factory builds a new sprite when the asset is asked for. The loop
                    // registers the types 1 to 5 alone, which is what lets a grid case with
                    // attribute type 9 count on a picture that does not load.
                    auto sprite = std::make_unique<SpriteResource>();
                    std::string error;
                    sprite->FromJson(nlohmann::json{{"width", 32}, {"height", 32}}, error);
                    return sprite;
                });
        // The hooks are handed over before the start because the first screens come up inside
        // StartOnMapList. The API component and the asset source must be in place by then, not
        // added afterwards.
        test_support::ScreenRun::StartOptions options;
        options.addSingletons = [](engine::GameObject& system) { system.AddComponent<API>(); };
        options.beforeStacker = [] { Asset::Initialize("", std::make_shared<BundlesAsResources>()); };
        StartOnMapList(options);
    }

    // Usable only while the stage screen is up, because Screen() is dereferenced directly.
    // Badges() has the same precondition.
    StageSelectEnemyInfo* Enemies() { return Screen()->infoEnemy.Get(); }
    StageSelectRewardOther* Badges() { return Screen()->rewards.Get(); }

    // Waits until the carousel rests on the stage and the screen takes taps.
    void WaitOnStage(const std::string& name) {
        // On a timeout the message prints the stage name that was showing, which tells a carousel
        // that stopped elsewhere from one that never got going.
        ASSERT_TRUE(run->RunUntil([&] { return ShownStageName() == name; }, {120})) << ShownStageName();
        // The right name can show while the screen still refuses input, so the name alone is not
        // enough before a tap.
        ASSERT_TRUE(run->RunUntil([this] { return !Screen()->ButtonIsUnactive(); }));
        run->Step();
    }
    // Opens the information panel and waits until its pictures are loaded and its grid drawn.
    void OpenInformation() {
        // A failed assertion here returns to the caller, which goes on. A caller that must not
        // continue has to ask HasFatalFailure, as OpenHintBoxOnStageOne does.
        ASSERT_TRUE(Tap("情報"));
        ASSERT_NE(run->driver.Find(kInfo), nullptr);
        ASSERT_TRUE(run->RunUntil([] { return !Asset::IsLoading(); }));
        run->Step(2);
    }
    // The portraits shown, row by row; `rows` gets the number of grid rows and `hiddenInLastRow` the
    // hidden places of the last one.
    std::vector<Portrait> Portraits(int* rows = nullptr, int* hiddenInLastRow = nullptr) {
        std::vector<Portrait> shown;
        int r = 0;
        for (;; ++r) {
            const std::string row = std::string(kInfo) + "/EnemyList/Cells/Cell" + std::to_string(r);
            // Rows are numbered from 0 without gaps, so the first number that is not found ends
            // the loop and r is left as the number of rows.
            if (!run->driver.Find(row)) break;
            int hidden = 0;
            for (int i = 0; i < 5; ++i) {
                // A row has five places. A place without an enemy is hidden, so Find gives null
                // for it and it counts as hidden instead of adding a portrait.
                engine::GameObject* portrait = run->driver.Find(row + "/Enemy" + std::to_string(i));
                if (!portrait) {
                    ++hidden;
                    continue;
                }
                Portrait p;
                p.picture = SpriteName(portrait->GetComponent<engine::Image>());
                engine::GameObject* icon = run->driver.Find(row + "/Enemy" + std::to_string(i) + "/Attribute");
                p.attribute = icon ? SpriteName(icon->GetComponent<engine::Image>()) : "";
                auto* button = portrait->GetComponent<engine::Button>();
                p.tappable = button && button->IsInteractable();
                shown.push_back(p);
            }
            // Overwritten on each row, so the last row's number remains. Eleven enemies fill rows
            // of 5, 5 and 1, which writes 0, 0 and then 4. With no rows the caller's value is left
            // as it was.
            if (hiddenInLastRow) *hiddenInLastRow = hidden;
        }
        if (rows) *rows = r;
        return shown;
    }
    // The index counts along the rows: 7 is Cell1/Enemy2, from 7 / 5 and 7 % 5. The assertion
    // result carries the reason, so ASSERT_TRUE on it tells an absent portrait from a tap that
    // something else caught.
    [[nodiscard]] ::testing::AssertionResult TapPortrait(int index) {
        const std::string path = std::string(kInfo) + "/EnemyList/Cells/Cell" + std::to_string(index / 5) + "/Enemy" +
                                 std::to_string(index % 5);
        engine::GameObject* portrait = run->driver.Find(path);
        if (!portrait) return ::testing::AssertionFailure() << "no portrait " << index;
        if (!run->driver.Press(portrait)) return ::testing::AssertionFailure() << "the tap did not reach portrait " << index;
        return ::testing::AssertionSuccess();
    }
    // The area around the button is shown and hidden as a whole, so its presence stands for the
    // button's.
    bool HintButtonShown() { return run->driver.Find(std::string(kInfo) + "/HintButtonArea") != nullptr; }

    // The forefront box when it is of that kind.
    template <class T>
    T* Forefront() {
        auto* manager = MessageBoxManager::Instance();
        // No manager and no open box both give null. The early return also keeps the index below
        // from becoming -1.
        if (!manager || manager->ActiveMessageBoxCount() == 0) return nullptr;
        // The last index is the box in front. The cast gives null when that box is of another
        // kind, even if a box of kind T lies beneath it.
        return dynamic_cast<T*>(manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1));
    }
    // Steps until a box of that kind is the forefront box and nothing loads.
    template <class T>
    T* WaitForBox() {
        // Ready means three things at once: the box is in front, its pictures have loaded, and the
        // run has settled. A caller that read or pressed sooner could meet empty icons or a box
        // still moving.
        T* box = nullptr;
        run->RunUntil([&] {
            box = Forefront<T>();
            return box && !Asset::IsLoading() && run->Settled();
        }, {300});
        run->Step();
        // Asked again after the extra step instead of returning the earlier pointer, since the
        // front box may have changed in that frame. If no box of that kind came up in time, the
        // result is null and the caller must check it.
        return Forefront<T>();
    }

    // On stage 1 with hint 1 recommending these followers: opens the information panel, taps the
    // hint button and waits for the hint box (null when it did not come up).
    MessageBoxStageHintFollower* OpenHintBoxOnStageOne(const std::vector<int>& followers) {
        // The recommendation is written before the map opens, so the screen builds its hint button
        // from these rows.
        RecommendOnHintOne(followers);
        OpenMap(1, 10);
        WaitOnStage("村の入り口");
        OpenInformation();
        // The helpers above return quietly after a fatal failure. This check stops the tap from
        // going to a screen that did not come up, and hands the caller null.
        if (::testing::Test::HasFatalFailure() || !Tap("ヒント")) return nullptr;
        return WaitForBox<MessageBoxStageHintFollower>();
    }

    // The reward list, entry by entry, as its cells read: a title "[title] caption score", a row
    // "item | condition | status".
    std::vector<std::string> RewardLines() {
        std::vector<std::string> lines;
        StageSelectRewardScroll* list = Screen()->infoReward.Get();
        // A hidden reward area gives an empty list, the same as a list without entries. The
        // RewardList test therefore checks the area separately.
        if (!list || !run->driver.Find(std::string(kInfo) + "/RewardArea")) return lines;
        // The count comes from the list itself rather than from the cells on screen, so entries
        // outside the visible part are read too.
        const int count = list->GetNumberOfCells(*list->scroller);
        for (int i = 0; i < count; ++i) {
            // Brings the entry into view and lets a frame pass before its cell is looked up, since
            // a long list does not fit on the screen at once.
            list->scroller->JumpTo(i);
            run->Step();
            const std::string cell = std::string(kInfo) + "/RewardArea/RewardList/Cells/Cell" + std::to_string(i);
            if (!run->driver.Find(cell)) {
                // The entry keeps its place in the result, so the lines after it still match the
                // expected list by position.
                lines.push_back("<cell " + std::to_string(i) + " not shown>");
            } else if (run->driver.Find(cell + "/Base")) {
                // A shown "Base" child is what marks a title cell. The drop title leaves caption
                // and score empty, so it reads "[ドロップ報酬]" followed by two spaces, and the expected
                // lines must keep both.
                lines.push_back("[" + TextOf(run->driver.Find(cell + "/Title")) + "] " +
                                TextOf(run->driver.Find(cell + "/ScoreTitle")) + " " +
                                TextOf(run->driver.Find(cell + "/Score")));
            } else {
                // Item, condition and status are joined with bars, so a difference in one column
                // is visible in the failure message.
                lines.push_back(TextOf(run->driver.Find(cell + "/Item")) + " | " +
                                TextOf(run->driver.Find(cell + "/Condition")) + " | " +
                                TextOf(run->driver.Find(cell + "/Status")));
            }
        }
        return lines;
    }
};

// ---- The enemy grid ----

struct GridCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it may
    // hold letters and digits but no spaces, and must be unique in the suite.
    const char* name;
    int level;
    // Runs after SetUp and before the map opens. It starts from the sample data, so a case adds or
    // changes just what it is about.
    std::function<void()> fixture;
    // In grid order, left to right and then down, which is the order Portraits returns.
    std::vector<Portrait> portraits;
    bool hintButton;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct. A
// failing case is then printed by name instead of as bytes.
void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }

class EnemyGrid : public StagePanels, public ::testing::WithParamInterface<GridCase> {};

TEST_P(EnemyGrid, ShowsTheStagesDistinctEnemiesAsThePlayerHasMetThem) {
    const GridCase& c = GetParam();
    // Must come before OpenMap, so that the screen reads the database with the case's rows in it.
    c.fixture();
    OpenMap(1, 10, 1, c.level, 3);
    WaitOnStage("村の入り口");
    OpenInformation();
    EXPECT_EQ(Portraits(), c.portraits);
    EXPECT_EQ(HintButtonShown(), c.hintButton);
    // The texts above the grid are the focused stage's.
    EXPECT_EQ(TextOf(run->driver.Find(std::string(kInfo) + "/Hint")), "コストの低いキャラクターをたくさん出撃させよう！");
    // In the sample, stage 1 restricts the sortie at level 3 but not at levels 1 and 2. The level
    // 3 case therefore also covers the restriction texts.
    EXPECT_EQ(TextOf(run->driver.Find(std::string(kInfo) + "/ConditionTitle")),
              c.level == 3 ? "出撃制限アリ" : "出撃制限なし");
    EXPECT_EQ(TextOf(run->driver.Find(std::string(kInfo) + "/ConditionMessage")),
              c.level == 3 ? "ノーマルのキャラのみ出撃できる" : "");
    // A silhouette takes no tap: no box opens.
    for (size_t i = 0; i < c.portraits.size(); ++i)
        if (!c.portraits[i].tappable) {
            (void)TapPortrait(static_cast<int>(i));
            // Ten frames give a box time to open. Checking straight after the tap would pass even
            // if one were on its way.
            run->Step(10);
            EXPECT_TRUE(test_support::OpenBoxes().empty()) << "portrait " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyGrid,
    ::testing::Values(
        // Stage 1 places 101 and then 102 (neither has an attribute).
        GridCase{"NeverPlayedShowsOnlySilhouettesAndStillTheHintButton", 1, [] {},
                 {{kUnknown, "", false}, {kUnknown, "", false}}, true},
        GridCase{"AMetPlacementShowsItsOwnPortrait", 1,
                 [] {
                     // The progress row must exist before Meet, which looks up its id by stage and
                     // level. The last two arguments are the level and whether it is cleared.
                     PutUserStage(10, 1, 1, 1, false);
                     Meet(1, 1, 12);
                 },
                 {{kUnknown, "", false}, {Thumb(102), "", true}}, true},
        GridCase{"MetAtAnotherLevelIsNotMetHere", 2,
                 [] {
                     // The encounter is recorded on the level 1 row while the screen opens at
                     // level 2, whose own row has none. Both enemies must therefore stay
                     // silhouettes.
                     PutUserStage(10, 1, 1, 1, true);
                     PutUserStage(10, 1, 1, 2, false);
                     Meet(1, 1, 11);
                 },
                 {{kUnknown, "", false}, {kUnknown, "", false}}, true},
        GridCase{"TheSameEnemyTwiceAtEqualStrengthShowsOnceAsItsFirstPlacement", 1,
                 [] {
                     // Placement 9013 repeats enemy 101 with the strengths of placement 11, so the
                     // two merge and 11 stands for both. The encounter is with 9013, the one left
                     // out, which is why the entry stays a silhouette.
                     PutStageEnemy(9013, 1, 101, 3);
                     PutUserStage(10, 1, 1, 1, false);
                     Meet(1, 1, 9013);
                 },
                 {{kUnknown, "", false}, {kUnknown, "", false}}, true},
        GridCase{"AtLevelThreeDifferentStrengthsShowTheEnemyTwice", 3,
                 [] {
                     // Differs from placement 11 in the third value: 150 against 220. At level 3
                     // the two therefore count as distinct, and 9013 comes last by its priority 3,
                     // with its own encounter showing the portrait.
                     PutStageEnemy(9013, 1, 101, 3, {100, 150, 150, 300});
                     PutUserStage(10, 1, 1, 3, false);
                     Meet(1, 3, 9013);
                 },
                 {{kUnknown, "", false}, {kUnknown, "", false}, {Thumb(101), "", true}}, true},
        GridCase{"TheAttributeOfLowerPriorityShows", 1,
                 [] {
                     // Type 3 has priority 2 and type 5 has priority 1, so icon 005 wins. The
                     // winning row is added second and has the higher id, so neither of those
                     // orders could produce the expected icon.
                     Sql("INSERT INTO EnemyAttribute (id, enemy_id, enemy_attribute_type, priority) VALUES (90, 101, 3, 2)");
                     Sql("INSERT INTO EnemyAttribute (id, enemy_id, enemy_attribute_type, priority) VALUES (91, 101, 5, 1)");
                 },
                 {{kUnknown, "Icon_Attribute_005", false}, {kUnknown, "", false}}, true},
        GridCase{"APlacementWithoutItsEnemyIsLeftOut", 1, [] { PutStageEnemy(9013, 1, 999, 0); },
                 {{kUnknown, "", false}, {kUnknown, "", false}}, true},
        // The portrait is the one the enemy's skeleton names, even from another enemy's folder.
        GridCase{"AMetEnemyDrawnAsAnotherShowsThatPortrait", 1,
                 [] {
                     // The enemy's id stays 101 and just its skeleton path changes. The expected
                     // portrait is 105, so a picture chosen by the enemy's id would fail here.
                     Sql("UPDATE Enemy SET spine_path = 'Normal/Character_00105' WHERE id = 101");
                     PutUserStage(10, 1, 1, 1, false);
                     Meet(1, 1, 11);
                 },
                 {{Thumb(105), "", true}, {kUnknown, "", false}}, true},
        // Pictures that fail to load stay empty; the met enemy still takes taps.
        GridCase{"PicturesThatFailToLoadStayEmpty", 1,
                 [] {
                     Sql("UPDATE Enemy SET spine_path = 'Normal/Character_00999' WHERE id = 101");
                     Sql("INSERT INTO EnemyAttribute (id, enemy_id, enemy_attribute_type, priority) VALUES (90, 101, 9, 1)");
                     PutUserStage(10, 1, 1, 1, false);
                     Meet(1, 1, 11);
                 },
                 {{"<none>", "<none>", true}, {kUnknown, "", false}}, true},
        GridCase{"NoHintButtonWhenTheHintRecommendsNobody", 1, [] { RecommendOnHintOne({}); },
                 {{kUnknown, "", false}, {kUnknown, "", false}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StagePanels, ElevenDistinctEnemiesMakeThreeRowsTheLastWithOnePortrait) {
    // Removes the sample's placements, so the grid holds just the entries added below and their
    // number is known.
    Sql("DELETE FROM StageEnemy WHERE stage_id = 1");
    // Enemies 101 to 110 with priorities 1 to 10, so entry i of the grid is enemy 101 + i.
    for (int i = 0; i < 10; ++i) PutStageEnemy(9000 + i, 1, 101 + i, i + 1);
    // Enemy 101 again, at 120 % instead of 100 % on level 1. The different strength keeps it apart
    // from the first entry and makes it the eleventh.
    PutStageEnemy(9010, 1, 101, 11, {120, 150, 220, 300});
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    OpenInformation();
    int rows = 0, hidden = 0;
    const std::vector<Portrait> shown = Portraits(&rows, &hidden);
    EXPECT_EQ(shown.size(), 11u);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(hidden, 4);
    // Enemies 103 to 107 have the attributes 1 to 5 of the sample.
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)].attribute, engine::Format("Icon_Attribute_{0:D3}", i - 1));
}

TEST_F(StagePanels, SwipingPastStagesWithThePanelOpenEndsOnTheLastStagesEnemies) {
    // With stages 1 and 2 cleared, stage 3 can be reached by the swipe.
    for (int stage : {1, 2}) PutUserStage(10, 1, stage, 1, true);
    // The saved index counts from 0, so this starts the carousel on stage 1 despite the cleared
    // stages.
    Prefs::SetInt("SelectedStageIndex1", 0);
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    OpenInformation();
    // Stage 1 has a hint, so the button is there at the start. Its absence at the end then shows
    // that the panel was refreshed.
    ASSERT_TRUE(HintButtonShown());
    // One swipe over stage 2 onto stage 3: the panel is refreshed for each stage it passes.
    SwipeBySlots(-2, 6);
    // The character walks both legs before the panel is refreshed for the stage it stops on.
    WaitOnStage("古い神社");
    // The refresh for stage 3 asks for pictures of its own, so the wait from OpenInformation does
    // not cover them.
    ASSERT_TRUE(run->RunUntil([] { return !Asset::IsLoading(); }));
    run->Step(3);
    ASSERT_NE(run->driver.Find(kInfo), nullptr);
    // Stage 3 places 102, 103 and 104 and has no hint.
    EXPECT_EQ(Portraits(), (std::vector<Portrait>{{kUnknown, "", false},
                                                  {kUnknown, "Icon_Attribute_001", false},
                                                  {kUnknown, "Icon_Attribute_002", false}}));
    EXPECT_FALSE(HintButtonShown());
}

// The hint button waits for a moving grid to come to rest.
TEST_F(StagePanels, TheHintButtonTakesNoTapWhileTheGridMoves) {
    // Twenty-five distinct entries (ten enemies at different strengths): five rows in a grid three
    // rows high.
    Sql("DELETE FROM StageEnemy WHERE stage_id = 1");
    // Enemies repeat every ten entries, but 100 + i makes the level 1 strength unique: entries 3
    // and 13 are both enemy 104, at 103 % and 113 %. Nothing merges, and 25 entries in rows of
    // five give five rows.
    for (int i = 0; i < 25; ++i) PutStageEnemy(9000 + i, 1, 101 + i % 10, i + 1, {100 + i, 150, 220, 300});
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    OpenInformation();
    ASSERT_TRUE(HintButtonShown());
    // Pulled down past its top and let go, the grid springs back.
    const auto centre = run->driver.ScreenPointOf(run->driver.Find(std::string(kInfo) + "/EnemyList"));
    ASSERT_TRUE(centre.has_value());
    // Screen y grows upwards, so subtracting 150 pulls the grid down.
    run->driver.Flick(*centre, {centre->x, centre->y - 150}, 3);
    ASSERT_TRUE(Enemies()->RequireIsScrolling());
    ASSERT_TRUE(Tap("ヒント"));
    // The tap takes frames of its own. Unless the grid is still moving after it, the absence of a
    // box would not show that the movement held the button back.
    ASSERT_TRUE(Enemies()->RequireIsScrolling()) << "the grid came to rest before the tap";
    run->Step(10);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    // Once the grid rests, the same button opens the box.
    ASSERT_TRUE(run->RunUntil([this] { return !Enemies()->RequireIsScrolling(); }, {300}));
    ASSERT_TRUE(Tap("ヒント"));
    EXPECT_NE(WaitForBox<MessageBoxStageHintFollower>(), nullptr);
}

// ---- The enemy detail ----

struct DetailCase {
    int level;
    const char* strength;
    // The base value times the strength: at level 2, 120 × 1.5 gives 180 hit points and 15 × 1.5
    // gives 22.5 attack; at level 3 they are 264 and 33. Kept as text, because the test compares
    // what the gauge shows, including the decimal part.
    const char* hp;
    const char* power;
    // The enemy's skeleton names a folder without a portrait: the detail still opens, its icon empty.
    bool portraitMissing = false;
};

class EnemyDetail : public StagePanels, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(EnemyDetail, AMetEnemyOpensItsDetailScaledToTheLevelsStrength) {
    const DetailCase& c = GetParam();
    if (c.portraitMissing) Sql("UPDATE Enemy SET spine_path = 'Normal/Character_00999' WHERE id = 101");
    // For level 3 this adds cleared rows for levels 1 and 2; for level 1 the loop does nothing.
    for (int level = 1; level < c.level; ++level) PutUserStage(10, 1, 1, level, true);
    // The tested level gets an uncleared row, which Meet then needs for the encounter. Placement
    // 11 is the grid's first portrait, so TapPortrait(0) reaches it.
    PutUserStage(10, 1, 1, c.level, false);
    Meet(1, c.level, 11);
    OpenMap(1, 10, 1, c.level, 3);
    WaitOnStage("村の入り口");
    OpenInformation();
    ASSERT_TRUE(TapPortrait(0));
    auto* box = WaitForBox<MessageBoxCharacterDetail>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), "ひとつめこぞう");
    EXPECT_EQ(box->Message(), "目がひとつの小さな妖怪");
    EXPECT_EQ(static_cast<int>(box->CurrentViewFlags()), 5);
    EXPECT_EQ(box->strengthRateText->text, c.strength);
    EXPECT_EQ(box->statusView->hpGaugeView->valueText->text, c.hp);
    EXPECT_EQ(box->statusView->maxPowerGaugeView->valueText->text, c.power);
    // The detail of an enemy offers no library button, so it must be inactive along with its
    // parents considered, which is what activeInHierarchy checks.
    EXPECT_FALSE(box->libraryButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(SpriteName(box->iconImage.Get()), c.portraitMissing ? "<none>" : Thumb(101));
    // The cancel button closes it.
    ASSERT_TRUE(run->driver.Press(box->frameCancelButton->gameObject()));
    ASSERT_TRUE(run->RunUntil([] { return test_support::OpenBoxes().empty(); }));
}

// Enemy 101: 120 hit points, attack 15; stage enemy 11 at 100, 150 and 220 %.
INSTANTIATE_TEST_SUITE_P(Levels, EnemyDetail,
                         ::testing::Values(DetailCase{1, "100%", "120", "15"}, DetailCase{2, "150%", "180", "22.5"},
                                           DetailCase{3, "220%", "264", "33"},
                                           DetailCase{2, "150%", "180", "22.5", true}));

// ---- The stage-hint box ----

struct HintCase {
    const char* name;
    // In the order the rows are written to the hint. The box may show fewer, since forms of one
    // tribe share a single cell.
    std::vector<int> recommended;
    // The player's follower of tribe 1 has evolved to this form (0: it stays follower 1).
    int tribeOneForm;
    // The expected game object names: "follower" and the id padded to three digits, in the order
    // of the cells.
    std::vector<std::string> cells;
    std::vector<std::string> badges;
};
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class HintBox : public StagePanels, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintBox, ListsTheLowestFormOfEachTribeOwnedFirstThenOtherFormsThenNotOwned) {
    const HintCase& c = GetParam();
    RecommendOnHintOne(c.recommended);
    // Evolving is played by rewriting the player's row, so the player then owns the new form and
    // no longer follower 1 itself. This has to happen before the map opens.
    if (c.tribeOneForm) Sql("UPDATE UserFollower SET follower_id = " + std::to_string(c.tribeOneForm) + " WHERE follower_id = 1");
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    OpenInformation();
    ASSERT_TRUE(HintButtonShown());
    ASSERT_TRUE(Tap("ヒント"));
    auto* box = WaitForBox<MessageBoxStageHintFollower>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->HintMessage(), "コストの低いキャラクターをたくさん出撃させよう！");
    std::vector<std::string> cells, badges;
    for (const auto& cell : box->FollowerList()) {
        cells.push_back(cell->gameObject()->name);
        badges.push_back(cell->badgeText->text);
        // Picture and name belong to the form the hint lists, not to the form the player owns.
        // With follower 3 owned and 1 listed, the cell must still show follower 1.
        EXPECT_EQ(SpriteName(cell->thumbnailImage.Get()), Thumb(cell->RecordFollower->id));
        EXPECT_EQ(cell->Name(), cell->RecordFollower->name);
    }
    // Traced for {3, 1, 2, 4, 10} with form 3 owned: tribe 1 shrinks to its lowest form, 1, which
    // is owned in another form and goes to the second group. Follower 4 is owned exactly and
    // leads, and 10 is not owned and ends the list, giving 4, 1, 10.
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(badges, c.badges);
}

// The player owns followers 1 (tribe 1), 4 (tribe 2) and 7 (tribe 3).
INSTANTIATE_TEST_SUITE_P(
    Cases, HintBox,
    ::testing::Values(
        HintCase{"ThreeFormsOfOneTribeShowTheLowest", {3, 2, 1}, 0, {"follower001"}, {"所持！"}},
        HintCase{"AHigherOwnedFormListsTheLowestInTheSecondGroup", {3, 1, 2, 4, 10}, 3,
                 {"follower004", "follower001", "follower010"}, {"所持！", "所持！", "未所持"}},
        HintCase{"GroupsKeepTheOrderOfTheRecommendation", {11, 13, 2, 3, 7, 10}, 0,
                 {"follower007", "follower002", "follower010", "follower013"}, {"所持！", "所持！", "未所持", "未所持"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HintDetailCase {
    // Index in the box as shown, after grouping, not in the recommendation.
    int cell;
    const char* title;
    int flags;
    // Follower 10 is recommended first, yet 7 takes cell 0 because the player owns it.
    std::vector<int> recommended = {10, 7};
    // The player's follower 1 has evolved to this form (0: it stays follower 1).
    int tribeOneForm = 0;
};

class HintDetail : public StagePanels, public ::testing::WithParamInterface<HintDetailCase> {};

TEST_P(HintDetail, AThumbnailOpensTheOwnedDetailOrTheCatalogueView) {
    const HintDetailCase& c = GetParam();
    // Rewrites the player's row before the map opens, so with form 3 the recommended follower 1 is
    // owned only through another form.
    if (c.tribeOneForm) Sql("UPDATE UserFollower SET follower_id = " + std::to_string(c.tribeOneForm) + " WHERE follower_id = 1");
    auto* box = OpenHintBoxOnStageOne(c.recommended);
    ASSERT_NE(box, nullptr);
    // Two cells of 200 with the margins 10 and 10.
    EXPECT_FLOAT_EQ(box->groupContent->rectTransform()->sizeDelta.y, 420);
    ASSERT_TRUE(run->driver.Press(box->FollowerList().at(static_cast<size_t>(c.cell))->thumbnailButton->gameObject()));
    auto* detail = WaitForBox<MessageBoxCharacterDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Title(), c.title);
    EXPECT_EQ(static_cast<int>(detail->CurrentViewFlags()), c.flags);
    // Closing the detail returns to the hint box.
    ASSERT_TRUE(run->driver.Press(detail->frameCancelButton->gameObject()));
    // The detail lies over the hint box. The hint box becomes the front box again only when the
    // detail is gone and the hint box itself has stayed open.
    ASSERT_TRUE(run->RunUntil([this] { return Forefront<MessageBoxStageHintFollower>() != nullptr; }));
}

// The owned follower 7 comes first, the follower 10 the player does not own second; a follower of
// which the player owns another form comes after the exact ones and opens as owned.
INSTANTIATE_TEST_SUITE_P(Cells, HintDetail,
                         ::testing::Values(HintDetailCase{0, "かっぱ", 43}, HintDetailCase{1, "こぎつね", 427},
                                           HintDetailCase{1, "ちびおに", 43, {1, 7}, 3}));

TEST_F(StagePanels, ALongHintListScrollsInsideTheCappedArea) {
    auto* box = OpenHintBoxOnStageOne({1, 4, 7, 10, 13});
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->FollowerList().size(), 5u);
    // Five cells of 200 with margins of 10 and 10 would need 1020, so this is the cap and not the
    // height of the content. The two-cell box of 420 stays below it.
    EXPECT_FLOAT_EQ(box->groupContent->rectTransform()->sizeDelta.y, 600);
}

TEST_F(StagePanels, TheHintBoxFilledByIdNamesItsCellsAndKeepsAnEmptyOneForAnUnknownFollower) {
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    auto* manager = MessageBoxManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Builds the box directly, without the panel or a hint row. This covers filling by follower
    // id, where the grouping by tribe and ownership does not take place.
    auto* box = manager->Create<MessageBoxStageHintFollower>();
    ASSERT_NE(box, nullptr);
    box->SetHintMessage("ためしのヒント");
    // Cells follow the calls one for one: 7 twice gives two cells, and 1234 gets a cell although
    // no such follower exists.
    for (int id : {7, 7, 1234, 10}) box->AddFollower(id);
    manager->Show(box);
    // Compares the pointers, so it is this very box that came to the front.
    ASSERT_EQ(WaitForBox<MessageBoxStageHintFollower>(), box);
    std::vector<std::string> cells;
    for (const auto& cell : box->FollowerList())
        cells.push_back(cell->gameObject()->name + " " + cell->Name() + " " + cell->badgeText->text);
    // The player owns follower 7; no follower 1234 exists, so its cell stays as the template left it.
    const std::string blank = box->FollowerList().at(2)->Name() + " " + box->FollowerList().at(2)->badgeText->text;
    EXPECT_EQ(cells, (std::vector<std::string>{"follower007 かっぱ 所持！", "follower007 かっぱ 所持！",
                                               "follower1234 " + blank, "follower010 こぎつね 未所持"}));
    // The blank texts were read from the cell under test. This check makes sure they are not
    // follower 7's texts left over from the cell before it.
    EXPECT_NE(blank, "かっぱ 所持！");
    // A null record marks a cell whose follower is unknown, so code that walks the list must test
    // it before using it.
    EXPECT_EQ(box->FollowerList().at(2)->RecordFollower, nullptr);
    EXPECT_EQ(box->HintMessage(), "ためしのヒント");
}

TEST_F(StagePanels, DraggingALongHintListBringsItsLastFollowerWithinReach) {
    auto* box = OpenHintBoxOnStageOne({1, 4, 7, 10, 13});
    ASSERT_NE(box, nullptr);
    auto* list = box->groupContent->GetComponent<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    // The position is 1 at the top of the list and 0 at its end.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
    const auto centre = run->driver.ScreenPointOf(box->groupContent.Get());
    ASSERT_TRUE(centre.has_value());
    // An upward drag, since y grows upwards. The list overflows its area by 420 (1020 of content
    // in 600), so 600 is enough to reach the end and push past it.
    run->Drag(*centre, {centre->x, centre->y + 600}, 20);
    // Both conditions are needed: after the release the list can still glide or spring back, and a
    // press on a moving cell could miss.
    ASSERT_TRUE(run->RunUntil([list] { return !list->dragging() && list->velocity().y == 0; }, {300}));
    run->Step(5);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 0.01);
    // The last follower, 13, is one the player does not own.
    StageHintFollowerView* last = box->FollowerList().back().Get();
    // The press has to reach the button on screen, so it succeeds only if the drag brought the
    // last cell into the visible area.
    ASSERT_TRUE(run->driver.Press(last->thumbnailButton->gameObject()));
    auto* detail = WaitForBox<MessageBoxCharacterDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Title(), "てんぐ");
}

// ---- Pictures given back ----

// The box closed by its cancel button or by the back key.
class HintBoxClosed : public StagePanels, public ::testing::WithParamInterface<bool> {};

TEST_P(HintBoxClosed, TheHintThumbnailsAreGivenBackWhenTheBoxGoesAway) {
    const bool byBackKey = GetParam();
    // Neither follower is owned, and nothing else on the screen shows their thumbnails, so the box
    // alone accounts for their loaders.
    RecommendOnHintOne({10, 13});
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    OpenInformation();
    const std::vector<std::string> uris = {Follower::GetFromID(10)->GetThumbnailUri(), Follower::GetFromID(13)->GetThumbnailUri()};
    // Without a loader beforehand, the count of 1 below can come from the box alone, and finding
    // none at the end means a real release.
    for (const std::string& uri : uris) ASSERT_EQ(Asset::FindLoader(uri), nullptr) << uri;
    ASSERT_TRUE(Tap("ヒント"));
    auto* box = WaitForBox<MessageBoxStageHintFollower>();
    ASSERT_NE(box, nullptr);
    for (const std::string& uri : uris) {
        ASSERT_NE(Asset::FindLoader(uri), nullptr) << uri;
        // One reference per picture: a second one would keep the loader alive after the box
        // returned its own.
        EXPECT_EQ(Asset::FindLoader(uri)->ReferenceCount(), 1) << uri;
    }
    if (byBackKey)
        run->driver.PressBackKey();
    else
        ASSERT_TRUE(run->driver.Press(box->frameCancelButton->gameObject()));
    ASSERT_TRUE(run->RunUntil([] { return test_support::OpenBoxes().empty(); }));
    // A loader disappears when its last reference is returned, so null here means that the box
    // gave the thumbnail back whichever way it was closed.
    for (const std::string& uri : uris) EXPECT_EQ(Asset::FindLoader(uri), nullptr) << uri;
    // Only the box went away: the screen and its information panel stay.
    run->Step(2);
    EXPECT_NE(Screen(), nullptr);
    EXPECT_NE(run->driver.Find(kInfo), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, HintBoxClosed, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "BackKey" : "CancelButton"); });

TEST_F(StagePanels, EveryPictureThePanelLoadedIsGivenBackWhenTheScreenUnloads) {
    PutUserStage(10, 1, 1, 1, false);
    Meet(1, 1, 11);
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    OpenInformation();
    // The detail box twice: its icons are loaded once for the panel.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(TapPortrait(0));
        auto* box = WaitForBox<MessageBoxCharacterDetail>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(run->driver.Press(box->frameCancelButton->gameObject()));
        ASSERT_TRUE(run->RunUntil([] { return test_support::OpenBoxes().empty(); }));
    }
    // Copied while the screen is still up, because the panel goes away with it and cannot be asked
    // later.
    const std::vector<std::string> uris = Enemies()->LoadedAssetURIs();
    auto has = [&uris](const std::string& uri) { return std::find(uris.begin(), uris.end(), uri) != uris.end(); };
    // Three kinds of picture must be in the list: portrait, attribute icon and ability icon.
    // Otherwise the loops below could pass over a list that records too little.
    EXPECT_TRUE(has(AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(101, 101)));
    EXPECT_TRUE(has(AssetURI::Textures::AttributeIcon_Icon_Attribute_Arg0(5)));
    EXPECT_TRUE(has(AssetURI::Textures::AbilityIcon_Icon_Ability_Arg0(static_cast<int>(AbilityType::InvalidWarp))));
    std::map<std::string, int> counts;
    for (const std::string& uri : uris) {
        EXPECT_EQ(std::count(uris.begin(), uris.end(), uri), 1) << uri << " is recorded twice";
        auto loader = Asset::FindLoader(uri);
        ASSERT_NE(loader, nullptr) << uri;
        // Others may hold the same picture, so the count is noted now instead of being taken as 1.
        counts[uri] = loader->ReferenceCount();
    }
    ASSERT_TRUE(Tap("戻る"));
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    run->Step(2);
    for (const auto& [uri, count] : counts) {
        auto loader = Asset::FindLoader(uri);
        // The panel's single reference must be gone and no more: a count of 3 has to become 2. A
        // picture held by the panel alone goes from 1 to 0, where the loader no longer exists,
        // hence null counts as 0.
        EXPECT_EQ(loader ? loader->ReferenceCount() : 0, count - 1) << uri;
    }
}

// ---- The reward list ----

const std::string kOnce = "一度きり";
// The condition text of a score row, with the number between two black colour tags. The
// recommended-reward badge uses the same wording in other colours, so its test spells the text
// out.
std::string ScoreText(int score) { return "スコア<#000000>" + std::to_string(score) + "<#000000>達成"; }

struct RewardCase {
    const char* name;
    std::function<void()> fixture;
    // Titles and rows in list order, in the format of RewardLines. An empty list also means that
    // the whole area must be hidden.
    std::vector<std::string> lines;
};
void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class RewardList : public StagePanels, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardList, ListsTheStagesRewardsAsTheRulesOrderThem) {
    const RewardCase& c = GetParam();
    // Must come before the fixture, because it deletes by stage and placement and would take the
    // case's own rewards as well.
    ClearStageOneRewards();
    c.fixture();
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    OpenInformation();
    EXPECT_EQ(RewardLines(), c.lines);
    // Tells a hidden area from one that shows an empty list, which RewardLines reports alike.
    EXPECT_EQ(run->driver.Find(std::string(kInfo) + "/RewardArea") != nullptr, !c.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardList,
    ::testing::Values(
        RewardCase{"ScoreRowsStopAtFiveTakenFromTheBestScoresFirst",
                   [] {
                       for (int id : {901, 902}) {
                           // The ids come from the group: 9011 and 9012 for group 901. The item is
                           // written first but has priority 2, so the experience with priority 1
                           // must still come before it.
                           PutContent(id * 10 + 1, id, 2, ContentType::Item, 2, 3);
                           PutContent(id * 10 + 2, id, 1, ContentType::Experience, 0, 500);
                       }
                       // Scores 3000 and 2000 give two rows each, which leaves one of the five for
                       // score 1000. Of its three contents the follower with priority 1 takes that
                       // row, and both items are cut off.
                       PutContent(9031, 903, 3, ContentType::Item, 3, 1);
                       PutContent(9032, 903, 1, ContentType::Follower, 4, 1);
                       PutContent(9033, 903, 2, ContentType::Item, 4, 1);
                       PutScoreReward(91, 1000, 903);
                       PutScoreReward(92, 3000, 901);
                       PutScoreReward(93, 2000, 902);
                   },
                   {"[採点報酬] あなたの最高得点 0", "経験値500 | " + ScoreText(3000) + " | " + kOnce,
                    "魂MAX3 | " + ScoreText(3000) + " | " + kOnce, "経験値500 | " + ScoreText(2000) + " | " + kOnce,
                    "魂MAX3 | " + ScoreText(2000) + " | " + kOnce, "こだま | " + ScoreText(1000) + " | " + kOnce}},
        RewardCase{"WithoutScoreRewardsTheListStartsWithTheDropTitle",
                   [] {
                       PutContent(9011, 901, 1, ContentType::Item, 8, 2);
                       PutClearReward(91, DropCountLimitType::OnceAtStage, 50, 901);
                   },
                   {"[ドロップ報酬]  ", "進化の巻物2 | たまにドロップ | " + kOnce}},
        RewardCase{"DropsGoByPriorityThenPercentClearRewardsFirstOnEqualKeys",
                   [] {
                       // Priority 1 is shared by 902 at 100 % and 903 at 20 %, and the lower
                       // percent leads, so 903 comes first. Then comes 901 with priority 2, and
                       // last 904 and 905, equal in priority 3 and 10 %, where the clear reward
                       // precedes the enemy reward.
                       PutContent(9011, 901, 2, ContentType::Item, 5, 1);
                       PutContent(9021, 902, 1, ContentType::Item, 6, 1);
                       PutContent(9031, 903, 1, ContentType::Item, 7, 1);
                       PutContent(9041, 904, 3, ContentType::Experience, 0, 50);
                       PutContent(9051, 905, 3, ContentType::Item, 9, 1);
                       PutClearReward(91, DropCountLimitType::NoLimit, 50, 901);
                       PutClearReward(92, DropCountLimitType::NoLimit, 100, 902);
                       PutClearReward(94, DropCountLimitType::NoLimit, 10, 904);
                       PutEnemyReward(93, DropCountLimitType::NoLimit, 20, 903);
                       // Hangs on the second placement, while 93 hangs on the first, so rewards of
                       // both enemies have to reach the list.
                       PutEnemyReward(95, DropCountLimitType::NoLimit, 10, 905, false, 12);
                   },
                   {"[ドロップ報酬]  ", "統率力回復薬1 | 稀にドロップ | 何回でも", "月のしずく1 | よくドロップ | 何回でも",
                    "近道の地図1 | たまにドロップ | 何回でも", "経験値50 | 稀にドロップ | 何回でも",
                    "進化の宝珠1 | 稀にドロップ | 何回でも"}},
        RewardCase{"TheAcquiredMarkShowsForLimitedRewardsOnly",
                   [] {
                       PutContent(9011, 901, 1, ContentType::Item, 2, 1);
                       PutContent(9021, 902, 2, ContentType::Item, 3, 1);
                       PutContent(9031, 903, 3, ContentType::Item, 4, 1);
                       PutContent(9041, 904, 1, ContentType::Experience, 0, 10);
                       PutContent(9051, 905, 1, ContentType::Experience, 0, 20);
                       PutScoreReward(81, 5000, 904);
                       PutScoreReward(82, 2000, 905);
                       PutClearReward(91, DropCountLimitType::NoLimit, 100, 901);
                       PutClearReward(92, DropCountLimitType::OnceAtStage, 100, 902);
                       PutClearReward(93, DropCountLimitType::OnceAtWhole, 100, 903);
                       // Stage 2 cleared too, so that the carousel stays on stage 1.
                       PutUserStage(10, 1, 1, 1, true);
                       PutUserStage(10, 1, 2, 1, true);
                       // The best score lies between the two reward scores. It shows in the title,
                       // while the acquired mark of a score row comes from the got rows below.
                       Sql("UPDATE UserStage SET high_score = 4200 WHERE stage_id = 1");
                       const int record = UserStageRecordID(1, 1);
                       // Reward 91 is recorded as got too, but it has no limit and keeps "何回でも".
                       // Reward 92 turns to "取得済み", and 93, limited but not got, stays "一度きり".
                       for (int reward : {91, 92})
                           Sql(engine::Format("INSERT INTO UserStageClearReward (user_stage_record_id, stage_clear_reward_id, "
                                              "got_at) VALUES ({0}, {1}, '{2}')",
                                              record, reward, DatabaseDate::ToText(Jst(2026, 1, 7, 10))));
                       // The format uses {0} and {2}; the 0 in the middle just fills the place
                       // between them.
                       Sql(engine::Format("INSERT INTO UserStageScoreReward (user_stage_record_id, stage_score_reward_id, "
                                          "got_at) VALUES ({0}, 82, '{2}')",
                                          record, 0, DatabaseDate::ToText(Jst(2026, 1, 7, 10))));
                   },
                   {"[採点報酬] あなたの最高得点 4200", "経験値10 | " + ScoreText(5000) + " | " + kOnce,
                    "経験値20 | " + ScoreText(2000) + " | 取得済み", "[ドロップ報酬]  ",
                    "魂MAX1 | よくドロップ | 何回でも", "経験値アップ1 | よくドロップ | 取得済み",
                    "スナイパー1 | よくドロップ | " + kOnce}},
        RewardCase{"NamesTheContentAndMarksTheTreasureRadarDrops",
                   [] {
                       // Of this group's four contents just the follower gives a row. The gems are
                       // left out, and item 999 and follower 999 name no existing record.
                       PutContent(9011, 901, 1, ContentType::Follower, 7, 1);
                       PutContent(9012, 901, 2, ContentType::FreeGem, 0, 50);
                       PutContent(9013, 901, 3, ContentType::Item, 999, 1);
                       PutContent(9014, 901, 4, ContentType::Follower, 999, 1);
                       PutContent(9021, 902, 1, ContentType::Item, 8, 1);
                       // At 101 the condition reads as certain, while 100 in the cases above still
                       // reads "よくドロップ".
                       PutClearReward(91, DropCountLimitType::NoLimit, 101, 901);
                       // The radar flag is what puts the item_001 sprite in front of the name.
                       PutEnemyReward(92, DropCountLimitType::NoLimit, 5, 902, true);
                   },
                   // Equal priorities: the lower percent first, the enemy reward before the clear reward.
                   {"[ドロップ報酬]  ", "<sprite name=item_001>進化の巻物1 | 極稀にドロップ | 何回でも",
                    "かっぱ | 必ずドロップ | 何回でも"}},
        RewardCase{"GemsAloneGiveNoRowAndNoDropTitle",
                   [] {
                       // The same gems serve as score and as clear reward. The score title still
                       // shows without a row beneath it, while the drop title needs at least one
                       // drop row.
                       PutContent(9011, 901, 1, ContentType::FreeGem, 0, 50);
                       PutScoreReward(91, 1000, 901);
                       PutClearReward(92, DropCountLimitType::NoLimit, 100, 901);
                   },
                   {"[採点報酬] あなたの最高得点 0"}},
        RewardCase{"NoRewardsHideTheArea", [] {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The badges ----

TEST_F(StagePanels, TheRecommendedRewardNamesTheFeatureDropThenTheFeatureScore) {
    // Stage 1: the feature clear reward drops item 8 at 50 %; the feature score reward at 3000 pays item 7.
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    // The badge sits on the screen itself, outside the information panel, so the panel need not be
    // open.
    engine::GameObject* badge = run->driver.Find("StageSelect/RecommendedReward");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(TextOf(run->driver.Find("StageSelect/RecommendedReward/Message")), "たまにドロップ");
    EXPECT_EQ(SpriteName(Badges()->imgIcon.Get()), "item_008");
    EXPECT_FALSE(Badges()->iconButton->IsInteractable());
}

TEST_F(StagePanels, OnceTheFeatureDropIsGotTheScoreRewardIsRecommendedInTheBadgesColours) {
    // The stage has been played but not cleared, which keeps the carousel on stage 1 and gives the
    // got reward a progress row to hang on.
    PutUserStage(10, 1, 1, 1, false);
    // Clear reward 2 is the sample's feature drop of stage 1. Once it is got, the badge falls back
    // to the feature score reward.
    Sql(engine::Format("INSERT INTO UserStageClearReward (user_stage_record_id, stage_clear_reward_id, got_at) "
                       "VALUES ({0}, 2, '{1}')",
                       UserStageRecordID(1, 1), DatabaseDate::ToText(Jst(2026, 1, 7, 10))));
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    ASSERT_NE(run->driver.Find("StageSelect/RecommendedReward"), nullptr);
    // The score wording of the reward list, but with a red number and white text after it.
    EXPECT_EQ(TextOf(run->driver.Find("StageSelect/RecommendedReward/Message")), "スコア<#FF0000>3000<#FFFFFF>達成");
    EXPECT_EQ(SpriteName(Badges()->imgIcon.Get()), "item_007");
}

TEST_F(StagePanels, ARecommendedFollowerOpensItsCatalogueDetail) {
    // Group 31 is what the badge of stage 1 pays from. Its content becomes follower 10, so the
    // badge shows a portrait and its button comes alive.
    Sql("UPDATE RewardContent SET content_type = 1, content_id = 10 WHERE group_id = 31");
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    EXPECT_EQ(SpriteName(Badges()->imgIcon.Get()), Thumb(10));
    ASSERT_TRUE(Badges()->iconButton->IsInteractable());
    ASSERT_TRUE(run->driver.Press(Badges()->iconButton->gameObject()));
    auto* detail = WaitForBox<MessageBoxCharacterDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Title(), "こぎつね");
    EXPECT_EQ(static_cast<int>(detail->CurrentViewFlags()), 427);
}

TEST_F(StagePanels, AfterARecommendedFollowerARecommendedItemTakesNoTap) {
    // Group 33 feeds the badge of stage 2, so stage 1 keeps its item.
    Sql("UPDATE RewardContent SET content_type = 1, content_id = 10 WHERE group_id = 33");
    // With stage 1 cleared the carousel opens on stage 2, so the follower badge is drawn before
    // the item badge.
    PutUserStage(10, 1, 1, 1, true);
    OpenMap(1, 10);
    WaitOnStage("田んぼ道");
    EXPECT_EQ(SpriteName(Badges()->imgIcon.Get()), Thumb(10));
    ASSERT_TRUE(Badges()->iconButton->IsInteractable());
    // A positive count moves back towards earlier stages, here from stage 2 to stage 1.
    SwipeBySlots(1);
    ASSERT_TRUE(run->RunUntil([this] { return ShownStageName() == "村の入り口"; }));
    run->Step(2);
    // Stage 1 recommends item 8: its icon, and a tap on it opens nothing.
    ASSERT_NE(run->driver.Find("StageSelect/RecommendedReward"), nullptr);
    EXPECT_EQ(SpriteName(Badges()->imgIcon.Get()), "item_008");
    // The button was live for the follower a moment ago, so the refresh has to switch it off again
    // and not merely leave it alone for items.
    EXPECT_FALSE(Badges()->iconButton->IsInteractable());
    (void)run->driver.Press(Badges()->iconButton->gameObject());
    run->Step(30);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
}

TEST_F(StagePanels, WithoutAFeatureRewardNoBadgeShows) {
    // Both kinds have to lose the mark: with just the drops changed, the badge would fall back to
    // the feature score reward.
    Sql("UPDATE StageClearReward SET is_feature = 0 WHERE stage_id = 1");
    Sql("UPDATE StageScoreReward SET is_feature = 0 WHERE stage_id = 1");
    OpenMap(1, 10);
    WaitOnStage("村の入り口");
    EXPECT_EQ(run->driver.Find("StageSelect/RecommendedReward"), nullptr);
}

TEST_F(StagePanels, TheBadgesAreHiddenWhenTheBattleStarts) {
    // Category 2 is a legend map, where the last stage carries the final-stage badge.
    Sql("UPDATE StageMap SET stage_category = 2 WHERE id = 2");
    // Stages 6 to 9 are cleared and 10 is not, so the final-stage badge is still due.
    for (int stage = 6; stage <= 9; ++stage) PutUserStage(20, 2, stage, 1, true);
    Prefs::SetInt("SelectedStageIndex2", 4);
    OpenMap(2, 20, 2, 1, 3);
    WaitOnStage("森の主のすみか");
    // Both badges must be up before the battle starts, otherwise their absence afterwards would
    // prove nothing.
    ASSERT_NE(run->driver.Find("StageSelect/FinalStageReward"), nullptr);
    ASSERT_NE(run->driver.Find("StageSelect/RecommendedReward"), nullptr);
    ASSERT_TRUE(run->driver.PressButton("出陣"));
    // The badges are checked once the flow has reached this status, not right after the press, so
    // the screen has had time to hide them.
    ASSERT_TRUE(run->RunUntil([this] { return Flow()->NowStatus() == StageSelectCheckFlow::FlowStatus::Show; }, {120}));
    EXPECT_EQ(run->driver.Find("StageSelect/FinalStageReward"), nullptr);
    EXPECT_EQ(run->driver.Find("StageSelect/RecommendedReward"), nullptr);
}

TEST_F(StagePanels, TheTutorialShowsNoFinalStageReward) {
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetBool("InTutorial", true);
    // Pushes the screen directly with the tutorial argument, without going through OpenMap as the
    // other tests do.
    run->stacker->Push("StageSelect", arguments);
    // Screen() stays null until the pushed screen exists, so it has to be tested first. The
    // opening must be over as well, or the badges might be hidden just for its duration.
    ASSERT_TRUE(run->RunUntil([this] { return Screen() && Screen()->IsTutorial() && run->Settled() && !Screen()->InOpening(); },
                              {300}));
    run->Step(5);
    // 0 stands for no final stage.
    EXPECT_EQ(Badges()->FinalStageID(), 0);
    EXPECT_EQ(Badges()->textReward->text, "");
    EXPECT_EQ(run->driver.Find("StageSelect/FinalStageReward"), nullptr);
    EXPECT_EQ(run->driver.Find("StageSelect/RecommendedReward"), nullptr);
}

struct FinalCase {
    const char* name;
    int category;
    bool lastCleared;
    // Whether the badge shows on the last stage itself; on another stage it must be hidden in each
    // case.
    bool shown;
};
void PrintTo(const FinalCase& c, std::ostream* out) { *out << c.name; }

class FinalStageBadge : public StagePanels, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(FinalStageBadge, ShowsOnTheLastStageOfALegendMapUntilItIsCleared) {
    const FinalCase& c = GetParam();
    Sql("UPDATE StageMap SET stage_category = " + std::to_string(c.category) + " WHERE id = 2");
    // The progress rows take the same category as the map, so both change together from case to
    // case.
    for (int stage = 6; stage <= 9; ++stage) PutUserStage(20, c.category, stage, 1, true);
    if (c.lastCleared) PutUserStage(20, c.category, 10, 1, true);
    // The carousel starts on the map's last stage.
    Prefs::SetInt("SelectedStageIndex2", 4);
    OpenMap(2, 20, c.category, 1, 3);
    WaitOnStage("森の主のすみか");
    // The stage id and the reward text are filled in even in the cases where the badge stays
    // hidden, so neither can be used to tell whether it shows.
    EXPECT_EQ(Badges()->FinalStageID(), 10);
    // The item rewards of the map's level-clear group: its gems are left out.
    EXPECT_EQ(Badges()->textReward->text, "<sprite name=item_009> ×1");
    EXPECT_EQ(run->driver.Find("StageSelect/FinalStageReward") != nullptr, c.shown);
    // On another stage it is gone.
    SwipeBySlots(1);
    // One slot back from stage 10 is stage 9, whose badge state can be read as soon as its name
    // shows.
    ASSERT_TRUE(run->RunUntil([this] { return ShownStageName() == "大木のうろ"; }));
    EXPECT_EQ(run->driver.Find("StageSelect/FinalStageReward"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalStageBadge,
                         ::testing::Values(FinalCase{"LegendLastStageNotCleared", 2, false, true},
                                           FinalCase{"LegendLastStageCleared", 2, true, false},
                                           FinalCase{"EventLastStageNotCleared", 3, false, true},
                                           FinalCase{"MainMapNever", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
