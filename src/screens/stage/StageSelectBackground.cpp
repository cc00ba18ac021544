/*
 * Instantiates the map from its template, joins its shown pins with line segments and walks a
 * skeleton character between them. Initialize comes first, because it settles the tutorial flag,
 * the map asset, the line exceptions and the walk callbacks that the later calls rely on. Reset
 * then hides pins and segments, RefreshPins shows a set of pins and draws its route,
 * RefreshStartPos places the character and AddRoute sends it walking. The members shownPins,
 * characterPin and placedAt remember what was last shown and where the map stood, so that Update
 * can redo the placing after the map has moved.
 */
#include "screens/stage/StageSelectBackground.h"

#include <cmath>
#include <optional>
#include <regex>

#include "assets/Asset.h"
#include "assets/SkeletonDataResource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "framework/SkeletonPlayer.h"
#include "screens/stage/MovingByLerp.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectMapAsset.h"
#include "screens/stage/StageSelectSceneController.h"

namespace game {

void StageSelectBackground::Awake() {
    controller = GetComponentInParent<StageSelectSceneController>(true);
    if (!controller) engine::Log::Error("controller is null.");
    if (!transformMap) engine::Log::Error("transformMap is null.");
    if (!playerMoving) engine::Log::Error("playerMoving is null.");
}

bool StageSelectBackground::IsTutorial() const { return tutorial; }

// The screen puts the character on its pin and draws the lines while it is still hidden, before its
// canvas has been laid out; the points are taken in world space, so when the layout then moves the
// map they would be left behind: the lines would join the old places and the first walk would start
// from there. Once the map has moved, both are placed again from the pins where they stand now.
void StageSelectBackground::Update() {
    // There is nothing to follow until RefreshStartPos or DrawLines has noted a placement. The
    // comparison is made per axis with a tolerance of 0.0001, so float noise causes no redraw,
    // while a shift of 1 on one axis does.
    if (!placed || !mapAsset) return;
    const engine::Vector3 at = mapAsset->transform()->position();
    if (std::fabs(at.x - placedAt.x) < 1e-4f && std::fabs(at.y - placedAt.y) < 1e-4f &&
        std::fabs(at.z - placedAt.z) < 1e-4f)
        return;
    // A character in mid-walk is left to its route; one at rest goes back on characterPin.
    if (playerMoving && playerMoving->IsIdle()) RefreshStartPos(characterPin);
    DrawLines(shownPins);
    // Both calls above can end without noting the place: the first is skipped during a walk, the
    // second returns early with fewer than two pins. Without this line the same move would then be
    // found again every frame.
    NotePlacement();
}

void StageSelectBackground::NotePlacement() {
    if (!mapAsset) return;
    placedAt = mapAsset->transform()->position();
    placed = true;
}

int StageSelectBackground::Initialize(const StageSelectData&, const std::string& mapURI,
                                      const std::string& lineExceptionsURI, const std::string& characterURI) {
    // Read once here and kept: Reset and DrawLines leave the map's own pins and lines alone while
    // this flag is set.
    tutorial = controller && controller->IsTutorial();
    // A repeated call replaces the old map. The Ref is cleared at once so that a missing new
    // template leaves no map at all and the returned pin count is 0.
    if (mapAsset) {
        engine::Destroy(mapAsset->gameObject());
        mapAsset = nullptr;
    }
    if (auto* map = Asset::Get<engine::GameObject>(mapURI)) {
        engine::Transform* parent = transformMap ? transformMap.Get() : transform();
        engine::GameObject* instance = engine::Instantiate(map, parent);
        instance->SetActive(true);
        mapAsset = instance->AddComponent<StageSelectMapAsset>();
        mapAsset->Initialize();
    } else {
        engine::Log::Warning("map template is missing: " + mapURI);
    }
    // Cleared before the read, so a map without exceptions does not inherit those of the map
    // before it.
    hasConfigText = false;
    configText.clear();
    if (!tutorial && !lineExceptionsURI.empty()) {
        if (auto* text = Asset::Get<engine::TextAsset>(lineExceptionsURI)) {
            configText = text->text;
            hasConfigText = true;
        } else {
            engine::Log::Warning("line exceptions are missing: " + lineExceptionsURI);
        }
    }
    if (playerSkeleton && !characterURI.empty()) {
        if (auto* data = Asset::Get<SkeletonDataResource>(characterURI)) {
            playerSkeleton->Initialize(data->GetSkeletonData());
            playerSkeleton->SetFlipX(false);
        }
    }
    // Has to follow the skeleton's setup above, since the shadow's place is read from a bone of
    // that skeleton.
    PlaceShadow();
    if (playerMoving) {
        playerMoving->Initialize();
        engine::Ref<StageSelectBackground> self(this);
        // The callbacks are assigned rather than added, so calling Initialize again does not stack
        // them. They hold a Ref and test it, because a walk may report after this component is
        // gone.
        playerMoving->OnBegin = [self](int value) {
            if (self) self->MoveAnimPlayer(value);
        };
        playerMoving->OnComplete = [self](int value) {
            if (self) self->IdleAnimPlayer(value);
        };
    }
    return GetMapAssetPinCount();
}

// The shadow takes the place and scale of the skeleton's shadow bone, at the map view's depth, and
// is drawn in the character's order. The bone's place is in the skeleton's own space, so it is taken
// from the character's object (at the world's origin the same point). Without the bone (no
// character, or a skeleton that has none) the shadow keeps its place.
void StageSelectBackground::PlaceShadow() {
    if (!shadowRenderer || !playerSkeleton) return;
    engine::Bone* bone = playerSkeleton->FindBone(ShadowBoneName);
    if (!bone) return;
    engine::Vector3 place = playerSkeleton->transform()->TransformPoint({bone->worldX, bone->worldY, 0});
    place.z = transform()->position().z;
    engine::Transform* shadow = shadowRenderer->transform();
    shadow->SetPosition(place);
    shadow->localScale = {bone->scaleX(), bone->scaleY(), 1};
    // A skeleton that reports no sorting order leaves the shadow's own order unchanged.
    if (std::optional<int> order = playerSkeleton->GetSortingOrder()) shadowRenderer->sortingOrder = *order;
}

int StageSelectBackground::GetMapAssetPinCount() const { return mapAsset ? mapAsset->PinCount() : 0; }

bool StageSelectBackground::IsMoving() const { return playerMoving && playerMoving->IsMoving(); }

void StageSelectBackground::Reset() {
    shownPins.clear();
    // The list of shown pins is emptied even when this returns early, so a later map move draws no
    // lines for pins of the previous state.
    if (tutorial || !render || !mapAsset) return;
    for (int i = 0; i < mapAsset->PinCount(); ++i) {
        engine::GameObject* pin = mapAsset->GetPinAtIndex(i);
        StageSelectMapAsset::SetSpritesShown(pin, false);
        // Looks for the child that DrawLines names "Line". The segment is hidden, not destroyed,
        // and DrawLines reuses it.
        for (const auto& child : pin->Children())
            if (child->name == "Line") {
                child->SetActive(false);
                break;
            }
    }
}

// The index is stored even when there is no map or no such pin; the character itself moves only if
// the pin exists. Update later uses the stored index to place the character again.
void StageSelectBackground::RefreshStartPos(int pinIndex) {
    characterPin = pinIndex;
    if (playerMoving && mapAsset && mapAsset->GetPinAtIndex(pinIndex))
        playerMoving->SetRoute(mapAsset->GetPinPosAtIndex(pinIndex));
    NotePlacement();
}

// Adds to what is visible and hides nothing, so Reset must come first when the new set is smaller.
// The argument must not be the list from ShownPins: it is a reference, and the clear below would
// empty it.
void StageSelectBackground::RefreshPins(const std::vector<int>& pinIndexs) {
    shownPins.clear();
    for (int pin : pinIndexs) {
        shownPins.push_back(pin);
        if (mapAsset) mapAsset->SetPinRenderEnable(pin);
    }
    DrawLines(pinIndexs);
}

std::set<std::pair<int, int>> StageSelectBackground::ParseLineExceptions(const std::string& text) {
    std::set<std::pair<int, int>> exceptions;
    static const std::regex pattern(R"((\d+)-(\d+))");
    // For example "3-4" gives the pair (2, 3). The pair is ordered, so it matches a segment from
    // pin 2 to pin 3 but not one from 3 to 2.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        exceptions.emplace(std::stoi((*it)[1].str()) - 1, std::stoi((*it)[2].str()) - 1);
    return exceptions;
}

void StageSelectBackground::DrawLines(const std::vector<int>& pinIndexs) {
    if (!render || tutorial || pinIndexs.size() < 2 || !mapAsset) return;
    // The inverse of the width, so a multiplier of 0.5 gives a scale of 2; a width of zero falls
    // back to 1 to avoid the division.
    render->textureScale = {render->widthMultiplier != 0 ? 1 / render->widthMultiplier : 1, 1};
    const std::set<std::pair<int, int>> exceptions =
        hasConfigText ? ParseLineExceptions(configText) : std::set<std::pair<int, int>>{};
    for (size_t i = 0; i + 1 < pinIndexs.size(); ++i) {
        const int start = pinIndexs[i], end = pinIndexs[i + 1];
        // Skips this segment without touching a line drawn earlier for the same start pin; hiding
        // that is the work of Reset.
        if (exceptions.count({start, end})) continue;
        engine::GameObject* pin = mapAsset->GetPinAtIndex(start);
        // A start index without a pin ends the segments here, not just this one.
        if (!pin) break;
        const std::vector<engine::Vector3> points{mapAsset->GetPinPosAtIndex(start), mapAsset->GetPinPosAtIndex(end)};
        engine::GameObject* segment = nullptr;
        for (const auto& child : pin->Children())
            if (child->name == "Line") {
                segment = child.get();
                break;
            }
        if (!segment) {
            // The template is given the two points before it is copied, because the copy gets its
            // points from it and is not set separately.
            render->SetPositions(points);
            StageRouteLine* copy = engine::Instantiate(render.Get(), pin->transform());
            segment = copy->gameObject();
            segment->name = "Line";
        } else if (auto* line = segment->GetComponent<StageRouteLine>()) {
            line->SetPositions(points);
            line->rendererEnabled = true;
        }
        segment->SetActive(true);
    }
    // After serving as the template for the segments, the line object takes the whole route and is
    // hidden, leaving the per-pin copies to be seen.
    std::vector<engine::Vector3> all;
    for (int pin : pinIndexs) all.push_back(mapAsset->GetPinPosAtIndex(pin));
    render->SetPositions(all);
    render->gameObject()->SetActive(false);
    NotePlacement();
}

// The target becomes characterPin at once, before the walk has reached it, so a placement after
// the walk uses the last queued pin.
void StageSelectBackground::AddRoute(int pinIndex) {
    walkedPins.push_back(pinIndex);
    characterPin = pinIndex;
    if (!playerMoving || !mapAsset || !mapAsset->GetPinAtIndex(pinIndex)) return;
    playerMoving->AddRoute(mapAsset->GetPinPosAtIndex(pinIndex));
    playerMoving->StartMoving();
}

// Undoes the doubled speed set by MoveAnimPlayer, and any flip. The value passed by the callback
// is not used.
void StageSelectBackground::IdleAnimPlayer(int) {
    if (!playerSkeleton) return;
    playerSkeleton->SetAnimation("wait", true);
    playerSkeleton->SetTimeScale(1);
    playerSkeleton->SetFlipX(false);
}

void StageSelectBackground::MoveAnimPlayer(int) {
    if (!playerSkeleton) return;
    playerSkeleton->SetAnimation("move", true);
    playerSkeleton->SetTimeScale(2);
}

}  // namespace game
