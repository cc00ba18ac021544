/*
 * Shows one stock row in a panel and lets the player convert its units to experience or use them
 * on the follower. SetData stores the tapped figure in poolContent, and later steps reach the row
 * through that figure again, so amounts follow its current quantity. The batch switch drives
 * GetSynthesisContentQuantity, which decides both how many figures stand in the panel and which
 * reward the convert button names. A finished conversion or use ends in RefreshContentAndClose.
 * Initialize has to run once before SetData, because it connects the buttons and leaves the panel
 * hidden.
 */
#include "screens/roster/PoolContentDetailView.h"

#include <algorithm>
#include <vector>

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "data/DatabaseException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SkeletonPlayer.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "screens/roster/PoolSceneController.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/TextPictograph.h"

namespace game {

namespace {

// Takes the direct children in child order, whether active or not, so clones hidden by a smaller
// batch are found again and reused. A null parent gives an empty list.
std::vector<SkeletonPlayer*> Figures(engine::GameObject* parent) {
    std::vector<SkeletonPlayer*> figures;
    if (!parent) return figures;
    engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* player = t->GetChild(i)->gameObject()->GetComponent<SkeletonPlayer>()) figures.push_back(player);
    return figures;
}

void ShowOneButtonBox(const std::string& message) {
    if (auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(message)) {
        // The button is pressed long after this function has returned, so its callback holds a Ref
        // it can test instead of the bare pointer.
        engine::Ref<MessageBoxOneButton> ref(box);
        box->SetButton(MessageBoxButtonData(LocalizedText::GetText("Yes"), [ref] {
            if (ref)
                if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(ref.Get());
        }));
        MessageBoxManager::Instance()->Show(box);
    }
}

}  // namespace

// With 300 experience and 0 points the result is a single line; with 300 and 20 the points follow
// on a second line.
std::string PoolContentDetailView::RewardText(long long exp, long long vipPoint) {
    std::string text = TextPictographExtensions::ToPictographTag(TextPictograph::Exp) + std::to_string(exp);
    if (vipPoint > 0)
        text += "\n" + TextPictographExtensions::ToPictographTag(TextPictograph::VipPoint) + std::to_string(vipPoint);
    return text;
}

void PoolContentDetailView::Initialize() {
    // The handlers below may be called once the panel is gone, so each one tests this Ref before
    // it touches a member.
    engine::Ref<PoolContentDetailView> self(this);
    if (closeButton) closeButton->onClick += [self] {
        if (self) self->Close();
    };
    if (translateButton) translateButton->onClick += [self] {
        if (self) self->ShowCheckTranslateMessageBox();
    };
    if (useButton) useButton->onClick += [self] {
        if (self) self->Use();
    };
    if (synthesisCheck) {
        // Set before the handler is attached and without notification, so the panel starts with a
        // batch of one and no figures are built yet.
        synthesisCheck->SetIsOnWithoutNotify(false);
        synthesisCheck->onValueChanged += [self](bool value) {
            if (self) self->OnSynthesisCheckValueChanged(value);
        };
    }
    if (followerDetailButton) followerDetailButton->onClick += [self] {
        if (self) self->followerDetail = self->StartCoroutine(self->ShowFollowerDetail());
    };
    gameObject()->SetActive(false);
}

// ---- Derived values ----

bool PoolContentDetailView::Visible() const { return gameObject()->activeSelf(); }

// The pointer leads into the figure's own ContentData and is good only as long as the figure keeps
// that data, so callers fetch it anew instead of storing it.
const UserStockContent* PoolContentDetailView::Row() const {
    const PoolContent* content = poolContent.Get();
    return content && content->ContentData ? &content->ContentData->UserStockContent : nullptr;
}

bool PoolContentDetailView::IsInvalid() const {
    const UserStockContent* row = Row();
    return !row || row->quantity == 0;
}

// With the switch on and a maximum of ten, a row of 14 gives 10 and a row of 4 gives 4; with it
// off the answer is 1. That 1 also comes back for a row of zero units, which is why the methods
// that act on the batch ask IsInvalid first.
int PoolContentDetailView::GetSynthesisContentQuantity() const {
    const UserStockContent* row = Row();
    if (!row) return 0;
    if (synthesisCheck && synthesisCheck->isOn()) return std::min(row->quantity, PoolSceneController::SynthesisMaxCount);
    return 1;
}

