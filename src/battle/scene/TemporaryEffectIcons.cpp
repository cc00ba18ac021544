/*
 * Keeps a list of visible icon types in the order they were switched on and lays it out over a row
 * of renderers. SetIconVisible only edits the list and marks a change; Refresh does the drawing
 * work, and returns at once when nothing is marked. The sprites come from one table shared by all
 * rows, filled by the first Initialize, so a loader has to be set before then to supply them.
 */
#include "battle/scene/TemporaryEffectIcons.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"

namespace game {
namespace {

struct IconTable {
    std::map<TemporaryEffectIcons::IconType, std::shared_ptr<const engine::Sprite>> sprites;
    bool created = false;
    TemporaryEffectIcons::SpriteLoader loader;
};

IconTable& Table() {
    static IconTable table;
    return table;
}

// An installed loader decides alone, even when it returns null. The fallback names an empty sprite
// after the text behind the last slash, or after the whole address if it has none.
std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& uri) {
    if (Table().loader) return Table().loader(uri);
    size_t slash = uri.rfind('/');
    return engine::Sprite::Create(slash == std::string::npos ? uri : uri.substr(slash + 1), 0, 0);
}

}  // namespace

std::string TemporaryEffectIcons::IconAssetURI(IconType iconType) {
    return engine::Format("resources:///Textures/AbilityIcon/Icon_Ability_{0:D3}", static_cast<int>(iconType));
}

std::shared_ptr<const engine::Sprite> TemporaryEffectIcons::IconSprite(IconType iconType) {
    // Null has two causes: the type is not in the table, or its load gave null, which is stored
    // like a sprite and stays until ResetIconTable.
    auto& sprites = Table().sprites;
    auto it = sprites.find(iconType);
    return it == sprites.end() ? nullptr : it->second;
}

void TemporaryEffectIcons::SetSpriteLoader(SpriteLoader loader) { Table().loader = std::move(loader); }

bool TemporaryEffectIcons::HasSpriteLoader() { return static_cast<bool>(Table().loader); }

void TemporaryEffectIcons::Install() {
    // The table is shared by the whole process and filled once: its loads stay referenced.
    SetSpriteLoader([](const std::string& uri) -> std::shared_ptr<const engine::Sprite> {
        SpriteResource* resource = Asset::LoadSync<SpriteResource>(uri);
        return resource ? resource->GetSprite() : nullptr;
    });
}

// The loader is kept, so the next Initialize fills the table through the same one.
void TemporaryEffectIcons::ResetIconTable() {
    Table().sprites.clear();
    Table().created = false;
}

void TemporaryEffectIcons::Initialize() {
    visibleIconTypeList.clear();
    // Room for every icon at once: showing icons during a battle allocates nothing.
    visibleIconTypeList.reserve(std::size(kIconTypes));
    changed = false;
    leftIsOld = true;
    IconTable& table = Table();
    if (!table.created) {
        for (IconType type : kIconTypes) table.sprites[type] = LoadSprite(IconAssetURI(type));
        table.created = true;
    }
    if (iconRenderers.empty() && gameObject())
        for (engine::SpriteRenderer* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            iconRenderers.emplace_back(renderer);
    for (auto& renderer : iconRenderers)
        if (renderer) renderer->SetEnabled(false);
}

void TemporaryEffectIcons::SetSortingLayer(std::string_view sortingLayerName, int orderInLayer) {
    for (auto& renderer : iconRenderers) {
        if (!renderer) continue;
        renderer->SetSortingLayerName(sortingLayerName);
        renderer->sortingOrder = orderInLayer;
    }
}

void TemporaryEffectIcons::SetIconVisible(IconType iconType, bool visible) {
    // Appending and erasing keep the remaining types in order of age. Repeating the current state
    // marks no change, so an icon that is already on keeps its place.
    auto it = std::find(visibleIconTypeList.begin(), visibleIconTypeList.end(), iconType);
    if (visible && it == visibleIconTypeList.end()) {
        visibleIconTypeList.push_back(iconType);
        changed = true;
    } else if (!visible && it != visibleIconTypeList.end()) {
        visibleIconTypeList.erase(it);
        changed = true;
    }
}

void TemporaryEffectIcons::Refresh() {
    if (!changed) return;
    int n = static_cast<int>(visibleIconTypeList.size());
    for (int i = 0; i < static_cast<int>(iconRenderers.size()); ++i) {
        engine::SpriteRenderer* renderer = iconRenderers[static_cast<size_t>(i)].Get();
        if (!renderer) continue;
        if (i < n) {
            // With three types on, the first renderer takes index 0, the oldest, or index 2, the
            // newest, when the order is reversed.
            IconType type = visibleIconTypeList[static_cast<size_t>(leftIsOld ? i : n - 1 - i)];
            renderer->sprite = IconSprite(type);
            renderer->SetEnabled(true);
        } else {
            renderer->SetEnabled(false);
        }
        engine::Transform* t = renderer->transform();
        // Centres the row on x = 0: three icons at spacing 2 stand at -2, 0 and 2, and two stand
        // at -1 and 1.
        t->localPosition.x = static_cast<float>(i) * spacing - spacing * static_cast<float>(n - 1) * 0.5f;
    }
    changed = false;
}

}  // namespace game
