/*
 * Runs the evolution-material screen from loading to unloading. On load it fetches the icons, then
 * clones and wires the cells, the detail page and the result view; the icons must come first
 * because a cell reads its icon once, when it gets its data. A tap travels from the button through
 * the cell to the controller, which captures the background if needed and then opens the page.
 * Refresh is the common way back: it rereads the held quantities and closes both the page and the
 * result, and it runs on each appearance and after each translation or synthesis.
 */
#include "screens/roster/EvolutionMaterialPoolSceneController.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneStacker.h"
#include "screens/header/HeaderSceneController.h"

namespace game {

std::vector<std::shared_ptr<const Item>> EvolutionMaterialPoolSceneController::GetEvolutionMaterials() {
    std::vector<std::shared_ptr<const Item>> materials;
    for (const Item& item : DatabaseAccess::SelectFrom<Item>().ToList())
        if (item.item_type == ItemType::EvolutionMaterial) materials.push_back(Item::GetFromID(item.id));
    // Nulls have to go before the sort, whose comparison dereferences both sides.
    materials.erase(std::remove(materials.begin(), materials.end(), nullptr), materials.end());
    std::sort(materials.begin(), materials.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    return materials;
}

// ---- Life cycle ----

engine::Task<> EvolutionMaterialPoolSceneController::SceneDidLoad() {
    // These checks only log. Loading goes on, and the later code tests each reference again before
    // using it.
    for (auto [ok, name] : {std::pair{bool(cellTemplate), "cell template"},
                            {bool(cellParent), "cell parent"},
                            {bool(textTotalQuantity), "textTotalQuantity"},
                            {bool(detail), "detail"}})
        if (!ok) engine::Log::Error(std::string("evolution materials: ") + name + " is null.");
    engine::Task<> preload = PreloadAssets();
    co_await preload;
    Initialize();
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

// Starts the loads without waiting for each one; the callbacks are empty because the cells later
// fetch the sprites from the asset library. One URI is recorded per load, so two materials sharing
// a resource give two loads and two unloads. If the database read fails, the list stays empty and
// the screen still opens, without these icons.
engine::Task<> EvolutionMaterialPoolSceneController::PreloadAssets() {
    loadedAssetURIs.clear();
    try {
        for (const auto& material : GetEvolutionMaterials()) {
            const int resource = material->item_resource_id;
            std::string uri = AssetURI::Items::item_Arg0_item_Arg1(resource, resource);
            Asset::LoadAsync<SpriteResource>(uri, [](SpriteResource*) {});
            loadedAssetURIs.push_back(std::move(uri));
        }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("evolution materials: the materials were not read: ") + e.what());
    }
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

void EvolutionMaterialPoolSceneController::UnloadAssets() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
}

// Meant to run once per load. The += lines add listeners and clear() only drops references, so a
// second run would leave the old cells in the grid and make one press of the back button act
// twice.
void EvolutionMaterialPoolSceneController::Initialize() {
    cellDataList.clear();
    engine::Ref<EvolutionMaterialPoolSceneController> self(this);
    for (int id : displayOrderItemIDs) {
        if (!cellTemplate || !cellParent) break;
        engine::GameObject* made = engine::Instantiate(cellTemplate.Get(), cellParent->transform());
        made->SetActive(true);
        auto* cell = made->GetComponent<EvolutionMaterialView>();
        if (!cell) continue;
        if (cell->button) {
            // The listeners hold a Ref instead of a raw pointer, so a call that arrives after the
            // cell or the controller is destroyed does nothing.
            engine::Ref<EvolutionMaterialView> ref(cell);
            cell->button->onClick += [ref] {
                if (ref) ref->OnClickEvent();
            };
        }
        cell->OnButtonClicked += [self](EvolutionMaterialView* tapped) {
            if (self) self->OnEnterDetailPage(tapped);
        };
        std::shared_ptr<const Item> item = Item::GetFromID(id);
        // An id that is unknown or of another item type still gets a cell, but one without a
        // record: it counts as quantity 0 and stays hidden through each Refresh.
        cell->SetData(item && item->item_type == ItemType::EvolutionMaterial ? item : nullptr);
        cellDataList.emplace_back(cell);
    }
    isCaptured = false;
    try {
        Item::DidEvolutionMaterialFirstNotice();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("evolution materials: the notice was not cleared: ") + e.what());
    }
    if (EvolutionMaterialDetailView* page = detail.Get()) {
        page->Initialize();
        page->OnFinishTranslate += [self](int itemID) {
            if (self) self->OnFinishTranslate(itemID);
        };
        // The page gets the same result view the controller listens to, so closing a result comes
        // back to OnClickDirectionFinish.
        page->direction = direction;
    }
    if (EvolutionMaterialDirection* shown = direction.Get()) {
        shown->Initialize();
        shown->OnClickEvent += [self](int value) {
            if (self) self->OnClickDirectionFinish(value);
        };
    }
    if (buttonBack) buttonBack->onClick += [self] {
        if (self) self->OnClickBackButton();
    };
}

engine::Task<> EvolutionMaterialPoolSceneController::SceneWillAppear() {
    Refresh();
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(AudioRequestNames::BGM(Music), false);
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> EvolutionMaterialPoolSceneController::SceneDidAppear() {
    if (HeaderSceneController* header = HeaderSceneController::Find()) header->SetSceneNameAtKey(SceneName);
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

engine::Task<> EvolutionMaterialPoolSceneController::SceneWillUnload() {
    // The page is told first, while the icons are still loaded; they are released next, and the
    // base class runs last.
    if (EvolutionMaterialDetailView* page = detail.Get()) page->OnWillUnload();
    UnloadAssets();
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
}

// ---- The cells and the page ----

void EvolutionMaterialPoolSceneController::Refresh() {
    // A database error ends the loop, so the remaining cells keep their former state, but the
    // steps below still run.
    bool anyVisible = false;
    try {
        for (const engine::Ref<EvolutionMaterialView>& cell : cellDataList)
            if (cell) {
                cell->Refresh();
                anyVisible = anyVisible || cell->Visible();
            }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("evolution materials: the held materials were not read: ") + e.what());
    }
    // The message never needs to come back: a cell that has been visible has its displayable flag
    // set and stays visible even at quantity 0.
    if (anyVisible && textEmptyMessage) textEmptyMessage->SetActive(false);
    if (textTotalQuantity) textTotalQuantity->text.clear();
    if (detail) detail->Hide();
    if (direction) direction->Hide();
}

void EvolutionMaterialPoolSceneController::OnEnterDetailPage(EvolutionMaterialView* cell) {
    StartCoroutine(DoEnterDetailPage(engine::Ref<EvolutionMaterialView>(cell)));
}

// The capture must finish before the page opens, or the page would be in its own background. The
// flag is set before the wait so that another tap during the capture does not start a second one.
// Without a capturer the page is still told and opens all the same.
engine::Task<> EvolutionMaterialPoolSceneController::DoEnterDetailPage(engine::Ref<EvolutionMaterialView> cell) {
    engine::Ref<EvolutionMaterialPoolSceneController> self(this);
    if (!isCaptured) {
        isCaptured = true;
        SceneStacker* stacker = SceneStacker::Instance();
        if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
            engine::Task<> capture = capturer->Capture();
            co_await capture;
            // The controller may have been destroyed while the capture was pending, so it is
            // checked before any member is touched.
            if (!self) co_return;
        }
        if (detail) detail->OnDidCapture();
    }
    // Passes the quantity the cell stored at its last Refresh; the database is not read again
    // here.
    if (self && cell && self->detail) self->detail->SetData(cell->RecordItem(), cell->Quantity());
}

void EvolutionMaterialPoolSceneController::OnFinishTranslate(int) { Refresh(); }

// Clearing the flag makes the next tap take a new background, as the quantities in the old one are
// out of date. OnFinishTranslate leaves the flag alone, so the existing picture is reused there.
void EvolutionMaterialPoolSceneController::OnClickDirectionFinish(int) {
    Refresh();
    isCaptured = false;
}

void EvolutionMaterialPoolSceneController::OnClickBackButton() {
    // A true result means the page used the press itself, so the screen must not be left as well.
    if (detail && detail->CheckOnClickBackButton()) return;
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Pop(2);
}

bool EvolutionMaterialPoolSceneController::InputAndroidBackKey() {
    // This test comes before the page is asked; otherwise the key would act on the page lying
    // behind the result.
    if (direction && direction->InSynthesis()) return false;
    OnClickBackButton();
    return true;
}

}  // namespace game