// A batch of 4 units worth 50 each gives 200; without a row the result is 0.
int PoolContentDetailView::CalculateSaleExp() const {
    const UserStockContent* row = Row();
    return row ? GetSynthesisContentQuantity() * row->GetSaleExp() : 0;
}

int PoolContentDetailView::CalculateSaleVipPoint() const {
    const UserStockContent* row = Row();
    return row ? GetSynthesisContentQuantity() * row->GetSaleVipPoint() : 0;
}

// Looks at each figure's own active flag, so the count does not depend on whether the panel itself
// is visible.
int PoolContentDetailView::ShownFigureCount() const {
    int shown = 0;
    for (SkeletonPlayer* figure : Figures(skeletonParent.Get()))
        if (figure->gameObject()->activeSelf()) ++shown;
    return shown;
}

// ---- Opening and closing ----

void PoolContentDetailView::SetData(PoolContent* content) {
    // Stored before the check, because IsInvalid reads the row through poolContent.
    poolContent = content;
    // This catches a null figure, a figure without data and a row of zero units, so the
    // dereference of content below needs no test of its own. Close also raises onClosed here, even
    // though onOpened was not raised for this figure.
    if (IsInvalid()) {
        Close();
        return;
    }
    gameObject()->SetActive(true);
    const PoolContentData& data = *content->ContentData;
    // A row whose follower was not found still opens, with rarity 0 and empty texts.
    const int rarity = data.Follower ? static_cast<int>(data.Follower->rarity) : 0;
    if (rarityTexts) rarityTexts->Reload(rarity);
    if (nameText) nameText->text = data.Follower ? data.Follower->name : std::string();
    if (descriptionText) descriptionText->text = data.Follower ? data.Follower->description : std::string();
    const int quantity = data.UserStockContent.quantity;
    // With a single unit the batch would be the same on or off, so the switch and its caption are
    // hidden.
    if (synthesisCheck) synthesisCheck->gameObject()->SetActive(quantity > 1);
    if (synthesisText) {
        synthesisText->gameObject()->SetActive(quantity > 1);
        // With a maximum of ten, a row of 14 gets the text that names both 10 and 14, while a row
        // of 6 or of exactly 10 gets the plain one with its quantity.
        synthesisText->text = quantity > PoolSceneController::SynthesisMaxCount
                                  ? LocalizedText::GetTextFormat("SynthesisMessageExceededMax",
                                                                 PoolSceneController::SynthesisMaxCount, quantity)
                                  : LocalizedText::GetTextFormat("SynthesisMessage", quantity);
    }
    SetSkeletonGraphics();
    SetTranslateButtonText();
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        // The panel owns its copy of the picture. If it is opened again without a Close in
        // between, the earlier copy is released here before the pointer is overwritten.
        if (backgroundTexture) backgroundTexture->Release();
        backgroundTexture = capturer->CopyCapturedTexture();
    }
    // Without a picture the image object is switched off rather than drawn with no texture.
    if (background) {
        background->texture = backgroundTexture;
        background->gameObject()->SetActive(backgroundTexture != nullptr);
    }
    // Raised last, so listeners that ask Visible find the panel open and filled.
    onOpened.Invoke();
}

void PoolContentDetailView::Close() {
    // Hidden before onClosed is raised, because the controller's listener asks Visible to decide
    // on the back button.
    gameObject()->SetActive(false);
    // Changed without notification; otherwise OnSynthesisCheckValueChanged would request skeletons
    // for a panel that is closing.
    if (synthesisCheck) synthesisCheck->SetIsOnWithoutNotify(false);
    if (backgroundTexture) {
        // The image lets go of the texture before it is released, so it does not go on pointing at
        // a released one.
        if (background) background->texture.reset();
        backgroundTexture->Release();
        backgroundTexture.reset();
    }
    onClosed.Invoke();
}

