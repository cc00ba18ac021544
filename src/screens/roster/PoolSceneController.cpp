/*
 * Runs the follower pool: it reads the stock, shows a figure for each row with units left, and
 * uses or converts rows one at a time through the detail panel or all together. The listing is
 * renewed whenever the scene is about to appear, and figure objects in poolContents are reused by
 * index. A figure and the panel work on the same PoolContentData, so a change made in the panel is
 * seen by IsEmpty and the bulk actions without another read. UpdateUI follows such changes to
 * renew the counter and buttons. The player's rank is read at load and compared at unload, so the
 * order of those two steps matters.
 */
#include "screens/roster/PoolSceneController.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "data/ContentType.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/FollowerRules.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/FloatingSceneController.h"
#include "framework/SceneStacker.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/roster/ManagementSceneServices.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

namespace {

// Does nothing when the box or the manager has already gone, so button callbacks can call it
// without tests of their own.
void DismissBox(const engine::Ref<MessageBoxOneButton>& box) {
    if (box)
        if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(box.Get());
}

}  // namespace

// ---- Life cycle ----

engine::Task<> PoolSceneController::SceneDidLoad() {
    // The handlers may be called after the controller is gone, so they hold this Ref and test it.
    engine::Ref<PoolSceneController> self(this);
    if (useAllButton) useAllButton->onClick += [self] {
        if (self) self->ShowUseAllBox();
    };
    if (translateExpAllButton) translateExpAllButton->onClick += [self] {
        if (self) self->ShowConvertAllBox();
    };
    if (PoolContentDetailView* panel = poolContentDetailView.Get()) {
        // Initialize adds its handlers with +=, so it belongs here, where it runs once per load; a
        // second call would make each press act twice.
        panel->Initialize();
        panel->onOpened += [self] {
            if (self) self->SetBackButtonVisible();
        };
        // A single use or conversion ends by closing the panel, and this is how the counter and
        // the bulk buttons learn of it.
        panel->onClosed += [self] {
            if (!self) return;
            self->SetBackButtonVisible();
            self->UpdateUI();
        };
    }
    if (toEvolutionMaterialPoolButton) toEvolutionMaterialPoolButton->onClick += [] {
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(EvolutionMaterialPoolSceneName);
    };
    try {
        FollowersMaxLevelAndPlus::Update();
        // The rank as it stands before anything is used here: a rank never computed yet would be first
        // computed at unload, after the changes, and hide them.
        if (std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared()) status->Rank();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("pool: the follower limits or the rank were not read: ") + e.what());
    }
    // IsLoading takes no tag, so this waits for whatever is being loaded, not just for assets of
    // this screen.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> PoolSceneController::SceneWillAppear() {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(AudioRequestNames::BGM(Music), false);
    // Finished before the base class goes on, so the figures are in place when the scene appears.
    // It runs on each appearance and so picks up stock that changed while another screen was open.
    engine::Task<> listing = SetPoolContents();
    co_await listing;
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> PoolSceneController::SceneDidAppear() {
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
    if (HeaderSceneController* header = HeaderSceneController::Find()) header->SetSceneNameAtKey(SceneName);
    UpdateUI();
    if (engine::Button* button = toEvolutionMaterialPoolButton.Get())
        if (button->transform()->childCount() > 0) {
            // Stays false when the read fails, which hides the badge. Child 0 of the button is
            // that badge, put first by the scene builder.
            bool notice = false;
            try {
                notice = Item::CanShowEvolutionMaterialFirstNotice();
            } catch (const DatabaseException& e) {
                engine::Log::Error(std::string("pool: the new-material notice was not read: ") + e.what());
            }
            button->transform()->GetChild(0)->gameObject()->SetActive(notice);
        }
    SetBackButtonVisible();
}

engine::Task<> PoolSceneController::SceneWillUnload() {
    // Releases what SetPoolContents loaded under AssetTag. The panel loads without a tag, so its
    // requests have to be released separately by ReleaseSkeletons.
    Asset::UnloadAtTag(AssetTag);
    listedSkeletons.clear();
    if (poolContentDetailView) poolContentDetailView->ReleaseSkeletons();
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
    try {
        std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
        if (!status) co_return;
        // Must be read before UpdateRank, or there would be nothing to compare with.
        const int before = status->Rank();
        status->UpdateRank();
        // Asked for again because the shared status may be another object after the update; the
        // earlier one serves if there is none.
        std::shared_ptr<UserPlayingStatus> now = UserPlayingStatus::Shared();
        const int after = now ? now->Rank() : status->Rank();
        // A difference in either direction counts: 12 to 13 calls the progress handler, 12 to 12
        // does not. The handler may be unset, so it is tested first.
        if (after != before)
            if (const auto& progress = ManagementSceneServices::Installed().ProgressForFollowerChange) progress();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("pool: the rank was not updated: ") + e.what());
    }
}

