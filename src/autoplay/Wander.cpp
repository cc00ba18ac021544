// A player who wanders: from home on, taps whatever button is there to tap, presses the back key now
// and then and drags the lists, chosen by a seeded random draw, and checks after each move that the
// client still answers.
#include "autoplay/Steps.h"

#include <cstdint>
#include <functional>
#include <random>
#include <set>

#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "engine/VideoPlayer.h"
#include "net/API.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxManager.h"

namespace game::autoplay {
namespace {

// Frames a move may take before the client answers again: the screens settle, the requests end and
// something takes a tap.
constexpr int AnswerCap = 1800;
// Moves the same box may stay in front while the wanderer presses its buttons and the back key.
constexpr int StuckBoxMoves = 40;

// The object's path from its root, "Root/Child/Leaf".
std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (const engine::GameObject* g = object; g; g = g->Parent()) path = g->name + (path.empty() ? "" : "/") + path;
    return path;
}

bool UnderDebugger(const engine::GameObject* object) {
    for (const engine::GameObject* g = object; g; g = g->Parent())
        if (g->name == "Debugger") return true;
    return false;
}

// Whether the object takes clicks now: it carries a click handler that is on (an interactable control,
// or a handler of its own that is not only the click's sound), and is not the debug menu's hidden
// trigger.
bool TakesClicks(const engine::GameObject* object) {
    for (const auto& component : object->Components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (!dynamic_cast<engine::IPointerClickHandler*>(component.get())) continue;
        const std::string_view type = component->GetTypeName();
        if (type == "ClickAudio" || type == "DebugTrigger") continue;
        if (auto* control = dynamic_cast<engine::Selectable*>(component.get()); control && !control->IsInteractable())
            continue;
        return true;
    }
    return false;
}

// The quit box's "yes": it ends the client on purpose.
bool EndsTheClient(const AutoPlayer& player, const engine::GameObject* object) {
    if (player.FrontBoxMessage() != MainSceneController::QuitMessage) return false;
    for (const engine::Text* text : object->GetComponentsInChildren<engine::Text>())
        if (text->GetParsedText() == MainSceneController::QuitYes) return true;
    return false;
}

struct Target {
    engine::GameObject* object;
    engine::Vector2 point;
};

class Wanderer {
public:
    Wanderer(AutoPlayer& player, uint32_t seed) : player_(player), random_(seed) {
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error && text.starts_with("scene \"") && text.find(" failed: ") != std::string_view::npos)
                failures_.emplace_back(text);
        });
    }
    ~Wanderer() { engine::Log::RemoveListener(listener_); }
    Wanderer(const Wanderer&) = delete;
    Wanderer& operator=(const Wanderer&) = delete;

    void Walk(int moves) {
        WaitForAnswer();
        int taps = 0, backs = 0, drags = 0;
        for (int move = 0; move < moves; ++move) {
            const uint32_t draw = Draw(100);
            std::vector<Target> scrolls;
            if (draw >= 90 && !(scrolls = ScrollTargets()).empty()) {
                Drag(scrolls[Draw(static_cast<uint32_t>(scrolls.size()))]);
                ++drags;
            } else if (draw >= 80) {
                player_.BackKey("wandering");
                ++backs;
            } else {
                Tap();
                ++taps;
            }
            player_.Frames(static_cast<int>(Draw(20)));
            WaitForAnswer();
            CheckBox();
        }
        player_.Note("wandered " + std::to_string(moves) + " moves (" + std::to_string(taps) + " taps, " +
                     std::to_string(backs) + " back keys, " + std::to_string(drags) + " drags) over " +
                     std::to_string(screens_.size()) + " screens");
    }

