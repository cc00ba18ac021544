/*
 * Shows a character or facility from a private copy of the data handed in. Reload passes each part
 * to an Override method, which stores the value in that copy and updates the matching widget;
 * callers may also use these methods singly to change one part. Visibility is governed separately
 * by the view flags. Clicks travel the other way, from the buttons and tabs bound in Created to
 * whatever callbacks the copy holds at that moment.
 */
#include "screens/roster/MessageBoxCharacterDetail.h"

#include "engine/Transform.h"

namespace game {

namespace {

// Accepts null, so template parts that are not set are skipped, and leaves an object alone that
// already has the wanted state.
void SetActive(engine::GameObject* g, bool active) {
    if (g && g->activeSelf() != active) g->SetActive(active);
}

}  // namespace

void MessageBoxCharacterDetail::Created() {
    MessageBoxSimple::Created();
    if (originalTribeTabBuilder) SetActive(originalTribeTabBuilder->gameObject(), false);

    // The buttons are bound once for the life of the box. Their handlers look the callback up in
    // data on each click, so replacing a callback there is enough and nothing has to be bound
    // again.
    engine::Ref<MessageBoxCharacterDetail> self(this);
    if (powerUpButton)
        powerUpButton->onClick.Add([self] {
            if (self && self->data.OnClickPowerUpButton) self->data.OnClickPowerUpButton();
        });
    if (evolutionButton)
        evolutionButton->onClick.Add([self] {
            if (self && self->data.OnClickEvolutionButton) self->data.OnClickEvolutionButton();
        });
    if (libraryButton)
        libraryButton->onClick.Add([self] {
            if (self && self->data.OnClickLibraryButton) self->data.OnClickLibraryButton();
        });

    if (originalTribeTabBuilder) SetActive(originalTribeTabBuilder->gameObject(), false);
    activeTabs.clear();
    tribeTabBuilders.clear();
    if (tribeTabController) {
        // The controller is initialised here by hand instead of on its own start, so it is ready
        // before the Reload below or a later one adds tabs to it.
        tribeTabController->SetInitializeOnStart(false);
        tribeTabController->Initialize();
        tribeTabController->OnSelected.Add([self](int index) {
            if (self) self->OnTribeTabSelected(index);
        });
    }
    Reload(data, ViewFlags::Status, 0);
}

void MessageBoxCharacterDetail::OnTribeTabSelected(int index) {
    // The controller's index is used directly on the entries, as tabs are added to it in entry
    // order. It also knows tabs left over from a longer list, hence the upper bound.
    if (index < 0 || index >= static_cast<int>(data.TribeViewDatas.size())) return;
    // The action may rebuild the box: run a copy.
    std::function<void()> action = data.TribeViewDatas[static_cast<size_t>(index)].OnClickButton;
    if (action) action();
}

void MessageBoxCharacterDetail::Reload(const ViewData& viewData, ViewFlags flags, int selectedTribeViewDataIndex) {
    // The argument may be the box's own data, as in Created. The Override calls write to data
    // while this runs, and OverrideTribes clears its list before filling it, so everything is read
    // from a separate copy.
    const ViewData source = viewData.Clone();
    // The flags come first because OverrideTribes reads currentViewFlags.
    OverrideViewFlags(flags);
    OverrideName(source.Name);
    OverrideDescription(source.Description);
    OverrideIconSprite(source.IconSprite);
    OverrideStatus(source.StatusViewData);
    OverrideLevel(source.Level, source.LevelPlus);
    OverrideStrengthRate(source.StrengthRate);
    OverrideRarity(source.Rarity);
    OverridePowerupButton(source.PowerUpButtonLabel, source.PowerUpButtonSubLabel, source.PowerUpButtonInteractable,
                          source.OnClickPowerUpButton);
    data.OnClickEvolutionButton = source.OnClickEvolutionButton;
    data.OnClickLibraryButton = source.OnClickLibraryButton;
    // Selecting a tab can run its entry's action, which may override the portrait, name,
    // description or status. With the tabs last, those changes are not overwritten by the values
    // above.
    OverrideTribes(source.TribeViewDatas, selectedTribeViewDataIndex);
}

void MessageBoxCharacterDetail::OverrideViewFlags(ViewFlags flags) {
    // Kept for OverrideTribes, which applies the Tribes bit again. As an example, Status |
    // StrengthRate is 1 + 4 = 5: those two parts are shown and the other seven hidden.
    currentViewFlags = flags;
    SetActive(statusViewRoot.Get(), HasFlag(flags, ViewFlags::Status));
    SetActive(levelViewRoot.Get(), HasFlag(flags, ViewFlags::Level));
    SetActive(strengthRateViewRoot.Get(), HasFlag(flags, ViewFlags::StrengthRate));
    SetActive(rarityViewRoot.Get(), HasFlag(flags, ViewFlags::Rarity));
    SetActive(powerUpButtonViewRoot.Get(), HasFlag(flags, ViewFlags::PowerUpButton));
    if (evolutionButton) SetActive(evolutionButton->gameObject(), HasFlag(flags, ViewFlags::EvolutionButton));
    SetActive(tribesViewRoot.Get(), HasFlag(flags, ViewFlags::Tribes));
    if (libraryButton) SetActive(libraryButton->gameObject(), HasFlag(flags, ViewFlags::libraryButton));
    SetActive(fixedLevelLabel.Get(), HasFlag(flags, ViewFlags::FixedLevelLabel));
}

void MessageBoxCharacterDetail::OverrideName(const std::string& name) {
    data.Name = name;
    SetTitle(name);
}

void MessageBoxCharacterDetail::OverrideDescription(const std::string& description) {
    data.Description = description;
    SetMessage(description);
}

void MessageBoxCharacterDetail::OverrideIconSprite(std::shared_ptr<engine::Sprite> sprite) {
    data.IconSprite = sprite;
    if (iconImage) iconImage->sprite = std::move(sprite);
}

void MessageBoxCharacterDetail::OverrideStatus(const StatusView::ViewData& statusViewData) {
    // The view is loaded from the stored copy, so what Data() returns and what is on screen agree.
    data.StatusViewData = statusViewData.Clone();
    if (statusView) statusView->Reload(data.StatusViewData);
}

void MessageBoxCharacterDetail::OverrideLevel(int level, int plus) {
    data.Level = level;
    data.LevelPlus = plus;
    std::string text = std::to_string(level);
    if (plus > 0) text += "+" + std::to_string(plus);
    if (levelText) levelText->SetText(std::move(text));
}

void MessageBoxCharacterDetail::OverrideStrengthRate(int strengthRate) {
    data.StrengthRate = strengthRate;
    if (strengthRateText) strengthRateText->SetText(std::to_string(strengthRate) + "%");
}

void MessageBoxCharacterDetail::OverrideRarity(int rarity) {
    data.Rarity = rarity;
    if (rarityView) rarityView->Reload(rarity);
}

// Replaces all four properties of the button together, so a caller changing only the label must
// pass the callback again or it is lost. Whether the button is visible depends on the flags alone.
void MessageBoxCharacterDetail::OverridePowerupButton(const std::string& label, const std::string& subLabel,
                                                      bool interactable, std::function<void()> callback) {
    data.PowerUpButtonLabel = label;
    data.PowerUpButtonSubLabel = subLabel;
    data.PowerUpButtonInteractable = interactable;
    data.OnClickPowerUpButton = std::move(callback);
    if (powerUpButtonLabelText) powerUpButtonLabelText->SetText(label);
    if (powerUpButtonSubLabelText) powerUpButtonSubLabelText->SetText(subLabel);
    if (powerUpButton) powerUpButton->SetInteractable(interactable);
}

void MessageBoxCharacterDetail::OverrideEvolutionButton(std::function<void()> callback) {
    data.OnClickEvolutionButton = std::move(callback);
}

void MessageBoxCharacterDetail::OverrideLibraryButton(std::function<void()> callback) {
    data.OnClickLibraryButton = std::move(callback);
}

// The tabs form a pool that only grows. With 3 entries, then 2, then 4, the first call builds
// three tabs, the second reuses two and hides the third, and the last shows all three and builds
// one more. The argument must not be data's own list, which is cleared before the argument is
// read.
void MessageBoxCharacterDetail::OverrideTribes(const std::vector<TribeViewData>& tribes, int selectedIndex) {
    data.TribeViewDatas.clear();
    for (const TribeViewData& tribe : tribes) data.TribeViewDatas.push_back(tribe.Clone());
    activeTabs.clear();

    UIBuilder* original = originalTribeTabBuilder.Get();
    for (size_t i = 0; i < data.TribeViewDatas.size(); ++i) {
        // Each earlier pass left at least i builders, so building one is enough to reach entry i.
        if (tribeTabBuilders.size() < i + 1) {
            if (!original) break;
            UIBuilder* builder = engine::Instantiate(original, original->transform()->parent());
            // Automatic building is switched off and Build called directly, because the tab
            // component is needed in the very next lines.
            builder->SetDoAutoBuildWhenCreated(false);
            builder->SetDoAutoBuildWhenSceneSaving(false);
            builder->Build();
            UIBlueprint* built = builder->Built();
            UITab* tab = built ? built->GetComponent<UITab>() : nullptr;
            // Done only when a tab is built; a reused tab is already known to the controller.
            if (tab && tribeTabController) tribeTabController->AddTab(tab);
            tribeTabBuilders.emplace_back(builder);
        }
        UIBuilder* builder = tribeTabBuilders[i].Get();
        if (!builder) continue;
        UIBlueprint* built = builder->Built();
        if (UITab* tab = built ? built->GetComponent<UITab>() : nullptr) activeTabs.emplace_back(tab);
        if (engine::Image* image = built ? built->GetPartAtIndex<engine::Image>(0) : nullptr)
            image->sprite = data.TribeViewDatas[i].IconSprite;
        SetActive(builder->gameObject(), true);
    }
    for (size_t i = data.TribeViewDatas.size(); i < tribeTabBuilders.size(); ++i)
        if (tribeTabBuilders[i]) SetActive(tribeTabBuilders[i]->gameObject(), false);
    // The tab area follows its flag: a box without tabs (a facility, an enemy) shows no empty tab area.
    SetActive(tribesViewRoot.Get(), HasFlag(currentViewFlags, ViewFlags::Tribes));

    // An index outside the active tabs, such as -1 or 0 with no entries, leaves the selection as
    // it is.
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(activeTabs.size())) SetTribeViewDataIndex(selectedIndex);
}

void MessageBoxCharacterDetail::SetTribeViewDataIndex(int index) {
    if (index < 0 || index >= static_cast<int>(activeTabs.size())) return;
    if (UITab* tab = activeTabs[static_cast<size_t>(index)].Get()) tab->SetSelected(true);
}

void MessageBoxCharacterDetail::PlayPowerUpEffect() {
    // The effect is created on the first play, as a child of the portrait, and kept for later
    // plays. Without a template or a portrait nothing is played.
    if (!powerUpEffect && powerUpEffectTemplate && iconImage) {
        powerUpEffect = engine::Instantiate(powerUpEffectTemplate.Get(), iconImage->transform());
        if (powerUpEffect) {
            powerUpEffect->transform()->localPosition = {0, 0, 0};
            SetActive(powerUpEffect->gameObject(), true);
        }
    }
    // The flag also remembers a search that found nothing, so the parents are searched only once;
    // the sorting order passed on is then 0.
    if (!canvasSearched) {
        canvas = GetComponentInParent<engine::Canvas>(true);
        canvasSearched = true;
    }
    if (powerUpEffect) powerUpEffect->Play(canvas ? canvas->sortingOrder : 0);
}

}  // namespace game
