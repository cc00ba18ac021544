// The character detail box as a player meets it over the sample content: which parts each way of
// opening it shows, the evolution-step tabs, the power-up that spends experience through the roster
// rules and journals its write, the boxes when experience is missing or the limit is reached, the
// library button, and the facility's box. Every press is a tap through the UI driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RosterTestSupport.h"
#include "assets/ThumbnailLoader.h"
#include "ui/TextPictograph.h"

namespace {

using game::Follower;
using game::MessageBoxCharacterDetail;
using game::MessageBoxCharacterDetailHelper;
using test_support::BoxView;
using Flags = MessageBoxCharacterDetail::ViewFlags;

// Cost labels are compared as this tag followed by the number, such as the tag and then 100.
// Building the tag with the pictograph function keeps the tests independent of its spelling.
const std::string kExpTag = game::TextPictographExtensions::ToPictographTag(game::TextPictograph::Exp);
const char* const kExpMissing = "経験値が足りません。\nショップで経験値を手に入れることができます。";
const char* const kLevelIsLimit = "これ以上レベルを上げることはできません。";

// Adds readers for what the open box displays, and for the facility rows behind it, to the roster
// run. The tests set up rows, press through the driver, then compare the texts and parts on screen
// with the stored rows and the master data.
class CharacterDetail : public rostertest::RosterRun {
protected:
    MessageBoxCharacterDetail* Box(const std::shared_ptr<MessageBoxCharacterDetailHelper>& helper) {
        return helper->MessageBox();
    }
    static std::string LevelText(MessageBoxCharacterDetail* box) { return box->levelText->text; }
    // Turns the five rarity labels into one number: the position of the single active label, 0
    // when none is active, and -1 when several are. With labels 2 and 4 active, the value goes 2,
    // then -1. A further active label keeps it at -1, because -1 also counts as true, so a doubled
    // label can never pass for a real rarity.
    static int RarityShown(MessageBoxCharacterDetail* box) {
        const engine::Ref<engine::GameObject>* labels[] = {&box->rarityView->rarity1, &box->rarityView->rarity2,
                                                           &box->rarityView->rarity3, &box->rarityView->rarity4,
                                                           &box->rarityView->rarity5};
        int shown = 0;
        for (int i = 0; i < 5; ++i)
            if ((*labels[i])->activeSelf()) shown = shown ? -1 : i + 1;
        return shown;
    }
    // The parts shown, as the flags that would show them.
    static int PartsShown(MessageBoxCharacterDetail* box) {
        // Built from the visible objects alone, without asking the box for its flags, so comparing
        // the result with CurrentViewFlags() shows that the flags really reached the screen. A
        // part added to the box needs its own entry here, or its visibility goes unnoticed.
        int parts = 0;
        const std::pair<const engine::GameObject*, Flags> list[] = {
            {box->statusViewRoot.Get(), Flags::Status},
            {box->levelViewRoot.Get(), Flags::Level},
            {box->strengthRateViewRoot.Get(), Flags::StrengthRate},
            {box->rarityViewRoot.Get(), Flags::Rarity},
            {box->powerUpButtonViewRoot.Get(), Flags::PowerUpButton},
            {box->tribesViewRoot.Get(), Flags::Tribes},
            {box->evolutionButton->gameObject(), Flags::EvolutionButton},
            {box->libraryButton->gameObject(), Flags::libraryButton},
            {box->fixedLevelLabel.Get(), Flags::FixedLevelLabel},
        };
        for (const auto& [g, flag] : list)
            if (Shown(g)) parts |= static_cast<int>(flag);
        return parts;
    }
    static std::string HpText(MessageBoxCharacterDetail* box) { return box->statusView->hpGaugeView->valueText->text; }
    // The expected text comes from the master row's own formula, so a change in the sample's
    // numbers does not break the tests. Callers pass the level with any plus already added: level
    // 12 with plus 5 is asked for as 17.
    static std::string Hp(int followerId, int level) {
        return std::to_string(Follower::GetFromID(followerId)->GetLevelUppedHP(level));
    }
    static game::Facility FacilityOf(int id) {
        for (const game::Facility& facility : game::DatabaseAccess::SelectFrom<game::Facility>().ToList())
            if (facility.id == id) return facility;
        // The function returns a value, so it cannot use a fatal assertion, which needs a void
        // function. The failure is recorded and the test goes on with a default facility.
        ADD_FAILURE() << "no facility " << id;
        return {};
    }
    static game::UserFacility FacilityRow(int id) { return game::UserFacility::GetFromFacility(FacilityOf(id)); }
    [[nodiscard]] testing::AssertionResult TapTab(MessageBoxCharacterDetail* box, size_t index) {
        // The index is checked before the list is read, so a missing tab becomes a readable
        // failure instead of an access out of range. The step after a successful tap lets a frame
        // run before the caller reads the box.
        if (index >= box->ActiveTabs().size()) return testing::AssertionFailure() << "no tab " << index;
        if (!run->driver.Press(box->ActiveTabs()[index]->gameObject()))
            return testing::AssertionFailure() << "the tap did not reach tab " << index;
        run->Step();
        return testing::AssertionSuccess();
    }
};

// ---- what each way of opening shows

class CharacterDetailOpening;

// One way of opening the box and what it must show. The fixture takes this struct as its parameter
// type while the opener takes the fixture, so the fixture is only declared above and is used here
// by reference.
struct OpeningCase {
    const char* name;
    // Prepares the rows and opens the box.
    std::function<std::shared_ptr<MessageBoxCharacterDetailHelper>(CharacterDetailOpening&)> open;
    // Compared twice: with the flags the box reports and with the parts that are visible.
    int flags;
    // A null title or level leaves that check out, for cases where the text is not the point or
    // the part is not shown.
    const char* title;
    const char* level;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure. Without it the
// struct would be dumped as raw bytes.
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class CharacterDetailOpening : public CharacterDetail, public testing::WithParamInterface<OpeningCase> {
public:
    // The test body of the case, with access to the fixture's helpers.
    std::shared_ptr<MessageBoxCharacterDetailHelper> OpenFollowerFor(int id, bool levelUp) { return OpenFollower(id, levelUp); }
    std::shared_ptr<MessageBoxCharacterDetailHelper> OpenFixed(int id) {
        auto helper = NewHelper();
        // The content must be filled to the end before the box is shown. The check is non-fatal
        // because the function has to return the helper.
        EXPECT_TRUE(RunToEnd(helper->SetFixedLevelFollowerData(Follower::GetFromID(id))));
        Show(helper);
        return helper;
    }
    std::shared_ptr<MessageBoxCharacterDetailHelper> OpenFacility(int id) {
        auto helper = NewHelper();
        helper->SetFacilityData(FacilityOf(id));
        Show(helper);
        return helper;
    }
    // An enemy's detail, filled directly as the stage select fills it.
    std::shared_ptr<MessageBoxCharacterDetailHelper> OpenEnemy() {
        auto* manager = game::MessageBoxManager::Instance();
        auto* box = manager->Create<MessageBoxCharacterDetail>();
        // No helper takes part here, so the view data is written by hand, and the box is filled by
        // Reload before the manager shows it.
        MessageBoxCharacterDetail::ViewData data;
        data.Name = "いたずら小僧";
        data.Description = "村を荒らす。";
        data.StrengthRate = 120;
        data.StatusViewData = game::StatusView::ViewData(false);
        data.StatusViewData.AttributesVisible = true;
        data.StatusViewData.DispatchCostVisible = false;
        data.StatusViewData.DispatchCooldownSeconds.Visible = false;
        box->Reload(data, Flags::Status | Flags::StrengthRate, 0);
        manager->Show(box);
        run->Step();
        // With no helper to hand back, the box is kept in this member and null is returned. The
        // test body takes null as the sign to read the box from here.
        enemyBox = box;
        return nullptr;
    }
    MessageBoxCharacterDetail* enemyBox = nullptr;
};

TEST_P(CharacterDetailOpening, ShowsThePartsOfItsFlags) {
    const OpeningCase& c = GetParam();
    auto helper = c.open(*this);
    MessageBoxCharacterDetail* box = helper ? helper->MessageBox() : enemyBox;
    ASSERT_NE(box, nullptr);
    // Exactly one box may be open, so an opening that also raised an error or notice box fails
    // here.
    ASSERT_EQ(game::MessageBoxManager::Instance()->ActiveMessageBoxCount(), 1);
    EXPECT_EQ(static_cast<int>(box->CurrentViewFlags()), c.flags);
    EXPECT_EQ(PartsShown(box), c.flags);
    if (c.title) {
        EXPECT_EQ(box->Title(), c.title);
    }
    if (c.level) {
        EXPECT_EQ(LevelText(box), c.level);
    }
    EXPECT_TRUE(box->Cancelable());
    // The loading overlay shown while the content was built is gone.
    auto* loading = run->stacker->FindSceneController<game::LoadingSceneController>();
    // The overlay's controller must exist for the next check to mean anything: the overlay has to
    // be part of the run and hidden, not merely absent.
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->root->activeSelf());
}

// The expected numbers are sums of flag bits. Enemy's 5 is the Status | StrengthRate it passes to
// Reload. At the last step 251 loses 64 and becomes 187; a follower not to be levelled loses 64
// and 16 and gets 171; the fixed-level views have 171 plus 256, which is 427. Changing a flag's
// value means working all of these out again.
INSTANTIATE_TEST_SUITE_P(
    Openings, CharacterDetailOpening,
    testing::Values(
        // Follower 1 is owned at step 1 of 3, level 1.
        OpeningCase{"OwnedBelowTheLastStep", [](CharacterDetailOpening& t) {
                        return t.OpenFollowerFor(1, true);
                    }, 251, "ちびおに", "1"},
        OpeningCase{"OwnedAtTheLastStep", [](CharacterDetailOpening& t) {
                        // Follower 3 is opened while the owned row is the one set up through
                        // follower 1, so the level 12 on screen must come from that row. With plus
                        // 0 the text is just 12.
                        t.SetOwned(1, 12, 0, 3);
                        return t.OpenFollowerFor(3, true);
                    }, 187, nullptr, "12"},
        OpeningCase{"OwnedWithPlus", [](CharacterDetailOpening& t) {
                        // A plus above zero is appended to the level, giving 12+5.
                        t.SetOwned(4, 12, 5);
                        return t.OpenFollowerFor(4, true);
                    }, 251, nullptr, "12+5"},
        OpeningCase{"OwnedNotToBeLevelled", [](CharacterDetailOpening& t) {
                        return t.OpenFollowerFor(4, false);
                    }, 171, nullptr, "1"},
        // Follower 10's line is not owned.
        OpeningCase{"NotOwned", [](CharacterDetailOpening& t) {
                        // Levelling is asked for, yet with no owned row the box falls back to the
                        // fixed-level view: the same flags and level as the catalogue case below.
                        return t.OpenFollowerFor(10, true);
                    }, 427, nullptr, "30"},
        OpeningCase{"CatalogueOfAnOwnedFollower", [](CharacterDetailOpening& t) {
                        // The row is given level 7 and plus 2 so that it differs from the expected
                        // 30. If the catalogue view read the owned row, the level text would give
                        // it away.
                        t.SetOwned(1, 7, 2);
                        return t.OpenFixed(1);
                    }, 427, "ちびおに", "30"},
        OpeningCase{"Facility", [](CharacterDetailOpening& t) {
                        return t.OpenFacility(1);
                    }, 18, "本陣", "1"},
        OpeningCase{"Enemy", [](CharacterDetailOpening& t) {
                        return t.OpenEnemy();
                    }, 5, "いたずら小僧", nullptr}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

TEST_F(CharacterDetail, AnOwnedFollowerShowsItsOwnLevelRarityAndStatus) {
    SetOwned(4, 12, 5);
    auto helper = OpenFollower(4, true);
    MessageBoxCharacterDetail* box = Box(helper);
    std::shared_ptr<const Follower> follower = Follower::GetFromID(4);
    EXPECT_EQ(box->Message(), follower->description);
    EXPECT_EQ(RarityShown(box), static_cast<int>(follower->rarity));
    // The status uses level + plus.
    EXPECT_EQ(HpText(box), Hp(4, 17));
    EXPECT_EQ(box->powerUpButtonLabelText->text, "強化");
    // The cost is looked up at the bare level 12 while the status uses 17, so the plus strengthens
    // the follower without making the next level dearer.
    EXPECT_EQ(box->powerUpButtonSubLabelText->text,
              kExpTag + std::to_string(game::FollowerExperience::GetExperience(follower->follower_experience_group_id, 12)
                                           ->require_experience));
    EXPECT_TRUE(box->powerUpButton->interactable());
}

TEST_F(CharacterDetail, TheEnemyDetailShowsItsStrengthRateAndAttributeRow) {
    auto* manager = game::MessageBoxManager::Instance();
    auto* box = manager->Create<MessageBoxCharacterDetail>();
    MessageBoxCharacterDetail::ViewData data;
    data.StrengthRate = 120;
    data.StatusViewData = game::StatusView::ViewData(false);
    // One row is switched on and another off, so the checks below show that each setting reaches
    // its own row.
    data.StatusViewData.AttributesVisible = true;
    data.StatusViewData.DispatchCostVisible = false;
    box->Reload(data, Flags::Status | Flags::StrengthRate, 0);
    manager->Show(box);
    run->Step();
    EXPECT_EQ(box->strengthRateText->text, "120%");
    EXPECT_TRUE(Shown(box->statusView->attributeViewRoot.Get()));
    EXPECT_FALSE(Shown(box->statusView->dispatchCostViewRoot.Get()));
    // No tabs: the tab area stays hidden with its flag.
    EXPECT_TRUE(box->ActiveTabs().empty());
    EXPECT_FALSE(Shown(box->tribesViewRoot.Get()));
}

// ---- evolution-step tabs

TEST_F(CharacterDetail, ALineNotOwnedShowsOnlyTheFirstStepsThumbnail) {
    auto helper = OpenFollower(10, true);
    MessageBoxCharacterDetail* box = Box(helper);
    ASSERT_EQ(box->ActiveTabs().size(), 3u);
    const auto unknown = game::ThumbnailLoader::GetUnknownFollowerThumbnail();
    // Were this null, tabs with no icon at all would equal it and the checks on the second and
    // third tab would prove nothing.
    ASSERT_NE(unknown, nullptr);
    EXPECT_NE(TabIcon(box, 0), unknown);
    EXPECT_EQ(TabIcon(box, 1), unknown);
    EXPECT_EQ(TabIcon(box, 2), unknown);
    EXPECT_TRUE(box->ActiveTabs()[0]->Selected());
    EXPECT_EQ(box->Title(), Follower::GetFromID(10)->name);
}

TEST_F(CharacterDetail, ACatalogueViewAboveTheFirstStepOpensOnItsTabWithTheUnknownPortrait) {
    auto helper = NewHelper();
    std::vector<std::string> selected;
    // Subscribed before the content is set, because the switch to the opening tab raises this
    // event while the box is being prepared. Subscribing after Show would miss it.
    helper->OnSelectFollowerOnTribe += [&selected](std::shared_ptr<const Follower> f) { selected.push_back(f->name); };
    ASSERT_TRUE(RunToEnd(helper->SetFixedLevelFollowerData(Follower::GetFromID(11))));
    Show(helper);
    MessageBoxCharacterDetail* box = Box(helper);
    ASSERT_EQ(box->ActiveTabs().size(), 3u);
    EXPECT_TRUE(box->ActiveTabs()[1]->Selected());
    EXPECT_EQ(box->iconImage->sprite, game::ThumbnailLoader::GetUnknownFollowerThumbnail());
    // The opening switch ran once, for the same follower.
    EXPECT_EQ(selected, std::vector<std::string>{Follower::GetFromID(11)->name});
    // A later reload with that tab on runs nothing.
    ASSERT_TRUE(RunToEnd(helper->MessageBoxReload()));
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(CharacterDetail, TappingAStepTabShowsThatStepAndKeepsTheLevel) {
    SetOwned(1, 6, 0);
    auto helper = OpenFollower(1, true);
    MessageBoxCharacterDetail* box = Box(helper);
    std::vector<int> selected;
    // Subscribed after the box is open, so the list holds only the two taps: 2 for the second tab,
    // then 1 on the way back.
    helper->OnSelectFollowerOnTribe += [&selected](std::shared_ptr<const Follower> f) { selected.push_back(f->id); };
    const int rarity = RarityShown(box);

    ASSERT_TRUE(TapTab(box, 1));
    EXPECT_EQ(box->Title(), Follower::GetFromID(2)->name);
    EXPECT_EQ(box->Message(), Follower::GetFromID(2)->description);
    EXPECT_EQ(box->iconImage->sprite, game::ThumbnailLoader::GetUnknownFollowerThumbnail());
    // The shown step's own values are combined with the owned row's level: follower 2's HP at
    // level 6. Title, description and portrait follow the tab, while level and rarity stay as they
    // were before the tap.
    EXPECT_EQ(HpText(box), Hp(2, 6));
    EXPECT_EQ(LevelText(box), "6");
    EXPECT_EQ(RarityShown(box), rarity);
    EXPECT_EQ(helper->Follower()->id, 2);

    ASSERT_TRUE(TapTab(box, 0));
    EXPECT_EQ(box->Title(), Follower::GetFromID(1)->name);
    EXPECT_EQ(HpText(box), Hp(1, 6));
    EXPECT_EQ(selected, (std::vector<int>{2, 1}));
}

TEST_F(CharacterDetail, AFollowerWithoutAnEvolutionLineOpensAtTheFirstStep) {
    // A copy of a valid follower keeps every other column usable. Only the id, the name and the
    // tribe group change, and the new group is what leaves it without tabs.
    Follower loner = *Follower::GetFromID(1);
    loner.id = 900;
    loner.name = "はぐれもの";
    loner.follower_tribe_group_id = 99;
    ASSERT_TRUE(game::DatabaseAccess::Insert(loner));
    std::shared_ptr<const Follower> follower = Follower::GetFromID(900);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(MessageBoxCharacterDetailHelper::TribeIndexOf(*follower), 0);

    auto helper = OpenFollower(900, true);
    MessageBoxCharacterDetail* box = Box(helper);
    ASSERT_EQ(game::MessageBoxManager::Instance()->ActiveMessageBoxCount(), 1);
    EXPECT_EQ(box->Title(), "はぐれもの");
    // Id 900 has no owned row, so although levelling is asked for the box takes the not-owned
    // flags, 427, and level 30.
    EXPECT_EQ(static_cast<int>(box->CurrentViewFlags()), 427);
    EXPECT_EQ(LevelText(box), "30");
    EXPECT_TRUE(box->ActiveTabs().empty());
}

TEST_F(CharacterDetail, ShowingAFollowerClearsItsNewMark) {
    // The mark must be set at the start, or the last check would pass without anything having been
    // cleared. The check between filling and showing pins the moment: preparing a box that is
    // never shown leaves the mark alone.
    ASSERT_TRUE(OwnedRow(1).is_new);
    auto helper = NewHelper();
    ASSERT_TRUE(RunToEnd(helper->SetFollowerData(Follower::GetFromID(1), true)));
    EXPECT_TRUE(OwnedRow(1).is_new) << "cleared before the box was shown";
    Show(helper);
    EXPECT_FALSE(OwnedRow(1).is_new);
}

// ---- power-up

TEST_F(CharacterDetail, PowerUpSpendsExperienceLevelsUpAndJournalsTheWrite) {
    auto helper = OpenFollower(1, true);
    MessageBoxCharacterDetail* box = Box(helper);
    int powerUps = 0;
    helper->OnPowerUp += [&powerUps] { ++powerUps; };
    ASSERT_EQ(Experience(), 1000);
    ASSERT_EQ(box->powerUpButtonSubLabelText->text, kExpTag + "100");
    // Counted after the box is open, so whatever opening writes stays out of the differences
    // checked below.
    const size_t journal = JournalRows();

    ASSERT_TRUE(run->Press("強化"));
    EXPECT_EQ(OwnedRow(1).level, 2);
    // The price on the button is what gets spent: 1000 - 100 = 900 at level 1, then 900 - 165 =
    // 735 at level 2. Each press adds one journal row, although both the level and the experience
    // change.
    EXPECT_EQ(Experience(), 900);
    EXPECT_EQ(JournalRows(), journal + 1);
    EXPECT_EQ(LevelText(box), "2");
    EXPECT_EQ(HpText(box), Hp(1, 2));
    EXPECT_EQ(box->powerUpButtonSubLabelText->text, kExpTag + "165");
    EXPECT_TRUE(box->powerUpButton->interactable());
    EXPECT_EQ(powerUps, 1);
    EXPECT_EQ(test_support::OpenBoxes().size(), 1u);
    // The sparkle plays over the portrait.
    auto* effect = box->iconImage->GetComponentInChildren<game::PowerUpEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->particle->isPlaying());

    ASSERT_TRUE(run->Press("強化"));
    EXPECT_EQ(OwnedRow(1).level, 3);
    EXPECT_EQ(Experience(), 735);
    EXPECT_EQ(JournalRows(), journal + 2);
    EXPECT_EQ(powerUps, 2);
}

TEST_F(CharacterDetail, MissingExperienceShowsTheShopBoxAndWritesNothing) {
    // Less than the 100 that level 1 costs, so the press is refused.
    SetExperience(50);
    auto helper = OpenFollower(1, true);
    const size_t journal = JournalRows();
    int powerUps = 0;
    helper->OnPowerUp += [&powerUps] { ++powerUps; };
    std::vector<int> shopChecks;
    // Replaces the check made before moving to the shop. It counts the call and runs the action at
    // once; if the action were not run, the move to the shop would not go on.
    game::URLSchemeServices::Installed().ShopCheckTransitionable = [&shopChecks](std::function<void()> action) {
        shopChecks.push_back(1);
        action();
    };

    ASSERT_TRUE(run->Press("強化"));
    const std::vector<BoxView> boxes = test_support::OpenBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], BoxView(kExpMissing, {"ショップへ"}, "", true));
    EXPECT_EQ(OwnedRow(1).level, 1);
    EXPECT_EQ(Experience(), 50);
    EXPECT_EQ(JournalRows(), journal);
    // A refused press must not raise OnPowerUp, so listeners hear of completed power-ups only.
    EXPECT_EQ(powerUps, 0);

    // On the way to the shop both boxes close.
    ASSERT_TRUE(run->Press("ショップへ"));
    // The scene change takes a number of frames, so the run is stepped until an arrival is
    // recorded, within a limit, instead of being checked straight after the press.
    ASSERT_TRUE(run->RunUntil([] { return !test_support::Arrivals().empty(); }, {300}));
    EXPECT_EQ(test_support::Arrivals().front().scene, "Shop");
    EXPECT_EQ(shopChecks.size(), 1u);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
}

TEST_F(CharacterDetail, PowerUpStopsAtTheLimitWithItsBox) {
    const int maxLevel = game::FollowersMaxLevelAndPlus::GetMaxLevelAt(Follower::GetFromID(1)->rarity);
    // Guarantees that the starting level below, one under the maximum, is at least 1.
    ASSERT_GT(maxLevel, 1);
    SetOwned(1, maxLevel - 1, 0);
    // Plenty of experience, so that only the level limit can stop the power-up.
    SetExperience(99999);
    auto helper = OpenFollower(1, true);
    MessageBoxCharacterDetail* box = Box(helper);
    const size_t journal = JournalRows();

    ASSERT_TRUE(run->Press("強化"));
    EXPECT_EQ(OwnedRow(1).level, maxLevel);
    EXPECT_EQ(JournalRows(), journal + 1);
    // The press that reaches the limit still levels up and writes, and it opens the limit box
    // itself; no further press is needed. With no next level left, the cost reads 0.
    const std::vector<BoxView> boxes = test_support::OpenBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], BoxView(kLevelIsLimit, {}, "", true));
    EXPECT_EQ(LevelText(box), std::to_string(maxLevel));
    EXPECT_FALSE(box->powerUpButton->interactable());
    EXPECT_EQ(box->powerUpButtonSubLabelText->text, kExpTag + "0");

    // The disabled button does nothing; neither does the box opened at the limit.
    game::MessageBoxManager::Instance()->CancelForefront();
    run->Step();
    (void)run->driver.PressButton("強化");
    run->Step();
    EXPECT_EQ(OwnedRow(1).level, maxLevel);
    EXPECT_EQ(JournalRows(), journal + 1);
    EXPECT_EQ(test_support::OpenBoxes().size(), 1u);
    game::MessageBoxManager::Instance()->DismissAll();
    run->Step();

    // Opening afresh must work out the disabled state from the stored level, not only as the
    // result of a press. The earlier boxes were dismissed, so just this one is open.
    auto reopened = OpenFollower(1, true);
    EXPECT_FALSE(Box(reopened)->powerUpButton->interactable());
    EXPECT_EQ(Box(reopened)->powerUpButtonSubLabelText->text, kExpTag + "0");
}