// Clones figures until there are enough for the batch, then requests the skeleton and switches the
// figures in the answer. Clones are not destroyed: after a batch of 4 and then one of 1, four
// figures exist and one is shown.
void PoolContentDetailView::SetSkeletonGraphics() {
    if (IsInvalid()) return;
    const int n = GetSynthesisContentQuantity();
    engine::GameObject* parent = skeletonParent.Get();
    std::vector<SkeletonPlayer*> figures = Figures(parent);
    // There is nothing to clone from, and front() on an empty vector is undefined.
    if (figures.empty()) return;
    while (static_cast<int>(figures.size()) < n) {
        engine::GameObject* clone = engine::Instantiate(figures.front()->gameObject(), parent->transform());
        figures.push_back(clone->GetComponent<SkeletonPlayer>());
    }
    const std::shared_ptr<const Follower>& follower = poolContent->ContentData->Follower;
    if (!follower) return;
    // Turning the switch on and off quickly makes requests 1 and 2. If answer 1 arrives last, its
    // number no longer matches the counter, so it cannot bring back the larger batch.
    const int request = ++skeletonRequest;
    engine::Ref<PoolContentDetailView> self(this);
    std::string uri = CharacterAssetURI::GetSkeletonDataURI(follower->spine_path);
    // Recorded for each request, even one whose answer is dropped later, so the same URI may stand
    // here several times and is unloaded as often.
    requestedSkeletons.push_back(uri);
    Asset::LoadAsync<SkeletonDataResource>(
        uri,
        [self, request, n](SkeletonDataResource* resource) {
            if (!self || request != self->skeletonRequest || !resource || !resource->GetSkeletonData()) return;
            std::vector<SkeletonPlayer*> shown = Figures(self->skeletonParent.Get());
            for (size_t i = 0; i < shown.size(); ++i) {
                // For a batch of 3 among five figures, indexes 0 to 2 are shown and given the
                // skeleton, while 3 and 4 are hidden.
                const bool active = static_cast<int>(i) < n;
                shown[i]->gameObject()->SetActive(active);
                if (active) shown[i]->Initialize(resource->GetSkeletonData());
            }
        });
}

void PoolContentDetailView::ReleaseSkeletons() {
    for (const std::string& uri : requestedSkeletons) Asset::Unload(uri);
    // Emptied after the unloading, so a second call does not release the same requests again.
    requestedSkeletons.clear();
}

void PoolContentDetailView::SetTranslateButtonText() {
    if (IsInvalid() || !translateButtonText) return;
    translateButtonText->text =
        LocalizedText::GetTextFormat("PoolContentDetailConvert", RewardText(CalculateSaleExp(), CalculateSaleVipPoint()));
}

// GetSynthesisContentQuantity asks the switch itself, so the value passed in is not needed. The
// figures and the reward are renewed together to keep them at the same batch size.
void PoolContentDetailView::OnSynthesisCheckValueChanged(bool) {
    if (IsInvalid()) return;
    SetSkeletonGraphics();
    SetTranslateButtonText();
}

void PoolContentDetailView::RefreshContentAndClose() {
    // The row was changed in place, so the figure is handed the same data again. This comes before
    // Close, whose onClosed listener looks through the figures to decide whether the pool is
    // empty.
    if (PoolContent* content = poolContent.Get()) content->SetData(content->ContentData);
    Close();
}

// ---- Converting ----

void PoolContentDetailView::ShowCheckTranslateMessageBox() {
    if (IsInvalid()) return;
    // The message names the reward of the batch as it stands now; TranslateToExp reads the switch
    // again when the button is pressed.
    auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(LocalizedText::GetTextFormat(
        "AllContentsExpConversionMessage", RewardText(CalculateSaleExp(), CalculateSaleVipPoint())));
    if (!box) return;
    engine::Ref<PoolContentDetailView> self(this);
    engine::Ref<MessageBoxOneButton> ref(box);
    box->SetButton(MessageBoxButtonData(TranslateConfirmLabel, [self, ref] {
        if (self) self->TranslateToExp();
        if (ref)
            if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(ref.Get());
    }));
    MessageBoxManager::Instance()->Show(box);
}

void PoolContentDetailView::TranslateToExp() {
    PoolContent* content = poolContent.Get();
    if (!content || !content->ContentData) return;
    const bool batch = synthesisCheck && synthesisCheck->isOn();
    try {
        // With the switch on, the full maximum is passed even for a row of 4 units; the call
        // relies on ConvertToExp to take no more than the row holds.
        content->ContentData->UserStockContent.ConvertToExp(batch ? PoolSceneController::SynthesisMaxCount : 1);
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("pool: the conversion was not written: ") + e.what());
    }
    RefreshContentAndClose();
}

