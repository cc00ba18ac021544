/*
 * Runs the detail page of one evolution material and the chain of message boxes that spends it.
 * SetData stores the item and the held count; the button handlers derive useQuantity from that
 * count, and the later steps read it. Conversion goes from an optional amount choice through a
 * confirmation to one transaction, and ends by hiding the page and raising OnFinishTranslate.
 * Synthesis goes from a round choice to a draw, which is written before the animation gets the
 * results. Boxes opened through ShowRecorded are remembered, so the next step can close them.
 */
#include "screens/roster/EvolutionMaterialDetailView.h"

#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneStacker.h"
#include "screens/roster/EvolutionMaterialView.h"
#include "screens/roster/PoolRandom.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButtonWithImage.h"
#include "ui/MessageBoxSimple.h"
#include "ui/MessageBoxSimpleWithImage.h"
#include "ui/TextPictograph.h"

namespace game {

namespace {

constexpr LoggedSceneType kLogScene = LoggedSceneType::EvolutionMaterial;

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

// Creates a notice box of the requested type. The result can be null, so callers test it before
// adding buttons or pictures.
template <class Box>
Box* NewBox(const std::string& message) {
    Box* box = MessageBoxManager::CreateNotice<Box>(message);
    // These boxes close by their background or the back key too: two of them have no button at all.
    if (box) box->SetCancelable(true);
    return box;
}

}  // namespace

// Call this once per component: the click handlers are added, not replaced, so a second call would
// run each click twice.
void EvolutionMaterialDetailView::Initialize() {
    listItemObtain.clear();
    gameObject()->SetActive(true);
    // The template itself stays hidden; PictureRow fills it and shows a clone.
    SetShown(pictureRowTemplate, false);
    engine::Ref<EvolutionMaterialDetailView> self(this);
    if (buttonTranslate) buttonTranslate->onClick += [self] {
        if (self) self->OnCheckTranslate();
    };
    if (buttonSynthesis) buttonSynthesis->onClick += [self] {
        if (self) self->OnCheckSynthesis();
    };
    SetShown(objDetailView, true);
    Refresh();
}

// ---- Derived values ----

long long EvolutionMaterialDetailView::AllExperience() const {
    // Widened before multiplying, so large stacks do not overflow int: 300 experience times
    // 10,000,000 units is 3,000,000,000, above the int limit of 2,147,483,647.
    return recordItem ? static_cast<long long>(recordItem->value_1) * useQuantity : 0;
}

bool EvolutionMaterialDetailView::CanTranslate() const { return recordItem && recordItem->value_1 != 0; }

// One possible result is enough, be it the normal one in value_2 or the rare one in value_4.
bool EvolutionMaterialDetailView::CanSynthesis() const {
    return recordItem && (recordItem->value_2 != 0 || recordItem->value_4 != 0);
}

// Caps a request at the held count: asking for 5 with 3 held gives 3. There is no lower bound
// here.
int EvolutionMaterialDetailView::CheckUseQuantity(int value) const { return std::min(value, recordQuantity); }

bool EvolutionMaterialDetailView::IsOpen() const { return objDetailView && objDetailView->activeSelf(); }

// Formats twice: the number and the item's count word are joined first, then the result is put
// into the red markup.
std::string EvolutionMaterialDetailView::GetRedTextTicket(int value) const {
    const std::string word = recordItem ? recordItem->GetItemCountName() : std::string();
    return engine::Format(formatTextRed, engine::Format("{0}{1}", value, word));
}

std::string EvolutionMaterialDetailView::GetRedTextRound(int value) const {
    return engine::Format(formatTextRed, engine::Format(RoundFormat, value));
}

std::string EvolutionMaterialDetailView::GetIconTextExp() const {
    return engine::Format(formatTextBold, engine::Format("{0}{1}", TextPictographExtensions::ToPictographTag(TextPictograph::Exp),
                                                         AllExperience()));
}

// ---- Showing ----

void EvolutionMaterialDetailView::SetData(std::shared_ptr<const Item> item, int userItemQuantity) {
    // A null item keeps the previous item, count and visibility.
    if (!item) return;
    recordItem = std::move(item);
    recordQuantity = userItemQuantity;
    SetShown(objDetailView, true);
    ShowBlackScreen(true);
    if (image) image->sprite = EvolutionMaterialIcon(*recordItem);
    if (textName) textName->text = recordItem->name;
    if (textQuantity) textQuantity->text = engine::Format(QuantityFormat, userItemQuantity);
    if (textDescription) textDescription->text = recordItem->description;
    SetShown(buildTranslate, CanTranslate());
    SetShown(buildSynthesis, CanSynthesis());
}

// The two directions differ: showing the dark layer also shows the blurred background, while
// hiding it leaves the background up, so a message box still has the blur behind it. Hide takes
// both down.
void EvolutionMaterialDetailView::ShowBlackScreen(bool isShow) {
    if (blackScreen) blackScreen->gameObject()->SetActive(isShow);
    if (isShow) ShowBackground(true);
}

void EvolutionMaterialDetailView::ShowBackground(bool isShow) {
    if (rawImageBackground) rawImageBackground->gameObject()->SetActive(isShow);
}

void EvolutionMaterialDetailView::Hide() {
    SetShown(objDetailView, false);
    if (blackScreen) blackScreen->gameObject()->SetActive(false);
    ShowBackground(false);
}

void EvolutionMaterialDetailView::OnDidCapture() {
    SceneStacker* stacker = SceneStacker::Instance();
    auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr;
    // Without a capturer the earlier background stays in use; the old copy is released only once a
    // new one can be taken.
    if (!capturer) return;
    if (renderTextureBackground) renderTextureBackground->Release();
    renderTextureBackground = capturer->CopyCapturedTexture();
    if (rawImageBackground) rawImageBackground->texture = renderTextureBackground;
}

void EvolutionMaterialDetailView::OnWillUnload() {
    if (!renderTextureBackground) return;
    // The image lets go first, so it does not keep pointing at a released texture.
    if (rawImageBackground) rawImageBackground->texture.reset();
    renderTextureBackground->Release();
    renderTextureBackground.reset();
}

bool EvolutionMaterialDetailView::CheckOnClickBackButton() {
    // Read before Hide, which changes the answer. The result tells the caller whether the back
    // press closed something here.
    const bool open = IsOpen();
    if (open) Hide();
    return open;
}

// ---- Boxes ----

engine::GameObject* EvolutionMaterialDetailView::PictureRow(int quantity, bool isSynthesis) {
    // Builds the picture for a box by changing the hidden template and cloning it afterwards, so
    // the clone carries the icons and visibility set here. Returns null without a template or an
    // item.
    engine::GameObject* row = pictureRowTemplate.Get();
    if (!row || !recordItem) return nullptr;
    std::shared_ptr<engine::Sprite> icon = EvolutionMaterialIcon(*recordItem);
    for (size_t i = 0; i < imageMaterials.size(); ++i)
        if (engine::Image* material = imageMaterials[i].Get()) {
            material->sprite = icon;
            // Shows the first `quantity` pictures: 3 switches on indexes 0 to 2. A quantity above
            // the number of pictures shows them all.
            material->gameObject()->SetActive(static_cast<int>(i) < quantity);
        }
    if (engine::Image* result = imageNew.Get()) {
        if (isSynthesis) {
            // The preview shows the normal result from value_2, not the rare one. If that id is
            // not an evolution material, the material's own icon takes its place.
            std::shared_ptr<const Item> made = Item::GetFromID(recordItem->value_2);
            result->sprite = made && made->item_type == ItemType::EvolutionMaterial ? EvolutionMaterialIcon(*made) : icon;
        } else {
            result->sprite = spriteExperience;
        }
    }
    engine::GameObject* clone = engine::Instantiate(row, row->transform()->parent());
    clone->transform()->localPosition = {0, 0, 0};
    // The clone is taken from a switched-off template, so it has to be switched on itself.
    clone->SetActive(true);
    return clone;
}

void EvolutionMaterialDetailView::ShowRecorded(MessageBox* box) {
    if (!box) return;
    engine::Ref<EvolutionMaterialDetailView> self(this);
    box->DidDismissCallback += [self] {
        if (self) self->OnCancelDidmiss();
    };
    // Remembered so that CancelRecorded can close this box when the next step begins.
    recordMessageBox = box;
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Show(box);
}

void EvolutionMaterialDetailView::CancelRecorded() {
    if (MessageBox* box = recordMessageBox.Get()) box->Cancel();
    recordMessageBox = nullptr;
}

void EvolutionMaterialDetailView::OnCancelDidmiss() { ShowBlackScreen(true); }

// ---- Conversion ----

void EvolutionMaterialDetailView::OnCheckTranslate() {
    // With one unit or none there is nothing to choose: the amount becomes the held count, 1 or 0,
    // and the confirmation follows directly.
    if (recordQuantity > 1) {
        OnTranslateMultiple();
    } else {
        useQuantity = CheckUseQuantity(1);
        OnTranslateConfirm();
    }
}

void EvolutionMaterialDetailView::OnTranslateMultiple() {
    if (!recordItem) return;
    ShowBlackScreen(false);
    const std::string word = recordItem->GetItemCountName();
    auto* box = NewBox<MessageBoxMultipleButtonWithImage>(
        engine::Format(TranslateMultipleMessage, recordItem->GetLocalizedName(), GetRedTextTicket(recordQuantity), word));
    if (!box) return;
    engine::Ref<EvolutionMaterialDetailView> self(this);
    // Builds one handler per amount. A negative value stands for all units; other amounts are
    // capped. The amount is worked out on the click, from the count the page holds then.
    auto choose = [self](int units) {
        return [self, units] {
            if (!self) return;
            self->useQuantity = units < 0 ? self->recordQuantity : self->CheckUseQuantity(units);
            self->OnTranslateConfirm();
        };
    };
    box->AddButton(MessageBoxButtonData("1" + word, choose(1)));
    // Strictly more than five: with exactly 5 held, the button for all units already offers the
    // same amount. With 6 held, all three buttons appear.
    if (recordQuantity > UnitsPerRound) box->AddButton(MessageBoxButtonData("5" + word, choose(UnitsPerRound)));
    box->AddButton(MessageBoxButtonData(AllLabel, choose(-1)));
    box->AddImage(nullptr, layoutSizeDelta, PictureRow(UnitsPerRound, false));
    ShowRecorded(box);
}

void EvolutionMaterialDetailView::OnTranslateConfirm() {
    if (!recordItem) return;
    // Closed before the dark layer is switched off, because the dismiss callback of a recorded box
    // switches that layer on.
    CancelRecorded();
    ShowBlackScreen(false);
    auto* box = NewBox<MessageBoxMultipleButtonWithImage>(engine::Format(
        TranslateConfirmMessage, recordItem->GetLocalizedName(), GetRedTextTicket(useQuantity), GetIconTextExp()));
    if (!box) return;
    engine::Ref<EvolutionMaterialDetailView> self(this);
    box->AddButton(MessageBoxButtonData(YesLabel, [self] {
        if (self) self->OnTranslateDoing();
    }));
    // Unlike the choice box, which pictures five units, this row follows the chosen amount.
    box->AddImage(nullptr, layoutSizeDelta, PictureRow(useQuantity, false));
    ShowRecorded(box);
}

void EvolutionMaterialDetailView::OnTranslateDoing() {
    if (!recordItem) return;
    const int itemId = recordItem->id;
    // The held row is read again here, because the count given to SetData may be out of date by
    // the time of the confirmation.
    std::optional<UserItem> row;
    for (UserItem& held : DatabaseAccess::SelectFrom<UserItem>().ToList())
        if (held.item_id == itemId) {
            row = std::move(held);
            break;
        }
    if (!row) {
        engine::Log::Warning(MissingRowWarning);
        OnTranslateFinish();
        return;
    }
    // Limits the amount to what the row holds now: 5 chosen with 3 left converts 3. The experience
    // below is computed from this corrected amount.
    useQuantity = std::max(0, std::min(useQuantity, row->quantity));
    std::shared_ptr<const Item> master = Item::GetFromID(itemId);
    const long long experience = static_cast<long long>(useQuantity) * (master ? master->value_1 : 0);
    const int units = useQuantity;
    // The conditions run in order and stop at the first failure, so experience is added only after
    // the units were taken. The total is capped before the cast to int: 3,000,000,000 becomes
    // 2,147,483,647.
    DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([itemId, units, experience] {
        // A refused write rolls the whole conversion back.
        return UserItem::ReduceItem(itemId, units, kLogScene) &&
               UserPlayingStatus::IncreaseExperience(static_cast<int>(std::min<long long>(experience, INT32_MAX)),
                                                     kLogScene) &&
               !DatabaseAccess::IsLocked();
    });
    if (!outcome) {
        engine::Log::Error("evolution materials: the conversion was not written: " + outcome.Failure);
        UserPlayingStatus::ReselectShared();
        CancelRecorded();
        // Failure ends the way a dismissed finish box does, with the page hidden and
        // OnFinishTranslate raised, but without the success message.
        OnTranslateDidDismiss();
        return;
    }
    OnTranslateFinish();
}

void EvolutionMaterialDetailView::OnTranslateFinish() {
    CancelRecorded();
    ShowBlackScreen(false);
    // Not opened through ShowRecorded: dismissing this box has to finish the conversion, not bring
    // the dark layer back for another choice.
    auto* box = NewBox<MessageBoxSimple>(TranslateFinishMessage);
    if (!box) return;
    engine::Ref<EvolutionMaterialDetailView> self(this);
    box->DidDismissCallback += [self] {
        if (self) self->OnTranslateDidDismiss();
    };
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Show(box);
}

void EvolutionMaterialDetailView::OnTranslateDidDismiss() {
    Hide();
    // Hide keeps recordItem, so the id is still available here; 0 is sent when no item was ever
    // set.
    OnFinishTranslate.Invoke(recordItem ? recordItem->id : 0);
}

// ---- Synthesis ----

void EvolutionMaterialDetailView::OnCheckSynthesis() {
    // Whole rounds decide the box: 4 units make 0 rounds and get the explanation, 5 to 9 make one,
    // and 12 make two and offer a choice.
    if (Round() >= 2)
        OnSynthesisMultiple();
    else if (Round() == 1)
        OnSynthesisSingle();
    else
        OnSynthesisFail();
    // Done here for all three branches, since none of the box methods hides the dark layer itself.
    ShowBlackScreen(false);
}

void EvolutionMaterialDetailView::OnSynthesisMultiple() {
    auto* box = NewBox<MessageBoxMultipleButtonWithImage>(
        engine::Format(SynthesisMessage, GetRedTextTicket(recordQuantity), GetRedTextRound(Round())));
    if (!box) return;
    engine::Ref<EvolutionMaterialDetailView> self(this);
    box->AddButton(MessageBoxButtonData(OneRoundLabel, [self] {
        if (!self) return;
        self->useQuantity = self->CheckUseQuantity(UnitsPerRound);
        self->OnSynthesisDoing();
    }));
    box->AddButton(MessageBoxButtonData(AllLabel, [self] {
        if (!self) return;
        // Only whole rounds are spent: with 12 held, 2 rounds use 10 units and 2 remain.
        self->useQuantity = self->CheckUseQuantity(self->Round() * UnitsPerRound);
        self->OnSynthesisDoing();
    }));
    box->AddImage(nullptr, layoutSizeDelta, PictureRow(UnitsPerRound, true));
    ShowRecorded(box);
}

void EvolutionMaterialDetailView::OnSynthesisSingle() {
    auto* box = NewBox<MessageBoxMultipleButtonWithImage>(
        engine::Format(SynthesisMessage, GetRedTextTicket(recordQuantity), GetRedTextRound(Round())));
    if (!box) return;
    engine::Ref<EvolutionMaterialDetailView> self(this);
    box->AddButton(MessageBoxButtonData(YesLabel, [self] {
        if (!self) return;
        self->useQuantity = self->CheckUseQuantity(UnitsPerRound);
        self->OnSynthesisDoing();
    }));
    box->AddImage(nullptr, layoutSizeDelta, PictureRow(UnitsPerRound, true));
    ShowRecorded(box);
}

// Has no action to confirm; the picture shows a full round of five as the requirement. Recording
// the box brings the dark layer back on dismissal.
void EvolutionMaterialDetailView::OnSynthesisFail() {
    auto* box = NewBox<MessageBoxSimpleWithImage>(SynthesisFailMessage);
    if (!box) return;
    box->AddImage(nullptr, layoutSizeDelta, PictureRow(UnitsPerRound, true));
    ShowRecorded(box);
}

void EvolutionMaterialDetailView::OnSynthesisDoing() {
    CancelRecorded();
    Hide();
    // Hide also removed the dark layer and the blur. This restores both, without the detail panel,
    // as the backdrop for the result animation.
    ShowBlackScreen(true);
    // The draw is stored before anything is presented, so the animation shows results that are
    // already written.
    if (!SynthesisDraw()) {
        // Nothing was made: no result to present, the screen as it was.
        Hide();
        return;
    }
    std::vector<int> rares;
    std::vector<int> normals;
    // Both vectors are filled in step, so index i describes the same round in each. Splitting them
    // leaves a single id per list, value_4 for rare and value_2 for normal.
    for (size_t i = 0; i < listItemObtain.size(); ++i)
        (drawnRare[i] ? rares : normals).push_back(listItemObtain[i]);
    // recordItem needs no test here: SynthesisDraw returns false when it is null.
    if (EvolutionMaterialDirection* shown = direction.Get()) shown->SetData(recordItem->id, rares, normals);
}

// Draws all rounds in memory first and then writes them grouped by outcome, with `a` counting rare
// rounds and `b` normal ones. The caller must have set useQuantity, from which UseRound takes the
// number of rounds.
bool EvolutionMaterialDetailView::SynthesisDraw() {
    listItemObtain.clear();
    drawnRare.clear();
    if (!recordItem) return false;
    const int normal = recordItem->value_2;
    const int rare = recordItem->value_4;
    const int chance = recordItem->value_5;
    int a = 0;
    int b = 0;
    for (int i = 0; i < UseRound(); ++i) {
        const int r = PoolRandom::Source().Range(0, 100);
        // With value_5 at 30, a draw of 29 is rare and a draw of 30 is normal.
        const bool isRare = r < chance;
        listItemObtain.push_back(isRare ? rare : normal);
        drawnRare.push_back(isRare);
        ++(isRare ? a : b);
    }
    const int material = recordItem->id;
    // Three rounds with one rare draw give a = 1 and b = 2: 5 units are taken for one rare item,
    // then 10 units for two normal ones. A group with no rounds is skipped.
    DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([material, normal, rare, a, b] {
        // A refused write rolls every round back: no material is spent without its result.
        if (a > 0 && !(UserItem::ReduceItem(material, UnitsPerRound * a, kLogScene) &&
                       UserItem::GiveItem(rare, a, kLogScene)))
            return false;
        if (b > 0 && !(UserItem::ReduceItem(material, UnitsPerRound * b, kLogScene) &&
                       UserItem::GiveItem(normal, b, kLogScene)))
            return false;
        return !DatabaseAccess::IsLocked();
    });
    if (!outcome) {
        engine::Log::Error("evolution materials: the synthesis was not written: " + outcome.Failure);
        // Both lists are emptied together, so ListItemObtain reports no result that was not
        // stored.
        listItemObtain.clear();
        drawnRare.clear();
        return false;
    }
    return true;
}

}  // namespace game
