// The master-data part of the download: files fetched with the master-data cookie, tables emptied and
// refilled one statement per frame, the version stored only once everything is written.
#include <algorithm>
#include <regex>

#include "DownloadTestSupport.h"
#include "data/MasterCharacters.h"
#include "data/MasterGacha.h"
#include "data/UserTables.h"
#include "engine/Regex.h"
#include "framework/TargetFrameRate.h"

namespace download_tests {
namespace {

using game::DatabaseAccess;

template <class T>
int Rows() {
    return DatabaseAccess::SelectFrom<T>().Count();
}

class MasterDataDownload : public DownloadTest {
protected:
    // Master data and bundles at version 1 are installed; the server's latest master data is version 2,
    // in which the named tables changed.
    void ChangeTables(const std::vector<std::string>& tables) {
        Installed(1, 1);
        Admin("POST", "/versions",
              {{"latest_master_data_bundle_version_code", 2}, {"master_data_tables", tables}});
        CreateAccount();
    }
};

TEST_F(MasterDataDownload, RefillsTheChangedTablesOneStatementPerFrameAndStoresTheVersion) {
    // Stale rows that the new version no longer has.
    game::Item staleItem;
    staleItem.id = 999;
    staleItem.name = "古い道具";
    game::Mission staleMission;
    staleMission.id = 999;
    game::HomeCharacterMessage staleMessage;
    staleMessage.id = 999;
    DatabaseAccess::RunInTransaction([&] {
        DatabaseAccess::Insert(staleItem);
        DatabaseAccess::Insert(staleMission);
        DatabaseAccess::Insert(staleMessage);
    });
    ASSERT_EQ(Rows<game::Item>() + Rows<game::Mission>() + Rows<game::HomeCharacterMessage>(), 3);
    ChangeTables({"Item", "Mission", "HomeCharacterMessage"});
    const int items = static_cast<int>(ContentRows("Item").size());
    const int missions = static_cast<int>(ContentRows("Mission").size());
    const int messages = static_cast<int>(ContentRows("HomeCharacterMessage").size());

    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;

    // Watch the three tables, the indicator and the frame rate every frame.
    struct Frame {
        int items, missions, messages;
        std::string label;
        int fps;
    };
    std::vector<Frame> frames;
    auto watch = [&] {
        if (Controller())
            frames.push_back({Rows<game::Item>(), Rows<game::Mission>(), Rows<game::HomeCharacterMessage>(), Label(),
                              Engine().targetFrameRate()});
    };
    ASSERT_TRUE(RunUntil([this] { return !Arrivals().empty(); }, 30, watch));
    ASSERT_TRUE(RunUntilScreen("Home"));

    // Every new row is there with the escapes of the file undone; the stale row is gone.
    std::vector<game::Item> rows = DatabaseAccess::SelectFrom<game::Item>().ToList();
    ASSERT_EQ(static_cast<int>(rows.size()), items);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const game::Item& r) { return r.id == 999; }));
    for (const auto& expected : ContentRows("Item")) {
        auto found = std::find_if(rows.begin(), rows.end(), [&](const game::Item& r) { return r.id == expected["id"]; });
        ASSERT_NE(found, rows.end());
        EXPECT_EQ(found->name, expected["name"].get<std::string>());
        EXPECT_EQ(found->description, expected["description"].get<std::string>());
    }
    EXPECT_EQ(Rows<game::Mission>(), missions);
    EXPECT_EQ(Rows<game::HomeCharacterMessage>(), messages);
    EXPECT_EQ(InstalledMasterData(), 2);
    // No bundle list came: the bundle version is left as it was.
    EXPECT_EQ(InstalledAssetBundles(), 1);
    // The missions were rebuilt on the new tables.
    ASSERT_TRUE(game::MissionManager::MissionRecords());
    EXPECT_EQ(static_cast<int>(game::MissionManager::MissionRecords()->size()), missions);

    // Pacing: all three tables are emptied, one per frame, before the first row is written; then one row
    // a frame. The database is written at 60 frames per second, the home screen comes at 30.
    ASSERT_FALSE(frames.empty());
    size_t firstEmpty = 0;
    while (firstEmpty < frames.size() && frames[firstEmpty].items + frames[firstEmpty].missions +
                                                 frames[firstEmpty].messages > 0)
        ++firstEmpty;
    ASSERT_LT(firstEmpty, frames.size()) << "the tables were never all empty at once";
    int deleteFrames = 0;
    for (size_t i = 1; i <= firstEmpty; ++i) {
        const Frame &a = frames[i - 1], &b = frames[i];
        int emptied = (a.items && !b.items) + (a.missions && !b.missions) + (a.messages && !b.messages);
        EXPECT_LE(emptied, 1) << "frame " << i;
        deleteFrames += emptied;
        EXPECT_TRUE(b.items <= a.items && b.missions <= a.missions && b.messages <= a.messages) << "frame " << i;
    }
    EXPECT_EQ(deleteFrames, 3);
    int insertFrames = 0;
    for (size_t i = firstEmpty + 1; i < frames.size(); ++i) {
        const Frame &a = frames[i - 1], &b = frames[i];
        int written = (b.items - a.items) + (b.missions - a.missions) + (b.messages - a.messages);
        EXPECT_TRUE(written == 0 || written == 1) << "frame " << i << " wrote " << written;
        insertFrames += written;
        if (written) {
            EXPECT_EQ(b.fps, 60) << "frame " << i;
        }
    }
    EXPECT_EQ(insertFrames, items + missions + messages);
    EXPECT_EQ(Engine().targetFrameRate(), 30);

    // The indicator: 9 units (three files, each fetched, emptied and refilled); two thirds once the
    // tables are empty, never falling, whole at the end.
    std::regex percent(R"(\d+\.\d\d %)");
    double last = -1;
    for (const Frame& frame : frames) {
        ASSERT_TRUE(std::regex_match(frame.label, percent)) << frame.label;
        double value = std::stod(frame.label);
        EXPECT_GE(value, last);
        last = value;
    }
    EXPECT_EQ(frames[firstEmpty + 1].label, "66.67 %");
    EXPECT_EQ(frames.back().label, "100.00 %");
}

}  // namespace
}  // namespace download_tests