// ---- Using ----

void PoolContentDetailView::Use() {
    PoolContent* content = poolContent.Get();
    if (IsInvalid()) return;
    const int n = GetSynthesisContentQuantity();
    // A reference into the figure's data. The button callback further down must not capture it,
    // since the figure may hold other data by the time the button is pressed.
    UserStockContent& row = content->ContentData->UserStockContent;
    std::shared_ptr<const Follower> follower = Follower::GetFromID(row.content_id);
    const std::string name = follower ? follower->name : std::string();
    engine::Ref<PoolContentDetailView> self(this);
    try {
        std::optional<UserFollower> owned = UserFollower::GetFromFollowerId(row.content_id);
        if (owned && owned->IsMaxPlus()) {
            auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(
                LocalizedText::GetTextFormat("UserFollowerPlusValueAlreadyLimit", name));
            if (!box) return;
            engine::Ref<MessageBoxMultipleButton> ref(box);
            const std::string exp =
                TextPictographExtensions::ToPictographTag(TextPictograph::Exp) + std::to_string(n * row.GetSaleExp());
            box->AddButton(MessageBoxButtonData(LocalizedText::GetTextFormat("IntoExpButtonMessage", exp), [self, ref, n] {
                if (self) {
                    // The row is looked up again through the panel; only the unit count is carried
                    // over, so it matches the amount written on the button.
                    if (PoolContent* shown = self->poolContent.Get(); shown && shown->ContentData) {
                        try {
                            shown->ContentData->UserStockContent.ConvertToExp(n);
                        } catch (const DatabaseException& e) {
                            engine::Log::Error(std::string("pool: the conversion was not written: ") + e.what());
                        }
                    }
                }
                if (ref)
                    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(ref.Get());
                if (self) self->RefreshContentAndClose();
            }));
            box->AddButton(MessageBoxButtonData(LocalizedText::GetText("No"), [ref] {
                if (ref)
                    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(ref.Get());
            }));
            MessageBoxManager::Instance()->Show(box);
            // Leaves without closing, so the panel stays open behind the box. The No button
            // removes just the box; the conversion button closes the panel too.
            return;
        }
        // Kept to see how many units really went in. From 10 units with a batch of 4, a full use
        // leaves 6, and 6 + 4 equals 10, so no box appears. If just 3 fit, 7 are left, and 7 + 4
        // differs from 10.
        const int before = row.quantity;
        // A refused write keeps the units in the stock; it is no plus limit.
        if (row.Use(n) && before != row.quantity + n)
            ShowOneButtonBox(LocalizedText::GetTextFormat("UserFollowerPlusValueIsLimitGot", name));
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("pool: the use was not written: ") + e.what());
    }
    // Reached after a full use, a partial one and a failed write alike.
    RefreshContentAndClose();
}

// ---- Follower detail ----

engine::Task<> PoolContentDetailView::ShowFollowerDetail() {
    // Taken before the first wait, because the panel can be destroyed while the coroutine is
    // suspended; it is tested before the panel is used again.
    engine::Ref<PoolContentDetailView> self(this);
    PoolContent* content = poolContent.Get();
    if (!content || !content->ContentData || !content->ContentData->Follower) co_return;
    auto helper = MessageBoxCharacterDetailHelper::Create();
    helper->Initialize();
    engine::Task<> fill = helper->SetFollowerData(content->ContentData->Follower, false);
    co_await fill;
    if (!self) co_return;
    // The helper's own handler is copied out before it is replaced, and the new one calls it
    // first. The library button thus keeps its action and also closes the panel behind it.
    std::function<void()> library = helper->ViewData().OnClickLibraryButton;
    helper->ViewData().OnClickLibraryButton = [library, self] {
        if (library) library();
        if (self) self->Close();
    };
    engine::Task<> reload = helper->MessageBoxReload();
    co_await reload;
    // After the second wait nothing of the panel is touched, just the helper held by this
    // coroutine, so self is not tested again.
    if (MessageBoxManager* manager = MessageBoxManager::Instance())
        if (MessageBoxCharacterDetail* box = helper->MessageBox()) manager->Show(box);
}

}  // namespace game