// Puts lower figures in front. For heights 10, 50 and 30 the sorted order is 10, 30, 50; each in
// turn is moved to the first place, which leaves 50, 30, 10, and the figure at 10 is drawn last,
// over the others. The stable sort starts from the fixed order of poolContents, so figures at
// equal height do not swap from frame to frame.
void PoolSceneController::SceneUpdate(float) {
    std::vector<PoolContent*> active;
    for (const engine::Ref<PoolContent>& content : poolContents)
        if (content && content->gameObject()->activeSelf()) active.push_back(content.Get());
    std::stable_sort(active.begin(), active.end(), [](const PoolContent* a, const PoolContent* b) {
        return a->transform()->position().y < b->transform()->position().y;
    });
    for (PoolContent* content : active) content->transform()->SetAsFirstSibling();
}

// Returns true when the key was spent on closing the panel; false leaves it to the caller.
bool PoolSceneController::InputAndroidBackKey() {
    PoolContentDetailView* panel = poolContentDetailView.Get();
    if (!panel || !panel->Visible()) return false;
    panel->Close();
    return true;
}

// ---- The figures ----

engine::Task<> PoolSceneController::SetPoolContents() {
    engine::Ref<PoolSceneController> self(this);
    std::vector<std::shared_ptr<PoolContentData>> listed;
    try {
        for (UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList()) {
            // The stock also holds other kinds of content, and rows may have run out; neither gets
            // a figure.
            if (row.content_type != static_cast<int>(ContentType::Follower) || row.quantity <= 0) continue;
            auto data = std::make_shared<PoolContentData>();
            // Looked up before the row is moved from on the next line, since it reads the row's
            // content_id.
            data->Follower = Follower::GetFromID(row.content_id);
            data->UserStockContent = std::move(row);
            listed.push_back(std::move(data));
        }
    } catch (const DatabaseException& e) {
        // The rows gathered before the failure are still shown.
        engine::Log::Error(std::string("pool: the stock was not read: ") + e.what());
    }
    for (const auto& data : listed)
        if (data->Follower) {
            std::string uri = CharacterAssetURI::GetSkeletonDataURI(data->Follower->spine_path);
            // insert reports false for a URI already in the set, so two followers with the same
            // spine_path cause one load, and a later appearance of the scene does not load it
            // again.
            if (!listedSkeletons.insert(uri).second) continue;
            // The callback has nothing to do: the load is there to have the skeleton ready before
            // the figures get their data after the wait.
            Asset::LoadAsync<SkeletonDataResource>(uri, [](SkeletonDataResource*) {}, AssetTag);
        }
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
    // The controller may have been destroyed during the wait, so this comes before any member is
    // used.
    if (!self) co_return;
    for (size_t i = 0; i < listed.size(); ++i) {
        // With five figures and seven rows two more are cloned; with three rows the last two
        // figures are cleared below.
        if (i >= poolContents.size()) {
            engine::GameObject* made =
                poolContentTemplate && poolContentArea
                    ? engine::Instantiate(poolContentTemplate.Get(), poolContentArea->transform())
                    : nullptr;
            PoolContent* content = made ? made->GetComponent<PoolContent>() : nullptr;
            if (!content) {
                engine::Log::Error("pool: the figure template is missing");
                // Later rows would fail in the same way, so the loop ends here.
                break;
            }
            content->Initialize(poolContentArea.Get());
            // Attached when the figure is made and not when it is reused, so one tap opens the
            // panel once.
            content->OnClick += [self](PoolContent* tapped) {
                if (self && tapped) self->StartCoroutine(self->ShowDetailView(engine::Ref<PoolContent>(tapped)));
            };
            poolContents.emplace_back(content);
        }
        if (PoolContent* content = poolContents[i].Get()) content->SetData(listed[i]);
    }
    // Figures beyond the list keep nothing: a follower is never shown twice.
    for (size_t i = listed.size(); i < poolContents.size(); ++i)
        if (PoolContent* content = poolContents[i].Get()) content->Clear();
}

// Reads the rows held by the figures rather than the database, so a quantity just changed in
// memory counts at once.
bool PoolSceneController::IsEmpty() const {
    for (const engine::Ref<PoolContent>& content : poolContents)
        if (content && content->ContentData && content->ContentData->UserStockContent.quantity != 0) return false;
    return true;
}

void PoolSceneController::UpdateUI() {
    // The counter comes from the stock while the buttons follow the figures. If counting fails the
    // counter shows 0, and the buttons are still set correctly from IsEmpty.
    int quantity = 0;
    try {
        quantity = UserStockContent::GetFollowerQuantity();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("pool: the stock was not counted: ") + e.what());
    }
    if (numText) numText->text = std::to_string(quantity) + "/" + std::to_string(PoolContentMaxCount);
    const bool empty = IsEmpty();
    if (useAllButton) useAllButton->gameObject()->SetActive(!empty);
    if (translateExpAllButton) translateExpAllButton->gameObject()->SetActive(!empty);
    if (poolContentsIsEmptyText) poolContentsIsEmptyText->SetActive(empty);
}

void PoolSceneController::SetBackButtonVisible() {
    SceneStacker* stacker = SceneStacker::Instance();
    auto* floating = stacker ? stacker->FindSceneController<FloatingSceneController>() : nullptr;
    if (!floating) return;
    const PoolContentDetailView* panel = poolContentDetailView.Get();
    // The back button gives way while the panel is open and returns when it closes or when there
    // is no panel.
    floating->SetBackButtonVisible(!panel || !panel->Visible());
}

