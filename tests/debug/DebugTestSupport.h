#pragma once
// What the debug menu's tests run on: the application with an account on the test server, the
// sample content's master tables, the boxes and the overlays over a stand-in home screen, and the
// debugger made as a developer build makes it. The menu is driven as a developer uses it: taps on
// the hidden trigger, on cells and on the execute button, typing into the fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentImport.h"
#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "debug/DebugActionPane.h"
#include "debug/DebugListCell.h"
#include "debug/DebugMenu.h"
#include "debug/DebugMessagePane.h"
#include "debug/Debugger.h"
#include "engine/CredentialStore.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "framework/OverlayScenes.h"
#include "support/AppServerTest.h"
#include "support/ScreenTest.h"
#include "ui/MessageBoxScene.h"

namespace debugtest {

using game::Debugging::DebugActionPane;
using game::Debugging::Debugger;

class DebugRun : public test_support::AppServerTest {
public:
    static constexpr const char* TriggerPath = "Debugger/DebugTrigger";

    void SetUp() override {
        AppServerTest::SetUp();
        StartApp();
        run->InitializeAPI(Base());
        ASSERT_TRUE(run->CreateAccount("debug"));
        game::UserPlayingStatus::ReselectShared();
        debugger = Debugger::LoadDebugger();
        ASSERT_NE(debugger, nullptr);
        Step();
    }

    // A run on the test's data folder: the database with the sample's master tables, the stacker over
    // the stand-in home screen, the API pointed at the test server, the debugger's template known.
    void StartApp() {
        BeginRun();
        game::DatabaseAccess::Open();
        ASSERT_TRUE(game::DatabaseAccess::IsOpen());
        game::ContentImport::ImportMasterTables(std::string(CLIENT_SOURCE_DIR) + "/content");
        Engine().Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        test_support::RegisterStandIn("Home");
        test_support::UseShippedStackSettings(Engine(), run->settings, {"MessageBox", "Transition", "Loading"});
        Debugger::Register();
        ASSERT_TRUE(run->StartWithAPI("Home"));
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
    }

    // Taps the hidden trigger `count` times, one frame apart (each tap takes two frames).
    void TapTrigger(int count = Debugger::TriggerClickCount) {
        engine::GameObject* trigger = run->driver.Find(TriggerPath);
        ASSERT_NE(trigger, nullptr);
        for (int i = 0; i < count; ++i) ASSERT_TRUE(run->driver.Press(trigger)) << "tap " << i;
    }
    bool MenuOpen() const { return debugger->menu && debugger->menu->IsOpen(); }
    // The titles of the open columns, first column first.
    std::vector<std::string> Columns() const {
        std::vector<std::string> titles;
        for (const auto& holder : debugger->menu->paneHolders)
            if (holder) titles.push_back(holder->Title());
        return titles;
    }
    // The labels of the cells of column `index`, in order.
    std::vector<std::string> Cells(size_t index) const;

    // Opens the menu and walks its cells: section, then action.
    void Open(const std::vector<std::string>& path) {
        TapTrigger();
        ASSERT_TRUE(MenuOpen());
        for (const std::string& label : path) Choose(label);
    }
    void Choose(const std::string& label) { ASSERT_TRUE(run->Press(label)) << label; }

    // The action form of the last column.
    DebugActionPane* Form() const {
        if (debugger->menu->paneHolders.empty()) return nullptr;
        auto* holder = debugger->menu->paneHolders.back().Get();
        return holder ? holder->GetComponentInChildren<DebugActionPane>() : nullptr;
    }
    game::Debugging::DebugMessagePane* MessagePane() const {
        if (debugger->menu->paneHolders.empty()) return nullptr;
        auto* holder = debugger->menu->paneHolders.back().Get();
        return holder ? holder->GetComponentInChildren<game::Debugging::DebugMessagePane>() : nullptr;
    }
    // Replaces the text of the form's field `title` as a keyboard would: a tap, erasing, typing.
    void Type(const std::string& title, const std::string& text) {
        DebugActionPane* form = Form();
        ASSERT_NE(form, nullptr);
        engine::InputField* input = nullptr;
        for (const auto& [id, field] : form->valueFields)
            if (field && field->Title() == title) input = field->inputField.Get();
        ASSERT_NE(input, nullptr) << "no field " << title;
        ASSERT_TRUE(run->driver.Press(input->gameObject()));
        while (!input->text().empty()) input->Backspace();
        input->TypeText(text);
        input->EndEdit();
        Step();
    }
    // Taps "実行" and steps until the status is no longer "処理中..." (or `frames` have passed).
    std::string Execute(int frames = 600) {
        EXPECT_TRUE(run->Press("実行"));
        return WaitForStatus(frames);
    }
    // Steps until the form's status is no longer "処理中..."; the status then.
    std::string WaitForStatus(int frames = 600) {
        DebugActionPane* form = Form();
        if (!form) return "(no form)";
        engine::Ref<DebugActionPane> ref(form);
        run->RunUntil([ref] { return !ref || ref->NotificationText() != Debugger::Processing; }, {frames});
        return ref ? ref->NotificationText() : "(form closed)";
    }
    bool StatusIsError() const { return Form() && Form()->NotificationIsError(); }

    Debugger* debugger = nullptr;
};

inline std::vector<std::string> DebugRun::Cells(size_t index) const {
    std::vector<std::string> labels;
    if (index >= debugger->menu->paneHolders.size()) return labels;
    auto* holder = debugger->menu->paneHolders[index].Get();
    for (auto* cell : holder->GetComponentsInChildren<game::Debugging::DebugListCell>())
        labels.push_back(cell->Label());
    return labels;
}

}  // namespace debugtest
