/*
 * Drives the client frame by frame through the UI test driver and writes a running report. Play
 * runs the steps in order; a step taps and waits through the other methods, which advance time by
 * calling Frame, and Frame also reports new screens and boxes. A condition that does not come true
 * in time, or a touch that does not land, ends in Fail, whose exception unwinds the step back to
 * Play. The conditions read the live scene stacks and message boxes at each check, so no view of
 * the screen is cached except the last reported texts.
 */
#include "autoplay/AutoPlayer.h"

#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "engine/WebRequest.h"
#include "framework/SceneStacker.h"
#include "framework/TransitionSceneController.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "framework/FloatingSceneController.h"
#include "net/API.h"
#include "web/WebViewSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"

namespace game::autoplay {
namespace {

// A box's message on one line of the report.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, std::FILE* out) : engine_(engine), driver_(engine), out_(out) {}

bool AutoPlayer::Play(std::string_view session, const std::vector<SessionStep>& steps) {
    // The session name is a string_view and need not end in a null character, so its length is
    // passed along with it.
    std::fprintf(out_, "autoplay: session \"%.*s\", %zu steps\n", static_cast<int>(session.size()), session.data(),
                 steps.size());
    // Each report line is flushed at once, so that it is already written if the process dies in
    // the middle of a step.
    std::fflush(out_);
    for (size_t i = 0; i < steps.size(); ++i) {
        const SessionStep& step = steps[i];
        std::fprintf(out_, "[%zu/%zu] %s\n", i + 1, steps.size(), step.name.c_str());
        std::fflush(out_);
        const long long start = frames_;
        // Only StepFailed counts as a failed step; any other exception passes through Play to its
        // caller.
        try {
            step.play(*this);
        } catch (const StepFailed& failure) {
            std::fprintf(out_, "[%zu/%zu] %s: FAILED %s\n", i + 1, steps.size(), step.name.c_str(), failure.what());
            std::fflush(out_);
            return false;
        }
        std::fprintf(out_, "[%zu/%zu] %s: done on \"%s\" after %lld frames\n", i + 1, steps.size(), step.name.c_str(),
                     Screen().c_str(), frames_ - start);
        std::fflush(out_);
    }
    std::fprintf(out_, "autoplay: session \"%.*s\" played to its end\n", static_cast<int>(session.size()),
                 session.data());
    std::fflush(out_);
    return true;
}

void AutoPlayer::Frame() {
    engine_.Get<engine::Http>().WaitForTransfers(10);
    driver_.Step();
    ++frames_;
    // Comes after the step, so the report shows what this very frame brought up.
    ReportChanges();
}

void AutoPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void AutoPlayer::WaitFor(const std::function<bool()>& condition, const std::string& what, int cap) {
    // The condition is checked before the first frame, so one that already holds costs none, and
    // with a cap of 3 it is checked up to four times. A condition may itself tap and so step
    // frames through Press or Tap; those frames do not count towards the cap.
    for (int frame = 0; !condition(); ++frame) {
        if (frame >= cap) Fail(what + " (waited " + std::to_string(cap) + " frames)");
        Frame();
    }
}

bool AutoPlayer::WaitUntil(const std::function<bool()>& condition, int cap) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame >= cap) return false;
        Frame();
    }
    return true;
}

// The message joins the place and the expectation, for example: on screen "Home" under the box
// "Retry?": expected the map list. The box part is left out when no box is open.
void AutoPlayer::Fail(const std::string& what) const {
    std::string where = "on screen \"" + Screen() + "\"";
    const std::string box = FrontBoxMessage();
    if (!box.empty()) where += " under the box \"" + OneLine(box) + "\"";
    throw StepFailed(where + ": expected " + what);
}

std::vector<std::string> AutoPlayer::Screens(int stackNumber) const {
    std::vector<std::string> names;
    if (SceneStacker* stacker = SceneStacker::Instance())
        for (const auto& stack : stacker->Stacks())
            if (stack->StackNumber() == stackNumber)
                for (const auto& data : stack->DataToArray()) names.push_back(data->SceneName());
    return names;
}

