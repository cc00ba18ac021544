/*
 * Puts up a column of buttons that each open one sample message box. A single table pairs every
 * label with a member function: BuildTemplate makes a button for each row and Awake wires the
 * buttons by the same index, so the order of the table is what ties a label to its action. The
 * Show functions share one path: get the manager, create a box, fill it, then show it. Each of
 * them does nothing when there is no manager or no box comes back from Create.
 */
#include "ui/MessageBoxSceneDebug.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxMultipleButtonWithImage.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxScroll.h"
#include "ui/MessageBoxSimple.h"
#include "ui/MessageBoxSimpleWithImage.h"

namespace game {

namespace {

using Sample = void (MessageBoxSceneDebug::*)();

struct SampleButton {
    const char* label;
    Sample show;
};

// Both BuildTemplate and Awake walk this table from the start, so rows can be moved or added here
// without touching either of them.
constexpr SampleButton kSamples[] = {
    {"Simple", &MessageBoxSceneDebug::ShowSimple},
    {"OneButton", &MessageBoxSceneDebug::ShowOneButton},
    {"OneButtonNotCancelable", &MessageBoxSceneDebug::ShowOneButtonNotCancelable},
    {"MultipleButton", &MessageBoxSceneDebug::ShowMultipleButton},
    {"SimpleWithImage", &MessageBoxSceneDebug::ShowSimpleWithImage},
    {"MultipleButtonWithImage", &MessageBoxSceneDebug::ShowMultipleButtonWithImage},
    {"Scroll", &MessageBoxSceneDebug::ShowScroll},
};

constexpr const char* kSampleTitle = "サンプル";
constexpr const char* kSampleMessage = "メッセージボックスのサンプルです。";

// Looked up anew on each call, and each caller tests the result for null before using it.
MessageBoxManager* Manager() { return MessageBoxManager::Instance(); }

// A callback that closes the box it belongs to.
template <class T>
std::function<void()> Closer(T* box) {
    // The callback is handed to a button of the same box, so it keeps a Ref and not the raw
    // pointer, which could dangle once the box is gone. The manager is also looked up when the
    // button is pressed, so a press without a manager does nothing.
    engine::Ref<MessageBox> ref(box);
    return [ref] {
        if (MessageBoxManager* manager = Manager()) manager->Dismiss(ref.Get());
    };
}

// A template, so a box type needs just SetTitle and SetMessage to be filled here.
template <class T>
void Fill(T* box) {
    box->SetTitle(kSampleTitle);
    box->SetMessage(kSampleMessage);
}

std::shared_ptr<engine::Sprite> SampleSprite() { return engine::Sprite::Create("Sample", 200, 200); }

}  // namespace

void MessageBoxSceneDebug::Awake() {
    // The click handlers hold this Ref and test it, so a press that comes after the gallery is
    // gone does nothing.
    engine::Ref<MessageBoxSceneDebug> self(this);
    // Stops at the end of the shorter list: surplus buttons stay unwired and surplus samples have
    // no button. An empty reference is skipped without shifting the rest, so button 2 still opens
    // row 2, OneButtonNotCancelable.
    for (size_t i = 0; i < sampleButtons.size() && i < std::size(kSamples); ++i)
        if (engine::Button* button = sampleButtons[i].Get()) {
            Sample show = kSamples[i].show;
            button->onClick.Add([self, show] {
                if (MessageBoxSceneDebug* gallery = self.Get()) (gallery->*show)();
            });
        }
}

void MessageBoxSceneDebug::ShowSimple() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    if (auto* box = manager->Create<MessageBoxSimple>()) {
        Fill(box);
        manager->Show(box);
    }
}

void MessageBoxSceneDebug::ShowOneButton() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    if (auto* box = manager->Create<MessageBoxOneButton>()) {
        Fill(box);
        // The closer needs the box itself, so the button can be made only after Create has
        // returned one.
        box->SetButton(MessageBoxButtonData(LocalizedText::GetText("OK"), Closer(box)));
        manager->Show(box);
    }
}

void MessageBoxSceneDebug::ShowOneButtonNotCancelable() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    if (auto* box = manager->Create<MessageBoxOneButton>()) {
        Fill(box);
        box->SetButton(MessageBoxButtonData("閉じる", Closer(box)));
        // Set before Show, so the box is not cancelable from the moment it opens. Its button still
        // closes it, because the closer calls Dismiss on the manager directly.
        box->SetCancelable(false);
        manager->Show(box);
    }
}

void MessageBoxSceneDebug::ShowMultipleButton() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    if (auto* box = manager->Create<MessageBoxMultipleButton>()) {
        Fill(box);
        box->AddButton(MessageBoxButtonData(LocalizedText::GetText("Yes"), Closer(box)));
        box->AddButton(MessageBoxButtonData(LocalizedText::GetText("No"), Closer(box)));
        manager->Show(box);
    }
}

void MessageBoxSceneDebug::ShowSimpleWithImage() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    if (auto* box = manager->Create<MessageBoxSimpleWithImage>()) {
        Fill(box);
        box->AddImage(SampleSprite(), {200, 200});
        manager->Show(box);
    }
}

void MessageBoxSceneDebug::ShowMultipleButtonWithImage() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    if (auto* box = manager->Create<MessageBoxMultipleButtonWithImage>()) {
        Fill(box);
        box->AddImage(SampleSprite(), {200, 200});
        box->AddButton(MessageBoxButtonData(LocalizedText::GetText("OK"), Closer(box)));
        manager->Show(box);
    }
}

void MessageBoxSceneDebug::ShowScroll() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    if (auto* box = manager->Create<MessageBoxScroll>()) {
        // Fill is not used here, since its message is one short line and this sample needs a text
        // long enough to scroll.
        box->SetTitle(kSampleTitle);
        std::string message;
        for (int line = 1; line <= 40; ++line) message += std::to_string(line) + "行目のサンプルです。\n";
        box->SetMessage(message);
        manager->Show(box);
    }
}

engine::GameObject* MessageBoxSceneDebug::BuildTemplate() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("MessageBoxSceneDebug", true);
    engine::RectTransform* rect = root->rectTransform();
    // Both x anchors are 0 and the y anchors run from 0 to 1, so the column sits on the parent's
    // left edge, exactly 420 wide, and is as high as the parent (sizeDelta.y adds 0).
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = {420, 0};
    SceneBuilder::AddColumn(
        root, {.padding = engine::RectOffset(20, 20, 200, 20), .spacing = 16, .childForceExpandHeight = false});
    auto* gallery = root->AddComponent<MessageBoxSceneDebug>();
    for (const SampleButton& sample : kSamples) {
        engine::GameObject* g = engine::GameObject::CreateUI(sample.label, root->transform());
        SceneBuilder::AddLayoutElement(g, -1, 90);
        // Appended in table order, which Awake relies on when it matches buttons to rows by index.
        gallery->sampleButtons.emplace_back(
            SceneBuilder::AddLabeledButton(g, engine::Color{0.2f, 0.2f, 0.2f, 0.9f}, sample.label,
                                           {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter}));
    }
    return root;
}

}  // namespace game
