#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"
#include "ui/UIBlueprint.h"

namespace game {

// Makes an instance of its blueprint as its only child, applies per-instance overrides to the
// parts, wires part components into fields of other components, carries over what had been put into
// the content slot of its previous build, and builds the builders nested in the new instance.
// Builds itself when it is created, unless that is switched off; owners that fill it first switch it
// off or call Build themselves.
class UIBuilder : public ComponentBase {
    ENGINE_COMPONENT(UIBuilder)

    // One per-instance change of a part (or, for a part index below 0, of the instance's root).
    struct OverrideOption {
        int partIndex = 0;
        bool foldout = false;  // display state of the authoring tool
        bool activeOverwrite = false;
        bool isActive = false;
        bool colorOverwrite = false;
        engine::Color color{1, 1, 1, 1};
        bool textOverwrite = false;
        std::string text;
        bool spriteOverwrite = false;
        std::shared_ptr<engine::Sprite> sprite;

        bool ActiveOverwrite() const { return activeOverwrite; }
        bool IsActive() const { return isActive; }
        bool ColorOverwrite() const { return colorOverwrite; }
        const engine::Color& Color() const { return color; }
        bool TextOverwrite() const { return textOverwrite; }
        const std::string& Text() const { return text; }
        bool SpriteOverwrite() const { return spriteOverwrite; }
        const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }

        // Switches the target on or off, recolours its graphic, sets its label's text and its image's
        // sprite, each only when asked for and only when the target has that graphic, label or image.
        void Apply(UIBlueprint* built) const;
    };

    // Puts the component named srcComponentName of a part (or, below 0, of the root) into the
    // field destPropertyPath of the component named destComponentName on destObject. Only fields
    // that the destination keeps to itself are reached (NonPublicFields).
    struct ReferenceOption {
        int srcPartIndex = 0;
        std::string srcComponentName;
        engine::Ref<engine::GameObject> destObject;
        std::string destPropertyPath;
        std::string destComponentName;

        void Apply(UIBlueprint* built) const;
    };

    engine::Ref<UIBlueprint> blueprint;
    std::vector<OverrideOption> overrideOptions;
    std::vector<ReferenceOption> referenceOptions;
    engine::Ref<UIBlueprint> built;
    bool doAutoBuildWhenSceneSaving = true;  // read by the authoring tool only
    bool doAutoBuildWhenCreated = true;
    bool shouldBuildSubBuilder = true;  // kept only: nested builders are always built

    // Replaces the previous build by a new instance of the blueprint, keeping the content of its slot.
    void Build();

    UIBlueprint* Built() const { return built.Get(); }
    bool DoAutoBuildWhenSceneSaving() const { return doAutoBuildWhenSceneSaving; }
    void SetDoAutoBuildWhenSceneSaving(bool value) { doAutoBuildWhenSceneSaving = value; }
    bool DoAutoBuildWhenCreated() const { return doAutoBuildWhenCreated; }
    void SetDoAutoBuildWhenCreated(bool value) { doAutoBuildWhenCreated = value; }
    bool ShouldBuildSubBuilder() const { return shouldBuildSubBuilder; }
    void SetShouldBuildSubBuilder(bool value) { shouldBuildSubBuilder = value; }

    static constexpr const char* ContentNotFoundError = "UIBuilder: the content slot's object was not found";

protected:
    void Awake() override;
};

}  // namespace game
