/*
 * Fills one toggle button for an ability target type, with the label text looked up by the
 * enumerator's name and the icon by the type's number. Initialize stores the type before it calls
 * Reset, because Reset derives the label from it. Every icon URI asked for stays in
 * loadedAssetURIs until OnDestroy unloads it.
 */
#include "screens/roster/AbilityTargetTypeButton.h"

#include <string>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "engine/GameObject.h"
#include "ui/LocalizedText.h"
#include "ui/UIBuilder.h"

namespace game {

const char* AbilityTargetTypeButton::EnumeratorName(AbilityTargetType type) {
    switch (type) {
        case AbilityTargetType::GorgeousOnly: return "GorgeousOnly";
        case AbilityTargetType::HeraklesOnly: return "HeraklesOnly";
        case AbilityTargetType::HeavenOnly: return "HeavenOnly";
        case AbilityTargetType::AbyssOnly: return "AbyssOnly";
        case AbilityTargetType::MetalsOnly: return "MetalsOnly";
        case AbilityTargetType::AttributedOnly: return "AttributedOnly";
        case AbilityTargetType::UnattributedOnly: return "UnattributedOnly";
    }
    // Reached by a value outside the cases; Reset then looks up the bare key "AbilityTargetType".
    return "";
}

void AbilityTargetTypeButton::Initialize(AbilityTargetType type) {
    if (auto* builder = GetComponent<UIBuilder>()) {
        builder->SetDoAutoBuildWhenCreated(false);
        builder->Build();
    }
    abilityTargetType = type;
    // The load can end after this button is destroyed, so the callback holds a Ref and tests it,
    // and the icon, before use.
    engine::Ref<AbilityTargetTypeButton> self(this);
    const std::string uri = AssetURI::Textures::AttributeIcon_Icon_Attribute_Arg0(static_cast<int>(type));
    // Noted when the load is asked for, not when it arrives, so one still pending at destruction
    // is unloaded too.
    loadedAssetURIs.push_back(uri);
    Asset::LoadAsync<SpriteResource>(uri, [self](SpriteResource* resource) {
                                         if (!self || !self->icon) return;
                                         std::shared_ptr<engine::Sprite> sprite = resource ? resource->GetSprite() : nullptr;
                                         engine::GameObject* shown = self->icon->gameObject();
                                         if (!sprite) {
                                             if (shown->activeSelf()) shown->SetActive(false);
                                             return;
                                         }
                                         self->icon->sprite = sprite;
                                         self->icon->color = engine::Color::white();
                                         if (!shown->activeSelf()) shown->SetActive(true);
                                     });
    Reset();
}

void AbilityTargetTypeButton::OnDestroy() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
}

void AbilityTargetTypeButton::Reset() {
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    // For HeavenOnly the text key is "AbilityTargetTypeHeavenOnly", so renaming a string in
    // EnumeratorName changes the key as well.
    if (label) label->SetText(LocalizedText::GetText(std::string("AbilityTargetType") + EnumeratorName(abilityTargetType)));
}

}  // namespace game
