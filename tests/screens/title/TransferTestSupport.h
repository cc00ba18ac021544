// The account transfer and the data repair as two devices meet them: two data folders, one run at a time,
// both against the one test server.
#pragma once

#include <fstream>
#include <sstream>

#include "TitleTestSupport.h"
#include "data/Change.h"
#include "engine/CredentialStore.h"
#include "screens/title/RepairDataTitleState.h"
#include "screens/title/TransferBoxes.h"
#include "screens/title/TransferTitleState.h"

namespace title_tests {

inline const char* kTransferButton = "データ引き継ぎ";
inline const char* kRepairButton = "データ修復";

class TransferTest : public TitleTest {
protected:
    // The data folders of the two devices.
    TempFolder deviceA;
    TempFolder deviceB;

    void OnDevice(const TempFolder& device) { dataPath = device.Path(); }

    // After a return to the title (an error box's "タイトル"): the title alone, in Idle, no box open.
    bool RunUntilTitleIdleAgain() {
        return RunUntil([this] {
            return Screens() == std::vector<std::string>{"Title"} && run->Settled() && Title() &&
                   Title()->CurrentState() == States::Idle && OpenBoxes().empty();
        });
    }

    // Entering the game with no content versions: the version check's download box, its "開始", and the
    // download screen.
    bool RunUntilDownloadScreen() {
        if (!RunUntil([this] { return run->driver.FindButton("開始") != nullptr && run->Settled(); })) return false;
        if (!run->Press("開始")) return false;
        return RunUntilScreen("AssetDownload");
    }

    engine::CredentialStore& Credentials() { return Engine().Get<engine::CredentialStore>(); }

    template <class Box>
    static Box* TopBox() {
        auto* manager = game::MessageBoxManager::Instance();
        for (int i = manager ? manager->ActiveMessageBoxCount() - 1 : -1; i >= 0; --i)
            if (auto* box = dynamic_cast<Box*>(manager->GetMessageBoxAtIndex(i))) return box;
        return nullptr;
    }

    // Taps the field and types into it, as the keyboard does.
    void TypeInto(game::MessageBoxTransferInputField* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(run->driver.Press(field->input->gameObject())) << "the field took no tap";
        Step();
        field->input->TypeText(text);
        Step();
    }

    // The player's status row, changed locally as play changes it (one journal row).
    void SpendFreeGems(int freeGem) {
        auto status = game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().front();
        status.free_gem = freeGem;
        ASSERT_TRUE(game::DatabaseAccess::Update(status));
    }
    static int FreeGems() {
        auto rows = game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList();
        return rows.empty() ? -1 : rows.front().free_gem;
    }
    static std::string ReferenceCode() {
        auto rows = game::DatabaseAccess::SelectFrom<game::User>().ToList();
        return rows.empty() ? std::string() : rows.front().reference_code;
    }
    static int JournalRows() { return game::DatabaseAccess::SelectFrom<game::Change>().Count(); }

    static std::string FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The paths of the requests the server has seen since the log was cleared, in order.
    static std::vector<std::string> RequestPaths() {
        std::vector<std::string> paths;
        const ojson log = Admin("GET", "/requests");
        for (const auto& request : log["requests"]) paths.push_back(request["path"].get<std::string>());
        return paths;
    }

    // A "/user_data" answer the server would give, with these tables and server operations.
    static std::string UserDataEnvelope(const ojson& tables, const ojson& operations = ojson::array()) {
        ojson versions = Admin("GET", "/versions");
        ojson envelope = ojson::object();
        envelope["response_code"] = 1;
        for (const char* key : {"latest_client_version", "force_update_client_version",
                                "latest_master_data_bundle_version_code", "force_update_master_data_bundle_version_code",
                                "latest_asset_bundle_version_code", "force_update_asset_bundle_version_code"})
            envelope[key] = versions[key];
        envelope["server_time"] = "2026-05-01T12:00:00+09:00";
        envelope["user_data_update_operations"] = operations;
        envelope["error_message"] = "";
        envelope["response_data"] = ojson{{"tables", tables}};
        return envelope.dump();
    }
};

}  // namespace title_tests
