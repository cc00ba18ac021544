/*
 * Presents the results of a synthesis: SetData fills the material pictures and up to two result
 * entries, then starts a coroutine that plays the animation and its sound. The first id list feeds
 * entry one and the second feeds entry two; each entry shows one item and the length of its list.
 * A click on OK hides the panel and raises OnClickEvent. SetData can be called repeatedly, since
 * it replaces its click handler, resets both entries and stops the earlier coroutine.
 */
#include "screens/roster/EvolutionMaterialDirection.h"

#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "screens/roster/EvolutionMaterialView.h"

namespace game {

namespace {

// Gives null for an unknown id and for items of another type; LayoutRefresh then leaves that entry
// hidden.
std::shared_ptr<const Item> EvolutionMaterial(int id) {
    std::shared_ptr<const Item> item = Item::GetFromID(id);
    return item && item->item_type == ItemType::EvolutionMaterial ? item : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

}  // namespace

void EvolutionMaterialDirection::Initialize() {
    // Keeps the clip from starting by itself when the panel is switched on; PlayAnimation starts
    // it.
    if (animationSynthesis) animationSynthesis->playAutomatically = false;
    Hide();
}

void EvolutionMaterialDirection::Hide() {
    inSynthesis = false;
    Show(objDirection, false);
}

void EvolutionMaterialDirection::SetData(int itemID, const std::vector<int>& itemID1, const std::vector<int>& itemID2) {
    inSynthesis = true;
    Show(objDirection, true);
    if (engine::Button* ok = buttonOK.Get()) {
        // Without this removal each SetData would add another handler, and one click would raise
        // OnClickEvent several times.
        if (hasOkListener) ok->onClick -= okListener;
        engine::Ref<EvolutionMaterialDirection> self(this);
        okListener = ok->onClick += [self] {
            if (self) self->OnClick();
        };
        hasOkListener = true;
    }
    std::shared_ptr<const Item> material = Item::GetFromID(itemID);
    std::shared_ptr<engine::Sprite> icon = material ? EvolutionMaterialIcon(*material) : nullptr;
    for (const engine::Ref<engine::Image>& image : materialGroupImages)
        if (image) image->sprite = icon;
    // Both entries are cleared first because LayoutRefresh returns early without an item, which
    // would leave an entry from the previous draw visible.
    Show(objItemOne, false);
    Show(objLineOne, false);
    Show(objItemTwo, false);
    Show(objLineTwo, false);
    // The first id stands for the whole list, so its ids are expected to be equal: {7, 7} shows
    // item 7 with "×2".
    LayoutRefresh(itemID1.empty() ? nullptr : EvolutionMaterial(itemID1.front()), static_cast<int>(itemID1.size()), true);
    LayoutRefresh(itemID2.empty() ? nullptr : EvolutionMaterial(itemID2.front()), static_cast<int>(itemID2.size()), false);
    // Ends an earlier run, so that its pending sound does not play on top of the new one.
    StopCoroutine(playing);
    playing = StartCoroutine(PlayAnimation());
}

void EvolutionMaterialDirection::LayoutRefresh(const std::shared_ptr<const Item>& item, int quantity, bool isItemOne) {
    if (!item) return;
    Show(isItemOne ? objItemOne : objItemTwo, quantity > 0);
    Show(isItemOne ? objLineOne : objLineTwo, quantity > 0);
    if (engine::Image* image = (isItemOne ? imgItemOne : imgItemTwo).Get()) image->sprite = EvolutionMaterialIcon(*item);
    if (engine::Text* text = (isItemOne ? textQuantityOne : textQuantityTwo).Get())
        text->text = engine::Format("×{0}", quantity);
    if (engine::Text* text = (isItemOne ? textLineOne : textLineTwo).Get()) text->text = item->name;
}

engine::Task<> EvolutionMaterialDirection::PlayAnimation() {
    engine::Ref<EvolutionMaterialDirection> self(this);
    if (animationSynthesis) animationSynthesis->Play();
    engine::WaitForEndOfFrame end;
    co_await end;
    if (!self) co_return;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(AudioRequestNames::SE(SoundEffect), false);
    // The wait holds its own reference to the animation and does not touch this component; it also
    // ends if the animation is destroyed.
    engine::Ref<engine::Animation> clip = animationSynthesis;
    engine::WaitWhile played([clip] { return clip && clip->isPlaying(); });
    co_await played;
}

void EvolutionMaterialDirection::OnClick() {
    // Hidden before the event, so a listener that calls SetData again does not have its new panel
    // hidden afterwards.
    Hide();
    OnClickEvent.Invoke(0);
}

}  // namespace game
