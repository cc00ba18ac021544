#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/roster/MessageBoxCharacterDetail.h"

namespace game {

// Builds the character detail box of a follower or a facility from the records, answers its buttons
// and tells its owner about power-ups, evolutions and step changes. The one place where a follower
// or facility is powered up: a power-up levels it through the roster rules (UserFollower::LevelUp,
// UserFacility::LevelUp), which write it locally and journal it; nothing here calls the server.
//
// Every caller goes the same way:
//
//   auto helper = MessageBoxCharacterDetailHelper::Create();
//   helper->Initialize();                                    // the hidden box
//   co_await helper->SetFollowerData(follower, true);        // or SetFixedLevelFollowerData, SetFacilityData
//   helper->OnPowerUp += [...] { ... };                      // optional
//   MessageBoxManager::Instance()->Show(helper->MessageBox());
//
// The helper is shared: the box's callbacks hold it, so it lives as long as its owner or the box.
class MessageBoxCharacterDetailHelper : public std::enable_shared_from_this<MessageBoxCharacterDetailHelper> {
public:
    using ViewFlags = MessageBoxCharacterDetail::ViewFlags;

    // The named flag sets.
    static constexpr ViewFlags AcquiredEvolvableFollowerFlag = static_cast<ViewFlags>(251);
    static constexpr ViewFlags AcquiredNotEvolvableFollowerFlag = static_cast<ViewFlags>(187);
    static constexpr ViewFlags EnhancementNotPossibleFollwerFlag = static_cast<ViewFlags>(171);
    static constexpr ViewFlags UnacquiredFollowerFlag = static_cast<ViewFlags>(427);
    static constexpr ViewFlags FacilityViewFlag = static_cast<ViewFlags>(18);
    // The level at which a catalogue view shows a follower.
    static constexpr int NotPossessedFollowerLevel = 30;

    static constexpr const char* PowerUpButtonLabelTextKey = "PowerUpButtonLabel";
    static constexpr const char* LibraryDetailSceneName = "LibraryDetail";
    static constexpr const char* CharaIdArgument = "chara_id";
    static constexpr const char* IsFollowerArgument = "is_follower";

    // Makes and fills the evolution box of an owned follower, still hidden, with onEvolution called after
    // an evolution; the helper hides the loading overlay and then shows the box above the detail box.
    // None when no box could be made. Left empty, the evolution button does nothing.
    using EvolutionBoxOpener = std::function<engine::Task<engine::Ref<game::MessageBox>>(
        MessageBoxCharacterDetail* detailBox, UserFollower owned, std::function<void()> onEvolution)>;
    static EvolutionBoxOpener& ShowEvolutionBox();

    // Builds the follower's detail box without level-up and shows it above the boxes already open.
    static engine::Task<> ShowFollowerDetail(std::shared_ptr<const game::Follower> follower);
    // Builds the follower's catalogue view (SetFixedLevelFollowerData) and shows it above the boxes
    // already open.
    static engine::Task<> ShowFixedLevelFollowerDetail(std::shared_ptr<const game::Follower> follower);

    static std::shared_ptr<MessageBoxCharacterDetailHelper> Create() {
        return std::shared_ptr<MessageBoxCharacterDetailHelper>(new MessageBoxCharacterDetailHelper());
    }

    // Creates the hidden box and hooks its showing: a shown follower's line loses its new mark.
    void Initialize();
    // The follower's content with the flags of its owned state; the box reloaded. Shows the loading
    // overlay meanwhile.
    engine::Task<> SetFollowerData(std::shared_ptr<const Follower> follower, bool isPossibleToLevelUp);
    // The catalogue view at level 30 with the flags 427.
    engine::Task<> SetFixedLevelFollowerData(std::shared_ptr<const Follower> follower);
    // The facility's content; the box reloaded at once with the flags 18.
    void SetFacilityData(const Facility& facility);
    // Waits until no asset is loading, then reloads the box with the tab of the shown follower's step.
    engine::Task<> MessageBoxReload();

    const std::shared_ptr<const game::Follower>& Follower() const { return follower; }
    void SetFollower(std::shared_ptr<const game::Follower> value) { follower = std::move(value); }
    MessageBoxCharacterDetail* MessageBox() const { return messageBox.Get(); }
    const MessageBoxCharacterDetail::ViewData& ViewData() const { return viewData; }
    MessageBoxCharacterDetail::ViewData& ViewData() { return viewData; }
    void SetViewData(MessageBoxCharacterDetail::ViewData value) { viewData = std::move(value); }
    ViewFlags ViewFlag() const { return viewFlag; }
    void SetViewFlag(ViewFlags value) { viewFlag = value; }

    engine::Event<> OnPowerUp;
    engine::Event<> OnEvolved;
    engine::Event<std::shared_ptr<const game::Follower>> OnSelectFollowerOnTribe;

    // The flags SetFollowerData gives a follower: 427 when the line is not owned, 171 when it may not be
    // levelled here, else 251 below the line's last step and 187 at it.
    static ViewFlags FollowerFlags(const game::Follower& follower, bool isPossibleToLevelUp);
    // The status panel's data of a follower at a level (30 for a fixed level or a line not owned,
    // else the owned level + plus).
    static StatusView::ViewData FollowerStatusData(const game::Follower& follower, bool fixedLevel);
    // The index of the follower's step among the tabs of its line; a follower without a line is at
    // step 1, the first tab.
    static int TribeIndexOf(const game::Follower& follower);

private:
    // Builds the follower's box, as the catalogue view or without level-up, and shows it above the boxes open.
    static engine::Task<> ShowDetail(std::shared_ptr<const game::Follower> follower, bool fixedLevel);
    MessageBoxCharacterDetailHelper() = default;

    engine::Task<> BuildFollowerContent(ViewFlags flags, bool fixedLevel);
    void SwitchToStep(std::shared_ptr<const game::Follower> stepFollower, std::shared_ptr<engine::Sprite> iconSprite);
    void FollowerPowerUp();
    void FacilityPowerUp(const Facility& facility);
    void ShowEvolution();
    void JumpToLibrary();
    void DismissBox();
    static std::string PowerUpSubLabel(int requireExperience);
    void ShowLoading(bool shown);

    std::shared_ptr<const game::Follower> follower;
    engine::Ref<MessageBoxCharacterDetail> messageBox;
    MessageBoxCharacterDetail::ViewData viewData;
    ViewFlags viewFlag = AcquiredEvolvableFollowerFlag;
    bool fixedLevel = false;
};

}  // namespace game