std::string AutoPlayer::Screen() const {
    std::vector<std::string> names = Screens();
    return names.empty() ? "(none)" : names.back();
}

bool AutoPlayer::Settled() const {
    SceneStacker* stacker = SceneStacker::Instance();
    // Without a stacker there is no screen to act on, so this counts as not settled.
    if (!stacker || stacker->IsAnyStackInProcessOfStacking()) return false;
    auto* transition = stacker->FindSceneController<TransitionSceneController>();
    return !(transition && transition->NowTransitioning());
}

int AutoPlayer::OpenBoxCount() const {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    return manager ? manager->ActiveMessageBoxCount() : 0;
}

// Empty text means that no box is open, and callers rely on it. An open box therefore always gives
// some text: its message, else its title, else the name of its object in parentheses.
std::string AutoPlayer::FrontBoxMessage() const {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    const int count = manager ? manager->ActiveMessageBoxCount() : 0;
    if (count == 0) return "";
    // The box in front is the one with the highest index.
    MessageBox* box = manager->GetMessageBoxAtIndex(count - 1);
    if (auto* simple = dynamic_cast<MessageBoxSimple*>(box)) {
        std::string message = simple->Message();
        if (message.empty()) message = simple->Title();
        if (!message.empty()) return message;
    }
    return box && box->gameObject() ? "(" + box->gameObject()->name + ")" : "(box)";
}

bool AutoPlayer::Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

bool AutoPlayer::NetworkIdle() {
    API* api = API::Instance();
    // Before the API object exists nothing can be queued, so the network counts as idle.
    return !api || (!api->IsCalling() && api->RequestQueue().empty());
}

bool AutoPlayer::WebDialogOpen() {
    SceneStacker* stacker = SceneStacker::Instance();
    auto* webView = stacker ? stacker->FindSceneController<WebViewSceneController>() : nullptr;
    return webView && webView->CurrentMessageBox();
}

std::string AutoPlayer::WebDialogURL() {
    SceneStacker* stacker = SceneStacker::Instance();
    auto* webView = stacker ? stacker->FindSceneController<WebViewSceneController>() : nullptr;
    WebViewSceneMessageBox* dialog = webView ? webView->CurrentMessageBox() : nullptr;
    return dialog && dialog->webViewData ? dialog->webViewData->Url : std::string();
}

