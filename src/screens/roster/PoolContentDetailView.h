#pragma once
// The detail panel of the follower stock pool, over a blurred picture of the screen: the tapped
// figure's rarity, name and description, one figure per unit of the batch, the batch switch with its
// caption (only for a row of more than one unit), and the buttons that convert or use the batch and
// open the character detail dialog. A batch is up to ten units with the switch on, one without.
//
// Guards: a panel opened on an empty row closes at once; a use never goes past the follower's
// maximum plus (the rest stays in the stock and a box says so), and a follower at its maximum plus
// is not used at all (the box offers the conversion instead); a conversion never takes more units
// than the row holds. A use or conversion whose write is refused leaves the units in the stock and
// on screen, and says nothing of a plus limit.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/roster/PoolContent.h"
#include "screens/roster/RarityTexts.h"

namespace game {

class PoolContentDetailView : public ComponentBase {
    ENGINE_COMPONENT(PoolContentDetailView)

    static constexpr const char* TranslateConfirmLabel = "変換する";

    // Set in the scene.
    engine::Ref<engine::RawImage> background;
    engine::Ref<RarityTexts> rarityTexts;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Toggle> synthesisCheck;
    engine::Ref<engine::Text> synthesisText;
    // Holds the figures of the batch; the first is the one that is cloned.
    engine::Ref<engine::GameObject> skeletonParent;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> translateButton;
    engine::Ref<engine::Text> translateButtonText;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::Button> followerDetailButton;

    engine::Event<> onOpened;
    engine::Event<> onClosed;

    void Initialize();
    void SetData(PoolContent* content);
    void Close();

    bool Visible() const;
    bool IsInvalid() const;
    int GetSynthesisContentQuantity() const;
    int CalculateSaleExp() const;
    int CalculateSaleVipPoint() const;
    PoolContent* Content() const { return poolContent.Get(); }
    // Releases every skeleton the panel asked for (one reference per request).
    void ReleaseSkeletons();
    // The figures of the batch that are shown.
    int ShownFigureCount() const;

    // The text of an amount of experience with, when there are any, the VIP points on a line below.
    static std::string RewardText(long long exp, long long vipPoint);

private:
    void SetSkeletonGraphics();
    void SetTranslateButtonText();
    void OnSynthesisCheckValueChanged(bool value);
    void ShowCheckTranslateMessageBox();
    void TranslateToExp();
    void Use();
    engine::Task<> ShowFollowerDetail();
    // The figure's SetData with its own data, then the panel's Close.
    void RefreshContentAndClose();
    const UserStockContent* Row() const;

    engine::Ref<PoolContent> poolContent;
    std::shared_ptr<engine::RenderTexture> backgroundTexture;
    // Counts the panel's skeleton requests: an answer to an older one is dropped.
    int skeletonRequest = 0;
    std::vector<std::string> requestedSkeletons;
    engine::TaskHandle followerDetail;
};

}  // namespace game