TEST_F(CharacterDetail, AFacilityPowersUpToItsLimit) {
    const game::Facility facility = FacilityOf(1);
    const int maxLevel = game::UserFacility::GetMaxLevel();
    // The presses bring the facility to level 2 and the row is later set to one under the maximum,
    // so a maximum of at least 3 keeps that step from lowering the level.
    ASSERT_GT(maxLevel, 2);
    auto helper = NewHelper();
    helper->SetFacilityData(facility);
    Show(helper);
    MessageBoxCharacterDetail* box = Box(helper);
    EXPECT_EQ(box->Message(), facility.GetDescription());
    EXPECT_EQ(box->powerUpButtonSubLabelText->text, kExpTag + "500");
    const size_t journal = JournalRows();
    const std::int64_t exp = Experience();

    ASSERT_TRUE(run->Press("強化"));
    EXPECT_EQ(FacilityRow(1).level, 2);
    EXPECT_EQ(Experience(), exp - 500);
    // The facility rules write the level and the experience one after the other, each journaled.
    EXPECT_GT(JournalRows(), journal);
    EXPECT_EQ(LevelText(box), "2");
    // The next level costs 1000. The run starts with 1000 experience, as the follower's power-up
    // test asserts, so 500 is left and the next press is refused.
    EXPECT_EQ(box->powerUpButtonSubLabelText->text, kExpTag + "1000");

    // Too little experience for the next level.
    ASSERT_TRUE(run->Press("強化"));
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    EXPECT_EQ(test_support::OpenBoxes()[1], BoxView(kExpMissing, {"ショップへ"}, "", true));
    EXPECT_EQ(FacilityRow(1).level, 2);
    game::MessageBoxManager::Instance()->DismissAll();
    run->Step();

    // Read again after the power-up, so the update starts from the stored row. A new helper is
    // then filled, because the box opened before was built from the old level.
    game::UserFacility row = FacilityRow(1);
    row.level = maxLevel - 1;
    ASSERT_TRUE(game::DatabaseAccess::Update(row));
    SetExperience(9999999);
    auto atLimit = NewHelper();
    atLimit->SetFacilityData(facility);
    Show(atLimit);
    ASSERT_TRUE(run->Press("強化"));
    EXPECT_EQ(FacilityRow(1).level, maxLevel);
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    EXPECT_EQ(test_support::OpenBoxes()[1], BoxView(kLevelIsLimit, {}, "", true));
    EXPECT_FALSE(Box(atLimit)->powerUpButton->interactable());
}

