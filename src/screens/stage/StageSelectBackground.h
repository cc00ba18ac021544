#pragma once
// The map behind the stage carousel: the map picture instantiated from its template with one pin
// per stage place, the route lines between the pins of the unlocked stages (except the segments the
// map's line exceptions name), and the small character that walks from pin to pin as the carousel
// moves (MovingByLerp), playing "move" while it walks and "wait" when it stands, its shadow put
// where the skeleton's shadow bone says.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Camera;
class TextAsset;
class Transform;
}  // namespace engine

namespace game {

class MovingByLerp;
class SkeletonPlayer;
class StageRouteLine;
class StageSelectData;
class StageSelectMapAsset;
class StageSelectSceneController;

class StageSelectBackground : public ComponentBase {
    ENGINE_COMPONENT(StageSelectBackground)

public:
    // The character skeleton's bone that places its shadow.
    static constexpr const char* ShadowBoneName = "_Shadow";

    engine::Ref<engine::Transform> transformMap;
    engine::Ref<SkeletonPlayer> playerSkeleton;
    engine::Ref<MovingByLerp> playerMoving;
    engine::Ref<engine::SpriteRenderer> shadowRenderer;
    engine::Ref<StageRouteLine> render;
    engine::Ref<engine::Camera> cam;
    engine::Ref<StageSelectMapAsset> mapAsset;

    void Awake() override;
    void Update() override;

    // Builds the map from the loaded template (the map URI as the screen preloaded it), reads the
    // line exceptions and sets up the character; returns the pin count, 0 without a map.
    int Initialize(const StageSelectData& data, const std::string& mapURI, const std::string& lineExceptionsURI = "",
                   const std::string& characterURI = "");
    int GetMapAssetPinCount() const;
    bool IsMoving() const;
    // Hides the sprite and the line of every pin (outside the tutorial).
    void Reset();
    // Puts the character on the pin at once.
    void RefreshStartPos(int pinIndex);
    // Shows the pins of the unlocked stages (in carousel order) and draws the lines between them.
    void RefreshPins(const std::vector<int>& pinIndexs);
    void DrawLines(const std::vector<int>& pinIndexs);
    // Queues the pin on the character's walk and starts it.
    void AddRoute(int pinIndex);
    void IdleAnimPlayer(int);
    void MoveAnimPlayer(int);

    // The one-based a-b pairs of "\d+-\d+" in the text, as zero-based (a - 1, b - 1).
    static std::set<std::pair<int, int>> ParseLineExceptions(const std::string& text);

    // The pin the character stands on or walks to last.
    int CharacterPin() const { return characterPin; }
    // Every pin queued on the character's walks, in order.
    const std::vector<int>& WalkedPins() const { return walkedPins; }
    // The pins whose sprites are shown.
    const std::vector<int>& ShownPins() const { return shownPins; }

private:
    bool IsTutorial() const;
    void PlaceShadow();
    void NotePlacement();

    engine::Ref<StageSelectSceneController> controller;
    std::string configText;
    bool hasConfigText = false;
    bool tutorial = false;
    std::vector<int> walkedPins;
    std::vector<int> shownPins;
    int characterPin = 0;
    // Where the map stood when the character was put on its pin and the lines were drawn.
    engine::Vector3 placedAt;
    bool placed = false;
};

}  // namespace game