engine::Task<> PoolSceneController::ShowDetailView(engine::Ref<PoolContent> content) {
    engine::Ref<PoolSceneController> self(this);
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        // The capture has to finish before the panel opens: SetData copies the captured picture,
        // and a later capture would have the panel itself in it.
        engine::Task<> capture = capturer->Capture();
        co_await capture;
    } else {
        engine::NextFrame frame;
        co_await frame;
    }
    // The controller, the figure and the panel may each have gone during the wait.
    if (self && content && self->poolContentDetailView) self->poolContentDetailView->SetData(content.Get());
}

// ---- Boxes and the actions on every figure ----

void PoolSceneController::ShowMessageBoxOneButton(const std::string& message, const std::string& buttonText,
                                                  std::function<void()> onButtonClick) {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(message);
    if (!box) return;
    engine::Ref<MessageBoxOneButton> ref(box);
    box->SetButton(MessageBoxButtonData(buttonText, [ref, onButtonClick] {
        // The action runs while this box is still up. UseAllContent may show a second box from
        // here, and DismissBox then removes just the one held in ref.
        if (onButtonClick) onButtonClick();
        DismissBox(ref);
    }));
    MessageBoxManager::Instance()->Show(box);
}

void PoolSceneController::ShowUseAllBox() {
    engine::Ref<PoolSceneController> self(this);
    ShowMessageBoxOneButton(LocalizedText::GetText("UseAllPoolContent"), LocalizedText::GetText("Yes"), [self] {
        if (self) self->UseAllContent();
    });
}

void PoolSceneController::ShowConvertAllBox() {
    // Counts whole quantities, without the panel's batch limit: 3 units at 100 and 2 at 250 give
    // 800. One factor is widened before the multiplication, so the product is not computed in int.
    long long exp = 0;
    long long vipPoint = 0;
    for (const engine::Ref<PoolContent>& content : poolContents) {
        if (!content || !content->ContentData) continue;
        const UserStockContent& row = content->ContentData->UserStockContent;
        if (row.quantity <= 0) continue;
        exp += static_cast<long long>(row.quantity) * row.GetSaleExp();
        vipPoint += static_cast<long long>(row.quantity) * row.GetSaleVipPoint();
    }
    engine::Ref<PoolSceneController> self(this);
    ShowMessageBoxOneButton(
        LocalizedText::GetTextFormat("AllContentsExpConversionMessage", PoolContentDetailView::RewardText(exp, vipPoint)),
        LocalizedText::GetText("Convert"), [self] {
            if (self) self->ConvertExpAllContent();
        });
}

void PoolSceneController::UseAllContent() {
    // The figures whose units went in as far as the follower's plus allows, some left over: a figure
    // whose write was refused keeps its units, and is no follower at its limit.
    std::vector<PoolContent*> left;
    try {
        for (const engine::Ref<PoolContent>& content : poolContents) {
            if (!content) continue;
            // UseAll runs first and the quantity is read after it. Of 5 units with room for 3, two
            // remain and the figure is listed; if all 5 go in, the quantity is 0 and it is not.
            if (content->ContentData && content->ContentData->UserStockContent.UseAll() &&
                content->ContentData->UserStockContent.quantity > 0)
                left.push_back(content.Get());
            content->SetData(content->ContentData);
        }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("pool: using every follower stopped: ") + e.what());
    }
    // Runs after a failure too, because figures handled before it have already changed.
    UpdateUI();
    if (left.empty()) return;
    std::string message;
    // One figure with units left over is named in the message; for two or more a general text is
    // used. A figure gets into the list only with its data set, so ContentData can be read here.
    if (left.size() == 1) {
        const auto& follower = left.front()->ContentData->Follower;
        message = LocalizedText::GetTextFormat("UserFollowersPlusValueIsLimitGot1", follower ? follower->name : std::string());
    } else {
        message = LocalizedText::GetText("UserFollowersPlusValueIsLimitGot2orMore");
    }
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxOneButton>() : nullptr;
    if (!box) return;
    box->SetMessage(message);
    engine::Ref<MessageBoxOneButton> ref(box);
    box->SetButton(MessageBoxButtonData(LocalizedText::GetText("Yes"), [ref] { DismissBox(ref); }));
    manager->Show(box);
}

// Converts each row in full. A figure whose conversion succeeded, or that had no data, is emptied
// with a null SetData. An exception ends the loop, and the figures after that point keep what they
// had.
void PoolSceneController::ConvertExpAllContent() {
    try {
        for (const engine::Ref<PoolContent>& content : poolContents) {
            if (!content) continue;
            // A figure whose write was refused keeps its units and stays.
            if (content->ContentData && !content->ContentData->UserStockContent.ConvertToExpAll())
                content->SetData(content->ContentData);
            else
                content->SetData(nullptr);
        }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("pool: converting every follower stopped: ") + e.what());
    }
    UpdateUI();
}

}  // namespace game