// ---- the library

TEST_F(CharacterDetail, TheLibraryButtonLeavesForTheLibraryPageAndClosesEveryBox) {
    auto helper = OpenFollower(4, true);
    ASSERT_TRUE(run->Press("図鑑"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::Arrivals().empty(); }, {300}));
    const test_support::Arrival& arrival = test_support::Arrivals().front();
    EXPECT_EQ(arrival.scene, "LibraryDetail");
    ASSERT_NE(arrival.arguments, nullptr);
    EXPECT_EQ(arrival.arguments->GetInt("chara_id", 0), 4);
    EXPECT_TRUE(arrival.arguments->GetBool("is_follower", false));
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    // The library page is pushed over the management screen, which stays beneath it in the stack,
    // while the message boxes are all closed.
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Management", "LibraryDetail"}));
}

}  // namespace

namespace {

// ---- the evolution button

TEST_F(CharacterDetail, TheEvolutionButtonOpensTheEvolutionBoxOfTheOwnedLine) {
    std::vector<int> opened;
    std::function<void()> evolve;
    // Puts a recording function in place of the one that opens the evolution box. It notes the
    // owned follower, keeps the completion callback for the test to call, and returns no box,
    // which is why the count below stays at 1.
    game::MessageBoxCharacterDetailHelper::ShowEvolutionBox() =
        [&opened, &evolve](MessageBoxCharacterDetail* detailBox, game::UserFollower owned,
                           std::function<void()> onEvolution) -> engine::Task<engine::Ref<game::MessageBox>> {
        EXPECT_NE(detailBox, nullptr);
        opened.push_back(owned.follower_id);
        evolve = std::move(onEvolution);
        co_return nullptr;
    };
    auto helper = OpenFollower(1, true);
    int evolved = 0;
    helper->OnEvolved += [&evolved] { ++evolved; };

    ASSERT_TRUE(run->Press("進化"));
    ASSERT_TRUE(run->RunUntil([&opened] { return !opened.empty(); }, {30}));
    EXPECT_EQ(opened, std::vector<int>{1});
    // The detail box stays open under the evolution box.
    EXPECT_EQ(game::MessageBoxManager::Instance()->ActiveMessageBoxCount(), 1);
    // Calling an empty std::function throws, so the callback is checked first. Running it plays
    // the part of a finished evolution, which the helper must pass on through OnEvolved exactly
    // once.
    ASSERT_TRUE(evolve);
    evolve();
    EXPECT_EQ(evolved, 1);
}

}  // namespace
