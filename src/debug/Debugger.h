#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/DebugActionPane.h"
#include "debug/DebugLogReceiver.h"
#include "debug/DebugMenu.h"
#include "debug/DebugTrigger.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/WebRequest.h"
#include "framework/ComponentBase.h"
#include "net/Endpoints.h"

namespace game {
class ServerConfig;
class UserCreator;
}  // namespace game

namespace game::Debugging {

// The developer's debug menu, on an object of its own that survives scene loads. A hidden trigger
// opens it; its first column lists the sections:
//   A  the user's page: masked credentials, versions, hosts, device, the last warnings (masked).
//   B  server work: B01 a new account on a fresh database, B02 the master data reloaded from the
//      server, B03 the next batch of the change journal uploaded.
//   C  direct edits of the local data (DebuggerDatabaseEdits.cpp).
//   D  the server environment switched to one of the build's presets.
//   E  the time scale; F the diagnostics console; G three settings reset or set.
//
// Each action's form runs its body on the execute button: "処理中...", the work, then "処理成功"
// for three seconds or a red failure text. What the body guards against:
// - a failure of the work (a throw) ends in a red text and the log, never a frozen "処理中...";
// - a write the data layer did not do (a locked database) ends in red, never in "処理成功";
// - B02 ends in red when the server lists no bundle or a download fails, and refills the tables
//   in one transaction (only master tables named by the registry) and compacts after the commit; a
//   row with malformed escapes or a text in a column of numbers rolls the whole refill back, in red;
// - B03 runs one upload at a time: a tap while one is on its way sends nothing more;
// - D leaves no credential of the former environment's account behind (the new environment gets
//   its own account with B01), and refuses, in red and changing nothing, a preset whose hosts the
//   build does not give.
// Server requests finish in callbacks, possibly after their form has closed; the final status then
// has no pane and is dropped.
//
// Only developer builds have this class (CLIENT_DEBUG_TOOLS).
class Debugger : public ComponentBase {
    ENGINE_COMPONENT(Debugger)

    Debugger() = default;
    Debugger(const Debugger& other) : ComponentBase(other), trigger(other.trigger), menu(other.menu) {}
    ~Debugger() override;

    static constexpr const char* TemplatePath = "resources:///Prefabs/Unreleased/Debugger";
    static constexpr const char* ObjectName = "Debugger";
    static constexpr const char* MenuTitle = "デバッグメニュー";
    static constexpr const char* CloseLabel = "終了";
    static constexpr const char* Processing = "処理中...";
    static constexpr const char* Succeeded = "処理成功";
    static constexpr const char* NoneLogged = "*** なし ***";
    // Failure texts of the edits.
    static constexpr const char* InvalidStep = "無効なstep";
    static constexpr const char* InvalidFacilityId = "無効なfacility_id";
    static constexpr const char* InvalidStageMapScheduleId = "無効なstage_map_schedule_id";
    static constexpr const char* InvalidItemId = "無効なitem_id";
    // Failure texts where the work gives none.
    static constexpr const char* NoBundles = "No master-data bundle was listed: nothing was reloaded";
    static constexpr const char* DownloadFailed = "A master-data download failed: nothing was reloaded";
    static constexpr const char* NegativeTimeScale = "time_scale must be 0 or more";
    static constexpr const char* PresetWithoutHosts = "This build gives no hosts for the environment: nothing was switched";

    engine::Ref<DebugTrigger> trigger;
    engine::Ref<DebugMenu> menu;
    std::shared_ptr<DebugLogReceiver> logReceiver;

    // Creates the debugger from its template, once: later calls return the one there is.
    static Debugger* LoadDebugger();
    // The debugger there is, or null.
    static Debugger* Instance();
    // Registers the template (TemplatePath).
    static void Register();
    // The template: the trigger at the middle of the top edge (five taps), the menu over the whole screen
    // with its columns side by side, and one template of each pane kind.
    static engine::GameObject* BuildTemplate();
    static constexpr int TriggerClickCount = 5;

    // Opens the menu with its first column.
    void OnTrigger();

    void DebugActionA();
    void DebugActionB();
    void DebugActionB01();
    void DebugActionB02();
    void DebugActionB03();
    void DebugActionC();
    void DebugActionC01();
    void DebugActionC02();
    void DebugActionC03();
    void DebugActionC04();
    void DebugActionC05();
    void DebugActionC06();
    void DebugActionC07();
    void DebugActionC08();
    void DebugActionC09();
    void DebugActionC10();
    void DebugActionC11();
    void DebugActionC12();
    void DebugActionC13();
    void DebugActionC14();
    void DebugActionC15();
    void DebugActionD();
    void DebugActionD0X(const std::string& title, const ServerConfig& serverConfig);
    void DebugActionE();
    void DebugActionF();
    void DebugActionG();
    void DebugActionG01();
    void DebugActionG02();
    void DebugActionG03();

    // The text of section A.
    std::string UserInformation() const;
    // Every character but the last four replaced by '*'; four or fewer replaced entirely.
    static std::string MaskCredential(const std::string& value);

    // Downloads one bundle (with the signed cookie of the bundle list) and hands the finished request
    // to the callback.
    engine::Task<> DownloadMasterDataBundle(MasterDataBundleDifferenceAPI::MasterDataBundle bundle,
                                            std::function<void(const MasterDataBundleDifferenceAPI::MasterDataBundle&,
                                                               engine::WebRequest&)>
                                                callback);

    // The outcome of an action's work: none for success, else the red text; the empty text for work
    // that ends later, in a callback that shows its own status.
    using Outcome = std::optional<std::string>;

protected:
    void Start() override;

private:
    // Opens an action form in `column`: its description, its fields in id order (id, title,
    // default), and the body that the execute button runs in RunBody.
    struct Field {
        int id;
        const char* title;
        int defaultValue;
    };
    DebugActionPane* OpenForm(int column, const std::string& title, const std::string& description,
                              const std::vector<Field>& fields, std::function<Outcome(DebugActionPane&)> body,
                              bool quiet = false, bool writesDatabase = true);
    // The common frame of a body: "処理中...", the work, then "処理成功" or the red text. `quiet` bodies
    // show no "処理中..." first. A body that writes the database ends in the locked message while the
    // database is locked (its writes were skipped); one that only changes settings or the engine is
    // done whatever the database's state.
    static void RunBody(DebugActionPane& pane, const std::function<Outcome(DebugActionPane&)>& work, bool quiet = false,
                        bool writesDatabase = true);
    static void ShowSucceeded(const engine::Ref<DebugActionPane>& pane);
    static void ShowFailed(const engine::Ref<DebugActionPane>& pane, const std::string& text);

    // The master-data reload after the bundle list has come.
    void ReloadMasterData(engine::Ref<DebugActionPane> pane,
                          std::vector<MasterDataBundleDifferenceAPI::MasterDataBundle> bundles);

    std::shared_ptr<UserCreator> userCreator;
    // The Cookie header of the master-data downloads, from the last bundle list.
    std::string masterDataCookie;
    // The journal upload on its way; expired once it has ended or been dropped.
    std::weak_ptr<UserDataUpdateAPI::Request> upload;
    std::vector<engine::Ref<DebugActionPane>> uploadPanes;
};

}  // namespace game::Debugging