engine::GameObject* AutoPlayer::FindNamed(std::string_view name) const {
    std::function<engine::GameObject*(engine::GameObject*)> find = [&](engine::GameObject* object) -> engine::GameObject* {
        // An inactive object ends the search of its whole branch, since its children cannot be
        // shown either.
        if (!object->activeInHierarchy() || object->IsDestroyed()) return nullptr;
        if (object->name == name) return object;
        for (const auto& child : object->Children())
            if (engine::GameObject* found = find(child.get())) return found;
        return nullptr;
    };
    for (engine::Scene* scene : engine_.AllScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (engine::GameObject* found = find(root)) return found;
    return nullptr;
}

std::vector<engine::GameObject*> AutoPlayer::FrontBoxButtons() const {
    std::vector<engine::GameObject*> buttons;
    MessageBoxManager* manager = MessageBoxManager::Instance();
    const int count = manager ? manager->ActiveMessageBoxCount() : 0;
    if (count == 0) return buttons;
    MessageBox* box = manager->GetMessageBoxAtIndex(count - 1);
    if (auto* one = dynamic_cast<MessageBoxOneButton*>(box)) {
        if (one->button && Shown(one->button->gameObject())) buttons.push_back(one->button->gameObject());
    } else if (auto* several = dynamic_cast<MessageBoxMultipleButton*>(box)) {
        if (!several->originalButton) return buttons;
        // The buttons of such a box are siblings of originalButton, so they are collected from its
        // parent, leaving out originalButton itself.
        for (const auto& child : several->originalButton->transform()->parent()->gameObject()->Children())
            if (child->activeSelf() && !child->IsDestroyed() && child.get() != several->originalButton->gameObject())
                buttons.push_back(child.get());
    }
    return buttons;
}

void AutoPlayer::Tap(const engine::GameObject* target, const std::string& what) {
    if (!Shown(target)) Fail(what + " to tap");
    Note("tap " + what);
    // What lies under the point is recorded before the press, for the failure message, because the
    // press itself may change the scene.
    std::optional<engine::Vector2> point = driver_.ScreenPointOf(target);
    std::string cover;
    if (point)
        if (std::vector<engine::GameObject*> hits = driver_.HitsAt(*point); !hits.empty()) {
            // Walks from the object hit up to its root, putting each name in front, which gives a
            // path such as "Floating/Panel/Button".
            for (const engine::GameObject* g = hits.front(); g; g = g->Parent()) cover = g->name + (cover.empty() ? "" : "/") + cover;
        }
    if (!driver_.Press(target)) Fail(what + " to take the tap (the touch met " + (cover.empty() ? "nothing" : cover) + ")");
    // One frame is stepped after the touch so that its effect can be seen when the method returns.
    Frame();
}

void AutoPlayer::Press(const std::string& label, const std::string& what) {
    // As a player waits for a button to light up before touching it.
    WaitFor([&] { return CanPress(label); }, "the button \"" + label + "\" to take a tap", 900);
    // Looked up again after the wait. No frame has passed since CanPress found it, so it is not
    // null here.
    engine::Button* button = driver_.FindButton(label);
    Note("tap \"" + label + "\"" + (what.empty() ? "" : " (" + what + ")"));
    if (!driver_.Press(button->gameObject())) Fail("the button \"" + label + "\" to take the tap");
    Frame();
}

bool AutoPlayer::HasButton(const std::string& label) const { return driver_.FindButton(label) != nullptr; }

bool AutoPlayer::CanPress(const std::string& label) const {
    engine::Button* button = driver_.FindButton(label);
    if (!button || !Shown(button->gameObject()) || !button->IsInteractable()) return false;
    std::optional<engine::Vector2> point = driver_.ScreenPointOf(button->gameObject());
    if (!point) return false;
    std::vector<engine::GameObject*> hits = driver_.HitsAt(*point);
    // The touch often meets a child of the button, such as its label, so the parents of the first
    // hit are searched for the button. Something else lying on top gives a different chain and the
    // answer false.
    for (const engine::GameObject* g = hits.empty() ? nullptr : hits.front(); g; g = g->Parent())
        if (g == button->gameObject()) return true;
    return false;
}

void AutoPlayer::BackKey(const std::string& what) {
    Note("back key (" + what + ")");
    driver_.PressBackKey();
    Frame();
}

void AutoPlayer::Back(const std::string& what) {
    engine::GameObject* button = driver_.Find("Floating/BackButton");
    // Shown also covers a null result, so a missing button leads to the back key as a hidden one
    // does.
    if (Shown(button)) {
        Tap(button, "the back button (" + what + ")");
        return;
    }
    BackKey(what);
}

void AutoPlayer::TapPoint(engine::Vector2 point, const std::string& what) {
    Note("tap " + what);
    driver_.Tap(point);
    Frame();
}

void AutoPlayer::Drag(engine::Vector2 from, engine::Vector2 to, const std::string& what, int frames) {
    Note("drag " + what);
    driver_.Drag(from, to, frames);
    Frame();
}

void AutoPlayer::Note(const std::string& text) {
    std::fprintf(out_, "    %s\n", text.c_str());
    std::fflush(out_);
}

void AutoPlayer::ReportChanges() {
    // Screens are compared only when nothing is changing, which keeps the passing states of a
    // transition out of the report. Boxes are compared on every frame.
    if (Settled()) {
        const std::string screen = Screen();
        if (screen != lastScreen_) {
            lastScreen_ = screen;
            Note("screen \"" + screen + "\"");
        }
    }
    const std::string box = FrontBoxMessage();
    if (box != lastBox_) {
        // The closed state is remembered as well, so a box that closes and comes back later with
        // the same message is reported again.
        lastBox_ = box;
        if (!box.empty()) Note("box \"" + OneLine(box) + "\"");
    }
}

}  // namespace game::autoplay
