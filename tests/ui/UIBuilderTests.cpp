/*
 * Builds small blueprint templates in memory, lets a UIBuilder build from them, and checks the
 * objects that end up in the scene. The usual path is a template made with TemplatePart, a live
 * builder from MakeBuilder under the test canvas, options set on that builder, then Build and a
 * look at Built. Options must be in place before Build, because the checks read the instance that
 * this call leaves behind. Rebuild tests call Build again on the same builder and check what is
 * carried over. Field lookups by name depend on tables that are filled before the tests run.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/Selectable.h"
#include "ui/NonPublicFields.h"
#include "ui/UIBuilder.h"

using namespace game;
using namespace widgets;

namespace {

// A component with one field that its template wires by name and one that data files set.
class Holder : public ComponentBase {
    ENGINE_COMPONENT(Holder)
    engine::Ref<engine::Image> wired;      // kept to itself, reached by reference options
    engine::Ref<engine::Image> published;  // public: set by data files only
};

// The lambda runs once during static initialisation, so both names are registered before a test
// body starts. The constant exists to trigger that call; nothing reads its value, hence the
// attribute.
[[maybe_unused]] const bool holderFields = [] {
    // The two fields go into different tables on purpose. A reference option finds "wired" through
    // NonPublicFields, while "published" is known to the TypeRegistry alone, which is why an
    // option naming it ends in an error.
    NonPublicFields::Register("wired", &Holder::wired);
    engine::TypeRegistry::Instance().RegisterField("published", &Holder::published);
    return true;
}();

// "Frame": parts 0 Label (text), 1 Icon (image), 2 Slot (the content slot), 3 Plain (no graphic).
struct FrameBlueprint {
    // Plain pointer into the template; the struct has no destructor and does not free the objects
    // it made.
    UIBlueprint* blueprint;

    // With withSlot false the Slot object is still created and still is part 2, but the
    // blueprint's content stays unset. That separates having an object called Slot from having a
    // content slot. The name matters too, since a built instance takes over the name of the
    // template root.
    explicit FrameBlueprint(bool withSlot = true, const std::string& name = "Frame") {
        engine::GameObject* root = TemplatePart(name, nullptr);
        // The root needs its own image: the colour override with index -1 and the reference option
        // with index -1 both work on it.
        root->AddComponent<engine::Image>();
        blueprint = root->AddComponent<UIBlueprint>();
        engine::GameObject* label = TemplatePart("Label", root);
        label->AddComponent<engine::Text>()->text = "template";
        engine::GameObject* icon = TemplatePart("Icon", root);
        icon->AddComponent<engine::Image>();
        engine::GameObject* slot = TemplatePart("Slot", root);
        engine::GameObject* plain = TemplatePart("Plain", root);
        // Tests address parts by position in this list, so partIndex 1 means Icon. A new part
        // belongs at the end; put at the front, it would make index 1 mean Label and shift the
        // other checks as well.
        blueprint->parts = {label, icon, slot, plain};
        if (withSlot) blueprint->content = slot;
    }
};

// Makes a live builder without calling Build, so the caller can still fill overrideOptions or
// referenceOptions first. A null blueprint is allowed and is used to test the builder that has
// nothing to build.
UIBuilder* MakeBuilder(engine::Transform* parent, UIBlueprint* blueprint, const std::string& name = "Builder") {
    auto* g = engine::GameObject::CreateUI(name, parent);
    auto* builder = g->AddComponent<UIBuilder>();
    builder->blueprint = blueprint;
    return builder;
}

using Names = std::vector<std::string>;

// The base class starts an engine and clears the log for each test, so a check for a logged error
// sees lines of its own test.
class UIBuilderTest : public WidgetTest {};

}  // namespace

TEST_F(UIBuilderTest, RebuildingKeepsTheSlotContentInOrderAndLeavesOneBuild) {
    FrameBlueprint frame;
    UIBuilder* builder = MakeBuilder(CanvasTransform(), frame.blueprint);
    builder->Build();
    ASSERT_NE(builder->Built(), nullptr);
    engine::GameObject* slot = builder->Built()->Content();
    const int slotId = slot->GetInstanceID();  // the old slot is freed by the rebuild: compare by identity
    // Three children make a change of order visible, which a single child could not show.
    for (const char* name : {"A", "B", "C"}) engine::GameObject::CreateUI(name, slot->transform());
    // Moves B off the origin so that carrying it to a new slot with a reset position would be
    // noticed.
    slot->transform()->GetChild(1)->localPosition = {5, 6, 0};

    // Two rebuilds in a row: the second has to find the content in the slot that the first rebuild
    // made, not in the one the test filled.
    builder->Build();
    builder->Build();

    // ChildNames leaves out destroyed objects, so an old instance that is already destroyed but
    // still listed does not count as a second Frame.
    EXPECT_EQ(ChildNames(builder->gameObject()), Names{"Frame"});
    engine::GameObject* newSlot = builder->Built()->Content();
    EXPECT_NE(newSlot->GetInstanceID(), slotId);
    EXPECT_EQ(ChildNames(newSlot), (Names{"A", "B", "C"}));
    EXPECT_EQ(newSlot->transform()->GetChild(1)->localPosition, (engine::Vector3{5, 6, 0}));
    EXPECT_TRUE(newSlot->transform()->IsChildOf(builder->transform()));
}

TEST_F(UIBuilderTest, TheInstanceIsNamedLikeTheBlueprintAndSitsAtTheBuildersOrigin) {
    FrameBlueprint frame;
    auto* templateRect = frame.blueprint->gameObject()->rectTransform();
    // Position, depth and scale of the template are all set away from the expected result, so an
    // instance that merely copied them would fail below.
    templateRect->anchoredPosition = {40, 50};
    templateRect->localPosition.z = 7;
    templateRect->localScale = {2, 2, 2};
    UIBuilder* builder = MakeBuilder(CanvasTransform(), frame.blueprint);
    builder->Build();

    engine::GameObject* root = builder->Built()->gameObject();
    EXPECT_EQ(root->name, "Frame");
    EXPECT_EQ(root->Parent(), builder->gameObject());
    EXPECT_EQ(root->rectTransform()->anchoredPosition3D(), engine::Vector3::zero());
    // The expected scale is 1, 1, 0, with zero depth, in place of the template's 2, 2, 2.
    EXPECT_EQ(root->transform()->localScale, (engine::Vector3{1, 1, 0}));
    // The parts of the instance are its own objects, not the template's.
    EXPECT_TRUE(builder->Built()->GetPartAtIndex(0)->transform()->IsChildOf(root->transform()));
    EXPECT_FALSE(builder->Built()->GetPartAtIndex(0)->IsTemplate());
}

TEST_F(UIBuilderTest, OverridesActOnTheirPartOrOnTheRootAndSkipWhatThePartLacks) {
    FrameBlueprint frame;
    UIBuilder* builder = MakeBuilder(CanvasTransform(), frame.blueprint);
    auto sprite = engine::Sprite::Create("item_007", 10, 10);
    const engine::Color red{1, 0, 0, 1};

    UIBuilder::OverrideOption root;  // index -1: the root, which has an image
    root.partIndex = -1;
    root.colorOverwrite = true;
    root.color = red;
    UIBuilder::OverrideOption label;
    label.partIndex = 0;
    label.textOverwrite = true;
    label.text = "決定";
    label.spriteOverwrite = true;  // the label has no image: skipped
    label.sprite = sprite;
    UIBuilder::OverrideOption icon;
    icon.partIndex = 1;
    icon.spriteOverwrite = true;
    icon.sprite = sprite;
    icon.textOverwrite = true;  // the icon has no label: skipped
    icon.text = "ignored";
    UIBuilder::OverrideOption plain;
    plain.partIndex = 3;
    plain.colorOverwrite = true;  // no graphic at all: skipped
    plain.activeOverwrite = true;
    plain.isActive = false;
    // All four options act in one build. Each overwrite flag is judged by itself: for the label
    // the text applies although the sprite on the same option cannot, and for Plain the active
    // state applies although the colour cannot.
    builder->overrideOptions = {root, label, icon, plain};
    builder->Build();

    UIBlueprint* built = builder->Built();
    EXPECT_EQ(built->GetComponent<engine::Image>()->color, red);
    EXPECT_EQ(built->GetPartAtIndex<engine::Text>(0)->text, "決定");
    EXPECT_EQ(built->GetPartAtIndex<engine::Image>(1)->sprite, sprite);
    // The icon's option does not set colorOverwrite, so its image stays white; this also shows
    // that the root's red does not spread to the parts.
    EXPECT_EQ(built->GetPartAtIndex<engine::Image>(1)->color, engine::Color::white());
    EXPECT_FALSE(built->GetPartAtIndex(3)->activeSelf());
    // Switching Plain off must stay with that part and not reach the root.
    EXPECT_TRUE(built->gameObject()->activeSelf());
}

TEST_F(UIBuilderTest, AnOverrideThatSwitchesTheRootOffHidesTheWholeBuild) {
    FrameBlueprint frame;
    UIBuilder* builder = MakeBuilder(CanvasTransform(), frame.blueprint);
    UIBuilder::OverrideOption root;
    root.partIndex = -1;
    root.activeOverwrite = true;
    root.isActive = false;
    builder->overrideOptions = {root};
    builder->Build();
    EXPECT_FALSE(builder->Built()->gameObject()->activeSelf());
    // No option touches the label; it is inactive in the hierarchy because its root is off.
    EXPECT_FALSE(builder->Built()->GetPartAtIndex(0)->activeInHierarchy());
}

TEST_F(UIBuilderTest, ReferenceOptionsReachOnlyFieldsThatTheComponentKeepsToItself) {
    FrameBlueprint frame;
    UIBuilder* builder = MakeBuilder(CanvasTransform(), frame.blueprint);
    auto* destination = engine::GameObject::CreateUI("Owner", CanvasTransform());
    auto* holder = destination->AddComponent<Holder>();
    // Serves as a marker: `published` points to it from the start and must still do so after each
    // case, including the one that names that field.
    auto* stale = destination->AddComponent<engine::Image>();
    holder->published = stale;

    struct Case {
        const char* name;
        int srcPartIndex;
        const char* srcComponent;
        const char* field;
        const char* destComponent;
        bool expectWired;      // `wired` holds the source's image afterwards
        bool expectError;
    };
    // Index -1 means the blueprint's root, as with overrides. In the last two rows the source is
    // valid, so the error comes from the destination side: first the field, then the component.
    const std::vector<Case> cases = {
        {"a part's image into the kept field", 1, "Image", "wired", "Holder", true, false},
        {"the root's image (index -1)", -1, "Image", "wired", "Holder", true, false},
        {"a public field is not found", 1, "Image", "published", "Holder", false, true},
        {"a missing destination component", 1, "Image", "wired", "Nothing", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log, so an error left from an earlier row would otherwise count for
        // the next.
        engine::Log::Clear();
        // Resets the field, since a successful row leaves an image in it and a failing row must be
        // seen to write nothing.
        holder->wired = nullptr;
        UIBuilder::ReferenceOption option;
        option.srcPartIndex = c.srcPartIndex;
        option.srcComponentName = c.srcComponent;
        option.destObject = destination;
        option.destPropertyPath = c.field;
        option.destComponentName = c.destComponent;
        builder->referenceOptions = {option};
        builder->Build();
        // The source is looked up after Build because each build replaces the instance; an image
        // fetched earlier would belong to the previous one.
        engine::Image* source = c.srcPartIndex < 0 ? builder->Built()->GetComponent<engine::Image>()
                                                   : builder->Built()->GetPartAtIndex<engine::Image>(c.srcPartIndex);
        if (c.expectWired)
            EXPECT_EQ(holder->wired.Get(), source);
        else
            EXPECT_EQ(holder->wired.Get(), nullptr);
        EXPECT_EQ(holder->published.Get(), stale);
        EXPECT_EQ(engine::Log::Contains("UIBuilder"), c.expectError);
    }
}

TEST_F(UIBuilderTest, AReferenceToAMissingSourceComponentClearsTheField) {
    FrameBlueprint frame;
    UIBuilder* builder = MakeBuilder(CanvasTransform(), frame.blueprint);
    auto* destination = engine::GameObject::CreateUI("Owner", CanvasTransform());
    auto* holder = destination->AddComponent<Holder>();
    // Filled beforehand so that the null found after the build proves a write, not a field that
    // was empty all along.
    holder->wired = destination->AddComponent<engine::Image>();
    UIBuilder::ReferenceOption option;
    // The part exists and lacks just the component. The option is then not skipped: it writes null
    // to the destination field.
    option.srcPartIndex = 3;  // Plain has no image
    option.srcComponentName = "Image";
    option.destObject = destination;
    option.destPropertyPath = "wired";
    option.destComponentName = "Holder";
    builder->referenceOptions = {option};
    builder->Build();
    EXPECT_EQ(holder->wired.Get(), nullptr);

    // Without a destination object the option does nothing.
    holder->wired = destination->GetComponent<engine::Image>();
    // Only the destination changes; the source still has no image. Had the option been applied,
    // the field would be null again, so a kept value shows it was passed over.
    builder->referenceOptions[0].destObject = nullptr;
    builder->Build();
    EXPECT_NE(holder->wired.Get(), nullptr);
}

TEST_F(UIBuilderTest, ABlueprintWithoutASlotKeepsTheCarriedContentUnderTheBuilderAndSaysSo) {
    FrameBlueprint withSlot;
    FrameBlueprint withoutSlot(false, "Bare");
    UIBuilder* builder = MakeBuilder(CanvasTransform(), withSlot.blueprint);
    builder->Build();
    // Put into the first build's slot, this object becomes the content that the next Build has to
    // carry.
    engine::GameObject::CreateUI("Kept", builder->Built()->Content()->transform());

    // Changing the blueprint between builds makes the second one take content out of Frame and
    // find no slot for it in Bare.
    builder->blueprint = withoutSlot.blueprint;
    builder->Build();
    EXPECT_TRUE(engine::Log::Contains(UIBuilder::ContentNotFoundError));
    // Kept stands ahead of Bare: the carried object sits directly under the builder, before the
    // new instance, and is not lost with the old one.
    EXPECT_EQ(ChildNames(builder->gameObject()), (Names{"Kept", "Bare"}));
    EXPECT_EQ(builder->Built()->gameObject()->name, "Bare");
}

TEST_F(UIBuilderTest, NothingHappensWithoutABlueprint) {
    UIBuilder* builder = MakeBuilder(CanvasTransform(), nullptr);
    builder->Build();
    EXPECT_EQ(builder->Built(), nullptr);
    // A builder without a blueprint adds no child, not even an empty placeholder.
    EXPECT_TRUE(builder->gameObject()->Children().empty());
}

TEST_F(UIBuilderTest, NestedBuildersAreBuiltWithTheirContentAndEndWithOneBuildEach) {
    // Badge: a blueprint with a slot. Panel: a blueprint holding a builder of the badge that was
    // built when the template was authored, with a mark put into the badge's slot, and a builder
    // under an inactive object. Outer: a blueprint holding a builder of the panel.
    FrameBlueprint badge(true, "Badge");
    engine::GameObject* panelRoot = TemplatePart("Panel", nullptr);
    auto* panel = panelRoot->AddComponent<UIBlueprint>();
    engine::GameObject* badgeHolder = TemplatePart("BadgeHolder", panelRoot);
    auto* badgeHolderBuilder = badgeHolder->AddComponent<UIBuilder>();
    badgeHolderBuilder->blueprint = badge.blueprint;
    engine::GameObject* authored = TemplatePart("Badge", badgeHolder);
    auto* authoredBlueprint = authored->AddComponent<UIBlueprint>();
    // The authored badge gets a slot but no parts list, so asking it for part 0 gives null. The
    // check further down uses this to tell it from a badge built from the real blueprint.
    authoredBlueprint->content = TemplatePart("Slot", authored);
    TemplatePart("Mark", authoredBlueprint->content.Get());
    // Sets by hand what an earlier build would have left. Through it the nested builder knows its
    // old instance and can carry Mark out of that slot.
    badgeHolderBuilder->built = authoredBlueprint;
    engine::GameObject* hidden = TemplatePart("Hidden", panelRoot);
    hidden->SetActive(false);
    hidden->AddComponent<UIBuilder>()->blueprint = badge.blueprint;
    engine::GameObject* manual = TemplatePart("Manual", panelRoot);
    auto* manualBuilder = manual->AddComponent<UIBuilder>();
    manualBuilder->blueprint = badge.blueprint;
    // Switched off so that a Badge under Manual can be credited to the enclosing build, not to the
    // builder starting by itself.
    manualBuilder->SetDoAutoBuildWhenCreated(false);
    panel->parts = {badgeHolder, hidden, manual};
    engine::GameObject* outerRoot = TemplatePart("Outer", nullptr);
    auto* outer = outerRoot->AddComponent<UIBlueprint>();
    engine::GameObject* panelHolder = TemplatePart("PanelHolder", outerRoot);
    panelHolder->AddComponent<UIBuilder>()->blueprint = panel;
    outer->parts = {panelHolder};

    UIBuilder* builder = MakeBuilder(CanvasTransform(), outer);
    // Built twice so that nested instances left over from the first pass would show up as extra
    // children.
    builder->Build();
    builder->Build();

    // The walk goes down through instances: part 0 of the built Outer is the copy of PanelHolder,
    // and part 0 of its Panel is the copy of BadgeHolder. The template objects above are not the
    // ones checked.
    UIBuilder* panelBuilder = builder->Built()->GetPartAtIndex<UIBuilder>(0);
    ASSERT_NE(panelBuilder->Built(), nullptr);
    EXPECT_EQ(ChildNames(panelBuilder->gameObject()), Names{"Panel"});
    UIBuilder* badgeBuilder = panelBuilder->Built()->GetPartAtIndex<UIBuilder>(0);
    ASSERT_NE(badgeBuilder->Built(), nullptr);
    EXPECT_EQ(ChildNames(badgeBuilder->gameObject()), Names{"Badge"});
    EXPECT_NE(badgeBuilder->Built()->GetPartAtIndex(0), nullptr);  // a real badge, not the authored one
    EXPECT_EQ(ChildNames(badgeBuilder->Built()->Content()), Names{"Mark"});
    // A builder under an inactive object is left alone; one that does not build itself is built by
    // the builder above it.
    EXPECT_EQ(panelBuilder->Built()->GetPartAtIndex<UIBuilder>(1)->Built(), nullptr);
    EXPECT_EQ(ChildNames(panelBuilder->Built()->GetPartAtIndex(2)), Names{"Badge"});
    // Outer and Panel name no content slot, yet no error is expected, as there is no content to
    // carry into them.
    EXPECT_FALSE(engine::Log::Contains(UIBuilder::ContentNotFoundError));
}

TEST_F(UIBuilderTest, ABuilderBuildsWhenItIsCreatedUnlessThatIsSwitchedOff) {
    FrameBlueprint frame;
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        // A new template for each pass, so the setting of one pass cannot leak into the other.
        engine::GameObject* button = TemplatePart("Button", nullptr);
        auto* templateBuilder = button->AddComponent<UIBuilder>();
        templateBuilder->blueprint = frame.blueprint;
        templateBuilder->SetDoAutoBuildWhenCreated(automatic);
        // Instantiating is what sets off the automatic build; the test never calls Build itself.
        // The copy has to take over the switch from the template for the second pass to stay
        // unbuilt.
        engine::GameObject* instance = engine::Instantiate(button, CanvasTransform());
        EXPECT_EQ(templateBuilder->Built(), nullptr);  // templates are never built
        EXPECT_EQ(instance->GetComponent<UIBuilder>()->Built() != nullptr, automatic);
    }
}

TEST_F(UIBuilderTest, APartsPathRunsFromTheRootThroughItsAncestors) {
    engine::GameObject* root = TemplatePart("Root", nullptr);
    auto* blueprint = root->AddComponent<UIBlueprint>();
    engine::GameObject* panel = TemplatePart("Panel", root);
    engine::GameObject* part = TemplatePart("Part", panel);
    // Listed in a different order from the hierarchy and with the root included, so a path must
    // come from the parents of a part and not from its place in the list.
    blueprint->parts = {part, root, panel};
    EXPECT_EQ(blueprint->PartsCount(), 3);
    EXPECT_EQ(blueprint->GetPartRelativePathAtIndex(0), "Root.Panel.Part");
    EXPECT_EQ(blueprint->GetPartRelativePathAtIndex(1), "Root");
    EXPECT_EQ(blueprint->GetPartRelativePathAtIndex(2), "Root.Panel");
    // With three parts, index 3 is one past the end and gives null.
    EXPECT_EQ(blueprint->GetPartAtIndex(3), nullptr);
}
