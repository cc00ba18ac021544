/*
 * Resolves a blueprint's parts by bounds-checked index and spells out a part's place in the
 * hierarchy as a dotted path.
 */
#include "ui/UIBlueprint.h"

#include <algorithm>

namespace game {

engine::GameObject* UIBlueprint::GetPartAtIndex(int index) const {
    if (index < 0 || index >= PartsCount()) return nullptr;
    return parts[static_cast<size_t>(index)].Get();
}

std::string UIBlueprint::GetPartRelativePathAtIndex(int index) const {
    const engine::GameObject* part = GetPartAtIndex(index);
    if (!part) return {};
    const engine::GameObject* root = gameObject();
    std::vector<const engine::GameObject*> chain;
    // Climbs from the part up to this object, so the names come leaf first: Icon, Frame, Button is
    // reversed below into "Button.Frame.Icon".
    for (const engine::GameObject* g = part; g; g = g->Parent()) {
        chain.push_back(g);
        if (g == root) break;
    }
    std::reverse(chain.begin(), chain.end());
    std::string path;
    for (const engine::GameObject* g : chain) {
        if (!path.empty()) path += ".";
        path += g->name;
    }
    return path;
}

}  // namespace game