private:
    uint32_t Draw(uint32_t below) { return static_cast<uint32_t>(random_() % below); }

    bool Reaches(const engine::GameObject* object, engine::Vector2 point) const {
        const engine::Device& device = player_.Engine().Get<engine::Device>();
        if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(device.screenWidth) ||
            point.y >= static_cast<float>(device.screenHeight))
            return false;
        std::vector<engine::GameObject*> hits = player_.Driver().HitsAt(point);
        for (const engine::GameObject* g = hits.empty() ? nullptr : hits.front(); g; g = g->Parent())
            if (g == object) return true;
        return false;
    }

    // Every shown object of the loaded scenes, depth first in load order.
    void Visit(const std::function<void(engine::GameObject*)>& visit) const {
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* object) {
            if (!object->activeInHierarchy() || object->IsDestroyed() || UnderDebugger(object)) return;
            visit(object);
            for (const auto& child : object->Children()) walk(child.get());
        };
        for (engine::Scene* scene : player_.Engine().AllScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects()) walk(root);
    }

    // What a finger can tap now: the objects that take clicks and that a touch at their centre reaches.
    std::vector<Target> TapTargets() const {
        std::vector<Target> targets;
        Visit([&](engine::GameObject* object) {
            if (!TakesClicks(object)) return;
            std::optional<engine::Vector2> point = player_.Driver().ScreenPointOf(object);
            if (point && Reaches(object, *point) && !EndsTheClient(player_, object)) targets.push_back({object, *point});
        });
        return targets;
    }

    // The lists a finger can drag now: a touch at the centre of their view reaches them.
    std::vector<Target> ScrollTargets() const {
        std::vector<Target> targets;
        Visit([&](engine::GameObject* object) {
            auto* scroll = object->GetComponent<engine::ScrollRect>();
            if (!scroll || !scroll->isActiveAndEnabled() || !scroll->viewRect()) return;
            std::optional<engine::Vector2> point = player_.Driver().ScreenPointOf(scroll->viewRect()->gameObject());
            if (point && Reaches(object, *point)) targets.push_back({object, *point});
        });
        return targets;
    }

    void Tap() {
        std::vector<Target> targets = TapTargets();
        if (targets.empty()) {
            // A movie or a page without buttons: a tap in the middle of the screen.
            const engine::Device& device = player_.Engine().Get<engine::Device>();
            player_.TapPoint({device.screenWidth / 2.0f, device.screenHeight / 2.0f}, "the middle of the screen");
            return;
        }
        const Target& target = targets[Draw(static_cast<uint32_t>(targets.size()))];
        player_.TapPoint(target.point, PathOf(target.object));
    }

    void Drag(const Target& scroll) {
        auto* rect = scroll.object->GetComponent<engine::ScrollRect>();
        const float reach = 60.0f + static_cast<float>(Draw(400));
        const float sign = Draw(2) ? 1.0f : -1.0f;
        engine::Vector2 to = scroll.point;
        if (rect->vertical) to.y += sign * reach;
        else to.x += sign * reach;
        player_.Drag(scroll.point, to, PathOf(scroll.object), 2 + static_cast<int>(Draw(10)));
    }

    // A box may hold the requests while it waits for the player's answer (a failed request's retry).
    bool Answering() const {
        if (!player_.Settled() || (!AutoPlayer::NetworkIdle() && player_.OpenBoxCount() == 0)) return false;
        return player_.Engine().Get<engine::Video>().IsFullScreenMoviePlaying() || !TapTargets().empty();
    }

    // Within the cap the client answers: the screens settle, every request ends and something takes a
    // tap. A screen where nothing does is given the back key once, as a player would try.
    void WaitForAnswer() {
        const bool answered = player_.WaitUntil([&] { return Stopped() || Answering(); }, AnswerCap);
        Check();
        if (answered) return;
        if (!AutoPlayer::NetworkIdle() && player_.OpenBoxCount() == 0) {
            API* api = API::Instance();
            player_.Fail("the requests to end (" + std::to_string(api->RequestQueue().size()) + " queued, " +
                         (api->IsCalling() ? "one" : "none") + " on the wire)");
        }
        if (!player_.Settled()) player_.Fail("the screens to settle");
        player_.BackKey("nothing takes a tap");
        if (!player_.WaitUntil([&] { return Stopped() || Answering(); }, AnswerCap))
            player_.Fail("something to take a tap, or the back key to lead on");
        Check();
    }

    bool Stopped() const {
        return !failures_.empty() || player_.Engine().Get<engine::Device>().QuitRequested();
    }

    void Check() {
        if (!failures_.empty()) player_.Fail("no scene to fail (" + failures_.front() + ")");
        if (player_.Engine().Get<engine::Device>().QuitRequested()) player_.Fail("the client to keep running");
        if (player_.Settled()) screens_.insert(player_.Screen());
    }

    // A box that stays in front while the wanderer presses what it offers and the back key is stuck.
    void CheckBox() {
        MessageBoxManager* manager = MessageBoxManager::Instance();
        const int count = manager ? manager->ActiveMessageBoxCount() : 0;
        MessageBox* front = count > 0 ? manager->GetMessageBoxAtIndex(count - 1) : nullptr;
        const int id = front ? front->GetInstanceID() : 0;
        if (id != frontBox_) {
            frontBox_ = id;
            boxMoves_ = 0;
            return;
        }
        if (front && ++boxMoves_ >= StuckBoxMoves)
            player_.Fail("the box to close after " + std::to_string(boxMoves_) + " moves on it");
    }

    AutoPlayer& player_;
    std::mt19937 random_;
    int listener_ = 0;
    std::vector<std::string> failures_;
    std::set<std::string> screens_;
    int frontBox_ = 0;  // the instance of the box in front; 0 for none
    int boxMoves_ = 0;
};

}  // namespace

void Wander(AutoPlayer& player, uint32_t seed, int moves) {
    player.Note("wandering with seed " + std::to_string(seed));
    Wanderer(player, seed).Walk(moves);
}

}  // namespace game::autoplay
