#pragma once
// The box that explains a stage's hint: a title, a subtitle, the hint text and a scrolling list of
// recommended followers, each with its thumbnail, name, description and an owned / not-owned badge. A
// tap on a thumbnail opens the follower's detail box (the catalogue view for a follower the player
// does not own, the owned follower without its power-up, evolution and library buttons otherwise).
//
//   auto* box = MessageBoxManager::Instance()->Create<MessageBoxStageHintFollower>();
//   box->SetHintMessage(text);
//   box->AddFollower(follower, userFollower);   // as often as needed, before the show
//   MessageBoxManager::Instance()->Show(box);
//
// The scrolling area grows with its list up to maxContentHeight, past which the list scrolls.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace engine {
class GameObject;
}

namespace game {

// One follower of the list.
class StageHintFollowerView : public ComponentBase {
    ENGINE_COMPONENT(StageHintFollowerView)

public:
    static constexpr const char* HaveText = "所持！";
    static constexpr const char* NotHaveText = "未所持";
    // The detail box of an owned follower: status, level, rarity and tribes only.
    static constexpr int OwnedDetailViewFlags = 43;

    engine::Ref<engine::Text> name, description;
    engine::Ref<engine::Image> thumbnailImage;
    engine::Ref<engine::Button> thumbnailButton;
    std::vector<engine::Ref<engine::Image>> badgeImages;
    engine::Ref<engine::Text> badgeText;
    engine::Color colorBadgeHave{0.85f, 0.25f, 0.2f, 1}, colorTextHave = engine::Color::white();
    engine::Color colorBadgeHaveTribe{0.9f, 0.6f, 0.2f, 1}, colorTextHaveTribe = engine::Color::white();
    engine::Color colorBadgeNotHave{0.45f, 0.45f, 0.45f, 1}, colorTextNotHave{0.9f, 0.9f, 0.9f, 1};

    std::shared_ptr<const Follower> RecordFollower;
    std::optional<UserFollower> RecordUserFollower;

    std::string Name() const { return name ? name->text : std::string(); }
    void SetName(std::string value) {
        if (name) name->SetText(std::move(value));
    }
    std::string Description() const { return description ? description->text : std::string(); }
    void SetDescription(std::string value) {
        if (description) description->SetText(std::move(value));
    }

    void Refresh();
    void OnClickEvent(bool isFixedLevel);

private:
    engine::Task<> ShowDetail(bool isFixedLevel);
    bool hooked = false;
};

class MessageBoxStageHintFollower : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxStageHintFollower)

public:
    static constexpr const char* TemplatePath = "resources:///MessageBox/Stage/MessageBoxStageHintFollower";

    engine::Ref<engine::Text> titleText, subTitleTextText, hintText;
    engine::Ref<StageHintFollowerView> cellTemplate;
    // The list's content: a column whose top and bottom padding count in the height.
    engine::Ref<engine::GameObject> scrollContent;
    // The scrolling area, with a layout element whose preferred height follows it.
    engine::Ref<engine::GameObject> groupContent;
    engine::Ref<engine::GameObject> windowContent;
    float maxContentHeight = 600;

    std::string Title() const { return titleText ? titleText->text : std::string(); }
    void SetTitle(std::string value) {
        if (titleText) titleText->SetText(std::move(value));
    }
    std::string SubTitle() const { return subTitleTextText ? subTitleTextText->text : std::string(); }
    void SetSubTitle(std::string value) {
        if (subTitleTextText) subTitleTextText->SetText(std::move(value));
    }
    std::string HintMessage() const { return hintText ? hintText->text : std::string(); }
    void SetHintMessage(std::string value) {
        if (hintText) hintText->SetText(std::move(value));
    }

    void AddFollower(int followerID);
    void AddFollower(std::shared_ptr<const Follower> follower, std::optional<UserFollower> userFollower);

    void Created() override;
    void Show() override;

    const std::vector<engine::Ref<StageHintFollowerView>>& FollowerList() const { return followerList; }
    // Assets loaded for this box (one reference each), given back when the box goes away.
    void HoldLoadedAssets(std::vector<std::string> uris);

private:
    StageHintFollowerView* AddCell(int followerID);
    void ReleaseLoadedAssets();

    std::vector<engine::Ref<StageHintFollowerView>> followerList;
    std::vector<std::string> loadedAssetURIs;
};

}  // namespace game
