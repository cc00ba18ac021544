// The enemy lists' filter button and dialog, placed on a stand-in list screen over the sample content:
// the dialog offers the attribute kinds of the enemies the player has met, one at a time, and applies
// only what was changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagementTestSupport.h"
#include "framework/SceneBuilder.h"
#include "screens/roster/FollowerFilterUI.h"
#include "screens/roster/MessageBoxEnemyFilterDetail.h"

namespace {

using Kind = game::EnemyFilterSettings::NormalAddEnemyAttributeType;

class EnemyFilterDialog : public managementtest::ManagementRun {
protected:
    void SetUp() override {
        ManagementRun::SetUp();
        // Met: one enemy without attribute, a Gorgeous and a Heaven one.
        for (int enemy : {101, 103, 105})
            managementtest::Sql("INSERT INTO UserEnemyLibrary (enemy_id) VALUES (" + std::to_string(enemy) + ")");
        engine::GameObject* screen = run->driver.Find("Home");
        ASSERT_NE(screen, nullptr);
        engine::GameObject* button = engine::GameObject::CreateUI("EnemyFilter", screen->transform(), {0.5f, 1}, {0.5f, 1},
                                                                  {0.5f, 0.5f}, {0, -300}, {300, 100});
        button->SetActive(false);  // wired first, as a scene file does, then woken
        filter = button->AddComponent<game::EnemyFilterUI>();
        filter->filterBtn = game::SceneBuilder::AddLabeledButton(button, game::palette::kButtonColor, "");
        filter->stateLbl = button->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
        filter->filterEnableDisp = "ON";
        filter->filterDisableDisp = "OFF";
        settings = std::make_shared<game::EnemyFilterSettings>();
        settings->OnChanged += [this] { ++changes; };
        filter->Initialize(settings);
        button->SetActive(true);
        run->Step();
    }

    game::MessageBoxEnemyFilterDetail* OpenDialog() {
        if (!Tap(filter->gameObject(), "the filter button")) return nullptr;
        RunUntilBox([this] { return OpenBox<game::MessageBoxEnemyFilterDetail>() != nullptr; });
        run->Step(2);
        return OpenBox<game::MessageBoxEnemyFilterDetail>();
    }
    [[nodiscard]] testing::AssertionResult Press(engine::Button* button, const std::string& what) {
        if (auto r = Tap(button->gameObject(), what); !r) return r;
        if (!run->RunUntil([this] { return OpenBox<game::MessageBoxEnemyFilterDetail>() == nullptr; }, {300}))
            return testing::AssertionFailure() << "the dialog stayed open";
        return testing::AssertionSuccess();
    }
    engine::GameObject* Item(game::MessageBoxEnemyFilterDetail* box, int value) {
        for (auto& item : box->attributeUIItemList)
            if (item->TypeNum() == value) return item->gameObject();
        return nullptr;
    }

    game::EnemyFilterUI* filter = nullptr;
    std::shared_ptr<game::EnemyFilterSettings> settings;
    int changes = 0;
};

TEST_F(EnemyFilterDialog, OffersTheMetKindsOneAtATimeAndAppliesOnlyAChange) {
    EXPECT_EQ(filter->stateLbl->text, "OFF");
    game::MessageBoxEnemyFilterDetail* box = OpenDialog();
    ASSERT_NE(box, nullptr);
    std::vector<int> offered;
    std::vector<std::string> names;
    for (auto& item : box->attributeUIItemList) {
        offered.push_back(item->TypeNum());
        names.push_back(item->itemNameLbl->text);
    }
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(names.front(), "ノーマル");

    ASSERT_TRUE(Tap(Item(box, 1), "Gorgeous"));
    ASSERT_TRUE(Tap(Item(box, 3), "Heaven"));
    ASSERT_TRUE(Press(box->okBtn.Get(), "OK"));
    EXPECT_EQ(settings->GetEnabledAttributeTypes(), (std::vector<Kind>{Kind::Heaven})) << "the kinds are not exclusive";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(filter->stateLbl->text, "ON");

    // Opened on the filter in force; OK untouched raises nothing.
    box = OpenDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Item(box, 3)->GetComponent<engine::Toggle>()->isOn());
    ASSERT_TRUE(Press(box->okBtn.Get(), "OK"));
    EXPECT_EQ(changes, 1);

    // Clear, then cancel: kept. Clear, then OK: empty, one change, the label back.
    box = OpenDialog();
    ASSERT_TRUE(Tap(box->clearBtn->gameObject(), "Clear"));
    ASSERT_TRUE(Press(box->frameCancelButton.Get(), "cancel"));
    EXPECT_EQ(settings->GetEnabledAttributeTypes(), (std::vector<Kind>{Kind::Heaven}));
    box = OpenDialog();
    ASSERT_TRUE(Tap(box->clearBtn->gameObject(), "Clear"));
    ASSERT_TRUE(Press(box->okBtn.Get(), "OK"));
    EXPECT_FALSE(settings->IsFilterEnable());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(filter->stateLbl->text, "OFF");
}

}  // namespace
